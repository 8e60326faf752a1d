#include "mwtest/CMacroDlg.h"

#include "framework/CExcludedClicks.h"
#include "mwtest/ControlHelpers.h"
#include "mwtest/FeatureAccess.h"
#include "mwtest/RawInput.h"
#include "resources/VmMwTestAppRes.h"

#include <vector>

namespace {

LONGLONG CounterFrequency()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

LONGLONG Counter()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

// Whether the key of a plain (unprefixed) make code is down now.
bool IsKeyDown(USHORT makeCode)
{
    const UINT virtualKey = MapVirtualKeyW(makeCode, MAPVK_VSC_TO_VK_EX);
    return virtualKey != 0 && (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
}

} // namespace

CMacroDlg::CMacroDlg(CWnd* parent, IMacro* macro)
    : CDialog(IDD_MACRO, parent), m_macro(AddRefed(macro)), m_events(CounterFrequency())
{}

const MessageMap* CMacroDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_MACRO_SET_NAME, BN_CLICKED, &CMacroDlg::OnSetName),
        MapCommand(IDC_MACRO_RECORD, BN_CLICKED, &CMacroDlg::OnRecord),
        MapCommand(IDC_MACRO_STOP, BN_CLICKED, &CMacroDlg::OnStop),
        MapMessage(WM_INPUT, &CMacroDlg::OnInput),
        MapMessage(WM_DESTROY, &CMacroDlg::OnDestroy),
    };
    static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
    return &map;
}

void CMacroDlg::DoDataExchange()
{
    DDX_Control(IDC_MACRO_EVENTS, m_list);
}

BOOL CMacroDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    static const ListColumn columns[]
        = {{L"Index", 50, LVCFMT_LEFT}, {L"Event", 80, LVCFMT_LEFT}, {L"Info", 100, LVCFMT_LEFT}};
    PrepareReportList(m_list, columns);
    ShowRecordingState(false);
    CheckDlgButton(m_hWnd, IDC_MACRO_RECORD_DELAY, BST_CHECKED);
    CString name;
    if (ReadName(m_macro.Get(), &name))
        SetDlgItemTextW(m_hWnd, IDC_MACRO_NAME, name);
    CTaskMem<MACRO_EVENTS> block;
    if (m_macro && SUCCEEDED(m_macro->GetEvents(block.Put())) && block) {
        for (ULONG i = 0; i < block->count; ++i)
            AddRow(block->events[i]);
    }
    return result;
}

void CMacroDlg::ShowRecordingState(bool recording)
{
    // The button pressed gives the focus to the other before it is disabled: without a focused
    // control the program gets no raw input under Wine, so a recording would catch nothing.
    const HWND pressed = GetDlgItem(recording ? IDC_MACRO_RECORD : IDC_MACRO_STOP);
    const HWND other = GetDlgItem(recording ? IDC_MACRO_STOP : IDC_MACRO_RECORD);
    EnableInsteadOf(m_hWnd, other, pressed);
    ::EnableWindow(GetDlgItem(IDC_MACRO_RECORD_DELAY), !recording);
    ::EnableWindow(GetDlgItem(IDOK), !recording);
}

void CMacroDlg::AddRow(const MACRO_EVENT& event)
{
    CString position, kind, details;
    position.Format(L"%d", m_list.GetItemCount());
    CMacroRecording::EventTexts(event, &kind, &details);
    const int row = AppendRow(m_list, position);
    m_list.SetItemText(row, 1, kind);
    m_list.SetItemText(row, 2, details);
    m_list.EnsureVisible(row, FALSE);
}

LRESULT CMacroDlg::OnSetName(WPARAM, LPARAM)
{
    if (m_macro)
        m_macro->SetName(WindowTextOf(GetDlgItem(IDC_MACRO_NAME)));
    return 0;
}

LRESULT CMacroDlg::OnRecord(WPARAM, LPARAM)
{
    ShowRecordingState(true);
    // A key released after the last Stop was not seen going up: without this its next press
    // would be taken for an auto-repeat and lost.
    m_events.ForgetReleasedKeys(IsKeyDown);
    m_events.Start();
    m_list.DeleteAllItems();
    // While recording, keystrokes reach the program only as raw input; the mouse still works,
    // so that Stop can be clicked.
    RegisterRawKeyboardAndMouse(m_hWnd);
    m_recording = true;
    return 0;
}

LRESULT CMacroDlg::OnStop(WPARAM, LPARAM)
{
    if (!m_recording)
        return 0;
    m_recording = false;
    ShowRecordingState(false);
    RemoveRawKeyboardAndMouse();
    CTaskMem<MACRO_EVENTS> block = m_events.MakeBlock();
    if (m_macro && block)
        m_macro->SetEvents(block.Get());
    return 0;
}

LRESULT CMacroDlg::OnDestroy(WPARAM, LPARAM)
{
    // Closed while recording: the keyboard gets its ordinary messages back; nothing is written.
    if (m_recording) {
        m_recording = false;
        RemoveRawKeyboardAndMouse();
    }
    return Default();
}

LRESULT CMacroDlg::OnInput(WPARAM, LPARAM l)
{
    std::vector<BYTE> buffer;
    if (m_recording && ReadRawInput(l, &buffer))
        ProcessInput(*reinterpret_cast<const RAWINPUT*>(buffer.data()),
                     CExcludedClicks::PointerOn(GetDlgItem(IDC_MACRO_STOP)));
    return Default();
}

void CMacroDlg::ProcessInput(const RAWINPUT& input, bool onStop)
{
    if (!m_recording)
        return;
    const bool recordDelay = IsDlgButtonChecked(m_hWnd, IDC_MACRO_RECORD_DELAY) == BST_CHECKED;
    size_t added = 0;
    if (input.header.dwType == RIM_TYPEKEYBOARD)
        added = m_events.AddKey(input.data.keyboard.MakeCode, input.data.keyboard.Flags, Counter(), recordDelay);
    else if (input.header.dwType == RIM_TYPEMOUSE && input.data.mouse.usButtonFlags != 0)
        added = m_events.AddMouse(input.data.mouse.usButtonFlags, input.data.mouse.usButtonData, Counter(), recordDelay,
                                  onStop);
    const std::vector<MACRO_EVENT>& events = m_events.Events();
    for (size_t i = events.size() - added; i < events.size(); ++i)
        AddRow(events[i]);
}
