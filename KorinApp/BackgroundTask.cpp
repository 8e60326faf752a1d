/*
 * Hands one function to a new thread, which gets the object itself as its argument, so the object
 * must outlive the thread; joining in the destructor ensures that.
 */
#include "KorinApp/BackgroundTask.h"

#include <objbase.h>
#include <process.h>

CBackgroundTask::~CBackgroundTask()
{
    Wait();
}

void CBackgroundTask::Start(std::function<void()> work)
{
    // m_work is never cleared, so a second Start does nothing, even after Wait.
    if (m_work)
        return;
    m_work = std::move(work);
    m_thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr));
    if (!m_thread)
        m_work();
}

void CBackgroundTask::Wait()
{
    if (!m_thread)
        return;
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

unsigned __stdcall CBackgroundTask::Run(void* task)
{
    // The middleware and the shell both want an apartment on the thread that calls them.
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<CBackgroundTask*>(task)->m_work();
    // A failed initialisation must not be balanced by CoUninitialize.
    if (SUCCEEDED(apartment))
        CoUninitialize();
    return 0;
}
