// The macro list recording from raw input made by real typed keys and clicks; the keys carry time
// stamps of the test's own, which give the delays.
#include "WidgetTestSupport.h"

#include "skin/RawInputRegistration.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/MacroRowText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MacroRecordingInput : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(m_list.Create(nullptr, CRect(10, 10, 260, 200), &m_host, 100));
        ASSERT_EQ(m_list.AddColumn(LCITEM_MCREVENT_ICON, 0, LVCFMT_LEFT, 28), 0);
        ASSERT_EQ(m_list.AddColumn(LCITEM_MCREVENT_DESCRIP, 1, LVCFMT_LEFT, 200), 1);
        ASSERT_TRUE(Activate(m_host.m_hWnd));
        // The pointer away from the list, over the host's empty corner.
        MoveMouse(ClientToScreenPoint(m_host.m_hWnd, {400, 300}));
    }
    void TearDown() override
    {
        if (m_list.IsRecording())
            m_list.ToggleRecording();
        WidgetTest::TearDown();
    }
    void Start()
    {
        ASSERT_TRUE(m_list.ToggleRecording());
        m_list.ClearEvents();
    }
    // Waits until the list holds count events.
    bool Await(size_t count)
    {
        return WaitFor([&] { return m_list.GetEvents().size() >= count; }, 3000);
    }
    // A key tap that every recording keeps, so that what came before it has been read.
    void Flush()
    {
        const size_t before = m_list.GetEvents().size();
        TapKey('Z', 0x2C);
        WaitFor([&] { return m_list.GetEvents().size() > before + 1; }, 3000);
    }
    MacroEventVector WithoutDelays() const
    {
        MacroEventVector out;
        for (const MACROEVENT& event : m_list.GetEvents())
            if (event.type != kMacroEventDelay)
                out.push_back(event);
        return out;
    }

    CHostWindow m_host;
    CMacroDisplayItem m_list{0, false};
};

MACROEVENT Key(WORD makeCode, WORD virtualKey, DWORD extra)
{
    return {kMacroEventKey, DWORD(makeCode) | DWORD(virtualKey) << 16, extra};
}

MACROEVENT Delay(DWORD ms)
{
    return {kMacroEventDelay, ms, ms};
}

// The delays are those between the keys' own times, not between the moments the list got to them:
// all of these keys are typed before the list reads the first.
TEST_F(MacroRecordingInput, KeysWithTheirDelaysCapAndTickWrap)
{
    Start();
    SendKey('A', 0x1E, false, false, 1000);
    SendKey('A', 0x1E, false, false, 1010); // the held key's repeat
    SendKey('A', 0x1E, false, true, 1030);
    SendKey(VK_RCONTROL, 0x1D, true, false, 1030 + 0x1000005); // longer than the longest delay
    SendKey(VK_RCONTROL, 0x1D, true, true, 0xFFFFFFF0);
    // The system's fake shift around a grey key is rejected.
    SendKey(0xFF, 0x2A, true, false, 0xFFFFFFF8);
    SendKey(0xFF, 0x2A, true, true, 0xFFFFFFF8);
    SendKey('B', 0x30, false, false, 0x10); // the tick counter wrapped
    SendKey('B', 0x30, false, true, 0x10);
    ASSERT_TRUE(Await(11));
    // Right Ctrl comes as the Ctrl key with its E0 flag.
    const MacroEventVector expected{
        Key(0x1E, 'A', kMacroEventPressed),
        Delay(30),
        Key(0x1E, 'A', kMacroEventReleased),
        Delay(0xFFFFFF),
        Key(0x1D, VK_CONTROL, kMacroEventPressed | kMacroEventExtended),
        Delay(0xFFFFFF),
        Key(0x1D, VK_CONTROL, kMacroEventReleased | kMacroEventExtended),
        Delay(0x20),
        Key(0x30, 'B', kMacroEventPressed),
        Delay(0),
        Key(0x30, 'B', kMacroEventReleased),
    };
    EXPECT_EQ(m_list.GetEvents(), expected);
    EXPECT_EQ(m_list.GetItemCount(), 11);
    EXPECT_EQ(m_list.GetItemData(0), DWORD_PTR(kMacroRowKeyDown));
    EXPECT_EQ(m_list.GetItemData(1), DWORD_PTR(kMacroRowDelay));
    EXPECT_EQ(m_list.GetItemData(2), DWORD_PTR(kMacroRowKeyUp));
    EXPECT_EQ(m_list.GetItemText(3, 1), MacroRowText(Delay(0xFFFFFF)));
    EXPECT_EQ(m_list.GetSelectedIndex(), 10) << "the newest row";
    EXPECT_FALSE(m_list.SetEvents(&expected)) << "not while recording";
    EXPECT_EQ(m_list.GetItemCount(), 11);
    EXPECT_FALSE(m_list.ToggleRecording());
}

