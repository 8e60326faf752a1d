/*
 * Runs the device layer against a simulated keyboard: a test reads the keyboard into a model,
 * changes the model, the keyboard or both, applies the model and compares the two sides. A write
 * runs in the background, so its outcome may be looked at only after waiting for its end. Faults
 * are planted by the name of a middleware call and cleared before the test goes on. The changes
 * made directly on the middleware between read and write show how three states are merged: what
 * was read, what the user changed and what the keyboard holds now.
 */
#include "tests/gui/ProfilePropertyWrites.h"
#include "tests/keyboard/DeviceSession.h"
#include "tests/keyboard/KeyboardDefFixture.h"
#include "tests/keyboard/SimulatorFixture.h"
#include "tests/keyboard/TaskMemoryCounter.h"

#include "keyboard/Keyboard.h"
#include "keyboard/KorinConfig.h"
#include "keyboard/RecordConversion.h"

#include "skin/KeyboardDef.h"

#include "middleware/ProfileProperties.h"
#include "middleware/TaskMem.h"

#include <cstddef>
#include <memory>

namespace {
// Make codes, by which the tests look up a key's record on the keyboard. The model is addressed by
// KeyId and the key's name instead.
const ULONG kKeyA = 0x1E;
const ULONG kKeyF1 = 0x3B;
const ULONG kKeyF2 = 0x3C;
const ULONG kKeyF3 = 0x3D;

using Names = std::vector<std::wstring>;

GUID GuidOf(IKeyboardProfile* profile)
{
    GUID id;
    profile->GetGuid(&id);
    return id;
}

KEYASSIGNMENT Get(IKeyboardConfig& config, const wchar_t* key, IKeyboardProfile* profile = nullptr)
{
    // With no profile given, null is passed on, which the model takes as the active profile.
    KEYASSIGNMENT record;
    config.GetKeyAssignment(&record, KeyId(key), profile);
    return record;
}

KEYASSIGNMENT Named(int type, const wchar_t* name)
{
    // An assignment that names its target by text, since a new macro or profile has no GUID yet.
    // The write replaces it by one that carries the GUID.
    KEYASSIGNMENT record = MakeKeyAssignment(type);
    SetAssignmentText(record, name);
    return record;
}

// The user's change in the model that the tests write with the keyboard's own: F2 of the first
// profile becomes the key of code 0x02.
void ChangeF2(IKeyboardConfig& config)
{
    // The code 0x02 is not F2's own 0x3C, so the written record can be told from the default.
    KEYASSIGNMENT one = MakeKeyAssignment(kActionSingleKey);
    one.words[kKaCode] = 0x02;
    config.SetKeyAssignment(KeyId(L"F2"), one, config.GetProfile(0));
}

class Device : public SimulatorTest
{
protected:
    // Applies the whole model and waits for the write to end; whether it was written whole.
    static bool WriteAll(Session& session)
    {
        // The order matters: Transfer tells only that the write has started, and the result is
        // that of this write only once the wait is over.
        return session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll)
            && WaitForWrite(session.device) && session.device.GetLastWriteResult() == 0;
    }
};
} // namespace

TEST_F(Device, StartUpReadsVersionsProfilesAndEveryKeyAsItsDefault)
{
    Session session;
    ASSERT_TRUE(session.loaded);
    EXPECT_TRUE(session.read);
    EXPECT_TRUE(session.device.IsConnected());
    EXPECT_EQ(session.device.GetProductId(), 0x10E);
    CString firmware;
    EXPECT_TRUE(session.device.GetFirmwareVersion(&firmware));
    // The dot stands three places before the end, so two digits follow it: \"1.05\" has length 4
    // and its dot at index 1.
    EXPECT_EQ(firmware.Find(L'.'), firmware.GetLength() - 3) << "\"%d.%02d\"";

    IKeyboardConfig& config = session.config;
    ASSERT_EQ(config.GetProfileCount(), 3u);
    EXPECT_STREQ(config.GetProfile(1)->GetName(), L"Gaming");
    // A profile that comes from the keyboard has an identity, unlike one just created in the
    // model.
    EXPECT_FALSE(IsEqualGUID(GuidOf(config.GetProfile(1)), GUID()));
    EXPECT_EQ(config.GetActiveProfile(), config.GetProfile(0));
    EXPECT_EQ(session.device.GetDeviceProfileCount(), 3);

    // Right Ctrl and Num Enter share their make codes with Left Ctrl and Enter, so recognising
    // their defaults takes the extended flag as well as the code.
    for (const wchar_t* key : {L"A", L"Right Ctrl", L"Pause", L"Num Lock", L"Num Enter"})
        EXPECT_EQ(GetAssignmentType(Get(config, key)), kActionDefaultKey) << key;
    ASSERT_EQ(config.GetMacroCount(), 1u);
    EXPECT_STREQ(config.GetMacro(0)->GetName(), L"Hello");
    EXPECT_FALSE(config.GetMacro(0)->GetEvents().empty());

    EXPECT_FALSE(session.device.Transfer(&config, 2, kTransferReadAll));
    int layout = -1;
    EXPECT_TRUE(session.device.GetKeyboardLayout(&layout));
    EXPECT_GE(layout, 0);
}

TEST_F(Device, AReadOfMacrosAloneReadsNothing)
{
    // A Session would read everything at its start, so the test loads by hand and asks for the
    // macros alone.
    CKorinConfig config;
    CKeyboard device;
    ASSERT_TRUE(device.LoadConfig(&config));
    EXPECT_FALSE(device.Transfer(&config, kTransferRead, kTransferMacros));
    EXPECT_EQ(config.GetMacroCount(), 0u);
}

