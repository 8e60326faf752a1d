/*
 * Runs real dialogs from the test resources and checks modal results, key handling, owners,
 * placement and lifetime. KeysDialog is the base of most of them: while initialising it posts its
 * own input and then a Cancel, so that DoModal ends without a user. What happened is kept in
 * public members, which the tests read after the window has gone. Derived dialogs replace single
 * steps, and one that replaces OnInitDialog has to see to its own end.
 */
#include "framework/CDialog.h"
#include "framework/CWinApp.h"

#include "TestResources.h"

#include <gtest/gtest.h>

namespace {

const UINT kRunNested = WM_APP + 1;

// Turns Space into Enter before the dialog manager sees it, as the configurator's main dialog does.
class KeysDialog : public CDialog
{
public:
    explicit KeysDialog(bool spaceIsEnter, CWnd* parent = nullptr)
        : CDialog(IDD_KEYS, parent), m_spaceIsEnter(spaceIsEnter)
    {}

    WPARAM postedKey = 0;
    CString editText;
    int okCalls = 0;
    int preTranslated = 0;
    KeysDialog* nested = nullptr;
    INT_PTR nestedResult = 0;
    bool ownerDisabledDuringNested = false;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Only the key-down message is changed, in place, before the base class hands it on. That
        // is enough for the dialog manager to see Enter and press the default button.
        if (msg->message == WM_KEYDOWN) {
            ++preTranslated;
            if (m_spaceIsEnter && msg->wParam == VK_SPACE)
                msg->wParam = VK_RETURN;
        }
        return CDialog::PreTranslateMessage(msg);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        HWND edit = GetDlgItem(IDC_EDIT);
        ::SetFocus(edit);
        // Posted rather than sent, because only messages taken from the queue by the modal loop
        // pass through PreTranslateMessage.
        if (postedKey) {
            ::PostMessageW(edit, WM_KEYDOWN, postedKey, 0);
            ::PostMessageW(edit, WM_CHAR, postedKey, 0);
            ::PostMessageW(edit, WM_KEYUP, postedKey, 0);
        }
        // Run from a posted message, so that the outer dialog has finished initialising and is in
        // its modal loop when the inner one opens.
        if (nested)
            PostMessage(kRunNested);
        // Whatever the key did, the dialog ends: Cancel is posted after the key.
        ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // FALSE tells the dialog manager that the focus has been set here; otherwise it would set
        // the focus itself.
        return FALSE;
    }

    void OnOK() override
    {
        ++okCalls;
        CDialog::OnOK();
    }

    void OnCancel() override
    {
        // The text is fetched before the base class ends the dialog, as no window is left to ask
        // once DoModal has returned. A dialog closed by OK leaves editText empty.
        wchar_t text[32] = {};
        ::GetDlgItemTextW(m_hWnd, IDC_EDIT, text, 32);
        editText = text;
        CDialog::OnCancel();
    }

    const MessageMap* GetMessageMap() const override
    {
        // Both tables are static because the map is returned by address. The base class's map is
        // linked in, so messages not listed here still reach CDialog.
        static const MessageEntry entries[] = {
            MapMessage(kRunNested, &KeysDialog::OnRunNested),
        };
        static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
        return &map;
    }

private:
    LRESULT OnRunNested(WPARAM, LPARAM)
    {
        // The inner dialog is built without a parent and gets this one just before it opens.
        // DoModal comes back only when it has ended, so the result stored is final.
        nested->m_parent = this;
        nestedResult = nested->DoModal();
        return 0;
    }

    bool m_spaceIsEnter;
};

// Looks at the owner while the inner dialog is being set up, since neither its window nor the
// owner's disabled state can be checked after DoModal.
class OwnerCheckDialog : public KeysDialog
{
public:
    OwnerCheckDialog() : KeysDialog(false) {}
    HWND owner = nullptr;
    bool ownerWasDisabled = false;

protected:
    BOOL OnInitDialog() override
    {
        owner = ::GetWindow(m_hWnd, GW_OWNER);
        ownerWasDisabled = owner && !::IsWindowEnabled(owner);
        return KeysDialog::OnInitDialog();
    }
};

} // namespace

TEST(FrameworkCDialog, ModalLoopOffersKeysToPreTranslateMessage)
{
    struct Case
    {
        bool spaceIsEnter;
        INT_PTR result;
        int okCalls;
        LPCWSTR text;
    } cases[] = {
        {true, IDOK, 1, L""},       // Space became Enter: the default button ended the dialog
        {false, IDCANCEL, 0, L" "}, // Space reached the edit; the posted Cancel ended it
    };
    for (const Case& c : cases) {
        KeysDialog dlg(c.spaceIsEnter);
        dlg.postedKey = VK_SPACE;
        EXPECT_EQ(c.result, dlg.DoModal());
        EXPECT_EQ(c.okCalls, dlg.okCalls);
        EXPECT_GE(dlg.preTranslated, 1);
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        // Only OnCancel fills editText, so the text means nothing for the row that ends with OK.
        if (c.result == IDCANCEL) {
            EXPECT_STREQ(c.text, dlg.editText);
        }
    }
}

TEST(FrameworkCDialog, NestedModalDisablesItsOwner)
{
    OwnerCheckDialog inner;
    // Escape ends the inner dialog through Cancel, as the Cancel it posts to itself would do too;
    // either way the result is IDCANCEL.
    inner.postedKey = VK_ESCAPE;
    KeysDialog outer(false);
    outer.nested = &inner;
    EXPECT_EQ(IDCANCEL, outer.DoModal());
    EXPECT_EQ(IDCANCEL, outer.nestedResult);
    EXPECT_TRUE(inner.owner != nullptr);
    EXPECT_TRUE(inner.ownerWasDisabled);
    EXPECT_EQ(nullptr, inner.m_hWnd);
    EXPECT_EQ(nullptr, outer.m_hWnd);
}

