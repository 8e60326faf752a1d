/*
 * Reads and changes one set of DPI values in the simulator's state, either a profile's DPI or its
 * sensitivity scaler. The object keeps the device index, the profile's GUID and a flag; Find looks
 * the values up again on each call, so a profile that is no longer there gives kNotFound instead
 * of a stale pointer. Changes asked for through the interface and changes made on the device
 * itself meet in SetCurrent and SetStage, which check the input, write the state and call Changed.
 * Their callers raise the DPI event afterwards, and only on success.
 */
#include "vmmwsim/DpiObject.h"
#include <cstring>
#include "vmmwsim/ConnectionPoint.h"
#include "vmmwsim/Sim.h"

namespace {
bool InRange(const SimDpi& dpi, LONG value)
{
    // Both ends belong to the range: with 100 to 3200, the values 100 and 3200 pass and 99 fails.
    // The step plays no part.
    return value >= dpi.minimum && value <= dpi.maximum;
}

SimDpi* ActiveDpi(size_t device, bool scaler, GUID* profileId)
{
    // profileId is written only when the active profile is found, so callers must test the
    // returned pointer before they use the id.
    SimDevice& d = CSim::Get().Device(device);
    SimProfile* profile = d.FindProfile(d.activeProfile);
    if (!profile)
        return nullptr;
    *profileId = profile->id;
    return scaler ? &profile->scaler : &profile->dpi;
}

HRESULT SetCurrent(SimDpi& dpi, LONG x, LONG y)
{
    // Both axes are checked before anything is written, so a bad y does not leave a new x behind.
    if (!InRange(dpi, x) || !InRange(dpi, y))
        return E_INVALIDARG;
    dpi.current = {x, y};
    CSim::Get().Changed();
    return S_OK;
}

HRESULT SetStage(SimDpi& dpi, ULONG stage)
{
    // Stages count from 1. Stage 0 is refused, and with an empty list so is every other number.
    if (stage < 1 || stage > dpi.stages.size())
        return E_INVALIDARG;
    dpi.active = stage;
    // Choosing a stage also makes its values current: with stages 400, 800 and 1600, stage 2 reads
    // index 1 and sets 800.
    dpi.current = dpi.stages[stage - 1];
    CSim::Get().Changed();
    return S_OK;
}
} // namespace

STDMETHODIMP CDpiObject::QueryInterface(REFIID riid, void** object)
{
    // IDPI is a base of ISensitivityScaler; only the DPI feature answers for it.
    if (IsEqualIID(riid, IID_IDPI)) {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The out pointer is already null here, so a refused caller is not left with an old value.
        if (m_scaler)
            return E_NOINTERFACE;
        *object = static_cast<IDPI*>(static_cast<ISensitivityScaler*>(this));
        AddRef();
        return S_OK;
    }
    return CSimObject::QueryInterface(riid, object);
}

bool CDpiObject::Offers(REFIID riid)
{
    // Only the scaler interface depends on the flag. IID_IDPI never gets this far from
    // QueryInterface, which settles it before calling the base class.
    return !IsEqualIID(riid, IID_ISensitivityScaler) || m_scaler;
}

const wchar_t* CDpiObject::Method(const wchar_t* name) const
{
    // The text lives in a member because the returned pointer must outlast this call. The next
    // call to Method on the same object replaces it.
    m_method = std::wstring(m_scaler ? L"ISensitivityScaler::" : L"IDPI::") + name;
    return m_method.c_str();
}

SimDpi* CDpiObject::Find()
{
    SimProfile* profile = CSim::Get().Device(m_device).FindProfile(m_profile);
    if (!profile)
        return nullptr;
    return m_scaler ? &profile->scaler : &profile->dpi;
}

