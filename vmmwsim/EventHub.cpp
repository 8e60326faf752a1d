#include "EventHub.h"
#include <olectl.h>

namespace {
// The sink's process or apartment is gone: it will never answer again.
bool IsGone(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_SERVER_DIED
        || hr == RPC_E_SERVER_DIED_DNE || hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)
        || hr == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
}
} // namespace

HRESULT EventHub::Advise(const std::wstring& source, REFIID iid, IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    ComRef<IUnknown> typed;
    if (FAILED(sink->QueryInterface(iid, reinterpret_cast<void**>(typed.Out()))))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_.push_back({source, iid, *cookie, typed});
    return S_OK;
}

HRESULT EventHub::Unadvise(const std::wstring& source, REFIID iid, DWORD cookie)
{
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->cookie == cookie && it->source == source && IsEqualIID(it->iid, iid)) {
            sinks_.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

void EventHub::Raise(const std::wstring& source, REFIID iid, Call call)
{
    queue_.push_back({source, iid, std::move(call)});
    if (window_)
        PostMessageW(window_, message_, 0, 0);
}

void EventHub::Deliver()
{
    // A sink's call lets the message loop run; the outer delivery drains what arrives meanwhile.
    if (delivering_)
        return;
    delivering_ = true;
    while (!queue_.empty()) {
        Event event = std::move(queue_.front());
        queue_.pop_front();
        std::vector<std::pair<DWORD, ComRef<IUnknown>>> targets;
        for (const Sink& sink : sinks_)
            if (sink.source == event.source && IsEqualIID(sink.iid, event.iid))
                targets.emplace_back(sink.cookie, sink.sink);
        for (auto& target : targets) {
            if (IsGone(event.call(target.second.Get())))
                Unadvise(event.source, event.iid, target.first);
        }
    }
    delivering_ = false;
}

size_t EventHub::SinkCount(REFIID iid) const
{
    size_t count = 0;
    for (const Sink& sink : sinks_)
        if (IsEqualIID(sink.iid, iid))
            ++count;
    return count;
}

void EventHub::Clear()
{
    queue_.clear();
    sinks_.clear();
}

void EventHub::SetWindow(HWND window, UINT message)
{
    window_ = window;
    message_ = message;
}
