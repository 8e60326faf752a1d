#include "framework/CWnd.h"

#include "framework/CWinApp.h"
#include "framework/WindowClass.h"

#include <unordered_map>

namespace {

const wchar_t kSuperProp[] = L"Framework.Super";
const wchar_t kDefaultClass[] = L"FrameworkWnd";

// The object of this thread waiting for its window, and the creation hook, installed only while
// an object waits for a window that the system makes.
struct CreationState
{
    HHOOK hook = nullptr;
    CWnd* pending = nullptr;
};
thread_local CreationState t_creation;

// The objects of the attached windows by handle. A window property would do, but under Wine
// reading one is a round trip to the window server, and every message looks its object up.
class CWindowMap
{
public:
    CWnd* Find(HWND hwnd)
    {
        AcquireSRWLockShared(&m_lock);
        const auto found = m_objects.find(hwnd);
        CWnd* wnd = found == m_objects.end() ? nullptr : found->second;
        ReleaseSRWLockShared(&m_lock);
        return wnd;
    }
    // False when the window already has an object.
    bool Add(HWND hwnd, CWnd* wnd)
    {
        AcquireSRWLockExclusive(&m_lock);
        const bool added = m_objects.emplace(hwnd, wnd).second;
        ReleaseSRWLockExclusive(&m_lock);
        return added;
    }
    void Remove(HWND hwnd)
    {
        AcquireSRWLockExclusive(&m_lock);
        m_objects.erase(hwnd);
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_objects;
};

// Never destroyed: windows of static objects are detached after static destruction began.
CWindowMap& WindowMap()
{
    static CWindowMap* map = new CWindowMap;
    return *map;
}

bool RegisterDefaultClass()
{
    if (IsFrameworkClass(kDefaultClass))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kDefaultClass;
    return RegisterFrameworkClass(wc);
}

bool IsReflectedToChild(UINT message)
{
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
    }
}

// The control a reflected message is about.
HWND ChildOf(HWND parent, UINT message, LPARAM l)
{
    switch (message) {
    case WM_COMMAND: return reinterpret_cast<HWND>(l);
    case WM_NOTIFY: return l ? reinterpret_cast<const NMHDR*>(l)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        return (dis && dis->CtlType != ODT_MENU) ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        // Sent while the control is still being created, so it is found by its id.
        const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(l);
        return (mis && mis->CtlType != ODT_MENU) ? GetDlgItem(parent, static_cast<int>(mis->CtlID)) : nullptr;
    }
    default: return reinterpret_cast<HWND>(l);
    }
}

BOOL ReflectToChild(HWND parent, UINT message, WPARAM w, LPARAM l, LRESULT* result)
{
    CWnd* child = CWnd::FromHandle(ChildOf(parent, message, l));
    return child && child->OnChildNotify(message, w, l, result);
}

// When this thread last paused in its painting.
thread_local DWORD t_lastPause;

// Under Wine, a window with a colour key has its whole surface scanned for the key on every
// EndPaint once its thread has gone 50 ms without waiting for a message: a page of a hundred child
// windows painting in one burst would pay a hundred scans. A wait that returns at once, every 30 ms
// of such a burst, flushes the surface once and starts that count again; elsewhere it costs a call.
void PauseInLongPaint(const MSG& msg)
{
    if (msg.message != WM_PAINT)
        return;
    const DWORD now = GetTickCount();
    if (now - t_lastPause < 30)
        return;
    t_lastPause = now;
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

} // namespace

LRESULT CALLBACK FrameworkWndProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (!wnd) {
        auto super = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kSuperProp));
        return super ? CallWindowProcW(super, hwnd, message, w, l) : DefWindowProcW(hwnd, message, w, l);
    }
    const MSG saved = wnd->m_current;
    wnd->m_current = MSG{hwnd, message, w, l, 0, {0, 0}};
    const LRESULT result = wnd->WindowProc(message, w, l);
    if (message != WM_NCDESTROY) {
        wnd->m_current = saved;
        return result;
    }
    // The window is gone: nothing of the object may be touched after PostNcDestroy.
    wnd->Detach();
    CWinApp* app = CWinApp::Get();
    if (app && app->m_pMainWnd == wnd) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    wnd->PostNcDestroy();
    return result;
}