TEST_F(MacroRecordingInput, DefaultOrNoDelays)
{
    struct Case
    {
        bool ignore;
        bool useDefault;
        MacroEventVector expected;
    } cases[] = {
        {false, true, {Key(0x1E, 'A', kMacroEventPressed), Delay(75), Key(0x1E, 'A', kMacroEventReleased)}},
        {true, true, {Key(0x1E, 'A', kMacroEventPressed), Key(0x1E, 'A', kMacroEventReleased)}},
    };
    for (const Case& c : cases) {
        m_list.SetIgnoreDelays(c.ignore);
        m_list.SetUseDefaultDelay(c.useDefault);
        m_list.SetDefaultDelay(75);
        Start();
        SendKey('A', 0x1E, false, false, 1000);
        SendKey('A', 0x1E, false, true, 6000);
        ASSERT_TRUE(Await(c.expected.size()));
        EXPECT_EQ(m_list.GetEvents(), c.expected);
        EXPECT_FALSE(m_list.ToggleRecording());
    }
}

TEST_F(MacroRecordingInput, AKeyHeldWhenRecordingStoppedKeepsItsNextPress)
{
    Start();
    SendKey('A', 0x1E, false, false);
    ASSERT_TRUE(Await(1));
    EXPECT_FALSE(m_list.ToggleRecording());
    SendKey('A', 0x1E, false, true); // released while not recording: not seen
    WaitFor([] { return false; }, 100);
    Start();
    SendKey('A', 0x1E, false, false);
    ASSERT_TRUE(Await(1));
    SendKey('A', 0x1E, false, true);
    EXPECT_EQ(m_list.GetEvents().front(), Key(0x1E, 'A', kMacroEventPressed));
}

TEST_F(MacroRecordingInput, MouseButtonsButNotTheExcludedWindowsClicksNorMoves)
{
    m_list.SetIgnoreDelays(true);
    Start();
    const struct
    {
        DWORD down, up, data;
        DWORD button;
    } buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, kMouseButtonLeft},
        {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, kMouseButtonRight},
        {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, kMouseButtonMiddle},
        {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1, kMouseButtonFourth},
        {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2, kMouseButtonFifth},
    };
    MacroEventVector expected;
    for (const auto& b : buttons) {
        // Over the host, which holds the activation, whatever other programs' windows do.
        Activate(m_host.m_hWnd);
        MoveMouse(ClientToScreenPoint(m_host.m_hWnd, {400, 300}));
        SendMouse(b.down, b.data);
        SendMouse(b.up, b.data);
        expected.push_back({kMacroEventMouse, b.button, kMacroEventPressed});
        expected.push_back({kMacroEventMouse, b.button, kMacroEventReleased});
        ASSERT_TRUE(Await(expected.size())) << b.button;
    }
    EXPECT_EQ(m_list.GetEvents(), expected);

    // Clicks on the excluded window record nothing, whether it holds the capture or not (an inactive
    // window never takes it for a hover look); nor do a move and a wheel turn.
    CWnd excluded;
    ASSERT_TRUE(excluded.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(300, 250, 380, 280), m_host.m_hWnd, 7));
    m_list.SetExcludedWindow(&excluded);
    excluded.SetCapture();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SendMouse(MOUSEEVENTF_MOVE);
    TurnWheel(WHEEL_DELTA);
    Flush();
    ReleaseCapture();
    MoveMouse(ClientToScreenPoint(excluded.m_hWnd, {10, 10}));
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Flush();
    const MacroEventVector recorded = WithoutDelays();
    ASSERT_EQ(recorded.size(), expected.size() + 4) << "the events and two flush keys";
    EXPECT_EQ(MacroEventVector(recorded.begin(), recorded.begin() + long(expected.size())), expected);
    for (size_t i = expected.size(); i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i].type, DWORD(kMacroEventKey)) << "the flush keys come next";
    EXPECT_EQ(m_list.m_mouseCapture.id, int(kMouseButtonRight)) << "the transitions are still seen";
}

} // namespace
