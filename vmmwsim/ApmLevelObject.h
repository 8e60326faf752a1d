// One action-per-minute level of a device: the upper threshold of its band and its colour.
#pragma once
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

struct SimApmLevel;

class CApmLevelObject : public CSimObject<IAPMLevel>
{
public:
    CApmLevelObject(size_t device, ULONG uid) : m_device(device), m_uid(uid) {}
    ULONG Uid() const { return m_uid; }

    STDMETHODIMP GetThreshold(LONG* threshold) override;
    STDMETHODIMP SetThreshold(LONG threshold) override;
    STDMETHODIMP GetColor(COLORREF* color) override;
    STDMETHODIMP SetColor(COLORREF color) override;

    // Keeps a device's levels in ascending threshold.
    static void Sort(size_t device);

private:
    SimApmLevel* Find();

    size_t m_device;
    ULONG m_uid;
};
