#pragma once

#include "skin/widgets/MacroEvent.h"

#include "framework/CString.h"

const int kMacroNameChars = 256; // the name field, NUL included

// A named macro with its middleware identity (all-zero until the middleware has it) and events.
class CMacro
{
public:
    CMacro() = default;
    explicit CMacro(LPCWSTR name, const MacroEventVector& events = MacroEventVector());

    LPCWSTR GetName() const { return m_name; }
    LPCWSTR GetKey() const { return m_name; }
    void SetName(LPCWSTR name); // cut to 255 characters
    const GUID& GetGuid() const { return m_id; }
    void SetGuid(const GUID& id) { m_id = id; }
    MacroEventVector& GetEvents() { return m_events; }
    const MacroEventVector& GetEvents() const { return m_events; }
    void SetFilePath(const CString& path) { m_filePath = path; }
    const CString& GetFilePath() const { return m_filePath; }

    // Same identity, names equal ignoring case, and the same events in all their bytes.
    bool operator==(const CMacro& other) const;
    bool operator!=(const CMacro& other) const { return !(*this == other); }

private:
    WCHAR m_name[kMacroNameChars] = {};
    GUID m_id = {};
    MacroEventVector m_events;
    CString m_filePath;
};
