/*
 * Runs one worker thread that makes the COM calls to a set of marshalled sinks. Add, Remove, Post
 * and Close only change the lists under m_lock and wake the thread; Run takes what it needs under
 * the lock, releases it and then does the COM work. m_live decides which cookies still count: Post
 * ignores the others and Run drops their proxies. A sink found disconnected is removed and its
 * cookie posted to the window.
 */
#include "vmmwsim/SinkChannel.h"
#include <algorithm>
#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"

CSinkChannel::CSinkChannel(HWND window, UINT goneMessage) : m_window(window), m_goneMessage(goneMessage)
{
    InitializeCriticalSection(&m_lock);
    InitializeConditionVariable(&m_wake);
}

// Runs once the last reference is gone, which may be the thread's own, so it must not wait for the
// thread.
CSinkChannel::~CSinkChannel()
{
    for (const Incoming& incoming : m_incoming)
        incoming.sink->Release();
    if (m_thread)
        CloseHandle(m_thread);
    DeleteCriticalSection(&m_lock);
}

std::shared_ptr<CSinkChannel> CSinkChannel::Start(HWND window, UINT goneMessage)
{
    std::shared_ptr<CSinkChannel> channel(new CSinkChannel(window, goneMessage));
    // The thread holds the channel too: one that has to be left running at the server's end
    // never reaches a channel that has gone.
    auto* own = new std::shared_ptr<CSinkChannel>(channel);
    channel->m_thread = CreateThread(nullptr, 0, ThreadProc, own, 0, nullptr);
    if (!channel->m_thread) {
        // ThreadProc would have freed this reference, but it never runs when the thread could not
        // be made.
        delete own;
        return nullptr;
    }
    return channel;
}

void CSinkChannel::Add(DWORD cookie, REFIID iid, IStream* sink)
{
    EnterCriticalSection(&m_lock);
    // Both lists change under one lock; a stream seen without its live cookie would be thrown away
    // by Run.
    m_incoming.push_back({cookie, iid, sink});
    m_live.push_back(cookie);
    LeaveCriticalSection(&m_lock);
    WakeConditionVariable(&m_wake);
}

// Does not wait: a call that has already begun may still be running when this returns.
void CSinkChannel::Remove(DWORD cookie)
{
    EnterCriticalSection(&m_lock);
    m_live.erase(std::remove(m_live.begin(), m_live.end(), cookie), m_live.end());
    m_queue.erase(
        std::remove_if(m_queue.begin(), m_queue.end(), [cookie](const Item& item) { return item.cookie == cookie; }),
        m_queue.end());
    LeaveCriticalSection(&m_lock);
    WakeConditionVariable(&m_wake);
}

void CSinkChannel::Post(DWORD cookie, std::shared_ptr<const Call> call)
{
    EnterCriticalSection(&m_lock);
    if (Live(cookie))
        m_queue.push_back({cookie, std::move(call)});
    LeaveCriticalSection(&m_lock);
    WakeConditionVariable(&m_wake);
}

// Needed before Join, since Run ends only when it sees m_closed. Streams in m_incoming stay for
// Run, which finds their cookies no longer live and releases them.
void CSinkChannel::Close()
{
    EnterCriticalSection(&m_lock);
    m_closed = true;
    m_live.clear();
    m_queue.clear();
    LeaveCriticalSection(&m_lock);
    WakeConditionVariable(&m_wake);
}

bool CSinkChannel::Ended() const
{
    return Join(0);
}

bool CSinkChannel::Join(DWORD milliseconds) const
{
    return WaitForSingleObject(m_thread, milliseconds) == WAIT_OBJECT_0;
}

// Called by the thread without the lock held. The message is posted, not sent, so the thread never
// waits for the window.
void CSinkChannel::Gone(DWORD cookie)
{
    Remove(cookie);
    PostMessageW(m_window, m_goneMessage, cookie, 0);
}

// The caller must hold m_lock.
bool CSinkChannel::Live(DWORD cookie) const
{
    return std::find(m_live.begin(), m_live.end(), cookie) != m_live.end();
}

DWORD WINAPI CSinkChannel::ThreadProc(void* parameter)
{
    std::unique_ptr<std::shared_ptr<CSinkChannel>> own(static_cast<std::shared_ptr<CSinkChannel>*>(parameter));
    (*own)->Run();
    return 0;
}

void CSinkChannel::Run()
{
    HRESULT initialized = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // This thread's proxies of the sinks, used and released on this thread only.
    std::vector<std::pair<DWORD, CComRef<IUnknown>>> sinks;
    EnterCriticalSection(&m_lock);
    for (;;) {
        std::vector<Incoming> incoming;
        incoming.swap(m_incoming);
        // Proxies are only collected under the lock and released after it, because releasing one
        // can call into another apartment.
        std::vector<CComRef<IUnknown>> dropped;
        for (auto it = sinks.begin(); it != sinks.end();) {
            if (Live(it->first)) {
                ++it;
            } else {
                dropped.push_back(std::move(it->second));
                it = sinks.erase(it);
            }
        }
        bool closed = m_closed;
        if (m_queue.empty() && incoming.empty() && dropped.empty() && !closed) {
            SleepConditionVariableCS(&m_wake, &m_lock, INFINITE);
            continue;
        }
        // One call per round, so a Remove or Close made meanwhile takes effect before the next
        // call begins.
        Item item = {};
        if (!m_queue.empty()) {
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Noted now because m_live may not be read once the lock is released.
        std::vector<bool> live;
        for (const Incoming& in : incoming)
            live.push_back(Live(in.cookie));
        LeaveCriticalSection(&m_lock);

        dropped.clear();
        // New sinks are unmarshalled before the round's call is made, so a Post right after an Add
        // finds its proxy.
        for (size_t i = 0; i < incoming.size(); ++i) {
            if (!live[i]) {
                CoReleaseMarshalData(incoming[i].sink);
                incoming[i].sink->Release();
                continue;
            }
            void* sink = nullptr;
            if (SUCCEEDED(CoGetInterfaceAndReleaseStream(incoming[i].sink, incoming[i].iid, &sink)))
                sinks.emplace_back(incoming[i].cookie, CComRef<IUnknown>::Adopt(static_cast<IUnknown*>(sink)));
            else
                Gone(incoming[i].cookie);
        }
        // Tested only after the streams have been dealt with; the loop is left without the lock
        // held.
        if (closed)
            break;
        if (item.call) {
            auto sink = std::find_if(sinks.begin(), sinks.end(), [&item](const std::pair<DWORD, CComRef<IUnknown>>& s) {
                return s.first == item.cookie;
            });
            if (sink != sinks.end() && IsDisconnection((*item.call)(sink->second.Get())))
                Gone(item.cookie);
        }
        EnterCriticalSection(&m_lock);
    }
    // The proxies must go before COM is shut down on this thread.
    sinks.clear();
    if (SUCCEEDED(initialized))
        CoUninitialize();
}
