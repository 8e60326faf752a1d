/*
 * Runs CDeviceManager against a simulated middleware and checks both what it returns and the state
 * it leaves behind. A test sets the scene with fixture helpers such as RenameProfile, AddMacro,
 * Fail or Control(), calls the manager, and then reads the result by another route, such as
 * ProfileFlagsOf, KeyRecord or RecordLed. FinishRecording gets no events as arguments: it takes
 * them from the global recorder, so the tests that check saved events fill that recorder first
 * through Recorded(). Where a device or feature is to be absent, it is taken away before the
 * manager is constructed.
 */
#include "SysTray/DeviceManager.h"
#include "SysTray/OtfMacroRecorder.h"

#include "MacroEventCompare.h"
#include "TraySimFixture.h"

#include "tests/gui/GuiWait.h"
#include "tests/gui/ProfilePropertyWrites.h"

#include "middleware/AssignmentRecord.h"

#include <memory>
#include <utility>

namespace {

// Copies the names into a standard vector, so that one expectation can compare the whole list and
// its order.
std::vector<std::wstring> Strings(const CStringArray& names)
{
    std::vector<std::wstring> out;
    for (const CString& name : names)
        out.push_back(name.GetString());
    return out;
}

// The global recorder holding these key events, as after a recording.
void Recorded(std::initializer_list<MACRO_EVENT> events)
{
    COtfMacroRecorder& recorder = GetOtfMacroRecorder();
    // Starting empties the recorder, so events that an earlier test left in this shared object do
    // not get into the new recording.
    recorder.Start();
    for (const MACRO_EVENT& event : events) {
        RAWINPUT input = {};
        input.header.dwType = RIM_TYPEKEYBOARD;
        // The data splits into the scan code in the low 16 bits and the raw input flags above
        // them: 0x1E | 0x10000 becomes MakeCode 0x1E with Flags 1, which is RI_KEY_BREAK, a
        // release. The event's type is not looked at, so only key events may be passed.
        input.data.keyboard.MakeCode = USHORT(event.data);
        input.data.keyboard.Flags = USHORT(event.data >> 16);
        recorder.AddInput(input);
    }
    // Stopping keeps the events, which is what lets FinishRecording pick them up later.
    recorder.Stop();
}

// Counts the notifications and drops their value, since the test only asks whether one arrived.
class Handler : public IProfileEventHandler
{
public:
    void OnProfileChanged(LONG) override { ++changes; }
    int changes = 0;
};

constexpr ULONG kKeyF1 = 0x3B;

} // namespace

using TrayDeviceManager = TraySimTest;

TEST_F(TrayDeviceManager, ReadsProfilesInTheMiddlewaresOrderWithTheirSettings)
{
    CDeviceManager manager;
    ASSERT_TRUE(manager.IsDevicePresent());
    CStringArray names;
    ASSERT_TRUE(manager.GetProfileNames(names));
    EXPECT_EQ(Strings(names), (std::vector<std::wstring>{L"Default", L"Gaming", L"Office"}));

    // Only "Office", the last profile, is changed. "Default" is checked as well, to show that each
    // entry carries its own settings.
    ASSERT_TRUE(manager.SetProfileAppName(L"Office", L"editor.exe"));
    // The flags go in as auto switch, DPI display, profile display. The last differs from the
    // other two, so exchanging it with either of them would show below.
    ASSERT_TRUE(manager.SetProfileFlags(L"Office", TRUE, TRUE, FALSE));
    CProfileSettingArray settings;
    ASSERT_TRUE(manager.GetProfileSettings(settings));
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].name, L"Default");
    EXPECT_TRUE(settings[0].profileOsd);
    EXPECT_FALSE(settings[0].autoSwitch);
    EXPECT_EQ(settings[2].programName, L"editor.exe");
    EXPECT_TRUE(settings[2].autoSwitch);
    EXPECT_TRUE(settings[2].dpiOsd);
    EXPECT_FALSE(settings[2].profileOsd);

    _Profile_Setting_ one;
    EXPECT_TRUE(manager.GetProfileSetting(L"Office", &one));
    EXPECT_EQ(one.programName, L"editor.exe");
    EXPECT_FALSE(manager.GetProfileSetting(L"office", &one)) << "names are compared exactly";
    CString active;
    ASSERT_TRUE(manager.GetActiveProfileName(&active));
    EXPECT_EQ(active, L"Default");
}