STDMETHODIMP CDpiObject::GetRange(LONG* minimum, LONG* maximum, LONG* step)
{
    if (!minimum || !maximum || !step)
        return E_POINTER;
    SIM_ENTER(Method(L"GetRange"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    *minimum = dpi->minimum;
    *maximum = dpi->maximum;
    *step = dpi->step;
    return S_OK;
}

STDMETHODIMP CDpiObject::GetCurrentDPI(DPI_XY* current)
{
    if (!current)
        return E_POINTER;
    SIM_ENTER(Method(L"GetCurrentDPI"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    *current = dpi->current;
    return S_OK;
}

STDMETHODIMP CDpiObject::SetCurrentDPI(LONG x, LONG y)
{
    SIM_ENTER(Method(L"SetCurrentDPI"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    // Only the current value changes; the active stage number stays as it was, even if the new
    // value matches none of the stages.
    HRESULT hr = SetCurrent(*dpi, x, y);
    if (SUCCEEDED(hr))
        CSim::Get().RaiseDpi(m_device, m_profile, m_scaler, true, false);
    return hr;
}

STDMETHODIMP CDpiObject::GetStageLimits(STAGE_LIMITS* limits)
{
    if (!limits)
        return E_POINTER;
    SIM_ENTER(Method(L"GetStageLimits"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    limits->reserved = 1;
    limits->maxStages = dpi->maxStages;
    return S_OK;
}

STDMETHODIMP CDpiObject::GetActiveStage(ULONG* stage)
{
    if (!stage)
        return E_POINTER;
    SIM_ENTER(Method(L"GetActiveStage"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    // Without stages there is no active one to report, so the call fails and leaves the caller's
    // variable untouched.
    if (dpi->stages.empty())
        return E_FAIL;
    *stage = dpi->active;
    return S_OK;
}

STDMETHODIMP CDpiObject::SetActiveStage(ULONG stage)
{
    SIM_ENTER(Method(L"SetActiveStage"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    HRESULT hr = SetStage(*dpi, stage);
    if (SUCCEEDED(hr))
        CSim::Get().RaiseDpi(m_device, m_profile, m_scaler, true, true);
    return hr;
}

STDMETHODIMP CDpiObject::GetStages(ULONG* count, DPI_XY** stages)
{
    if (!count || !stages)
        return E_POINTER;
    *count = 0;
    *stages = nullptr;
    SIM_ENTER(Method(L"GetStages"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    // An empty list still gets room for one entry, so success always comes with a non-null block
    // and a null result can only mean that memory ran out. The block comes from CoTaskMemAlloc, so
    // the caller frees it with CoTaskMemFree.
    size_t bytes = dpi->stages.size() * sizeof(DPI_XY);
    *stages = static_cast<DPI_XY*>(CoTaskMemAlloc(bytes ? bytes : sizeof(DPI_XY)));
    if (!*stages)
        return E_OUTOFMEMORY;
    if (bytes)
        memcpy(*stages, dpi->stages.data(), bytes);
    *count = static_cast<ULONG>(dpi->stages.size());
    return S_OK;
}

STDMETHODIMP CDpiObject::SetStages(ULONG count, const DPI_XY* stages)
{
    // A null array passes here only with a count of 0, which the limit check below then refuses.
    if (!stages && count)
        return E_POINTER;
    SIM_ENTER(Method(L"SetStages"), m_device);
    SimDpi* dpi = Find();
    if (!dpi)
        return CSim::kNotFound;
    if (count < 1 || count > static_cast<ULONG>(dpi->maxStages))
        return E_ACCESSDENIED;
    // The whole list is checked before the old one is replaced, so one bad entry leaves the stages
    // as they were.
    for (ULONG i = 0; i < count; ++i)
        if (!InRange(*dpi, stages[i].x) || !InRange(*dpi, stages[i].y))
            return E_INVALIDARG;
    dpi->stages.assign(stages, stages + count);
    // Keeps the active number inside the shorter list: with stage 5 active and 3 new stages, stage
    // 3 becomes the active one.
    if (dpi->active > count)
        dpi->active = count;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CDpiObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDpiObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    // The source name differs by device, profile and kind, so a scaler's subscribers do not hear
    // events of the DPI feature of the same profile.
    if (m_scaler)
        return CConnectionPoint::Find(this, CSim::ProfileSource(m_device, m_profile, L"scaler"),
                                      {IID__ISensitivityScalerEvents}, riid, point);
    return CConnectionPoint::Find(this, CSim::ProfileSource(m_device, m_profile, L"dpi"),
                                  {IID__IDPIEvents, IID__IDPIEvents2}, riid, point);
}

HRESULT CDpiObject::ChangeCurrent(size_t device, bool scaler, LONG x, LONG y)
{
    GUID profile;
    // The change goes to whichever profile is active now, and the event is raised under that
    // profile's id.
    SimDpi* dpi = ActiveDpi(device, scaler, &profile);
    if (!dpi)
        return CSim::kNotFound;
    HRESULT hr = SetCurrent(*dpi, x, y);
    if (SUCCEEDED(hr))
        CSim::Get().RaiseDpi(device, profile, scaler, true, false);
    return hr;
}

HRESULT CDpiObject::ChangeStage(size_t device, ULONG stage)
{
    GUID profile;
    // Only the DPI feature is reached this way; the scaler's stages change through SetActiveStage.
    SimDpi* dpi = ActiveDpi(device, false, &profile);
    if (!dpi)
        return CSim::kNotFound;
    HRESULT hr = SetStage(*dpi, stage);
    if (SUCCEEDED(hr))
        CSim::Get().RaiseDpi(device, profile, false, true, true);
    return hr;
}
