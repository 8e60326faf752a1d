#pragma once

#include "skin/GUIItemList.h"
#include "skin/widgets/CBitmapBtn.h"

// How the dialog, its pages and its popups reach their items.

// The item with this id when it is of this kind, as its widget; NULL otherwise.
template <class T> T* BindItem(CGUIItemList* list, int id, int kind)
{
    CGUIItem* item = FindGUIItemById(list, id);
    return item && item->kind == kind ? dynamic_cast<T*>(item) : nullptr;
}

// Latches a check-box button's down look; a missing button is left out.
inline void SetButtonDown(CBitmapBtn* button, BOOL down)
{
    if (button)
        button->SetCheck(down);
}
