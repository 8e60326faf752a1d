/*
 * Works a page's controls through window messages and reads back what they show. Setting a
 * control's value by message does not tell its page, so most actions come in two steps: change the
 * control, then send the page the notification a user's action would cause. Dialog answers are
 * queued on a CDialogScript and run later, when the dialog opens. StateEdit swaps the simulator's
 * state file for as long as the object lives.
 */
#include "PageDriver.h"

#include "middleware/TaskMem.h"

#include <commctrl.h>

namespace PageDriver {

namespace {

// The colour dialog's edits of red, green and blue.
const int kRedEdit = 706;
const int kGreenEdit = 707;
const int kBlueEdit = 708;

// Sends what a control sends its parent: identifier and notification code in one parameter, the
// control's window in the other.
void Command(HWND page, int id, WORD code)
{
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

// The entries of a list box or of a drop-down's list, through its count, length and text messages.
std::vector<std::wstring> Entries(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendMessageW(control, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length excludes the terminating null that the text message writes, hence one more
        // character: "Office" needs 7. The resize below then cuts the string back to the 6
        // characters copied.
        std::wstring text(static_cast<size_t>(SendMessageW(control, lengthMessage, i, 0)) + 1, L'\0');
        text.resize(static_cast<size_t>(SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(&text[0]))));
        entries.push_back(text);
    }
    return entries;
}

} // namespace

void MoveTrackBar(HWND page, int id, LONG position, WORD code)
{
    HWND bar = GetDlgItem(page, id);
    // Moves the thumb only; the page hears of it through the scroll message that follows.
    SendMessageW(bar, TBM_SETPOS, TRUE, position);
    SendMessageW(page, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
}

LONG TrackBarPosition(HWND page, int id)
{
    return static_cast<LONG>(SendDlgItemMessageW(page, id, TBM_GETPOS, 0, 0));
}

void SpinTo(HWND page, int id, LONG position)
{
    HWND spin = GetDlgItem(page, id);
    SendMessageW(spin, UDM_SETPOS32, 0, position);
    // The message has just 16 bits for the position, while the control itself was given all 32.
    SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(spin));
    SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, position), reinterpret_cast<LPARAM>(spin));
}

void Click(HWND page, int id)
{
    // The button handles this like a real click, so it notifies the page itself and no Command is
    // needed.
    SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

void Type(HWND page, int id, const std::wstring& text)
{
    SetDlgItemTextW(page, id, text.c_str());
}

void ChooseListEntry(HWND page, int id, int index)
{
    SendDlgItemMessageW(page, id, LB_SETCURSEL, index, 0);
    Command(page, id, LBN_SELCHANGE);
}

void ChooseComboEntry(HWND page, int id, int index)
{
    SendDlgItemMessageW(page, id, CB_SETCURSEL, index, 0);
    // Signals that the user accepted the entry, which differs from CBN_SELCHANGE; the page has to
    // react to this code.
    Command(page, id, CBN_SELENDOK);
}

void DoubleClickListEntry(HWND page, int id, int index)
{
    // The first click of a real double click selects the entry, so the page sees the selection
    // change before the double click.
    ChooseListEntry(page, id, index);
    Command(page, id, LBN_DBLCLK);
}

std::vector<std::wstring> ListBoxEntries(HWND list)
{
    return Entries(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> ComboEntries(HWND combo)
{
    return Entries(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::wstring ItemText(HWND page, int id)
{
    return WindowText(GetDlgItem(page, id));
}

bool IsShown(HWND page, int id)
{
    // Tests the control's own style. IsWindowVisible would also demand that all its parents are
    // visible.
    return (GetWindowLongW(GetDlgItem(page, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

COLORREF PixelAt(HWND window, POINT point)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, point.x, point.y);
    ReleaseDC(window, dc);
    return colour;
}

COLORREF CentrePixel(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return PixelAt(window, {(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

void ThenPickColour(CDialogScript& script, COLORREF colour)
{
    // Colour is captured by value because the lambda runs after this function has returned.
    script.Then(CDialogScript::DialogWith(kRedEdit), [colour](HWND dialog) {
        SetDlgItemInt(dialog, kRedEdit, GetRValue(colour), FALSE);
        SetDlgItemInt(dialog, kGreenEdit, GetGValue(colour), FALSE);
        SetDlgItemInt(dialog, kBlueEdit, GetBValue(colour), FALSE);
        CDialogScript::PostOk(dialog);
    });
}

void ThenMessageBox(CDialogScript& script, std::vector<std::wstring>* texts)
{
    // Only the pointer is kept, so texts must outlive the script. Texts are appended, so several
    // boxes stay in the order they appeared.
    script.Then(CDialogScript::MessageBox(), [texts](HWND box) {
        texts->push_back(CDialogScript::MessageText(box));
        CDialogScript::PostOk(box);
    });
}

StateEdit::StateEdit(IVmMwSimControl* control, const std::function<void(std::wstring&)>& edit)
{
    CTaskMem<WCHAR> state, original;
    // Leaving here keeps m_control null and the path empty, so the destructor has nothing to undo
    // and Loaded stays false.
    if (FAILED(control->GetState(state.Put())) || !state || FAILED(control->GetStateFile(original.Put())) || !original)
        return;
    // Set before anything is written, so the destructor goes back to the original file even if a
    // later step fails. The control is borrowed and must outlive this object.
    m_control = control;
    m_original = original.Get();
    std::wstring xml = state.Get();
    edit(xml);
    m_path = TempPath(L"edited-state.xml");
    // The first call only measures. The length is passed explicitly, so no terminating null is
    // counted or written to the file.
    const int bytes
        = WideCharToMultiByte(CP_UTF8, 0, xml.c_str(), static_cast<int>(xml.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, xml.c_str(), static_cast<int>(xml.size()), &utf8[0], bytes, nullptr, nullptr);
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    // The file was opened without sharing, so it must be closed before the simulator can read it.
    CloseHandle(file);
    m_loaded = ok && written == utf8.size() && SUCCEEDED(control->UseStateFile(m_path.c_str()));
}

StateEdit::~StateEdit()
{
    // Back to the test's own file, as the edit found it.
    if (m_control)
        m_control->UseStateFile(m_original.c_str());
    // Comes after the switch back, when the simulator no longer uses this file.
    if (!m_path.empty())
        DeleteFileW(m_path.c_str());
}

bool ReplaceAfter(std::wstring& text, const std::wstring& anchor, const std::wstring& from, const std::wstring& to)
{
    const size_t start = text.find(anchor);
    if (start == std::wstring::npos)
        return false;
    // The search starts at the anchor's first character, so from may also lie within the anchor.
    // In "a=1 b=1" with anchor "b=", replacing "1" by "2" gives "a=1 b=2".
    const size_t at = text.find(from, start);
    if (at == std::wstring::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

} // namespace PageDriver
