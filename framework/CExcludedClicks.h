#pragma once

#include <windows.h>

// The mouse clicks that a recording of raw input leaves out: those on one window, such as the
// recorder's own Stop button. A click belongs whole to where it was pressed: a press on the window
// takes its release with it wherever that comes, and a release there of a press made elsewhere is
// kept, so that a recording never holds half a click.
class CExcludedClicks
{
public:
    // A new recording: no press is remembered.
    void Start();

    // Whether a button's transition is left out. button: 0 to 31; onWindow: the input came on the
    // window (PointerOn).
    bool Excludes(unsigned button, bool pressed, bool onWindow);

    // Whether the input of the message being handled came on the window: the pointer was on it
    // then, or it holds the mouse capture. The capture alone is not enough: a window takes it only
    // once it has handled the press, which comes after the press's raw input, and a window of a
    // program that is not in front may never take it.
    static bool PointerOn(HWND window);

private:
    DWORD m_recordedPresses = 0; // bit per button: its press was recorded
    DWORD m_excludedPresses = 0; // bit per button: its press was on the window
};
