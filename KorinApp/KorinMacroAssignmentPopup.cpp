/*
 * Lets the user pick a macro and its play mode. OnItemsLoaded fills the list through
 * FillChoiceList and binds the mode buttons, and OnCommand turns a click on one of them into a
 * call of SelectMode. The mode is written to the caller's int at each click, the macro index only
 * in OnOK.
 */
#include "KorinApp/KorinMacroAssignmentPopup.h"

#include "KorinApp/DialogItems.h"
#include "KorinApp/KorinDropdownSelectPopup.h"
#include "keyboard/KeyAssignment.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CDropdownListItem.h"

#include "SkinItemIds.h"

namespace {

// The play mode of each mode button.
const int kModeButtonIds[4] = {ID_BUTTON_MACRO_PLAY_ONCE, ID_BUTTON_MACRO_PLAY_MULTIPLE,
                               ID_BUTTON_MACRO_PLAY_WHILEPRESSED, ID_BUTTON_MACRO_PLAY_UNTILPRESSED};
// Runs parallel to kModeButtonIds: entry i is the mode of button i, so both arrays must change
// together.
const int kModeOfButton[4] = {kPlayModeOnce, kPlayModeNTimes, kPlayModeWhileHeld, kPlayModeUntilPressed};

// A mode that a button can set must lie between these two values, or OnOK would replace it with
// kPlayModeOnce.
bool IsPlayMode(int mode)
{
    return mode >= int(kPlayModeOnce) && mode <= int(kPlayModeWhileHeld);
}

} // namespace

CKorinMacroAssignmentPopup::CKorinMacroAssignmentPopup(CWnd* parent, int* playMode, const CStringArray* names,
                                                       int* chosen)
    : CPopupBox(L"SelectMacroPopup.xml", kPopupTemplateId, parent),
      m_playMode(playMode),
      m_names(names),
      m_chosen(chosen)
{
    if (!IsPlayMode(*m_playMode))
        *m_playMode = kPlayModeOnce;
}

void CKorinMacroAssignmentPopup::OnItemsLoaded()
{
    m_list = FillChoiceList(GetItems(), *m_names, *m_chosen);
    for (int i = 0; i < 4; ++i) {
        m_modeButtons[i] = BindItem<CBitmapBtn>(GetItems(), kModeButtonIds[i], GUIITEM_BUTTON);
        if (m_modeButtons[i])
            m_modeButtons[i]->SetTogglesOnClick(true);
    }
    // Comes after the binding loop, because it presses the button of the incoming mode.
    SelectMode(*m_playMode);
}

void CKorinMacroAssignmentPopup::SelectMode(int mode)
{
    *m_playMode = mode;
    for (int i = 0; i < 4; ++i)
        if (m_modeButtons[i])
            m_modeButtons[i]->SetCheck(kModeOfButton[i] == mode);
}

BOOL CKorinMacroAssignmentPopup::OnCommand(WPARAM w, LPARAM l)
{
    // For a command without a control of this page the item is null, the loop is skipped and the
    // base routing decides.
    CGUIItem* item = FindGUIItemByHwnd(GetItems(), reinterpret_cast<HWND>(l));
    for (int i = 0; item && i < 4; ++i) {
        if (item->id == kModeButtonIds[i]) {
            // The button has toggled itself; the group keeps exactly this one down.
            SelectMode(kModeOfButton[i]);
            return FALSE;
        }
    }
    return RouteEntryCommand(w, l);
}

void CKorinMacroAssignmentPopup::OnOK()
{
    if (m_list && m_list->GetCurSel() >= 0)
        *m_chosen = m_list->GetCurSel();
    if (!IsPlayMode(*m_playMode))
        *m_playMode = kPlayModeOnce;
    EndDialog(IDOK);
}
