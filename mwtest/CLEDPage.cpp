#include "mwtest/CLEDPage.h"

#include "resources/VmMwTestAppRes.h"

CLEDPage::CLEDPage() : CPropertyPage(IDD_LED) {}
