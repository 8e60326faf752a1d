#include "SimControlObject.h"
#include <cstring>
#include "ApplicationManagerObject.h"
#include "DpiObject.h"
#include "OtfObject.h"
#include "RedirectorObject.h"
#include "Sim.h"
#include "SimStateXml.h"

namespace {
bool ValidDevice(LONG device)
{
    return device >= 0 && static_cast<size_t>(device) < Sim::Get().State().devices.size();
}
} // namespace

STDMETHODIMP SimControlObject::Reset(LONG seed)
{
    Sim::Get().Reset(seed);
    return S_OK;
}

STDMETHODIMP SimControlObject::UseStateFile(LPCWSTR path)
{
    Sim::Get().UseStateFile(path ? path : L"");
    return S_OK;
}

STDMETHODIMP SimControlObject::GetStateFile(LPWSTR* path)
{
    return Sim::CopyString(Sim::Get().StateFile(), path);
}

STDMETHODIMP SimControlObject::Flush()
{
    Sim::Get().Flush();
    return S_OK;
}

STDMETHODIMP SimControlObject::GetState(LPWSTR* xml)
{
    pugi::xml_document document;
    SimStateXml::WriteState(Sim::Get().State(), document);
    struct Writer : pugi::xml_writer
    {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return Sim::CopyString(SimStateXml::FromUtf8(writer.text.c_str()), xml);
}

STDMETHODIMP SimControlObject::SetDevicePresent(LONG device, LONG present)
{
    if (!ValidDevice(device))
        return E_INVALIDARG;
    Sim::Get().Device(device).present = present != 0;
    Sim::Get().Changed();
    return S_OK;
}

STDMETHODIMP SimControlObject::SwitchProfile(LONG device, LONG index)
{
    if (!ValidDevice(device))
        return E_INVALIDARG;
    SimDevice& d = Sim::Get().Device(device);
    if (!d.present || d.profiles.empty())
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    if (index == -1)
        index = (d.ProfileIndex(d.activeProfile) + 1) % static_cast<LONG>(d.profiles.size());
    if (index < 0 || static_cast<size_t>(index) >= d.profiles.size())
        return E_INVALIDARG;
    return Sim::Get().ActivateProfile(device, d.profiles[index].id);
}

STDMETHODIMP SimControlObject::RecordOnTheFly(LONG step, LONG key)
{
    if (!Sim::Get().Device(SimState::kKeyboard).present)
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    return OtfObject::Raise(SimState::kKeyboard, step, key);
}

STDMETHODIMP SimControlObject::PressKey(LONG key)
{
    SimDevice& keyboard = Sim::Get().Device(SimState::kKeyboard);
    if (!keyboard.present)
        return HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
    SimProfile* profile = keyboard.FindProfile(keyboard.activeProfile);
    if (!profile)
        return Sim::kNotFound;
    auto it = profile->keys.find(static_cast<ULONG>(key));
    // Type 9 launches the program entry whose identity the record holds.
    if (it == profile->keys.end() || it->second.type != 9)
        return S_FALSE;
    GUID id;
    memcpy(&id, it->second.data, sizeof(id));
    SimApplication* application = keyboard.FindApplication(id);
    if (!application)
        return Sim::kNotFound;
    ApplicationManagerObject::Raise(SimState::kKeyboard, 1, application->path);
    return S_OK;
}

STDMETHODIMP SimControlObject::RaiseApplicationEvent(LONG action, LPCWSTR path)
{
    ApplicationManagerObject::Raise(SimState::kKeyboard, action, path ? path : L"");
    return S_OK;
}

STDMETHODIMP SimControlObject::RedirectKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    return RedirectorObject::Raise(SimState::kKeyboard, message, wParam, lParam);
}

STDMETHODIMP SimControlObject::ChangeDpi(LONG x, LONG y)
{
    return DpiObject::ChangeCurrent(SimState::kMouse, false, x, y);
}

STDMETHODIMP SimControlObject::ChangeStage(LONG stage)
{
    return DpiObject::ChangeStage(SimState::kMouse, static_cast<ULONG>(stage));
}

STDMETHODIMP SimControlObject::ChangeScale(LONG x, LONG y)
{
    return DpiObject::ChangeCurrent(SimState::kMouse, true, x, y);
}

STDMETHODIMP SimControlObject::InjectFault(LPCWSTR method, LONG nth, HRESULT hr)
{
    if (!method || !*method || nth < 0 || SUCCEEDED(hr))
        return E_INVALIDARG;
    Sim::Get().Faults().Add(method, nth, hr);
    return S_OK;
}

STDMETHODIMP SimControlObject::SetFeatureAbsent(LPCWSTR feature, LONG absent)
{
    if (!feature || !*feature)
        return E_INVALIDARG;
    Sim::Get().Faults().SetAbsent(feature, absent != 0);
    return S_OK;
}

STDMETHODIMP SimControlObject::SetMiddlewareAbsent(LONG absent)
{
    Sim::Get().Faults().middlewareAbsent = absent != 0;
    return S_OK;
}

STDMETHODIMP SimControlObject::ClearFaults()
{
    Sim::Get().Faults().Clear();
    return S_OK;
}

STDMETHODIMP SimControlObject::GetCallLog(LPWSTR* log)
{
    return Sim::CopyString(Sim::Get().Log().CallLog(), log);
}

STDMETHODIMP SimControlObject::ClearCallLog()
{
    Sim::Get().Log().ClearCallLog();
    return S_OK;
}

STDMETHODIMP SimControlObject::GetSinkCount(REFIID eventInterface, LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(Sim::Get().Events().SinkCount(eventInterface));
    return S_OK;
}

STDMETHODIMP SimControlObject::Shutdown()
{
    Sim::Get().Flush();
    // Quit once this call's reply is on its way.
    SetTimer(Sim::Get().Window(), Sim::kQuitTimer, 50, nullptr);
    return S_OK;
}
