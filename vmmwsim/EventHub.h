// Every advised sink of every event source, and the queue of events waiting to be delivered.
// Events are handed on from the server's message loop, after the call that caused them has
// returned, in the order they were raised. Each subscriber's apartment has a delivery thread of
// its own (CSinkChannel), so a subscriber that stops taking calls holds up no other; the sinks
// of one apartment hear their events in the order they were raised.
//
// After Unadvise (or Reset) returns no call to the sink begins, but a call already under way
// runs to its end: waiting for it would deadlock a sink that unadvises from its own event
// handler, and would tie the caller to a subscriber that may never answer.
#pragma once
#include <windows.h>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "vmmwsim/SinkChannel.h"

class CEventHub
{
public:
    using Call = CSinkChannel::Call;

    // sink must answer QueryInterface for iid; CONNECT_E_CANNOTCONNECT otherwise.
    HRESULT Advise(const std::wstring& source, REFIID iid, IUnknown* sink, DWORD* cookie);
    HRESULT Unadvise(const std::wstring& source, REFIID iid, DWORD cookie);
    // call receives the sink as the event interface (cast it to that interface).
    void Raise(const std::wstring& source, REFIID iid, Call call);
    void Deliver();
    size_t SinkCount(REFIID iid) const;
    // Drops every sink and every event not yet delivered.
    void Clear();
    // Drops the events not yet delivered and the sinks of subscribers whose process has ended.
    void DropGone();
    // Clears, then waits for the delivery threads; false when one of them, in a call to a
    // subscriber that does not answer, had to be left running.
    bool Stop(DWORD milliseconds);
    // A delivery thread found the sink gone (its message, with the cookie in wParam).
    void OnGone(DWORD cookie);

    void SetWindow(HWND window, UINT eventMessage, UINT goneMessage);

private:
    struct Sink
    {
        std::wstring source;
        IID iid;
        DWORD cookie;
        UINT64 apartment;
        // The subscriber's process, 0 when not known.
        DWORD process;
        std::shared_ptr<CSinkChannel> channel;
    };
    struct Event
    {
        std::wstring source;
        IID iid;
        std::shared_ptr<const Call> call;
    };

    void Drop(std::vector<Sink>::iterator sink);
    void Reap();

    std::vector<Sink> m_sinks;
    std::map<UINT64, std::shared_ptr<CSinkChannel>> m_channels;
    // Closed channels whose thread has not yet ended.
    std::vector<std::shared_ptr<CSinkChannel>> m_closing;
    std::deque<Event> m_queue;
    DWORD m_nextCookie = 1;
    HWND m_window = nullptr;
    UINT m_eventMessage = 0;
    UINT m_goneMessage = 0;
};
