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

} // namespace

void CSimPins::Note(IUnknown* object, REFIID riid)
{
    HWND window = CSim::Get().Window();
    if (!window)
        return;
    for (const IID& noted : Noted())
        if (IsEqualIID(noted, riid))
            return;
    auto iid = std::make_unique<IID>(riid);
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
    // A weak table entry keeps the stub, and so the registration, without being a client's
    // reference: the object still hears when its clients come and go.
    if (FAILED(CoMarshalInterface(stream.Get(), *iid, object.Get(), MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLEWEAK)))
        return;
    CSimIdentity* identity = nullptr;
    if (FAILED(object->QueryInterface(CSimIdentity::kSelf, reinterpret_cast<void**>(&identity))))
        return;
    identity->Pinned();
    identity->ReleaseIdentity();
}
