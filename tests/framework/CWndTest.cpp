/*
 * Runs a window wrapper class against real windows to check message routing, ownership, lifetimes,
 * failed creation and subclassing. A control's notifications go to its parent window, which first
 * offers them back to the control's own message table and then tries its own; counters in the test
 * classes show which handler ran. Sent messages are finished when the call returns, while posted
 * ones need PumpPending before their effect can be checked. The fixture creates the shared parent
 * before each test, and child objects local to a test are destroyed before it.
 */
#include "framework/CHelperWindow.h"
#include "framework/CWnd.h"
#include "tests/gui/GuiWait.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

const CRect kFrame(10, 10, 310, 210);

// A top-level window that records what reaches it and answers a few notifications itself.
class ParentWnd : public CWnd
{
public:
    std::vector<UINT> seen;
    int commands = 0;
    int notifies = 0;

protected:
    // Recording before the base call keeps the order of arrival even when handling one message
    // causes another to be sent.
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, w, l);
    }

    // The map is returned by address, so it is a static built on the first call. It is linked to
    // the base class's map, and the base call is qualified because an unqualified one would come
    // straight back to this override.
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            MapCommandRange(100, 199, BN_CLICKED, &ParentWnd::OnButton),
            MapNotify(7, NM_CLICK, &ParentWnd::OnListClick),
        };
        static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnButton(WPARAM, LPARAM)
    {
        ++commands;
        return 0;
    }
    LRESULT OnListClick(WPARAM, LPARAM)
    {
        ++notifies;
        return 0;
    }
};

// An owner-drawn report list that measures its rows and answers custom draw itself.
class ListWnd : public CWnd
{
public:
    int measured = 0;
    // Taken from the latest measuring request. It shows that m_hWnd was already set when the
    // control asked, which happens while its creation call is still running.
    bool hadWindowWhenMeasured = false;
    int itemPrepaints = 0;

protected:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            MapReflect(WM_MEASUREITEM, &ListWnd::OnMeasureItem),
            MapReflectNotify(NM_CUSTOMDRAW, &ListWnd::OnCustomDraw),
        };
        static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnMeasureItem(WPARAM, LPARAM l)
    {
        ++measured;
        hadWindowWhenMeasured = m_hWnd != nullptr;
        // The height is in pixels and goes back to the list through the caller's structure; TRUE
        // says that the request was answered.
        reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 21;
        return TRUE;
    }
    LRESULT OnCustomDraw(WPARAM, LPARAM l)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
        // Custom draw works in stages. Unless the answer to the first one asks for item
        // notifications, the list paints its rows without asking again and itemPrepaints stays 0.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            ++itemPrepaints;
        // For a row this tells the list to leave out its own painting.
        return CDRF_SKIPDEFAULT;
    }
};

class ColourStatic : public CWnd
{
public:
    // A stock brush belongs to the system, so nobody has to delete it.
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    int clicks = 0;

protected:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            MapReflect(WM_CTLCOLORSTATIC, &ColourStatic::OnCtlColor),
            MapReflectCommand(STN_CLICKED, &ColourStatic::OnClicked),
        };
        static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnCtlColor(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(brush); }
    LRESULT OnClicked(WPARAM, LPARAM)
    {
        ++clicks;
        return 0;
    }
};

// Answers one chosen message with a fixed result and passes the rest on. With WM_NCCREATE or
// WM_CREATE this makes window creation fail from inside.
class RefusingWnd : public CWnd
{
public:
    RefusingWnd(UINT message, LRESULT refusal) : m_message(message), m_refusal(refusal) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        return message == m_message ? m_refusal : CWnd::WindowProc(message, w, l);
    }

private:
    UINT m_message;
    LRESULT m_refusal;
};

class SelfDeletingWnd : public CWnd
{
public:
    // The flag lives outside the object, so the test can still read it after the object is gone.
    explicit SelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingWnd() override { *m_deleted = true; }

protected:
    // Runs when the window is finished. The object must come from new, and nothing may touch it
    // after this line.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

class FrameworkCWnd : public ::testing::Test
{
protected:
    // The common control classes must be registered before a test creates a list view. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame, nullptr, 0));
    }

    ParentWnd parent;
};

} // namespace

TEST_F(FrameworkCWnd, ObjectIsAttachedBeforeTheFirstMessage)
{
    ASSERT_FALSE(parent.seen.empty());
    // Both messages are sent while the creation call is still running, so finding them proves that
    // the object was bound to its window before that call returned.
    EXPECT_TRUE(std::find(parent.seen.begin(), parent.seen.end(), WM_NCCREATE) != parent.seen.end());
    EXPECT_TRUE(std::find(parent.seen.begin(), parent.seen.end(), WM_CREATE) != parent.seen.end());
    EXPECT_EQ(&parent, CWnd::FromHandle(parent.m_hWnd));

    // The list asks for its row height while it is being created.
    ListWnd list;
    ASSERT_TRUE(list.Create(WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 150),
                            &parent, 7));
    // The list may ask more than once, so the check sets just a lower bound.
    EXPECT_GE(list.measured, 1);
    EXPECT_TRUE(list.hadWindowWhenMeasured);
}

