/*
 * Drains a queue of match and action pairs from a 20 ms thread timer. Each tick reaches the live
 * object through a global pointer, lists the thread's visible top-level windows and offers them to
 * the front step only, so steps run in the order they were added. Closing commands are posted,
 * while clicks and combo changes are sent and have taken effect on return. Queue the steps before
 * the call that opens a modal window, because that call returns only after the window has closed.
 */
#include "DialogScript.h"

#include "tests/gui/GuiWindows.h"

#include <vector>

namespace {

// A timer callback carries no user pointer, so Tick finds its object here; a second live script
// would replace the first.
CDialogScript* g_script = nullptr;

std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

} // namespace

CDialogScript::CDialogScript()
{
    g_script = this;
    m_timer = SetTimer(nullptr, 0, 20, &CDialogScript::Tick);
}

CDialogScript::~CDialogScript()
{
    KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

CDialogScript& CDialogScript::Then(Match match, Action action)
{
    m_steps.push_back({std::move(match), std::move(action)});
    return *this;
}

void CALLBACK CDialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer leaves a WM_TIMER that is already queued, so a tick can still arrive after the
    // destructor.
    if (g_script)
        g_script->RunDue();
}

void CDialogScript::RunDue()
{
    if (m_steps.empty())
        return;
    for (HWND window : ThreadWindows()) {
        // A window disabled by the modal one above it is passed over, even if it would match.
        if (!IsWindowEnabled(window) || !m_steps.front().match(window))
            continue;
        // Taken off first: the action may open the next window inside its own loop.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step.action(window);
        // One step per tick: the action may have closed windows that are still in this list.
        return;
    }
}

CDialogScript::Match CDialogScript::DialogWith(int controlId)
{
    return [controlId](HWND window) { return ClassOf(window) == L"#32770" && GetDlgItem(window, controlId); };
}

CDialogScript::Match CDialogScript::MessageBox()
{
    // The box's text is a static control of id 0xFFFF (a template's unnamed group boxes are buttons).
    return [](HWND window) {
        HWND text = GetDlgItem(window, 0xFFFF);
        return ClassOf(window) == L"#32770" && text && _wcsicmp(ClassOf(text).c_str(), L"Static") == 0;
    };
}

CDialogScript::Match CDialogScript::FileDialog()
{
    return [](HWND window) {
        return ClassOf(window) == L"#32770" && (GetDlgItem(window, 0x47C) || GetDlgItem(window, 0x480));
    };
}

void CDialogScript::PostOk(HWND dialog)
{
    // Posted, so the action returns to the timer callback before the dialog starts to close.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void CDialogScript::PostCancel(HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

void CDialogScript::ChooseFile(HWND dialog, const std::wstring& path)
{
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name)
        name = GetDlgItem(dialog, 0x480);
    SetWindowTextW(name, path.c_str());
    PostOk(dialog);
}

void CDialogScript::Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool CDialogScript::SelectByData(HWND dialog, int comboId, LPARAM data)
{
    HWND combo = GetDlgItem(dialog, comboId);
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (SendMessageW(combo, CB_GETITEMDATA, i, 0) == data)
            return SelectByPosition(dialog, comboId, i);
    }
    return false;
}

bool CDialogScript::SelectByPosition(HWND dialog, int comboId, int position)
{
    HWND combo = GetDlgItem(dialog, comboId);
    if (SendMessageW(combo, CB_SETCURSEL, position, 0) == CB_ERR)
        return false;
    // CB_SETCURSEL does not notify the parent, so the dialog's handler would miss the change
    // without this message.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return true;
}

std::wstring CDialogScript::MessageText(HWND box)
{
    return WindowText(GetDlgItem(box, 0xFFFF));
}
