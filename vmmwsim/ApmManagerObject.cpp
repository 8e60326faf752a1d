/*
 * Serves a device's action-per-minute levels and alert settings from the simulator's shared state,
 * where the device is found by its index. A level goes out as a small object holding the device
 * index and a uid, so it still means the same level after others are added, sorted or removed. The
 * alert methods share Alert, which turns an event number into its slot. Methods that alter the
 * state call Changed afterwards.
 */
#include "vmmwsim/ApmManagerObject.h"
#include "vmmwsim/ApmLevelObject.h"
#include "vmmwsim/Sim.h"

bool CApmManagerObject::Offers(REFIID riid)
{
    return !IsEqualIID(riid, IID_IAPMAlerts) || !CSim::Get().Faults().IsAbsent(kAlertsFeature);
}

STDMETHODIMP CApmManagerObject::GetLevel(LONG index, IAPMLevel** level)
{
    if (!level)
        return E_POINTER;
    *level = nullptr;
    SIM_ENTER(L"IAPMManager::GetLevel", m_device);
    const std::vector<SimApmLevel>& levels = CSim::Get().Device(m_device).apmLevels;
    // Indexes are positions in the sorted list: with three levels, 0 to 2 succeed and 3 gives
    // kNotFound, so a caller can count up until that answer.
    if (index < 0 || static_cast<size_t>(index) >= levels.size())
        return CSim::kNotFound;
    *level = new CApmLevelObject(m_device, levels[index].uid);
    return S_OK;
}

STDMETHODIMP CApmManagerObject::AddLevel(LONG threshold, IAPMLevel** level)
{
    if (!level)
        return E_POINTER;
    *level = nullptr;
    SIM_ENTER(L"IAPMManager::AddLevel", m_device);
    if (threshold <= 0)
        return E_INVALIDARG;
    SimApmLevel added;
    // One counter serves all devices, so RemoveLevel can match by uid alone.
    added.uid = CSim::Get().State().nextApmUid++;
    added.threshold = threshold;
    added.color = RGB(255, 255, 255);
    CSim::Get().Device(m_device).apmLevels.push_back(added);
    // Sorting may move the new entry from the end, so the returned object is made from the uid,
    // not a position: 100 added to 50 and 200 lands at index 1.
    CApmLevelObject::Sort(m_device);
    CSim::Get().Changed();
    *level = new CApmLevelObject(m_device, added.uid);
    return S_OK;
}

STDMETHODIMP CApmManagerObject::RemoveLevel(IAPMLevel* level)
{
    SIM_ENTER(L"IAPMManager::RemoveLevel", m_device);
    CComRef<CApmLevelObject> object = SimCast<CApmLevelObject>(level);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimApmLevel>& levels = CSim::Get().Device(m_device).apmLevels;
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        if (it->uid == object->Uid()) {
            levels.erase(it);
            CSim::Get().Changed();
            return S_OK;
        }
    }
    return CSim::kNotFound;
}

// Events count from 1 and slots from 0, so event 3 is apmAlerts[2]. Null means out of range, which
// the callers report as E_INVALIDARG.
SimApmAlert* CApmManagerObject::Alert(LONG event)
{
    if (event < 1 || event > CSimState::kAlertCount)
        return nullptr;
    return &CSim::Get().Device(m_device).apmAlerts[event - 1];
}

STDMETHODIMP CApmManagerObject::GetEnabled(LONG event, BYTE* enabled)
{
    if (!enabled)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetEnabled", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *enabled = alert->enabled;
    return S_OK;
}

STDMETHODIMP CApmManagerObject::SetEnabled(LONG event, LONG enabled)
{
    SIM_ENTER(L"IAPMAlerts::SetEnabled", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    // Reduced to 0 or 1 because GetEnabled answers with a BYTE: 256 would narrow to 0 there and
    // read as off.
    alert->enabled = enabled ? 1 : 0;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CApmManagerObject::GetRepeat(LONG event, LONG* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetRepeat", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *count = alert->repeat;
    return S_OK;
}

STDMETHODIMP CApmManagerObject::SetRepeat(LONG event, LONG count)
{
    SIM_ENTER(L"IAPMAlerts::SetRepeat", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert || count < 0)
        return E_INVALIDARG;
    alert->repeat = count;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CApmManagerObject::GetAlertColor(LONG event, COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetAlertColor", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *color = alert->color;
    return S_OK;
}

STDMETHODIMP CApmManagerObject::SetAlertColor(LONG event, COLORREF color)
{
    SIM_ENTER(L"IAPMAlerts::SetAlertColor", m_device);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    // Keeps the three colour bytes of a COLORREF and drops the top one: 0xFF0000FF is stored as
    // 0x0000FF.
    alert->color = color & 0xFFFFFF;
    CSim::Get().Changed();
    return S_OK;
}
