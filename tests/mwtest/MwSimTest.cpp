#include "MwSimTest.h"

#include "middleware/TaskMem.h"

#include <objbase.h>

void MwSimTest::SetUp()
{
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, IID_IVmMwSimControl, m_control.PutVoid()));
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "-" + test->name() + ".xml";
    m_statePath = TempPath(std::wstring(name.begin(), name.end()).c_str());
    DeleteFileW(m_statePath.c_str());
    ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset(7));
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearCallLog());
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager, m_manager.PutVoid()));
}

void MwSimTest::TearDown()
{
    m_manager.Release();
    if (m_control) {
        m_control->ClearFaults();
        m_control->Flush();
        m_control.Release();
    }
    DeleteFileW(m_statePath.c_str());
    CoUninitialize();
}

std::wstring MwSimTest::TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"mwtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

void MwSimTest::Fail(const wchar_t* method, HRESULT hr)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->InjectFault(method, 0, hr));
}

void MwSimTest::Absent(const wchar_t* feature)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFeatureAbsent(feature, 1));
}

int MwSimTest::CountCalls(const wchar_t* method) const
{
    CTaskMem<WCHAR> log;
    if (FAILED(m_control->GetCallLog(log.Put())) || !log)
        return 0;
    int count = 0;
    const std::wstring text = log.Get();
    const std::wstring needle = method;
    for (size_t at = text.find(needle); at != std::wstring::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

CComRef<IDevice> MwSimTest::Device(LONG index) const
{
    CComRef<IDevice> device;
    m_manager->GetDevice(index, device.Put());
    return device;
}

CComRef<IProfileManager> MwSimTest::Profiles(LONG device) const
{
    CComRef<IProfileManager> manager;
    if (CComRef<IDevice> d = Device(device))
        d->GetFeature(IID_IProfileManager, manager.PutVoid());
    return manager;
}

CComRef<IProfile> MwSimTest::ActiveProfile(LONG device) const
{
    CComRef<IProfile> profile;
    if (CComRef<IProfileManager> manager = Profiles(device))
        manager->GetActiveProfile(profile.Put());
    return profile;
}

CComRef<IProfile> MwSimTest::Profile(LONG device, LONG index) const
{
    CComRef<IProfile> profile;
    if (CComRef<IProfileManager> manager = Profiles(device))
        manager->GetProfile(index, profile.Put());
    return profile;
}

namespace {

template <class T> std::wstring NameOf(T* object)
{
    CTaskMem<WCHAR> name;
    if (!object || FAILED(object->GetName(name.Put())) || !name)
        return L"";
    return name.Get();
}

} // namespace

std::vector<std::wstring> MwSimTest::ProfileNames(LONG device) const
{
    std::vector<std::wstring> names;
    for (LONG i = 0;; ++i) {
        CComRef<IProfile> profile = Profile(device, i);
        if (!profile)
            return names;
        names.push_back(NameOf(profile.Get()));
    }
}

std::wstring MwSimTest::ActiveProfileName(LONG device) const
{
    return NameOf(ActiveProfile(device).Get());
}

CComRef<IMacro> MwSimTest::Macro(LONG device, LONG index) const
{
    CComRef<IMacroManager> manager;
    CComRef<IMacro> macro;
    if (CComRef<IDevice> d = Device(device))
        d->GetFeature(IID_IMacroManager, manager.PutVoid());
    if (manager)
        manager->GetMacro(index, macro.Put());
    return macro;
}

std::vector<std::wstring> MwSimTest::MacroNames(LONG device) const
{
    std::vector<std::wstring> names;
    for (LONG i = 0;; ++i) {
        CComRef<IMacro> macro = Macro(device, i);
        if (!macro)
            return names;
        names.push_back(NameOf(macro.Get()));
    }
}

std::vector<MACRO_EVENT> MwSimTest::MacroEvents(IMacro* macro) const
{
    CTaskMem<MACRO_EVENTS> block;
    if (!macro || FAILED(macro->GetEvents(block.Put())) || !block)
        return {};
    return std::vector<MACRO_EVENT>(block->events, block->events + block->count);
}

std::vector<std::wstring> MwSimTest::AppNames(LONG device) const
{
    std::vector<std::wstring> names;
    CComRef<IApplicationManager> manager;
    if (CComRef<IDevice> d = Device(device))
        d->GetFeature(IID_IApplicationManager, manager.PutVoid());
    for (LONG i = 0; manager; ++i) {
        CComRef<IApplication> application;
        if (FAILED(manager->GetApplication(i, application.Put())))
            break;
        names.push_back(NameOf(application.Get()));
    }
    return names;
}

ASSIGNMENT_RECORD MwSimTest::ButtonRecord(ULONG button) const
{
    ASSIGNMENT_RECORD record{};
    record.key = button;
    CComRef<IButtonAssignments> buttons;
    if (CComRef<IProfile> profile = ActiveProfile(kMouse))
        profile->GetFeature(IID_IButtonAssignments, buttons.PutVoid());
    ULONG one = 1;
    if (buttons)
        buttons->GetAssignments(&one, &record);
    return record;
}

ASSIGNMENT_RECORD MwSimTest::KeyRecord(ULONG key) const
{
    ASSIGNMENT_RECORD record{};
    record.key = key;
    CComRef<IKeyAssignments> keys;
    if (CComRef<IProfile> profile = ActiveProfile(kKeyboard))
        profile->GetFeature(IID_IKeyAssignments, keys.PutVoid());
    ULONG one = 1;
    if (keys)
        keys->GetAssignments(&one, &record);
    return record;
}

void MwSimTest::SetKeyRecord(const ASSIGNMENT_RECORD& record) const
{
    CComRef<IKeyAssignments> keys;
    if (CComRef<IProfile> profile = ActiveProfile(kKeyboard))
        profile->GetFeature(IID_IKeyAssignments, keys.PutVoid());
    ASSERT_TRUE(keys);
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &record));
}

void MwSimTest::SetButtonRecord(const ASSIGNMENT_RECORD& record) const
{
    CComRef<IButtonAssignments> buttons;
    if (CComRef<IProfile> profile = ActiveProfile(kMouse))
        profile->GetFeature(IID_IButtonAssignments, buttons.PutVoid());
    ASSERT_TRUE(buttons);
    ASSERT_HRESULT_SUCCEEDED(buttons->SetAssignments(1, &record));
}

LONG MwSimTest::KeyboardMode() const
{
    LONG mode = 0;
    CComRef<IDeviceMode> feature;
    if (CComRef<IDevice> d = Device(kKeyboard))
        d->GetFeature(IID_IDeviceMode, feature.PutVoid());
    if (feature)
        feature->GetMode(&mode);
    return mode;
}

WORD MwSimTest::ProfileFlags(LONG device, LONG index) const
{
    CComRef<IProfileProperties> properties;
    if (CComRef<IProfile> profile = Profile(device, index))
        profile->GetFeature(IID_IProfileProperties, properties.PutVoid());
    WORD flags = 0;
    ULONG size = sizeof(flags);
    if (properties)
        properties->GetProperty(0x80000003, 0, reinterpret_cast<BYTE*>(&flags), 0, &size);
    return flags;
}
