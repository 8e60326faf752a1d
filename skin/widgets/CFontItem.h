#pragma once

#include "framework/CFont.h"
#include "skin/GUIItem.h"

// A font of a skin page (FONT element). Owns its GDI font; widgets only point at it while the
// page lives.
class CFontItem : public CFont, public CGUIItem
{
public:
    CFontItem() { kind = GUIITEM_FONT; }
    ~CFontItem() override = default;
};
