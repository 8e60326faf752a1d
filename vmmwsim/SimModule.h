// The server's lifetime: the count of live objects and server locks. A server that COM started
// quits a short while after the count falls to zero, unless a client comes back first.
#pragma once
#include <windows.h>

class CSimModule
{
public:
    static void Lock();
    static void Unlock();
    static LONG Count();
    // Quit when idle (the server was started by COM) or only on request (started by hand).
    static void SetQuitWhenIdle(bool quitWhenIdle);
    static void OnIdleTimer();
    // Withdraws the class objects (so a new client starts a new server rather than reaching
    // this one as it ends), then ends the message loop.
    static void RequestQuit();
    // The class objects that RequestQuit withdraws.
    static void SetClassCookies(DWORD manager, DWORD control);
};
