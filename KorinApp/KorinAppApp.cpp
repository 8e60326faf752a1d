#include "KorinApp/KorinAppApp.h"

#include "KorinApp/KorinAppDlg.h"
#include "KorinApp/SingleInstance.h"
#include "KorinApp/StartupSettings.h"
#include "resources/FerroglintConfigRes.h"
#include "keyboard/Keyboard.h"
#include "keyboard/KorinConfig.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CListPanelItem.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

BOOL CKorinAppApp::InitInstance()
{
    RegisterMainWindowClass(m_hInstance);
    if (ForwardToRunningInstance())
        return FALSE;

    INITCOMMONCONTROLSEX controls = {sizeof(controls), 0xFF};
    InitCommonControlsEx(&controls);
    CoInitialize(nullptr);

    const CString folder = GetExecutableFolder();
    SetProgramFolder(folder);
    SetCurrentDirectoryW(folder);

    m_config = new CKorinConfig();
    m_device = new CKeyboard();
    // Before the device starts: the layout it reports is looked up in the vocabulary.
    InitVocabularyTables();
    // The middleware answers slowly: the device starts on a thread of its own while the main window
    // and its pages load.
    m_deviceStart = std::make_unique<CDeviceStart>(m_device, m_config);
    m_deviceStart->Start();

    const int languageId = ReadSettingsAndStartTray();
    SelectLanguage(languageId);
    LoadSkinPage(&m_layoutItems, L"KeyboardLayout.xml", nullptr);
    // The toolkit's drop-down and list-panel lists open over the popup template.
    CDropdownListItem::SetPopupTemplate(IDD_POPUP_BOX);
    CListPanelItem::SetPopupTemplate(IDD_POPUP_BOX);
    RunMainDialog();

    // The start's thread holds the device and the model: it ends before either goes, whether or
    // not the dialog waited for it. The device's destructor waits for a running write, so the model
    // outlives every write.
    m_deviceStart.reset();
    delete m_device;
    m_device = nullptr;
    delete m_config;
    m_config = nullptr;
    m_trayStart.Wait();
    CoUninitialize();
    ReleaseStartupItems();
    return FALSE;
}

void CKorinAppApp::ReleaseStartupItems()
{
    // Freed here rather than by the destructor: the layout manager and the language state are
    // process-wide objects that may be gone by the time the application object is destroyed, and
    // they point into these lists, so they forget first.
    GetKeyboardLayoutManager().ClearSettings();
    DestroyGUIItemList(&m_layoutItems);
    ResetLanguageState();
    DestroyGUIItemList(&m_languageItems);
}

int CKorinAppApp::ReadSettingsAndStartTray()
{
    // Only read here: querying is all the access asked for, also when the key is created.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS
        && RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_QUERY_VALUE, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
        return kFirstLanguageId;

    CString value;
    const bool languageRead = ReadRegistryString(key, L"Language", &value) == ERROR_SUCCESS;
    const int languageId = ChooseLanguageId(languageRead, value);

    ReadRegistryString(key, L"InstallDir", &value);
    SetCurrentDirectoryW(TrimInstallDir(value));

    // By its full path: a relative name would be resolved against whatever folder is current. The
    // shell takes a while to start a program, and the window need not wait for it.
    wchar_t current[MAX_PATH * 4] = {};
    const DWORD length = GetCurrentDirectoryW(ARRAYSIZE(current), current);
    if (length > 0 && length < ARRAYSIZE(current)) {
        const CString folder(current);
        m_trayStart.Start(
            [folder] { ShellExecuteW(nullptr, L"open", TrayProgramPath(folder), nullptr, folder, SW_SHOWNORMAL); });
    }

    RegCloseKey(key);
    return languageId;
}

void CKorinAppApp::SelectLanguage(int languageId)
{
    // The loader reads only the selected language, or every language for -1.
    SetSelectedLanguageId(SelectableLanguageId(languageId));
    LoadSkinPage(&m_languageItems, L"Language.xml", nullptr);
    if (CLangTable* table = FindLanguageTable(languageId))
        SetCurrentLangTable(table);
}

void CKorinAppApp::RunMainDialog()
{
    CKorinAppDlg dialog(m_device, m_config);
    dialog.SetDeviceStart(m_deviceStart.get());
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
