#pragma once

#include "tests/gui/RegistryKeyGuard.h"

#include <windows.h>

#include <string>

// The product's settings key for one test: made empty when the test starts (scripts/run leaves
// the installation folder in it) and taken out again, with the vendor key above it when the test
// made that too, so that other programs' tests of the vendor key find it as they left it.
class CSettingsKey
{
public:
    CSettingsKey();
    ~CSettingsKey();
    CSettingsKey(const CSettingsKey&) = delete;
    CSettingsKey& operator=(const CSettingsKey&) = delete;

    bool Set(LPCWSTR name, DWORD type, const void* data, DWORD bytes) const;
    bool SetText(LPCWSTR name, const std::wstring& text) const;

private:
    CRegistryKeyGuard m_vendorKey;
    HKEY m_key = nullptr;
};
