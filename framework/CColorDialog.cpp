/*
 * Runs the system's colour dialog on a start colour and keeps the chosen one in the object. The
 * custom colour table is shared by all instances.
 */
#include "framework/CColorDialog.h"

#include "framework/CWnd.h"

#include <commdlg.h>

namespace {

// ChooseColorW writes the user's edits back here, so the next dialog shows them.
COLORREF g_customColours[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_colour(initial), m_flags(flags), m_parent(parent)
{}

INT_PTR CColorDialog::DoModal()
{
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    cc.rgbResult = m_colour;
    cc.lpCustColors = g_customColours;
    // Without CC_RGBINIT the dialog would ignore rgbResult as its starting colour.
    cc.Flags = m_flags | CC_RGBINIT;
    // Zero means cancelled or failed; m_colour then keeps its earlier value.
    if (!ChooseColorW(&cc))
        return IDCANCEL;
    m_colour = cc.rgbResult;
    return IDOK;
}
