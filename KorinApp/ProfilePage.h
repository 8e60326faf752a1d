#pragma once

#include "KorinApp/KeyPageLink.h"
#include "KorinApp/PageHost.h"
#include "framework/CString.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/GUIItemList.h"

class CBitmapBtn;
class CDropdownListItem;
class CListPanelItem;
class CXListCtrl;

// The profile page: the profile list with its row menu and the profile buttons, and the
// active-profile drop-down of the key page. It tells the key page through IKeyPageLink when the
// active profile or a profile's keys change.
class CProfilePage
{
public:
    CProfilePage(IPageHost* host, IKeyPageLink* keys, IKeyboardDevice* device, IKeyboardConfig* config);
    ~CProfilePage();

    // The drop-down is an item of the key page.
    void BindDropdown(CGUIItemList* keyItems);
    // The page is loaded when first shown; it is filled then when the model is already shown.
    void Load(CWnd* parent, bool fill);
    CGUIItemList* GetItems() { return &m_profilePage; }

    void FillProfileList();
    void FillProfileDropdown();
    // Greyed while a write runs.
    void EnableProfileDropdown(bool enable);
    // The on-screen-display button shows the active profile's setting.
    void ShowProfileOsd();
    void ActivateProfile(IKeyboardProfile* profile);
    void ActivateFirstProfile();
    void CreateProfile();
    void RenameProfile(int row);
    void CopyProfile(int row);
    void DeleteProfile(int row);
    void ImportProfile();
    void ExportProfile(int row);
    void RestoreProfile(int row);
    int SelectedProfileRow();
    void OnProfileButton(int id);
    void OnProfileOsdButton();
    // False when the list is not the page's drop-down.
    bool OnDropdownSelChange(int index, HWND list);

    // The list's notifications, from an item of the page shown.
    LRESULT OnXListMenuCommand(WPARAM w, LPARAM l);
    LRESULT OnXListCheckChanged(WPARAM w, LPARAM l);
    LRESULT OnXListDblClk(WPARAM w, LPARAM l);
    LRESULT OnXListAppChanged(WPARAM w, LPARAM l);

private:
    IPageHost* m_host;
    IKeyPageLink* m_keys;
    IKeyboardDevice* m_device;
    IKeyboardConfig* m_config;
    CGUIItemList m_profilePage;
    CBitmapBtn* m_profileOsdButton = nullptr;
    CDropdownListItem* m_profileDropdown = nullptr;
    CXListCtrl* m_profileList = nullptr;
    CListPanelItem* m_profileMenu = nullptr;
};

// The profile page's rules, apart from its windows.

// Columns of the profile list, by their list-column ids.
enum : int {
    LCITEM_PROFILECURRENT = 0,
    LCITEM_PROFILEID = 1,
    LCITEM_PROFILENAME = 2,
    LCITEM_PROFILEEXE = 3,
    LCITEM_AUTOSWITCH = 4,
};

// Profiles the page lets exist: create, copy and import stop at this many.
constexpr UINT kMaxPageProfiles = 10;
// A path picked for an import or export (of a profile or a macro) has at most this many characters.
constexpr int kMaxFilePathChars = 255;

// The name of a copy: the source's name (its first 18 characters when it has 20 or more) followed
// by "(2)", "(3)", ... up to "(99)", the first that no profile has; empty when all are taken.
CString MakeCopyName(IKeyboardConfig* config, LPCWSTR sourceName);

// The first profile is never deleted. It is told by the model's own object: profiles that the
// keyboard does not know yet all share the empty identity.
bool IsFirstProfile(IKeyboardConfig* config, IKeyboardProfile* profile);

// Why an import or an export may not run now.
enum class ProfileFileCheck {
    kAllowed,
    kWriteRunning, // a write holds the keyboard and the model
    kLimit,        // import: the page's profile limit is reached
    kUnapplied,    // import: profiles were created or deleted since the last Apply; export: the
                   // profile is not on the keyboard yet
};
ProfileFileCheck CheckProfileImport(UINT modelCount, int deviceCount, bool writeRunning);
ProfileFileCheck CheckProfileExport(const GUID& id, bool knownToDevice, bool writeRunning);

// Whether the program at path may be bound: an empty path (the binding removed) or a file name
// with extension of fewer than kAppNameMaxChars characters, one short of what the keyboard keeps.
bool ProgramNameFits(LPCWSTR path);
