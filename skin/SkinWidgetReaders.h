#pragma once

#include <pugixml.hpp>

#include <windows.h>

class CBitmapItem;
class CFont;
class CGUIItem;
class CGUIItemList;
class CVScrollBar;
class CWnd;

// The readers of the widget elements of a skin page: one per element, each returning the object
// it created (its CGUIItem part set: id, kind, window, owner) or NULL when the element is skipped.
// A widget whose window cannot be created (no parent window, say) is skipped as well.

// The element's font (fontid, after the current language's override and font replacement) among
// the FONT items read so far; NULL for none.
CFont* ReadFontRef(const pugi::xml_node& element, int itemId, CGUIItemList* items);
// The bitmap item that attribute attrName names; NULL when absent, unknown or of another kind.
CBitmapItem* ReadBitmapItemRef(LPCWSTR attrName, const pugi::xml_node& element, CGUIItemList* items);
// A scroll bar for the list target from the element's VSCROLL (no bitmaps and width 0 without
// one); its window is created later by its list.
CVScrollBar* CreateVScrollBar(const pugi::xml_node& element, CWnd* target);

CGUIItem* ReadFontItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadBitmapItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadBitmapWindowItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadTextItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadDropdownItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadMacroDisplayItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadListCtrlItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadListPanelItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadEditItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadSingleKeyEditItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);

// The buttons, sliders and stage windows beside the plain widgets. A picture the widget takes its
// look or its size from that is absent or cannot be loaded, or a trackid that names no bitmap item
// of the page, skips the element.
CGUIItem* ReadProfileButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadAviButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadVSliderItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
// Up to five thumbs, one per STAGE, owned by the slider and not appended to the page.
CGUIItem* ReadMultiSliderItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadApmSliderItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadMarkerItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items);
CGUIItem* ReadDpiStageItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items, int stageNumber);

// The section readers of the page loader for the widget sections read whole rather than element
// by element (data/skin/sections.csv names every section's readers).
// DPISTAGELIST: stage numbers count every DPISTAGEWINDOW from 1, made or skipped.
void ReadDpiStageSection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent);
// KBDKEYLIST: the list's windowid and BUTTONBITMAPS, then every KBDKEY.
void ReadKeyboardKeySection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent);
