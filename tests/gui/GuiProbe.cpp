// A small window for the harness's own tests, laid out from the page named on its command line:
// a bitmap item holding a button, a button that keeps its thread busy for a while, and an edit.
// Its title counts what happened: "Gui probe clicks=N busy=M".
//   GuiProbe.exe <page>
#include "tests/gui/GuiProbeColours.h"
#include "tests/gui/SkinPage.h"

#include <windows.h>

#include <cstdio>

namespace {

const wchar_t kProbeClass[] = L"FerroGuiProbe";
const wchar_t kItemClass[] = L"FerroGuiProbeItem";
const wchar_t kButtonClass[] = L"FerroGuiProbeButton";
constexpr UINT kClicked = WM_APP + 1;

HWND g_main;
HWND g_busyButton;
int g_clicks;
int g_busy;

void ShowCounts()
{
    wchar_t title[80];
    swprintf(title, 80, L"Gui probe clicks=%d busy=%d", g_clicks, g_busy);
    SetWindowTextW(g_main, title);
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP)
        PostMessageW(g_main, kClicked, 0, reinterpret_cast<LPARAM>(window));
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kClicked:
        if (reinterpret_cast<HWND>(lParam) == g_busyButton) {
            // Work that holds the thread, as a slow command would.
            Sleep(400);
            ++g_busy;
        } else {
            ++g_clicks;
        }
        ShowCounts();
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Register(LPCWSTR name, WNDPROC proc, COLORREF colour)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(colour);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

HWND CreateItem(const CSkinPage& page, LPCWSTR itemName, LPCWSTR windowClass, HWND parent, int id, DWORD style = 0)
{
    RECT rect = {};
    if (!page.ItemRect(itemName, &rect))
        return nullptr;
    // The page gives rectangles in the main window's client area; a child of a child is placed
    // in its parent's.
    MapWindowPoints(g_main, parent, reinterpret_cast<POINT*>(&rect), 2);
    return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    CSkinPage page;
    if (!page.Load(commandLine))
        return 2;
    Register(kProbeClass, MainProc, kProbeBackground);
    Register(kItemClass, DefWindowProcW, kProbeItemColour);
    Register(kButtonClass, ButtonProc, kProbeButtonColour);

    RECT frame = {0, 0, kProbeClientWidth, kProbeClientHeight};
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&frame, style, FALSE);
    g_main = CreateWindowExW(0, kProbeClass, L"", style, 60, 60, frame.right - frame.left, frame.bottom - frame.top,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND bitmapItem = CreateItem(page, L"DISPLAYGUI", kItemClass, g_main, -1);
    CreateItem(page, L"BUTTON_OK", kButtonClass, bitmapItem, 0);
    g_busyButton = CreateItem(page, L"BUTTON_APPLY", kButtonClass, g_main, 0);
    CreateItem(page, L"TEXT_PROFILENAME", L"EDIT", g_main, SkinItemId(L"TEXT_PROFILENAME"), WS_BORDER | ES_AUTOHSCROLL);
    ShowCounts();
    ShowWindow(g_main, SW_SHOW);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
