#include "WidgetTestSupport.h"
#include "skin/RawInputRegistration.h"
#include "skin/widgets/CMacroRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr USHORT kKeyboardUsage = 6;
constexpr USHORT kMouseUsage = 2;

// A window that records through raw input as the macro list does.
class CRecordingWindow : public CHostWindow
{
public:
    CMacroRecorder recorder;
    KEYCAPTURE keyCapture;
    MouseButton mouseCapture;
    MacroEventVector events;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message != WM_INPUT)
            return CHostWindow::WindowProc(message, w, l);
        RAWINPUT input;
        UINT size = sizeof(input);
        if (GetRawInputData(HRAWINPUT(l), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) != UINT(-1)) {
            MacroEventVector add;
            if (input.header.dwType == RIM_TYPEKEYBOARD)
                add = recorder.OnKeyboard(input.data.keyboard, keyCapture, events.empty());
            else if (input.header.dwType == RIM_TYPEMOUSE)
                add = recorder.OnMouseButtons(input.data.mouse.usButtonFlags, false, mouseCapture, events.empty());
            events.insert(events.end(), add.begin(), add.end());
        }
        return CHostWindow::WindowProc(message, w, l);
    }
};

} // namespace

TEST(MacroRecordingInput, TypedKeysAndSideButtonFromRawInput)
{
    CRecordingWindow window;
    ASSERT_TRUE(Activate(window.m_hWnd));
    CRawInputRegistration& registration = GetRawInputRegistration();
    registration.AddUsage(kKeyboardUsage);
    registration.AddUsage(kMouseUsage);
    ASSERT_TRUE(registration.Register(window.m_hWnd));
    window.recorder.Start();

    SendKey('A', 0x1E, false, false);
    SendKey('A', 0x1E, false, false); // the held key's repeat
    SendKey('A', 0x1E, false, true);
    TapKey(VK_RCONTROL, 0x1D, true);
    SendMouse(MOUSEEVENTF_XDOWN, XBUTTON1);
    SendMouse(MOUSEEVENTF_XUP, XBUTTON1);
    const bool all = PumpUntil([&] { return window.events.size() >= 11; });
    registration.Unregister();
    ASSERT_TRUE(all) << window.events.size() << " events";

    MacroEventVector withoutDelays;
    for (size_t i = 0; i < window.events.size(); ++i) {
        // Every event after the first follows exactly one delay.
        EXPECT_EQ(window.events[i].type == kMacroEventDelay, i % 2 == 1) << i;
        if (window.events[i].type != kMacroEventDelay)
            withoutDelays.push_back(window.events[i]);
    }
    ASSERT_EQ(withoutDelays.size(), 6u);
    EXPECT_EQ(withoutDelays[0].value & 0xFFFF, 0x1Eu);
    EXPECT_EQ(withoutDelays[0].extra, kMacroEventPressed);
    EXPECT_EQ(withoutDelays[1].extra, kMacroEventReleased);
    EXPECT_EQ(withoutDelays[2].value & 0xFFFF, 0x1Du);
    EXPECT_EQ(withoutDelays[2].extra, kMacroEventPressed | kMacroEventExtended) << "Right Ctrl keeps its E0 flag";
    EXPECT_EQ(withoutDelays[3].extra, kMacroEventReleased | kMacroEventExtended);
    EXPECT_EQ(withoutDelays[4], (MACROEVENT{kMacroEventMouse, kMouseButtonFourth, kMacroEventPressed}));
    EXPECT_EQ(withoutDelays[5], (MACROEVENT{kMacroEventMouse, kMouseButtonFourth, kMacroEventReleased}));
}
