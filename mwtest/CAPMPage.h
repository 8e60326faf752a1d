#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's action-per-minute lighting.
class CAPMPage : public CPropertyPage
{
public:
    CAPMPage();
};
