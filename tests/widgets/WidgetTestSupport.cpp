/*
 * Drives real windows from tests by posting input and then pumping this thread's messages until a
 * condition holds or a timeout passes. Delayed work hangs on thread timers whose callbacks wait in
 * one shared map, so it runs only while some loop, a modal one included, dispatches messages. The
 * host and page windows add chosen messages to the log they inherit, for tests to look at
 * afterwards, and the pixel helpers read back what was painted. The fixture fills the vocabulary
 * tables and sets the program folder before a test's own code runs.
 */
#include "WidgetTestSupport.h"

#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace {

// The waits of every test here pump as the framework's loop does, offering each message to the
// windows' PreTranslateMessage.
const bool kFrameworkWaits = (SetMessageFilter(CWnd::WalkPreTranslateTree), true);

std::map<UINT_PTR, std::function<void()>>& Pending()
{
    // Keyed by the id SetTimer returned. No lock guards the map, so RunLater and the timers belong
    // on one thread.
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer repeats until it is killed; this makes each callback run once.
    KillTimer(nullptr, id);
    auto found = Pending().find(id);
    if (found == Pending().end())
        return;
    // Taken out of the map before the call, as fn may call RunLater or pump messages itself and so
    // change the map while it runs.
    std::function<void()> fn = std::move(found->second);
    Pending().erase(found);
    fn();
}

} // namespace