// The tray binds a program as the configurator does (tests/gui/ProfilePropertyWrites.h): a name the
// keyboard can keep whole, a longer one not at all.
TEST_F(TrayDeviceManager, AProgramNameIsWrittenWholeOrNotAtAll)
{
    for (const AppNameWrite& c : AppNameWrites()) {
        SCOPED_TRACE(c.name.size());
        // Every round starts from a known program, so a refused name can be told from a shortened
        // one and from what the round before left.
        ASSERT_HRESULT_SUCCEEDED(SetProgramPath(FindProfile(L"Office").Get(), kProgramBeforeWrite));
        CDeviceManager manager;
        EXPECT_EQ(manager.SetProfileAppName(L"Office", c.name.c_str()), c.written ? TRUE : FALSE);
        // Read from the profile itself and not through the manager, so that a write which does not
        // match the returned value is noticed.
        EXPECT_EQ(ProgramPathOf(FindProfile(L"Office").Get()), c.written ? c.name : kProgramBeforeWrite);
    }
}

// Every combination of the three flags reaches the keyboard, each bit set or cleared in the form the
// keyboard takes, from the opposite of each.
TEST_F(TrayDeviceManager, TheFlagsAreWrittenAsTheirBits)
{
    const WORD bits[] = {kProfileFlagAutoSwitch, kProfileFlagDpiOsd, kProfileFlagProfileOsd};
    // Counting up to the three bits taken together passes through every combination of them, from
    // none to all.
    for (WORD flags = 0; flags <= (kProfileFlagAutoSwitch | kProfileFlagDpiOsd | kProfileFlagProfileOsd); ++flags) {
        SCOPED_TRACE(flags);
        CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(FindProfile(L"Office").Get());
        ASSERT_TRUE(properties);
        // For a target of auto switch alone, that bit starts cleared and the two others start set,
        // so a bit the manager failed to write would keep the wrong value.
        for (WORD bit : bits)
            ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), bit, (flags & bit) == 0));
        CDeviceManager manager;
        EXPECT_TRUE(manager.SetProfileFlags(L"Office", (flags & kProfileFlagAutoSwitch) != 0,
                                            (flags & kProfileFlagDpiOsd) != 0, (flags & kProfileFlagProfileOsd) != 0));
        EXPECT_EQ(ProfileFlagsOf(FindProfile(L"Office").Get()), flags);
    }
}

// Guards against finding the active profile's flags by its name: such a search would stop at the
// profile in place 1, whose display flag is set.
TEST_F(TrayDeviceManager, TheActiveProfilesOwnFlagsDecideNotThoseOfAnEarlierNamesake)
{
    // "Office" (no display) takes the name of "Gaming" (display), which stands before it.
    RenameProfile(L"Office", L"Gaming");
    // Fetched by its place, counted from 0, because after the renaming the name no longer tells it
    // from the profile in place 1.
    CComRef<IProfile> second;
    ASSERT_TRUE(SUCCEEDED(Profiles()->GetProfile(2, second.Put())));
    ASSERT_TRUE(SUCCEEDED(Profiles()->SetActiveProfile(second.Get())));
    CDeviceManager manager;
    CString name;
    _Profile_Setting_ setting;
    ASSERT_TRUE(manager.GetActiveProfileFlags(&name, &setting));
    EXPECT_EQ(name, L"Gaming");
    EXPECT_FALSE(setting.profileOsd);

    // Flags that cannot be read must make the call fail, not come back as if they were all clear.
    Fail(L"IProfileProperties::GetProperty");
    EXPECT_FALSE(manager.GetActiveProfileFlags(&name, &setting));
}

