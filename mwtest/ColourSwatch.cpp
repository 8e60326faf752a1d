/*
 * Fills the item's rectangle with the colour, then draws the edge over the fill.
 */
#include "mwtest/ColourSwatch.h"

#include "framework/CBrush.h"

void DrawColourSwatch(const DRAWITEMSTRUCT& item, COLORREF colour)
{
    CBrush brush(colour);
    FillRect(item.hDC, &item.rcItem, brush);
    RECT edge = item.rcItem;
    DrawEdge(item.hDC, &edge, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}
