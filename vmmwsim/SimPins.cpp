#include "vmmwsim/SimPins.h"
#include <memory>
#include <vector>
#include "middleware/ComRef.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimModule.h"

namespace {
std::vector<IID>& Noted()
{
    static std::vector<IID> noted;
    return noted;
}

std::vector<IUnknown*>& Pinned()
{
    static std::vector<IUnknown*> pinned;
    return pinned;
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
    if (FAILED(CoMarshalInterface(stream.Get(), *iid, object.Get(), MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG)))
        return;
    // The object now lives as long as the server; it no longer holds the server up when idle.
    for (IUnknown* pinned : Pinned())
        if (pinned == object.Get())
            return;
    Pinned().push_back(object.Get());
    CSimModule::Unlock();
}
