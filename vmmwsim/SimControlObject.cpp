/*
 * Acts on the simulator from outside the middleware's ordinary interfaces. Each method reaches the
 * process-wide CSim, so the devices, faults, call log and event sinks touched here are the ones
 * the simulator's other objects work with. Input such as key presses, recording and DPI changes is
 * passed to the static functions of the object concerned, while direct edits of a device are
 * followed by Changed. The fault methods only store what later calls look up.
 */
#include "vmmwsim/SimControlObject.h"
#include "middleware/AssignmentRecord.h"
#include "vmmwsim/ApmManagerObject.h"
#include "vmmwsim/ApplicationManagerObject.h"
#include "vmmwsim/DeviceObject.h"
#include "vmmwsim/DpiObject.h"
#include "vmmwsim/OtfObject.h"
#include "vmmwsim/ProfileObject.h"
#include "vmmwsim/ProfilePropertiesObject.h"
#include "vmmwsim/RedirectorObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimKeyTable.h"
#include "vmmwsim/SimStateXml.h"

namespace {
// Tells whether device can index the list of devices: with two devices 0 and 1 pass, -1 and 2 do
// not. Callers ask before CSim::Device, which they hand the same number.
bool ValidDevice(LONG device)
{
    return device >= 0 && static_cast<size_t>(device) < CSim::Get().State().devices.size();
}

// A feature that some object of the simulator offers and can take away.
bool IsFeatureName(const std::wstring& name)
{
    return CDeviceObject::IsFeatureName(name) || CProfileObject::IsFeatureName(name)
        || name == CApmManagerObject::kAlertsFeature || name == CProfilePropertiesObject::kPathFeature;
}
} // namespace

STDMETHODIMP CSimControlObject::Reset(LONG seed)
{
    // The programs that listen go on listening, as they would to a keyboard that was reset;
    // only the sinks of programs that have ended go.
    CSim::Get().Events().DropGone();
    CSim::Get().Reset(seed);
    return S_OK;
}

STDMETHODIMP CSimControlObject::UseStateFile(LPCWSTR path)
{
    // A file that cannot be saved would leave the simulator on a state it loses; the old file
    // stays in use.
    const HRESULT usable = CSimStore::CheckUsable(path ? path : L"");
    if (FAILED(usable))
        return usable;
    CSim::Get().UseStateFile(path);
    return S_OK;
}

STDMETHODIMP CSimControlObject::GetStateFile(LPWSTR* path)
{
    return CSim::CopyString(CSim::Get().StateFile(), path);
}

STDMETHODIMP CSimControlObject::Flush()
{
    CSim::Get().Flush();
    return S_OK;
}

STDMETHODIMP CSimControlObject::GetState(LPWSTR* xml)
{
    // Built from the state in memory, so the caller sees the current values whether or not they
    // have reached the state file.
    pugi::xml_document document;
    CSimStateXml::WriteState(CSim::Get().State(), document);
    struct Writer : pugi::xml_writer
    {
        // pugixml may deliver the document in several pieces, so write appends, and the text is
        // converted to wide characters only once it is complete.
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return CSim::CopyString(CSimStateXml::FromUtf8(writer.text.c_str()), xml);
}

STDMETHODIMP CSimControlObject::SetDevicePresent(LONG device, LONG present)
{
    if (!ValidDevice(device))
        return E_INVALIDARG;
    // Any nonzero value counts as present.
    CSim::Get().Device(device).present = present != 0;
    CSim::Get().Changed();
    return S_OK;
}

STDMETHODIMP CSimControlObject::SwitchProfile(LONG device, LONG index)
{
    if (!ValidDevice(device))
        return E_INVALIDARG;
    SimDevice& d = CSim::Get().Device(device);
    // The test for an empty list also protects the modulo below from dividing by zero.
    if (!d.present || d.profiles.empty())
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    // -1 asks for the next profile and wraps round: with three profiles and the one at index 2
    // active, (2 + 1) % 3 gives 0.
    if (index == -1)
        index = (d.ProfileIndex(d.activeProfile) + 1) % static_cast<LONG>(d.profiles.size());
    // -1 has been replaced by now, so what is refused here is any other negative index or one past
    // the end.
    if (index < 0 || static_cast<size_t>(index) >= d.profiles.size())
        return E_INVALIDARG;
    return CSim::Get().ActivateProfile(device, d.profiles[index].id);
}

STDMETHODIMP CSimControlObject::RecordOnTheFly(LONG step, LONG key)
{
    if (!CSim::Get().Device(CSimState::kKeyboard).present)
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    // The keyboard's record key is followed by one of its own keys.
    if (step == COtfObject::kAssign && !CSimKeyTable::Find(static_cast<ULONG>(key)))
        return E_INVALIDARG;
    // Only the assign step has its key checked; for other steps the key is passed on as it came.
    return COtfObject::Raise(CSimState::kKeyboard, step, key);
}

STDMETHODIMP CSimControlObject::PressKey(LONG key)
{
    SimDevice& keyboard = CSim::Get().Device(CSimState::kKeyboard);
    if (!keyboard.present)
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    // The launch record is looked up in the active profile only, so the same key can give another
    // result after SwitchProfile.
    SimProfile* profile = keyboard.FindProfile(keyboard.activeProfile);
    if (!profile)
        return CSim::kNotFound;
    // A key without a launch record is no error: S_FALSE is a success code, so a caller that tests
    // only SUCCEEDED cannot tell it from a launch.
    auto it = profile->keys.find(static_cast<ULONG>(key));
    // A launch record starts the program entry whose identity it holds.
    if (it == profile->keys.end() || it->second.type != kRecordLaunch)
        return S_FALSE;
    // The record holds just an identity, and the path comes from the keyboard's program entry. If
    // that entry is gone the press gives kNotFound and raises nothing.
    SimApplication* application = keyboard.FindApplication(GetRecordField(it->second, kRecordId));
    if (!application)
        return CSim::kNotFound;
    CApplicationManagerObject::Raise(CSimState::kKeyboard, 1, application->path);
    return S_OK;
}

STDMETHODIMP CSimControlObject::RaiseApplicationEvent(LONG action, LPCWSTR path)
{
    // Unlike PressKey, this asks neither for a present keyboard nor for a known program. A null
    // path becomes an empty one, because a std::wstring must not be built from null.
    CApplicationManagerObject::Raise(CSimState::kKeyboard, action, path ? path : L"");
    return S_OK;
}

STDMETHODIMP CSimControlObject::RedirectKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CRedirectorObject::Raise(CSimState::kKeyboard, message, wParam, lParam);
}

