#pragma once

#include "framework/CPropertyPage.h"

// The device's report rate: the rates it supports, the one it runs at, and a new one chosen.
class CPollingRatePage : public CPropertyPage
{
public:
    CPollingRatePage();

    // The rate code of a rate in Hz: the polling interval in milliseconds (1000 Hz is 1, 125 Hz
    // is 8); 0 for a rate whose interval is not a whole number of milliseconds.
    static LONG CodeOfRate(LONG hz);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnRateChosen(WPARAM, LPARAM);

    void FillRates();
    // Selects the entry of the device's current rate; none when the code matches no entry.
    void SelectCurrentRate();
};
