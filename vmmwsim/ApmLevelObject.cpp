/*
 * Offers one APM level of a device through a COM interface. The object looks its level up by uid
 * on each call, because sorting moves entries about, and answers kNotFound when the uid is gone.
 */
#include "vmmwsim/ApmLevelObject.h"
#include <algorithm>
#include "vmmwsim/Sim.h"

// The pointer leads into the vector, so it holds only until the levels are sorted, added or
// removed.
SimApmLevel* CApmLevelObject::Find()
{
    for (SimApmLevel& level : CSim::Get().Device(m_device).apmLevels)
        if (level.uid == m_uid)
            return &level;
    return nullptr;
}

void CApmLevelObject::Sort(size_t device)
{
    std::vector<SimApmLevel>& levels = CSim::Get().Device(device).apmLevels;
    // Stable, so levels with equal thresholds keep their order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const SimApmLevel& a, const SimApmLevel& b) { return a.threshold < b.threshold; });
}

STDMETHODIMP CApmLevelObject::GetThreshold(LONG* threshold)
{
    if (!threshold)
        return E_POINTER;
    SIM_ENTER(L"IAPMLevel::GetThreshold", m_device);
    SimApmLevel* level = Find();
    if (!level)
        return CSim::kNotFound;
    *threshold = level->threshold;
    return S_OK;
}

STDMETHODIMP CApmLevelObject::SetThreshold(LONG threshold)
{
    SIM_ENTER(L"IAPMLevel::SetThreshold", m_device);
    SimApmLevel* level = Find();
    if (!level)
        return CSim::kNotFound;
    if (threshold <= 0)
        return E_INVALIDARG;
    level->threshold = threshold;
    // After this, level may point to another entry: raising 400 to 1000 in 400, 800, 1200 leaves
    // it at 800.
    Sort(m_device);
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CApmLevelObject::GetColor(COLORREF* color)
{
    if (!color)
        return E_POINTER;
    SIM_ENTER(L"IAPMLevel::GetColor", m_device);
    SimApmLevel* level = Find();
    if (!level)
        return CSim::kNotFound;
    *color = level->color;
    return S_OK;
}

STDMETHODIMP CApmLevelObject::SetColor(COLORREF color)
{
    SIM_ENTER(L"IAPMLevel::SetColor", m_device);
    SimApmLevel* level = Find();
    if (!level)
        return CSim::kNotFound;
    // Keeps the three colour bytes: 0x01123456 is stored as 0x123456.
    level->color = color & 0xFFFFFF;
    CSim::Get().Changed();
    return S_OK;
}
