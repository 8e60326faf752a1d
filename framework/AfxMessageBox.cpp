/*
 * Takes the caption from the module path on each call: "C:\App\Tool.exe" gives "Tool". A null text
 * shows as an empty message.
 */
#include "framework/AfxMessageBox.h"

#include "framework/CString.h"

int AfxMessageBox(LPCWSTR text, UINT type)
{
    CString path;
    const DWORD length = GetModuleFileNameW(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH + 1);
    path.ReleaseBuffer(static_cast<int>(length));
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
        name = name.Left(dot);
    return MessageBoxW(GetActiveWindow(), text ? text : L"", name, type);
}
