#include "TrayStandInFolder.h"

#include <windows.h>

namespace {

const wchar_t kSettingsKey[] = L"Software\\Velmo\\Ferroglint";

} // namespace

bool InstallTrayStandIn(const std::wstring& folder)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!CopyFileW(TRAY_STAND_IN, (folder + L"\\FerroglintTray.exe").c_str(), FALSE))
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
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