TEST_F(Device, ApplyWritesTheWholeModelAndItReadsBackTheSame)
{
    {
        // The block ends this session before the keyboard is examined, so what is read back below
        // cannot come from this model.
        Session session;
        IKeyboardConfig& config = session.config;
        IKeyboardProfile* fresh = config.CreateProfile(L"Fresh");
        config.CreateProfile(L"Target");
        config.DeleteProfile(config.FindProfileByName(L"Gaming"));
        // A change of case only must reach the keyboard too, and the profile must keep its place
        // in the list.
        config.RenameProfile(config.FindProfileByName(L"Office"), L"OFFICE");
        IKeyboardProfile* first = config.GetProfile(0);
        first->SetAppPath(L"C:\\Games\\game.exe");
        first->SetAutoSwitch(TRUE);

        CMacro* combo = config.AddMacro(L"Combo");
        // A key event packs two codes into its value: 0x41 in the high word and the make code 0x1E
        // in the low one, together 0x0041001E.
        combo->GetEvents() = {{kMacroEventKey, (0x41u << 16) | 0x1E, 0xFF},
                              {kMacroEventDelay, 30, 0},
                              {kMacroEventKey, (0x41u << 16) | 0x1E, 0x01},
                              {kMacroEventMouse, kMouseButtonFifth, 0xFF}};
        config.AddApp(L"C:\\Tools\\tool.exe");

        KEYASSIGNMENT ctrlB = MakeKeyAssignment(kActionSingleKey);
        ctrlB.words[kKaCode] = 0x30;
        ctrlB.words[kKaModifiers] = kKeyModCtrl;
        config.SetKeyAssignment(KeyId(L"A"), ctrlB, fresh);
        KEYASSIGNMENT macro = Named(kActionMacroByName, L"Combo");
        macro.words[kKaPlayMode] = kPlayModeUntilPressed;
        config.SetKeyAssignment(KeyId(L"F1"), macro, fresh);
        // Two keys name the same new macro. The write must create it once and give both keys its
        // GUID, which the call count below confirms.
        config.SetKeyAssignment(KeyId(L"F2"), macro, fresh);
        // Target is itself new, so its GUID exists only after the write has created that profile;
        // the key can be resolved no earlier.
        config.SetKeyAssignment(KeyId(L"F3"), Named(kActionProfileByName, L"Target"), fresh);
        // The path differs in case from the entry added above and must still find it.
        config.SetKeyAssignment(KeyId(L"F4"), Named(kActionLaunchProgramByPath, L"c:\\tools\\TOOL.exe"), fresh);
        config.SetActiveProfile(fresh);

        ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
        EXPECT_TRUE(session.device.IsBusy());
        ASSERT_TRUE(WaitForWrite(session.device));

        // The write also updates the model: assignments by name have become assignments by GUID,
        // while the play mode is kept.
        KEYASSIGNMENT f1 = Get(config, L"F1", fresh);
        KEYASSIGNMENT f2 = Get(config, L"F2", fresh);
        EXPECT_EQ(GetAssignmentType(f1), kActionMacro);
        EXPECT_EQ(f1.words[kKaPlayMode], kPlayModeUntilPressed);
        EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(f1), combo->GetGuid()));
        EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(f2), combo->GetGuid()));
        // Without this check the two comparisons above would also hold for a macro that never got
        // an identity.
        EXPECT_FALSE(IsEqualGUID(combo->GetGuid(), GUID()));
        KEYASSIGNMENT f3 = Get(config, L"F3", fresh);
        EXPECT_EQ(GetAssignmentType(f3), kActionProfile);
        EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(f3), GuidOf(config.FindProfileByName(L"Target"))));
        EXPECT_EQ(GetAssignmentType(Get(config, L"F4", fresh)), kActionLaunchProgram);
        EXPECT_EQ(CountCalls(L"IMacroManager::CreateMacro"), 1);
    }

    // The renamed profile keeps its place, the deleted one is gone and the new ones follow in the
    // order of their creation.
    EXPECT_EQ(ProfileNames(), (Names{L"Default", L"OFFICE", L"Fresh", L"Target"}));
    EXPECT_EQ(ActiveProfileName(), L"Fresh");
    EXPECT_EQ(MacroNames(), (Names{L"Hello", L"Combo"}));
    EXPECT_EQ(AppPaths(), (Names{L"C:\\Tools\\tool.exe"}));
    ASSIGNMENT_RECORD f1 = KeyRecord(L"Fresh", kKeyF1);
    EXPECT_EQ(f1.type, kRecordMacroRepeat);
    EXPECT_EQ(GetRecordField(f1, kRecordRepeatMode), kRecordRepeatUntilPressed)
        << "repeat until pressed again is the middleware's mode 4";

    // A fresh model and device read everything from the keyboard, so the checks from here on cover
    // the way back.
    Session again;
    IKeyboardConfig& config = again.config;
    IKeyboardProfile* fresh = config.FindProfileByName(L"Fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(config.GetActiveProfile(), fresh);
    KEYASSIGNMENT a = Get(config, L"A", fresh);
    EXPECT_EQ(GetAssignmentType(a), kActionSingleKey);
    EXPECT_EQ(a.words[kKaCode], 0x30u);
    EXPECT_EQ(a.words[kKaModifiers], static_cast<DWORD>(kKeyModCtrl));
    EXPECT_EQ(Get(config, L"F1", fresh).words[kKaPlayMode], kPlayModeUntilPressed);
    CMacro* combo = config.FindMacroByName(L"Combo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetEvents().size(), 4u);
    // The last event shows that the order and the mouse button survive the conversion in both
    // directions.
    EXPECT_EQ(combo->GetEvents()[3].value, static_cast<DWORD>(kMouseButtonFifth));
    IKeyboardProfile* first = config.GetProfile(0);
    // A full path was set above; the name read back is its file part.
    EXPECT_STREQ(first->GetAppName(), L"game.exe");
    EXPECT_TRUE(first->GetAutoSwitch());
    EXPECT_STREQ(config.GetProfile(1)->GetName(), L"OFFICE");
}

TEST_F(Device, WhileAWriteRunsEveryOtherOperationFailsAtOnce)
{
    Session session;
    CKeyboard& device = session.device;
    // There is no wait after this call, so the calls that follow meet a running write. They must
    // fail at once instead of queueing behind it.
    ASSERT_TRUE(device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    EXPECT_TRUE(device.IsBusy());
    EXPECT_FALSE(device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    EXPECT_FALSE(device.Transfer(&session.config, kTransferRead, kTransferReadAll));
    EXPECT_FALSE(device.ImportMacro(TempPath(L"none.vmm").c_str(), &session.config));
    EXPECT_FALSE(device.ExportProfile(TempPath(L"busy.vmp").c_str(), session.config.GetProfile(0)));
    EXPECT_FALSE(device.EnterRecordMode());
    // This call has no failure flag; a count of zero stands for it, as the same call gives 3 after
    // the write.
    EXPECT_EQ(device.GetDeviceProfileCount(), 0);
    int layout;
    EXPECT_FALSE(device.GetKeyboardLayout(&layout));
    ASSERT_TRUE(WaitForWrite(device));

    // Once the write has ended the device accepts operations again, so the refusals above came
    // from the write and left nothing locked.
    EXPECT_TRUE(device.EnterRecordMode());
    // The mode is asked of the simulator, not of the device object: 2 while recording, 1 after
    // leaving.
    EXPECT_EQ(DeviceMode(), 2);
    EXPECT_TRUE(device.LeaveRecordMode());
    EXPECT_EQ(DeviceMode(), 1);
    EXPECT_EQ(device.GetDeviceProfileCount(), 3);
}

TEST_F(Device, AFailingProfileBlockEndsTheWrite)
{
    Session session;
    // Macros are created after the profiles are written, so this one reaches the keyboard only if
    // the write goes past the failing block.
    session.config.AddMacro(L"Later");
    // The start-up read makes middleware calls too; clearing the log here limits the counts to the
    // write.
    Control()->ClearCallLog();
    Fail(L"IProfileManager::GetProfileById", 0);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    // The wait is true although the write fails: it reports the end of the write, not its success.
    ASSERT_TRUE(WaitForWrite(session.device));
    Control()->ClearFaults();
    EXPECT_EQ(MacroNames(), (Names{L"Hello"}));
    EXPECT_EQ(CountCalls(L"IMacroManager::CreateMacro"), 0);
    EXPECT_EQ(CountCalls(L"IProfileManager::SetActiveProfile"), 0);
    EXPECT_EQ(CountCalls(L"IProfileManager::GetProfileById"), 1) << "nothing is retried";
}

TEST_F(Device, FailingKeyRecordsAreAllSentAndEndTheWrite)
{
    Session session;
    session.config.AddMacro(L"Later");
    Control()->ClearCallLog();
    Fail(L"IKeyAssignments::SetAssignments", 3);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    // The failure does not stop the remaining keys of the profile, but the later steps are
    // skipped: no macro is created and no profile made active.
    int keys = CountCalls(L"IKeyAssignments::SetAssignments");
    EXPECT_GT(keys, 100) << "one record per call, every key of the first profile";
    EXPECT_EQ(MacroNames(), (Names{L"Hello"}));
    EXPECT_EQ(CountCalls(L"IProfileManager::SetActiveProfile"), 0);
}

TEST_F(Device, ALongProgramNameFailsItsProfileBeforeTheKeys)
{
    Session session;
    IKeyboardProfile* first = session.config.GetProfile(0);
    // The file name has 124 + 4 = 128 characters, more than the keyboard can keep whole.
    first->SetAppPath((L"C:\\" + std::wstring(124, L'p') + L".exe").c_str());
    KEYASSIGNMENT single = MakeKeyAssignment(kActionSingleKey);
    single.words[kKaCode] = 0x30;
    // A changed key is waiting to be written, so the absence of key calls below shows that the
    // write stopped before it.
    session.config.SetKeyAssignment(KeyId(L"A"), single, first);
    Control()->ClearCallLog();
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(CountCalls(L"IKeyAssignments::SetAssignments"), 0);
    // A still has its own code 0x1E and not the 0x30 that the model holds.
    EXPECT_EQ(GetRecordField(KeyRecord(L"Default", kKeyA), kRecordMakeCode), 0x1E);
}

// The configurator binds a program as the tray does (tests/gui/ProfilePropertyWrites.h): a name the
// keyboard can keep whole, a longer one not at all.
TEST_F(Device, AProgramNameIsWrittenWholeOrNotAtAll)
{
    for (const AppNameWrite& c : AppNameWrites()) {
        SCOPED_TRACE(c.name.size());
        // Each round starts from a known program, so a refused name can be recognised by the old
        // one still being there.
        ASSERT_HRESULT_SUCCEEDED(SetProgramPath(FindProfile(L"Office").Get(), kProgramBeforeWrite));
        // The session must come after the direct change, so that the model reads the old program
        // and the new name counts as the user's change.
        Session session;
        IKeyboardProfile* office = session.config.FindProfileByName(L"Office");
        ASSERT_NE(office, nullptr);
        office->SetAppName(c.name.c_str());
        // The properties alone are written, so the result below says nothing about keys or macros.
        ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferProperties));
        ASSERT_TRUE(WaitForWrite(session.device));
        // A refused name must be reported as well as left out: the result is zero exactly in the
        // cases where the name is written.
        EXPECT_EQ(session.device.GetLastWriteResult() == 0, c.written);
        EXPECT_EQ(ProgramPathOf(FindProfile(L"Office").Get()), c.written ? c.name : kProgramBeforeWrite);
    }
}

// Each flag the model holds reaches the keyboard as its bit, set or cleared, from the opposite; the
// DPI display, which this profile does not hold, is cleared.
TEST_F(Device, TheFlagsAreWrittenAsTheirBits)
{
    ASSERT_HRESULT_SUCCEEDED(SetProgramPath(FindProfile(L"Office").Get(), kProgramBeforeWrite));
    for (BOOL autoSwitch : {FALSE, TRUE}) {
        for (BOOL profileOsd : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << autoSwitch << profileOsd);
            CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(FindProfile(L"Office").Get());
            ASSERT_TRUE(properties);
            // The two flags start opposite to what the model will hold, so a write that leaves
            // either bit as it was cannot pass.
            ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), kProfileFlagAutoSwitch, !autoSwitch));
            ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), kProfileFlagDpiOsd, true));
            ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), kProfileFlagProfileOsd, !profileOsd));
            // Created after the flags are set, so the session reads the opposite values first and
            // the setters below are real changes.
            Session session;
            IKeyboardProfile* office = session.config.FindProfileByName(L"Office");
            ASSERT_NE(office, nullptr);
            office->SetAutoSwitch(autoSwitch);
            office->SetProfileOsd(profileOsd);
            ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferProperties));
            ASSERT_TRUE(WaitForWrite(session.device));
            EXPECT_EQ(session.device.GetLastWriteResult(), 0u);
            // The DPI bit was set above and is missing from the expected value in all four rounds.
            // With auto switch off and the profile display on, for example, just
            // kProfileFlagProfileOsd may remain.
            EXPECT_EQ(ProfileFlagsOf(FindProfile(L"Office").Get()),
                      (autoSwitch ? kProfileFlagAutoSwitch : 0) | (profileOsd ? kProfileFlagProfileOsd : 0));
        }
    }
}

