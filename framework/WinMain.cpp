#include "framework/CWinApp.h"

// Linked only into programs that define no entry point of their own.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return RunApplication(instance);
}
