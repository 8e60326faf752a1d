/*
 * Collects drawing in a memory bitmap that takes over the target's mapping and background, then
 * copies it across in one step on destruction. The target must therefore outlive this object.
 */
#include "framework/CMemDC.h"

CMemDC::CMemDC(CDC* target, const RECT* rect) : m_target(target)
{
    if (!target || !target->GetSafeHdc())
        return;
    m_rect = rect ? CRect(*rect) : target->GetClipBox();
    m_offScreen = target->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER;
    if (m_offScreen) {
        // The bitmap is sized in device pixels, while m_rect stays in logical units.
        CRect device = m_rect;
        target->LPtoDP(&device);
        if (!CreateCompatibleDC(*target)
            || !m_bitmap.CreateCompatibleBitmap(*target, device.Width(), device.Height())) {
            DeleteDC();
            m_offScreen = false;
            return;
        }
        SelectObject(m_bitmap);
        SetMapMode(target->GetMapMode());
        SetWindowExt(target->GetWindowExt());
        SetViewportExt(target->GetViewportExt());
        // Callers keep the target's coordinates: with left at 100, x 100 lands in bitmap column 0.
        SetWindowOrg(m_rect.left, m_rect.top);
    } else {
        Attach(*target);
    }
    FillSolidRect(m_rect, target->GetBkColor());
}

CMemDC::~CMemDC()
{
    if (m_offScreen && m_hDC)
        m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top);
    // The memory DC goes before m_bitmap, since GDI does not delete a bitmap that is still
    // selected.
    if (m_offScreen)
        DeleteDC();
    else
        Detach();
}