TEST_F(Device, AStartUpReadThatStopsPartWayLosesNothingAtTheNextApply)
{
    Fail(L"IProfile::GetName", 2);
    Session session;
    EXPECT_FALSE(session.loaded);
    // The keyboard has three profiles and the model one. The write must not take the two it never
    // read for profiles that the user deleted.
    ASSERT_EQ(session.config.GetProfileCount(), 1u);
    Control()->ClearFaults();
    // The dialog still gets a read; without a key list the write fails at the keys, so let the
    // profile block alone run its deletions.
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferMacros | kTransferProperties));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(ProfileNames(), (Names{L"Default", L"Gaming", L"Office"}));
}

TEST_F(Device, MacrosAndProgramsTheReadMissedAreNotDeleted)
{
    AddApp(L"C:\\Tools\\seeded.exe");
    // The fault leaves Hello out of the model, and with it the program entry, while both stay on
    // the keyboard.
    Fail(L"IMacro::GetEvents", 1);
    Session session;
    EXPECT_FALSE(session.read);
    EXPECT_EQ(session.config.GetMacroCount(), 0u);
    EXPECT_EQ(session.config.GetAppCount(), 0u) << "the program block needs the macros read";
    Control()->ClearFaults();
    // A new macro gives the write real work in the same block in which it could wrongly delete
    // Hello.
    session.config.AddMacro(L"Mine");
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(MacroNames(), (Names{L"Hello", L"Mine"}));
    EXPECT_EQ(AppPaths(), (Names{L"C:\\Tools\\seeded.exe"}));
    // The names alone would not reveal a macro that was deleted and made again, so the calls are
    // counted too.
    EXPECT_EQ(CountCalls(L"IMacroManager::DeleteMacro"), 0);
}

