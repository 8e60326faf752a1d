#include "TrayStandInFolder.h"

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";
// What the stand-in writes beside itself (TrayStandIn.cpp).
const wchar_t kRecord[] = L"\\started.txt";

} // namespace

bool InstallTrayStandIn(const std::wstring& folder)
{
    // The result is ignored because the folder may exist already; if it cannot be made, the copy
    // below fails.
    CreateDirectoryW(folder.c_str(), nullptr);
    // An old record would pass for a new start.
    DeleteFileW((folder + kRecord).c_str());
    if (!CopyFileW(TRAY_STAND_IN, (folder + L"\\FerroglintTray.exe").c_str(), FALSE))
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    // The value ends in a backslash, so the folder must be passed without one.
    const std::wstring value = folder + L"\\";
    const LSTATUS written = RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                           DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

void ForgetInstallFolder()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"InstallDir");
        RegCloseKey(key);
    }
}

std::wstring TrayStandInStartedFrom(const std::wstring& folder)
{
    std::wstring path;
    if (FILE* record = _wfopen((folder + kRecord).c_str(), L"r, ccs=UTF-8")) {
        wchar_t line[MAX_PATH * 4] = {};
        // An empty record leaves the path empty, just like a missing one.
        if (fgetws(line, int(std::size(line)), record))
            path = line;
        fclose(record);
    }
    return path;
}
