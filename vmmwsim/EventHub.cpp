#include "vmmwsim/EventHub.h"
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

HRESULT CEventHub::Advise(const std::wstring& source, REFIID iid, IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    CComRef<IUnknown> typed;
    if (FAILED(sink->QueryInterface(iid, typed.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_sinks.push_back({source, iid, *cookie, typed});
    return S_OK;
}

HRESULT CEventHub::Unadvise(const std::wstring& source, REFIID iid, DWORD cookie)
{
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie == cookie && it->source == source && IsEqualIID(it->iid, iid)) {
            m_sinks.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

void CEventHub::Raise(const std::wstring& source, REFIID iid, Call call)
{
    m_queue.push_back({source, iid, std::move(call)});
    if (m_window)
        PostMessageW(m_window, m_message, 0, 0);
}

void CEventHub::Deliver()
{
    // A sink's call lets the message loop run; the outer delivery drains what arrives meanwhile.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_queue.empty()) {
        Event event = std::move(m_queue.front());
        m_queue.pop_front();
        std::vector<std::pair<DWORD, CComRef<IUnknown>>> targets;
        for (const Sink& sink : m_sinks)
            if (sink.source == event.source && IsEqualIID(sink.iid, event.iid))
                targets.emplace_back(sink.cookie, sink.sink);
        for (auto& target : targets) {
            if (IsGone(event.call(target.second.Get())))
                Unadvise(event.source, event.iid, target.first);
        }
    }
    m_delivering = false;
}

size_t CEventHub::SinkCount(REFIID iid) const
{
    size_t count = 0;
    for (const Sink& sink : m_sinks)
        if (IsEqualIID(sink.iid, iid))
            ++count;
    return count;
}

void CEventHub::Clear()
{
    m_queue.clear();
    m_sinks.clear();
}

void CEventHub::SetWindow(HWND window, UINT message)
{
    m_window = window;
    m_message = message;
}
