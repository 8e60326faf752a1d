/*
 * Hands the member pages to the property sheet. The order of the array decides the order of the
 * tabs, and a page left out of it gets no tab.
 */
#include "mwtest/CSheetPages.h"

#include "framework/CPropertySheet.h"

void CSheetPages::AddTo(CPropertySheet& sheet)
{
    CPropertyPage* const pages[] = {
        &m_devices,
        &m_deviceInfo,
        &m_profiles,
        &m_buttons,
        &m_led,
        &m_keys,
        &m_dpi,
        &m_apm,
        &m_mode,
        &m_keyboardRedirector,
        &m_acceleration,
        &m_otfMacro,
        &m_pollingRate,
        &m_macros,
        &m_ledCalibration,
        &m_settings,
        &m_vmApp,
        &m_keyboardLayout,
        &m_sensitivityScaler,
    };
    for (CPropertyPage* page : pages)
        sheet.AddPage(page);
}