// Although the call returns FALSE, the name is still filled in, and the flags are clear, so a
// caller that uses the structure anyway sees no display and no switching asked for.
TEST_F(TrayDeviceManager, AProfileWhoseFlagsCannotBeReadHasAllFlagsClear)
{
    Fail(L"IProfileProperties::GetProperty", 2);
    CDeviceManager manager;
    _Profile_Setting_ setting;
    EXPECT_FALSE(manager.GetProfileSetting(L"Default", &setting));
    EXPECT_EQ(setting.name, L"Default");
    EXPECT_FALSE(setting.autoSwitch || setting.dpiOsd || setting.profileOsd);
}

TEST_F(TrayDeviceManager, ActivatesTheFirstProfileOfExactlyThatName)
{
    // The id is taken before the renaming. Afterwards two profiles are called "Gaming", and only
    // the id can show which one was activated.
    GUID first = {};
    FindProfile(L"Gaming")->GetId(&first);
    RenameProfile(L"Office", L"Gaming");
    CDeviceManager manager;
    // A name that differs only in case matches nothing and must leave the active profile as it
    // was.
    EXPECT_FALSE(manager.ActivateProfile(L"gaming"));
    EXPECT_EQ(ActiveProfileName(), L"Default");
    ASSERT_TRUE(manager.ActivateProfile(L"Gaming"));
    EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), first));
}

// The place in the list decides as long as the profile there has the given name; otherwise the
// first profile of that name is taken.
TEST_F(TrayDeviceManager, ActivatesTheChosenOneOfTwoProfilesOfOneName)
{
    GUID first = {}, second = {};
    FindProfile(L"Gaming")->GetId(&first);
    FindProfile(L"Office")->GetId(&second);
    RenameProfile(L"Office", L"Gaming");
    CStringArray names;
    CDeviceManager manager;
    ASSERT_TRUE(manager.GetProfileNames(names));
    ASSERT_EQ(names, (CStringArray{L"Default", L"Gaming", L"Gaming"}));
    // Place 2 does hold "Gaming", so the second of the two is activated, where a search by name
    // alone would give the first.
    ASSERT_TRUE(manager.ActivateProfileAt(2, L"Gaming"));
    EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), second));
    ASSERT_TRUE(manager.ActivateProfileAt(1, L"Gaming"));
    EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), first));
    // The list changed since it was shown: the place holds another name, so the name decides.
    ASSERT_TRUE(manager.ActivateProfileAt(0, L"Gaming"));
    EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), first));
    // Place 5 lies beyond the three profiles and none is called "Nobody", so neither the place nor
    // the name finds anything.
    EXPECT_FALSE(manager.ActivateProfileAt(5, L"Nobody"));
}

TEST_F(TrayDeviceManager, OfTwoProfilesOfOneNameEachIsKnownAndActivatedByItsIdentity)
{
    GUID first = {}, second = {};
    FindProfile(L"Gaming")->GetId(&first);
    FindProfile(L"Office")->GetId(&second);
    RenameProfile(L"Office", L"Gaming");
    CDeviceManager manager;
    CProfileSettingArray settings;
    ASSERT_TRUE(manager.GetProfileSettings(settings));
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_TRUE(IsEqualGUID(settings[1].id, first));
    EXPECT_TRUE(IsEqualGUID(settings[2].id, second));
    // The second is activated before the first. With "Default" active at the beginning, each round
    // therefore has to change the active profile and cannot pass by finding it already set.
    for (const auto& [id, place] : {std::pair<GUID, int>{second, 2}, std::pair<GUID, int>{first, 1}}) {
        ASSERT_TRUE(manager.ActivateProfileById(id));
        EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), id));
        GUID active = {};
        ASSERT_TRUE(manager.GetActiveProfileId(&active));
        EXPECT_TRUE(IsEqualGUID(active, id));
        // No place in the list is -2, so an index that the call left unwritten would fail the
        // comparison.
        int index = -2;
        ASSERT_TRUE(manager.GetActiveProfileIndex(&index));
        EXPECT_EQ(index, place);
    }
    // An id that no profile has must be refused and leave the last activated profile in force.
    const GUID nobody = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_FALSE(manager.ActivateProfileById(nobody));
    EXPECT_TRUE(IsEqualGUID(ActiveProfileId(), first));
}

