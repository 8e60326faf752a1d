// The state file. A save writes a new file beside the old one and moves it over the old one in
// one step, so a crash mid-write leaves the previous state whole. A file that cannot be read
// is moved aside (kept for inspection) and a fresh default state is used.
#pragma once
#include <windows.h>
#include <string>
#include "vmmwsim/SimState.h"

class CSimStore
{
public:
    // VmMwSim.xml in the user's profile folder.
    static std::wstring DefaultPath();

    // S_OK when the state can be kept at path: not empty, not a folder, and a file can be made
    // beside it (the save's new file); otherwise why not.
    static HRESULT CheckUsable(const std::wstring& path);

    explicit CSimStore(std::wstring path) : m_path(std::move(path)) {}
    const std::wstring& Path() const { return m_path; }

    // The stored state, or the default state when there is none or it cannot be read; message
    // tells what happened to a bad file.
    CSimState Load(std::wstring& message) const;
    bool Save(const CSimState& state) const;

private:
    std::wstring m_path;
};
