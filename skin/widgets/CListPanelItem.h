#pragma once

#include "skin/GUIItem.h"
#include "skin/widgets/ListPanelEntry.h"

class CWnd;

// A list described by a skin page (LISTPANEL) and shown on demand as a modal list panel: the
// sub-list of a drop-down entry, or the context menu of a list. It has no window of its own.
class CListPanelItem : public CGUIItem, public CListPanelLook
{
public:
    CListPanelItem(int width, int height);
    ~CListPanelItem() override = default;

    // The dialog template its panels are made from; the program sets its popup template.
    static void SetPopupTemplate(UINT templateId);

    void SetEntries(const ListPanelEntries& entries) { m_entries = entries; }
    const ListPanelEntries& GetEntries() const { return m_entries; }
    CString GetText(int index) const;
    int GetCurSel() const { return FindEntryText(m_entries, m_selectedText); }
    BOOL SetCurSelByIndex(int index);
    void ClearSelection() { m_selectedText.Empty(); }

    // Opens the list modally at anchor's client origin + (x, y), height pixels high (0: its own
    // height), over its owner window; the chosen entry's identifier, or -1 for no choice.
    int ShowList(CWnd* anchor, int height, int x, int y);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    bool m_sorted = false;

private:
    CString m_selectedText;
    int m_width;
    int m_height;
    ListPanelEntries m_entries;
};
