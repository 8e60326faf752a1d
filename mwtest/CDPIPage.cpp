#include "mwtest/CDPIPage.h"

#include "resources/VmMwTestAppRes.h"

CDPIPage::CDPIPage() : CPropertyPage(IDD_DPI) {}
