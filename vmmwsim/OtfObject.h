// The keyboard's on-the-fly macro recording: only a source of _IOTFMacroRecordingEvents.
#pragma once
#include <ocidl.h>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

class COtfObject : public CSimObject<IOTFMacroRecording, IConnectionPointContainer>
{
public:
    enum Step { kStart = 1, kEnd = 2, kAssign = 3, kCancel = 4 };

    explicit COtfObject(size_t device) : m_device(device) {}

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // One step of the keyboard's recording sequence; kAssign names the key pressed.
    static HRESULT Raise(size_t device, LONG step, LONG key);

private:
    size_t m_device;
};