HWND OpenList(HWND except)
{
    struct Search
    {
        HWND except;
        HWND found;
    } search{except, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) {
            auto* s = reinterpret_cast<Search*>(out);
            // FindWindowExW looks at direct children only, so a list view nested deeper does not
            // count.
            HWND list = FindWindowExW(hwnd, nullptr, WC_LISTVIEWW, nullptr);
            if (hwnd == s->except || !IsWindowVisible(hwnd) || !list)
                return TRUE;
            s->found = list;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void RightClickMenu(HWND target, POINT p, HWND host, const std::function<void()>& act)
{
    auto menuOpen = [host] { return OpenList(host) != nullptr; };
    Activate(host);
    // Queued before the click, because handling the click may run a modal loop in which this
    // function gets no turn but its timers do.
    RunLater(200, [&] {
        WaitFor(menuOpen, 3000);
        act();
    });
    // Before the menu opens, host is enabled and no list is open, just as after it closes. The
    // flag keeps the wait below from ending in that first moment.
    bool posted = false;
    RunLater(100, [&] { posted = true; });
    PostMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageW(target, WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    WaitFor([&] { return posted && IsWindowEnabled(host) && !menuOpen(); }, 8000);
    // A condition that is never true simply pumps messages for 50 ms.
    WaitFor([] { return false; }, 50);
}

POINT RowCentre(HWND list, int row)
{
    // In the list's client coordinates and across the whole row: a row from 0 to 200 and 20 to 40
    // gives (100, 30).
    RECT rect{};
    ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ChooseRow(int row, HWND except)
{
    HWND list = OpenList(except);
    if (!list)
        return;
    const POINT p = RowCentre(list, row);
    // The pointer itself goes there too: a move the system makes up while the list holds the
    // capture would otherwise point the list elsewhere.
    POINT screen = p;
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    // Posted, so the list handles move, press and release in this order from the message loop,
    // after this function has returned.
    PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

CString WidgetSkinFolder()
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    // The + 1 keeps the backslash: C:\t\a.exe gives C:\t\widget-skin\.
    return folder.Left(folder.ReverseFind(L'\\') + 1) + L"widget-skin\\";
}

void RunLater(DWORD delayMs, std::function<void()> fn)
{
    // Without a window SetTimer ignores the id passed and returns a new one. The callback cannot
    // run before it is stored, since that takes a dispatched message.
    const UINT_PTR id = SetTimer(nullptr, 0, delayMs, RunPending);
    Pending()[id] = std::move(fn);
}

bool Activate(HWND hwnd)
{
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    // The active window belongs to the thread and the foreground window to the whole system, so
    // one can be right without the other.
    return WaitFor([hwnd] { return GetActiveWindow() == hwnd && GetForegroundWindow() == hwnd; }, 3000);
}

bool HoverUntil(HWND target, const std::function<bool()>& done, bool real, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps. step % 3 shifts the point by
    // a pixel or two, so that successive moves differ in position.
    for (int step = 0; GetTickCount() - start < timeoutMs; ++step) {
        Activate(GetAncestor(target, GA_ROOT));
        if (real)
            MoveMouse(ClientToScreenPoint(target, {10 + step % 3, 10 + step % 3}));
        else
            PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(5 + step % 3, 5));
        if (WaitFor(done, 300))
            return true;
    }
    return done();
}

void PostButtonClick(HWND button)
{
    PostClickAt(button, {10, 10});
    PostCommand(GetParent(button), GetDlgCtrlID(button), button);
}

void ClickUntilClosed(HWND button, HWND owner, int tries, HWND fallback)
{
    // A vanished button or an enabled owner means that the popup has ended, which stops the chain
    // of timers.
    if (!IsWindow(button) || IsWindowEnabled(owner))
        return;
    if (tries <= 0) {
        // Starts afresh with the default 50 tries and no fallback, so the chain ends after about
        // 20 more seconds at the latest.
        if (fallback)
            ClickUntilClosed(fallback, owner);
        return;
    }
    PostButtonClick(button);
    // Everything is captured by value, as this call has returned by the time the timer fires.
    RunLater(400, [=] { ClickUntilClosed(button, owner, tries - 1, fallback); });
}

void PostAndPump(CWnd* wnd, UINT message, WPARAM w, LPARAM l)
{
    wnd->PostMessage(message, w, l);
    // The high word tells what is in the queue now; the low word would tell only what was added
    // since the last query.
    WaitFor([] { return HIWORD(GetQueueStatus(QS_POSTMESSAGE)) == 0; });
}

void FillBitmap(HBITMAP picture, const RECT& rect, COLORREF colour)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture);
    dc.FillSolidRect(rect, colour);
}

HBITMAP MakeSolidBitmap(int width, int height, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome picture.
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    FillBitmap(picture, CRect(0, 0, width, height), colour);
    return picture;
}

COLORREF ClientPixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    // A point outside the clipping region gives CLR_INVALID, which matches no real colour.
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

bool WaitForPixel(HWND hwnd, int x, int y, COLORREF colour, DWORD timeoutMs)
{
    return WaitFor([&] { return ClientPixel(hwnd, x, y) == colour; }, timeoutMs);
}

bool WaitForShownPixel(HWND hwnd, int x, int y, COLORREF colour, DWORD timeoutMs)
{
    // Worked out once, so the window must not move during the wait.
    const POINT p = ClientToScreenPoint(hwnd, {x, y});
    return WaitFor(
        [&] {
            HDC screen = GetDC(nullptr);
            const COLORREF shown = GetPixel(screen, p.x, p.y);
            ReleaseDC(nullptr, screen);
            return shown == colour;
        },
        timeoutMs);
}

std::vector<COLORREF> ClientPicture(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    // A negative height asks for the top row first, so the pixel at (x, y) is at y * width + x.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<COLORREF> pixels(size_t(client.right) * size_t(client.bottom));
    if (pixels.empty())
        return pixels;
    HDC own = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(own);
    HBITMAP picture = CreateCompatibleBitmap(own, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, client.right, client.bottom, own, 0, 0, SRCCOPY);
    // GetDIBits needs the bitmap to be selected into no DC.
    SelectObject(memory, old);
    GetDIBits(memory, picture, 0, UINT(client.bottom), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(hwnd, own);
    return pixels;
}

bool ShowsEveryAmpersand(HWND hwnd, const std::function<void(LPCWSTR text)>& show)
{
    // Drawn with mnemonics, "&&" is one ampersand and a last single one is drawn as itself or not
    // at all: two of the three texts then look alike.
    std::vector<std::vector<COLORREF>> shown;
    for (LPCWSTR text : {L"&", L"&&", L"&&&"}) {
        show(text);
        std::vector<COLORREF> picture;
        // The first text passes at once, with nothing to compare against. The later ones get two
        // seconds to look different, as the window may take up the new text late.
        const bool unlike = WaitFor(
            [&] {
                RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                PumpPending();
                picture = ClientPicture(hwnd);
                return std::find(shown.begin(), shown.end(), picture) == shown.end();
            },
            2000);
        if (!unlike)
            return false;
        shown.push_back(picture);
    }
    return true;
}

CHostWindow::CHostWindow(int x, int y, int width, int height)
{
    CreateEx(0, nullptr, L"Widget host", WS_POPUP | WS_VISIBLE, CRect(x, y, x + width, y + height), nullptr, 0);
    Activate(m_hWnd);
    UpdateWindow();
}

CHostWindow::~CHostWindow()
{
    // Destroyed while this class's overrides still apply; in a base destructor virtual calls no
    // longer reach them.
    DestroyWindow();
}

int CMessageLog::Count(UINT message) const
{
    int count = 0;
    for (const Received& r : received)
        count += r.message == message;
    return count;
}

LRESULT CHostWindow::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        dc.FillSolidRect(GetClientRect(), kColour);
        return 0;
    }
    // Reports the background as erased, since WM_PAINT fills the whole client area.
    if (message == WM_ERASEBKGND)
        return TRUE;
    // The range private to window classes, WM_USER to 0x7FFF; WM_APP and above are not logged.
    if (message >= WM_USER && message < 0x8000)
        received.push_back({message, w, l});
    return CWnd::WindowProc(message, w, l);
}

