#include "tests/keyboard/SimulatorFixture.h"

#include "tests/keyboard/KeyboardDefFixture.h"
#include "tests/vmmwsim/SimClient.h"

#include "middleware/TaskMem.h"

#include <sstream>

namespace {
template <class T> std::wstring NameOf(T* object)
{
    CTaskMem<WCHAR> name;
    if (FAILED(object->GetName(name.Put())))
        return L"?";
    return name.Get();
}

// The names of a device's profiles, macros or program entries, in index order.
template <class TManager, class TObject>
std::vector<std::wstring> NamesOf(IDevice* device, HRESULT (STDMETHODCALLTYPE TManager::*getAt)(LONG, TObject**))
{
    std::vector<std::wstring> names;
    CComRef<TManager> manager;
    device->GetFeature(__uuidof(TManager), manager.PutVoid());
    CComRef<TObject> object;
    for (LONG i = 0; manager && SUCCEEDED((manager.Get()->*getAt)(i, object.Put())); ++i)
        names.push_back(NameOf(object.Get()));
    return names;
}
} // namespace

void SimulatorTest::SetUp()
{
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IVmMwSimControl),
                                           m_control.PutVoid())))
        << "the simulated middleware is not registered";
    ASSERT_TRUE(SUCCEEDED(m_control->UseStateFile(TempPath(L"keyboard-tests-state.xml").c_str())));
    m_control->ClearFaults();
    ASSERT_TRUE(SUCCEEDED(m_control->Reset(7)));
    m_control->SetDevicePresent(0, 1);
    m_control->ClearCallLog();
    ASSERT_TRUE(LoadUsKeyboard());

    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), m_manager.PutVoid())));
    CComRef<IDevice> device;
    for (LONG i = 0; SUCCEEDED(m_manager->GetDevice(i, device.Put())); ++i) {
        DEVICE_INFO info = {};
        device->GetDeviceInfo(&info);
        CTaskMem<WCHAR> name(info.name);
        if (info.productId == 0x10E) {
            m_device = std::move(device);
            break;
        }
    }
    ASSERT_TRUE(m_device);
}

void SimulatorTest::TearDown()
{
    if (m_control)
        m_control->ClearFaults();
    m_device.Release();
    m_manager.Release();
    m_control.Release();
    if (m_comStarted)
        CoUninitialize();
}

void SimulatorTest::Fail(const wchar_t* method, LONG nth)
{
    ASSERT_TRUE(SUCCEEDED(m_control->InjectFault(method, nth, E_FAIL)));
}

std::vector<std::wstring> SimulatorTest::Calls() const
{
    CTaskMem<WCHAR> log;
    std::vector<std::wstring> calls;
    if (FAILED(m_control->GetCallLog(log.Put())))
        return calls;
    std::wstringstream lines(log.Get());
    std::wstring line;
    while (std::getline(lines, line))
        calls.push_back(line);
    return calls;
}

int SimulatorTest::CountCalls(const wchar_t* method) const
{
    int count = 0;
    for (const std::wstring& call : Calls()) {
        if (call.compare(0, wcslen(method), method) == 0)
            ++count;
    }
    return count;
}

std::vector<std::wstring> SimulatorTest::ProfileNames() const
{
    return NamesOf<IProfileManager, IProfile>(m_device.Get(), &IProfileManager::GetProfile);
}

std::vector<std::wstring> SimulatorTest::MacroNames() const
{
    return NamesOf<IMacroManager, IMacro>(m_device.Get(), &IMacroManager::GetMacro);
}

std::vector<std::wstring> SimulatorTest::AppPaths() const
{
    return NamesOf<IApplicationManager, IApplication>(m_device.Get(), &IApplicationManager::GetApplication);
}

void SimulatorTest::AddApp(const wchar_t* path) const
{
    CComRef<IApplicationManager> apps;
    CComRef<IApplication> app;
    ASSERT_TRUE(SUCCEEDED(m_device->GetFeature(__uuidof(IApplicationManager), apps.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(apps->CreateApplication(app.Put())));
    ASSERT_TRUE(SUCCEEDED(app->SetName(path)));
}

std::wstring SimulatorTest::ActiveProfileName() const
{
    CComRef<IProfileManager> profiles;
    CComRef<IProfile> active;
    m_device->GetFeature(__uuidof(IProfileManager), profiles.PutVoid());
    if (FAILED(profiles->GetActiveProfile(active.Put())) || !active)
        return {};
    return NameOf(active.Get());
}

CComRef<IProfile> SimulatorTest::FindProfile(const wchar_t* name) const
{
    CComRef<IProfileManager> profiles;
    m_device->GetFeature(__uuidof(IProfileManager), profiles.PutVoid());
    CComRef<IProfile> profile;
    for (LONG i = 0; SUCCEEDED(profiles->GetProfile(i, profile.Put())); ++i) {
        if (NameOf(profile.Get()) == name)
            return profile;
    }
    return CComRef<IProfile>();
}

ASSIGNMENT_RECORD SimulatorTest::KeyRecord(const wchar_t* profile, ULONG key) const
{
    ASSIGNMENT_RECORD record = {};
    record.key = key;
    CComRef<IProfile> target = FindProfile(profile);
    CComRef<IKeyAssignments> keys;
    ULONG count = 1;
    EXPECT_TRUE(target && SUCCEEDED(target->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid()))
                && SUCCEEDED(keys->GetAssignments(&count, &record)))
        << "no key record";
    return record;
}

std::vector<ASSIGNMENT_RECORD> SimulatorTest::KeyRecords(const wchar_t* profile) const
{
    CComRef<IProfile> target = FindProfile(profile);
    CComRef<IKeyAssignments> keys;
    KEY_COUNT count = {};
    if (!target || FAILED(target->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid()))
        || FAILED(keys->GetKeyCount(&count)))
        return {};
    std::vector<ASSIGNMENT_RECORD> records(count.count);
    ULONG filled = count.count;
    if (records.empty() || FAILED(keys->GetAssignments(&filled, records.data())))
        return {};
    records.resize(filled);
    return records;
}

void SimulatorTest::SetKeyRecord(const wchar_t* profile, const ASSIGNMENT_RECORD& record) const
{
    CComRef<IProfile> target = FindProfile(profile);
    CComRef<IKeyAssignments> keys;
    ASSERT_TRUE(target && SUCCEEDED(target->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid()))
                && SUCCEEDED(keys->SetAssignments(1, &record)));
}

LONG SimulatorTest::DeviceMode() const
{
    CComRef<IDeviceMode> mode;
    LONG value = 0;
    m_device->GetFeature(__uuidof(IDeviceMode), mode.PutVoid());
    mode->GetMode(&value);
    return value;
}

std::wstring SimulatorTest::State() const
{
    CTaskMem<WCHAR> xml;
    EXPECT_TRUE(SUCCEEDED(m_control->GetState(xml.Put())));
    return xml ? xml.Get() : L"";
}

std::wstring SimulatorTest::TempPath(const wchar_t* name)
{
    return CSimClient::TempPath(name);
}
