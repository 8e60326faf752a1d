#include "skin/widgets/CSkinToolTip.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/SkinText.h"

#include <commctrl.h>

namespace {

// The property of a top-level window that names its shared tooltip.
constexpr LPCWSTR kToolTipProperty = L"FerroSkinToolTip";
constexpr UINT_PTR kToolId = 1;
// Air between the tip's text and its edge, across and down.
constexpr int kMarginX = 8;
constexpr int kMarginY = 4;
// A longer tip breaks into lines rather than running off its window.
constexpr int kMaxTipWidth = 360;

// The skin's body face (the family the program folder's fonts\ ships, 12 px em as a 14 px cell),
// smoothed: the system's default tooltip font is another face, drawn without smoothing here.
HFONT TipFont()
{
    struct Font
    {
        HFONT handle;
        ~Font() { DeleteObject(handle); }
    };
    static const Font font{CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                       L"DejaVu Sans")};
    return font.handle;
}

HWND SharedToolTip(HWND widget)
{
    HWND root = GetAncestor(widget, GA_ROOT);
    if (!root)
        return nullptr;
    HWND tip = static_cast<HWND>(GetPropW(root, kToolTipProperty));
    if (tip && IsWindow(tip))
        return tip;
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                          root, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip)
        return nullptr;
    SetPropW(root, kToolTipProperty, tip);
    // In the colours of the skin's fields rather than the system's pale yellow.
    SendMessageW(tip, TTM_SETTIPBKCOLOR, LookupColour(L"DARKGREY2"), 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, LookupColour(L"WHITE"), 0);
    SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(TipFont()), FALSE);
    RECT margin{kMarginX, kMarginY, kMarginX, kMarginY};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return tip;
}

TTTOOLINFOW ToolInfo(HWND tool, LPCWSTR text)
{
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = tool;
    info.uId = kToolId;
    info.lpszText = const_cast<LPWSTR>(text);
    return info;
}

} // namespace

CSkinToolTip::~CSkinToolTip()
{
    // The tooltip outlives a widget that goes while its window stays; one whose window has gone
    // went with it.
    if (!m_tip || !IsWindow(m_tip) || GetPropW(GetWindow(m_tip, GW_OWNER), kToolTipProperty) != m_tip)
        return;
    TTTOOLINFOW info = ToolInfo(m_tool, L"");
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CSkinToolTip::SetTipText(CWnd* owner, LPCWSTR text)
{
    if (!text || !owner->GetSafeHwnd())
        return;
    CString tip = TranslateCaption(text);
    tip.Replace(L"\\n", L" ");
    m_tool = owner->m_hWnd;
    if (m_tip) {
        TTTOOLINFOW info = ToolInfo(m_tool, tip);
        SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        return;
    }
    m_text = tip;
}

void CSkinToolTip::AddTool()
{
    HWND shared = SharedToolTip(m_tool);
    TTTOOLINFOW info = ToolInfo(m_tool, m_text);
    GetClientRect(m_tool, &info.rect);
    if (!shared || !SendMessageW(shared, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
        return;
    m_tip = shared;
    m_text.Empty();
}

void CSkinToolTip::RelayEvent(MSG* msg)
{
    if (!m_tool)
        return;
    if (!m_tip && msg->hwnd == m_tool && msg->message == WM_MOUSEMOVE)
        AddTool();
    if (m_tip)
        SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}
