#include "framework/CFileDialog.h"

#include "framework/CWnd.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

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

CString CFileDialog::WholePath(const CString& typed, const CString& folder)
{
    // As the system's dialog reads it: a text from the root or with a drive stands alone.
    const bool standsAlone
        = (!typed.IsEmpty() && typed.GetAt(0) == L'\\') || (typed.GetLength() > 1 && typed.GetAt(1) == L':');
    if (standsAlone || folder.IsEmpty())
        return typed;
    const wchar_t last = folder.GetAt(folder.GetLength() - 1);
    return folder + (last == L'\\' || last == L'/' ? L"" : L"\\") + typed;
}

bool CFileDialog::TooLongForTheDialog(const CString& path, const CString& defaultExt)
{
    // The dialog may add the default extension with its dot before the path's terminator.
    const int added = defaultExt.IsEmpty() ? 0 : defaultExt.GetLength() + 1;
    return path.GetLength() + added + 1 > MAX_PATH;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND child, UINT message, WPARAM, LPARAM l)
{
    // The hook's dialog is a child of the system's; its OK is handled by the parent, which the
    // subclass sees first.
    if (message == WM_INITDIALOG && l) {
        auto* self = reinterpret_cast<CFileDialog*>(reinterpret_cast<const OPENFILENAMEW*>(l)->lCustData);
        if (self)
            SetWindowSubclass(GetParent(child), DialogSubclassProc, 0, DWORD_PTR(self));
    }
    return 0;
}

LRESULT CALLBACK CFileDialog::DialogSubclassProc(HWND dialog, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                                 DWORD_PTR self)
{
    if (message == WM_COMMAND && LOWORD(w) == IDOK && reinterpret_cast<CFileDialog*>(self)->TakeTooLongPath(dialog))
        return 0;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(dialog, DialogSubclassProc, 0);
    return DefSubclassProc(dialog, message, w, l);
}

bool CFileDialog::TakeTooLongPath(HWND dialog)
{
    // The name field: a combo box in the explorer-style dialog, an edit field in others.
    HWND field = GetDlgItem(dialog, cmb13);
    if (!field)
        field = GetDlgItem(dialog, edt1);
    if (!field)
        return false;
    CString typed;
    const int length = GetWindowTextLengthW(field);
    GetWindowTextW(field, typed.GetBuffer(length + 1), length + 1);
    typed.ReleaseBuffer();
    CString folder;
    const int capacity = 32768;
    SendMessageW(dialog, CDM_GETFOLDERPATH, capacity, LPARAM(folder.GetBuffer(capacity)));
    folder.ReleaseBuffer();
    const CString path = WholePath(typed, folder);
    if (!TooLongForTheDialog(path, m_defaultExt))
        return false;
    m_path = path;
    m_tookTooLongPath = true;
    EndDialog(dialog, IDCANCEL);
    return true;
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
    // The hook takes the typed text before the dialog does; a hooked dialog is sized only when asked.
    ofn.Flags = m_flags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    ofn.lpfnHook = HookProc;
    ofn.lCustData = LPARAM(this);
    m_tookTooLongPath = false;
    const BOOL ok = m_open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    path.ReleaseBuffer();
    if (m_tookTooLongPath)
        return IDOK;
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