LRESULT CALLBACK FrameworkCbtHook(int code, WPARAM w, LPARAM l)
{
    bool attached = false;
    if (code == HCBT_CREATEWND && t_creation.pending) {
        HWND hwnd = reinterpret_cast<HWND>(w);
        wchar_t cls[8] = {};
        GetClassNameW(hwnd, cls, ARRAYSIZE(cls));
        // The system may create its input-method window on the way; it is not ours.
        if (lstrcmpiW(cls, L"IME") != 0) {
            CWnd* wnd = t_creation.pending;
            t_creation.pending = nullptr;
            wnd->Attach(hwnd);
            attached = true;
        }
    }
    const LRESULT result = CallNextHookEx(nullptr, code, w, l);
    // Nothing waits any more: the windows made meanwhile (a dialog's pages) are spared the hook.
    if (attached && t_creation.hook) {
        UnhookWindowsHookEx(t_creation.hook);
        t_creation.hook = nullptr;
    }
    return result;
}

LRESULT CALLBACK FrameworkClassProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    // The first message of the window CreateEx is making for the waiting object.
    CWnd* waiting = t_creation.pending;
    if (waiting && (message == WM_NCCREATE || message == WM_GETMINMAXINFO) && !waiting->m_hWnd
        && !CWnd::FromHandle(hwnd)) {
        t_creation.pending = nullptr;
        if (waiting->Attach(hwnd))
            return FrameworkWndProc(hwnd, message, w, l);
    }
    const WNDPROC base = FrameworkClassBaseProc(hwnd);
    return base ? CallWindowProcW(base, hwnd, message, w, l) : DefWindowProcW(hwnd, message, w, l);
}

namespace {

void InstallCreationHook()
{
    if (!t_creation.hook)
        t_creation.hook = SetWindowsHookExW(WH_CBT, FrameworkCbtHook, nullptr, GetCurrentThreadId());
}

} // namespace

CWnd::CreationScope::CreationScope(CWnd* wnd, bool hook) : m_previous(t_creation.pending)
{
    t_creation.pending = wnd;
    if (hook)
        InstallCreationHook();
}

CWnd::CreationScope::~CreationScope()
{
    t_creation.pending = m_previous;
    if (!t_creation.pending && t_creation.hook) {
        UnhookWindowsHookEx(t_creation.hook);
        t_creation.hook = nullptr;
    }
}

void CWnd::ExpectCreation(CWnd* wnd)
{
    t_creation.pending = wnd;
    InstallCreationHook();
}

CWnd::~CWnd()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    // A window of another thread cannot be destroyed from here; it must not call into a dead object.
    if (m_hWnd)
        UnsubclassWindow();
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return hwnd ? WindowMap().Find(hwnd) : nullptr;
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || !IsWindow(hwnd) || !WindowMap().Add(hwnd, this))
        return FALSE;
    m_hWnd = hwnd;
    m_super = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameworkWndProc)));
    // A window of a framework class goes straight to the procedure its class was registered with.
    if (m_super == FrameworkClassProc)
        m_super = FrameworkClassBaseProc(hwnd);
    PreSubclassWindow();
    return TRUE;
}

void CWnd::Detach()
{
    if (!m_hWnd)
        return;
    // Only our own procedure can be taken out; one installed above it keeps calling ours, which
    // then finds no object and passes everything to the original, saved with the window.
    if (GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(FrameworkWndProc))
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_super));
    else
        SetPropW(m_hWnd, kSuperProp, reinterpret_cast<HANDLE>(m_super));
    WindowMap().Remove(m_hWnd);
    m_hWnd = nullptr;
    m_super = nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, HWND parent,
                    UINT_PTR idOrMenu, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    if (!className) {
        if (!RegisterDefaultClass())
            return FALSE;
        className = kDefaultClass;
    }
    HWND hwnd;
    {
        // A framework class binds its window itself; any other needs the creation hook.
        CreationScope scope(this, !IsFrameworkClass(className));
        hwnd = CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(idOrMenu),
                               GetModuleHandleW(nullptr), param);
    }
    return CreatedWindow(hwnd);
}

BOOL CWnd::CreatedWindow(HWND created)
{
    if (created && m_hWnd == created)
        return TRUE;
    // A window refused in WM_NCCREATE or WM_CREATE is gone, possibly without WM_NCDESTROY.
    if (m_hWnd && !IsWindow(m_hWnd))
        Detach();
    return FALSE;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    return CreateEx(0, className, title, style | WS_CHILD, rect, parent->m_hWnd, id);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    return IsWindow(hwnd) ? Attach(hwnd) : FALSE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent && parent->m_hWnd ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hwnd = m_hWnd;
    Detach();
    return hwnd;
}

HWND CWnd::GetOwner() const
{
    return m_owner ? m_owner : ::GetParent(m_hWnd);
}

