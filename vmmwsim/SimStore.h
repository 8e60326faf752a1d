// The state file. A save writes a new file beside the old one and moves it over the old one in
// one step, so a crash mid-write leaves the previous state whole. A file that cannot be read
// is moved aside (kept for inspection) and a fresh default state is used.
#pragma once
#include <string>
#include "SimState.h"

class SimStore
{
public:
    // VmMwSim.xml in the user's profile folder.
    static std::wstring DefaultPath();

    explicit SimStore(std::wstring path) : path_(std::move(path)) {}
    const std::wstring& Path() const { return path_; }

    // The stored state, or the default state when there is none or it cannot be read; message
    // tells what happened to a bad file.
    SimState Load(std::wstring& message) const;
    bool Save(const SimState& state) const;

private:
    std::wstring path_;
};
