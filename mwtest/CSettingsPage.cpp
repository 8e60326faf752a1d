#include "mwtest/CSettingsPage.h"

#include "resources/VmMwTestAppRes.h"

CSettingsPage::CSettingsPage() : CPropertyPage(IDD_SETTINGS) {}
