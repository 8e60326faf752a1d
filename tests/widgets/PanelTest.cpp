// Skinned panels and popups in real windows: size and shape from the page, the layered form, the
// modal popups and how they end, the single-key popup with real keys.
#include "SkinTestSupport.h"
#include "WidgetTestSupport.h"
#include "WidgetTestSkin.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CEditItemSingleKeyInput.h"
#include "skin/widgets/CPopupBoxSingleKeyEntry.h"

#include <gtest/gtest.h>

namespace {

// A popup whose skin buttons end it through the entry popups' command routing.
class CEntryPopup : public CPopupBox
{
public:
    CEntryPopup(LPCWSTR page, CWnd* parent) : CPopupBox(page, kPopupTemplateId, parent) {}

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override { return RouteEntryCommand(w, l); }
};

// Gives the item's window field, which is null when the page has no such item and also for kinds
// that leave the field empty. The modal tests call it from inside their delayed callbacks, because
// the buttons exist only while the popup is open.
HWND ItemWindow(CGUIPanel& panel, LPCWSTR name)
{
    CGUIItem* item = FindGUIItemById(panel.GetItems(), LookupSkinItemId(name));
    return item ? item->window : nullptr;
}

using PanelTest = WidgetTest;

TEST_F(PanelTest, PagePanelTakesItsSizeFromTheBackgroundAndItsShapeFromTheMask)
{
    CHostWindow host;
    CEntryPopup panel(L"TestPanel.xml", &host);
    ASSERT_TRUE(panel.Create(kPopupTemplateId, &host));
    const CRect rect = panel.GetWindowRect();
    EXPECT_EQ(rect.Width(), 240);
    EXPECT_EQ(rect.Height(), 180);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first. It
    // stays the test's own and is deleted at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(panel.m_hWnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 5, 5)) << "the mask's white corner is cut away";
    EXPECT_TRUE(PtInRegion(region, 25, 25));
    // The last pixel of a 240 by 180 window: right and bottom edges are exclusive, so x ends at
    // 239 and y at 179.
    EXPECT_TRUE(PtInRegion(region, 239, 179));
    DeleteObject(region);
}

TEST_F(PanelTest, PanelFromARectangleTakesItsSize)
{
    CHostWindow host;
    // These two are never created as windows; they only go through construction and destruction
    // with a null and an empty page name. The null name has to read back as an empty string.
    CEntryPopup panel(nullptr, &host);
    CEntryPopup sized(L"", &host);
    class CRectPanel : public CPopupBox
    {
    public:
        // CRect takes left, top, right and bottom, so the size is 110 - 10 = 100 by 70 - 20 = 50.
        explicit CRectPanel(CWnd* parent) : CPopupBox(CRect(10, 20, 110, 70), kPopupTemplateId, parent) {}
    } fromRect(&host);
    ASSERT_TRUE(fromRect.Create(kPopupTemplateId, &host));
    EXPECT_EQ(fromRect.GetWindowRect().Width(), 100);
    EXPECT_EQ(fromRect.GetWindowRect().Height(), 50);
    EXPECT_TRUE(panel.GetPageName().IsEmpty());
}

TEST_F(PanelTest, PaintsItsBackgroundAndALayeredPanelShowsTheWindowBelowThroughTheCutAway)
{
    CHostWindow host(0, 0, 420, 320);
    CEntryPopup panel(L"TestPanel.xml", &host);
    ASSERT_TRUE(panel.Create(kPopupTemplateId, &host));
    panel.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(WaitForPixel(panel.m_hWnd, 200, 160, kPanelColour));
    // The corner lies outside the window region, so the host's colour shows there before the panel
    // is made layered. The same spot is checked again below, when there is no region left to cut
    // it away.
    EXPECT_TRUE(WaitForShownPixel(panel.m_hWnd, 5, 5, CHostWindow::kColour));

    // The style has to come first, because SetLayeredWindowAttributes fails on a window that is
    // not layered.
    panel.ModifyStyleEx(0, WS_EX_LAYERED);
    // With LWA_COLORKEY alone, magenta pixels become see-through and the alpha argument of 0 is
    // ignored; it does not make the panel invisible.
    SetLayeredWindowAttributes(panel.m_hWnd, RGB(0xFF, 0x00, 0xFF), 0, LWA_COLORKEY);
    panel.RedrawWindow();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(panel.m_hWnd, region), ERROR) << "a layered panel has no region";
    DeleteObject(region);
    EXPECT_TRUE(WaitForShownPixel(panel.m_hWnd, 5, 5, CHostWindow::kColour))
        << "the cut-away corner shows what is below";
    EXPECT_TRUE(WaitForPixel(panel.m_hWnd, 200, 160, kPanelColour));
}

