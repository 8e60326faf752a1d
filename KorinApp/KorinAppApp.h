#pragma once

#include "KorinApp/BackgroundTask.h"
#include "KorinApp/DeviceStart.h"
#include "framework/CWinApp.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/GUIItemList.h"

#include <memory>

// The configurator's application object: InitInstance is the whole life of the program (single
// instance, folders, registry, tray start, model and device, language and keyboard layout, the
// modal main dialog, release) and returns FALSE, so that the process ends when the dialog closes.
class CKorinAppApp : public CWinApp
{
public:
    CKorinAppApp() = default;

    BOOL InitInstance() override;

private:
    // Language and InstallDir from the registry, and the tray program started; the language id read.
    int ReadSettingsAndStartTray();
    void SelectLanguage(int languageId);
    void RunMainDialog();
    void ReleaseStartupItems();

    IKeyboardDevice* m_device = nullptr;
    IKeyboardConfig* m_config = nullptr;
    CGUIItemList m_languageItems;
    CGUIItemList m_layoutItems;
    CBackgroundTask m_trayStart;
    std::unique_ptr<CDeviceStart> m_deviceStart;
};