TEST(FrameworkCDialog, TemplateNamesItsOwnWindowClass)
{
    // The template IDD_OWN_CLASS can be created only once this class exists. DefDlgProcW and
    // DLGWINDOWEXTRA make it a dialog class, with the room in which the dialog manager keeps its
    // state.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FrameworkTestDialogClass";
    ASSERT_NE(0, RegisterClassExW(&wc));

    struct ClassDialog : CDialog
    {
        ClassDialog() : CDialog(IDD_OWN_CLASS) {}
        wchar_t className[64] = {};
        BOOL OnInitDialog() override
        {
            GetClassNameW(m_hWnd, className, 64);
            // Ended while still initialising: DoModal must return this 42 and leave no window of
            // the class behind.
            EndDialog(42);
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(42, dlg.DoModal());
    EXPECT_STREQ(L"FrameworkTestDialogClass", dlg.className);
    EXPECT_EQ(nullptr, FindWindowW(L"FrameworkTestDialogClass", nullptr));
}

TEST(FrameworkCDialog, BaseCommandRoutingReachesOkAndCancel)
{
    // A derived OnCommand that hands commands to CWnd::OnCommand still gets OnOK and OnCancel,
    // while other commands, such as system commands, do nothing.
    struct RoutingDialog : KeysDialog
    {
        RoutingDialog() : KeysDialog(false) {}
        // Starts as TRUE, so the FALSE expected at the end can come only from the call in
        // OnInitDialog.
        BOOL systemCommandHandled = TRUE;
        BOOL OnCommand(WPARAM w, LPARAM l) override { return CWnd::OnCommand(w, l); }
        BOOL OnInitDialog() override
        {
            // Called directly, with a non-zero second parameter where a button's command would
            // carry its window. KeysDialog::OnInitDialog is not called, so no Cancel is posted and
            // the OK below is what ends the dialog.
            systemCommandHandled = OnCommand(SC_CLOSE, MAKELPARAM(10, 10));
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, dlg.okCalls);
    EXPECT_FALSE(dlg.systemCommandHandled);
}

TEST(FrameworkCDialog, UnplacedDialogIsCentredOverItsOwner)
{
    struct PlacingDialog : CDialog
    {
        PlacingDialog(CWnd* parent, bool place) : CDialog(IDD_KEYS, parent), m_place(place) {}
        CRect rect;
        BOOL OnInitDialog() override
        {
            // Moving the window during initialisation counts as placing it, and the framework must
            // then leave it at 7, 9.
            if (m_place)
                SetWindowPos(nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
            return TRUE;
        }
        void OnCancel() override
        {
            // Read when the posted Cancel arrives, by which time any centring has been done.
            rect = GetWindowRect();
            CDialog::OnCancel();
        }
        bool m_place;
    };
    CWnd owner;
    // The owner spans 100 to 700 and 100 to 500, so its centre is 400, 300. The tolerance of 1
    // below allows for halving odd sizes.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 700, 500), nullptr, 0));
    PlacingDialog centred(&owner, false);
    centred.DoModal();
    EXPECT_NEAR(400, centred.rect.CenterPoint().x, 1);
    EXPECT_NEAR(300, centred.rect.CenterPoint().y, 1);
    PlacingDialog placed(&owner, true);
    placed.DoModal();
    EXPECT_EQ(7, placed.rect.left);
    EXPECT_EQ(9, placed.rect.top);
}

// An object holds one window at a time: while the modeless one exists, a second Create gives FALSE
// and DoModal gives -1. A template that cannot be found fails in the same way and leaves m_hWnd
// null.
TEST(FrameworkCDialog, ModelessDialogAndWrongUse)
{
    KeysDialog modeless(false);
    ASSERT_TRUE(modeless.Create(IDD_KEYS));
    EXPECT_FALSE(modeless.Create(IDD_KEYS));
    EXPECT_EQ(-1, modeless.DoModal());
    modeless.DestroyWindow();
    EXPECT_EQ(nullptr, modeless.m_hWnd);

    CDialog missing(9999);
    EXPECT_EQ(-1, missing.DoModal());
    EXPECT_FALSE(missing.Create(9999));
    EXPECT_EQ(nullptr, missing.m_hWnd);
}

TEST(FrameworkCDialog, ApplicationLoopEndsWithItsMainWindow)
{
    // Deletes itself in PostNcDestroy, the last call for its window, so it must be made with new.
    // The flag lives outside the dialog because it is read after the deletion.
    struct SelfDeletingDialog : KeysDialog
    {
        explicit SelfDeletingDialog(bool* deleted) : KeysDialog(false), m_deleted(deleted) {}
        ~SelfDeletingDialog() override { *m_deleted = true; }
        void OnCancel() override { DestroyWindow(); }
        void PostNcDestroy() override { delete this; }
        bool* m_deleted;
    };
    struct TrayLikeApp : CWinApp
    {
        bool deleted = false;
        BOOL InitInstance() override
        {
            auto* dlg = new SelfDeletingDialog(&deleted);
            m_pMainWnd = dlg;
            return dlg->Create(IDD_KEYS);
        }
        // Gives 7 only if m_pMainWnd was cleared when the dialog went away; a stale pointer would
        // show up as -5.
        int ExitInstance() override { return m_pMainWnd ? -5 : 7; }
    } app;
    // Constructing the object is enough to make it the current application, which RunApplication
    // then runs.
    ASSERT_EQ(&app, CWinApp::Get());
    // The dialog cancels itself once initialised, which destroys it and ends the loop.
    EXPECT_EQ(7, RunApplication(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(app.deleted);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}
