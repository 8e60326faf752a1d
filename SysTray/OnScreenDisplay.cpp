/*
 * Shows short messages over the desktop in two layered windows, one for a profile name and one for
 * resolution columns. The public calls only write to the shared state and post kShowMessage; the
 * window procedure then shows the window, paints from that state and starts a timer, whose message
 * clears the state and hides the window again. The state belongs to the module, so every
 * COnScreenDisplay object works on the same two windows. It has no lock, so the calls belong on
 * the thread that made the windows. SetLevelCount must come before CreateOsdWindows to affect the
 * column height.
 */
#include "SysTray/OnScreenDisplay.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kMaxLevels = 20;
constexpr int kLevelText = 5; // four characters and the terminator

// The module's state: one display per program.
struct OsdState
{
    HINSTANCE instance = nullptr;
    wchar_t text[COnScreenDisplay::kTextLength] = {};
    HWND profileWindow = nullptr;
    HWND sliderWindow = nullptr;
    // Pixels per point at 96 dpi, used until a window has been measured.
    float scale = 96 / 72.0f;
    int levels = kMaxLevels;
    int sliderMode = 0; // 0 hidden, 1 one column, 2 two columns
    UINT xLevel = 0;
    UINT yLevel = 0;
    wchar_t xText[kLevelText] = {};
    wchar_t yText[kLevelText] = {};
    LONG dpiMaximum = 0;
};

OsdState& State()
{
    static OsdState state;
    return state;
}

CRect PrimaryMonitor()
{
    // The braces set cbSize, without which GetMonitorInfoW fails.
    MONITORINFO info = {sizeof(info)};
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return CRect(info.rcMonitor);
}

float WindowScale(HWND window)
{
    HDC dc = GetDC(window);
    const float scale = OsdScale(GetDeviceCaps(dc, LOGPIXELSX));
    ReleaseDC(window, dc);
    return scale;
}

// A negative height asks for the character height, a positive one for the whole cell with its
// internal leading; the callers use both.
HFONT MakeFont(int height, LPCWSTR face)
{
    return CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void DrawLine(HDC dc, HFONT font, COLORREF colour, LPCWSTR text, RECT rect, UINT align)
{
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    // A name is drawn as it is: an & marks no letter here.
    DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_NOPREFIX | align);
    SelectObject(dc, old);
}