TEST_F(Device, WhatTheUserDeletesIsDeleted)
{
    AddApp(L"C:\\Tools\\seeded.exe");
    Session session;
    ASSERT_TRUE(session.read);
    // These items were read and then removed from the model. That is what separates a deletion by
    // the user from an item that the read missed, which the write leaves alone.
    session.config.DeleteMacro(session.config.FindMacroByName(L"Hello"));
    session.config.RemoveApp(session.config.GetApp(0));
    session.config.DeleteProfile(session.config.FindProfileByName(L"Office"));
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(ProfileNames(), (Names{L"Default", L"Gaming"}));
    EXPECT_TRUE(MacroNames().empty());
    EXPECT_TRUE(AppPaths().empty());
}

TEST_F(Device, KeysOfAProfileWhoseAssignmentsWereNotReadKeepTheirRecords)
{
    ASSIGNMENT_RECORD custom = KeyRecord(L"Gaming", kKeyA);
    SetRecordField(custom, kRecordMakeCode, 0x30);
    // The record is changed before the session starts, so the keyboard holds something that a
    // default written over it would destroy.
    SetKeyRecord(L"Gaming", custom);
    // The fault falls on Gaming's assignments, so the model has no records for that profile.
    Fail(L"IKeyAssignments::GetAssignments", 3);
    Session session;
    Control()->ClearFaults();
    IKeyboardProfile* gaming = session.config.FindProfileByName(L"Gaming");
    KEYASSIGNMENT f1 = MakeKeyAssignment(kActionSingleKey);
    f1.words[kKaCode] = 0x02;
    // F1 is the one key of Gaming that the user sets; the write may send this key but must not
    // fill in the others.
    session.config.SetKeyAssignment(KeyId(L"F1"), f1, gaming);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(GetRecordField(KeyRecord(L"Gaming", kKeyA), kRecordMakeCode), 0x30) << "kept";
    EXPECT_EQ(GetRecordField(KeyRecord(L"Gaming", kKeyF1), kRecordMakeCode), 0x02) << "the user's change is written";
}

// A key changed on the keyboard after the read (an on-the-fly recording, another program) is not
// undone by a write of other changes, nor by the next; a key the user changed too gets the user's.
// What the user changes back after a write reaches the keyboard again.
TEST_F(Device, KeysChangedOnTheKeyboardAfterTheReadAreKeptUnlessTheUserChangedThem)
{
    Session session;
    ASSERT_TRUE(session.read);
    IKeyboardConfig& config = session.config;
    IKeyboardProfile* active = config.GetActiveProfile();
    ASSERT_NE(active, nullptr);
    const std::wstring name = active->GetName();
    // Kept as the state to which F3 must return at the end of the test.
    const ASSIGNMENT_RECORD f3Before = KeyRecord(name.c_str(), kKeyF3);
    // The three keys cover the three cases: F1 is changed on the keyboard only, F2 on both sides
    // and F3 by the user only.
    for (ULONG key : {kKeyF1, kKeyF2}) {
        ASSIGNMENT_RECORD outside = KeyRecord(name.c_str(), key);
        SetRecordField(outside, kRecordMakeCode, 0x30);
        SetKeyRecord(name.c_str(), outside);
    }
    // This is the assignment as it was read, which the user puts back later.
    const KEYASSIGNMENT f3Read = Get(config, L"F3", active);
    KEYASSIGNMENT one = MakeKeyAssignment(kActionSingleKey);
    one.words[kKaCode] = 0x02;
    config.SetKeyAssignment(KeyId(L"F2"), one, active);
    config.SetKeyAssignment(KeyId(L"F3"), one, active);
    // An unrelated change, so that the write has something to send besides the keys.
    config.SetProfileOsdAll(!active->GetProfileOsd());
    // The second round shows that the first left a correct record of what both sides hold. A stale
    // one would make F1 look like a change by the user and undo it.
    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(apply);
        ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
        ASSERT_TRUE(WaitForWrite(session.device));
        EXPECT_EQ(GetRecordField(KeyRecord(name.c_str(), kKeyF1), kRecordMakeCode), 0x30) << "the keyboard's change";
        EXPECT_EQ(GetRecordField(KeyRecord(name.c_str(), kKeyF2), kRecordMakeCode), 0x02) << "the user's change";
    }
    EXPECT_EQ(GetRecordField(KeyRecord(name.c_str(), kKeyF3), kRecordMakeCode), 0x02);
    const KEYASSIGNMENT f1Shown = Get(config, L"F1", active);
    EXPECT_EQ(GetAssignmentType(f1Shown), kActionSingleKey) << "the model holds what the keyboard has";
    // Only the low word is compared, as it carries the make code.
    EXPECT_EQ(LOWORD(f1Shown.words[kKaCode]), 0x30);

    // F3 now equals what was read at the start but not what was written last. The write must
    // compare with the later state, or it would see no change and leave 0x02 on the keyboard.
    config.SetKeyAssignment(KeyId(L"F3"), f3Read, active);
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    // The action is what counts: a written record is marked, one the keyboard made itself is not.
    const ASSIGNMENT_RECORD f3After = KeyRecord(name.c_str(), kKeyF3);
    // The comparison starts at the key member and leaves out the bytes before it, where the mark
    // of a written record lies.
    const size_t from = offsetof(ASSIGNMENT_RECORD, key);
    EXPECT_EQ(0,
              memcmp(reinterpret_cast<const BYTE*>(&f3After) + from, reinterpret_cast<const BYTE*>(&f3Before) + from,
                     sizeof(ASSIGNMENT_RECORD) - from))
        << "changed back";
}

