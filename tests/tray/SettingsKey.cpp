/*
 * Gives a test an empty settings key under HKEY_LOCAL_MACHINE and deletes it afterwards, leaving
 * the vendor key above to its guard.
 */
#include "SettingsKey.h"

#include "SysTray/PcManager.h"

namespace {
const wchar_t kVendorKey[] = L"Software\\Velmo";
}

CSettingsKey::CSettingsKey() : m_vendorKey(kVendorKey)
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSettingsKey);
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
}

CSettingsKey::~CSettingsKey()
{
    if (m_key)
        RegCloseKey(m_key);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSettingsKey);
}

bool CSettingsKey::Set(LPCWSTR name, DWORD type, const void* data, DWORD bytes) const
{
    return m_key && RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
}

bool CSettingsKey::SetText(LPCWSTR name, const std::wstring& text) const
{
    // The size includes the terminator: "German" is stored as 7 * 2 = 14 bytes.
    return Set(name, REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}
