#pragma once

#include <string>

// Puts an HKEY_LOCAL_MACHINE key back as a test found it, as far as its existence goes: the first
// level of the path that was missing when the guard was made is deleted with everything under it
// when the guard ends, whether the test or the program under test made it. Keys that were there
// are left, so that other programs' tests that share a vendor key find it as they left it.
class CRegistryKeyGuard
{
public:
    explicit CRegistryKeyGuard(const std::wstring& path);
    ~CRegistryKeyGuard();
    CRegistryKeyGuard(const CRegistryKeyGuard&) = delete;
    CRegistryKeyGuard& operator=(const CRegistryKeyGuard&) = delete;

private:
    std::wstring m_firstMissing;
};
