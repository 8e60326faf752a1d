#pragma once

#include <windows.h>

#include <vector>

// The process's one raw-input registration: keyboard and mouse usages on the generic-desktop page,
// delivered to one window. Refused while a registration holds, so only one window records at a time.
class CRawInputRegistration
{
public:
    CRawInputRegistration() = default;
    ~CRawInputRegistration();
    CRawInputRegistration(const CRawInputRegistration&) = delete;
    CRawInputRegistration& operator=(const CRawInputRegistration&) = delete;

    void AddUsage(USHORT usage);
    BOOL Register(HWND target);
    void Unregister();

    bool IsRegistered() const { return m_registered; }

private:
    std::vector<USHORT> m_usages;
    std::vector<RAWINPUTDEVICE> m_devices; // empty: not built
    bool m_registered = false;
};

CRawInputRegistration& GetRawInputRegistration();
