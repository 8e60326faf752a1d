/*
 * Keeps the program's icon in the notification area and answers the mouse on it. The constructor
 * finds out which structure size the shell understands, and Create then loads the menu, makes the
 * helper window and adds the icon. What Create stores in m_data is used again to add the icon when
 * the helper window hears that the taskbar has restarted. The icon's own callbacks go to the
 * notify window instead; OnTrayNotification adds the cursor position to one and HandleNotification
 * acts on it.
 */
#include "SysTray/TrayNotifyIcon.h"

#include "resources/FerroglintTray.h"

#include <shlwapi.h>

#include <cwchar>

namespace {
const UINT g_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
}

UINT GetTaskbarCreatedMessage()
{
    return g_taskbarCreated;
}

CTrayNotifyIcon::CTrayNotifyIcon() : m_data{}
{
    ProbeShellVersion();
}

CTrayNotifyIcon::~CTrayNotifyIcon()
{
    if (m_created) {
        NOTIFYICONDATAW data = m_data;
        // The shell finds the icon to delete by window and id, so no other field needs to be
        // marked valid.
        data.uFlags = 0;
        Shell_NotifyIconW(NIM_DELETE, &data);
        m_created = FALSE;
    }
    if (m_hWnd)
        SendMessage(WM_CLOSE);
    m_menu.DestroyMenu();
}

void CTrayNotifyIcon::ProbeShellVersion()
{
    OSVERSIONINFOW version = {sizeof(version)};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = GetVersionExW(&version);
#pragma GCC diagnostic pop
    // Windows 6 and later takes the full structure; only older or unknown systems have SHELL32
    // asked for its version.
    if (known && version.dwMajorVersion > 5) {
        m_shellVersion = 3;
    } else if (HMODULE shell = GetModuleHandleW(L"SHELL32.DLL")) {
        using DllGetVersionProc = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
        auto getVersion
            = reinterpret_cast<DllGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(shell, "DllGetVersion")));
        DLLVERSIONINFO info = {sizeof(info)};
        // SHELL32 version 6 gives 2, version 5 gives 1 and version 4 gives 0, each an index into
        // the sizes below.
        if (getVersion && SUCCEEDED(getVersion(&info)))
            m_shellVersion = info.dwMajorVersion > 5 ? 2 : info.dwMajorVersion > 4 ? 1 : 0;
    }
    // The structure's size tells the shell which of its layouts the program knows.
    static const DWORD sizes[]
        = {NOTIFYICONDATAW_V1_SIZE, NOTIFYICONDATAW_V2_SIZE, NOTIFYICONDATAW_V3_SIZE, sizeof(NOTIFYICONDATAW)};
    m_data.cbSize = sizes[m_shellVersion];
}

void CTrayNotifyIcon::SetDefaultItem(HMENU popup)
{
    // With the initial members, position 0, this makes the first entry the default until SetMenu
    // installs another menu.
    SetMenuDefaultItem(popup, m_defaultItem, m_defaultByPosition);
}

BOOL CTrayNotifyIcon::Create(CWnd* notifyWindow, LPCWSTR tooltip, HICON icon)
{
    if (!m_menu.LoadMenu(IDR_TRAYMENU))
        return FALSE;
    HMENU popup = m_menu.GetSubMenu(0);
    if (!popup)
        return FALSE;
    SetDefaultItem(popup);
    if (!CHelperWindow::Create(L"CTrayNotifyIcon Helper Window"))
        return FALSE;
    m_notifyWindow = notifyWindow;
    m_data.hWnd = notifyWindow ? notifyWindow->GetSafeHwnd() : nullptr;
    m_data.uID = kIconId;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_data.uCallbackMessage = kCallbackMessage;
    m_data.hIcon = icon;
    // The tip field holds 127 characters and the terminator.
    wcsncpy(m_data.szTip, tooltip ? tooltip : L"", _countof(m_data.szTip) - 1);
    // wcsncpy writes no terminator when the tip is cut, so it is set here.
    m_data.szTip[_countof(m_data.szTip) - 1] = 0;
    m_created = Shell_NotifyIconW(NIM_ADD, &m_data);
    if (m_created && m_shellVersion >= 1) {
        // The version can be set only once the icon exists. With this one the callback carries the
        // icon's id in wParam and the mouse message in lParam, as HandleNotification reads them.
        m_data.uVersion = NOTIFYICON_VERSION;
        Shell_NotifyIconW(NIM_SETVERSION, &m_data);
    }
    return m_created;
}

void CTrayNotifyIcon::SetMenu(HMENU menu)
{
    // A null menu, such as BuildTrayMenu returns on failure, leaves the present menu in use.
    if (!menu)
        return;
    m_menu.Attach(menu);
    SetMenuDefaultItem(m_menu.GetSubMenu(0), ID_LOADCONFIGURATOR, FALSE);
}

BOOL CTrayNotifyIcon::ProcessWindowMessage(UINT message, WPARAM, LPARAM, LRESULT* result)
{
    // A failed registration yields 0, which is also WM_NULL; without the first test that message
    // would pass for a taskbar restart.
    if (message == 0 || message != GetTaskbarCreatedMessage())
        return FALSE;
    // The new taskbar knows no icons: add ours again.
    if (m_created)
        Shell_NotifyIconW(NIM_DELETE, &m_data);
    // The flags are changed in a copy, so m_data stays as Create filled it.
    NOTIFYICONDATAW data = m_data;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    if (m_hidden) {
        data.uFlags |= NIF_STATE;
        data.dwState = data.dwStateMask = NIS_HIDDEN;
    }
    if (Shell_NotifyIconW(NIM_ADD, &data))
        m_created = TRUE;
    *result = 0;
    return TRUE;
}

BOOL CTrayNotifyIcon::OnTrayNotification(WPARAM id, LPARAM event)
{
    POINT at = {};
    GetCursorPos(&at);
    return HandleNotification(id, event, &at);
}

BOOL CTrayNotifyIcon::HandleNotification(WPARAM id, LPARAM event, POINT* at)
{
    if (id != kIconId)
        return FALSE;
    HWND target = m_notifyWindow ? m_notifyWindow->GetSafeHwnd() : nullptr;
    HMENU popup = m_menu.GetSubMenu(0);
    switch (LOWORD(event)) {
    case WM_RBUTTONUP:
        if (!target || !popup)
            break;
        // The menu closes when the user clicks elsewhere only if its owner is in front.
        SetForegroundWindow(target);
        // Returns once the menu has closed. The empty message posted next makes the window's queue
        // turn over, without which the next menu may vanish as soon as it opens.
        CMenu::TrackPopupMenu(popup, TPM_LEFTBUTTON, at->x, at->y, target);
        ::PostMessageW(target, WM_NULL, 0, 0);
        break;
    case WM_LBUTTONDBLCLK: {
        if (!target || !popup)
            break;
        SetForegroundWindow(target);
        // A double click acts as if the default entry had been chosen; UINT(-1) means that the
        // menu has none.
        const UINT item = GetMenuDefaultItem(popup, FALSE, 0);
        if (item != UINT(-1))
            ::SendMessageW(target, WM_COMMAND, item, 0);
        break;
    }
    // Other mouse events on this icon do nothing but still count as handled.
    default: break;
    }
    return TRUE;
}
