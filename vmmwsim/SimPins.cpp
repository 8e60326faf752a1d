#include "vmmwsim/SimPins.h"
#include <memory>
#include <vector>
#include "middleware/ComRef.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimModule.h"
#include "vmmwsim/SimObject.h"

namespace {
std::vector<IID>& Noted()
{
    static std::vector<IID> noted;
    return noted;
}

// Stands in for a shared object in its interface's pin. Nobody is given a reference to it, so no
// call ever reaches it; it answers only for IUnknown and its one interface, so that COM marshals
// it in the standard way.
class CPinStandIn : public IUnknown
{
public:
    explicit CPinStandIn(REFIID riid) : m_iid(riid) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, m_iid))
            return E_NOINTERFACE;
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

private:
    virtual ~CPinStandIn() = default;

    IID m_iid;
    LONG m_refs = 1;
};

} // namespace

void CSimPins::Note(IUnknown* object, REFIID riid, bool shared)
{
    HWND window = CSim::Get().Window();
    if (!window)
        return;
    for (const IID& noted : Noted())
        if (IsEqualIID(noted, riid))
            return;
    auto iid = std::make_unique<IID>(riid);
    // A pin of a shared object would keep COM answering for an interface the object may withdraw.
    if (shared)
        object = new CPinStandIn(riid);
    else
        object->AddRef();
    if (!PostMessageW(window, CSim::kPinMessage, reinterpret_cast<WPARAM>(object),
                      reinterpret_cast<LPARAM>(iid.get()))) {
        object->Release();
        return;
    }
    iid.release();
    Noted().push_back(riid);
}

void CSimPins::OnPinMessage(WPARAM wParam, LPARAM lParam)
{
    CComRef<IUnknown> object = CComRef<IUnknown>::Adopt(reinterpret_cast<IUnknown*>(wParam));
    std::unique_ptr<IID> iid(reinterpret_cast<IID*>(lParam));
    CComRef<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())))
        return;
    CSimIdentity* identity = nullptr;
    object->QueryInterface(CSimIdentity::kSelf, reinterpret_cast<void**>(&identity));
    // A weak table entry keeps the stub, and so the registration, without being a client's
    // reference: the object still hears when its clients come and go. A stand-in has no clients
    // and is held by a strong one.
    const DWORD flags = identity ? MSHLFLAGS_TABLEWEAK : MSHLFLAGS_TABLESTRONG;
    if (SUCCEEDED(CoMarshalInterface(stream.Get(), *iid, object.Get(), MSHCTX_LOCAL, nullptr, flags)) && identity)
        identity->Pinned();
    if (identity)
        identity->ReleaseIdentity();
}