TEST_F(PanelTest, PopupEndsWithTheResultOfItsButtonsAndOfEnterAndEscape)
{
    CHostWindow host;
    // One way to end the popup: act runs while the popup is open, and expected is what DoModal
    // must then return.
    struct Case
    {
        const char* how;
        std::function<void(CEntryPopup& popup)> act;
        INT_PTR expected;
    };
    const Case cases[] = {
        {"OK button", [&](CEntryPopup& popup) { ClickUntilClosed(ItemWindow(popup, L"BUTTON_POPUP_OK"), host.m_hWnd); },
         IDOK},
        {"Cancel button",
         [&](CEntryPopup& popup) { ClickUntilClosed(ItemWindow(popup, L"BUTTON_POPUP_CANCEL"), host.m_hWnd); },
         IDCANCEL},
        {"Enter", [](CEntryPopup& popup) { popup.PostMessage(WM_KEYDOWN, VK_RETURN); }, IDOK},
        {"Escape", [](CEntryPopup& popup) { popup.PostMessage(WM_KEYDOWN, VK_ESCAPE); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        CEntryPopup popup(L"Popup.xml", &host);
        bool ownerDisabled = false;
        // Scheduled before DoModal, which does not return until the popup has ended. The
        // references it captures stay valid because DoModal is called in the same scope.
        RunLater(50, [&] {
            // Read before act, since ending the popup enables the owner again.
            ownerDisabled = !host.IsWindowEnabled();
            c.act(popup);
        });
        EXPECT_EQ(popup.DoModal(), c.expected) << c.how;
        EXPECT_TRUE(ownerDisabled) << c.how;
        EXPECT_TRUE(host.IsWindowEnabled()) << c.how << ": the owner comes back after the popup";
    }
}

TEST_F(PanelTest, PopupIsCentredOverItsOwner)
{
    CHostWindow host(100, 100, 420, 320);
    CEntryPopup popup(L"Popup.xml", &host);
    CRect where;
    // The rectangle is taken while the popup is open, because its window no longer exists once
    // DoModal returns.
    RunLater(50, [&] {
        where = popup.GetWindowRect();
        popup.PostMessage(WM_KEYDOWN, VK_ESCAPE);
    });
    popup.DoModal();
    EXPECT_EQ(where.Width(), 200);
    // With the host at 100, 100 and 420 by 320 in size, a popup of 200 by 100 starts at 100 + 110
    // = 210 both across and down.
    EXPECT_EQ(where.left, 100 + (420 - 200) / 2);
    EXPECT_EQ(where.top, 100 + (320 - 100) / 2);
}

// The single-key popup with keys typed through the system.
// True when the popup is what shows on the screen at its corner: above its owner and every other
// window, for the system's hit-testing and for the user's eyes.
bool ShowsOnTop(HWND popup)
{
    POINT corner{4, 4};
    ClientToScreen(popup, &corner);
    // WindowFromPoint may return a child control, so GA_ROOT climbs to its top-level window.
    // GA_ROOT follows parents and not owners, so a hit on the popup is not taken for one on its
    // host. The pixel check then covers what is drawn, which hit-testing alone does not tell.
    return IsWindowVisible(popup) && GetAncestor(WindowFromPoint(corner), GA_ROOT) == popup
        && ClientPixel(popup, 4, 4) == kPopupColour;
}

// A host like the configurator's main window: layered, its magenta see-through. It counts the
// clicks it gets while disabled.
class CLayeredHost : public CHostWindow
{
public:
    CLayeredHost() : CHostWindow(100, 100, 420, 320)
    {
        ModifyStyleEx(0, WS_EX_LAYERED);
        SetLayeredWindowAttributes(m_hWnd, RGB(0xFF, 0x00, 0xFF), 0, LWA_COLORKEY);
    }
    int disabledClicks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        // A disabled window gets no button messages. The system sends it WM_SETCURSOR instead,
        // with HTERROR in the low word and the mouse message in the high word, and that is what is
        // counted. The message still goes on to the base class, so counting does not change how
        // the click is answered.
        if (message == WM_SETCURSOR && LOWORD(l) == WORD(HTERROR) && HIWORD(l) == WM_LBUTTONDOWN)
            ++disabledClicks;
        return CHostWindow::WindowProc(message, w, l);
    }
};

// An open modal popup stays above its owner, however the owner was activated before it opened or
// is clicked while disabled, and takes the activation back, as an owned window does.
TEST_F(PanelTest, ModalPopupStaysAboveItsOwner)
{
    // One history of the owner: whether another window it owns was closed just before the popup
    // opened, and how often the owner is clicked while disabled.
    struct Case
    {
        const char* when;
        bool windowClosedFirst;
        int ownerClicks;
    };
    const Case cases[] = {
        {"the disabled owner is clicked", false, 1},
        {"the disabled owner is clicked again and again", false, 3},
        {"another owned window closed just before it opened", true, 1},
    };
    for (const Case& c : cases) {
        CLayeredHost host;
        if (c.windowClosedFirst) {
            CEntryPopup menu(L"TestPanel.xml", &host);
            ASSERT_TRUE(menu.Create(kPopupTemplateId, &host));
            menu.ShowWindow(SW_SHOW);
            // The other window must really be active before it is destroyed; otherwise its closing
            // would not force the activation to move, and the case would test nothing beyond the
            // first one.
            ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == menu.m_hWnd; })) << c.when;
            menu.DestroyWindow();
        }
        CEntryPopup popup(L"Popup.xml", &host);
        bool shownFirst = false;
        bool aboveAfterClicks = false;
        bool activeAfterClicks = false;
        RunLater(50, [&] {
            shownFirst = WaitFor([&] { return ShowsOnTop(popup.m_hWnd); });
            for (int i = 0; i < c.ownerClicks; ++i) {
                // The clicks go to x 20, 40 and 60 near the host's top left corner. The popup,
                // centred in the host, starts about 110 pixels in from each edge, so the clicks
                // land on the disabled host and not on the popup.
                ClickClientPoint(host.m_hWnd, {20 + 20 * i, 20});
                // Waits until this click has been counted before sending the next: after the first
                // click disabledClicks has to be above 0, after the third above 2.
                WaitFor([&] { return host.disabledClicks > i; });
            }
            // Stays: the system settles within this time, and must not settle with it below.
            aboveAfterClicks = WaitFor([&] { return ShowsOnTop(popup.m_hWnd); }, 3000)
                && !WaitFor([&] { return !ShowsOnTop(popup.m_hWnd); }, 700);
            activeAfterClicks = WaitFor([&] { return GetActiveWindow() == popup.m_hWnd; }, 3000);
            // Sent whatever the checks above found, so that DoModal returns; the results are kept
            // in flags and judged only afterwards.
            popup.PostMessage(WM_KEYDOWN, VK_ESCAPE);
        });
        EXPECT_EQ(popup.DoModal(), IDCANCEL) << c.when;
        EXPECT_TRUE(shownFirst) << c.when << ": the popup shows above its owner";
        EXPECT_TRUE(aboveAfterClicks) << c.when << ": the popup is still above its owner";
        EXPECT_TRUE(activeAfterClicks) << c.when << ": the popup is the active window";
        EXPECT_EQ(host.disabledClicks, c.ownerClicks) << c.when;
    }
}

