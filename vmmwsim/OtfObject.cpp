#include "OtfObject.h"
#include "ConnectionPoint.h"
#include "Sim.h"

STDMETHODIMP OtfObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP OtfObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return ConnectionPoint::Find(this, Sim::Source(device_, L"otf"), {IID__IOTFMacroRecordingEvents}, riid, point);
}

HRESULT OtfObject::Raise(size_t device, LONG step, LONG key)
{
    using Events = _IOTFMacroRecordingEvents;
    EventHub::Call call;
    switch (step) {
    case kStart: call = [](IUnknown* sink) { return static_cast<Events*>(sink)->OnRecordStart(); }; break;
    case kEnd: call = [](IUnknown* sink) { return static_cast<Events*>(sink)->OnRecordEnd(); }; break;
    case kAssign:
        // Type 2: the recording went to a keyboard key.
        call = [key](IUnknown* sink) { return static_cast<Events*>(sink)->OnRecordAssign(2, key); };
        break;
    case kCancel: call = [](IUnknown* sink) { return static_cast<Events*>(sink)->OnRecordCancel(); }; break;
    default: return E_INVALIDARG;
    }
    Sim::Get().Events().Raise(Sim::Source(device, L"otf"), IID__IOTFMacroRecordingEvents, call);
    return S_OK;
}
