#include "mwtest/CSensitivityScalerPage.h"

#include "resources/VmMwTestAppRes.h"

CSensitivityScalerPage::CSensitivityScalerPage() : CPropertyPage(IDD_SENSITIVITY_SCALER) {}
