// One middleware fault at a time, as a user's data would meet it: the configurator starts, the user
// applies (having changed nothing, or one thing), and the middleware's whole state is compared
// with what it was, after that Apply and after a second one. What the configurator could not read
// or could not look up stays as it was; what it created it does not leave behind as junk.
#include "tests/keyboard/DeviceSession.h"
#include "tests/keyboard/KeyboardDefFixture.h"
#include "tests/keyboard/SimulatorFixture.h"

#include "keyboard/RecordConversion.h"

#include "middleware/ProfileProperties.h"
#include "middleware/TaskMem.h"

#include <algorithm>
#include <cstring>

namespace {
const ULONG KEY_A = 0x1E;
const ULONG KEY_F5 = 0x3F;
const ULONG KEY_F6 = 0x40;
const ULONG KEY_F7 = 0x41;
const UINT WM_WRITE_ENDED = WM_APP + 7;

using Names = std::vector<std::wstring>;

class WriteFaults : public SimulatorTest
{
protected:
    // Starts, applies and waits; the write's outcome.
    DWORD Apply(Session& session)
    {
        EXPECT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
        EXPECT_TRUE(WaitForWrite(session.device));
        return session.device.GetLastWriteResult();
    }

    // The state an ordinary Apply leaves, which no later Apply may change: the middleware keeps
    // keys at their defaults implicitly until a write names them.
    std::wstring Settled()
    {
        Session session;
        EXPECT_EQ(Apply(session), 0u);
        return State();
    }

    // Applies twice, without a fault: neither may change the middleware.
    void ExpectAppliesChangeNothing(Session& session, const std::wstring& before)
    {
        Control()->ClearFaults();
        Apply(session);
        EXPECT_EQ(State(), before) << "after the first Apply";
        EXPECT_EQ(Apply(session), 0u);
        EXPECT_EQ(State(), before) << "after the second Apply";
    }

    // A program bound to a profile, as the test program or the tray would bind it.
    void BindProgram(const wchar_t* profile, const wchar_t* path, WORD flags)
    {
        ASSERT_HRESULT_SUCCEEDED(SetProgramPath(FindProfile(profile).Get(), path));
        CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(FindProfile(profile).Get());
        ASSERT_TRUE(properties);
        for (WORD bit : {kProfileFlagAutoSwitch, kProfileFlagDpiOsd, kProfileFlagProfileOsd})
            ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), bit, (flags & bit) != 0));
    }

    CComRef<IMacro> AddMacro(const wchar_t* name, const std::vector<MACRO_EVENT>& events)
    {
        CComRef<IMacroManager> macros;
        CComRef<IMacro> macro;
        EXPECT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IMacroManager), macros.PutVoid()))
                    && SUCCEEDED(macros->CreateMacro(macro.Put())) && SUCCEEDED(macro->SetName(name)));
        auto block = CTaskMem<MACRO_EVENTS>::Allocate(MACRO_EVENTS_SIZE(events.size()));
        block->count = ULONG(events.size());
        std::memcpy(block->events, events.data(), events.size() * sizeof(MACRO_EVENT));
        EXPECT_TRUE(SUCCEEDED(macro->SetEvents(block.Get())));
        return macro;
    }

    void SetUp() override
    {
        SimulatorTest::SetUp();
        Seed();
    }

    // The seeded state, and programs bound to two profiles and listed.
    void Seed()
    {
        BindProgram(L"Default", L"C:\\Games\\game.exe", kProfileFlagAutoSwitch | kProfileFlagProfileOsd);
        BindProgram(L"Gaming", L"D:\\Play\\shooter.exe", kProfileFlagAutoSwitch);
        AddApp(L"C:\\Tools\\seeded.exe");
    }
};

} // namespace

// A profile whose properties the start did not read keeps its program binding and its flags.
TEST_F(WriteFaults, PropertiesTheStartCouldNotReadAreKept)
{
    const struct
    {
        const wchar_t* what;
        std::function<void()> inject;
    } cases[] = {
        // Each profile: program name, then the flags twice (the first only with a program).
        {L"Default's program name", [this] { Fail(L"IProfileProperties::GetProperty", 1); }},
        {L"Gaming's automatic switch", [this] { Fail(L"IProfileProperties::GetProperty", 5); }},
        {L"Gaming's display flag", [this] { Fail(L"IProfileProperties::GetProperty", 6); }},
        {L"the properties feature", [this] { Control()->SetFeatureAbsent(L"IProfileProperties", 1); }},
        // The read's identity calls: the active profile's, then per profile its own and the
        // properties' own; the fourth is Gaming's, which the read then skips.
        {L"Gaming's identity", [this] { Fail(L"IProfile::GetId", 4); }},
    };
    const std::wstring before = Settled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Control()->ClearFaults();
        Session session(c.inject);
        Control()->ClearFaults();
        ExpectAppliesChangeNothing(session, before);
    }
}

