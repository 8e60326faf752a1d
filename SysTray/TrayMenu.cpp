/*
 * Builds the tray menu by cutting down the loaded resource, which carries a placeholder entry for
 * each possible profile. The placeholders in use get the profiles' names, separators go in around
 * them, and the rest are deleted. This relies on their ids running on from ID_PROFILE1 without a
 * gap.
 */
#include "SysTray/TrayMenu.h"

#include "SysTray/ProfileName.h"

#include "resources/FerroglintTray.h"
#include "skin/LangTable.h"

#include <algorithm>

namespace {

void SetItemText(HMENU menu, UINT id, LPCWSTR text)
{
    // Only the string is marked as valid, so the item's id and state stay as they were.
    MENUITEMINFOW item = {sizeof(item)};
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<LPWSTR>(text);
    SetMenuItemInfoW(menu, id, FALSE, &item);
}

void Translate(HMENU menu, UINT id, LPCWSTR key, const CLangTable* table)
{
    CString text;
    if (table && table->Translate(key, &text))
        SetItemText(menu, id, text);
}

} // namespace

HMENU BuildTrayMenu(const CStringArray& names, int activeIndex, const CLangTable* table)
{
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TRAYMENU));
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    Translate(popup, ID_LOADCONFIGURATOR, L"$LoadFerroglintConfigurator", table);
    Translate(popup, ID_CLOSETRAYICON, L"$CloseTrayIcon", table);

    // Names past the eleventh are left out; an activeIndex outside the entries shown checks none.
    const int count = std::min<int>(int(names.size()), kMaxMenuProfiles);
    if (count > 0) {
        InsertMenuW(popup, ID_PROFILE1, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
        for (int i = 0; i < count; ++i) {
            SetItemText(popup, ID_PROFILE1 + i, MenuProfileText(names[size_t(i)]));
            if (i == activeIndex)
                CheckMenuItem(popup, ID_PROFILE1 + i, MF_BYCOMMAND | MF_CHECKED);
        }
        // The second separator goes before the first unused placeholder: with 3 names, before
        // ID_PROFILE1 + 3. With 11 none is left over, so the close entry marks the place. The
        // unused ones may therefore be deleted only afterwards.
        if (count < kMaxMenuProfiles)
            InsertMenuW(popup, ID_PROFILE1 + count, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
        else
            InsertMenuW(popup, ID_CLOSETRAYICON, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    }
    for (int i = count; i < kMaxMenuProfiles; ++i)
        DeleteMenu(popup, ID_PROFILE1 + i, MF_BYCOMMAND);
    SetMenuDefaultItem(popup, ID_LOADCONFIGURATOR, FALSE);
    return menu;
}
