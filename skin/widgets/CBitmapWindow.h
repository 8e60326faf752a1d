#pragma once

#include "framework/CBitmap.h"
#include "framework/CWnd.h"
#include "skin/GUIItem.h"
#include "skin/widgets/CSkinToolTip.h"
#include "skin/SkinAttributes.h"

class CDC;
class CFont;

// The assignment display (BITMAPWINDOW): a close-up of the selected key taken from the key item's
// own pictures and, under it, a strip with an icon for the kind of assignment and the assignment's
// text, shortened with "..." to fit. Each setter repaints the display when what it shows changes.
class CBitmapWindow : public CWnd, public CGUIItem
{
public:
    CBitmapWindow();
    ~CBitmapWindow() override = default;

    // area is required: its size fixes the display area; the others may be NULL.
    void SetBitmaps(CBitmap* area, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* mask);
    // Nothing while locked; otherwise the text in the current language, case rule, first "\n" a line break.
    void SetText(LPCWSTR text);
    const CString& GetText() const { return m_text; }
    void SetToolTipText(LPCWSTR text);
    // The key shown: its close-up (NULL for none), its name drawn on it, whether it has an
    // assignment of its own (the close-up then shows the down picture) and the kind of that
    // assignment (the strip's icon).
    void ShowKey(const STATEBITMAPSET* picture, const CString& label, bool assigned, int assignmentKind);
    // Locked, the display keeps its text and shows the down face.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    // Whether an assignment's text shows the line above the strip.
    void SetShowAssignment(bool show);

    BOOL OnCommand(WPARAM w, LPARAM l) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The colour the display area is filled with, under the key picture and the strip.
    static constexpr COLORREF kAreaColour = 0x000000;
    // The display area: the client rectangle grown on each side by (area size - client size).
    static CRect DisplayArea(const RECT& client, SIZE area);
    // The icon file for an assignment kind.
    static LPCWSTR IconFileName(int assignmentKind);
    // Cuts text, one character at a time, until it and the icon fit width, then appends "...";
    // measure gives a text's width. Ends at the latest with the text empty.
    static CString ShortenText(const CString& text, int iconWidth, int width, int (*measure)(const CString&, void*),
                               void* context);

    // Set by the skin.
    BYTE m_case = 0;
    UINT m_textFormat = 0;
    CFont* m_font = nullptr; // not owned
    COLORREF m_textColour = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return FALSE; }
    LRESULT OnKillFocus(WPARAM, LPARAM);

    // Draws the key picture into the upper part of the display area, and the key's name on it.
    void DrawKeyPicture(CDC& face, const CRect& area);
    // The window's font, or one made for this paint in perPaint.
    HFONT TextFont(CFont* perPaint);
    // Draws the strip (icon and text) into the lower part.
    void DrawStrip(CDC& face, const CRect& area, const CRect& client);

    const STATEBITMAPSET* m_keyPicture = nullptr;
    CString m_keyLabel;
    bool m_keyAssigned = false;
    int m_assignmentKind = 0;
    bool m_locked = false;
    bool m_showAssignment = false;
    CBitmap m_areaBitmap;
    CBitmap m_normalBitmap;
    CBitmap m_overBitmap;
    CBitmap m_downBitmap;
    CString m_text;
    CRect m_displayArea;
    CSkinToolTip m_toolTip;
};
