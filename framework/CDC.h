#pragma once

#include <windows.h>

#include "framework/CRect.h"
#include "framework/CString.h"

class CWnd;

// A device context. A DC the object creates (CreateCompatibleDC) is deleted with it; one given to
// Attach is only borrowed. Either way, the bitmap, font, pen and brush that SelectObject first
// replaced are put back before the object lets go of the DC, so the objects selected may then be
// deleted safely.
class CDC
{
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(HDC dc);
    BOOL DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

    BOOL BitBlt(int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop = SRCCOPY)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    DWORD rop = SRCCOPY)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, source, sx, sy, sw, sh, rop);
    }
    BOOL AlphaBlend(int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, x, y, width, height, source, sx, sy, sw, sh, blend);
    }

    // Fills with colour through the background colour, which stays set to colour afterwards.
    void FillSolidRect(const RECT& rect, COLORREF colour);
    int FillRect(const RECT& rect, HBRUSH brush) { return ::FillRect(m_hDC, &rect, brush); }
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

    int DrawText(const CString& text, RECT* rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
    }
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutW(m_hDC, x, y, text, text.GetLength()); }
    CSize GetTextExtent(const CString& text) const;
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF SetDCPenColor(COLORREF colour) { return ::SetDCPenColor(m_hDC, colour); }
    COLORREF SetDCBrushColor(COLORREF colour) { return ::SetDCBrushColor(m_hDC, colour); }

    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }

    CRect GetClipBox() const;
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    BOOL LPtoDP(RECT* rect) const { return ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }
    BOOL DPtoLP(RECT* rect) const { return ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    CSize GetWindowExt() const;
    CSize GetViewportExt() const;
    BOOL SetWindowExt(SIZE size) { return ::SetWindowExtEx(m_hDC, size.cx, size.cy, nullptr); }
    BOOL SetViewportExt(SIZE size) { return ::SetViewportExtEx(m_hDC, size.cx, size.cy, nullptr); }
    BOOL SetWindowOrg(int x, int y) { return ::SetWindowOrgEx(m_hDC, x, y, nullptr); }

protected:
    // Puts back what SelectObject replaced; called before the DC is released or deleted.
    void RestoreSelections();

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
    HGDIOBJ m_original[4] = {}; // bitmap, font, pen, brush
};

// The DC of BeginPaint/EndPaint for a window's WM_PAINT.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

// The DC of a window's client area.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// The DC of a whole window, its non-client frame included.
class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
