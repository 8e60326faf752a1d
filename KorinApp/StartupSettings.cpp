/*
 * Start-up helpers that turn missing or unusual input into a defined result: an error code, an
 * empty string, a default id or -1.
 */
#include "KorinApp/StartupSettings.h"

#include "skin/SkinVocabulary.h"

#include <vector>

const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";

LONG ReadRegistryString(HKEY key, LPCWSTR name, CString* value)
{
    value->Empty();
    // One character more than the limit shows a text too long to take.
    std::vector<wchar_t> buffer(kMaxRegistryChars + 2, L'\0');
    DWORD type = 0;
    DWORD bytes = DWORD(buffer.size() * sizeof(wchar_t));
    const LONG status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (status != ERROR_SUCCESS)
        return status;
    if (type != REG_SZ || bytes % sizeof(wchar_t) != 0)
        return ERROR_INVALID_DATA;
    // Stored terminators are optional and may be several, so they are stripped before the length
    // is judged. A text of 260 characters fits the 261-character buffer and is refused here; a
    // longer one already fails in the query.
    size_t length = bytes / sizeof(wchar_t);
    while (length > 0 && buffer[length - 1] == L'\0')
        --length;
    if (length > kMaxRegistryChars)
        return ERROR_MORE_DATA;
    buffer[length] = L'\0';
    *value = buffer.data();
    return ERROR_SUCCESS;
}

CString GetExecutableFolder()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return CString();
        // A truncated path returns the full buffer size, so only a smaller length proves that the
        // path is whole; otherwise the buffer doubles, 260 to 520 and so on.
        if (length < path.size())
            break;
        path.resize(path.size() * 2);
    }
    CString folder = path.data();
    const int slash = folder.ReverseFind(L'\\');
    // The backslash is kept, so a file name can be appended directly.
    return slash >= 0 ? folder.Left(slash + 1) : CString();
}

int ChooseLanguageId(bool valueRead, LPCWSTR languageName)
{
    return valueRead ? LookupLanguageId(languageName) : kFirstLanguageId;
}

int SelectableLanguageId(int chosenId)
{
    return chosenId >= kFirstLanguageId && chosenId <= kLastLanguageId ? chosenId : -1;
}

CString TrimInstallDir(const CString& installDir)
{
    const int length = installDir.GetLength();
    if (length > 0 && installDir.GetAt(length - 1) == L'\\')
        return installDir.Left(length - 1);
    return installDir;
}

CString TrayProgramPath(const CString& folder)
{
    CString path = folder;
    if (path.GetLength() > 0 && path.GetAt(path.GetLength() - 1) != L'\\')
        path += L"\\";
    return path + L"FerroglintTray.exe";
}

int StartupLayoutId(IKeyboardDevice* device)
{
    int code = 0;
    // The code is looked up only after a successful read; otherwise the default layout applies.
    if (device && device->IsConnected() == TRUE && device->GetKeyboardLayout(&code))
        return LookupKeyboardLayoutItemId(code);
    return kFirstLayoutId;
}