// A profile's name and properties changed on the keyboard after the read (by the tray, another
// program) are not undone by a write of other changes, nor by the next, and the model takes them
// in; a property the user changed too gets the user's.
TEST_F(Device, ProfileNamesAndPropertiesChangedOnTheKeyboardAfterTheReadAreKeptUnlessTheUserChangedThem)
{
    Session session;
    ASSERT_TRUE(session.read);
    IKeyboardConfig& config = session.config;
    IKeyboardProfile* gaming = config.FindProfileByName(L"Gaming");
    ASSERT_NE(gaming, nullptr);
    // The option is reversed on the keyboard below, so the checks hold whatever value the
    // simulator starts with.
    const BOOL osdRead = gaming->GetProfileOsd();
    {
        // The profile is changed through the middleware itself, behind the back of the device and
        // the model.
        CComRef<IProfile> outside = FindProfile(L"Gaming");
        CComRef<IProfileProperties> properties;
        ASSERT_TRUE(SUCCEEDED(outside->GetFeature(__uuidof(IProfileProperties), properties.PutVoid())));
        ASSERT_HRESULT_SUCCEEDED(SetAppNameProperty(properties.Get(), L"race.exe"));
        ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), kProfileFlagAutoSwitch, true));
        // Two flags and the name change on the keyboard only. The program name changes on both
        // sides, which makes it the one conflict in this test.
        ASSERT_HRESULT_SUCCEEDED(SetFlagProperty(properties.Get(), kProfileFlagProfileOsd, !osdRead));
        ASSERT_TRUE(SUCCEEDED(outside->SetName(L"Racing")));
    }
    // The user's own changes: the program of that profile, a key of another.
    gaming->SetAppName(L"drive.exe");
    ChangeF2(config);
    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(apply);
        ASSERT_TRUE(WriteAll(session));
        // The model still had the old name when the first write began, and must neither rename the
        // profile back nor create a second one.
        EXPECT_TRUE(FindProfile(L"Racing")) << "the keyboard's name";
        EXPECT_FALSE(FindProfile(L"Gaming"));
        CComRef<IProfileProperties> properties;
        ASSERT_TRUE(FindProfile(L"Racing"));
        ASSERT_TRUE(SUCCEEDED(FindProfile(L"Racing")->GetFeature(__uuidof(IProfileProperties), properties.PutVoid())));
        PROFILE_APP_NAME appName = {};
        ASSERT_EQ(GetAppNameProperty(properties.Get(), &appName), S_OK);
        EXPECT_STREQ(appName.text, L"drive.exe") << "the user's";
        WORD flags = 0;
        ASSERT_EQ(GetFlagsProperty(properties.Get(), &flags), S_OK);
        EXPECT_TRUE(flags & kProfileFlagAutoSwitch) << "the keyboard's";
        EXPECT_EQ((flags & kProfileFlagProfileOsd) != 0, !osdRead) << "the keyboard's";
    }
    // The model holds what the keyboard has, for the pages to show.
    ASSERT_EQ(config.FindProfileByName(L"Gaming"), nullptr);
    // The profile is looked up again instead of reusing gaming, as a rename in the model can
    // replace the object.
    IKeyboardProfile* racing = config.FindProfileByName(L"Racing");
    ASSERT_NE(racing, nullptr);
    EXPECT_STREQ(racing->GetAppName(), L"drive.exe");
    EXPECT_TRUE(racing->GetAutoSwitch());
    // The negations turn both values into plain true or false before they are compared, as a BOOL
    // may be any non-zero number.
    EXPECT_EQ(!racing->GetProfileOsd(), !!osdRead);
}

// A macro renamed and edited on the keyboard after the read is not undone by a write of other
// changes, and the model takes it in; events the user changes afterwards are written.
TEST_F(Device, AMacroChangedOnTheKeyboardAfterTheReadIsKeptUnlessTheUserChangesIt)
{
    Session session;
    ASSERT_TRUE(session.read);
    IKeyboardConfig& config = session.config;
    CComRef<IMacroManager> macros;
    // This reference to the keyboard's macro is held for the whole test, so the helper below sees
    // its current state after each write.
    CComRef<IMacro> hello;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IMacroManager), macros.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(macros->GetMacro(0, hello.Put())));
    // Its delays, as the keyboard holds them: every event a delay.
    auto delays = [&] {
        // The middleware marks a delay with type 3, while the model's events further down use type
        // 2. The block that holds the events is freed when it goes out of scope.
        std::vector<ULONG> found;
        CTaskMem<MACRO_EVENTS> block;
        if (SUCCEEDED(hello->GetEvents(block.Put())) && block)
            for (ULONG i = 0; i < block->count; ++i)
                if (block->events[i].type == 3)
                    found.push_back(block->events[i].data);
        return found;
    };
    {
        // The block is edited in place and sent back, so the number of events and the key events
        // stay as they were.
        CTaskMem<MACRO_EVENTS> block;
        ASSERT_TRUE(SUCCEEDED(hello->GetEvents(block.Put())) && block);
        for (ULONG i = 0; i < block->count; ++i)
            if (block->events[i].type == 3)
                block->events[i].data = 90;
        ASSERT_TRUE(SUCCEEDED(hello->SetEvents(block.Get())));
        ASSERT_TRUE(SUCCEEDED(hello->SetName(L"Howdy")));
    }
    const std::vector<ULONG> outside = delays();
    // With no delays at all, the later comparisons would pass without testing anything.
    ASSERT_FALSE(outside.empty());
    ChangeF2(config);
    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(apply);
        ASSERT_TRUE(WriteAll(session));
        EXPECT_EQ(MacroNames(), Names{L"Howdy"});
        // The write must leave the 90s alone, although the model was read with other delays and
        // has not seen the change.
        EXPECT_EQ(delays(), outside);
    }
    ASSERT_EQ(config.GetMacroCount(), 1u);
    CMacro* shown = config.GetMacro(0);
    EXPECT_STREQ(shown->GetName(), L"Howdy") << "the model holds what the keyboard has";
    size_t modelDelays = 0;
    for (const MACROEVENT& event : shown->GetEvents())
        if (event.type == 2) {
            ++modelDelays;
            EXPECT_EQ(event.value, 90u);
        }
    // The counts must agree, since the loop above would also pass if the model had lost its
    // delays.
    EXPECT_EQ(modelDelays, outside.size());

    // This change starts from the events taken over from the keyboard, so it counts as the user's
    // and must now be written.
    for (MACROEVENT& event : shown->GetEvents())
        if (event.type == 2)
            event.value = 70;
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(delays(), std::vector<ULONG>(outside.size(), 70)) << "the user's change";
}

