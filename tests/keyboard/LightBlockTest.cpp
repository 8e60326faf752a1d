// The light and lighting-level blocks of the read and the write, which run only for a device whose
// descriptor offers lights (feature 5) and lighting levels (feature 9): here the simulated mouse,
// whose profiles have lights 1 to 4, with a model that keeps what it is given.
#include "tests/keyboard/DeviceSession.h"
#include "tests/keyboard/SimulatorFixture.h"

#include "middleware/TaskMem.h"

#include <map>

namespace {
const ULONG MOUSE_PRODUCT_ID = 0x120;
const DeviceDescriptor LIGHTS_DESCRIPTOR
    = {MOUSE_PRODUCT_ID, FeatureBit(kFeatureProfiles) | FeatureBit(kFeatureLights) | FeatureBit(kFeatureLightLevels)};
const DWORD READ_WITH_LEVELS = kTransferReadAll | kTransferLightLevels;

// A model that keeps a scroll-wheel light per profile and colour levels, as a model of a device
// with those would.
class CLightModel : public CKorinConfig
{
public:
    struct LEVEL
    {
        COLORREF color;
        int low;
        int high;
        bool operator==(const LEVEL& other) const
        {
            return color == other.color && low == other.low && high == other.high;
        }
    };

    void SetScrollWheelLed(BOOL on, IKeyboardProfile* profile) override { scrollWheel[Target(profile)] = on; }
    BOOL GetScrollWheelLed(IKeyboardProfile* profile) override { return scrollWheel[Target(profile)]; }
    int GetColorLevelCount() override { return int(levels.size()); }
    BOOL GetColorLevelColor(int index, COLORREF* color) override
    {
        if (index < 0 || index >= GetColorLevelCount())
            return FALSE;
        *color = levels[size_t(index)].color;
        return TRUE;
    }
    BOOL GetColorLevelRange(int index, int* low, int* high) override
    {
        if (index < 0 || index >= GetColorLevelCount())
            return FALSE;
        *low = levels[size_t(index)].low;
        *high = levels[size_t(index)].high;
        return TRUE;
    }
    BOOL AddColorLevel(COLORREF color, int low, int high) override
    {
        levels.push_back({color, low, high});
        return TRUE;
    }
    void ClearColorLevels() override { levels.clear(); }

    std::map<IKeyboardProfile*, BOOL> scrollWheel;
    std::vector<LEVEL> levels;

private:
    IKeyboardProfile* Target(IKeyboardProfile* profile) { return profile ? profile : GetActiveProfile(); }
};

// The mouse and the model after the start: the load and a read that includes the levels.
struct MouseSession
{
    CLightModel config;
    CKeyboard device{LIGHTS_DESCRIPTOR};
    BOOL loaded = FALSE;
    BOOL read = FALSE;

    MouseSession()
    {
        loaded = device.LoadConfig(&config);
        read = device.Transfer(&config, kTransferRead, READ_WITH_LEVELS);
    }
};

struct MIDDLEWARE_LEVEL
{
    LONG threshold;
    COLORREF color;
    bool operator==(const MIDDLEWARE_LEVEL& other) const
    {
        return threshold == other.threshold && color == other.color;
    }
};

class LightBlocks : public SimulatorTest
{
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        CComRef<IDeviceManager> manager;
        ASSERT_TRUE(SUCCEEDED(
            CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), manager.PutVoid())));
        CComRef<IDevice> device;
        for (LONG i = 0; SUCCEEDED(manager->GetDevice(i, device.Put())); ++i) {
            DEVICE_INFO info = {};
            device->GetDeviceInfo(&info);
            CTaskMem<WCHAR> name(info.name);
            if (info.productId == MOUSE_PRODUCT_ID)
                m_mouse = std::move(device);
        }
        ASSERT_TRUE(m_mouse);
    }
    void TearDown() override
    {
        m_mouse.Release();
        SimulatorTest::TearDown();
    }

    CComRef<ILED> Light(LONG profileIndex, LONG id)
    {
        CComRef<IProfileManager> profiles;
        CComRef<IProfile> profile;
        CComRef<ILEDCollection> lights;
        CComRef<ILED> light;
        EXPECT_TRUE(SUCCEEDED(m_mouse->GetFeature(__uuidof(IProfileManager), profiles.PutVoid()))
                    && SUCCEEDED(profiles->GetProfile(profileIndex, profile.Put()))
                    && SUCCEEDED(profile->GetFeature(__uuidof(ILEDCollection), lights.PutVoid()))
                    && SUCCEEDED(lights->GetLEDById(id, light.Put())));
        return light;
    }
    // Lights 1 to 4 of a profile of the mouse, 1 for on.
    std::vector<LONG> Lights(LONG profileIndex)
    {
        std::vector<LONG> states;
        for (LONG id = 1; id <= 4; ++id) {
            LONG on = -1;
            Light(profileIndex, id)->GetState(&on);
            states.push_back(on);
        }
        return states;
    }
    void Switch(LONG profileIndex, LONG id, bool on)
    {
        CComRef<ILED> light = Light(profileIndex, id);
        ASSERT_TRUE(SUCCEEDED(on ? light->TurnOn() : light->TurnOff()));
    }
    std::vector<MIDDLEWARE_LEVEL> Levels()
    {
        std::vector<MIDDLEWARE_LEVEL> levels;
        CComRef<IAPMManager> manager;
        EXPECT_TRUE(SUCCEEDED(m_mouse->GetFeature(__uuidof(IAPMManager), manager.PutVoid())));
        CComRef<IAPMLevel> level;
        for (LONG i = 0; manager && SUCCEEDED(manager->GetLevel(i, level.Put())); ++i) {
            MIDDLEWARE_LEVEL read = {};
            level->GetThreshold(&read.threshold);
            level->GetColor(&read.color);
            levels.push_back(read);
        }
        return levels;
    }
    int CountCallsOf(const wchar_t* prefix) const
    {
        int count = 0;
        for (const std::wstring& call : Calls())
            count += call.compare(0, wcslen(prefix), prefix) == 0;
        return count;
    }

    CComRef<IDevice> m_mouse;
};

