#include "Sim.h"
#include "SimModule.h"
#include "SimStateXml.h"

namespace {
const UINT kSaveDelayMs = 100;
}

Sim& Sim::Get()
{
    static Sim sim;
    return sim;
}

bool Sim::Start()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VmMwSimWindow";
    RegisterClassW(&windowClass);
    window_ = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance,
                            nullptr);
    if (!window_)
        return false;
    events_.SetWindow(window_, kEventMessage);
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"VMMWSIM_STATE", path, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        store_ = SimStore(path);
    Load();
    return true;
}

void Sim::Stop()
{
    Flush();
    events_.Clear();
}

void Sim::Load()
{
    std::wstring message;
    state_ = store_.Load(message);
    if (!message.empty())
        log_.Write(message);
    dirty_ = false;
}

HRESULT Sim::Enter(const wchar_t* method)
{
    HRESULT hr = faults_.Check(method);
    log_.Call(method, hr);
    return hr;
}

HRESULT Sim::Enter(const wchar_t* method, size_t device)
{
    HRESULT hr = Enter(method);
    if (SUCCEEDED(hr) && !state_.devices[device].present)
        hr = HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    return hr;
}

void Sim::Changed()
{
    dirty_ = true;
    SetTimer(window_, kSaveTimer, kSaveDelayMs, nullptr);
}

void Sim::Flush()
{
    KillTimer(window_, kSaveTimer);
    if (!dirty_)
        return;
    if (store_.Save(state_))
        dirty_ = false;
    else
        log_.Write(L"cannot save the state to " + store_.Path());
}

void Sim::Reset(LONG seed)
{
    state_ = SimState::Defaults(seed);
    Changed();
}

void Sim::UseStateFile(const std::wstring& path)
{
    Flush();
    store_ = SimStore(path.empty() ? SimStore::DefaultPath() : path);
    Load();
}

HRESULT Sim::CopyString(const std::wstring& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out)
        return E_OUTOFMEMORY;
    memcpy(*out, text.c_str(), bytes);
    return S_OK;
}

std::wstring Sim::Source(size_t device, const wchar_t* what)
{
    return L"device" + std::to_wstring(device) + L"/" + what;
}

std::wstring Sim::ProfileSource(size_t device, const GUID& profile, const wchar_t* what)
{
    return L"device" + std::to_wstring(device) + L"/" + SimStateXml::GuidText(profile) + L"/" + what;
}

HRESULT Sim::ActivateProfile(size_t device, const GUID& profile)
{
    SimDevice& d = Device(device);
    int index = d.ProfileIndex(profile);
    if (index < 0)
        return kNotFound;
    d.activeProfile = profile;
    Changed();
    // Raised for every activation, also of the profile already active: clients re-apply the
    // active profile after a change and expect to hear of it.
    events_.Raise(Source(device, L"profiles"), __uuidof(_IProfileManagerEvents), [index](IUnknown* sink) {
        return static_cast<_IProfileManagerEvents*>(sink)->OnActiveProfileChanged(index);
    });
    return S_OK;
}

void Sim::RaiseDpi(size_t device, const GUID& profile, bool scaler, bool current, bool stage)
{
    SimProfile* p = Device(device).FindProfile(profile);
    if (!p)
        return;
    const SimDpi& dpi = scaler ? p->scaler : p->dpi;
    LONG x = dpi.current.x, y = dpi.current.y, active = static_cast<LONG>(dpi.active);
    if (scaler) {
        if (current)
            events_.Raise(
                ProfileSource(device, profile, L"scaler"), __uuidof(_ISensitivityScalerEvents),
                [x, y](IUnknown* sink) { return static_cast<_ISensitivityScalerEvents*>(sink)->OnScaleChanged(x, y); });
        return;
    }
    // One flag per OnDPIChanged2 call: listeners act on a flags value of exactly 8 or 1.
    std::wstring source = ProfileSource(device, profile, L"dpi");
    if (current) {
        events_.Raise(source, __uuidof(_IDPIEvents),
                      [x, y](IUnknown* sink) { return static_cast<_IDPIEvents*>(sink)->OnDPIChanged(x, y); });
        events_.Raise(source, __uuidof(_IDPIEvents2),
                      [x](IUnknown* sink) { return static_cast<_IDPIEvents2*>(sink)->OnDPIChanged2(8, x); });
    }
    if (stage)
        events_.Raise(source, __uuidof(_IDPIEvents2),
                      [active](IUnknown* sink) { return static_cast<_IDPIEvents2*>(sink)->OnDPIChanged2(1, active); });
}

LRESULT CALLBACK Sim::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kEventMessage) {
        Get().events_.Deliver();
        return 0;
    }
    if (message == WM_TIMER) {
        if (wParam == kSaveTimer)
            Get().Flush();
        else if (wParam == kIdleTimer)
            SimModule::OnIdleTimer();
        else if (wParam == kQuitTimer)
            SimModule::RequestQuit();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
