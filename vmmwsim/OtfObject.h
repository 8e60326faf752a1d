// The keyboard's on-the-fly macro recording: only a source of _IOTFMacroRecordingEvents.
#pragma once
#include <ocidl.h>
#include "SimObject.h"
#include "VmMwApi.h"

class OtfObject : public SimObject<IOTFMacroRecording, IConnectionPointContainer>
{
public:
    enum Step { kStart = 1, kEnd = 2, kAssign = 3, kCancel = 4 };

    explicit OtfObject(size_t device) : device_(device) {}

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // One step of the keyboard's recording sequence; kAssign names the key pressed.
    static HRESULT Raise(size_t device, LONG step, LONG key);

private:
    size_t device_;
};