class SingleKeyPopupTest : public WidgetTest
{
protected:
    // Runs the popup, types the keys once it is up, then clicks OK (or Cancel); the popup's result.
    INT_PTR Run(SINGLEKEYENTRY& entry, const std::function<void()>& type)
    {
        CPopupBoxSingleKeyEntry popup(&m_host, &entry);
        RunLater(100, [&] {
            Activate(popup.m_hWnd);
            // Taken before typing, so that the wait below watches the field that had the focus
            // when the keys were sent.
            HWND field = GetFocus();
            type();
            // The typed key has to arrive before OK is clicked. When type sends nothing, this wait
            // simply runs out after two seconds and OK meets an empty field.
            WaitFor([&] { return GetWindowTextLengthW(field) > 0; }, 2000);
            // An OK that cannot end the popup is followed by Cancel.
            ClickUntilClosed(ItemWindow(popup, L"BUTTON_POPUP_OK"), m_host.m_hWnd, 3,
                             ItemWindow(popup, L"BUTTON_POPUP_CANCEL"));
        });
        return popup.DoModal();
    }

    CHostWindow m_host;
};

TEST_F(SingleKeyPopupTest, CapturesKeysWithTheirRecords)
{
    // The record expected for each key. Right Ctrl is typed as VK_RCONTROL but recorded as the
    // general VK_CONTROL, and only extended = 1 tells it from the left one.
    struct Case
    {
        const char* key;
        std::function<void()> type;
        WORD scanCode, virtualKey;
        BYTE extended;
    };
    const Case cases[] = {
        {"A", [] { TapKey('A', 0x1E); }, 0x1E, 'A', 0},
        {"Right Ctrl", [] { TapKey(VK_RCONTROL, 0x1D, true); }, 0x1D, VK_CONTROL, 1},
        // A grey arrow with Num Lock on comes between the system's fake shift press and release.
        {"grey Up with Num Lock",
         [] {
             SendKey(0xFF, 0x2A, true, false);
             TapKey(VK_UP, 0x48, true);
             SendKey(0xFF, 0x2A, true, true);
         },
         0x48, VK_UP, 1},
    };
    for (const Case& c : cases) {
        // A new entry for each case, so that no value from the key before can satisfy the checks.
        SINGLEKEYENTRY entry;
        ASSERT_EQ(Run(entry, c.type), IDOK) << c.key;
        EXPECT_FALSE(entry.text.IsEmpty()) << c.key;
        EXPECT_EQ(entry.scanCode, c.scanCode) << c.key;
        EXPECT_EQ(entry.virtualKey, c.virtualKey) << c.key;
        EXPECT_EQ(entry.extended, c.extended) << c.key;
    }
}

