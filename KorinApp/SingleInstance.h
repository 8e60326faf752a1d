#pragma once

#include <windows.h>

// The configurator runs once: its main window has a class of its own, and a second start brings
// that window (or the popup it shows) to the front and ends.

// Registers the main window's class (the dialog template names it).
void RegisterMainWindowClass(HINSTANCE instance);
// True when this start must end: another configurator's window was found and brought forward,
// or another start held the check for longer than a second.
bool ForwardToRunningInstance();
