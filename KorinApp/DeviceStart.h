#pragma once

#include "KorinApp/BackgroundTask.h"
#include "keyboard/IKeyboardConfig.h"

#include <windows.h>

// The keyboard's start, on a thread of its own while the main window and its pages load: the
// device connected, the model given the profile list and the keyboard's layout asked for; then,
// once the caller has parsed the definition the model's keys are read by, the model read. One
// reference to the middleware is held throughout, so that the thread's channel to it is made once.
class CDeviceStart
{
public:
    CDeviceStart(IKeyboardDevice* device, IKeyboardConfig* config);
    ~CDeviceStart();
    CDeviceStart(const CDeviceStart&) = delete;
    CDeviceStart& operator=(const CDeviceStart&) = delete;

    void Start();
    // Waits until the device has answered the layout; the layout code's item id (StartupLayoutId).
    int WaitForLayout();
    // Lets the model be read, or ends the start without reading it.
    void AllowRead(bool read);
    // Waits for the end; true when the model was read.
    bool WaitForRead();
    // After the end: the device's load succeeded, and the read too.
    bool Loaded() const { return m_loaded; }
    bool ReadComplete() const { return m_loaded && m_readComplete; }

private:
    void Run();

    IKeyboardDevice* m_device;
    IKeyboardConfig* m_config;
    HANDLE m_layoutKnown;
    HANDLE m_readAllowed;
    DWORD m_starter = 0;
    int m_layoutId = 0;
    bool m_readWanted = false;
    bool m_read = false;
    bool m_loaded = false;
    bool m_readComplete = false;
    CBackgroundTask m_task;
};
