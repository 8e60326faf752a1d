#include "framework/CDialog.h"

#include "framework/CWinApp.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The top-level window a modal dialog disables: the given parent's, else the program's main window.
HWND ModalOwner(CWnd* parent, CWnd* self)
{
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    if (!owner) {
        CWinApp* app = CWinApp::Get();
        if (app && app->m_pMainWnd && app->m_pMainWnd != self)
            owner = app->m_pMainWnd->GetSafeHwnd();
    }
    return owner ? GetAncestor(owner, GA_ROOT) : nullptr;
}

// Centres a top-level dialog over its owner, or over the work area when it has no visible owner,
// kept inside the work area.
void CentreOverOwner(HWND dialog)
{
    CRect area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND owner = GetWindow(dialog, GW_OWNER);
    CRect over = area;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &over);
    CRect rect;
    GetWindowRect(dialog, &rect);
    LONG x = over.left + (over.Width() - rect.Width()) / 2;
    LONG y = over.top + (over.Height() - rect.Height()) / 2;
    x = std::max(area.left, std::min(x, area.right - rect.Width()));
    y = std::max(area.top, std::min(y, area.bottom - rect.Height()));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts a window on top of the Z order without activating it. Done even when the system already
// counts it on top: the window manager may have raised the owner over it on its own.
void RaiseWindow(HWND window)
{
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Raises a shown owned dialog that has come to lie below its owner.
void KeepAboveOwner(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner || !IsWindowVisible(dialog))
        return;
    for (HWND above = GetWindow(dialog, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (above == owner) {
            RaiseWindow(dialog);
            return;
        }
    }
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN
        || message == WM_XBUTTONDOWN || message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN;
}

// The disabled owner of a running modal dialog answers a click (WM_SETCURSOR with HTERROR) as
// Windows does: its enabled owned popup comes on top and is activated. Under a window manager the
// click has raised the owner over the dialog, which, still active, would take the keys unseen.
LRESULT CALLBACK ModalOwnerProc(HWND owner, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR dialog)
{
    if (message == WM_SETCURSOR && LOWORD(l) == WORD(HTERROR) && IsButtonDown(HIWORD(l))) {
        RaiseWindow(reinterpret_cast<HWND>(dialog));
        HWND popup = GetLastActivePopup(owner);
        if (popup && popup != owner && IsWindowEnabled(popup)) {
            RaiseWindow(popup);
            SetForegroundWindow(popup);
        }
    }
    const LRESULT result = DefSubclassProc(owner, message, w, l);
    if (message == WM_WINDOWPOSCHANGED && !(reinterpret_cast<WINDOWPOS*>(l)->flags & SWP_NOZORDER))
        KeepAboveOwner(reinterpret_cast<HWND>(dialog));
    return result;
}

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

BOOL CDialog::CreateFromTemplate(HWND parent)
{
    if (m_hWnd)
        return FALSE;
    HINSTANCE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(m_templateId), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* dlgTemplate = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!dlgTemplate)
        return FALSE;
    HWND hwnd;
    {
        CreationScope scope(this);
        hwnd = CreateDialogIndirectParamW(module, dlgTemplate, parent, PassiveDialogProc, 0);
    }
    return CreatedWindow(hwnd);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    m_modal = false;
    return CreateFromTemplate(parent ? parent->GetSafeHwnd() : nullptr);
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND owner = ModalOwner(m_parent, this);
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    m_modal = true;
    m_ended = false;
    m_result = -1;
    if (CreateFromTemplate(owner)) {
        const HWND dialog = m_hWnd;
        if (owner)
            SetWindowSubclass(owner, ModalOwnerProc, UINT_PTR(dialog), DWORD_PTR(dialog));
        if (!m_ended) {
            ShowWindow(SW_SHOWNORMAL);
            RaiseWindow(m_hWnd);
        }
        RunModalLoop();
        if (owner)
            RemoveWindowSubclass(owner, ModalOwnerProc, UINT_PTR(dialog));
    }
    // The owner comes back before this window goes, so that it is the one activated.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    m_modal = false;
    return m_result;
}

void CDialog::EndDialog(INT_PTR result)
{
    if (!m_hWnd)
        return;
    m_result = result;
    if (m_modal) {
        m_ended = true;
        // Wakes the modal loop when this runs outside a dispatched message.
        PostMessage(WM_NULL);
    } else {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    return IsInputMessage(msg) && m_hWnd && IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnInitDialog()
{
    DoDataExchange();
    return TRUE;
}

BOOL CDialog::DDX_Control(UINT id, CWnd& control)
{
    return control.GetSafeHwnd() ? TRUE : control.SubclassDlgItem(id, this);
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_INITDIALOG) {
        // A top-level dialog that its initialisation did not place is centred.
        const CRect before = GetWindowRect();
        const BOOL result = OnInitDialog();
        if (m_hWnd && !(GetStyle() & WS_CHILD) && GetWindowRect() == before)
            CentreOverOwner(m_hWnd);
        return result;
    }
    // The system can put the owner above a running modal dialog when the dialog is clicked or
    // activated, or the owner moves: the dialog goes back on top.
    if (m_modal && (message == WM_MOUSEACTIVATE || message == WM_ACTIVATE || message == WM_WINDOWPOSCHANGED)) {
        const LRESULT result = CWnd::WindowProc(message, w, l);
        if (m_hWnd)
            KeepAboveOwner(m_hWnd);
        return result;
    }
    return CWnd::WindowProc(message, w, l);
}

const MessageMap* CDialog::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDOK, BN_CLICKED, &CDialog::OnOkCommand),
        MapCommand(IDCANCEL, BN_CLICKED, &CDialog::OnCancelCommand),
    };
    static const MessageMap map = MakeMessageMap(CWnd::GetMessageMap(), entries);
    return &map;
}

LRESULT CDialog::OnOkCommand(WPARAM, LPARAM)
{
    OnOK();
    return 0;
}

LRESULT CDialog::OnCancelCommand(WPARAM, LPARAM)
{
    OnCancel();
    return 0;
}