BOOL CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags)
{
    if (!m_hWnd)
        return FALSE;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, index));
    const DWORD next = (style & ~remove) | add;
    if (next == style)
        return FALSE;
    SetWindowLongPtrW(m_hWnd, index, static_cast<LONG_PTR>(next));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(GWL_EXSTYLE, remove, add, swpFlags);
}

CRect CWnd::GetClientRect() const
{
    CRect r;
    ::GetClientRect(m_hWnd, &r);
    return r;
}

CRect CWnd::GetWindowRect() const
{
    CRect r;
    ::GetWindowRect(m_hWnd, &r);
    return r;
}

BOOL CWnd::MoveWindow(const RECT& r, BOOL repaint)
{
    return ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

CString CWnd::GetWindowText() const
{
    CString text;
    const int length = GetWindowTextLengthW(m_hWnd);
    if (length > 0) {
        ::GetWindowTextW(m_hWnd, text.GetBuffer(length), length + 1);
        text.ReleaseBuffer();
    }
    return text;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd;) {
        CWnd* wnd = FromHandle(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        hwnd = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetAncestor(hwnd, GA_PARENT)
                                                               : GetWindow(hwnd, GW_OWNER);
    }
    return FALSE;
}

void CWnd::DispatchLoopMessage(MSG* msg)
{
    if (WalkPreTranslateTree(msg))
        return;
    PauseInLongPaint(*msg);
    TranslateMessage(msg);
    DispatchMessageW(msg);
}

bool CWnd::IsInputMessage(const MSG* msg)
{
    return (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        || (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
}

void CWnd::RunModalLoop()
{
    MSG msg;
    while (m_hWnd && ContinueModal()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchLoopMessage(&msg);
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_COMMAND) {
        if (OnCommand(w, l))
            return 0;
    } else if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(w, l, &result))
            return result;
    } else {
        LRESULT result = 0;
        if (IsReflectedToChild(message) && ReflectToChild(m_hWnd, message, w, l, &result))
            return result;
        if (const MessageEntry* entry = FindEntry(MessageEntry::Message, message, 0, 0))
            return (this->*entry->handler)(w, l);
    }
    return DefWindowProc(message, w, l);
}

BOOL CWnd::OnCommand(WPARAM w, LPARAM l)
{
    LRESULT result = 0;
    if (l && ReflectToChild(m_hWnd, WM_COMMAND, w, l, &result))
        return TRUE;
    if (const MessageEntry* entry = FindEntry(MessageEntry::Command, WM_COMMAND, HIWORD(w), LOWORD(w))) {
        (this->*entry->handler)(w, l);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM l, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(l);
    if (!header)
        return FALSE;
    if (ReflectToChild(m_hWnd, WM_NOTIFY, 0, l, result))
        return TRUE;
    if (const MessageEntry* entry
        = FindEntry(MessageEntry::Notify, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom))) {
        *result = (this->*entry->handler)(header->idFrom, l);
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(w);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<const NMHDR*>(l)->code;
    const MessageEntry* entry = FindEntry(MessageEntry::Reflected, message, code, 0);
    if (!entry && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        entry = FindEntry(MessageEntry::ReflectedCtlColor, 0, 0, 0);
    if (!entry) {
        if (message == WM_DRAWITEM && DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(l)))
            *result = TRUE;
        else if (message == WM_MEASUREITEM && MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(l)))
            *result = TRUE;
        else
            return FALSE;
        return TRUE;
    }
    // The message belongs to the parent: Default() here must not replay one of this window's.
    const MSG saved = m_current;
    m_current = MSG{m_hWnd, WM_NULL, 0, 0, 0, {0, 0}};
    *result = (this->*entry->handler)(w, l);
    m_current = saved;
    return TRUE;
}

const MessageMap* CWnd::GetMessageMap() const
{
    static const MessageMap map{nullptr, nullptr, 0};
    return &map;
}

const MessageEntry* CWnd::FindEntry(MessageEntry::Kind kind, UINT message, UINT code, UINT id) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (size_t i = 0; i < map->count; ++i) {
            const MessageEntry& e = map->entries[i];
            if (e.kind != kind || e.message != message)
                continue;
            if (kind == MessageEntry::Message)
                return &e;
            if (e.code == code && (kind == MessageEntry::Reflected || (id >= e.firstId && id <= e.lastId)))
                return &e;
        }
    }
    return nullptr;
}

LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (m_super)
        return CallWindowProcW(m_super, m_hWnd, message, w, l);
    return ::DefWindowProcW(m_hWnd, message, w, l);
}
