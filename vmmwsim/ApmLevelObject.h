// One action-per-minute level of a device: the upper threshold of its band and its colour.
#pragma once
#include "SimObject.h"
#include "VmMwApi.h"

struct SimApmLevel;

class ApmLevelObject : public SimObject<IAPMLevel>
{
public:
    ApmLevelObject(size_t device, ULONG uid) : device_(device), uid_(uid) {}
    ULONG Uid() const { return uid_; }

    STDMETHODIMP GetThreshold(LONG* threshold) override;
    STDMETHODIMP SetThreshold(LONG threshold) override;
    STDMETHODIMP GetColor(COLORREF* color) override;
    STDMETHODIMP SetColor(COLORREF color) override;

    // Keeps a device's levels in ascending threshold.
    static void Sort(size_t device);

private:
    SimApmLevel* Find();

    size_t device_;
    ULONG uid_;
};