TEST_F(FrameworkCWnd, NotificationsAreReflectedWithTheirResults)
{
    ListWnd list;
    // Without LVS_OWNERDRAWFIXED the list paints its rows itself and sends NM_CUSTOMDRAW, the
    // notification this test follows.
    ASSERT_TRUE(list.Create(WC_LISTVIEWW, L"", WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 150), &parent, 7));
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ListView_InsertColumn(list.m_hWnd, 0, &column);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(L"row");
    ListView_InsertItem(list.m_hWnd, &item);
    // The same structure is inserted twice at index 0, which gives the two rows expected below.
    ListView_InsertItem(list.m_hWnd, &item);
    list.RedrawWindow();
    // CDRF_NOTIFYITEMDRAW reached the list control through the parent: it asks for every row.
    EXPECT_GE(list.itemPrepaints, 2);

    // A notification with no reflected line reaches the parent's table.
    NMHDR click{list.m_hWnd, 7, static_cast<UINT>(NM_CLICK)};
    // Id 7 and NM_CLICK match the parent's line, while ListWnd reflects NM_CUSTOMDRAW and has no
    // entry for a click.
    parent.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(1, parent.notifies);

    ColourStatic label;
    ASSERT_TRUE(label.Create(L"STATIC", L"x", WS_VISIBLE | SS_NOTIFY, CRect(0, 160, 50, 180), &parent, 150));
    HDC dc = GetDC(label.m_hWnd);
    // The brush handle must come back unchanged through the parent's window procedure, because the
    // system paints with that return value.
    EXPECT_EQ(
        reinterpret_cast<LRESULT>(label.brush),
        parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label.m_hWnd)));
    ReleaseDC(label.m_hWnd, dc);

    // A reflected command is consumed by the control; a plain one reaches the parent's range line.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(150, STN_CLICKED), reinterpret_cast<LPARAM>(label.m_hWnd));
    // STN_CLICKED and BN_CLICKED are both 0 and 150 lies within 100 to 199, so the parent's range
    // would match this command too. The zero in commands proves that the control gets its turn
    // first and ends the routing.
    EXPECT_EQ(1, label.clicks);
    EXPECT_EQ(0, parent.commands);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(120, BN_CLICKED), 0);
    EXPECT_EQ(1, parent.commands);
}

TEST_F(FrameworkCWnd, OwnerIsKeptApartFromParent)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    // Until SetOwner is called, the owner is the parent.
    EXPECT_EQ(parent.m_hWnd, child.GetOwner());
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP, kFrame, nullptr, 0));
    // This changes just where the wrapper says notifications belong; the window stays a child of
    // the same parent.
    child.SetOwner(other.m_hWnd);
    EXPECT_EQ(other.m_hWnd, child.GetOwner());
    EXPECT_EQ(parent.m_hWnd, child.GetParent());
}

TEST_F(FrameworkCWnd, WindowAndObjectLifetimes)
{
    // A destroyed window leaves the object detached.
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    // The handle is saved because destroying the window clears m_hWnd.
    HWND childHwnd = child.m_hWnd;
    ASSERT_TRUE(child.DestroyWindow());
    EXPECT_EQ(nullptr, child.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandle(childHwnd));

    // Destroying the parent detaches the objects of its children.
    // Deleting an object destroys its window, and that detaches the objects of its children.
    CWnd grandChild;
    HWND middleHwnd = nullptr;
    {
        // Leaving this block ends middle while grandChild, declared outside, lives on. The system
        // destroys child windows along with their parent, so the surviving object has to notice
        // and let go of its handle.
        ParentWnd middle;
        ASSERT_TRUE(middle.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 2));
        ASSERT_TRUE(grandChild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &middle, 3));
        middleHwnd = middle.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(middleHwnd));
    EXPECT_EQ(nullptr, grandChild.m_hWnd);

    auto* heap = new CWnd;
    ASSERT_TRUE(heap->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 4));
    HWND heapHwnd = heap->m_hWnd;
    delete heap;
    EXPECT_FALSE(IsWindow(heapHwnd));

    bool deleted = false;
    // The object deletes itself when its window goes, so the test reads the flag afterwards and
    // never uses the pointer again.
    auto* self = new SelfDeletingWnd(&deleted);
    ASSERT_TRUE(self->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
    ::DestroyWindow(self->m_hWnd);
    EXPECT_TRUE(deleted);
}

