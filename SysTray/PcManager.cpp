/*
 * Reads text settings from the registry, looks up processes by image name, and uses both to start,
 * find and end the configurator. ForEachProcess is the one walk over the running processes; the
 * lookups differ only in the visitor they pass to it. Starting takes the folder from the
 * "InstallDir" setting, while ending compares against the path built from GetProgramFolder.
 * Nothing is kept between calls, so each answer is a snapshot that may be out of date by the time
 * it is used.
 */
#include "SysTray/PcManager.h"

#include "skin/ProgramFolder.h"

#include <shellapi.h>
#include <tlhelp32.h>

const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";
const wchar_t kConfiguratorImage[] = L"FerroglintConfig.exe";

namespace {

constexpr DWORD kMaxValueChars = 255;

// Closes a handle when it goes.
class CHandle
{
public:
    // CreateToolhelp32Snapshot fails with INVALID_HANDLE_VALUE, OpenProcess with null; storing
    // null for both lets one test serve either.
    explicit CHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~CHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    HANDLE m_handle;
};

// Calls visit(entry) for every process until it returns true; FALSE when none did or there is
// no snapshot.
template <class F> BOOL ForEachProcess(F visit)
{
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return FALSE;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
        if (visit(entry))
            return TRUE;
    return FALSE;
}

CString FullImagePath(HANDLE process)
{
    CString path;
    // The buffer doubles from 260 characters while the call reports it too small: 520, 1040 and so
    // on up to 33280, the last try. Any other error ends the loop at once, and the result is then
    // an empty path.
    DWORD size = MAX_PATH;
    for (;;) {
        DWORD got = size;
        if (QueryFullProcessImageNameW(process, 0, path.GetBuffer(int(size)), &got)) {
            path.ReleaseBuffer(int(got));
            return path;
        }
        path.ReleaseBuffer(0);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size > 32768)
            return path;
        size *= 2;
    }
}

bool SamePath(const CString& a, const CString& b)
{
    // Ordinal and without regard to case, so the result doesn't depend on the user's locale.
    return CompareStringOrdinal(a, a.GetLength(), b, b.GetLength(), TRUE) == CSTR_EQUAL;
}

} // namespace

BOOL ReadSettingText(LPCWSTR valueName, CString* text)
{
    // Reading the settings leaves the registry as it was: a missing key is not made.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    wchar_t buffer[kMaxValueChars + 1] = {};
    DWORD type = 0;
    // One character fewer than the buffer holds is offered, which leaves room for the terminator.
    // A longer value makes the query fail, so it is refused, not cut.
    DWORD bytes = kMaxValueChars * sizeof(wchar_t);
    const LONG read = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    // Text only; a value stored without its terminator ends where its bytes end.
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    // "de" stored without a terminator is 4 bytes, so index 2 is zeroed; with one it is 6 bytes,
    // and index 3 is zeroed after the stored terminator.
    buffer[bytes / sizeof(wchar_t)] = 0;
    *text = buffer;
    return TRUE;
}

BOOL ReadLanguageSetting(CString* name)
{
    return ReadSettingText(L"Language", name);
}

BOOL GetProcessImageName(DWORD processId, CString* name)
{
    // When no process has the id, the result is FALSE and name keeps what it held.
    return ForEachProcess([&](const PROCESSENTRY32W& entry) {
        if (entry.th32ProcessID != processId)
            return false;
        *name = entry.szExeFile;
        return true;
    });
}

CString GetForegroundImageName()
{
    CString name;
    HWND foreground = GetForegroundWindow();
    DWORD processId = 0;
    if (foreground && GetWindowThreadProcessId(foreground, &processId))
        GetProcessImageName(processId, &name);
    return name;
}

BOOL IsForegroundProgram(LPCWSTR programName)
{
    const CString image = GetForegroundImageName();
    // The test for an empty image keeps an empty programName from matching when there is no
    // foreground process.
    return !image.IsEmpty() && image == programName ? TRUE : FALSE;
}

BOOL StartConfigurator()
{
    CString folder;
    if (!ReadSettingText(L"InstallDir", &folder) || folder.IsEmpty())
        return FALSE;
    // "C:\App\" becomes "C:\App", so that joining the file name below gives a single backslash.
    if (folder.GetAt(folder.GetLength() - 1) == L'\\')
        folder = folder.Left(folder.GetLength() - 1);
    // By its full path, from that folder only: never whatever the search path offers.
    const CString program = folder + L"\\" + kConfiguratorImage;
    const DWORD attributes = GetFileAttributesW(program);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", program, nullptr, folder, SW_SHOWNORMAL);
    // ShellExecuteW returns a value above 32 on success and an error code otherwise; it is not a
    // real instance handle.
    return reinterpret_cast<INT_PTR>(result) > 32 ? TRUE : FALSE;
}

BOOL IsConfiguratorRunning()
{
    // Matches by file name alone, so a configurator running from another folder counts too, unlike
    // in TerminateConfigurator.
    return ForEachProcess(
        [](const PROCESSENTRY32W& entry) { return wcscmp(entry.szExeFile, kConfiguratorImage) == 0; });
}

CString OwnConfiguratorPath()
{
    // No separator is added here, so the folder has to end in a backslash.
    return GetProgramFolder() + kConfiguratorImage;
}

BOOL TerminateConfigurator()
{
    // Only the configurator of this installation, with no more rights than ending it needs.
    const CString own = OwnConfiguratorPath();
    BOOL ended = FALSE;
    ForEachProcess([&](const PROCESSENTRY32W& entry) {
        // Comparing the name first means that only processes called like the configurator are
        // opened. One that can't be opened or runs from elsewhere is passed over, and the search
        // goes on.
        if (wcscmp(entry.szExeFile, kConfiguratorImage) != 0)
            return false;
        CHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        if (!process || !SamePath(FullImagePath(process.Get()), own))
            return false;
        // The walk stops at the first match even if ending it fails, which is why ended and not
        // the walk's result is returned. TerminateProcess doesn't wait: the process may still
        // exist for a moment after TRUE.
        ended = TerminateProcess(process.Get(), 1);
        return true;
    });
    return ended;
}
