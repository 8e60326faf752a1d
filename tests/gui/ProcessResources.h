#pragma once

#include <windows.h>

// GDI and USER objects and kernel handles a process holds, for leak checks; of the test's own
// process or of a program under test. Where the system does not count them (Wine answers 0), the
// GDI objects are the used entries of the GDI handle table that the process's PEB names, the USER
// objects the windows the process owns (top-level, message-only and their children), and the
// handles those the system's handle list gives for the process.
struct ProcessResources
{
    DWORD gdi = 0;
    DWORD user = 0;
    DWORD handles = 0;
};

ProcessResources CountProcessResources(HANDLE process, DWORD processId);
ProcessResources CountOwnResources();
