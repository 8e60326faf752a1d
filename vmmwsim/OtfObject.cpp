/*
 * Connects subscribers to a device's macro recording events and raises those events.
 * FindConnectionPoint and Raise must build the same source name from the device and "otf", or the
 * events would not reach the sinks.
 */
#include "vmmwsim/OtfObject.h"
#include "vmmwsim/ConnectionPoint.h"
#include "vmmwsim/Sim.h"

STDMETHODIMP COtfObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COtfObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return CConnectionPoint::Find(this, CSim::Source(m_device, L"otf"), {IID__IOTFMacroRecordingEvents}, riid, point);
}

HRESULT COtfObject::Raise(size_t device, LONG step, LONG key)
{
    using Events = _IOTFMacroRecordingEvents;
    CEventHub::Call call;
    // Each step becomes a call to be run later on a sink. The key is captured by value because
    // Raise has returned by then; only kAssign uses it.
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
    // This only queues the event, so success does not mean that a subscriber has heard it.
    CSim::Get().Events().Raise(CSim::Source(device, L"otf"), IID__IOTFMacroRecordingEvents, call);
    return S_OK;
}
