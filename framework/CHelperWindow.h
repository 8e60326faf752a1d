#pragma once

#include "framework/CWnd.h"

// A hidden top-level window for an object that is not a window itself but needs one to receive
// messages, including broadcasts and registered messages (whose numbers a message table cannot
// name). Every message is offered to ProcessWindowMessage first.
class CHelperWindow : public CWnd
{
public:
    // A never-shown WS_OVERLAPPEDWINDOW of the library's default class, without parent or owner.
    BOOL Create(LPCWSTR title)
    {
        return CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0), nullptr, 0);
    }

protected:
    // TRUE when the message is handled, with its result in *result.
    virtual BOOL ProcessWindowMessage(UINT message, WPARAM w, LPARAM l, LRESULT* result) = 0;

    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        LRESULT result = 0;
        return ProcessWindowMessage(message, w, l, &result) ? result : CWnd::WindowProc(message, w, l);
    }
};