// The same manager is asked before and after the macros are added, so the names have to be read
// afresh at each call.
TEST_F(TrayDeviceManager, NewMacroNamesCountOnFromTheHighestNumber)
{
    CDeviceManager manager;
    CString name;
    manager.MakeUniqueMacroName(&name);
    EXPECT_EQ(name, L"New Macro1");
    AddMacro(L"New Macro1");
    AddMacro(L"New Macro7");
    // This name holds the base name but does not begin with it, so its 12 does not count. The
    // highest number is then 7 and the next name gets 8; the gap from 2 to 6 is not filled.
    AddMacro(L"Old New Macro12");
    manager.MakeUniqueMacroName(&name);
    EXPECT_EQ(name, L"New Macro8");
}

TEST_F(TrayDeviceManager, AFinishedRecordingBecomesAMacroOnTheKey)
{
    // A press of scan code 0x1E and its release. The recorder puts a delay between them, which is
    // why three events are expected below.
    Recorded({{2, 0x1E}, {2, 0x1E | 0x10000}});
    CDeviceManager manager;
    ASSERT_TRUE(manager.BeginRecording());
    // The device is in mode 2 while recording and has to be back in mode 1 once the recording is
    // finished.
    EXPECT_EQ(DeviceMode(), 2);
    ASSERT_TRUE(manager.FinishRecording(2, int(kKeyF1)));

    const std::vector<MACRO_EVENT> events = MacroEvents(L"New Macro1");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0] == (MACRO_EVENT{2, 0x1E}));
    // Only the type of the delay is compared, because its length is the real time that passed
    // between the two inputs.
    EXPECT_EQ(events[1].type, 3u);
    EXPECT_TRUE(events[2] == (MACRO_EVENT{2, 0x1E | 0x10000}));
    const ASSIGNMENT_RECORD record = KeyRecord(L"Default", kKeyF1);
    EXPECT_EQ(record.type, kRecordMacroRepeat);
    // The key refers to the macro by id, so the id in its record must be that of the macro just
    // made.
    EXPECT_TRUE(IsEqualGUID(GetRecordField(record, kRecordId), MacroId(L"New Macro1")));
    EXPECT_EQ(DeviceMode(), 1);
    LONG on = -1, effect = -1;
    ASSERT_TRUE(RecordLed(L"Default", &on, &effect));
    EXPECT_EQ(on, 0);
}

TEST_F(TrayDeviceManager, ARecordingOfNoEventsStillMakesAMacro)
{
    Recorded({});
    CDeviceManager manager;
    ASSERT_TRUE(manager.FinishRecording(2, int(kKeyF1)));
    // The macro is looked for on its own first, so that an empty event list cannot be mistaken for
    // a missing macro.
    EXPECT_NE(FindMacro(L"New Macro1").Get(), nullptr);
    EXPECT_TRUE(MacroEvents(L"New Macro1").empty());
}

TEST_F(TrayDeviceManager, WithoutTheRecordLightTheRecordingIsNotSaved)
{
    Recorded({{2, 0x1E}});
    Control()->SetFeatureAbsent(L"ILEDCollection", 1);
    const size_t before = MacroNames().size();
    CDeviceManager manager;
    // The result is not checked here, since the test is about what finishing does when the light
    // is missing.
    manager.BeginRecording();
    EXPECT_FALSE(manager.FinishRecording(2, int(kKeyF1)));
    EXPECT_EQ(MacroNames().size(), before);
    // Even when nothing is saved, the device has to leave the recording mode, or the keyboard
    // would stay in it.
    EXPECT_EQ(DeviceMode(), 1);
}

