#pragma once

#include <windows.h>

#include <cstddef>

#include "framework/CRect.h"
#include "framework/CString.h"

class CWnd;

// Every handler takes the message's wParam and lParam and returns the message's result.
using MessageHandler = LRESULT (CWnd::*)(WPARAM, LPARAM);

// One line of a class's message table.
struct MessageEntry
{
    enum Kind { Message, Command, Notify, Reflected, ReflectedCtlColor };
    Kind kind;
    UINT message;         // Message, Reflected: the window message
    UINT code;            // Command, Notify, reflected WM_COMMAND/WM_NOTIFY: the notification code
    UINT firstId, lastId; // Command, Notify: the control ids it answers
    MessageHandler handler;
};

// A class's table and the table of its base class, searched after it.
struct MessageMap
{
    const MessageMap* base;
    const MessageEntry* entries;
    size_t count;
};

template <size_t N> MessageMap MakeMessageMap(const MessageMap* base, const MessageEntry (&entries)[N])
{
    return MessageMap{base, entries, N};
}

// The table lines, written in a class's GetMessageMap:
//   static const MessageEntry entries[] = {
//       MapMessage(WM_PAINT, &CMyWnd::OnPaint),
//       MapCommand(IDC_START, BN_CLICKED, &CMyWnd::OnStart),
//       MapNotify(IDC_LIST, NM_DBLCLK, &CMyWnd::OnListDblClk),
//       MapReflectNotify(NM_CUSTOMDRAW, &CMyWnd::OnCustomDraw),
//   };
//   static const MessageMap map = MakeMessageMap(CBase::GetMessageMap(), entries);
//   return &map;
template <class T> MessageEntry MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Message, message, 0, 0, 0, static_cast<MessageHandler>(handler)};
}

template <class T> MessageEntry MapCommand(UINT id, UINT code, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Command, WM_COMMAND, code, id, id, static_cast<MessageHandler>(handler)};
}

template <class T>
MessageEntry MapCommandRange(UINT firstId, UINT lastId, UINT code, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Command, WM_COMMAND, code, firstId, lastId, static_cast<MessageHandler>(handler)};
}

template <class T> MessageEntry MapNotify(UINT id, UINT code, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Notify, WM_NOTIFY, code, id, id, static_cast<MessageHandler>(handler)};
}

// Reflected lines run in the control when its parent receives the message about it:
// WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* by message, WM_COMMAND and WM_NOTIFY by code.
// A reflected handler consumes the message: the parent does not handle it again.
template <class T> MessageEntry MapReflect(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Reflected, message, 0, 0, 0, static_cast<MessageHandler>(handler)};
}

// Every WM_CTLCOLOR* message: a read-only or disabled edit asks with WM_CTLCOLORSTATIC.
template <class T> MessageEntry MapReflectCtlColor(LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::ReflectedCtlColor, 0, 0, 0, 0, static_cast<MessageHandler>(handler)};
}

template <class T> MessageEntry MapReflectCommand(UINT code, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Reflected, WM_COMMAND, code, 0, 0, static_cast<MessageHandler>(handler)};
}

template <class T> MessageEntry MapReflectNotify(UINT code, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MessageEntry::Reflected, WM_NOTIFY, code, 0, 0, static_cast<MessageHandler>(handler)};
}

// A C++ object bound to one window. The object is attached before the window's first message
// (WM_NCCREATE) when it creates the window, or from SubclassWindow on; it is detached when the
// window is destroyed (m_hWnd becomes NULL, then PostNcDestroy runs). Deleting an object whose
// window still exists destroys the window. Without a window, the wrappers below fail or do
// nothing (none of them acts on the desktop or the thread as a NULL handle would make Win32 do).
class CWnd
{
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    // The object attached to a window, or NULL.
    static CWnd* FromHandle(HWND hwnd);
    HWND GetSafeHwnd() const { return m_hWnd; }

