#pragma once

#include "framework/CDialog.h"
#include "framework/CRgn.h"
#include "skin/GUIItemList.h"

class CPanelBitmap;

// The skinned dialog every window of the configurator rests on. While its window is created it
// loads its skin page (from the program folder's "xml\") into its own item list, takes the size of
// the page's background, cuts its shape from the page's mask and from then on paints the
// background; the page's widgets are its children. Built from a rectangle instead, it has no page
// and takes the rectangle's size.
//
// A layered window cut by a window region shows black outside the region on some systems, so once
// the panel becomes layered (WS_EX_LAYERED with a colour key) it drops the region and paints the
// mask's cut-away area in the key colour instead: the same look and the same click-through.
class CGUIPanel : public CDialog
{
public:
    CGUIPanel(LPCWSTR pageName, UINT nIDTemplate, CWnd* pParent);
    CGUIPanel(const RECT& rect, UINT nIDTemplate, CWnd* pParent);
    ~CGUIPanel() override;

    // A derived panel binds its item pointers here, after the page has loaded.
    virtual void OnItemsLoaded() = 0;

    CGUIItemList* GetItems() { return &m_items; }
    const CString& GetPageName() const { return m_pageName; }

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnStyleChanged(WPARAM, LPARAM);

    CWnd* m_pParentWnd;
    CString m_pageName;
    CPanelBitmap* m_background = nullptr;
    CPanelBitmap* m_mask = nullptr;
    HRGN m_region = nullptr; // owned by the window once set
    CGUIItemList m_items;
    CRect m_panelRect;
    bool m_created = false;

private:
    // The panel's shape as cut from the mask, kept to paint the cut-away area of a layered panel.
    CRgn m_shape;
};
