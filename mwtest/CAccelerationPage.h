#pragma once

#include "framework/CPropertyPage.h"

// Mouse acceleration: on or off, and its level 1 to 10.
class CAccelerationPage : public CPropertyPage
{
public:
    CAccelerationPage();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnEnabledClicked(WPARAM, LPARAM);
    LRESULT OnHScroll(WPARAM, LPARAM);
};