    // A NULL class name means the library's default class (CS_DBLCLKS, no background brush).
    // FALSE when the object already has a window or the system refuses the window.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, HWND parent,
                  UINT_PTR idOrMenu, LPVOID param = nullptr);
    BOOL Create(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL DestroyWindow();

    // Routes an existing window (a dialog's control, say) through this object; FALSE for NULL,
    // a window that already has an object, or an object that already has a window.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // The window that receives this window's notifications: the one given to SetOwner, else the parent.
    HWND GetOwner() const;
    void SetOwner(HWND owner) { m_owner = owner; }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    void ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
    void ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
    void ClientToScreen(RECT* r) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(r), 2); }
    void ScreenToClient(RECT* r) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(r), 2); }
    BOOL MoveWindow(const RECT& r, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    }
    BOOL ShowWindow(int show) { return ::ShowWindow(m_hWnd, show); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    HWND SetFocus() { return m_hWnd ? ::SetFocus(m_hWnd) : nullptr; }

    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* r, BOOL erase = TRUE)
    {
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, r, erase);
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(const RECT* r = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return m_hWnd ? ::RedrawWindow(m_hWnd, r, rgn, flags) : FALSE;
    }

    LRESULT SendMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const
    {
        return ::SendMessageW(m_hWnd, message, w, l);
    }
    BOOL PostMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const
    {
        return m_hWnd ? ::PostMessageW(m_hWnd, message, w, l) : FALSE;
    }
    void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
    CString GetWindowText() const;
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return m_hWnd ? ::SetTimer(m_hWnd, id, elapse, nullptr) : 0; }
    BOOL KillTimer(UINT_PTR id) { return m_hWnd ? ::KillTimer(m_hWnd, id) : FALSE; }
    HWND SetCapture() { return m_hWnd ? ::SetCapture(m_hWnd) : nullptr; }

    // Offered every message bound for this window or its children before it is dispatched;
    // TRUE means it has been handled and is not dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Offers msg to PreTranslateMessage of its target window and of every parent and owner above it.
    static BOOL WalkPreTranslateTree(MSG* msg);
    // What a message loop does with a message it got: offers it to WalkPreTranslateTree, then
    // translates and dispatches it.
    static void DispatchLoopMessage(MSG* msg);
    // Keyboard and mouse messages, the ones a dialog manager translates.
    static bool IsInputMessage(const MSG* msg);

    // Message handling. WindowProc routes WM_COMMAND to OnCommand, WM_NOTIFY to OnNotify, offers the
    // messages that name a child control to that control (reflection), then searches the message
    // table; what nobody handles goes to Default().
    virtual LRESULT WindowProc(UINT message, WPARAM w, LPARAM l);
    virtual BOOL OnCommand(WPARAM w, LPARAM l);
    virtual BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result);
    // A message from this control's parent about this control; TRUE when a reflected line took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result);
    virtual const MessageMap* GetMessageMap() const;
    // Owner drawing of this control, from its parent's WM_DRAWITEM and WM_MEASUREITEM when no
    // reflected line takes them; TRUE when drawn (measured), FALSE leaves the message to the parent.
    virtual BOOL DrawItem(DRAWITEMSTRUCT*) { return FALSE; }
    virtual BOOL MeasureItem(MEASUREITEMSTRUCT*) { return FALSE; }

    // The processing the window would get without this object, for the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l);

    HWND m_hWnd = nullptr;

protected:
    // Called once the object is bound to its window, whichever way.
    virtual void PreSubclassWindow() {}
    // Called after the window is gone and the object detached; a heap object may delete itself here.
    virtual void PostNcDestroy() {}

    // Pumps this thread's messages, each offered to WalkPreTranslateTree first, while the window
    // exists and ContinueModal says so. A WM_QUIT ends the loop and is posted again for the
    // loop that owns the thread.
    void RunModalLoop();
    virtual bool ContinueModal() { return true; }

    // Searches the message tables from this class to the base for a line; NULL when none.
    const MessageEntry* FindEntry(MessageEntry::Kind kind, UINT message, UINT code, UINT id) const;

    // Creation of a window on behalf of this object (dialogs, property sheets): the first window
    // created on this thread while the scope lives is bound to the object, by a creation hook, or
    // without one (hook false) by the procedure of a framework class (WindowClass.h).
    class CreationScope
    {
    public:
        explicit CreationScope(CWnd* wnd, bool hook = true);
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        CWnd* m_previous;
    };
    // The next window the system makes on this thread is bound to wnd.
    static void ExpectCreation(CWnd* wnd);
    // Whether the system's creation call gave this object its window; undoes a half attachment.
    BOOL CreatedWindow(HWND created);

private:
    friend LRESULT CALLBACK FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK FrameworkCbtHook(int, WPARAM, LPARAM);
    friend LRESULT CALLBACK FrameworkClassProc(HWND, UINT, WPARAM, LPARAM);
    BOOL Attach(HWND hwnd);
    void Detach();
    BOOL ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags);

    WNDPROC m_super = nullptr;
    HWND m_owner = nullptr;
    MSG m_current{};
};
