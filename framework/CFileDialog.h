#pragma once

#include "framework/CString.h"

#include <windows.h>

class CWnd;

// The system's open or save dialog. The filter is given as "Text|*.ext|...||".
class CFileDialog
{
public:
    CFileDialog(BOOL open, LPCWSTR defaultExt = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a chosen path, IDCANCEL otherwise. A path typed too long for the system's dialog
    // closes it and comes back as it was typed, made whole with the dialog's folder, for the
    // caller to refuse: the system's dialog itself overruns its own buffers on such text.
    virtual INT_PTR DoModal();

    // The folder the dialog opens in; the system's choice when empty.
    void SetInitialFolder(const CString& folder) { m_initialFolder = folder; }

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;  // name and extension
    CString GetFileTitle() const; // name without extension
    CString GetFileExt() const;   // extension without the dot

    // The filter in the system's form: parts separated by NULs, ending with two.
    static CString SystemFilter(LPCWSTR filter);

    // The path the system's dialog would build from a typed text, and whether it is too long for it.
    static CString WholePath(const CString& typed, const CString& folder);
    static bool TooLongForTheDialog(const CString& path, const CString& defaultExt);

protected:
    CString m_path;

private:
    static UINT_PTR CALLBACK HookProc(HWND child, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK DialogSubclassProc(HWND dialog, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                               DWORD_PTR self);
    bool TakeTooLongPath(HWND dialog);

    bool m_tookTooLongPath = false;
    BOOL m_open;
    CString m_defaultExt;
    DWORD m_flags;
    CString m_filter;
    CString m_initialFolder;
    CWnd* m_parent;
};
