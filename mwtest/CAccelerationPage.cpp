#include "mwtest/CAccelerationPage.h"

#include "resources/VmMwTestAppRes.h"

CAccelerationPage::CAccelerationPage() : CPropertyPage(IDD_ACCELERATION) {}
