#pragma once

#include "framework/CStatic.h"
#include "skin/GUIItem.h"
#include "skin/SkinAttributes.h"
#include "skin/widgets/ListPanelEntry.h"

#include <commctrl.h>

class CFont;

// The toolkit's drop-down field (COMBO): a skinned field that opens its list modally right below
// itself when clicked; an entry may carry a sub-list that opens to the right of it, and the field
// then shows the entry's text, ": " and the sub-entry's text.
class CDropdownListItem : public CStatic, public CGUIItem, public CListPanelLook
{
public:
    CDropdownListItem();
    ~CDropdownListItem() override = default;

    // The dialog template the drop-downs' lists are made from; the program sets its popup template.
    static void SetPopupTemplate(UINT templateId);

    int AddString(LPCWSTR text);
    // Inserts before index; FALSE for an index outside 0..count.
    BOOL InsertString(int index, LPCWSTR text);
    void ResetContent() { m_entries.clear(); }
    CString GetText(int index) const;
    int FindItem(const LVFINDINFOW* find) const;
    int GetCurSel() const { return FindEntryText(m_entries, m_selectedText); }
    BOOL SetCurSel(int index, LPCWSTR second = nullptr);
    // No entry chosen: the field shows nothing.
    void ClearSelection();
    int GetCount() const { return int(m_entries.size()); }
    ListPanelEntries& GetEntries() { return m_entries; }
    // The field's text as it shows it.
    CString GetDisplayText() const;
    void SetGap(int blanks);

    // Opens the list and takes the choice.
    void OpenDropdownList();

    // Where the arrow's first (widest) line starts in a field of this client size.
    static POINT ArrowOrigin(const RECT& client);

    // A disabled field shows its disabled colours and opens no list; repaints when it changes.
    void SetDisabled(bool disabled);

    // Set by the skin.
    RECT m_skinRect = {};
    RECT m_popupRect = {};
    int m_listHeight = 0;
    COLORREF m_disabledBackColour = 0;
    COLORREF m_disabledBorderColour = 0;
    COLORREF m_disabledTextColour = 0;
    bool m_sorted = false;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);
    LRESULT OnLButtonDblClk(WPARAM, LPARAM) { return Default(); }
    // Only stores the text: the static control's own handler would draw it at once in its own way.
    LRESULT OnSetText(WPARAM w, LPARAM l) { return ::DefWindowProcW(m_hWnd, WM_SETTEXT, w, l); }
    // Likewise for the window being enabled or disabled: painted again the field's own way.
    LRESULT OnEnable(WPARAM, LPARAM)
    {
        Invalidate(FALSE);
        return 0;
    }

    bool m_disabled = false;
    CString m_selectedText;
    CString m_secondText;
    CString m_gap;
    ListPanelEntries m_entries;
};
