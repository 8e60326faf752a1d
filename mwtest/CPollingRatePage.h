#pragma once

#include "framework/CPropertyPage.h"

// The page of the current device's polling rate.
class CPollingRatePage : public CPropertyPage
{
public:
    CPollingRatePage();
};
