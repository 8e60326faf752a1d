// The simulated middleware's one context on the server's thread: the state and its file, the
// log, the injected faults, the event hub and the hidden window that paces saving and events.
#pragma once
#include <windows.h>
#include <string>
#include "vmmwsim/EventHub.h"
#include "vmmwsim/SimFaults.h"
#include "vmmwsim/SimLog.h"
#include "vmmwsim/SimState.h"
#include "vmmwsim/SimStore.h"

// Starts a middleware method: returns the failure that CSim::Enter decides on.
#define SIM_ENTER(...)                                                                                                 \
    do {                                                                                                               \
        HRESULT simEnter = CSim::Get().Enter(__VA_ARGS__);                                                             \
        if (FAILED(simEnter))                                                                                          \
            return simEnter;                                                                                           \
    } while (0)

class CSim
{
public:
    static const UINT_PTR kIdleTimer = 1;
    static const UINT_PTR kSaveTimer = 2;
    static const UINT_PTR kQuitTimer = 3;
    static const UINT kEventMessage = WM_APP + 1;
    static const UINT kPinMessage = WM_APP + 2;
    static const UINT kSinkGoneMessage = WM_APP + 3;

    static CSim& Get();

    // Creates the window and loads the state (from VMMWSIM_STATE when set, else the default).
    bool Start();
    // Saves what is pending, lets go of every sink and ends the event delivery.
    void Stop();
    HWND Window() const { return m_window; }

    // Every middleware method starts here: logs the call, applies injected faults and, for a
    // device's objects, fails while the device is unplugged.
    HRESULT Enter(const wchar_t* method);
    HRESULT Enter(const wchar_t* method, size_t device);

    CSimState& State() { return m_state; }
    SimDevice& Device(size_t device) { return m_state.devices[device]; }
    CSimFaults& Faults() { return m_faults; }
    CSimLog& Log() { return m_log; }
    CEventHub& Events() { return m_events; }

    // The state changed: it is saved shortly (changes close together are saved once).
    void Changed();
    void Flush();
    void Reset(LONG seed);
    // Saves to the current file, then continues from path (loaded, or the default state).
    void UseStateFile(const std::wstring& path);
    const std::wstring& StateFile() const { return m_store.Path(); }

    // A CoTaskMem copy of text for a caller to free.
    static HRESULT CopyString(const std::wstring& text, LPWSTR* out);
    static constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80070490); // ERROR_NOT_FOUND

    // Event sources, named so that every object of one source reaches the same sinks.
    static std::wstring Source(size_t device, const wchar_t* what);
    static std::wstring ProfileSource(size_t device, const GUID& profile, const wchar_t* what);

    HRESULT ActivateProfile(size_t device, const GUID& profile);
    // The current resolution and/or the active stage of a profile's DPI (or scaler) changed.
    void RaiseDpi(size_t device, const GUID& profile, bool scaler, bool current, bool stage);

private:
    CSim() : m_store(CSimStore::DefaultPath()) {}
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Load();

    HWND m_window = nullptr;
    CSimState m_state;
    CSimStore m_store;
    CSimFaults m_faults;
    CSimLog m_log;
    CEventHub m_events;
    bool m_dirty = false;
};