// A macro recorded on the keyboard after the read (the tray's on-the-fly recording, another
// program) and given to a key is taken into the model with the key: the pages then show the key's
// macro by its name and list the macro, whose name the user cannot give a second one. One whose
// name the model has stays the keyboard's alone, as at the read; a delete by the user deletes it.
TEST_F(Device, AMacroMadeOnTheKeyboardAfterTheReadIsTakenIntoTheModelWithItsKey)
{
    Session session;
    ASSERT_TRUE(session.read);
    IKeyboardConfig& config = session.config;
    IKeyboardProfile* active = config.GetActiveProfile();
    ASSERT_NE(active, nullptr);
    const std::wstring profileName = active->GetName();
    CComRef<IMacroManager> macros;
    CComRef<IMacro> hello;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IMacroManager), macros.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(macros->GetMacro(0, hello.Put())));
    // Hello's events serve as the content of the new macros, so they need not be built by hand.
    CTaskMem<MACRO_EVENTS> events;
    ASSERT_TRUE(SUCCEEDED(hello->GetEvents(events.Put())) && events);
    auto makeOutside = [&](LPCWSTR name, GUID* id) {
        CComRef<IMacro> made;
        // The chain stops at the first call that fails. The id comes last and is filled in only
        // for a complete macro.
        return SUCCEEDED(macros->CreateMacro(made.Put())) && SUCCEEDED(made->SetName(name))
            && SUCCEEDED(made->SetEvents(events.Get())) && SUCCEEDED(made->GetId(id));
    };
    GUID recorded;
    GUID namesake;
    ASSERT_TRUE(makeOutside(L"New Macro1", &recorded));
    // This name equals Hello when case is ignored, which the model does not allow for two macros,
    // and no key plays this one.
    ASSERT_TRUE(makeOutside(L"HELLO", &namesake));
    KEYASSIGNMENT plays = MakeKeyAssignment(kActionMacro);
    SetAssignmentGuid(plays, recorded);
    plays.words[kKaPlayMode] = 1;
    plays.words[kKaRepeat] = 1;
    // The record is stored straight on the keyboard. The model learns of the new macro when the
    // write meets this key and finds F1 changed.
    SetKeyRecord(profileName.c_str(), ToAssignmentRecord(plays, kKeyF1));
    ChangeF2(config);

    for (int apply = 0; apply < 2; ++apply) {
        SCOPED_TRACE(apply);
        ASSERT_TRUE(WriteAll(session));
        EXPECT_EQ(MacroNames(), (Names{L"Hello", L"New Macro1", L"HELLO"}));
        // The keyboard has three macros and the model two: Hello and the one taken in with its
        // key.
        ASSERT_EQ(config.GetMacroCount(), 2u);
        CMacro* taken = config.FindMacroByGuid(recorded);
        ASSERT_NE(taken, nullptr) << "the macro the keyboard's F1 plays";
        EXPECT_STREQ(taken->GetName(), L"New Macro1");
        MacroEventVector expected;
        // The middleware's events are converted to the model's form first, as the two number their
        // event types differently.
        ASSERT_TRUE(FromMacroEvents(events.Get(), expected));
        EXPECT_TRUE(taken->GetEvents() == expected);
        EXPECT_EQ(config.FindMacroByGuid(namesake), nullptr);
        // F1 must refer to the macro by the keyboard's own GUID, or the pages could not find its
        // name.
        const KEYASSIGNMENT f1 = Get(config, L"F1", active);
        EXPECT_EQ(GetAssignmentType(f1), kActionMacro);
        EXPECT_TRUE(IsEqualGUID(GetAssignmentGuid(f1), recorded));
    }

    // The macro was not there at the read, yet the user can delete it, since the model has taken
    // it in. HELLO stays, because the model never held it and so nobody deleted it.
    config.DeleteMacro(config.FindMacroByGuid(recorded));
    ASSERT_TRUE(WriteAll(session));
    EXPECT_EQ(MacroNames(), (Names{L"Hello", L"HELLO"}));
}

// A program entry's path changed on the keyboard after the read stays, and the model takes it in;
// one changed to a path another entry has is the model's again.
TEST_F(Device, AProgramPathChangedOnTheKeyboardAfterTheReadIsKept)
{
    AddApp(L"C:\\Games\\race.exe");
    // The order of these two entries decides their indexes below, both on the keyboard and in the
    // model.
    AddApp(L"C:\\Games\\fly.exe");
    Session session;
    ASSERT_TRUE(session.read);
    IKeyboardConfig& config = session.config;
    CComRef<IApplicationManager> programs;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IApplicationManager), programs.PutVoid())));
    CComRef<IApplication> race;
    CComRef<IApplication> fly;
    ASSERT_TRUE(SUCCEEDED(programs->GetApplication(0, race.Put())));
    ASSERT_TRUE(SUCCEEDED(programs->GetApplication(1, fly.Put())));
    // The first entry moves to a new path that no other entry has, so the write keeps it.
    ASSERT_TRUE(SUCCEEDED(race->SetName(L"D:\\Games\\race.exe")));
    // The second gets the same path in capitals. As paths count as equal whatever their case,
    // taking it in would give the model the same program twice.
    ASSERT_TRUE(SUCCEEDED(fly->SetName(L"D:\\GAMES\\RACE.EXE")));
    ChangeF2(config);
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    // The write keeps the first change and sets the second entry back to the path that the model
    // has for it.
    EXPECT_EQ(AppPaths(), (Names{L"D:\\Games\\race.exe", L"C:\\Games\\fly.exe"}));
    ASSERT_EQ(config.GetAppCount(), 2u);
    EXPECT_STREQ(config.GetApp(0)->GetPath().GetString(), L"D:\\Games\\race.exe")
        << "the model holds what the keyboard has";
    EXPECT_STREQ(config.GetApp(1)->GetPath().GetString(), L"C:\\Games\\fly.exe");
}

