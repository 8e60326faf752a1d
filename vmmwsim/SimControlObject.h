// The control interface of the simulated middleware.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwSimControl.h"

// Lets a COM client steer the simulator: it plays the user at the devices, sets up faults and
// absent features, and reads back the state, the call log and the number of sinks. The class has
// no fields of its own; its methods work on the process-wide CSim, so two instances see and alter
// the same simulator. Reference counting, QueryInterface and the hold on the server's lifetime
// come from CSimObject.
class CSimControlObject : public CSimObject<IVmMwSimControl>
{
public:
    STDMETHODIMP Reset(LONG seed) override;
    STDMETHODIMP UseStateFile(LPCWSTR path) override;
    STDMETHODIMP GetStateFile(LPWSTR* path) override;
    STDMETHODIMP Flush() override;
    STDMETHODIMP GetState(LPWSTR* xml) override;
    STDMETHODIMP SetDevicePresent(LONG device, LONG present) override;
    STDMETHODIMP SwitchProfile(LONG device, LONG index) override;
    STDMETHODIMP RecordOnTheFly(LONG step, LONG key) override;
    STDMETHODIMP PressKey(LONG key) override;
    STDMETHODIMP RaiseApplicationEvent(LONG action, LPCWSTR path) override;
    STDMETHODIMP RedirectKey(UINT message, WPARAM wParam, LPARAM lParam) override;
    STDMETHODIMP ChangeDpi(LONG x, LONG y) override;
    STDMETHODIMP ChangeStage(LONG stage) override;
    STDMETHODIMP ChangeScale(LONG x, LONG y) override;
    STDMETHODIMP InjectFault(LPCWSTR method, LONG nth, HRESULT hr) override;
    STDMETHODIMP SetFeatureAbsent(LPCWSTR feature, LONG absent) override;
    STDMETHODIMP SetMiddlewareAbsent(LONG absent) override;
    STDMETHODIMP ClearFaults() override;
    STDMETHODIMP GetCallLog(LPWSTR* log) override;
    STDMETHODIMP ClearCallLog() override;
    STDMETHODIMP GetSinkCount(REFIID eventInterface, LONG* count) override;
    STDMETHODIMP Shutdown() override;
    STDMETHODIMP InjectAnswer(LPCWSTR method, LONG value) override;
    STDMETHODIMP GetTimedCallLog(LPWSTR* log) override;
    STDMETHODIMP SetKeyboardLayout(ULONG layout) override;
};
