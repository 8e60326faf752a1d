#pragma once

#include "framework/CString.h"

// An entry of the middleware's program list, which launch-program keys start: the program's
// path and its middleware identity (all-zero until the middleware has it).
class CVmApp
{
public:
    CVmApp() = default;
    explicit CVmApp(LPCWSTR path) : m_path(path) {}

    const CString& GetPath() const { return m_path; }
    void SetPath(LPCWSTR path) { m_path = path; }
    LPCWSTR GetKey() const { return m_path; }
    const GUID& GetGuid() const { return m_id; }
    void SetGuid(const GUID& id) { m_id = id; }

    // Same identity and the same path, letter case included.
    bool operator==(const CVmApp& other) const { return IsEqualGUID(m_id, other.m_id) && m_path == other.m_path; }
    bool operator!=(const CVmApp& other) const { return !(*this == other); }

private:
    CString m_path;
    GUID m_id = {};
};
