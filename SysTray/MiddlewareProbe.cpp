#include "SysTray/MiddlewareProbe.h"

#include "middleware/ComRef.h"

#include "VmMwApi.h"

struct CMiddlewareProbe::Shared
{
    // Set by the probe to ask, to end; set by the thread once its call has come back.
    HANDLE ask = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared()
    {
        for (HANDLE event : {ask, quit, answered})
            if (event)
                CloseHandle(event);
    }
    bool Made() const { return ask && quit && answered; }
};

namespace {

// Any answer, a failure included, shows that the middleware is not stuck.
HRESULT AskOnce(CComRef<IDeviceManager>& manager)
{
    if (!manager) {
        const HRESULT made
            = CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), manager.PutVoid());
        if (FAILED(made))
            return made;
    }
    CComRef<IDevice> device;
    return manager->GetDevice(0, device.Put());
}

DWORD WINAPI AskMiddleware(void* parameter)
{
    // The thread's own reference: the events stay while it may still set them.
    std::unique_ptr<std::shared_ptr<CMiddlewareProbe::Shared>> owned(
        static_cast<std::shared_ptr<CMiddlewareProbe::Shared>*>(parameter));
    const std::shared_ptr<CMiddlewareProbe::Shared>& shared = *owned;
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    {
        CComRef<IDeviceManager> manager;
        const HANDLE events[] = {shared->quit, shared->ask};
        while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            // A failure through a kept connection may be a middleware restarted since: one more
            // try on a fresh connection tells.
            const bool kept = bool(manager);
            if (com && FAILED(AskOnce(manager)) && kept) {
                manager.Release();
                AskOnce(manager);
            }
            SetEvent(shared->answered);
        }
    }
    if (com)
        CoUninitialize();
    return 0;
}

} // namespace

CMiddlewareProbe::~CMiddlewareProbe()
{
    if (!m_thread)
        return;
    SetEvent(m_shared->quit);
    // A thread stuck in a call is left to the end of the process; an idle one lets its connection go.
    if (!m_askedAt || WaitForSingleObject(m_shared->answered, 0) == WAIT_OBJECT_0)
        WaitForSingleObject(m_thread, kHungMs);
    CloseHandle(m_thread);
}

bool CMiddlewareProbe::Start()
{
    m_shared = std::make_shared<Shared>();
    if (!m_shared->Made())
        return false;
    auto* forThread = new std::shared_ptr<Shared>(m_shared);
    m_thread = CreateThread(nullptr, 0, AskMiddleware, forThread, 0, nullptr);
    if (!m_thread)
        delete forThread;
    return m_thread != nullptr;
}

bool CMiddlewareProbe::Answers()
{
    // Without a thread to ask on, the tray goes on as it would without the probe.
    if (!m_thread && !Start())
        return true;
    if (!m_askedAt || WaitForSingleObject(m_shared->answered, 0) == WAIT_OBJECT_0) {
        ResetEvent(m_shared->answered);
        m_askedAt = GetTickCount64();
        SetEvent(m_shared->ask);
    }
    const ULONGLONG waited = GetTickCount64() - m_askedAt;
    const DWORD left = waited < kHungMs ? DWORD(kHungMs - waited) : 0;
    return WaitForSingleObject(m_shared->answered, left) == WAIT_OBJECT_0;
}
