/*
 * Ties the simulator together around one hidden window, whose messages drive saving, event
 * delivery and the idle and quit timers. Start must create that window before state changes are
 * made, because Changed relies on it for the save timer. Methods enter through Enter, edit
 * m_state, and call Changed; Flush later writes the state to the store. Events are handed to the
 * hub under a source name built by Source or ProfileSource, which must match the name used when
 * sinks connect.
 */
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimPins.h"
#include "vmmwsim/SimModule.h"
#include "vmmwsim/SimStateXml.h"

namespace {
// Restarted by each change: changes at 0, 60 and 120 ms lead to one save at about 220 ms.
const UINT kSaveDelayMs = 100;
// How long the end waits for the event delivery threads to let go of their sinks.
const DWORD kDeliveryEndMs = 5000;
} // namespace

CSim& CSim::Get()
{
    static CSim sim;
    return sim;
}

bool CSim::Start()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VmMwSimWindow";
    RegisterClassW(&windowClass);
    // HWND_MESSAGE makes a message-only window: it is never shown and receives no broadcasts, but
    // posted messages and timers work.
    m_window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
    if (!m_window)
        return false;
    m_events.SetWindow(m_window, kEventMessage, kSinkGoneMessage);
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"VMMWSIM_STATE", path, MAX_PATH);
    // The call returns 0 for an unset variable and the needed size for one that does not fit. A
    // 259-character path is used; a 260-character one returns 261 and the default store stays.
    if (length > 0 && length < MAX_PATH)
        m_store = CSimStore(path);
    Load();
    return true;
}

void CSim::Stop()
{
    // Saving comes first, so the state is written before the wait for event deliveries, which can
    // take up to kDeliveryEndMs.
    Flush();
    if (!m_events.Stop(kDeliveryEndMs))
        m_log.Write(L"an event delivery is still waiting for a subscriber that does not answer");
}

void CSim::Load()
{
    std::wstring message;
    m_state = m_store.Load(message);
    if (!message.empty())
        m_log.Write(message);
    // What was just loaded matches the store, so nothing is pending; a message from the load is
    // only logged.
    m_dirty = false;
}

HRESULT CSim::Enter(const wchar_t* method)
{
    HRESULT hr = m_faults.Check(method);
    m_log.Call(method, hr);
    return hr;
}

HRESULT CSim::Enter(const wchar_t* method, size_t device)
{
    // The fault check and the log entry come first. An injected failure therefore wins over the
    // unplugged error, and a call refused only because the device is unplugged is logged with the
    // fault check's result.
    HRESULT hr = Enter(method);
    if (SUCCEEDED(hr) && !m_state.devices[device].present)
        hr = HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    return hr;
}

void CSim::Changed()
{
    m_dirty = true;
    SetTimer(m_window, kSaveTimer, kSaveDelayMs, nullptr);
}

void CSim::Flush()
{
    // A window timer repeats until killed, so it is stopped even when there is nothing to save.
    // After a failed save m_dirty stays set, and the next Changed or Flush tries again.
    KillTimer(m_window, kSaveTimer);
    if (!m_dirty)
        return;
    if (m_store.Save(m_state))
        m_dirty = false;
    else
        m_log.Write(L"cannot save the state to " + m_store.Path());
}

void CSim::Reset(LONG seed)
{
    m_state = CSimState::Defaults(seed);
    Changed();
}

void CSim::UseStateFile(const std::wstring& path)
{
    // Must precede the switch: Load replaces m_state and clears m_dirty, so pending changes would
    // otherwise never reach the old file.
    Flush();
    m_store = CSimStore(path.empty() ? CSimStore::DefaultPath() : path);
    Load();
}

HRESULT CSim::CopyString(const std::wstring& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    // Counts the terminating NUL: "abc" needs 4 units, which is 8 bytes.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out)
        return E_OUTOFMEMORY;
    memcpy(*out, text.c_str(), bytes);
    return S_OK;
}

std::wstring CSim::Source(size_t device, const wchar_t* what)
{
    // For example, device 0 and "profiles" give "device0/profiles".
    return L"device" + std::to_wstring(device) + L"/" + what;
}

std::wstring CSim::ProfileSource(size_t device, const GUID& profile, const wchar_t* what)
{
    return L"device" + std::to_wstring(device) + L"/" + CSimStateXml::GuidText(profile) + L"/" + what;
}

HRESULT CSim::ActivateProfile(size_t device, const GUID& profile)
{
    SimDevice& d = Device(device);
    int index = d.ProfileIndex(profile);
    if (index < 0)
        return kNotFound;
    // Set before the event is raised, so a listener that asks for the active profile finds the new
    // one. The event carries the profile's position in the list at this moment, not its id.
    d.activeProfile = profile;
    Changed();
    // Raised for every activation, also of the profile already active: clients re-apply the
    // active profile after a change and expect to hear of it.
    m_events.Raise(Source(device, L"profiles"), __uuidof(_IProfileManagerEvents), [index](IUnknown* sink) {
        return static_cast<_IProfileManagerEvents*>(sink)->OnActiveProfileChanged(index);
    });
    return S_OK;
}

void CSim::RaiseDpi(size_t device, const GUID& profile, bool scaler, bool current, bool stage)
{
    SimProfile* p = Device(device).FindProfile(profile);
    if (!p)
        return;
    // The values are copied out now and captured by the callbacks, so they describe the state at
    // the time of the raise. For a scaler the stage flag has no effect.
    const SimDpi& dpi = scaler ? p->scaler : p->dpi;
    LONG x = dpi.current.x, y = dpi.current.y, active = static_cast<LONG>(dpi.active);
    if (scaler) {
        if (current)
            m_events.Raise(
                ProfileSource(device, profile, L"scaler"), __uuidof(_ISensitivityScalerEvents),
                [x, y](IUnknown* sink) { return static_cast<_ISensitivityScalerEvents*>(sink)->OnScaleChanged(x, y); });
        return;
    }
    // One flag per OnDPIChanged2 call: listeners act on a flags value of exactly 8 or 1.
    std::wstring source = ProfileSource(device, profile, L"dpi");
    // With both flags set, x = 800 and active stage 2, listeners get OnDPIChanged(800, y),
    // OnDPIChanged2(8, 800) and OnDPIChanged2(1, 2).
    if (current) {
        m_events.Raise(source, __uuidof(_IDPIEvents),
                       [x, y](IUnknown* sink) { return static_cast<_IDPIEvents*>(sink)->OnDPIChanged(x, y); });
        m_events.Raise(source, __uuidof(_IDPIEvents2),
                       [x](IUnknown* sink) { return static_cast<_IDPIEvents2*>(sink)->OnDPIChanged2(8, x); });
    }
    if (stage)
        m_events.Raise(source, __uuidof(_IDPIEvents2),
                       [active](IUnknown* sink) { return static_cast<_IDPIEvents2*>(sink)->OnDPIChanged2(1, active); });
}

LRESULT CALLBACK CSim::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kEventMessage) {
        Get().m_events.Deliver();
        return 0;
    }
    if (message == kSinkGoneMessage) {
        Get().m_events.OnGone(static_cast<DWORD>(wParam));
        return 0;
    }
    if (message == kPinMessage) {
        CSimPins::OnPinMessage(wParam, lParam);
        return 0;
    }
    if (message == WM_TIMER) {
        // The timer id selects the action; other ids are swallowed without effect.
        if (wParam == kSaveTimer)
            Get().Flush();
        else if (wParam == kIdleTimer)
            CSimModule::OnIdleTimer();
        else if (wParam == kQuitTimer)
            CSimModule::RequestQuit();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