// What the user changes on such a profile is written, and only that.
TEST_F(WriteFaults, AChangeToAnUnreadProfileWritesOnlyWhatChanged)
{
    Session session([this] { Control()->SetFeatureAbsent(L"IProfileProperties", 1); });
    Control()->ClearFaults();
    session.config.SetProfileOsdAll(TRUE);
    EXPECT_EQ(Apply(session), 0u);
    CComRef<IProfile> gaming = FindProfile(L"Gaming");
    EXPECT_EQ(ProgramPathOf(gaming.Get()), L"D:\\Play\\shooter.exe");
    EXPECT_EQ(ProfileFlagsOf(gaming.Get()), kProfileFlagAutoSwitch | kProfileFlagProfileOsd);
}

// A lookup that fails is no answer: nothing is created, nothing deleted, the block fails.
TEST_F(WriteFaults, FailedLookupsDuringTheWriteCreateNothing)
{
    const struct
    {
        const wchar_t* method;
        DWORD undone;
    } cases[] = {
        {L"IMacroManager::GetMacroById", kWriteUndoneMacros | kWriteUndonePrograms | kWriteUndoneActivation},
        {L"IMacro::GetEvents", kWriteUndoneMacros | kWriteUndonePrograms | kWriteUndoneActivation},
        {L"IApplicationManager::GetApplicationById", kWriteUndonePrograms | kWriteUndoneActivation},
    };
    const std::wstring before = Settled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Session session;
        ASSERT_TRUE(session.read);
        Fail(c.method, 1);
        EXPECT_EQ(Apply(session), c.undone);
        EXPECT_EQ(State(), before);
        ExpectAppliesChangeNothing(session, before);
    }
}

// A create whose identity cannot be read is undone: the next Apply creates it once.
TEST_F(WriteFaults, ACreateWhoseIdentityIsLostLeavesNoJunk)
{
    const struct
    {
        const wchar_t* getId;
        const wchar_t* create;
        std::function<void(IKeyboardConfig&)> add;
        std::function<Names()> list;
        Names expected;
    } cases[] = {
        {L"IMacro::GetId",
         L"IMacroManager::CreateMacro",
         [](IKeyboardConfig& c) { c.AddMacro(L"New"); },
         [this] { return MacroNames(); },
         {L"Hello", L"New"}},
        {L"IApplication::GetId",
         L"IApplicationManager::CreateApplication",
         [](IKeyboardConfig& c) { c.AddApp(L"C:\\Tools\\new.exe"); },
         [this] { return AppPaths(); },
         {L"C:\\Tools\\seeded.exe", L"C:\\Tools\\new.exe"}},
        {L"IProfile::GetId",
         L"IProfileManager::CreateProfile",
         [](IKeyboardConfig& c) { c.CreateProfile(L"New"); },
         [this] { return ProfileNames(); },
         {L"Default", L"Gaming", L"Office", L"New"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.getId);
        Control()->Reset(7);
        Seed();
        Session session;
        // A write with nothing new makes as many identity calls as this one makes before its create.
        Control()->ClearCallLog();
        EXPECT_EQ(Apply(session), 0u);
        const int before = CountCalls(c.getId);
        c.add(session.config);
        Control()->ClearCallLog();
        Fail(c.getId, before + 1);
        EXPECT_NE(Apply(session), 0u);
        std::vector<std::wstring> calls = Calls();
        auto created = std::find_if(calls.begin(), calls.end(),
                                    [&](const std::wstring& call) { return call.find(c.create) == 0; });
        ASSERT_NE(created, calls.end());
        ASSERT_NE(created + 1, calls.end());
        EXPECT_EQ(*(created + 1), std::wstring(c.getId) + L" -> 0x80004005") << "the fault hit the create's identity";
        Control()->ClearFaults();
        EXPECT_EQ(Apply(session), 0u);
        EXPECT_EQ(c.list(), c.expected);
        EXPECT_EQ(Apply(session), 0u);
        EXPECT_EQ(c.list(), c.expected);
    }
}

// Events the model cannot hold (here a wheel turn) are rewritten only when the user changed that
// macro's events; a rename is a rename.
TEST_F(WriteFaults, ARenameKeepsEventsTheModelCannotHold)
{
    const std::vector<MACRO_EVENT> wheel = {{kEventKey, KEY_A}, {kEventMouse, 0x800}, {kEventKey, KEY_A | 0x10000}};
    CComRef<IMacro> recorded = AddMacro(L"Wheel", wheel);
    auto eventsOf = [&recorded] {
        CTaskMem<MACRO_EVENTS> block;
        EXPECT_TRUE(SUCCEEDED(recorded->GetEvents(block.Put())));
        return std::vector<MACRO_EVENT>(block->events, block->events + block->count);
    };
    auto same = [](const std::vector<MACRO_EVENT>& a, const std::vector<MACRO_EVENT>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(MACRO_EVENT)) == 0;
    };

    Session session;
    ASSERT_TRUE(session.read);
    session.config.FindMacroByName(L"Wheel")->SetName(L"Scroll");
    session.config.FindMacroByName(L"Hello")->GetEvents().pop_back();
    EXPECT_EQ(Apply(session), 0u);
    EXPECT_EQ(MacroNames(), (Names{L"Hello", L"Scroll"}));
    EXPECT_TRUE(same(eventsOf(), wheel));

    session.config.FindMacroByName(L"Scroll")->GetEvents().pop_back();
    EXPECT_EQ(Apply(session), 0u);
    EXPECT_EQ(eventsOf().size(), 2u) << "the user's edit is written as the user saw it";
}

