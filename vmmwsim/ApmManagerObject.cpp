#include "ApmManagerObject.h"
#include "ApmLevelObject.h"
#include "Sim.h"

bool ApmManagerObject::Offers(REFIID riid)
{
    return !IsEqualIID(riid, IID_IAPMAlerts) || !Sim::Get().Faults().IsAbsent(L"IAPMAlerts");
}

STDMETHODIMP ApmManagerObject::GetLevel(LONG index, IAPMLevel** level)
{
    if (!level)
        return E_POINTER;
    *level = nullptr;
    SIM_ENTER(L"IAPMManager::GetLevel", device_);
    const std::vector<SimApmLevel>& levels = Sim::Get().Device(device_).apmLevels;
    if (index < 0 || static_cast<size_t>(index) >= levels.size())
        return Sim::kNotFound;
    *level = new ApmLevelObject(device_, levels[index].uid);
    return S_OK;
}

STDMETHODIMP ApmManagerObject::AddLevel(LONG threshold, IAPMLevel** level)
{
    if (!level)
        return E_POINTER;
    *level = nullptr;
    SIM_ENTER(L"IAPMManager::AddLevel", device_);
    if (threshold <= 0)
        return E_INVALIDARG;
    SimApmLevel added;
    added.uid = Sim::Get().State().nextApmUid++;
    added.threshold = threshold;
    added.color = RGB(255, 255, 255);
    Sim::Get().Device(device_).apmLevels.push_back(added);
    ApmLevelObject::Sort(device_);
    Sim::Get().Changed();
    *level = new ApmLevelObject(device_, added.uid);
    return S_OK;
}

STDMETHODIMP ApmManagerObject::RemoveLevel(IAPMLevel* level)
{
    SIM_ENTER(L"IAPMManager::RemoveLevel", device_);
    ComRef<ApmLevelObject> object = SimCast<ApmLevelObject>(level);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimApmLevel>& levels = Sim::Get().Device(device_).apmLevels;
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        if (it->uid == object->Uid()) {
            levels.erase(it);
            Sim::Get().Changed();
            return S_OK;
        }
    }
    return Sim::kNotFound;
}

SimApmAlert* ApmManagerObject::Alert(LONG event)
{
    if (event < 1 || event > SimState::kAlertCount)
        return nullptr;
    return &Sim::Get().Device(device_).apmAlerts[event - 1];
}

STDMETHODIMP ApmManagerObject::GetEnabled(LONG event, BYTE* enabled)
{
    if (!enabled)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetEnabled", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *enabled = alert->enabled;
    return S_OK;
}

STDMETHODIMP ApmManagerObject::SetEnabled(LONG event, LONG enabled)
{
    SIM_ENTER(L"IAPMAlerts::SetEnabled", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    alert->enabled = enabled ? 1 : 0;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP ApmManagerObject::GetRepeat(LONG event, LONG* count)
{
    if (!count)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetRepeat", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *count = alert->repeat;
    return S_OK;
}

STDMETHODIMP ApmManagerObject::SetRepeat(LONG event, LONG count)
{
    SIM_ENTER(L"IAPMAlerts::SetRepeat", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert || count < 0)
        return E_INVALIDARG;
    alert->repeat = count;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP ApmManagerObject::GetAlertColor(LONG event, COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"IAPMAlerts::GetAlertColor", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    *color = alert->color;
    return S_OK;
}

STDMETHODIMP ApmManagerObject::SetAlertColor(LONG event, COLORREF color)
{
    SIM_ENTER(L"IAPMAlerts::SetAlertColor", device_);
    SimApmAlert* alert = Alert(event);
    if (!alert)
        return E_INVALIDARG;
    alert->color = color & 0xFFFFFF;
    Sim::Get().Changed();
    return S_OK;
}