void MoveTo(HWND window, const CRect& rect)
{
    MoveWindow(window, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// Shows the window for two seconds from now, without taking the focus.
void ShowForAWhile(HWND window)
{
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Painted at once, so that the window never stands on the screen without its letters.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Setting a timer whose id is already running restarts it, so a second message during the two
    // seconds gets its full time.
    SetTimer(window, COnScreenDisplay::kHideTimer, COnScreenDisplay::kShowMs, nullptr);
}

// ---------------------------------------------------------------- the profile name

struct ProfileOsd
{
    HBRUSH keyBrush = nullptr;
    HFONT font = nullptr;
    int lineHeight = 0;
};
ProfileOsd g_profile;

LRESULT CALLBACK ProfileOsdWndProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    OsdState& state = State();
    switch (message) {
    case WM_CREATE:
        // Pixels of the key colour become transparent, so only the letters are seen. The alpha of
        // 0 has no effect without LWA_ALPHA.
        SetLayeredWindowAttributes(window, COnScreenDisplay::kKeyColour, 0, LWA_COLORKEY);
        g_profile.keyBrush = CreateSolidBrush(COnScreenDisplay::kKeyColour);
        state.scale = WindowScale(window);
        g_profile.font = MakeFont(-OsdFontHeight(state.scale), L"Arial");
        // If the font could not be measured its line height is 0, and the font height stands in so
        // that the window still has room.
        g_profile.lineHeight = std::max(OsdLineHeight(g_profile.font), OsdFontHeight(state.scale));
        MoveTo(window, PlaceProfileOsd(PrimaryMonitor(), g_profile.lineHeight));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        // Filling with the key colour wipes the previous letters as well as making the background
        // transparent.
        FillRect(dc, &client, g_profile.keyBrush);
        if (state.text[0])
            DrawLine(dc, g_profile.font, COnScreenDisplay::kTextColour, state.text, client, DT_BOTTOM | DT_RIGHT);
        EndPaint(window, &paint);
        return 0;
    }
    // WM_PAINT covers the whole client area, so a separate erase would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_DISPLAYCHANGE: MoveTo(window, PlaceProfileOsd(PrimaryMonitor(), g_profile.lineHeight)); break;
    case COnScreenDisplay::kShowMessage: ShowForAWhile(window); return 0;
    case WM_TIMER:
        // The text is emptied and the window repainted before it is hidden; otherwise the old name
        // could flash up at the next show.
        state.text[0] = 0;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ShowWindow(window, SW_HIDE);
        KillTimer(window, COnScreenDisplay::kHideTimer);
        return 0;
    case WM_DESTROY:
        DeleteObject(g_profile.keyBrush);
        DeleteObject(g_profile.font);
        g_profile = ProfileOsd();
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

// ---------------------------------------------------------------- the DPI columns

constexpr int kColumnWidth = 57;
// Two columns of 57 with a gap of 5 between them.
constexpr int kSliderWidth = 119;
constexpr COLORREF kBarColour = 0x00C800;
constexpr COLORREF kFrameColour = 0x000000;
constexpr COLORREF kAxisColour = 0x003200;

struct SliderOsd
{
    HBRUSH keyBrush = nullptr;
    HBRUSH barBrush = nullptr;
    HBRUSH frameBrush = nullptr;
    HFONT smallFont = nullptr;
    HFONT largeFont = nullptr;
    int smallHeight = 0;
    int barsHeight = 0;
    int height = 0;
};
SliderOsd g_slider;

// Sits at the lower right. On a 1920 by 1080 monitor at 96 dpi with 20 levels, the height is 13 +
// 240 + 12 = 265, so x is 1920 - 119 - 10 = 1791 and y is 1080 - 26 - 265 - 60 = 729.
CRect PlaceSliderOsd(const RECT& monitor, float scale, int height)
{
    const int x = monitor.right - kSliderWidth - 10;
    const int y = monitor.bottom - int(scale * 20) - height - 60;
    return CRect(x, y, x + kSliderWidth, y + height);
}

void DrawDpiColumn(HDC dc, UINT level, LPCWSTR text, const RECT& rect)
{
    // The whole column is filled in the bar colour and then all but a 2 pixel edge is filled over,
    // which leaves a frame.
    FillRect(dc, &rect, g_slider.barBrush);
    RECT inner = {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    FillRect(dc, &inner, g_slider.frameBrush);
    for (UINT k = 0; k < level; ++k) {
        // Bars stack upwards in steps of 12, 10 for the bar and 2 for the gap. With a top of 0, a
        // small height of 13 and 240 for the bars, the first spans 249 to 259 and the twentieth 21
        // to 31.
        const int bottom = rect.top + 6 + g_slider.smallHeight + g_slider.barsHeight - 12 * int(k);
        RECT segment = {rect.left + 6, bottom - 10, rect.left + 51, bottom};
        FillRect(dc, &segment, g_slider.barBrush);
    }
    if (text && text[0]) {
        RECT area
            = {rect.left + 6, rect.top + 6, rect.left + 51, rect.top + 6 + g_slider.smallHeight + g_slider.barsHeight};
        DrawLine(dc, g_slider.smallFont, COnScreenDisplay::kTextColour, text, area, DT_CENTER | DT_VCENTER);
    }
}

LRESULT CALLBACK SliderOsdWndProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    OsdState& state = State();
    // Worked out anew for each message, because the height is 0 until WM_CREATE has set it.
    const RECT xColumn = {0, 0, kColumnWidth, g_slider.height};
    const RECT yColumn = {kColumnWidth + 5, 0, kSliderWidth, g_slider.height};
    switch (message) {
    case WM_CREATE:
        SetLayeredWindowAttributes(window, COnScreenDisplay::kKeyColour, 200, LWA_COLORKEY | LWA_ALPHA);
        g_slider.keyBrush = CreateSolidBrush(COnScreenDisplay::kKeyColour);
        // The level count is read here once; changing it later does not resize the window.
        g_slider.barsHeight = state.levels * 12;
        // The scale was measured by the profile window, which is why that window is created first.
        g_slider.smallHeight = int(state.scale * 10);
        g_slider.smallFont = MakeFont(g_slider.smallHeight, L"Courier New");
        g_slider.largeFont = MakeFont(int(state.scale * -20), L"Tahoma");
        g_slider.height = g_slider.smallHeight + g_slider.barsHeight + 12;
        g_slider.barBrush = CreateSolidBrush(kBarColour);
        g_slider.frameBrush = CreateSolidBrush(kFrameColour);
        MoveTo(window, PlaceSliderOsd(PrimaryMonitor(), state.scale, g_slider.height));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, g_slider.keyBrush);
        // A single value uses the right-hand column and leaves the left one transparent. In mode 0
        // neither is drawn.
        if (state.sliderMode == 1) {
            DrawDpiColumn(dc, state.yLevel, state.yText, yColumn);
        } else if (state.sliderMode == 2) {
            DrawDpiColumn(dc, state.yLevel, state.yText, yColumn);
            DrawDpiColumn(dc, state.xLevel, state.xText, xColumn);
            // The axis letters come after the columns, so that they lie on top of the bars.
            DrawLine(dc, g_slider.largeFont, kAxisColour, L"X", xColumn, DT_BOTTOM | DT_CENTER);
            DrawLine(dc, g_slider.largeFont, kAxisColour, L"Y", yColumn, DT_BOTTOM | DT_CENTER);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_DISPLAYCHANGE: MoveTo(window, PlaceSliderOsd(PrimaryMonitor(), state.scale, g_slider.height)); break;
    case COnScreenDisplay::kShowMessage: ShowForAWhile(window); return 0;
    case WM_TIMER:
        state.sliderMode = 0;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ShowWindow(window, SW_HIDE);
        KillTimer(window, COnScreenDisplay::kHideTimer);
        return 0;
    case WM_DESTROY:
        for (HGDIOBJ object : {HGDIOBJ(g_slider.keyBrush), HGDIOBJ(g_slider.barBrush), HGDIOBJ(g_slider.frameBrush),
                               HGDIOBJ(g_slider.smallFont), HGDIOBJ(g_slider.largeFont)})
            DeleteObject(object);
        g_slider = SliderOsd();
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

HWND CreateOsdWindow(LPCWSTR className, WNDPROC procedure)
{
    OsdState& state = State();
    WNDCLASSW windowClass = {};
    // The class is registered once per program; a window made later under the same name reuses it,
    // with the procedure given the first time.
    if (!GetClassInfoW(state.instance, className, &windowClass)) {
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = state.instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = CreateSolidBrush(COnScreenDisplay::kKeyColour);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
    }
    // The window starts with no size; WM_CREATE, which runs before this call returns, gives it its
    // place. Layered and transparent together let mouse clicks through to what lies below.
    HWND window
        = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST,
                          className, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, state.instance, nullptr);
    if (window)
        ShowWindow(window, SW_HIDE);
    return window;
}

void CopyLevelText(wchar_t (&out)[kLevelText], LPCWSTR text)
{
    // wcsncpy adds no terminator when the text fills the count, so the last place is set by hand.
    // "12000" becomes "1200", and null becomes an empty text.
    wcsncpy(out, text ? text : L"", kLevelText - 1);
    out[kLevelText - 1] = 0;
}

} // namespace

float OsdScale(int logPixelsX)
{
    return float(logPixelsX) / 72.0f;
}

int OsdFontHeight(float scale)
{
    // Twenty points in pixels, rounded down: at 96 dpi the scale is 1.333 and the height 26.
    return int(scale * 20);
}

CRect PlaceProfileOsd(const RECT& monitor, int lineHeight)
{
    const int y = monitor.bottom - lineHeight - 50;
    // Nearly the full monitor width, so that a long right-aligned name has room. With 1920 by 1080
    // and a line height of 30 the window spans 0 to 1910 across and 1000 to 1030 down.
    return CRect(monitor.left, y, monitor.right - 10, y + lineHeight);
}

int OsdLineHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    const BOOL measured = GetTextMetricsW(dc, &metrics);
    // The font must be out of the device context before its owner can delete it.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return measured ? int(metrics.tmHeight) : 0;
}

COnScreenDisplay::COnScreenDisplay()
{
    State().instance = GetModuleHandleW(nullptr);
    State().text[0] = 0;
}

COnScreenDisplay::~COnScreenDisplay()
{
    if (m_comStarted)
        CoUninitialize();
}

void COnScreenDisplay::SetLevelCount(int levels)
{
    // Held to 0 through 20: 25 becomes 20 and -1 becomes 0.
    State().levels = std::max(0, std::min(levels, kMaxLevels));
}

HRESULT COnScreenDisplay::CreateOsdWindows()
{
    // Fails when the thread has already joined the multithreaded apartment, and then no window is
    // made. A thread already initialised in this mode counts as success, and that too must be
    // matched by CoUninitialize.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        return E_FAIL;
    m_comStarted = true;
    OsdState& state = State();
    if (!state.profileWindow)
        state.profileWindow = CreateOsdWindow(L"qvd_osd", ProfileOsdWndProc);
    if (!state.sliderWindow)
        state.sliderWindow = CreateOsdWindow(L"qvd_osdslider", SliderOsdWndProc);
    if (state.profileWindow)
        state.scale = WindowScale(state.profileWindow);
    return state.profileWindow && state.sliderWindow ? S_OK : E_FAIL;
}

void COnScreenDisplay::ShowProfileName(const CString& name)
{
    OsdState& state = State();
    wcsncpy(state.text, name, kTextLength - 1);
    state.text[kTextLength - 1] = 0;
    // Posted, so the caller does not wait for the painting. Of two names set in quick succession
    // the window shows the later, since it reads the text when it paints.
    if (state.profileWindow)
        PostMessageW(state.profileWindow, kShowMessage, 0, 0);
}

void COnScreenDisplay::ShowDpiOsdSingle(UINT level, LPCWSTR text)
{
    OsdState& state = State();
    state.yLevel = std::min<UINT>(level, kMaxLevels);
    CopyLevelText(state.yText, text);
    state.sliderMode = 1;
    if (state.sliderWindow)
        PostMessageW(state.sliderWindow, kShowMessage, 0, 0);
}

void COnScreenDisplay::ShowDpiOsdDual(UINT xLevel, LPCWSTR xText, UINT yLevel, LPCWSTR yText)
{
    // An X text of more than four characters drops the call before any state changes, so whatever
    // is on the screen stays as it was.
    if (xText && wcslen(xText) > kLevelText - 1)
        return;
    OsdState& state = State();
    state.yLevel = std::min<UINT>(yLevel, kMaxLevels);
    CopyLevelText(state.yText, yText);
    state.xLevel = std::min<UINT>(xLevel, kMaxLevels);
    CopyLevelText(state.xText, xText);
    state.sliderMode = 2;
    if (state.sliderWindow)
        PostMessageW(state.sliderWindow, kShowMessage, 0, 0);
}

void COnScreenDisplay::SetDpiMaximum(LONG maximum)
{
    State().dpiMaximum = maximum;
}

LONG COnScreenDisplay::GetDpiMaximum() const
{
    return State().dpiMaximum;
}