using ModelLevels = std::vector<CLightModel::LEVEL>;
using MiddlewareLevels = std::vector<MIDDLEWARE_LEVEL>;
using States = std::vector<LONG>;
} // namespace

TEST_F(LightBlocks, AReadTakesTheScrollWheelAndLogoLightsAndTheLevels)
{
    Switch(1, 1, false);
    Switch(1, 4, false);
    MouseSession session;
    ASSERT_TRUE(session.loaded);
    EXPECT_TRUE(session.read);
    CLightModel& config = session.config;
    ASSERT_EQ(config.GetProfileCount(), 2u);
    IKeyboardProfile* first = config.GetProfile(0);
    IKeyboardProfile* second = config.GetProfile(1);
    EXPECT_TRUE(config.GetScrollWheelLed(first));
    EXPECT_TRUE(config.GetLogoLed(first));
    EXPECT_FALSE(config.GetScrollWheelLed(second));
    EXPECT_FALSE(config.GetLogoLed(second));
    // Level i runs from level i - 1's threshold (0 for the first) to its own.
    EXPECT_EQ(config.levels, (ModelLevels{{RGB(0, 128, 255), 0, 100}, {RGB(255, 128, 0), 100, 250}}));
}

TEST_F(LightBlocks, AWriteSetsLightsOneAndFourByTheModelEveryOtherOffAndReplacesTheLevels)
{
    Switch(0, 2, true);
    Switch(1, 3, true);
    MouseSession session;
    ASSERT_TRUE(session.read);
    CLightModel& config = session.config;
    config.SetScrollWheelLed(FALSE, config.GetProfile(0));
    config.SetLogoLed(TRUE, config.GetProfile(0));
    config.SetScrollWheelLed(TRUE, config.GetProfile(1));
    config.SetLogoLed(FALSE, config.GetProfile(1));
    config.levels = {{RGB(255, 0, 0), 0, 50}, {RGB(0, 255, 0), 50, 120}, {RGB(0, 0, 255), 120, 400}};
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(session.device.GetLastWriteResult(), 0u);
    EXPECT_EQ(Lights(0), (States{0, 0, 0, 1}));
    EXPECT_EQ(Lights(1), (States{1, 0, 0, 0}));
    EXPECT_EQ(Levels(), (MiddlewareLevels{{50, RGB(255, 0, 0)}, {120, RGB(0, 255, 0)}, {400, RGB(0, 0, 255)}}));

    MouseSession again;
    EXPECT_EQ(again.config.levels, config.levels) << "what is written reads back the same";
}

// A failing light or level call fails its block; the blocks after it do nothing, as after any
// other failing block, and the levels the middleware had are not lost.
TEST_F(LightBlocks, AFailingCallFailsItsBlock)
{
    const MiddlewareLevels seeded = {{100, RGB(0, 128, 255)}, {250, RGB(255, 128, 0)}};
    const struct
    {
        const wchar_t* method;
        LONG nth;
        DWORD undone;
    } cases[] = {
        {L"ILED::TurnOff", 1, kWriteUndoneProfiles | kWriteUndoneLightLevels | kWriteUndoneActivation},
        {L"ILED::GetLEDId", 2, kWriteUndoneProfiles | kWriteUndoneLightLevels | kWriteUndoneActivation},
        {L"IAPMManager::AddLevel", 2, kWriteUndoneLightLevels | kWriteUndoneActivation},
        {L"IAPMLevel::SetColor", 3, kWriteUndoneLightLevels | kWriteUndoneActivation},
        {L"IAPMManager::RemoveLevel", 1, kWriteUndoneLightLevels | kWriteUndoneActivation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Control()->ClearFaults();
        Control()->Reset(7);
        MouseSession session;
        ASSERT_TRUE(session.read);
        session.config.levels = {{RGB(1, 2, 3), 0, 10}, {RGB(4, 5, 6), 10, 20}, {RGB(7, 8, 9), 20, 30}};
        Control()->ClearCallLog();
        Fail(c.method, c.nth);
        ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
        ASSERT_TRUE(WaitForWrite(session.device));
        Control()->ClearFaults();
        EXPECT_EQ(session.device.GetLastWriteResult(), c.undone);
        EXPECT_EQ(CountCalls(L"IProfileManager::SetActiveProfile"), 0);
        if (c.method != std::wstring(L"IAPMManager::RemoveLevel")) {
            EXPECT_EQ(Levels(), seeded);
        }
    }

    // In the read, the levels need everything before them read; the read's result is that of its
    // last profile, so the fault is on the second profile's first light.
    Control()->ClearCallLog();
    Fail(L"ILED::GetState", 5);
    MouseSession session;
    EXPECT_FALSE(session.read);
    EXPECT_TRUE(session.config.levels.empty());
    EXPECT_EQ(CountCalls(L"IAPMManager::GetLevel"), 0);
}

// This keyboard offers neither: its read and write never touch a light or a level.
TEST_F(LightBlocks, TheKeyboardsOwnDescriptorNeverRunsThem)
{
    Session session;
    ASSERT_TRUE(session.read);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_TRUE(session.device.Transfer(&session.config, kTransferRead, READ_WITH_LEVELS));
    EXPECT_EQ(CountCallsOf(L"ILED"), 0);
    EXPECT_EQ(CountCallsOf(L"IAPM"), 0);
}
