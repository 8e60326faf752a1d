#include "middleware/EventConnection.h"
#include "middleware/IUnknownImpl.h"

#include "VmMwApi.h"

#include <olectl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// An event source in the test's process: its own container and connection point. Like a
// middleware whose event call is still under way, it keeps its reference to the sink after
// Unadvise, until the test lets go of it.
class CFakeSource : public IConnectionPointContainer, public IConnectionPoint
{
public:
    HRESULT hasContainer = S_OK;
    HRESULT findResult = S_OK;
    HRESULT adviseResult = S_OK;
    CComRef<IUnknown> sink;
    std::vector<DWORD> unadvised;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPointContainer)) {
            if (FAILED(hasContainer))
                return hasContainer;
            *object = static_cast<IConnectionPointContainer*>(this);
        } else if (IsEqualIID(iid, IID_IConnectionPoint)) {
            *object = static_cast<IConnectionPoint*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ULONG(++m_refs); }
    STDMETHODIMP_(ULONG) Release() override { return ULONG(--m_refs); }
    LONG Refs() const { return m_refs; }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        *point = nullptr;
        if (FAILED(findResult))
            return findResult;
        if (!IsEqualIID(iid, __uuidof(_IProfileManagerEvents)))
            return CONNECT_E_NOCONNECTION;
        *point = this;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IUnknown* advised, DWORD* cookie) override
    {
        if (FAILED(adviseResult))
            return adviseResult;
        advised->AddRef();
        *sink.Put() = advised;
        *cookie = kCookie;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override
    {
        unadvised.push_back(cookie);
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    static constexpr DWORD kCookie = 7;

private:
    LONG m_refs = 0;
};

struct SRecorder
{
    std::vector<LONG> changes;
};

class CRecordingSink : public IUnknownImpl<_IProfileManagerEvents, SRecorder>
{
public:
    using IUnknownImpl::IUnknownImpl;
    STDMETHODIMP OnActiveProfileChanged(LONG value) override
    {
        if (m_handler)
            m_handler->changes.push_back(value);
        return S_OK;
    }
};

using CRecordingConnection = CSinkConnection<CRecordingSink>;

} // namespace

TEST(EventConnection, AdvisesWhileItLivesAndLeavesTheSourceAsItFoundIt)
{
    const struct
    {
        const char* what;
        HRESULT hasContainer;
        HRESULT findResult;
        HRESULT adviseResult;
        bool advised;
    } cases[] = {
        {"a source that takes the sink", S_OK, S_OK, S_OK, true},
        {"no container", E_NOINTERFACE, S_OK, S_OK, false},
        {"no such connection point", S_OK, CONNECT_E_NOCONNECTION, S_OK, false},
        {"the sink refused", S_OK, S_OK, CONNECT_E_ADVISELIMIT, false},
    };
    for (const auto& c : cases) {
        CFakeSource source;
        source.hasContainer = c.hasContainer;
        source.findResult = c.findResult;
        source.adviseResult = c.adviseResult;
        SRecorder recorder;
        {
            CRecordingConnection connection(static_cast<IConnectionPointContainer*>(&source), &recorder);
            EXPECT_EQ(connection.IsAdvised(), c.advised) << c.what;
            EXPECT_GT(source.Refs(), 0) << c.what << ": the connection holds its source";
        }
        EXPECT_EQ(source.unadvised, c.advised ? std::vector<DWORD>{CFakeSource::kCookie} : std::vector<DWORD>{})
            << c.what;
        EXPECT_EQ(source.Refs(), 0) << c.what;
    }
}

TEST(EventConnection, WithoutASourceAdvisesNothingAndIsNotLost)
{
    SRecorder recorder;
    CRecordingConnection connection(nullptr, &recorder);
    EXPECT_FALSE(connection.IsAdvised());
    EXPECT_FALSE(connection.IsLost());
}

TEST(EventConnection, ASinkHeldPastTheConnectionPassesNothingOn)
{
    CFakeSource source;
    SRecorder recorder;
    auto connection
        = std::make_unique<CRecordingConnection>(static_cast<IConnectionPointContainer*>(&source), &recorder);
    ASSERT_TRUE(connection->IsAdvised());
    CComRef<_IProfileManagerEvents> events;
    ASSERT_HRESULT_SUCCEEDED(source.sink->QueryInterface(__uuidof(_IProfileManagerEvents), events.PutVoid()));
    events->OnActiveProfileChanged(1);
    connection.reset();
    EXPECT_EQ(events->OnActiveProfileChanged(2), S_OK);
    EXPECT_EQ(recorder.changes, std::vector<LONG>{1});
    events.Release();
    EXPECT_EQ(source.sink->AddRef(), 2u) << "the source's reference is the only one left";
    source.sink->Release();
}

TEST(EventConnection, IsLostOnlyWhenTheMiddlewareIsGone)
{
    const struct
    {
        HRESULT hasContainer;
        HRESULT findResult;
        bool lost;
    } cases[] = {
        {S_OK, S_OK, false},
        {S_OK, E_ACCESSDENIED, false},
        {S_OK, RPC_E_DISCONNECTED, true},
        {S_OK, CO_E_OBJNOTCONNECTED, true},
        {S_OK, RPC_E_SERVER_DIED_DNE, true},
        {S_OK, HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), true},
        {E_NOINTERFACE, S_OK, true},
    };
    for (const auto& c : cases) {
        CFakeSource source;
        SRecorder recorder;
        CRecordingConnection connection(static_cast<IConnectionPointContainer*>(&source), &recorder);
        source.hasContainer = c.hasContainer;
        source.findResult = c.findResult;
        EXPECT_EQ(connection.IsLost(), c.lost) << std::hex << c.findResult << " " << c.hasContainer;
        source.hasContainer = S_OK;
        source.findResult = S_OK;
    }
}
