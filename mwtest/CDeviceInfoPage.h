#pragma once

#include "framework/CPropertyPage.h"

// Tab 2: the current device's firmware and driver versions.
class CDeviceInfoPage : public CPropertyPage
{
public:
    CDeviceInfoPage();

    BOOL OnSetActive() override;
};
