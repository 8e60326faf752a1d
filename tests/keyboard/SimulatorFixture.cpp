#include "tests/keyboard/SimulatorFixture.h"

#include "tests/keyboard/KeyboardDefFixture.h"

void SimulatorTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(SimulatedMiddlewareTest::SetUp());
    ASSERT_TRUE(LoadUsKeyboard());
    CComRef<IDevice> device;
    for (LONG i = 0; SUCCEEDED(Manager()->GetDevice(i, device.Put())); ++i) {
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
    m_device.Release();
    SimulatedMiddlewareTest::TearDown();
}

void SimulatorTest::AddApp(const wchar_t* path) const
{
    CComRef<IApplicationManager> apps = FeatureOf<IApplicationManager>(Middleware());
    CComRef<IApplication> app;
    ASSERT_TRUE(apps);
    ASSERT_TRUE(SUCCEEDED(apps->CreateApplication(app.Put())));
    ASSERT_TRUE(SUCCEEDED(app->SetName(path)));
}

ASSIGNMENT_RECORD SimulatorTest::KeyRecord(const wchar_t* profile, ULONG key) const
{
    CComRef<IProfile> target = FindProfile(profile);
    EXPECT_TRUE(target && FeatureOf<IKeyAssignments>(target.Get())) << "no key record";
    return KeyRecordOf(target.Get(), key);
}

std::vector<ASSIGNMENT_RECORD> SimulatorTest::KeyRecords(const wchar_t* profile) const
{
    CComRef<IKeyAssignments> keys = FeatureOf<IKeyAssignments>(FindProfile(profile).Get());
    KEY_COUNT count = {};
    if (!keys || FAILED(keys->GetKeyCount(&count)))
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
    CComRef<IKeyAssignments> keys = FeatureOf<IKeyAssignments>(FindProfile(profile).Get());
    ASSERT_TRUE(keys && SUCCEEDED(keys->SetAssignments(1, &record)));
}
