#include "mwtest/CLEDCalibrationPage.h"

#include "resources/VmMwTestAppRes.h"

CLEDCalibrationPage::CLEDCalibrationPage() : CPropertyPage(IDD_LED_CALIBRATION) {}
