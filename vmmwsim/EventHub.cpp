#include "vmmwsim/EventHub.h"
#include <olectl.h>
#include <cstddef>
#include "middleware/ComRef.h"

namespace {
// The start of a standard object reference, as a proxy marshals itself: its object exporter
// is the apartment the object lives in.
struct ObjRefHeader
{
    ULONG signature;
    ULONG flags;
    IID iid;
    ULONG stdFlags;
    ULONG publicRefs;
    UINT64 exporter;
};
static_assert(offsetof(ObjRefHeader, exporter) == 32, "the object reference's layout");
const ULONG kObjRefSignature = 0x574F454D; // "MEOW"
const ULONG kObjRefStandard = 1;

// The subscriber's apartment, read from the sink marshalled into stream (left at its start).
// A sink marshalled some other way gets a channel of its own: unique is its key, and its process
// is not known (0).
UINT64 ApartmentOf(IStream* stream, UINT64 unique, DWORD* process)
{
    ObjRefHeader header = {};
    ULONG read = 0;
    LARGE_INTEGER start = {};
    HRESULT hr = stream->Read(&header, sizeof(header), &read);
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    *process = 0;
    if (FAILED(hr) || read != sizeof(header) || header.signature != kObjRefSignature || header.flags != kObjRefStandard
        || header.exporter == 0)
        return unique;
    // Wine's object exporters carry the exporting process's id in their upper half.
    *process = static_cast<DWORD>(header.exporter >> 32);
    return header.exporter;
}

// Whether the process has ended; a process that cannot be looked at is taken to be there.
bool HasEnded(DWORD process)
{
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!handle)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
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
    // The delivery thread gets the sink marshalled; this apartment's proxy goes with this call,
    // while the subscriber is still waiting for it and answers.
    IStream* marshalled = nullptr;
    HRESULT hr = CoMarshalInterThreadInterfaceInStream(iid, typed.Get(), &marshalled);
    if (FAILED(hr))
        return hr;
    Reap();
    DWORD next = m_nextCookie;
    DWORD process = 0;
    UINT64 apartment = ApartmentOf(marshalled, ~static_cast<UINT64>(next), &process);
    std::shared_ptr<CSinkChannel>& channel = m_channels[apartment];
    if (!channel)
        channel = CSinkChannel::Start(m_window, m_goneMessage);
    if (!channel) {
        m_channels.erase(apartment);
        CoReleaseMarshalData(marshalled);
        marshalled->Release();
        return E_OUTOFMEMORY;
    }
    *cookie = m_nextCookie++;
    channel->Add(*cookie, iid, marshalled);
    m_sinks.push_back({source, iid, *cookie, apartment, process, channel});
    return S_OK;
}

HRESULT CEventHub::Unadvise(const std::wstring& source, REFIID iid, DWORD cookie)
{
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie == cookie && it->source == source && IsEqualIID(it->iid, iid)) {
            Drop(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

void CEventHub::OnGone(DWORD cookie)
{
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie == cookie) {
            Drop(it);
            return;
        }
    }
}

void CEventHub::Drop(std::vector<Sink>::iterator sink)
{
    std::shared_ptr<CSinkChannel> channel = sink->channel;
    UINT64 apartment = sink->apartment;
    channel->Remove(sink->cookie);
    m_sinks.erase(sink);
    for (const Sink& other : m_sinks)
        if (other.channel == channel)
            return;
    channel->Close();
    m_channels.erase(apartment);
    m_closing.push_back(channel);
}

void CEventHub::Raise(const std::wstring& source, REFIID iid, Call call)
{
    m_queue.push_back({source, iid, std::make_shared<const Call>(std::move(call))});
    if (m_window)
        PostMessageW(m_window, m_eventMessage, 0, 0);
}

void CEventHub::Deliver()
{
    while (!m_queue.empty()) {
        Event event = std::move(m_queue.front());
        m_queue.pop_front();
        for (const Sink& sink : m_sinks)
            if (sink.source == event.source && IsEqualIID(sink.iid, event.iid))
                sink.channel->Post(sink.cookie, event.call);
    }
    Reap();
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
    for (auto& channel : m_channels) {
        channel.second->Close();
        m_closing.push_back(channel.second);
    }
    m_channels.clear();
    Reap();
}

void CEventHub::DropGone()
{
    m_queue.clear();
    std::vector<DWORD> gone;
    for (const Sink& sink : m_sinks)
        if (sink.process && HasEnded(sink.process))
            gone.push_back(sink.cookie);
    for (DWORD cookie : gone)
        OnGone(cookie);
    Reap();
}

bool CEventHub::Stop(DWORD milliseconds)
{
    Clear();
    DWORD start = GetTickCount();
    for (const auto& channel : m_closing) {
        DWORD waited = GetTickCount() - start;
        channel->Join(waited < milliseconds ? milliseconds - waited : 0);
    }
    Reap();
    return m_closing.empty();
}

void CEventHub::Reap()
{
    for (auto it = m_closing.begin(); it != m_closing.end();)
        it = (*it)->Ended() ? m_closing.erase(it) : it + 1;
}

void CEventHub::SetWindow(HWND window, UINT eventMessage, UINT goneMessage)
{
    m_window = window;
    m_eventMessage = eventMessage;
    m_goneMessage = goneMessage;
}