TEST_F(TrayDeviceManager, AMacroTheMiddlewareDidNotTakeIsReportedAndLeavesNothingBehind)
{
    // Each method is one step in making the macro. Whichever of them fails, the macro begun must
    // be gone again and the key left untouched.
    for (const wchar_t* method : {L"IMacro::SetName", L"IMacro::SetEvents", L"IMacro::GetId"}) {
        Control()->ClearFaults();
        Fail(method);
        Recorded({{2, 0x1E}});
        const std::vector<std::wstring> before = MacroNames();
        const ASSIGNMENT_RECORD key = KeyRecord(L"Default", kKeyF1);
        CDeviceManager manager;
        EXPECT_FALSE(manager.FinishRecording(2, int(kKeyF1))) << CString(method).ToUtf8();
        // The fault is lifted before the state is read back, so that it cannot affect the reading.
        Control()->ClearFaults();
        EXPECT_EQ(MacroNames(), before) << CString(method).ToUtf8();
        const ASSIGNMENT_RECORD after = KeyRecord(L"Default", kKeyF1);
        // Comparing all bytes of the record catches a change in any field, not just in the type or
        // the id.
        EXPECT_EQ(memcmp(&after, &key, sizeof(key)), 0) << "the key keeps its assignment";
    }
}

// Here the macro itself can be made and only putting it on the key fails; that alone must make
// FinishRecording return FALSE.
TEST_F(TrayDeviceManager, AnAssignmentTheMiddlewareRefusedIsReported)
{
    Fail(L"IKeyAssignments::SetAssignments");
    Recorded({{2, 0x1E}});
    CDeviceManager manager;
    EXPECT_FALSE(manager.FinishRecording(2, int(kKeyF1)));
}

// The light goes from steady (on 1, effect 0) while recording to blinking (on 1, effect 1) once
// the recording has ended, and off when it is cancelled.
TEST_F(TrayDeviceManager, RecordLightFollowsTheRecordingStates)
{
    CDeviceManager manager;
    LONG on = -1, effect = -1;
    ASSERT_TRUE(manager.BeginRecording());
    ASSERT_TRUE(RecordLed(L"Default", &on, &effect));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(effect, 0);
    ASSERT_TRUE(manager.ShowRecordingEnded());
    RecordLed(L"Default", &on, &effect);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(effect, 1) << "blinking";
    ASSERT_TRUE(manager.CancelRecording());
    RecordLed(L"Default", &on, &effect);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(DeviceMode(), 1);
}

TEST_F(TrayDeviceManager, TheRecordLightChangesInTheProfileItCameOnInWhicheverIsActive)
{
    Recorded({{2, 0x1E}});
    CDeviceManager manager;
    LONG on = -1, effect = -1;
    ASSERT_TRUE(manager.BeginRecording());
    // The active profile changes in the middle of the recording. The light came on in "Default",
    // so the later steps must go on changing it there and leave the one in "Office" alone.
    ASSERT_TRUE(manager.ActivateProfile(L"Office"));
    ASSERT_TRUE(manager.ShowRecordingEnded());
    ASSERT_TRUE(RecordLed(L"Default", &on, &effect));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(effect, 1) << "not blinking where it came on";
    RecordLed(L"Office", &on, &effect);
    EXPECT_EQ(on, 0) << "on in the profile made active since";
    ASSERT_TRUE(manager.FinishRecording(2, int(kKeyF1)));
    RecordLed(L"Default", &on, &effect);
    EXPECT_EQ(on, 0) << "left on";
    RecordLed(L"Office", &on, &effect);
    EXPECT_EQ(on, 0);
    // The macro goes on the key of the profile that is active.
    EXPECT_EQ(KeyRecord(L"Office", kKeyF1).type, kRecordMacroRepeat);
    EXPECT_EQ(DeviceMode(), 1);
}