// Profiles whose keys the model holds no record for reach the keyboard with the keys' defaults,
// as a profile the keyboard makes itself has them, and as the page shows them: a new profile, a
// copy of a profile whose keys could not be read, and an import of a profile never changed.
TEST_F(Device, KeysWithoutARecordAreWrittenAsTheirDefaults)
{
    CComRef<IProfileManager> manager;
    CComRef<IProfile> blank;
    ASSERT_TRUE(SUCCEEDED(Middleware()->GetFeature(__uuidof(IProfileManager), manager.PutVoid())));
    // A profile made by the keyboard itself supplies the expected records, so the test needs no
    // table of defaults.
    ASSERT_TRUE(SUCCEEDED(manager->CreateProfile(blank.Put())));
    ASSERT_TRUE(SUCCEEDED(blank->SetName(L"Blank")));
    const std::vector<ASSIGNMENT_RECORD> defaults = KeyRecords(L"Blank");
    // Makes sure that the reference covers a whole keyboard, since comparing empty lists would
    // prove nothing.
    ASSERT_GT(defaults.size(), 100u);
    const std::wstring file = TempPath(L"keyboard-blank.vmp");
    // A file left by an earlier run must not stand in for the export.
    DeleteFileW(file.c_str());
    ASSERT_TRUE(SUCCEEDED(blank->Export(file.c_str())));
    // The profile goes from the keyboard before the session reads it; otherwise its name would be
    // in the model and the import would be refused.
    ASSERT_TRUE(SUCCEEDED(manager->DeleteProfile(blank.Get())));
    blank.Release();

    // Gaming's keys are not read.
    Fail(L"IKeyAssignments::GetAssignments", 3);
    Session session;
    Control()->ClearFaults();
    IKeyboardConfig& config = session.config;
    config.CreateProfile(L"New");
    // The copy is taken from a profile without records, so it has none to copy and depends on the
    // defaults as much as the new profile does.
    config.DuplicateProfile(config.FindProfileByName(L"Gaming"), L"Copy");
    ASSERT_TRUE(session.device.ImportProfile(file.c_str(), &config));
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));

    for (const wchar_t* profile : {L"New", L"Copy", L"Blank"}) {
        const std::vector<ASSIGNMENT_RECORD> written = KeyRecords(profile);
        ASSERT_EQ(written.size(), defaults.size()) << profile;
        int differ = 0;
        // A written record is marked, one the keyboard made itself is not: the action is what counts.
        const size_t from = offsetof(ASSIGNMENT_RECORD, key);
        // Differing keys are counted instead of checked one by one, so a failure gives one message
        // for each profile.
        for (size_t i = 0; i < written.size(); ++i)
            differ += memcmp(reinterpret_cast<const BYTE*>(&written[i]) + from,
                             reinterpret_cast<const BYTE*>(&defaults[i]) + from, sizeof(ASSIGNMENT_RECORD) - from)
                != 0;
        EXPECT_EQ(differ, 0) << profile << ": keys whose record is not the default";
    }
}

TEST_F(Device, PendingRecordsWithoutATargetStayPendingAndAreNotWritten)
{
    Session session;
    IKeyboardProfile* first = session.config.GetProfile(0);
    // No profile has this name, so the write cannot turn it into a GUID.
    session.config.SetKeyAssignment(KeyId(L"F3"), Named(kActionProfileByName, L"Nowhere"), first);
    ASSIGNMENT_RECORD before = KeyRecord(L"Default", kKeyF3);
    ASSERT_TRUE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    // The assignment keeps its name in the model, so a later write can still resolve it if such a
    // profile appears.
    EXPECT_EQ(GetAssignmentType(Get(session.config, L"F3", first)), kActionProfileByName);
    ASSIGNMENT_RECORD after = KeyRecord(L"Default", kKeyF3);
    // The whole record is compared, mark included: F3 must not even be rewritten with the same
    // action.
    EXPECT_EQ(memcmp(&before, &after, sizeof(before)), 0);
    EXPECT_EQ(ActiveProfileName(), L"Default") << "the write went on to the end";
}

TEST_F(Device, ProfilesTravelThroughFiles)
{
    Session session;
    IKeyboardConfig& config = session.config;
    std::wstring file = TempPath(L"keyboard-test.vmp");
    DeleteFileW(file.c_str());
    EXPECT_TRUE(session.device.ExportProfile(file.c_str(), config.GetProfile(1)));
    EXPECT_TRUE(session.device.ProfileExists(config.GetProfile(1)));

    IKeyboardProfile* unsaved = config.CreateProfile(L"Unsaved");
    // The keyboard has no such profile before a write, and the export goes through the keyboard.
    EXPECT_FALSE(session.device.ExportProfile(TempPath(L"unsaved.vmp").c_str(), unsaved));
    EXPECT_FALSE(session.device.ProfileExists(unsaved));
    // Removed again so that the counts and indexes below start from the three profiles on the
    // keyboard.
    config.DeleteProfile(unsaved);

    // Gaming is there already: the file is refused, and the keyboard keeps no copy of it.
    EXPECT_FALSE(session.device.ImportProfile(file.c_str(), &config));
    EXPECT_EQ(config.GetProfileCount(), 3u);
    EXPECT_EQ(ProfileNames(), (Names{L"Default", L"Gaming", L"Office"}));
    // The rename happens in the model only, without a write. That is enough to free the name,
    // although the keyboard still has a Gaming of its own.
    config.RenameProfile(config.GetProfile(1), L"Played");
    ASSERT_TRUE(session.device.ImportProfile(file.c_str(), &config));
    ASSERT_EQ(config.GetProfileCount(), 4u);
    IKeyboardProfile* imported = config.GetProfile(3);
    EXPECT_STREQ(imported->GetName(), L"Gaming");
    // The import makes a separate profile with its own identity and does not refer to the one that
    // was exported.
    EXPECT_FALSE(IsEqualGUID(GuidOf(imported), GuidOf(config.GetProfile(1))));
    EXPECT_EQ(GetAssignmentType(Get(config, L"A", imported)), kActionDefaultKey);
    // A file that does not exist fails without leaving an empty profile in the model.
    EXPECT_FALSE(session.device.ImportProfile(TempPath(L"missing.vmp").c_str(), &config));
    EXPECT_EQ(config.GetProfileCount(), 4u);
}

TEST_F(Device, MacrosTravelThroughFiles)
{
    Session session;
    IKeyboardConfig& config = session.config;
    std::wstring file = TempPath(L"keyboard-test.vmm");
    DeleteFileW(file.c_str());
    EXPECT_TRUE(session.device.ExportMacro(file.c_str(), config.GetMacro(0)));
    EXPECT_TRUE(session.device.MacroExists(config.GetMacro(0)));
    CMacro unsaved(L"Unsaved");
    // The macro was never written, so the keyboard has nothing to export.
    EXPECT_FALSE(session.device.ExportMacro(TempPath(L"unsaved.vmm").c_str(), &unsaved));

    EXPECT_FALSE(session.device.ImportMacro(file.c_str(), &config)) << "the model has that name";
    EXPECT_EQ(config.GetMacroCount(), 1u);
    EXPECT_EQ(MacroNames(), (Names{L"Hello"})) << "a refused import leaves nothing";
    // A full write after the refused import checks that no trace of it comes up later, either as a
    // second Hello or as a deletion of the first.
    ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    ASSERT_TRUE(WaitForWrite(session.device));
    EXPECT_EQ(MacroNames(), (Names{L"Hello"}));

    // Frees the name Hello in the model, so that the next import can fail only because of the
    // planted fault.
    config.GetMacro(0)->SetName(L"Renamed");
    Fail(L"IMacro::GetEvents", 0);
    EXPECT_FALSE(session.device.ImportMacro(file.c_str(), &config)) << "its events cannot be read";
    Control()->ClearFaults();
    EXPECT_EQ(config.GetMacroCount(), 1u);
    // At this point the keyboard has already made the macro; the failed import must take it off
    // again.
    EXPECT_EQ(MacroNames(), (Names{L"Hello"}));
    ASSERT_TRUE(session.device.ImportMacro(file.c_str(), &config));
    ASSERT_EQ(config.GetMacroCount(), 2u);
    EXPECT_STREQ(config.GetMacro(1)->GetName(), L"Hello");
    // An imported macro remembers the file that it came from.
    EXPECT_EQ(config.GetMacro(1)->GetFilePath(), file.c_str());
    // The first macro was only renamed, so its events are still those that went into the file.
    EXPECT_EQ(config.GetMacro(1)->GetEvents(), config.GetMacro(0)->GetEvents());
}

