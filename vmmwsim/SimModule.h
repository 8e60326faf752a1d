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
    // The idle exit, with the shutdown handshake: the class objects are withdrawn first (a new
    // client then starts a new server rather than reaching this one as it ends), calls already
    // on their way are let in, and the count is checked once more. A client that came meanwhile
    // keeps the server: the class objects are offered again and it goes on.
    static void OnIdleTimer();
    // Withdraws the class objects, then ends the message loop.
    static void RequestQuit();
    // Registers the class objects that RequestQuit and the idle exit withdraw.
    static HRESULT RegisterClassObjects(IClassFactory* manager, IClassFactory* control);
};
