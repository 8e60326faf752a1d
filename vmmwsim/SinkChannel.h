// The delivery of events to the sinks of one subscriber's apartment, on a thread of its own, so
// that a subscriber that stops taking calls holds up its own events only. The thread is a member
// of the server's multithreaded apartment and holds its own proxies of the sinks; events reach
// the subscriber's sinks in the order they were posted.
#pragma once
#include <windows.h>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CSinkChannel
{
public:
    using Call = std::function<HRESULT(IUnknown* sink)>;

    // Starts the thread, or nullptr. A sink whose call finds it gone is posted to window as
    // goneMessage with the sink's cookie in wParam.
    static std::shared_ptr<CSinkChannel> Start(HWND window, UINT goneMessage);
    ~CSinkChannel();
    CSinkChannel(const CSinkChannel&) = delete;
    CSinkChannel& operator=(const CSinkChannel&) = delete;

    // Takes over sink: the sink as iid, marshalled for another apartment of this process.
    void Add(DWORD cookie, REFIID iid, IStream* sink);
    // Calls of the sink that have not yet begun are dropped.
    void Remove(DWORD cookie);
    void Post(DWORD cookie, std::shared_ptr<const Call> call);
    // Drops every sink and what waits for them; the thread lets go of the proxies and ends once
    // a call under way has returned.
    void Close();
    bool Ended() const;
    // Waits for the thread's end; false when the time ran out.
    bool Join(DWORD milliseconds) const;

private:
    struct Item
    {
        DWORD cookie;
        std::shared_ptr<const Call> call;
    };

    CSinkChannel(HWND window, UINT goneMessage);
    static DWORD WINAPI ThreadProc(void* parameter);
    void Run();
    bool Live(DWORD cookie) const;
    // The sink will never answer: it is dropped here and reported to the window.
    void Gone(DWORD cookie);

    // Shared with the thread, under m_lock.
    mutable CRITICAL_SECTION m_lock;
    CONDITION_VARIABLE m_wake;
    std::deque<Item> m_queue;
    struct Incoming
    {
        DWORD cookie;
        IID iid;
        IStream* sink;
    };
    std::vector<Incoming> m_incoming;
    std::vector<DWORD> m_live;
    bool m_closed = false;

    HANDLE m_thread = nullptr;
    HWND m_window;
    UINT m_goneMessage;
};
