#pragma once

#include "framework/CWnd.h"

// A static control, drawn by its owner with SS_OWNERDRAW.
class CStatic : public CWnd
{
public:
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create(L"STATIC", text, style, rect, parent, id);
    }
};
