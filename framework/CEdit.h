/*
 * Wraps the system's EDIT control, passing each request to it as a message. GetLine chains several
 * of them, since the control measures a line by character index but copies it by line number.
 */
#pragma once

#include "framework/CWnd.h"

class CEdit : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"EDIT", L"", style, rect, parent, id);
    }
    // Zero asks for the control's largest limit, not for an empty field.
    void LimitText(int count = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count)); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    void GetSel(int& start, int& end) const
    {
        DWORD s = 0, e = 0;
        // The positions come through the pointers because the message's return value packs them
        // into 16 bits each.
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = static_cast<int>(s);
        end = static_cast<int>(e);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        // 0 and -1 select all the text; a start of -1 removes the selection.
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    // Takes a character's index, not a line number; -1 counts the unselected characters on the
    // lines the selection touches.
    int LineLength(int charIndex = -1) const
    {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(charIndex)));
    }
    // The text of one line; empty when there is none.
    CString GetLine(int line) const;
};

inline CString CEdit::GetLine(int line) const
{
    const int index = static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    if (index < 0)
        return CString();
    const int length = LineLength(index);
    CString text;
    // EM_GETLINE reads the buffer's size from its first word and needs room for at least that.
    LPWSTR buffer = text.GetBuffer(length < 1 ? 1 : length);
    buffer[0] = static_cast<WCHAR>(length);
    const int copied
        = static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
    // EM_GETLINE adds no terminator, so the copied count sets the length; an empty line gives 0.
    text.ReleaseBuffer(length > 0 ? copied : 0);
    return text;
}
