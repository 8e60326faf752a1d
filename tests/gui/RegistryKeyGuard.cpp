/*
 * Tries the path's levels from the top down when made, and on destruction deletes from the first
 * level that did not open.
 */
#include "tests/gui/RegistryKeyGuard.h"

#include <windows.h>

CRegistryKeyGuard::CRegistryKeyGuard(const std::wstring& path)
{
    size_t end = 0;
    while (end != std::wstring::npos) {
        // For "A\B\C" the levels are "A", "A\B" and, once no backslash is left, the whole path.
        end = path.find(L'\\', end + 1);
        const std::wstring level = path.substr(0, end);
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, level.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            m_firstMissing = level;
            return;
        }
        RegCloseKey(key);
    }
}

CRegistryKeyGuard::~CRegistryKeyGuard()
{
    if (m_firstMissing.empty())
        return;
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, m_firstMissing.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, m_firstMissing.c_str());
}
