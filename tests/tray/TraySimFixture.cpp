#include "TraySimFixture.h"

#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimClient.h"

namespace {

template <class T> std::wstring NameOf(T* object)
{
    CTaskMem<WCHAR> name;
    return object && SUCCEEDED(object->GetName(name.Put())) && name ? std::wstring(name.Get()) : std::wstring();
}

template <class T> CComRef<T> DeviceFeature(IDevice* device)
{
    CComRef<T> feature;
    if (device)
        device->GetFeature(__uuidof(T), feature.PutVoid());
    return feature;
}

template <class T> CComRef<T> ProfileFeature(IProfile* profile)
{
    CComRef<T> feature;
    if (profile)
        profile->GetFeature(__uuidof(T), feature.PutVoid());
    return feature;
}

} // namespace

void TraySimTest::SetUp()
{
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IVmMwSimControl),
                                           m_control.PutVoid())))
        << "the simulated middleware is not registered";
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("tray-") + test->test_suite_name() + "-" + test->name() + ".xml";
    m_statePath = folder + std::wstring(name.begin(), name.end());
    DeleteFileW(m_statePath.c_str());
    ASSERT_TRUE(SUCCEEDED(m_control->UseStateFile(m_statePath.c_str())));
    m_control->ClearFaults();
    ASSERT_TRUE(SUCCEEDED(m_control->Reset(7)));
    m_control->SetDevicePresent(0, 1);
    m_control->ClearCallLog();
    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), m_manager.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(m_manager->GetDevice(0, m_device.Put())));
}

void TraySimTest::RestartMiddleware()
{
    m_device.Release();
    m_manager.Release();
    m_control.Release();
    ASSERT_TRUE(CSimClient::StopServer());
    ASSERT_TRUE(CSimClient::StartServer());
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IVmMwSimControl),
                                           m_control.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(m_control->UseStateFile(m_statePath.c_str())));
    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), m_manager.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(m_manager->GetDevice(0, m_device.Put())));
}

void TraySimTest::TearDown()
{
    if (m_control) {
        m_control->ClearFaults();
        m_control->SetDevicePresent(0, 1);
        m_control->Flush();
    }
    m_device.Release();
    m_manager.Release();
    m_control.Release();
    DeleteFileW(m_statePath.c_str());
    if (m_comStarted)
        CoUninitialize();
}

void TraySimTest::Fail(const wchar_t* method, LONG nth)
{
    ASSERT_TRUE(SUCCEEDED(m_control->InjectFault(method, nth, E_FAIL)));
}

CComRef<IProfileManager> TraySimTest::Profiles() const
{
    return DeviceFeature<IProfileManager>(m_device.Get());
}

std::vector<std::wstring> TraySimTest::ProfileNames() const
{
    std::vector<std::wstring> names;
    CComRef<IProfileManager> profiles = Profiles();
    CComRef<IProfile> profile;
    for (LONG i = 0; profiles && SUCCEEDED(profiles->GetProfile(i, profile.Put())); ++i)
        names.push_back(NameOf(profile.Get()));
    return names;
}

std::vector<std::wstring> TraySimTest::MacroNames() const
{
    std::vector<std::wstring> names;
    CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>(m_device.Get());
    CComRef<IMacro> macro;
    for (LONG i = 0; macros && SUCCEEDED(macros->GetMacro(i, macro.Put())); ++i)
        names.push_back(NameOf(macro.Get()));
    return names;
}

namespace {
CComRef<IProfile> ActiveProfile(IDevice* device)
{
    CComRef<IProfileManager> profiles = DeviceFeature<IProfileManager>(device);
    CComRef<IProfile> active;
    if (profiles)
        profiles->GetActiveProfile(active.Put());
    return active;
}
} // namespace

std::wstring TraySimTest::ActiveProfileName() const
{
    return NameOf(ActiveProfile(m_device.Get()).Get());
}

GUID TraySimTest::ActiveProfileId() const
{
    GUID id = {};
    if (CComRef<IProfile> active = ActiveProfile(m_device.Get()))
        active->GetId(&id);
    return id;
}

CComRef<IProfile> TraySimTest::FindProfile(const wchar_t* name) const
{
    CComRef<IProfileManager> profiles = DeviceFeature<IProfileManager>(m_device.Get());
    CComRef<IProfile> profile;
    for (LONG i = 0; profiles && SUCCEEDED(profiles->GetProfile(i, profile.Put())); ++i)
        if (NameOf(profile.Get()) == name)
            return profile;
    profile.Release();
    return profile;
}

CComRef<IMacro> TraySimTest::FindMacro(const wchar_t* name) const
{
    CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>(m_device.Get());
    CComRef<IMacro> macro;
    for (LONG i = 0; macros && SUCCEEDED(macros->GetMacro(i, macro.Put())); ++i)
        if (NameOf(macro.Get()) == name)
            return macro;
    macro.Release();
    return macro;
}

std::vector<MACRO_EVENT> TraySimTest::MacroEvents(const wchar_t* name) const
{
    std::vector<MACRO_EVENT> events;
    CComRef<IMacro> macro = FindMacro(name);
    CTaskMem<MACRO_EVENTS> block;
    if (macro && SUCCEEDED(macro->GetEvents(block.Put())) && block)
        events.assign(block->events, block->events + block->count);
    return events;
}

GUID TraySimTest::MacroId(const wchar_t* name) const
{
    GUID id = {};
    if (CComRef<IMacro> macro = FindMacro(name))
        macro->GetId(&id);
    return id;
}

ASSIGNMENT_RECORD TraySimTest::KeyRecord(const wchar_t* profile, ULONG key) const
{
    ASSIGNMENT_RECORD record = {};
    record.key = key;
    ULONG count = 1;
    if (CComRef<IKeyAssignments> keys = ProfileFeature<IKeyAssignments>(FindProfile(profile).Get()))
        keys->GetAssignments(&count, &record);
    return record;
}

LONG TraySimTest::DeviceMode() const
{
    LONG mode = 0;
    if (CComRef<IDeviceMode> deviceMode = DeviceFeature<IDeviceMode>(m_device.Get()))
        deviceMode->GetMode(&mode);
    return mode;
}

bool TraySimTest::RecordLed(const wchar_t* profile, LONG* on, LONG* effect) const
{
    CComRef<ILEDCollection> leds = ProfileFeature<ILEDCollection>(FindProfile(profile).Get());
    CComRef<ILED> led;
    if (!leds || FAILED(leds->GetLEDById(7, led.Put())))
        return false;
    led->GetState(on);
    CComRef<ILEDEffect> effects;
    LONG duration = 0, delay = 0;
    *effect = -1;
    if (SUCCEEDED(led->QueryInterface(__uuidof(ILEDEffect), effects.PutVoid())))
        effects->GetEffect(effect, &duration, &delay);
    return true;
}

void TraySimTest::RenameProfile(const wchar_t* from, const wchar_t* to) const
{
    CComRef<IProfile> profile = FindProfile(from);
    ASSERT_TRUE(profile);
    ASSERT_TRUE(SUCCEEDED(profile->SetName(to)));
}

void TraySimTest::AddMacro(const wchar_t* name) const
{
    CComRef<IMacroManager> macros = DeviceFeature<IMacroManager>(m_device.Get());
    CComRef<IMacro> macro;
    ASSERT_TRUE(macros && SUCCEEDED(macros->CreateMacro(macro.Put())));
    ASSERT_TRUE(SUCCEEDED(macro->SetName(name)));
}

LONG TraySimTest::SinkCount(REFIID events) const
{
    LONG count = -1;
    m_control->GetSinkCount(events, &count);
    return count;
}
