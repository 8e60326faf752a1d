#pragma once

#include "framework/CListCtrl.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"
#include "middleware/EventConnection.h"

#include "VmMwApi.h"

#include <memory>

// Tab 3: the current device's profiles with their program and flags; the active one is checked
// and followed through the middleware's events while the page is the selected tab. Each row
// holds a reference to its profile until the list is filled again or the page goes.
class CProfilesPage : public CPropertyPage
{
public:
    CProfilesPage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void FillProfileList(IProfileManager* manager);
    // A command of the context menu, on the row clicked (-1 for none).
    void RunMenuCommand(UINT command, int row);

    // Posted to the page: the active profile changed; the user switched a check box (item, 0).
    static constexpr UINT kActiveProfileChanged = 0x500;
    static constexpr UINT kCheckBoxClicked = 0x600;

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    // The page's own sink for the profile manager's events; it lives as long as the page, so its
    // count frees nothing.
    class CEvents : public _IProfileManagerEvents
    {
    public:
        explicit CEvents(CProfilesPage* page) : m_page(page) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
        STDMETHODIMP_(ULONG) Release() override { return InterlockedDecrement(&m_refs); }
        STDMETHODIMP OnActiveProfileChanged(LONG) override;

    private:
        CProfilesPage* m_page;
        LONG m_refs = 0;
    };

    static constexpr UINT kRefill = WM_APP + 1;

    LRESULT OnItemChanged(WPARAM, LPARAM);
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    LRESULT OnRightClick(WPARAM, LPARAM);
    LRESULT OnEndLabelEdit(WPARAM, LPARAM);
    LRESULT OnActiveChanged(WPARAM, LPARAM);
    LRESULT OnCheckBox(WPARAM, LPARAM);
    LRESULT OnRefill(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    // Checks the row of the active profile and clears the others.
    void ShowActiveProfile();
    // The page's own check or clear of a row's box, which is not the user's switch.
    void SetCheck(int row, bool checked);
    // The row and column under the point given in the list's client coordinates.
    LVHITTESTINFO HitTest(POINT point) const;
    void ToggleFlag(int row, int column);
    void ChooseProgram(int row);
    // The middleware manager this page works on: the one it keeps while active, else a fresh one.
    CComRef<IProfileManager> Manager() const;

    CListCtrl m_list;
    CComRef<IProfileManager> m_profileManager;
    CEvents m_events;
    std::unique_ptr<CEventConnection> m_connection;
    // The row the page shows as the active profile's, -1 for none.
    int m_activeRow = -1;
    bool m_settingChecks = false;
};