TEST_F(TrayDeviceManager, WithoutTheDeviceModeRecordingStartsWithoutTouchingTheLight)
{
    Control()->SetFeatureAbsent(L"IDeviceMode", 1);
    CDeviceManager manager;
    EXPECT_FALSE(manager.BeginRecording());
    LONG on = -1, effect = -1;
    RecordLed(L"Default", &on, &effect);
    // The value began at -1, so a 0 here also shows that the light's state was really read.
    EXPECT_EQ(on, 0);
}

TEST_F(TrayDeviceManager, ConnectionsAreAdvisedOnceAndUnadvisedWhenDeleted)
{
    Handler handler;
    std::unique_ptr<CProfileEventConnection> connection;
    {
        // The manager is destroyed at the end of this block while the connection lives on, which
        // the event sent afterwards puts to the test.
        CDeviceManager manager;
        connection = manager.ConnectProfileEvents(&handler);
    }
    ASSERT_TRUE(connection);
    EXPECT_EQ(SinkCount(__uuidof(_IProfileManagerEvents)), 1);
    // The connection outlives the manager that made it.
    Control()->SwitchProfile(0, 1);
    // The event may arrive some time after the switch, so the test waits up to three seconds for
    // it.
    EXPECT_TRUE(WaitFor([&] { return handler.changes > 0; }, 3000));
    connection.reset();
    EXPECT_EQ(SinkCount(__uuidof(_IProfileManagerEvents)), 0);
}

TEST_F(TrayDeviceManager, TheResolutionConnectionAsksTheMiddlewareForNothingButItsEvents)
{
    class DpiHandler : public IDpiEventHandler
    {
    public:
        void OnDpiChanged(LONG, LONG) override {}
    } handler;
    // The keyboard has no resolution; the mouse's profiles have.
    CComRef<IProfileManager> mouseProfiles;
    // Device 1 is the mouse. Its profile manager is handed to CDeviceManager directly, in place of
    // the keyboard's.
    ASSERT_HRESULT_SUCCEEDED(Device(1)->GetFeature(__uuidof(IProfileManager), mouseProfiles.PutVoid()));
    CDeviceManager manager(mouseProfiles.Get());
    auto connection = manager.ConnectDpiEvents(&handler);
    ASSERT_TRUE(connection);
    EXPECT_EQ(SinkCount(__uuidof(_IDPIEvents)), 1);
    EXPECT_EQ(CountCalls(L"IDPI::GetRange"), 0) << "nobody reads the range";
}

TEST_F(TrayDeviceManager, NoConnectionWithoutItsSource)
{
    Handler handler;
    Control()->SetFeatureAbsent(L"IProfileManager", 1);
    CDeviceManager manager;
    // The keyboard itself is still there, so the refusal that follows comes from the missing
    // profile manager and not from a missing device.
    EXPECT_TRUE(manager.IsDevicePresent());
    EXPECT_FALSE(manager.ConnectProfileEvents(&handler)) << "a connection listening to nothing is none";
    EXPECT_EQ(SinkCount(__uuidof(_IProfileManagerEvents)), 0);
}

TEST_F(TrayDeviceManager, WithoutKeyboardOrMiddlewareEverythingFails)
{
    // The first round takes the keyboard away and the second the middleware; the manager must fail
    // in the same way for both.
    for (int without = 0; without < 2; ++without) {
        if (without == 0)
            Control()->SetDevicePresent(0, 0);
        else
            Control()->SetMiddlewareAbsent(1);
        CDeviceManager manager;
        EXPECT_FALSE(manager.IsDevicePresent());
        CStringArray names;
        EXPECT_FALSE(manager.GetProfileNames(names));
        CString name;
        EXPECT_FALSE(manager.GetActiveProfileName(&name));
        EXPECT_FALSE(manager.ActivateProfile(L"Default"));
        EXPECT_FALSE(manager.BeginRecording());
        EXPECT_FALSE(manager.ConnectMacroEvents(nullptr));
        // Both are put back after each round, so that the second round meets a present keyboard
        // and lacks only the middleware.
        Control()->SetDevicePresent(0, 1);
        Control()->SetMiddlewareAbsent(0);
    }
}
