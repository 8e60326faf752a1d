#include "mwtest/CAPMPage.h"

#include "resources/VmMwTestAppRes.h"

CAPMPage::CAPMPage() : CPropertyPage(IDD_APM) {}