TEST_F(SingleKeyPopupTest, OkWithAnEmptyFieldStaysOpenAndCancelKeepsTheKeyFields)
{
    SINGLEKEYENTRY entry;
    // Values other than the defaults are set first, so that fields left alone can be told from
    // fields that were cleared.
    entry.scanCode = 0x10;
    entry.virtualKey = 'Q';
    // Nothing is typed, so OK leaves the popup open and the Cancel that follows ends it; an OK
    // that was accepted would give IDOK.
    EXPECT_EQ(Run(entry, [] {}), IDCANCEL);
    EXPECT_TRUE(entry.text.IsEmpty());
    EXPECT_EQ(entry.scanCode, 0x10) << "Cancel leaves the key fields as they were";
    EXPECT_EQ(entry.virtualKey, 'Q');
}

// Pause arrives as an E1 sequence on Windows (the system here injects it without the prefix);
// the field keeps the key it had.
TEST_F(SingleKeyPopupTest, FieldKeepsItsKeyWhenAnInputIsRejected)
{
    CHostWindow host;
    CEditItemSingleKeyInput field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(0, 0, 100, 20), &host, 1));
    // An accepted A sets the state that the rejected inputs must leave alone. The field is fed
    // directly, without a popup or real keys, so that the flags can be chosen freely.
    RAWKEYBOARD key{};
    key.MakeCode = 0x1E;
    key.VKey = 'A';
    ASSERT_TRUE(field.TakeRawKey(key));
    const CString shown = field.GetWindowText();
    struct Case
    {
        const char* what;
        USHORT makeCode, flags, virtualKey;
    };
    // Each input is turned down for a different reason: the E1 prefix, the 0xFF virtual key of a
    // fake shift, and a make code of 0 even though the virtual key is an ordinary letter.
    const Case rejected[] = {
        {"Pause", 0x1D, RI_KEY_E1, VK_PAUSE},
        {"fake shift release", 0x2A, RI_KEY_E0 | RI_KEY_BREAK, 0xFF},
        {"no make code", 0, 0, 'B'},
    };
    for (const Case& c : rejected) {
        RAWKEYBOARD raw{};
        raw.MakeCode = c.makeCode;
        raw.Flags = c.flags;
        raw.VKey = c.virtualKey;
        EXPECT_FALSE(field.TakeRawKey(raw)) << c.what;
        // A rejected input may change nothing, not even in part, so make code, virtual key, flags
        // and the shown text are all compared with those of A.
        EXPECT_EQ(field.GetKeyCapture().makeCode, 0x1E) << c.what;
        EXPECT_EQ(field.GetKeyCapture().virtualKey, 'A') << c.what;
        EXPECT_EQ(field.GetKeyCapture().flags, 0) << c.what;
        EXPECT_EQ(field.GetWindowText(), shown) << c.what;
    }
}

