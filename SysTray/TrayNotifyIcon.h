#pragma once

#include "framework/CHelperWindow.h"
#include "framework/CMenu.h"

#include <shellapi.h>

// The program's icon in the notification area with its menu. A hidden helper window receives the
// "TaskbarCreated" broadcast, so that the icon comes back after the taskbar restarts.
class CTrayNotifyIcon : public CHelperWindow
{
public:
    static constexpr UINT kIconId = 129;
    static constexpr UINT kCallbackMessage = 0x464;

    CTrayNotifyIcon();
    // Takes the icon out of the notification area and destroys the menu.
    ~CTrayNotifyIcon() override;

    // Loads the menu, makes the helper window and adds the icon; the callbacks go to notifyWindow.
    BOOL Create(CWnd* notifyWindow, LPCWSTR tooltip, HICON icon);
    // The menu shown from now on; the icon owns it and destroys the one it held.
    void SetMenu(HMENU menu);

    // Shows the menu at the cursor for a right-button release; FALSE for another icon.
    virtual BOOL OnTrayNotification(WPARAM id, LPARAM event);
    virtual BOOL HandleNotification(WPARAM id, LPARAM event, POINT* at);

protected:
    BOOL ProcessWindowMessage(UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

private:
    void ProbeShellVersion();
    void SetDefaultItem(HMENU popup);

    NOTIFYICONDATAW m_data;
    BOOL m_created = FALSE;
    BOOL m_hidden = FALSE;
    CWnd* m_notifyWindow = nullptr;
    CMenu m_menu;
    UINT m_defaultItem = 0;
    BOOL m_defaultByPosition = TRUE;
    // 0 to 3, from the shell's version.
    int m_shellVersion = 0;
};

// The message the shell broadcasts when the taskbar starts, registered at program start.
UINT GetTaskbarCreatedMessage();
