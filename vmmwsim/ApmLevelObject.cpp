#include "ApmLevelObject.h"
#include <algorithm>
#include "Sim.h"

SimApmLevel* ApmLevelObject::Find()
{
    for (SimApmLevel& level : Sim::Get().Device(device_).apmLevels)
        if (level.uid == uid_)
            return &level;
    return nullptr;
}

void ApmLevelObject::Sort(size_t device)
{
    std::vector<SimApmLevel>& levels = Sim::Get().Device(device).apmLevels;
    std::stable_sort(levels.begin(), levels.end(),
                     [](const SimApmLevel& a, const SimApmLevel& b) { return a.threshold < b.threshold; });
}

STDMETHODIMP ApmLevelObject::GetThreshold(LONG* threshold)
{
    if (!threshold)
        return E_POINTER;
    SIM_ENTER(L"IAPMLevel::GetThreshold", device_);
    SimApmLevel* level = Find();
    if (!level)
        return Sim::kNotFound;
    *threshold = level->threshold;
    return S_OK;
}

STDMETHODIMP ApmLevelObject::SetThreshold(LONG threshold)
{
    SIM_ENTER(L"IAPMLevel::SetThreshold", device_);
    SimApmLevel* level = Find();
    if (!level)
        return Sim::kNotFound;
    if (threshold <= 0)
        return E_INVALIDARG;
    level->threshold = threshold;
    Sort(device_);
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP ApmLevelObject::GetColor(COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"IAPMLevel::GetColor", device_);
    SimApmLevel* level = Find();
    if (!level)
        return Sim::kNotFound;
    *color = level->color;
    return S_OK;
}

STDMETHODIMP ApmLevelObject::SetColor(COLORREF color)
{
    SIM_ENTER(L"IAPMLevel::SetColor", device_);
    SimApmLevel* level = Find();
    if (!level)
        return Sim::kNotFound;
    level->color = color & 0xFFFFFF;
    Sim::Get().Changed();
    return S_OK;
}
