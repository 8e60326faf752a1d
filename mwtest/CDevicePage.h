#pragma once

#include "framework/CPropertyPage.h"

// Tab 1: the middleware's devices; the one chosen becomes the sheet's current device.
class CDevicePage : public CPropertyPage
{
public:
    CDevicePage();

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnDeviceChosen(WPARAM, LPARAM);
    LRESULT OnDropDown(WPARAM, LPARAM);
};
