// The yardstick of the configurator's start-up: a bare dialog from a template in memory, built
// with the same toolchain, that does nothing but show itself.
#include <windows.h>

namespace {

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM w, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(w));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    struct
    {
        DLGTEMPLATE header;
        WORD menu, windowClass;
        wchar_t title[12];
    } dialog = {};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER;
    dialog.header.cx = 320;
    dialog.header.cy = 200;
    lstrcpyW(dialog.title, L"Bare dialog");
    return int(DialogBoxIndirectParamW(instance, &dialog.header, nullptr, DialogProc, 0));
}