TEST_F(SingleKeyPopupTest, WorksWithoutItsEditItem)
{
    TestProgramFolder folder;
    CopyTestPictures(folder.Path());
    std::string page = ReadFileBytes(WidgetSkinFolder() + L"xml\\Popup.xml");
    // The ordinary popup page is saved under the single-key popup's page name: it has the OK and
    // Cancel buttons but not the key field. It has to be in place before Run, which creates the
    // popup.
    folder.Write(L"xml\\SingleKeyPopup.xml", page);
    SINGLEKEYENTRY entry;
    EXPECT_EQ(Run(entry, [] { TapKey('A', 0x1E); }), IDCANCEL) << "OK confirms nothing without the field";
    EXPECT_TRUE(entry.text.IsEmpty());
}

TEST_F(SingleKeyPopupTest, EnterAndEscapeNeverEndIt)
{
    SINGLEKEYENTRY entry;
    CPopupBoxSingleKeyEntry popup(&m_host, &entry);
    bool stillOpen = false;
    RunLater(100, [&] {
        HWND field = GetFocus();
        // Posted and not sent, so that the keys pass through the popup's message loop, where a
        // dialog would turn Enter into OK and Escape into Cancel.
        PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 0);
        // The second delay gives the popup time to handle both keys before it is looked at. This
        // inner callback runs after the outer one has returned, so it may use popup and stillOpen,
        // which live in the test body, but not field.
        RunLater(200, [&] {
            stillOpen = IsWindow(popup.m_hWnd) != FALSE;
            // Enter and Escape must not close the popup, so Cancel is needed for DoModal to
            // return.
            ClickUntilClosed(ItemWindow(popup, L"BUTTON_POPUP_CANCEL"), m_host.m_hWnd);
        });
    });
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
}

} // namespace
