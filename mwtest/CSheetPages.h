/*
 * Gathers the sheet's pages in one object, so that they are constructed together and destroyed
 * together. Building it only creates the page objects; AddTo then passes their addresses to the
 * sheet.
 */
#pragma once

#include "mwtest/CAPMPage.h"
#include "mwtest/CAccelerationPage.h"
#include "mwtest/CButtonsPage.h"
#include "mwtest/CDPIPage.h"
#include "mwtest/CDeviceInfoPage.h"
#include "mwtest/CDevicePage.h"
#include "mwtest/CKeyboardLayoutPage.h"
#include "mwtest/CKeyboardRedirectorPage.h"
#include "mwtest/CKeysPage.h"
#include "mwtest/CLEDCalibrationPage.h"
#include "mwtest/CLEDPage.h"
#include "mwtest/CMacrosPage.h"
#include "mwtest/CModePage.h"
#include "mwtest/COtfMacroRecordingPage.h"
#include "mwtest/CPollingRatePage.h"
#include "mwtest/CProfilesPage.h"
#include "mwtest/CSensitivityScalerPage.h"
#include "mwtest/CSettingsPage.h"
#include "mwtest/CVmAppPage.h"

// The forward declaration is enough here, since AddTo only takes a reference.
class CPropertySheet;

// The sheet's pages, which must outlive the sheet's window.
class CSheetPages
{
public:
    // Adds every page in the order of the tabs.
    void AddTo(CPropertySheet& sheet);

    // The pages are held by value and the sheet is given their addresses, so this object must stay
    // where it is for as long as the sheet uses them.
    CDevicePage m_devices;
    CDeviceInfoPage m_deviceInfo;
    CProfilesPage m_profiles;
    CButtonsPage m_buttons;
    CLEDPage m_led;
    CKeysPage m_keys;
    CDPIPage m_dpi;
    CAPMPage m_apm;
    CModePage m_mode;
    CKeyboardRedirectorPage m_keyboardRedirector;
    CAccelerationPage m_acceleration;
    COtfMacroRecordingPage m_otfMacro;
    CPollingRatePage m_pollingRate;
    CMacrosPage m_macros;
    CLEDCalibrationPage m_ledCalibration;
    CSettingsPage m_settings;
    CVmAppPage m_vmApp;
    CKeyboardLayoutPage m_keyboardLayout;
    CSensitivityScalerPage m_sensitivityScaler;
};
