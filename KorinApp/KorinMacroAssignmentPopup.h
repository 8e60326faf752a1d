#pragma once

#include "framework/CString.h"
#include "skin/widgets/CPopupBox.h"

class CBitmapBtn;
class CDropdownListItem;

// Chooses a macro ("SelectMacroPopup.xml") and how it plays: four play-mode buttons that act as a
// radio group. The macro comes back as an index into the names; the mode goes in and comes out
// (1 when it was not a play mode).
class CKorinMacroAssignmentPopup : public CPopupBox
{
public:
    CKorinMacroAssignmentPopup(CWnd* parent, int* playMode, const CStringArray* names, int* chosen);

    void OnItemsLoaded() override;

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    void OnOK() override;
    void SelectMode(int mode);

    CBitmapBtn* m_modeButtons[4] = {};
    int* m_playMode;
    CDropdownListItem* m_list = nullptr;
    const CStringArray* m_names;
    int* m_chosen;
};
