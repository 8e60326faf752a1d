/*
 * Wraps device context handles so that each is given back the way it was obtained: deleted,
 * released or ended with EndPaint. SelectObject remembers what it first displaced, and Detach puts
 * that back before the handle leaves the object. The window classes attach in their constructors
 * and detach in their destructors, so the base destructor then finds no DC.
 */
#include "framework/CDC.h"

#include "framework/CWnd.h"

namespace {

// Index into m_original by object type. Regions and other types give -1: selecting a region
// returns a status code, not a handle that could be put back.
int SlotOf(HGDIOBJ object)
{
    switch (GetObjectType(object)) {
    case OBJ_BITMAP: return 0;
    case OBJ_FONT: return 1;
    case OBJ_PEN:
    case OBJ_EXTPEN: return 2;
    case OBJ_BRUSH: return 3;
    default: return -1;
    }
}

} // namespace

CDC::~CDC()
{
    if (m_owned)
        DeleteDC();
    else
        Detach();
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    m_owned = false;
    return TRUE;
}

HDC CDC::Detach()
{
    // Must come first, as restoring needs m_hDC.
    RestoreSelections();
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(HDC dc)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(dc);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_owned)
        return FALSE;
    // The ownership test above precedes Detach, which clears both m_owned and m_hDC.
    return ::DeleteDC(Detach());
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (!m_hDC || !object)
        return nullptr;
    HGDIOBJ previous = ::SelectObject(m_hDC, object);
    const int slot = SlotOf(object);
    // Only the first displaced object counts: selecting pen A, then pen B, keeps the DC's initial
    // pen here, not A.
    if (previous && slot >= 0 && !m_original[slot])
        m_original[slot] = previous;
    return previous;
}

void CDC::RestoreSelections()
{
    for (HGDIOBJ& original : m_original) {
        if (original && m_hDC)
            ::SelectObject(m_hDC, original);
        original = nullptr;
    }
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // For a rectangle 0,0,10,5 the top edge covers x 0 to 8 and the left edge y 0 to 3; the right
    // and bottom edges then fill x 9 and y 4 whole, so both shared corners take bottomRight.
    FillSolidRect(CRect(x, y, x + cx - 1, y + 1), topLeft);
    FillSolidRect(CRect(x, y, x + 1, y + cy - 1), topLeft);
    FillSolidRect(CRect(x + cx - 1, y, x + cx, y + cy), bottomRight);
    FillSolidRect(CRect(x, y + cy - 1, x + cx, y + cy), bottomRight);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, text.GetLength(), &size);
    return size;
}

CRect CDC::GetClipBox() const
{
    CRect box;
    ::GetClipBox(m_hDC, &box);
    return box;
}

CSize CDC::GetWindowExt() const
{
    SIZE size{};
    ::GetWindowExtEx(m_hDC, &size);
    return size;
}

CSize CDC::GetViewportExt() const
{
    SIZE size{};
    ::GetViewportExtEx(m_hDC, &size);
    return size;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        // Selections go back while the paint DC is still valid; EndPaint works from m_ps, not from
        // m_hDC.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd)
        Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // Detach runs as an argument, so the selections are restored before ReleaseDC gets the handle.
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd)
        Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
