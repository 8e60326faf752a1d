#include "DpiObject.h"
#include <cstring>
#include "ConnectionPoint.h"
#include "Sim.h"

namespace {
bool InRange(const SimDpi& dpi, LONG value)
{
    return value >= dpi.minimum && value <= dpi.maximum;
}

SimDpi* ActiveDpi(size_t device, bool scaler, GUID* profileId)
{
    SimDevice& d = Sim::Get().Device(device);
    SimProfile* profile = d.FindProfile(d.activeProfile);
    if (!profile)
        return nullptr;
    *profileId = profile->id;
    return scaler ? &profile->scaler : &profile->dpi;
}

HRESULT SetCurrent(SimDpi& dpi, LONG x, LONG y)
{
    if (!InRange(dpi, x) || !InRange(dpi, y))
        return E_INVALIDARG;
    dpi.current = {x, y};
    Sim::Get().Changed();
    return S_OK;
}

HRESULT SetStage(SimDpi& dpi, ULONG stage)
{
    if (stage < 1 || stage > dpi.stages.size())
        return E_INVALIDARG;
    dpi.active = stage;
    dpi.current = dpi.stages[stage - 1];
    Sim::Get().Changed();
    return S_OK;
}
} // namespace

STDMETHODIMP DpiObject::QueryInterface(REFIID riid, void** object)
{
    // IDPI is a base of ISensitivityScaler; only the DPI feature answers for it.
    if (IsEqualIID(riid, IID_IDPI)) {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (scaler_)
            return E_NOINTERFACE;
        *object = static_cast<IDPI*>(static_cast<ISensitivityScaler*>(this));
        AddRef();
        return S_OK;
    }
    return SimObject::QueryInterface(riid, object);
}

bool DpiObject::Offers(REFIID riid)
{
    return !IsEqualIID(riid, IID_ISensitivityScaler) || scaler_;
}

const wchar_t* DpiObject::Method(const wchar_t* name) const
{
    method_ = std::wstring(scaler_ ? L"ISensitivityScaler::" : L"IDPI::") + name;
    return method_.c_str();
}

SimDpi* DpiObject::Find()
{
    SimProfile* profile = Sim::Get().Device(device_).FindProfile(profile_);
    if (!profile)
        return nullptr;
    return scaler_ ? &profile->scaler : &profile->dpi;
}

STDMETHODIMP DpiObject::GetRange(LONG* minimum, LONG* maximum, LONG* step)
{
    if (!minimum || !maximum || !step)
        return E_POINTER;
    SIM_ENTER(Method(L"GetRange"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    *minimum = dpi->minimum;
    *maximum = dpi->maximum;
    *step = dpi->step;
    return S_OK;
}

STDMETHODIMP DpiObject::GetCurrentDPI(DPI_XY* current)
{
    if (!current)
        return E_POINTER;
    SIM_ENTER(Method(L"GetCurrentDPI"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    *current = dpi->current;
    return S_OK;
}

STDMETHODIMP DpiObject::SetCurrentDPI(LONG x, LONG y)
{
    SIM_ENTER(Method(L"SetCurrentDPI"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    HRESULT hr = SetCurrent(*dpi, x, y);
    if (SUCCEEDED(hr))
        Sim::Get().RaiseDpi(device_, profile_, scaler_, true, false);
    return hr;
}

STDMETHODIMP DpiObject::GetStageLimits(STAGE_LIMITS* limits)
{
    if (!limits)
        return E_POINTER;
    SIM_ENTER(Method(L"GetStageLimits"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    limits->reserved = 1;
    limits->maxStages = dpi->maxStages;
    return S_OK;
}

STDMETHODIMP DpiObject::GetActiveStage(ULONG* stage)
{
    if (!stage)
        return E_POINTER;
    SIM_ENTER(Method(L"GetActiveStage"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    if (dpi->stages.empty())
        return E_FAIL;
    *stage = dpi->active;
    return S_OK;
}

STDMETHODIMP DpiObject::SetActiveStage(ULONG stage)
{
    SIM_ENTER(Method(L"SetActiveStage"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    HRESULT hr = SetStage(*dpi, stage);
    if (SUCCEEDED(hr))
        Sim::Get().RaiseDpi(device_, profile_, scaler_, true, true);
    return hr;
}

STDMETHODIMP DpiObject::GetStages(ULONG* count, DPI_XY** stages)
{
    if (!count || !stages)
        return E_POINTER;
    *count = 0;
    *stages = nullptr;
    SIM_ENTER(Method(L"GetStages"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    size_t bytes = dpi->stages.size() * sizeof(DPI_XY);
    *stages = static_cast<DPI_XY*>(CoTaskMemAlloc(bytes ? bytes : sizeof(DPI_XY)));
    if (!*stages)
        return E_OUTOFMEMORY;
    if (bytes)
        memcpy(*stages, dpi->stages.data(), bytes);
    *count = static_cast<ULONG>(dpi->stages.size());
    return S_OK;
}

STDMETHODIMP DpiObject::SetStages(ULONG count, const DPI_XY* stages)
{
    if (!stages && count)
        return E_POINTER;
    SIM_ENTER(Method(L"SetStages"), device_);
    SimDpi* dpi = Find();
    if (!dpi)
        return Sim::kNotFound;
    if (count < 1 || count > static_cast<ULONG>(dpi->maxStages))
        return E_ACCESSDENIED;
    for (ULONG i = 0; i < count; ++i)
        if (!InRange(*dpi, stages[i].x) || !InRange(*dpi, stages[i].y))
            return E_INVALIDARG;
    dpi->stages.assign(stages, stages + count);
    if (dpi->active > count)
        dpi->active = count;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP DpiObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP DpiObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (scaler_)
        return ConnectionPoint::Find(this, Sim::ProfileSource(device_, profile_, L"scaler"),
                                     {IID__ISensitivityScalerEvents}, riid, point);
    return ConnectionPoint::Find(this, Sim::ProfileSource(device_, profile_, L"dpi"),
                                 {IID__IDPIEvents, IID__IDPIEvents2}, riid, point);
}

HRESULT DpiObject::ChangeCurrent(size_t device, bool scaler, LONG x, LONG y)
{
    GUID profile;
    SimDpi* dpi = ActiveDpi(device, scaler, &profile);
    if (!dpi)
        return Sim::kNotFound;
    HRESULT hr = SetCurrent(*dpi, x, y);
    if (SUCCEEDED(hr))
        Sim::Get().RaiseDpi(device, profile, scaler, true, false);
    return hr;
}

HRESULT DpiObject::ChangeStage(size_t device, ULONG stage)
{
    GUID profile;
    SimDpi* dpi = ActiveDpi(device, false, &profile);
    if (!dpi)
        return Sim::kNotFound;
    HRESULT hr = SetStage(*dpi, stage);
    if (SUCCEEDED(hr))
        Sim::Get().RaiseDpi(device, profile, false, true, true);
    return hr;
}
