#include "skin/RawInputRegistration.h"

#include <algorithm>

namespace {

constexpr USHORT kGenericDesktopPage = 1;
constexpr USHORT kMouseUsage = 2;

} // namespace

CRawInputRegistration::~CRawInputRegistration()
{
    Unregister();
}

void CRawInputRegistration::AddUsage(USHORT usage)
{
    if (std::find(m_usages.begin(), m_usages.end(), usage) == m_usages.end())
        m_usages.push_back(usage);
}

BOOL CRawInputRegistration::Register(HWND target)
{
    if (m_registered || !m_devices.empty() || !target || m_usages.empty())
        return FALSE;
    for (USHORT usage : m_usages) {
        RAWINPUTDEVICE device = {};
        device.usUsagePage = kGenericDesktopPage;
        device.usUsage = usage;
        // Legacy key messages are suppressed while the keyboard is recorded; the mouse keeps its own.
        device.dwFlags = usage == kMouseUsage ? RIDEV_INPUTSINK : RIDEV_INPUTSINK | RIDEV_NOLEGACY;
        device.hwndTarget = target;
        m_devices.push_back(device);
    }
    m_registered = RegisterRawInputDevices(m_devices.data(), UINT(m_devices.size()), sizeof(RAWINPUTDEVICE)) != FALSE;
    return m_registered;
}

void CRawInputRegistration::Unregister()
{
    if (!m_devices.empty()) {
        for (RAWINPUTDEVICE& device : m_devices) {
            device.dwFlags = RIDEV_REMOVE;
            device.hwndTarget = nullptr;
        }
        RegisterRawInputDevices(m_devices.data(), UINT(m_devices.size()), sizeof(RAWINPUTDEVICE));
        m_devices.clear();
    }
    m_usages.clear();
    m_registered = false;
}

CRawInputRegistration& GetRawInputRegistration()
{
    static CRawInputRegistration registration;
    return registration;
}
