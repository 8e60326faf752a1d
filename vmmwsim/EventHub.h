// Every advised sink of every event source, and the queue of events waiting to be delivered.
// Events are delivered from the server's message loop, after the call that caused them has
// returned, in the order they were raised; COM carries each call to the sink's own thread.
#pragma once
#include <windows.h>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "middleware/ComRef.h"

class CEventHub
{
public:
    using Call = std::function<HRESULT(IUnknown* sink)>;

    // sink must answer QueryInterface for iid; CONNECT_E_CANNOTCONNECT otherwise.
    HRESULT Advise(const std::wstring& source, REFIID iid, IUnknown* sink, DWORD* cookie);
    HRESULT Unadvise(const std::wstring& source, REFIID iid, DWORD cookie);
    // call receives the sink as the event interface (cast it to that interface).
    void Raise(const std::wstring& source, REFIID iid, Call call);
    void Deliver();
    size_t SinkCount(REFIID iid) const;
    void Clear();

    void SetWindow(HWND window, UINT message);

private:
    struct Sink
    {
        std::wstring source;
        IID iid;
        DWORD cookie;
        CComRef<IUnknown> sink;
    };
    struct Event
    {
        std::wstring source;
        IID iid;
        Call call;
    };

    std::vector<Sink> m_sinks;
    std::deque<Event> m_queue;
    DWORD m_nextCookie = 1;
    bool m_delivering = false;
    HWND m_window = nullptr;
    UINT m_message = 0;
};