TEST_F(FrameworkCWnd, WrongUseFailsCleanly)
{
    CWnd wnd;
    // A child window needs an existing parent window: neither a null parent nor a parent object
    // without a window will do.
    EXPECT_FALSE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
    CWnd parentless;
    EXPECT_FALSE(wnd.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parentless, 1));
    EXPECT_FALSE(wnd.CreateEx(0, L"NoSuchClassAnywhere", L"", WS_POPUP, kFrame, nullptr, 0));
    EXPECT_EQ(nullptr, wnd.m_hWnd);

    // A failed creation leaves nothing waiting: the next window goes to its own object.
    CWnd next;
    ASSERT_TRUE(next.CreateEx(0, nullptr, L"next", WS_POPUP, kFrame, nullptr, 0));
    EXPECT_EQ(&next, CWnd::FromHandle(next.m_hWnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);

    // Zero from WM_NCCREATE and -1 from WM_CREATE each make the system abandon the window. The
    // object was already bound by then, so it must be detached again.
    RefusingWnd refusals[] = {{WM_NCCREATE, FALSE}, {WM_CREATE, -1}};
    for (RefusingWnd& refusing : refusals) {
        EXPECT_FALSE(refusing.CreateEx(0, nullptr, L"", WS_POPUP, kFrame, nullptr, 0));
        EXPECT_EQ(nullptr, refusing.m_hWnd);
    }

    EXPECT_FALSE(wnd.SubclassWindow(nullptr));
    EXPECT_FALSE(wnd.SubclassWindow(parent.m_hWnd)); // already has an object
    EXPECT_FALSE(next.SubclassWindow(wnd.m_hWnd));   // object already has a window
    // An object holds one window at a time; a second creation is refused and leaves the first in
    // place.
    EXPECT_FALSE(next.CreateEx(0, nullptr, L"again", WS_POPUP, kFrame, nullptr, 0));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    EXPECT_FALSE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.UnsubclassWindow());

    // Without a window nothing lands on the thread's queue or timers.
    EXPECT_EQ(0u, wnd.SetTimer(1, 1));
    EXPECT_FALSE(wnd.KillTimer(1));
    // The system accepts a null handle for timers and posted messages and applies them to the
    // calling thread, so the wrapper has to refuse before it calls the system.
    EXPECT_FALSE(wnd.PostMessage(WM_APP));
    EXPECT_EQ(nullptr, wnd.SetFocus());
    EXPECT_EQ(nullptr, wnd.SetCapture());
    EXPECT_FALSE(wnd.RedrawWindow());
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_BORDER));
    EXPECT_TRUE(wnd.GetWindowText().IsEmpty());
    // Gives a timer started by mistake time to expire, so that the peek for WM_TIMER would find
    // it.
    Sleep(20);
    MSG msg;
    // A null window in the peek covers the thread's windows as well as messages posted to the
    // thread itself.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
}

TEST_F(FrameworkCWnd, SubclassedControlKeepsItsBehaviour)
{
    // The control is made with the plain API and has no object yet. For a child window the menu
    // argument carries the id, here the 9 that SubclassDlgItem looks up.
    HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                reinterpret_cast<HMENU>(9), nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    CWnd wrapper;
    ASSERT_TRUE(wrapper.SubclassDlgItem(9, &parent));
    EXPECT_STREQ(L"abc", wrapper.GetWindowText());
    wrapper.SetWindowText(L"changed");
    EXPECT_STREQ(L"changed", wrapper.GetWindowText());
    // Unsubclassing gives the handle back and leaves the window alive with its text, so its seven
    // characters can still be counted and the same object can attach to it again.
    EXPECT_EQ(edit, wrapper.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandle(edit));
    EXPECT_EQ(7, GetWindowTextLengthW(edit));

    EXPECT_TRUE(wrapper.SubclassWindow(edit));
    EXPECT_EQ(1u, wrapper.SetTimer(1, 10));
    EXPECT_TRUE(wrapper.KillTimer(1));
    PumpPending();
}

TEST(FrameworkCHelperWindow, ReceivesRegisteredBroadcasts)
{
    struct Helper : CHelperWindow
    {
        // Registering the same string gives the same message number throughout the session, so it
        // must be compared at run time and cannot be a constant.
        UINT registered = RegisterWindowMessageW(L"FrameworkTestBroadcast");
        int received = 0;
        // TRUE means handled and makes *result the answer, which is the 5 that SendMessage
        // returns; FALSE leaves the message to others.
        BOOL ProcessWindowMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override
        {
            if (message != registered)
                return FALSE;
            ++received;
            *result = 5;
            return TRUE;
        }
    } helper;
    ASSERT_TRUE(helper.Create(L"Framework helper"));
    EXPECT_FALSE(helper.IsWindowVisible());
    // A broadcast reaches top-level windows, including invisible ones if they have no owner, so a
    // hidden helper must stay unowned to receive it.
    EXPECT_EQ(nullptr, GetWindow(helper.m_hWnd, GW_OWNER));
    EXPECT_EQ(5, helper.SendMessage(helper.registered));
    EXPECT_TRUE(PostMessageW(HWND_BROADCAST, helper.registered, 0, 0));
    PumpPending();
    // One message was sent directly and one arrived through the broadcast, which is posted and
    // therefore needs the pump above.
    EXPECT_EQ(2, helper.received);
    EXPECT_FALSE(helper.Create(L"again"));
}
