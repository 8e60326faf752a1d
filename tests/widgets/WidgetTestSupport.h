#pragma once

#include "framework/CWnd.h"
#include "skin/GUIItemList.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CPopupBox.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The generated test skin's folder, made the program folder by WidgetTest.
CString WidgetSkinFolder();

// Runs fn from this thread's message loop (a modal loop included) after delayMs.
void RunLater(DWORD delayMs, std::function<void()> fn);

// Makes hwnd the foreground and active window and waits until the system says so.
bool Activate(HWND hwnd);

// Hover needs this program to be the active one, which windows of other tests running at the same
// time may take away: activates target's top-level window and moves the mouse over target
// (posted, or with real input when real is set) until done() or the timeout; the result of done().
bool HoverUntil(HWND target, const std::function<bool()>& done, bool real = false, DWORD timeoutMs = 5000);

// Clicks a push button of a page: posts the press and release through the message loop, and the
// command the button sends its parent on the release, which another program taking the mouse
// capture in between would otherwise swallow.
void PostButtonClick(HWND button);
// Clicks button of a modal popup over owner, again every 400 ms while the popup runs (owner
// disabled). After `tries` clicks it goes on with fallback (when given) instead.
void ClickUntilClosed(HWND button, HWND owner, int tries = 50, HWND fallback = nullptr);

// Posts a message to wnd and runs the message loop until every posted message (those its handling
// posted too) has been handled: input passes the program's own loop, as the user's would.
void PostAndPump(CWnd* wnd, UINT message, WPARAM w, LPARAM l);

// A picture of one colour, compatible with the screen; the caller owns it.
HBITMAP MakeSolidBitmap(int width, int height, COLORREF colour);
// Fills rect of picture with colour.
void FillBitmap(HBITMAP picture, const RECT& rect, COLORREF colour);

// The colour a window painted at a point of its client area: its own pixels, which a window in
// front of it (another test's, say) does not change.
COLORREF ClientPixel(HWND hwnd, int x, int y);
// Waits until that pixel has colour; false on timeout.
bool WaitForPixel(HWND hwnd, int x, int y, COLORREF colour, DWORD timeoutMs = 3000);
// Waits until the screen shows colour at a point of a window's client area: what the window lets
// through of the windows below it. Only for tests that hold the display lock (tests/gui/README.md),
// as any window in front would change it.
bool WaitForShownPixel(HWND hwnd, int x, int y, COLORREF colour, DWORD timeoutMs = 3000);
// The colours a window painted in its client area, row by row: its own pixels, whatever lies in
// front of it.
std::vector<COLORREF> ClientPicture(HWND hwnd);
// Whether hwnd shows "&", "&&" and "&&&" each unlike the others once show(text) has put the text
// in it: an ampersand of a name is a character, never a mark under the next one.
bool ShowsEveryAmpersand(HWND hwnd, const std::function<void(LPCWSTR text)>& show);

// The list view of the innermost open list panel (a menu or a drop-down's list): the topmost
// visible window of this thread, other than except, that holds a list view; NULL when none is open.
HWND OpenList(HWND except = nullptr);
POINT RowCentre(HWND list, int row);
// Points at a row of the open list (other than except's) and clicks it.
void ChooseRow(int row, HWND except = nullptr);
// Right-clicks target at p (client coordinates) through the message loop, runs act once a list
// panel other than host's is open, and returns when it has closed and host is enabled again.
void RightClickMenu(HWND target, POINT p, HWND host, const std::function<void()>& act);

// The messages a test's window received from the widgets in it, in order.
class CMessageLog
{
public:
    struct Received
    {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    std::vector<Received> received;
    int Count(UINT message) const;
};

// A visible top-level window of a solid colour that pages and widgets are created in; it records
// the messages the widgets send it.
class CHostWindow : public CWnd, public CMessageLog
{
public:
    static constexpr COLORREF kColour = RGB(0x40, 0x40, 0x40);

    CHostWindow(int x = 100, int y = 100, int width = 420, int height = 320);
    ~CHostWindow() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
    BOOL OnCommand(WPARAM w, LPARAM l) override;
};

// The item of a loaded page that the vocabulary names name, as a T; NULL when there is none.
template <class T> T* FindItem(CGUIItemList* items, LPCWSTR name)
{
    return dynamic_cast<T*>(FindGUIItemById(items, LookupSkinItemId(name)));
}

// A skin page in the toolkit's popup over parent, shown and active without a modal loop. It
// records the commands its widgets send it and the other messages named in recorded.
class CShownPage : public CPopupBox, public CMessageLog
{
public:
    CShownPage(LPCWSTR page, CWnd* parent, std::vector<UINT> recorded = {});

    template <class T> T* Item(LPCWSTR name) { return FindItem<T>(&m_items, name); }

    // Run on each command after it is recorded, as a page's handler would run.
    std::function<void(WPARAM)> onCommand;

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;

private:
    std::vector<UINT> m_recorded;
};

// Copies the test skin's pictures into folder's skins\.
void CopyTestPictures(const CString& folder);

// Sets up the vocabulary and the test skin as the program folder; forgets the language after.
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// A test page's items made in a host window of type THost (a CHostWindow) and destroyed with it
// after each test.
template <class THost> class HostedPageTest : public WidgetTest
{
protected:
    void LoadPage(LPCWSTR page)
    {
        m_host = std::make_unique<THost>();
        ASSERT_TRUE(LoadSkinPage(&m_items, page, m_host.get()));
    }
    void TearDown() override
    {
        DestroyGUIItemList(&m_items);
        m_host.reset();
        WidgetTest::TearDown();
    }
    template <class T> T* Item(LPCWSTR name) { return FindItem<T>(&m_items, name); }

    std::unique_ptr<THost> m_host;
    CGUIItemList m_items;
};

// A language table made current while the object lives: line pairs of key and text.
class CTestLanguage
{
public:
    explicit CTestLanguage(const std::vector<std::wstring>& pairs);
    ~CTestLanguage();

private:
    class CLangTable* m_table;
};
