#include "SysTray/MiddlewareProbe.h"

#include "middleware/ComRef.h"

#include "VmMwApi.h"

namespace {

DWORD WINAPI AskMiddleware(void* answered)
{
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        {
            CComRef<IDeviceManager> manager;
            CComRef<IDevice> device;
            if (SUCCEEDED(CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager),
                                           manager.PutVoid())))
                manager->GetDevice(0, device.Put());
        }
        CoUninitialize();
    }
    SetEvent(static_cast<HANDLE>(answered));
    CloseHandle(static_cast<HANDLE>(answered));
    return 0;
}

} // namespace

CMiddlewareProbe::~CMiddlewareProbe()
{
    if (m_answered)
        CloseHandle(m_answered);
}

bool CMiddlewareProbe::IsHung() const
{
    return m_answered && WaitForSingleObject(m_answered, 0) != WAIT_OBJECT_0;
}

bool CMiddlewareProbe::Answers(DWORD timeoutMs)
{
    if (IsHung())
        return false;
    if (m_answered)
        CloseHandle(m_answered);
    m_answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE forThread = nullptr;
    HANDLE thread = nullptr;
    if (m_answered
        && DuplicateHandle(GetCurrentProcess(), m_answered, GetCurrentProcess(), &forThread, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        thread = CreateThread(nullptr, 0, AskMiddleware, forThread, 0, nullptr);
    if (!thread) {
        // Without a thread to ask on, the tray goes on as it would without the probe.
        if (forThread)
            CloseHandle(forThread);
        if (m_answered)
            CloseHandle(m_answered);
        m_answered = nullptr;
        return true;
    }
    CloseHandle(thread);
    return WaitForSingleObject(m_answered, timeoutMs) == WAIT_OBJECT_0;
}