TEST_F(Device, WithoutTheKeyboardEveryOperationFails)
{
    // The keyboard is removed before the session is created, so the load itself meets its absence.
    Control()->SetDevicePresent(0, 0);
    Session session;
    EXPECT_FALSE(session.loaded);
    EXPECT_FALSE(session.read);
    EXPECT_FALSE(session.device.IsConnected());
    EXPECT_FALSE(session.device.Transfer(&session.config, kTransferWrite, kTransferWriteAll));
    // A write that is refused at the start must not leave the device busy, or nothing could run
    // after it.
    EXPECT_FALSE(session.device.IsBusy());
    EXPECT_FALSE(session.device.EnterRecordMode());
    EXPECT_EQ(session.device.GetDeviceProfileCount(), 0);
    EXPECT_EQ(session.config.GetProfileCount(), 0u);
}

TEST_F(Device, ClosingLetsARunningWriteFinish)
{
    // Held by pointer, so that the test can choose the moment at which the device and the model
    // go.
    auto session = std::make_unique<Session>();
    session->config.AddMacro(L"Last");
    ASSERT_TRUE(session->device.Transfer(&session->config, kTransferWrite, kTransferWriteAll));
    // There is no wait before this: destroying the session has to let the write finish, and the
    // macro is found on the keyboard only if it did.
    session.reset();
    EXPECT_EQ(MacroNames(), (Names{L"Hello", L"Last"}));
}

TEST_F(Device, EveryStringAndBlockTheMiddlewareReturnsIsFreed)
{
    std::wstring file = TempPath(L"keyboard-memory.vmm");
    CTaskMemoryCounter counter;
    // Counting starts before the session, so the memory handed out during the load and the read is
    // included.
    ASSERT_TRUE(counter.Start());
    {
        Session session;
        IKeyboardConfig& config = session.config;
        ASSERT_TRUE(session.read);
        EXPECT_TRUE(session.device.ExportMacro(file.c_str(), config.GetMacro(0)));
        // A refused import is run on purpose: the paths that give up early must free their blocks
        // as well.
        EXPECT_FALSE(session.device.ImportMacro(file.c_str(), &config));
        config.AddMacro(L"New")->GetEvents() = {{kMacroEventDelay, 5, 0}};
        // Shortening Hello makes its events a change, so the write has to send an existing macro
        // as well as create a new one.
        config.GetMacro(0)->GetEvents().pop_back();
        config.CreateProfile(L"Another");
        config.SetKeyAssignment(KeyId(L"F1"), Named(kActionMacroByName, L"New"), config.GetProfile(0));
        ASSERT_TRUE(session.device.Transfer(&config, kTransferWrite, kTransferWriteAll));
        ASSERT_TRUE(WaitForWrite(session.device));

        // The fault strikes in the middle of the read, when some macro data has already been
        // returned and must still be freed.
        Fail(L"IMacro::GetEvents", 2);
        // A second model and device take the failing read, so the session above keeps its complete
        // state.
        CKorinConfig failed;
        CKeyboard device;
        EXPECT_TRUE(device.LoadConfig(&failed));
        EXPECT_FALSE(device.Transfer(&failed, kTransferRead, kTransferReadAll));
        Fail(L"IProfileManager::ImportProfile", 1);
        EXPECT_FALSE(device.ImportProfile(file.c_str(), &failed));
    }
    // The block above has ended, so both devices are gone and whatever is still counted would be a
    // leak.
    EXPECT_EQ(counter.Outstanding(), 0);
    counter.Stop();
}

TEST_F(Device, TheDefaultCodeWithModifiersReadsAsTheDefaultKeepingThem)
{
    ASSIGNMENT_RECORD ctrlA = KeyRecord(L"Default", kKeyA);
    // Ctrl is added to the flags already in the record, so the rest of the key's description stays
    // as it was.
    SetRecordField(ctrlA, kRecordKeyFlags, GetRecordField(ctrlA, kRecordKeyFlags) | kRecordFlagCtrl);
    SetKeyRecord(L"Default", ctrlA);
    Session session;
    KEYASSIGNMENT a = Get(session.config, L"A", session.config.GetProfile(0));
    // The code is still A's own, so the type remains the default and the modifier is kept beside
    // it. Dropping it would turn Ctrl+A into A at the next write.
    EXPECT_EQ(GetAssignmentType(a), kActionDefaultKey);
    EXPECT_EQ(a.words[kKaModifiers], static_cast<DWORD>(kKeyModCtrl));
}

TEST_F(Device, AWriteStillRunningAtExitIsStoppedBeforeTheModelGoes)
{
    auto session = std::make_unique<Session>();
    IKeyboardConfig& config = session->config;
    KEYASSIGNMENT single = MakeKeyAssignment(kActionSingleKey);
    single.words[kKaCode] = 0x30;
    // The number is large enough, with a record for each key, to keep the write running beyond the
    // time that the device waits on closing.
    const int profiles = 150;
    for (int p = 0; p < profiles; ++p) {
        IKeyboardProfile* profile = config.CreateProfile((L"Many " + std::to_wstring(p)).c_str());
        for (const auto& key : GetKeyboardDef().GetKeys())
            config.SetKeyAssignment(key.first, single, profile);
    }
    // Macros follow the profiles in a write, so this one would appear on the keyboard only if the
    // write had run on.
    config.AddMacro(L"After the profiles");
    ASSERT_TRUE(session->device.Transfer(&config, kTransferWrite, kTransferWriteAll));
    DWORD start = GetTickCount();
    session.reset();
    DWORD waited = GetTickCount() - start;
    // The 50 ms allow for the coarse steps of GetTickCount, which can make a full wait look
    // slightly shorter.
    EXPECT_GE(waited, CKeyboard::kWriteWaitMs - 50);
    EXPECT_LT(waited, CKeyboard::kWriteWaitMs + 10000) << "the write stops at its next middleware call";
    // A complete write would leave 150 new profiles and the 3 that were there, 153 in all; fewer
    // show that it was stopped on the way.
    EXPECT_LT(ProfileNames().size(), profiles + 3u);
    EXPECT_EQ(MacroNames(), (Names{L"Hello"}));
}
