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

    // IDOK with a chosen path, IDCANCEL otherwise.
    virtual INT_PTR DoModal();

    // The folder the dialog opens in; the system's choice when empty.
    void SetInitialFolder(const CString& folder) { m_initialFolder = folder; }

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;  // name and extension
    CString GetFileTitle() const; // name without extension
    CString GetFileExt() const;   // extension without the dot

    // The filter in the system's form: parts separated by NULs, ending with two.
    static CString SystemFilter(LPCWSTR filter);

protected:
    CString m_path;

private:
    BOOL m_open;
    CString m_defaultExt;
    DWORD m_flags;
    CString m_filter;
    CString m_initialFolder;
    CWnd* m_parent;
};
