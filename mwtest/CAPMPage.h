#pragma once

#include <vector>

#include "VmMwApi.h"
#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"

// Action-per-minute lighting: the levels (a threshold and a colour each, shown as the columns
// of a one-row list whose widths are the bands) and the alerts of sixteen game events. The
// feature is kept from the first activation until the page's window goes.
class CAPMPage : public CPropertyPage
{
public:
    // Posted when the user switched a check box of the events list: wParam the row.
    static constexpr UINT kCheckClickedMessage = 0x600;
    static constexpr int kEventCount = 16;

    CAPMPage();
    ~CAPMPage() override;

    // Row r shows event r + 1.
    static LPCWSTR EventName(int row);
    // The repeat column (1 to 4, for "2x" to "5x") that shows "On" for a count; 0 for none
    // (counts 0, 1 and 6), -1 for a count the list does not show (leaves the cells as they were).
    static int RepeatColumn(LONG count);
    // The text colour on a level's colour: each of red, green and blue inverted.
    static COLORREF InvertColour(COLORREF colour);

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnHeaderItemClick(WPARAM, LPARAM);
    LRESULT OnHeaderBeginTrack(WPARAM, LPARAM);
    LRESULT OnHeaderItemChanging(WPARAM, LPARAM);
    LRESULT OnHeaderEndTrack(WPARAM, LPARAM);
    LRESULT OnHeaderIgnored(WPARAM, LPARAM);
    LRESULT OnLevelsCustomDraw(WPARAM, LPARAM);
    LRESULT OnAdd(WPARAM, LPARAM);
    LRESULT OnDelete(WPARAM, LPARAM);
    LRESULT OnApply(WPARAM, LPARAM);
    LRESULT OnColour(WPARAM, LPARAM);
    LRESULT OnDrawItem(WPARAM, LPARAM);
    LRESULT OnEventChanged(WPARAM, LPARAM);
    LRESULT OnEventsDblClk(WPARAM, LPARAM);
    LRESULT OnEventsCustomDraw(WPARAM, LPARAM);
    LRESULT OnCheckClicked(WPARAM, LPARAM);
    LRESULT OnRefillLevels(WPARAM, LPARAM);

    // Rebuilds the levels list and the colours of its columns.
    void FillLevelList();
    // Shows every event's state, repeat count and colour.
    void FillEventList();
    // Checks or clears an event's box as the device holds it; not the user's switch.
    void ShowAlertEnabled(int row, bool enabled);
    // Shows level b's limits and colour in the properties group; FALSE when there is no level b.
    BOOL ShowLevel(int b);
    // The header notification's column when it comes from the levels list's header, else -1.
    int LevelHeaderItem(LPARAM l) const;
    int ReadNumber(UINT id) const;
    // A limit typed into one of the fields; a text that is not one is refused with a message.
    bool ReadLimit(UINT id, LONG* limit) const;
    CComRef<IAPMAlerts> GetAlerts() const;

    CComRef<IAPMManager> m_apmManager;
    int m_selectedLevel = -1;
    COLORREF m_levelColour = RGB(255, 255, 255);
    std::vector<COLORREF> m_levelColours;
    CListCtrl m_levelsList;
    CListCtrl m_eventsList;
    // Each event's state as the device was last seen to hold it, so that a switch is written once.
    bool m_alertEnabled[kEventCount] = {};
    // The page's own changes of the boxes are not the user's and write nothing.
    bool m_settingChecks = false;
};
