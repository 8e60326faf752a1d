/*
 * Checks the tray's rules and event sinks by calling them directly, with no keyboard or middleware
 * involved. The rules cover macro numbering, key records, device notices, the choice of a profile
 * for a program and the place of the on-screen name; they are given plain values, and their
 * results are compared with worked ones. The sinks are created with new, called as the middleware
 * would call them and freed through Release, while RecordingHandler writes down what reaches it in
 * order.
 */
#include "SysTray/AutoSwitch.h"
#include "SysTray/DeviceManager.h"
#include "SysTray/LaunchAppEventConnection.h"
#include "SysTray/MacroEventConnection.h"
#include "SysTray/OnScreenDisplay.h"
#include "SysTray/OskaSysTrayDlg.h"
#include "SysTray/ProfileEventConnection.h"

#include "middleware/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The name must hold "New Macro" as written. Leading characters that occur in the base name are
// then skipped and the digits that follow are read, up to the first other character; without
// digits there the number is 0.
TEST(MacroName, NumberFollowsTheBaseNameAfterItsCharacters)
{
    const struct
    {
        LPCWSTR name;
        int number;
    } cases[] = {
        {L"New Macro1", 1},
        {L"New Macro7", 7},
        {L"Old New Macro12", 0}, // holds the base name, but 'O' is not one of its characters
        {L"New Macro 3", 3},     // the space is one of them
        {L"New Macro", 0},
        {L"New Macro12abc", 12},
        {L"Macro5", 0},
        {L"new macro4", 0}, // the base name is looked for as it is written
        {L"New Macro99999999999999", 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroNameNumber(c.name), c.number) << CString(c.name).ToUtf8();
}

TEST(MacroAssignment, RecordOfAMacroWithRepeatRunOnce)
{
    const GUID id = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The key is scan code 0x1D with the E0 flag in the upper half, and the record must keep both
    // parts.
    const ASSIGNMENT_RECORD record = MakeMacroAssignment(id, 0x2001D);
    EXPECT_EQ(record.marker, 0u);
    EXPECT_EQ(record.key, 0x2001Du);
    EXPECT_EQ(record.type, kRecordMacroRepeat);
    EXPECT_TRUE(IsEqualGUID(GetRecordField(record, kRecordId), id));
    EXPECT_EQ(GetRecordField(record, kRecordRepeatMode), kRecordRepeatOnce);
    EXPECT_EQ(GetRecordField(record, kRecordRepeatCount), 0);
    EXPECT_EQ(GetRecordField(record, kRecordRepeatSpare), 0);
}

TEST(KeyboardNotice, NameMustHoldVendorAndProductInAnyCase)
{
    EXPECT_TRUE(IsKeyboardInterfaceName(L"\\\\?\\HID#VID_7F3A&PID_010E#7&1a2b#{378dde44c}"));
    EXPECT_TRUE(IsKeyboardInterfaceName(L"\\\\?\\hid#vid_7f3a&pid_010e&mi_01#x"));
    // The order of the two ids does not matter, but both must be there: the two names that follow
    // each have one of them wrong and are refused.
    EXPECT_TRUE(IsKeyboardInterfaceName(L"PID_010E then VID_7F3A"));
    EXPECT_FALSE(IsKeyboardInterfaceName(L"\\\\?\\HID#VID_7F3A&PID_0120#x"));
    EXPECT_FALSE(IsKeyboardInterfaceName(L"\\\\?\\HID#VID_046D&PID_010E#x"));
    EXPECT_FALSE(IsKeyboardInterfaceName(L""));
}

// The notice is first made valid and accepted, and then changed in its size or type to show that
// each is checked.
TEST(KeyboardNotice, OnlyDeviceInterfaceBroadcastsAreRead)
{
    struct
    {
        DEV_BROADCAST_DEVICEINTERFACE_W header;
        // The header declares room for only one character of the name; the rest of it runs on into
        // this array.
        wchar_t rest[64];
    } notice = {};
    const wchar_t name[] = L"\\\\?\\HID#VID_7F3A&PID_010E#1";
    notice.header.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    wcscpy(notice.header.dbcc_name, name);
    notice.header.dbcc_size = DWORD(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + sizeof(name));
    EXPECT_TRUE(IsKeyboardInterfaceNotice(reinterpret_cast<DEV_BROADCAST_HDR*>(&notice)));

    // The name is read within the size the sender gave, never past it.
    notice.header.dbcc_size = DWORD(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + 10 * sizeof(wchar_t));
    // Ten characters reach only as far as "VI" of the vendor id. The full name still stands in
    // memory behind them, so accepting it would mean that the size was ignored.
    EXPECT_FALSE(IsKeyboardInterfaceNotice(reinterpret_cast<DEV_BROADCAST_HDR*>(&notice)));

    notice.header.dbcc_size = sizeof(notice);
    // The size covers the whole name again, so only the device type is left as a reason to refuse.
    notice.header.dbcc_devicetype = DBT_DEVTYP_VOLUME;
    EXPECT_FALSE(IsKeyboardInterfaceNotice(reinterpret_cast<DEV_BROADCAST_HDR*>(&notice)));
    EXPECT_FALSE(IsKeyboardInterfaceNotice(nullptr));
}

namespace {
_Profile_Setting_ Setting(LPCWSTR name, LPCWSTR program, BOOL autoSwitch, BOOL profileOsd = FALSE)
{
    _Profile_Setting_ setting;
    setting.name = name;
    setting.programName = program;
    setting.autoSwitch = autoSwitch;
    setting.profileOsd = profileOsd;
    return setting;
}
} // namespace

TEST(AutoSwitch, FirstProfileWithTheFlagAndTheExactImageNameWins)
{
    // The order matters, since "First" and "Second" both match game.exe. "Unbound" has switching
    // on and no program, and must not be chosen when the foreground name is empty too.
    const CProfileSettingArray settings = {
        Setting(L"Off", L"game.exe", FALSE),   // bound, but switching is off
        Setting(L"Case", L"Game.exe", TRUE),   // differs in case only
        Setting(L"First", L"game.exe", TRUE),  // the one
        Setting(L"Second", L"game.exe", TRUE), // never chosen while First is there
        Setting(L"Other", L"editor.exe", TRUE), Setting(L"Unbound", L"", TRUE),
    };
    const struct
    {
        LPCWSTR foreground;
        LPCWSTR chosen; // NULL: none
    } cases[] = {
        {L"game.exe", L"First"}, {L"Game.exe", L"Case"}, {L"editor.exe", L"Other"},
        {L"GAME.EXE", nullptr},  {L"", nullptr},         {L"game", nullptr},
    };
    for (const auto& c : cases) {
        const _Profile_Setting_* chosen = FindAutoSwitchProfile(settings, c.foreground);
        if (c.chosen) {
            ASSERT_NE(chosen, nullptr) << CString(c.foreground).ToUtf8();
            EXPECT_EQ(chosen->name, c.chosen);
        } else {
            EXPECT_EQ(chosen, nullptr) << CString(c.foreground).ToUtf8();
        }
    }
}

// Twenty points are 20 * 96 / 72 = 26.7 pixels at 96 dpi and 33.3 at 120, with the fraction
// dropped to give 26 and 33.
TEST(OnScreenDisplayPlacement, FontOfTwentyPointsAndBottomEdgeFiftyPixelsUp)
{
    EXPECT_EQ(OsdFontHeight(OsdScale(96)), 26);
    EXPECT_EQ(OsdFontHeight(OsdScale(120)), 33);
    const RECT monitor = {0, 0, 1024, 768};
    // The bottom is 768 - 50 = 718, the top 718 - 26 = 692 and the right edge 1024 - 10 = 1014.
    EXPECT_EQ(PlaceProfileOsd(monitor, 26), CRect(0, 692, 1014, 718));
    const RECT second = {-1280, 0, 0, 1024};
    // A monitor left of the main one has negative coordinates, and the same distances count from
    // its own edges: right 0 - 10 = -10, bottom 1024 - 50 = 974, top 974 - 33 = 941.
    EXPECT_EQ(PlaceProfileOsd(second, 33), CRect(-1280, 941, -10, 974));
}

namespace {
// Records what reaches the handlers.
class RecordingHandler : public IProfileEventHandler, public IMacroEventHandler, public ILaunchAppEventHandler
{
public:
    void OnProfileChanged(LONG value) override { calls.push_back(L"profile " + std::to_wstring(value)); }
    void OnRecordStart() override { calls.push_back(L"start"); }
    void OnRecordEnd() override { calls.push_back(L"end"); }
    void OnRecordCancel() override { calls.push_back(L"cancel"); }
    void OnRecordAssign(LONG type, LONG key) override
    {
        calls.push_back(L"assign " + std::to_wstring(type) + L" " + std::to_wstring(key));
    }
    void OnLaunchApp(LONG action, LPCWSTR path) override
    {
        // A null path is written as "(null)", because a string cannot be built from a null
        // pointer.
        calls.push_back(L"launch " + std::to_wstring(action) + L" " + (path ? path : L"(null)"));
    }
    std::vector<std::wstring> calls;
};
} // namespace

TEST(EventSinks, ForwardEveryEventToItsHandlerInTheMiddlewaresOrder)
{
    RecordingHandler handler;
    auto* macro = new CMacroEventSink(&handler);
    EXPECT_EQ(macro->OnRecordStart(), S_OK);
    EXPECT_EQ(macro->OnRecordEnd(), S_OK);
    EXPECT_EQ(macro->OnRecordAssign(2, 0x1E), S_OK);
    EXPECT_EQ(macro->OnRecordCancel(), S_OK);
    // A new sink holds one reference, and giving it back frees the object, so delete is not
    // called.
    macro->Release();
    auto* profile = new CProfileEventSink(&handler);
    profile->OnActiveProfileChanged(2);
    profile->Release();
    auto* launch = new CLaunchAppEventSink(&handler);
    launch->OnApplicationEvent(1, L"C:\\x.exe");
    // The null path has to reach the handler as null, which its "(null)" entry shows.
    launch->OnApplicationEvent(0, nullptr);
    launch->Release();
    EXPECT_EQ(handler.calls,
              (std::vector<std::wstring>{L"start", L"end", L"assign 2 30", L"cancel", L"profile 2",
                                         L"launch 1 C:\\x.exe", L"launch 0 (null)"}));

    // Without a handler the events are answered and dropped.
    auto* orphan = new CMacroEventSink(nullptr);
    EXPECT_EQ(orphan->OnRecordStart(), S_OK);
    orphan->Release();
}

TEST(EventSinks, AnswerOnlyForIUnknownAndTheirEventInterface)
{
    RecordingHandler handler;
    auto* sink = new CProfileEventSink(&handler);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(sink->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    _IProfileManagerEvents* events = nullptr;
    ASSERT_EQ(sink->QueryInterface(__uuidof(_IProfileManagerEvents), reinterpret_cast<void**>(&events)), S_OK);
    // Starts as something other than null, so that the check below proves that a refused query
    // clears the pointer, as COM requires.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(__uuidof(_IOTFMacroRecordingEvents), &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // The first reference and the two successful queries make three, so the releases must return
    // 2, 1 and 0; the refused query added none. After the last one the sink is gone.
    EXPECT_EQ(unknown->Release(), 2u);
    EXPECT_EQ(events->Release(), 1u);
    EXPECT_EQ(sink->Release(), 0u);
}