// An edit of a macro's events rewrites them from the model: what the model cannot express of the
// events the user left (a key behind E1, as recorders capture Pause; a wheel turn with its delta)
// is written as it was read.
TEST_F(WriteFaults, AnEditKeepsTheEventsItLeft)
{
    const std::vector<MACRO_EVENT> recorded = {{kEventKey, 0x40045}, {kEventMouse, 0xFF880400}, {kEventKey, 0x50045}};
    CComRef<IMacro> macro = AddMacro(L"Recorded", recorded);
    Session session;
    ASSERT_TRUE(session.read);
    session.config.FindMacroByName(L"Recorded")->GetEvents().push_back({kMacroEventDelay, 25, 0});
    EXPECT_EQ(Apply(session), 0u);
    CTaskMem<MACRO_EVENTS> block;
    ASSERT_TRUE(SUCCEEDED(macro->GetEvents(block.Put())));
    std::vector<MACRO_EVENT> expected = recorded;
    expected.push_back({kEventDelay, 25});
    ASSERT_EQ(block->count, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(block->events[i].type, expected[i].type) << i;
        EXPECT_EQ(block->events[i].data, expected[i].data) << i;
    }
}

// A macro name longer than the model holds is never cut in the middleware: the model shows its
// beginning, and writes a name only when the user changed it. Another macro named just that
// beginning keeps its name to itself.
TEST_F(WriteFaults, LongMacroNamesAreNotCut)
{
    const std::wstring beginning(kMacroNameChars - 1, L'n');
    const std::vector<MACRO_EVENT> events = {{kEventKey, KEY_A}, {kEventKey, KEY_A | 0x10000}};
    CComRef<IMacro> edited = AddMacro((beginning + L"-long").c_str(), events);
    AddMacro(beginning.c_str(), events);
    const Names before = MacroNames();
    Session session;
    ASSERT_TRUE(session.read);
    CMacro* shown = session.config.FindMacroByName(beginning.c_str());
    ASSERT_NE(shown, nullptr);
    shown->GetEvents().pop_back();
    EXPECT_EQ(Apply(session), 0u);
    EXPECT_EQ(MacroNames(), before);
    CTaskMem<MACRO_EVENTS> block;
    ASSERT_TRUE(SUCCEEDED(edited->GetEvents(block.Put())));
    EXPECT_EQ(block->count, 1u) << "the edit is written";
}

