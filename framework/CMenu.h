#pragma once

#include <windows.h>

// Owner of a menu, destroyed with the owner unless detached. Sub-menus stay owned by their menu.
class CMenu
{
public:
    CMenu() = default;
    ~CMenu() { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    operator HMENU() const { return m_hMenu; }
    BOOL LoadMenu(UINT id) { return Attach(::LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id))); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // FALSE for NULL; a menu held before is destroyed.
    BOOL Attach(HMENU menu)
    {
        if (!menu)
            return FALSE;
        DestroyMenu();
        m_hMenu = menu;
        return TRUE;
    }
    HMENU Detach()
    {
        HMENU menu = m_hMenu;
        m_hMenu = nullptr;
        return menu;
    }
    BOOL DestroyMenu() { return m_hMenu ? ::DestroyMenu(Detach()) : FALSE; }

    HMENU GetSubMenu(int position) const { return ::GetSubMenu(m_hMenu, position); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr)
    {
        return ::AppendMenuW(m_hMenu, flags, id, text);
    }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    DWORD CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }
    UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE) const
    {
        return ::GetMenuDefaultItem(m_hMenu, byPosition, flags);
    }

    // With TPM_RETURNCMD the chosen command (0 for none), otherwise whether the menu was shown.
    static BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
    {
        return menu && owner ? ::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr) : FALSE;
    }

private:
    HMENU m_hMenu = nullptr;
};
