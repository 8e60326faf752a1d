#pragma once

#include "framework/CString.h"

#include <windows.h>

class CWnd;

// What a page needs of the frame's buttons while it runs something of its own; the frame alone
// decides what they offer.
struct PageNeeds
{
    bool busy = false;        // it runs something the window must stay on the page and open for
    bool holdsWrites = false; // it runs something a write must not meet
};

// What a page of the configurator asks of the window that holds it: the model's guard while a
// write runs, the unapplied-changes mark, the frame's buttons, the popups, and the keyboard's
// plain-key mode.
class IPageHost
{
public:
    virtual ~IPageHost() = default;

    // The owner of the page's popups and file dialogs, and the parent of its items.
    virtual CWnd* GetHostWindow() = 0;
    virtual void SetDirty(BOOL dirty) = 0;
    // What the page needs of the frame has changed: the frame sets its buttons again.
    virtual void PageNeedsChanged() = 0;
    // A write started by Apply has not been seen to end.
    virtual bool IsWriting() const = 0;
    // Whether the model may change now: not while a write reads it.
    virtual bool CanChangeModel() = 0;
    // The same, telling the user when a write holds the model.
    virtual bool ModelFree() = 0;
    // A warning with ": " and a name, or with a message in place of its heading.
    virtual INT_PTR Warn(LPCWSTR page, LPCWSTR name = nullptr, LPCWSTR message = nullptr) = 0;
    // A name from a name popup; name goes in as the heading's suffix (when not empty) and comes
    // back as typed. False on Cancel or an empty name.
    virtual bool AskName(LPCWSTR page, CString* name) = 0;
    // The keyboard sends plain keys while a key is captured or a macro recorded.
    virtual void EnterPlainKeyMode() = 0;
    // Back to the normal mode once the device is free, when plain keys were entered.
    virtual void LeavePlainKeyMode() = 0;
    // Back to the normal mode at once, after a single key was captured.
    virtual void EndKeyCapture() = 0;
};
