// A profile's DPI feature, or its sensitivity scaler: the same methods over a different set of
// values. Source of _IDPIEvents and _IDPIEvents2 (DPI) or _ISensitivityScalerEvents (scaler).
#pragma once
#include <ocidl.h>
#include <string>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimDpi;

class CDpiObject : public CSimObject<ISensitivityScaler, IConnectionPointContainer>
{
public:
    CDpiObject(size_t device, const GUID& profile, bool scaler) : m_device(device), m_profile(profile), m_scaler(scaler)
    {}

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;

    STDMETHODIMP GetRange(LONG* minimum, LONG* maximum, LONG* step) override;
    STDMETHODIMP GetCurrentDPI(DPI_XY* dpi) override;
    STDMETHODIMP SetCurrentDPI(LONG x, LONG y) override;
    STDMETHODIMP GetStageLimits(STAGE_LIMITS* limits) override;
    STDMETHODIMP GetActiveStage(ULONG* stage) override;
    STDMETHODIMP SetActiveStage(ULONG stage) override;
    STDMETHODIMP GetStages(ULONG* count, DPI_XY** stages) override;
    STDMETHODIMP SetStages(ULONG count, const DPI_XY* stages) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // Changes made on the device itself (its DPI buttons), as vmmwctl and tests ask for them.
    static HRESULT ChangeCurrent(size_t device, bool scaler, LONG x, LONG y);
    static HRESULT ChangeStage(size_t device, ULONG stage);

protected:
    bool Offers(REFIID riid) override;

private:
    SimDpi* Find();
    const wchar_t* Method(const wchar_t* name) const;

    size_t m_device;
    GUID m_profile;
    bool m_scaler;
    mutable std::wstring m_method;
};