BOOL CHostWindow::OnCommand(WPARAM w, LPARAM l)
{
    received.push_back({WM_COMMAND, w, l});
    return CWnd::OnCommand(w, l);
}

CShownPage::CShownPage(LPCWSTR page, CWnd* parent, std::vector<UINT> recorded)
    : CPopupBox(page, kPopupTemplateId, parent), m_recorded(std::move(recorded))
{
    // m_recorded is already filled here, so messages arriving during creation can be logged.
    // onCommand is still empty then.
    Create(kPopupTemplateId, parent);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Activate(m_hWnd);
    UpdateWindow();
}

BOOL CShownPage::OnCommand(WPARAM w, LPARAM l)
{
    received.push_back({WM_COMMAND, w, l});
    // Calling an empty std::function would throw.
    if (onCommand)
        onCommand(w);
    return CPopupBox::OnCommand(w, l);
}

LRESULT CShownPage::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (std::find(m_recorded.begin(), m_recorded.end(), message) != m_recorded.end())
        received.push_back({message, w, l});
    return CPopupBox::WindowProc(message, w, l);
}

void CopyTestPictures(const CString& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WidgetSkinFolder() + L"skins\\*.bmp", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        CopyFileW(WidgetSkinFolder() + L"skins\\" + found.cFileName, folder + L"skins\\" + found.cFileName, FALSE);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void WidgetTest::SetUp()
{
    InitVocabularyTables();
    SetProgramFolder(WidgetSkinFolder());
}

void WidgetTest::TearDown()
{
    ResetLanguageState();
}

CTestLanguage::CTestLanguage(const std::vector<std::wstring>& pairs) : m_table(new CLangTable)
{
    // Two heading lines come before the pairs, and each line ends in a carriage return.
    std::wstring text = L"Test\rWidget test texts\r";
    for (const std::wstring& line : pairs)
        text += line + L"\r";
    // The length is in bytes: with no pairs, 23 characters make 46.
    m_table->Parse(text.c_str(), int(text.size() * sizeof(wchar_t)));
    SetCurrentLangTable(m_table);
}

CTestLanguage::~CTestLanguage()
{
    // Cleared before the delete so that the current table never points to freed memory. A table
    // that was current earlier is not restored.
    SetCurrentLangTable(nullptr);
    delete m_table;
}
