#include "framework/CFileDialog.h"

#include "framework/CWnd.h"

#include <commdlg.h>

#include <algorithm>

CFileDialog::CFileDialog(BOOL open, LPCWSTR defaultExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter, CWnd* parent)
    : m_path(fileName),
      m_open(open),
      m_defaultExt(defaultExt),
      m_flags(flags),
      m_filter(SystemFilter(filter)),
      m_parent(parent)
{}

CString CFileDialog::SystemFilter(LPCWSTR filter)
{
    CString result(filter);
    result.Replace(L'|', L'\0');
    // The system reads parts until an empty one: a filter not closed by "||" needs a NUL of its own
    // before the string's terminator, or the system reads past the end.
    if (!result.IsEmpty() && result.GetAt(result.GetLength() - 1) != L'\0')
        result += L'\0';
    return result;
}

INT_PTR CFileDialog::DoModal()
{
    const int capacity = 32768;
    CString path(m_path);
    LPWSTR buffer = path.GetBuffer(capacity);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = capacity;
    ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : m_defaultExt.GetString();
    ofn.lpstrInitialDir = m_initialFolder.IsEmpty() ? nullptr : m_initialFolder.GetString();
    ofn.Flags = m_flags | OFN_EXPLORER;
    const BOOL ok = m_open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    path.ReleaseBuffer();
    if (!ok)
        return IDCANCEL;
    m_path = path;
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    return m_path.Mid(std::max(m_path.ReverseFind(L'\\'), m_path.ReverseFind(L'/')) + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