// Keys whose records the model does not keep, and bytes of kept records it does not hold, stay as
// they are unless the user assigns those keys.
TEST_F(WriteFaults, KeysTheModelDoesNotHoldStayAsTheyAre)
{
    ASSIGNMENT_RECORD profileUp = KeyRecord(L"Default", KEY_F5);
    profileUp.type = kRecordProfile;
    std::memset(profileUp.data, 0, sizeof(profileUp.data));
    SetRecordField(profileUp, kRecordAction, 2);
    SetKeyRecord(L"Default", profileUp);
    ASSIGNMENT_RECORD wheelClick = KeyRecord(L"Default", KEY_F7);
    wheelClick.type = kRecordMouse;
    std::memset(wheelClick.data, 0, sizeof(wheelClick.data));
    SetRecordField(wheelClick, kRecordAction, 3);
    SetKeyRecord(L"Default", wheelClick);
    CComRef<IApplicationManager> apps;
    CComRef<IApplication> seeded;
    GUID app;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IApplicationManager), apps.PutVoid()))
                && SUCCEEDED(apps->GetApplication(0, seeded.Put())) && SUCCEEDED(seeded->GetId(&app)));
    ASSIGNMENT_RECORD launch = KeyRecord(L"Default", KEY_F6);
    launch.type = kRecordLaunch;
    std::memset(launch.data, 0, sizeof(launch.data));
    SetRecordField(launch, kRecordId, app);
    SetRecordField(launch, kRecordRepeatSpare, 0x5A00); // the record's last byte
    SetKeyRecord(L"Default", launch);

    auto unchanged = [this](ULONG key, const ASSIGNMENT_RECORD& set) {
        ASSIGNMENT_RECORD now = KeyRecord(L"Default", key);
        return std::memcmp(&now, &set, sizeof(now)) == 0;
    };
    Session session;
    ASSERT_TRUE(session.read);
    session.config.FindMacroByName(L"Hello")->SetName(L"Unrelated");
    for (int apply = 0; apply < 2; ++apply) {
        EXPECT_EQ(Apply(session), 0u);
        EXPECT_TRUE(unchanged(KEY_F5, profileUp)) << "a profile switch the model does not keep";
        EXPECT_TRUE(unchanged(KEY_F7, wheelClick)) << "a mouse function the model does not keep";
        EXPECT_TRUE(unchanged(KEY_F6, launch)) << "a launch record with a byte the model does not hold";
    }

    KEYASSIGNMENT single = MakeKeyAssignment(kActionSingleKey);
    single.words[kKaCode] = 0x30;
    session.config.SetKeyAssignment(KeyId(L"F5"), single, session.config.GetProfile(0));
    EXPECT_EQ(Apply(session), 0u);
    EXPECT_EQ(KeyRecord(L"Default", KEY_F5).type, kRecordSingleKey) << "the user's assignment is written";
    EXPECT_TRUE(unchanged(KEY_F6, launch));
}

// The write's outcome: which blocks it left undone, readable once the device is no longer busy,
// and a notice to a window when it ends.
TEST_F(WriteFaults, TheOutcomeReachesTheCaller)
{
    const struct
    {
        const wchar_t* method;
        std::function<void(IKeyboardConfig&)> edit;
        DWORD undone;
    } cases[] = {
        {nullptr, nullptr, 0},
        {L"IKeyAssignments::SetAssignments", nullptr,
         kWriteUndoneProfiles | kWriteUndoneMacros | kWriteUndonePrograms | kWriteUndoneActivation},
        {L"IMacroManager::CreateMacro", [](IKeyboardConfig& c) { c.AddMacro(L"New"); },
         kWriteUndoneMacros | kWriteUndonePrograms | kWriteUndoneActivation},
        {L"IApplication::SetName", [](IKeyboardConfig& c) { c.AddApp(L"C:\\Tools\\new.exe"); },
         kWriteUndonePrograms | kWriteUndoneActivation},
        {L"IProfileManager::SetActiveProfile", nullptr, kWriteUndoneActivation},
        // Removed profiles that stay, and keys whose target is nowhere, leave the rest going on.
        {L"IProfileManager::DeleteProfile", [](IKeyboardConfig& c) { c.DeleteProfile(c.FindProfileByName(L"Office")); },
         kWriteUndoneProfiles},
        {nullptr,
         [](IKeyboardConfig& c) {
             KEYASSIGNMENT nowhere = MakeKeyAssignment(kActionProfileByName);
             SetAssignmentText(nowhere, L"Nowhere");
             c.SetKeyAssignment(KeyId(L"F3"), nowhere, c.GetProfile(0));
         },
         kWriteUndonePending},
    };
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method ? c.method : L"no fault");
        Control()->ClearFaults();
        Control()->Reset(7);
        Seed();
        Session session;
        session.device.SetWriteNotify(window, WM_WRITE_ENDED);
        if (c.edit)
            c.edit(session.config);
        if (c.method)
            Fail(c.method, 1);
        ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
        MSG message = {};
        bool noticed = false;
        for (DWORD start = GetTickCount(); !noticed && GetTickCount() - start < 20000;) {
            if (PeekMessageW(&message, window, WM_WRITE_ENDED, WM_WRITE_ENDED, PM_REMOVE))
                noticed = true;
            else
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLPOSTMESSAGE);
        }
        ASSERT_TRUE(noticed);
        EXPECT_FALSE(session.device.IsBusy()) << "the notice comes after the busy mark is cleared";
        EXPECT_EQ(message.wParam, c.undone);
        EXPECT_EQ(session.device.GetLastWriteResult(), c.undone);
    }
    DestroyWindow(window);
}

// A write whose thread cannot reach the keyboard reports that nothing was written.
TEST_F(WriteFaults, AWriteThatCannotReachTheKeyboardSaysSo)
{
    Session session;
    EXPECT_EQ(session.device.GetLastWriteResult(), 0u) << "no write yet";
    // The keyboard is there when the write starts and gone by the time its thread looks.
    Fail(L"IDeviceManager::GetDevice", 2);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(session.device.GetLastWriteResult(), kWriteUndoneDevice);
}
