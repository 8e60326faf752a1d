#pragma once

#include "VmMwApi.h"
#include "framework/CPropertyPage.h"
#include "middleware/ComRef.h"

// A page over a resolution on two axes and its table of stages, of the active profile of the
// current mouse: the DPI page and the sensitivity scaler page, whose features have the same
// methods (ISensitivityScaler derives from IDPI). While the page is the selected tab it holds
// the feature and its event connections; leaving the tab or destroying the window drops them.
class CStageTablePage : public CPropertyPage
{
public:
    CStageTablePage(UINT templateId, REFIID featureIid);

    // Track bars and edits of the current resolution.
    void ShowCurrentDpi(LONG x, LONG y);
    // Rebuilds the stage list in stage order, marks the active stage and shows it.
    void FillStageList();

    // The text of stage n's entry, with the active marker or without.
    static CString StageText(ULONG stage, bool active);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    const MessageMap* GetMessageMap() const override;

    // The page's event connections on m_feature, made on activation and dropped on leaving.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    // The message when the resolution is refused while both axes move together.
    virtual LPCWSTR PairedApplyFailure() const = 0;

    // Moves the active marker to entry k and selects it.
    void MoveActiveMarker(int k);
    // Track bars and edits of the stage group show stage n (from 1) of the device's table.
    void ShowStage(ULONG stage);
    void Leave();

    CComRef<IDPI> m_feature;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnVScroll(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnStageSelChange(WPARAM, LPARAM);
    LRESULT OnStageDblClk(WPARAM, LPARAM);
    LRESULT OnApplyCurrent(WPARAM, LPARAM);
    LRESULT OnApplyStage(WPARAM, LPARAM);

    void Fetch();
    void SetStageCount(ULONG count);
    void ReplaceEntry(int index, const CString& text);

    const IID m_featureIid;
};
