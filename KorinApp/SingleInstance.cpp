/*
 * Gives the main window a class of its own so that a second start can find the first one's window
 * by class name; that same name also names the mutex both starts take.
 */
#include "KorinApp/SingleInstance.h"

#include "resources/FerroglintConfigRes.h"

void RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = DefDlgProcW;
    // DefDlgProcW keeps its dialog state in these extra window bytes, so a class that uses it must
    // reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KORINAPP));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = KORINAPP_WINDOW_CLASS;
    RegisterClassW(&wc);
}

bool ForwardToRunningInstance()
{
    // The mutex only serialises the window test of two starts; it is not held while running.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, KORINAPP_WINDOW_CLASS);
    if (!mutex)
        return false;
    // After a timeout this start does not own the mutex, so it closes the handle without releasing
    // it.
    if (WaitForSingleObject(mutex, 1000) == WAIT_TIMEOUT) {
        CloseHandle(mutex);
        return true;
    }
    bool found = false;
    if (HWND window = FindWindowW(KORINAPP_WINDOW_CLASS, nullptr)) {
        found = true;
        HWND popup = GetLastActivePopup(window);
        BringWindowToTop(window);
        if (IsIconic(popup))
            ShowWindow(popup, SW_RESTORE);
        else
            SetForegroundWindow(popup);
    }
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return found;
}
