#include "KorinApp/DeviceStart.h"

#include "KorinApp/StartupSettings.h"
#include "middleware/ComRef.h"

#include "VmMwApi.h"

CDeviceStart::CDeviceStart(IKeyboardDevice* device, IKeyboardConfig* config)
    : m_device(device),
      m_config(config),
      m_layoutKnown(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_readAllowed(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{}

CDeviceStart::~CDeviceStart()
{
    // A start never allowed to read ends without it.
    if (m_readAllowed)
        SetEvent(m_readAllowed);
    m_task.Wait();
    for (HANDLE event : {m_layoutKnown, m_readAllowed})
        if (event)
            CloseHandle(event);
}

void CDeviceStart::Start()
{
    m_starter = GetCurrentThreadId();
    m_task.Start([this] { Run(); });
}

int CDeviceStart::WaitForLayout()
{
    if (m_layoutKnown)
        WaitForSingleObject(m_layoutKnown, INFINITE);
    else
        m_task.Wait();
    return m_layoutId;
}

void CDeviceStart::AllowRead(bool read)
{
    m_readWanted = read;
    if (m_readAllowed)
        SetEvent(m_readAllowed);
}

bool CDeviceStart::WaitForRead()
{
    m_task.Wait();
    return m_read;
}

void CDeviceStart::Run()
{
    CComRef<IDeviceManager> channel;
    CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), channel.PutVoid());
    m_loaded = m_device->LoadConfig(m_config) == TRUE;
    // No popup of this configurator needs the plain keys yet: a configurator that ended without
    // leaving them (ended from outside, or crashed) may have left the keyboard in that mode.
    if (m_device->IsConnected() == TRUE)
        m_device->LeaveRecordMode();
    m_config->SetDevice(m_device);
    m_layoutId = StartupLayoutId(m_device);
    if (m_layoutKnown)
        SetEvent(m_layoutKnown);
    // Run on the caller's own thread (no thread could be made) or without its event, the start
    // leaves the read to the caller.
    if (!m_readAllowed || GetCurrentThreadId() == m_starter)
        return;
    WaitForSingleObject(m_readAllowed, INFINITE);
    if (!m_readWanted)
        return;
    m_readComplete = m_device->Transfer(m_config, kTransferRead, kTransferReadAll) == TRUE;
    m_read = true;
}