STDMETHODIMP CSimControlObject::ChangeDpi(LONG x, LONG y)
{
    // The flag tells ChangeCurrent how to take x and y: false here, true in ChangeScale.
    return CDpiObject::ChangeCurrent(CSimState::kMouse, false, x, y);
}

STDMETHODIMP CSimControlObject::ChangeStage(LONG stage)
{
    // The stage is not checked here; the cast turns -1 into 0xFFFFFFFF before ChangeStage sees it.
    return CDpiObject::ChangeStage(CSimState::kMouse, static_cast<ULONG>(stage));
}

STDMETHODIMP CSimControlObject::ChangeScale(LONG x, LONG y)
{
    return CDpiObject::ChangeCurrent(CSimState::kMouse, true, x, y);
}

STDMETHODIMP CSimControlObject::InjectFault(LPCWSTR method, LONG nth, HRESULT hr)
{
    // A success code is refused because CSimFaults::Check returns S_OK to mean that no fault
    // applies, and a negative nth could never match a call count. The method name is stored as
    // given, so one that no call uses never fires.
    if (!method || !*method || nth < 0 || SUCCEEDED(hr))
        return E_INVALIDARG;
    CSim::Get().Faults().Add(method, nth, hr);
    return S_OK;
}

STDMETHODIMP CSimControlObject::SetFeatureAbsent(LPCWSTR feature, LONG absent)
{
    // Names are checked here, unlike in InjectFault, so a misspelt feature is reported at once.
    if (!feature || !IsFeatureName(feature))
        return E_INVALIDARG;
    CSim::Get().Faults().SetAbsent(feature, absent != 0);
    return S_OK;
}

STDMETHODIMP CSimControlObject::SetMiddlewareAbsent(LONG absent)
{
    // This is a flag of its own, apart from the set of absent features; ClearFaults resets both.
    CSim::Get().Faults().middlewareAbsent = absent != 0;
    return S_OK;
}

STDMETHODIMP CSimControlObject::ClearFaults()
{
    // Also drops the injected answers, not just the failures.
    CSim::Get().Faults().Clear();
    return S_OK;
}

STDMETHODIMP CSimControlObject::GetCallLog(LPWSTR* log)
{
    return CSim::CopyString(CSim::Get().Log().CallLog(), log);
}

STDMETHODIMP CSimControlObject::GetTimedCallLog(LPWSTR* log)
{
    return CSim::CopyString(CSim::Get().Log().TimedCallLog(), log);
}

STDMETHODIMP CSimControlObject::ClearCallLog()
{
    CSim::Get().Log().ClearCallLog();
    return S_OK;
}

STDMETHODIMP CSimControlObject::GetSinkCount(REFIID eventInterface, LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(CSim::Get().Events().SinkCount(eventInterface));
    return S_OK;
}

STDMETHODIMP CSimControlObject::Shutdown()
{
    // The state is saved before the quit timer is set, so saving does not depend on what still
    // runs once the timer has fired.
    CSim::Get().Flush();
    // Quit once this call's reply is on its way.
    SetTimer(CSim::Get().Window(), CSim::kQuitTimer, 50, nullptr);
    return S_OK;
}

STDMETHODIMP CSimControlObject::InjectAnswer(LPCWSTR method, LONG value)
{
    // The rate getter is the one method accepted, and the comparison is exact, including case.
    if (!method || wcscmp(method, CSimFaults::kRateGetter) != 0)
        return E_INVALIDARG;
    CSim::Get().Faults().SetAnswer(method, value);
    return S_OK;
}

STDMETHODIMP CSimControlObject::SetKeyboardLayout(ULONG layout)
{
    // A code the state file could not hold back would cost the whole state at the next start.
    if (layout > SimDevice::kMaxLayout)
        return E_INVALIDARG;
    CSim::Get().Device(0).layout = layout;
    CSim::Get().Changed();
    return S_OK;
}
