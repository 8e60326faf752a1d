// Keeps every interface the server has handed out registered with COM for the server's life.
// Wine takes an interface's registration away when the last stub of that interface goes, and
// waits there for the calls on the interface to end; a call that is queued for the server's own
// thread then never ends, and the server hangs for good. One object per interface, marshalled once
// into a weak table entry that is never released, keeps each registration; the object then lives
// as long as the server and holds it up only while a client holds the object (CSimObject). An
// object that every caller shares, and the class objects, which the server withdraws when it has
// been idle a while, are represented by a stand-in that nobody can reach.
#pragma once
#include <windows.h>

class CSimPins
{
public:
    // Called when the server hands out riid of object. The marshalling is posted to the server's
    // window so that it runs outside COM's own handing out of the object.
    static void Note(IUnknown* object, REFIID riid, bool shared);
    // Keeps riid registered through a stand-in, whatever the server hands out.
    static void Keep(REFIID riid) { Note(nullptr, riid, true); }
    static void OnPinMessage(WPARAM wParam, LPARAM lParam);
};
