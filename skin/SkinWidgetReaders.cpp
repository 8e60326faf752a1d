/*
 * Turns the elements of a skin page into live widgets. Most readers look up the item id, gather
 * attributes and pictures, create the window and end in Finish; null means that the element yields
 * no item, and a unique_ptr destroys the half-made widget. Fonts, host bitmaps, tracks and check
 * boxes are named by id and sought in the item list passed in, so they must be in that list before
 * an element that refers to them is read. The two section readers at the end add their items
 * themselves, while single items are returned to the caller.
 */
#include "skin/SkinWidgetReaders.h"

#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/RawInputRegistration.h"
#include "skin/SkinAttributes.h"
#include "skin/MaskShape.h"
#include "skin/SkinResourceCache.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CAPMSlider.h"
#include "skin/widgets/CAVIButton.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CBitmapItem.h"
#include "skin/widgets/CBitmapWindow.h"
#include "skin/widgets/CDMarker.h"
#include "skin/widgets/CDPIStageWindow.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CEditItemSingleKeyInput.h"
#include "skin/widgets/CFontItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CListPanelItem.h"
#include "skin/widgets/CMacroDisplayItem.h"
#include "skin/widgets/CPHSlider.h"
#include "skin/widgets/CProfileBtn.h"
#include "skin/widgets/CSliderHMulti.h"
#include "skin/widgets/CTextItem.h"
#include "skin/widgets/CVertSlider.h"
#include "skin/widgets/CVScrollBar.h"
#include "skin/widgets/CXListCtrl.h"

#include <iterator>
#include <memory>

namespace {

constexpr USHORT kKeyboardUsage = 6;

// Sets the item fields every reader ends with.
template <class T> T* Finish(T* item, int id, int kind, HWND window, CWnd* owner)
{
    item->id = id;
    item->kind = kind;
    // Fonts, bitmap items, list panels and the edit fields are finished with a null window, so
    // code that uses this field has to allow for it.
    item->window = window;
    item->owner = owner;
    return item;
}

// Lets an element live inside a bitmap item instead of the page: windowid names the host. The
// page's own window is used when the attribute is absent, names no known item, or names an item
// that is not a bitmap.
CWnd* ParentOrBitmapItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    CBitmapItem* host = ReadBitmapItemRef(L"windowid", element, items);
    return host ? host : parent;
}

// Letters other than C and R count as left.
UINT AlignmentFormat(WCHAR justify)
{
    return justify == L'C' ? DT_CENTER : justify == L'R' ? DT_RIGHT : DT_LEFT;
}

// Window style and caption format of BUTTON and KBDKEY.
DWORD ButtonStyle(WCHAR justify)
{
    const DWORD alignment = justify == L'C' ? BS_CENTER : justify == L'R' ? BS_RIGHT : BS_LEFT;
    return WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_MULTILINE | BS_VCENTER | alignment;
}

UINT CaptionFormat(WCHAR justify, bool multiline)
{
    UINT format = DT_EDITCONTROL | DT_MODIFYSTRING | AlignmentFormat(justify) | DT_WORDBREAK | DT_VCENTER;
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so a multiline caption is not
    // centred vertically by this format.
    if (!multiline)
        format |= DT_SINGLELINE;
    return format;
}

// The text format of BITMAPWINDOW, and of a centred or right-aligned TEXTITEM.
UINT DisplayFormat(WCHAR justify, bool multiline)
{
    // Wrapped text starts at the top and a single line is centred vertically, because DT_VCENTER
    // works only with DT_SINGLELINE. For R without multiline the result is DT_RIGHT, DT_SINGLELINE
    // and DT_VCENTER.
    return AlignmentFormat(justify) | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
}

// The widget is being made and has not painted yet: its first paint uses the font.
void ApplyFont(CWnd* wnd, CFont* font)
{
    if (font)
        wnd->SetFont(*font, FALSE);
}

// A colour attribute that is present, stored whatever it names.
void ReadColour(const pugi::xml_node& element, LPCWSTR name, COLORREF* target)
{
    // The result is ignored on purpose of the callers' defaults: those that preset a colour first
    // count on an absent attribute leaving the target alone.
    ReadColourAttr(name, element, target);
}

// A border width from the skin, kept to what can be drawn.
void ReadBorderWidth(const pugi::xml_node& element, int* target)
{
    if (HasAttr(element, "bdrwidth"))
        *target = ClampBorderOrGap(ReadIntAttr(element, "bdrwidth"));
}

// The order matters for the border: bdrclr is read first, copied to the focus border as its
// default, and only then may bdrclrhi replace that copy.
void ReadEditColours(const pugi::xml_node& element, CEditItem* edit, bool withDisabled)
{
    ReadColour(element, L"fontclr", &edit->m_textColour);
    ReadColour(element, L"fontclrhi", &edit->m_textColourHi);
    ReadColour(element, L"backclr", &edit->m_backColour);
    ReadColour(element, L"backclrhi", &edit->m_backColourHi);
    ReadColour(element, L"bdrclr", &edit->m_borderColour);
    // A field whose skin gives no focus border keeps its border when it takes the focus.
    edit->m_focusBorderColour = edit->m_borderColour;
    ReadColour(element, L"bdrclrhi", &edit->m_focusBorderColour);
    // The single-key field passes false, so its disabled colours stay at the widget's own defaults
    // whatever the skin says.
    if (withDisabled) {
        ReadColour(element, L"disbbackclr", &edit->m_disabledBackColour);
        ReadColour(element, L"disbbdrclr", &edit->m_disabledBorderColour);
        ReadColour(element, L"disbfontclr", &edit->m_disabledTextColour);
    }
    ReadBorderWidth(element, &edit->m_borderWidth);
}

void ReadEditLimit(const pugi::xml_node& element, CEditItem* edit)
{
    // Both callers run this after Create, when the edit window that takes the limit exists.
    // Without max the control keeps the limit it has.
    if (HasAttr(element, "max"))
        edit->LimitText(ReadNonNegativeAttr(element, "max"));
}

// A picture that the skin names and that could be loaded; NULL otherwise.
CBitmap* LoadedBitmap(CBitmap* bitmap)
{
    return bitmap && bitmap->GetSafeHandle() ? bitmap : nullptr;
}

// A DIB-section copy, for a widget that keeps a picture of its own.
HBITMAP CopyDib(HBITMAP picture)
{
    // Zero width and height keep the picture's own size. Null in gives null out, which lets a
    // missing hover picture pass through.
    return picture ? static_cast<HBITMAP>(CopyImage(picture, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)) : nullptr;
}

HBITMAP ReadDib(const pugi::xml_node& element, const char* childName)
{
    auto child = element.child(childName);
    return child ? DibFromText(ReadElementText(child)) : nullptr;
}

} // namespace

// Chooses the font in steps. The element's fontid comes first; the language table's override for
// this item then wins if it names a known item; failing any well-formed override, the table may
// still swap the chosen font for another. A well-formed override with an unknown name leaves the
// element's own font and also skips that swap. The result is null when no id is left or the id is
// not that of a font in the list.
CFont* ReadFontRef(const pugi::xml_node& element, int itemId, CGUIItemList* items)
{
    int fontId = HasAttr(element, "fontid") ? LookupSkinItemId(ReadTextAttr(element, "fontid")) : -1;
    CLangTable* table = GetCurrentLangTable();
    int size = 0;
    auto overrideText = table ? static_cast<const wchar_t*>(table->FindOverride(itemId, L"fontid", &size)) : nullptr;
    // size counts bytes. The text is used only if its last whole character is the terminator:
    // L"F1" takes 6 bytes, so index 6 / 2 - 1 = 2 is tested. The size test before it keeps the
    // index from becoming -1.
    if (overrideText && size >= int(sizeof(wchar_t)) && overrideText[size / int(sizeof(wchar_t)) - 1] == L'\0') {
        const int replaced = LookupSkinItemId(overrideText);
        if (replaced != -1)
            fontId = replaced;
    } else if (fontId != -1 && table) {
        // A replacement of 0 means there is none, and the font stays as chosen.
        if (const int replacement = table->GetFontReplacement(fontId))
            fontId = replacement;
    }
    if (fontId == -1)
        return nullptr;
    CGUIItem* item = FindGUIItemById(items, fontId);
    // An id can belong to an item of another kind, and static_cast does not check, so kind has to
    // be compared before the cast.
    return item && item->kind == GUIITEM_FONT ? static_cast<CFontItem*>(item) : nullptr;
}

// Resolves an attribute such as windowid or trackid to a bitmap item. An absent attribute, an
// unknown name and an item of another kind all give null, and the caller decides what that means:
// ParentOrBitmapItem falls back to the page, the slider readers give up.
CBitmapItem* ReadBitmapItemRef(LPCWSTR attrName, const pugi::xml_node& element, CGUIItemList* items)
{
    // The attribute helpers take narrow names. The string is kept in a local because the c_str()
    // pointers below are valid only as long as it lives.
    const std::string name = CString(attrName).ToUtf8();
    if (!HasAttr(element, name.c_str()))
        return nullptr;
    const int id = LookupSkinItemId(ReadTextAttr(element, name.c_str()));
    if (id == -1)
        return nullptr;
    CGUIItem* item = FindGUIItemById(items, id);
    return item && item->kind == GUIITEM_BITMAP ? static_cast<CBitmapItem*>(item) : nullptr;
}

// The bar is returned as a bare pointer that the caller has to hand on; ReadMacroDisplayItem
// passes it to its list's Create. Without usable pictures the width is 0 and the bar is still
// made, with null parts.
CVScrollBar* CreateVScrollBar(const pugi::xml_node& element, CWnd* target)
{
    VSCROLLBITMAPS bitmaps;
    const int width = ReadVScrollBitmaps(element, &bitmaps);
    auto* bar = new CVScrollBar(target, width);
    bar->SetParts(bitmaps);
    return bar;
}

CGUIItem* ReadFontItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    LOGFONTW logFont = {};
    logFont.lfPitchAndFamily = FF_SWISS;
    const CString face = ReadTextAttr(element, "typeface");
    // A longer name does not fit the face-name field: it is cut to the field.
    lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
    // A pitch or boldlevel that is absent, zero or negative leaves its LOGFONT field at 0, for
    // which GDI picks a default. A positive lfHeight is matched against the cell height of fonts,
    // not the character height.
    const int pitch = ReadIntAttr(element, "pitch");
    if (pitch > 0)
        logFont.lfHeight = pitch;
    const int weight = ReadIntAttr(element, "boldlevel");
    if (weight > 0)
        logFont.lfWeight = weight;
    CString file = ReadElementText(element);
    file.Trim();
    // The file is registered before the font is created, so that GDI can find a typeface that is
    // not installed. The record itself is not needed here; the cache holds it and so keeps the
    // file registered.
    if (!file.IsEmpty())
        GetSkinResourceCache().GetResource(file, SKINRES_FONT);
    auto* font = new CFontItem;
    font->CreateFontIndirect(logFont);
    return Finish(font, id, GUIITEM_FONT, nullptr, parent);
}

// A missing SBMN does not reject the element, unlike in ReadProfileButtonItem. Items made here are
// what windowid and trackid refer to, so they have to be read before the widgets placed in them.
CGUIItem* ReadBitmapItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    const RECT rect = ReadItemRect(id, element, true);
    CBitmap* picture = ReadStateBitmap(L"SBMN", element);
    CBitmap* mask = ReadStateBitmap(L"SBMM", element);
    auto item = std::make_unique<CBitmapItem>();
    if (!item->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, UINT(-1)))
        return nullptr;
    if (mask)
        item->SetBitmapAndMask(mask, picture, rect.left, rect.top, rect.right, rect.bottom);
    else
        item->SetBitmap(picture, rect.left, rect.top, rect.right, rect.bottom);
    return Finish(item.release(), id, GUIITEM_BITMAP, nullptr, parent);
}

CGUIItem* ReadBitmapWindowItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    // SBMDS is the one picture this kind cannot do without. The other four may be null and are
    // passed on as they are.
    CBitmap* area = ReadStateBitmap(L"SBMDS", element);
    if (!area)
        return nullptr;
    CBitmap* normal = ReadStateBitmap(L"SBMN", element);
    CBitmap* over = ReadStateBitmap(L"SBMO", element);
    CBitmap* down = ReadStateBitmap(L"SBMD", element);
    CBitmap* mask = ReadStateBitmap(L"SBMM", element);
    const BYTE caseRule = ReadCapsAttr(element, id);
    const bool multiline = ReadMultilineAttr(id, element);
    auto display = std::make_unique<CBitmapWindow>();
    if (!display->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, ReadItemRect(id, element, true), parent, UINT(-1)))
        return nullptr;
    display->SetBitmaps(area, normal, over, down, mask);
    CString tooltip;
    if (ReadTooltipAttr(element, &tooltip))
        display->SetToolTipText(tooltip);
    display->m_case = caseRule;
    display->m_textFormat = DisplayFormat(ReadJustifyAttr(element), multiline);
    if (CFont* font = ReadFontRef(element, id, items)) {
        ApplyFont(display.get(), font);
        display->m_font = font;
    }
    ReadColour(element, L"fontclr", &display->m_textColour);
    // The handle is fetched in a statement of its own: the order in which call arguments are
    // evaluated is not fixed, and after release() the pointer is empty. The other readers do the
    // same for this reason.
    HWND window = display->GetSafeHwnd();
    return Finish(display.release(), id, GUIITEM_BITMAPWINDOW, window, parent);
}

CGUIItem* ReadButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    CBitmap* normal = ReadStateBitmapOverridable(id, L"SBMN", element);
    CBitmap* over = ReadStateBitmapOverridable(id, L"SBMO", element);
    CBitmap* down = ReadStateBitmapOverridable(id, L"SBMD", element);
    CBitmap* disabled = ReadStateBitmapOverridable(id, L"SBMDS", element);
    CBitmap* mask = ReadStateBitmapOverridable(id, L"SBMM", element);
    const WCHAR justify = ReadJustifyAttr(element);
    const bool multiline = ReadMultilineAttr(id, element);
    // This window is both the parent for Create and the owner recorded by Finish, so a button
    // placed in a bitmap item belongs to that item and not to the page.
    CWnd* window = ParentOrBitmapItem(element, parent, items);
    const CRect rect = ReadItemRect(id, element, true);
    auto button = std::make_unique<CBitmapBtn>();
    if (!button->Create(L"", ButtonStyle(justify), rect, window, 0))
        return nullptr;
    button->m_captionFormat = CaptionFormat(justify, multiline);
    if (CFont* font = ReadFontRef(element, id, items)) {
        ApplyFont(button.get(), font);
        button->m_font = font;
    }
    // The origin is 0, 0 because the pictures are this button's own. Keyboard keys share theirs
    // and pass their position on the page instead.
    button->SetBitmaps(normal, over, down, disabled, mask, 0, 0, rect.Width(), rect.Height());
    CString tooltip;
    if (ReadTooltipAttr(element, &tooltip))
        button->SetToolTipText(tooltip);
    button->m_checkBox = ReadIsCheckboxAttr(element);
    // The caption colours are read only when there is a caption to draw.
    if (HasAttr(element, "caption")) {
        const BYTE caseRule = ReadCapsAttr(element, id);
        // The index ties each picture element to its caption colour: 0 normal, 1 over, 2 down, 3
        // disabled. The colour is the fontclr of the picture element itself, and a missing element
        // is an empty node without attributes, so that state keeps its default.
        const char* states[4] = {"SBMN", "SBMO", "SBMD", "SBMDS"};
        for (int i = 0; i < 4; ++i) {
            COLORREF colour = 0;
            // Only a known colour replaces the default of a caption state.
            if (ReadColourAttr(L"fontclr", element.child(states[i]), &colour) && colour != kUnknownColour)
                button->m_textColours[i] = colour;
        }
        button->SetText(ReadTextAttr(element, "caption"), caseRule);
    }
    HWND hwnd = button->GetSafeHwnd();
    return Finish(button.release(), id, GUIITEM_BUTTON, hwnd, window);
}

CGUIItem* ReadTextItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    const CString text = ReadTextAttr(element, "textkey");
    const BYTE caseRule = ReadCapsAttr(element, id);
    CWnd* window = ParentOrBitmapItem(element, parent, items);
    const WCHAR justify = ReadJustifyAttr(element);
    const bool multiline = ReadMultilineAttr(id, element);
    const bool interactive = ReadInteractiveAttr(element);
    auto item = std::make_unique<CTextItem>(text, caseRule);
    // Ties the label to its check box. The button has to be in the list already, be of the BUTTON
    // kind and have m_checkBox set; otherwise the label is made without the link. The page
    // therefore has to define the box before its label.
    if (HasAttr(element, "checkboxid")) {
        CGUIItem* linked = FindGUIItemById(items, LookupSkinItemId(ReadTextAttr(element, "checkboxid")));
        if (linked && linked->kind == GUIITEM_BUTTON && static_cast<CBitmapBtn*>(linked)->m_checkBox)
            item->m_checkBox = static_cast<CBitmapBtn*>(linked);
    }
    // A static control without SS_NOTIFY reports itself transparent to hit tests, so mouse input
    // goes to the window behind it. Only interactive labels should take it.
    const DWORD style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | (interactive ? SS_NOTIFY : 0);
    if (!item->Create(L"", style, ReadItemRect(id, element, true), window, UINT(id)))
        return nullptr;
    // Left-aligned text starts at the top in both cases. The format 0 has no DT_SINGLELINE, so
    // line breaks in the text are still followed, whereas a centred or right-aligned single line
    // is put on one line and centred vertically.
    if (justify == L'L')
        item->m_textFormat = multiline ? DT_WORDBREAK : 0;
    else
        item->m_textFormat = DisplayFormat(justify, multiline);
    if (CFont* font = ReadFontRef(element, id, items)) {
        ApplyFont(item.get(), font);
        item->m_font = font;
    }
    ReadColour(element, L"fontclr", &item->m_normalColour);
    ReadColour(element, L"fontclrhi", &item->m_hoverColour);
    ReadColour(element, L"disbfontclr", &item->m_disabledColour);
    HWND hwnd = item->GetSafeHwnd();
    return Finish(item.release(), id, GUIITEM_TEXT, hwnd, window);
}

// The element is spread over several parts: colours, border and font are its own attributes, the
// list's height and scroll bar come from CLIST, the closed field's rectangle from CBOX and the
// entries from COMBOITEMS. A missing CLIST discards the item, while missing COMBOITEMS just leaves
// it without entries.
CGUIItem* ReadDropdownItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto field = std::make_unique<CDropdownListItem>();
    ReadColour(element, L"fontclr", &field->m_textColour);
    ReadColour(element, L"fontclrhi", &field->m_hoverTextColour);
    ReadColour(element, L"backclr", &field->m_backColour);
    ReadColour(element, L"backclrhi", &field->m_hoverBackColour);
    ReadColour(element, L"bdrclr", &field->m_borderColour);
    // Without a mark colour the current entry is marked in the hover colour.
    field->m_markColour = field->m_hoverBackColour;
    // Must follow the copy of the hover colour above, which would otherwise overwrite the skin's
    // mark colour.
    ReadColour(element, L"bdrclrhi", &field->m_markColour);
    ReadColour(element, L"disbbackclr", &field->m_disabledBackColour);
    ReadColour(element, L"disbbdrclr", &field->m_disabledBorderColour);
    ReadColour(element, L"disbfontclr", &field->m_disabledTextColour);
    ReadBorderWidth(element, &field->m_borderWidth);
    if (HasAttr(element, "lgap"))
        field->SetGap(ReadIntAttr(element, "lgap"));
    field->m_font = ReadFontRef(element, id, items);
    field->m_sorted = ReadFlagAttr(element, "sorted");
    auto list = element.child("CLIST");
    if (!list)
        return nullptr;
    field->m_listHeight = ReadNonNegativeAttr(list, "height");
    field->m_scrollBarWidth = ReadVScrollBitmaps(list, &field->m_scrollBitmaps);
    const RECT rect = ReadItemRect(id, element.child("CBOX"), true);
    field->m_skinRect = rect;
    // Colours, font and list measures are set before this call, so they are in place when the
    // window gets its first messages. The entries follow once the window exists.
    if (!field->Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, UINT(id)))
        return nullptr;
    auto entries = element.child("COMBOITEMS");
    for (auto entry = entries.child("COMBOITEM"); entry; entry = entry.next_sibling("COMBOITEM")) {
        CString text = ReadElementText(entry);
        field->AddString(text.Trim());
    }
    HWND hwnd = field->GetSafeHwnd();
    return Finish(field.release(), id, GUIITEM_DROPDOWN, hwnd, parent);
}

CGUIItem* ReadListPanelItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    // Only right and bottom reach the constructor. No window is created in this reader: the panel
    // is finished with a null window, and parent is merely recorded as its owner.
    const RECT rect = ReadItemRect(id, element, false);
    auto list = std::make_unique<CListPanelItem>(rect.right, rect.bottom);
    ReadColour(element, L"fontclr", &list->m_textColour);
    ReadColour(element, L"fontclrhi", &list->m_hoverTextColour);
    ReadColour(element, L"backclr", &list->m_backColour);
    ReadColour(element, L"backclrhi", &list->m_hoverBackColour);
    ReadColour(element, L"bdrclr", &list->m_borderColour);
    ReadBorderWidth(element, &list->m_borderWidth);
    list->m_font = ReadFontRef(element, id, items);
    list->m_sorted = ReadFlagAttr(element, "sorted");
    ListPanelEntries entries;
    auto section = element.child("LISTPANELITEMS");
    for (auto entry = section.child("LISTPANELITEM"); entry; entry = entry.next_sibling("LISTPANELITEM")) {
        CString text = ReadElementText(entry);
        entries.push_back({text.Trim(), nullptr, ReadFlagAttr(entry, "separator")});
    }
    if (!entries.empty())
        list->SetEntries(entries);
    list->m_scrollBarWidth = ReadVScrollBitmaps(element, &list->m_scrollBitmaps);
    return Finish(list.release(), id, GUIITEM_LISTPANEL, nullptr, parent);
}

// The list is given up when its window cannot be created, when it has no LISTCOLUMN, or when a
// single column is unusable. Columns are checked after creation, so the unique_ptr then takes down
// a list whose window already exists.
CGUIItem* ReadMacroDisplayItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto list
        = std::make_unique<CMacroDisplayItem>(ReadNonNegativeAttr(element, "max"), ReadFlagAttr(element, "readonly"));
    ReadColour(element, L"fontclr", &list->m_textColour);
    ReadColour(element, L"fontclrhi", &list->m_selTextColour);
    ReadColour(element, L"backclr", &list->m_backColour);
    ReadColour(element, L"backclrhi", &list->m_selBackColour);
    ReadColour(element, L"bdrclr", &list->m_borderColour);
    ReadBorderWidth(element, &list->m_borderWidth);
    list->m_font = ReadFontRef(element, id, items);
    // The scroll bar is optional. It is given the list as its target, so the list object has to
    // exist first, and it is then handed to the list's Create.
    CVScrollBar* scrollBar = element.child("VSCROLL") ? CreateVScrollBar(element, list.get()) : nullptr;
    // In this element bdrclrhi colours the scroll bar, so without a VSCROLL child it has no
    // effect.
    if (scrollBar)
        ReadColour(element, L"bdrclrhi", &scrollBar->m_dragColour);
    if (!list->Create(scrollBar, ReadItemRect(id, element, true), parent, UINT(id)))
        return nullptr;
    // Extended list styles are set on an existing window and so have to follow Create. The present
    // ones are read back and combined, since setting the new style alone would drop them.
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list->SetEventBitmaps(ReadStateBitmap(L"MDBMP_KEYDN", element), ReadStateBitmap(L"MDBMP_KEYUP", element),
                          ReadStateBitmap(L"MDBMP_CLK", element), ReadStateBitmap(L"MDBMP_CLKH", element),
                          ReadStateBitmap(L"MDBMP_MSE", element), ReadStateBitmap(L"MDBMP_MSEH", element));
    bool anyColumn = false;
    for (auto column = element.child("LISTCOLUMN"); column; column = column.next_sibling("LISTCOLUMN")) {
        anyColumn = true;
        const int columnId = LookupListColumnId(ReadTextAttr(column, "name"));
        const int imageKind = LookupImageKind(ReadTextAttr(column, "type"));
        int width = ReadNonNegativeAttr(column, "width");
        // The description column gives up the room of both side borders: with a border of 2, a
        // width of 200 becomes 196, and a width of 4 becomes 0 and is refused below.
        if (columnId == LCITEM_MCREVENT_DESCRIP)
            width -= 2 * list->m_borderWidth;
        // A description narrower than its borders has no room at all: the list is discarded.
        if (columnId == -1 || imageKind == -1 || width <= 0)
            return nullptr;
        const WCHAR justify = ReadJustifyAttr(column);
        const int format = justify == L'R' ? LVCFMT_RIGHT : justify == L'C' ? LVCFMT_CENTER : LVCFMT_LEFT;
        list->AddColumn(columnId, imageKind, format, width);
    }
    // An element without any LISTCOLUMN passes through the loop without an error, so it has to be
    // caught here.
    if (!anyColumn)
        return nullptr;
    HWND hwnd = list->GetSafeHwnd();
    return Finish(list.release(), id, GUIITEM_MACRODISPLAY, hwnd, parent);
}

CGUIItem* ReadListCtrlItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto list = std::make_unique<CXListCtrl>();
    DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL;
    // Whether there is a header has to be settled before Create, because LVS_NOCOLUMNHEADER is
    // part of the window style. The header's colours are stored at the same time.
    if (auto header = element.child("LISTHDR")) {
        COLORREF colour = 0;
        if (ReadColourAttr(L"backclr", header, &colour))
            list->m_header.SetBackColours(colour);
        ReadColour(header, L"fontclr", &list->m_header.m_textColour);
    } else {
        style |= LVS_NOCOLUMNHEADER;
    }
    if (!list->Create(style, ReadItemRect(id, element, true), parent, UINT(id)))
        return nullptr;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_DOUBLEBUFFER);
    list->SetListFont(ReadFontRef(element, id, items));
    // One variable serves all the colour attributes below. Each setter runs only when its
    // attribute was read, so an absent one leaves the list's own default and a value left over
    // from the attribute before it is not used.
    COLORREF colour = 0;
    if (ReadColourAttr(L"fontclr", element, &colour))
        list->SetTextColor(colour);
    if (ReadColourAttr(L"fontclrhi", element, &colour))
        list->SetSelTextColor(colour);
    if (ReadColourAttr(L"backclr", element, &colour))
        list->SetBkColor(colour);
    // Has to come before the mark colour is taken from m_selBackColour below; otherwise the mark
    // would default to the old selection fill.
    if (ReadColourAttr(L"backclrhi", element, &colour))
        list->SetSelBkColor(colour);
    // Without a mark colour the selected row's mark is its own fill.
    list->m_markColour = list->m_selBackColour;
    // Read after the default has been copied, so that a colour given by the skin wins.
    ReadColour(element, L"bdrclrhi", &list->m_markColour);
    if (ReadColourAttr(L"bdrclr", element, &colour))
        list->SetOutlineColor(colour);
    bool anyColumn = false;
    for (auto column = element.child("LISTCOLUMN"); column; column = column.next_sibling("LISTCOLUMN")) {
        anyColumn = true;
        const int columnId = LookupListColumnId(ReadTextAttr(column, "name"));
        const int type = LookupControlKind(ReadTextAttr(column, "type"));
        const int width = ReadNonNegativeAttr(column, "width");
        // One unusable column discards the whole list.
        if (columnId == -1 || type == -1 || width == 0)
            return nullptr;
        // The exclusive flag and the three pictures apply to check box columns alone. For other
        // types false and null are passed, even if the skin supplies them.
        const bool checkBox = type == kListCellCheckBox;
        CString heading = ReadElementText(column);
        list->AddColumn(heading.Trim(), columnId, type, width, checkBox && ReadFlagAttr(column, "exclusive"),
                        checkBox ? ReadStateBitmap(L"SBMN", column) : nullptr,
                        checkBox ? ReadStateBitmap(L"SBMD", column) : nullptr,
                        checkBox ? ReadStateBitmap(L"SBMM", column) : nullptr);
    }
    if (!anyColumn)
        return nullptr;
    list->m_sorted = 0;
    HWND hwnd = list->GetSafeHwnd();
    return Finish(list.release(), id, GUIITEM_LIST, hwnd, parent);
}

CGUIItem* ReadEditItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto edit = std::make_unique<CEditItem>();
    ReadEditColours(element, edit.get(), true);
    edit->m_font = ReadFontRef(element, id, items);
    // Only centring is taken from the skin; any other letter leaves the edit control's default,
    // which is left-aligned.
    const DWORD style = WS_CHILD | WS_VISIBLE | (ReadJustifyAttr(element) == L'C' ? ES_CENTER : 0);
    if (!edit->Create(style, ReadItemRect(id, element, true), parent, UINT(id)))
        return nullptr;
    ReadEditLimit(element, edit.get());
    return Finish(edit.release(), id, GUIITEM_EDIT, nullptr, parent);
}

CGUIItem* ReadSingleKeyEditItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto edit = std::make_unique<CEditItemSingleKeyInput>();
    ReadEditColours(element, edit.get(), false);
    edit->m_font = ReadFontRef(element, id, items);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_CENTER, ReadItemRect(id, element, true), parent, UINT(id)))
        return nullptr;
    CRawInputRegistration& registration = GetRawInputRegistration();
    // The usage has to be added before Register is called, and Register needs the edit's window
    // handle, which is why both steps come after Create. A field whose window could not be made
    // thus leaves the registration untouched.
    registration.AddUsage(kKeyboardUsage);
    registration.Register(edit->GetSafeHwnd());
    ReadEditLimit(element, edit.get());
    return Finish(edit.release(), id, GUIITEM_SINGLEKEYEDIT, nullptr, parent);
}

CGUIItem* ReadProfileButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    CBitmap* normal = LoadedBitmap(ReadStateBitmap(L"SBMN", element));
    CBitmap* over = LoadedBitmap(ReadStateBitmap(L"SBMO", element));
    CBitmap* down = LoadedBitmap(ReadStateBitmap(L"SBMD", element));
    CBitmap* disabled = LoadedBitmap(ReadStateBitmap(L"SBMDS", element));
    // All four state pictures must have loaded; there is no fallback from one state to another.
    if (!normal || !over || !down || !disabled)
        return nullptr;
    const CRect rect = ReadItemRect(id, element, true);
    auto button = std::make_unique<CProfileBtn>();
    if (!button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, 0))
        return nullptr;
    // The state pictures show the whole page; the button takes the part under itself.
    button->SetStateBitmaps(normal, over, down, disabled, rect.left, rect.top, rect.right, rect.bottom);
    CString tooltip;
    if (ReadTooltipAttr(element, &tooltip))
        button->SetTooltipText(&tooltip);
    HWND hwnd = button->GetSafeHwnd();
    return Finish(button.release(), id, GUIITEM_PROFILEBUTTON, hwnd, parent);
}

CGUIItem* ReadAviButtonItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    auto button = std::make_unique<CAVIButton>();
    // Both files are optional. A missing VIDEO or SOUND gives an empty node and so an empty text,
    // which is why the child is not tested first. The paths are set before the window is created.
    CString video = ReadElementText(element.child("VIDEO"));
    // Trim changes video itself, so the path passed on is the trimmed one, and a text of nothing
    // but white space counts as absent.
    if (!video.Trim().IsEmpty())
        button->SetVideoPath(video);
    CString sound = ReadElementText(element.child("SOUND"));
    if (!sound.Trim().IsEmpty())
        button->SetSoundPath(sound);
    if (!button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, ReadItemRect(id, element, true), parent, 0))
        return nullptr;
    HWND hwnd = button->GetSafeHwnd();
    return Finish(button.release(), id, GUIITEM_AVIBUTTON, hwnd, parent);
}

CGUIItem* ReadVSliderItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    // The picture is named by the file attribute, not by the text of a child as with most other
    // widgets. It is needed for Create as well as for SetPicture, so the item is refused when it
    // did not load.
    CBitmap* file = LoadedBitmap(BitmapFromText(ReadTextAttr(element, "file")));
    if (!file)
        return nullptr;
    const CRect rect = ReadItemRect(id, element, true);
    auto slider = std::make_unique<CVertSlider>();
    if (!slider->Create(id, parent, file, rect.left, rect.top, rect.right, rect.bottom))
        return nullptr;
    slider->SetPicture(file, rect.left, rect.top, rect.right, rect.bottom);
    HWND hwnd = slider->GetSafeHwnd();
    return Finish(slider.release(), id, GUIITEM_VSLIDER, hwnd, parent);
}

// Builds one slider with a thumb for each STAGE, up to kMaxThumbs; a sixth STAGE and those after
// it are ignored. The page's window is not used: the slider is created in the bitmap item that
// trackid names, draws on that item's picture and has it as owner. At least one stage, SBMN and
// the track are required, while SBMO may be missing.
CGUIItem* ReadMultiSliderItem(const pugi::xml_node& element, CWnd*, CGUIItemList* items)
{
    constexpr int kMaxThumbs = 5;
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    std::vector<pugi::xml_node> stages;
    for (auto stage = element.child("STAGES").child("STAGE"); stage && int(stages.size()) < kMaxThumbs;
         stage = stage.next_sibling("STAGE"))
        stages.push_back(stage);
    HBITMAP normal = ReadDib(element, "SBMN");
    HBITMAP over = ReadDib(element, "SBMO");
    CBitmapItem* track = ReadBitmapItemRef(L"trackid", element, items);
    if (stages.empty() || !normal || !track)
        return nullptr;
    const int count = int(stages.size());
    auto slider = std::make_unique<CSliderHMulti>(new CPHSlider[size_t(count)], count);
    // The id is set ahead of Create, so the slider already has it while its window is being made.
    // Finish sets the same value again at the end.
    slider->id = id;
    const CRect rect = ReadItemRect(id, element, true);
    // The loaded picture is shared through the resource cache, so the slider and each thumb are
    // given a copy instead of the cached handle.
    if (!slider->Create(track, CopyDib(normal), rect.left, rect.top, rect.right, rect.bottom))
        return nullptr;
    slider->SetPicture(track->GetBitmap(), rect.left, rect.top, rect.right, rect.bottom);
    for (int i = 0; i < count; ++i) {
        CPHSlider* thumb = slider->GetThumb(i);
        CString name = ReadElementText(stages[size_t(i)]);
        // A name that is no known item gives -1. That is not 0, so such a thumb is shaped by its
        // picture as well.
        thumb->id = LookupSkinItemId(name.Trim());
        // Every thumb but one named 0 takes the shape of its picture.
        thumb->Create(CopyDib(normal), slider.get(), CopyDib(over), thumb->id != 0, 0, 0, rect.Width(), rect.Height());
        // Starting positions rise by one from thumb to thumb, so no two begin at the same place:
        // three thumbs start at 3, 4 and 5.
        thumb->SetPosition(i + 3);
        CString tooltip;
        if (ReadTooltipAttr(stages[size_t(i)], &tooltip))
            thumb->SetTooltipText(&tooltip);
        // Gives the thumb its item fields, with the slider as owner. The thumbs are not added to
        // the item list here; the slider hands them out through GetThumb.
        Finish(thumb, thumb->id, GUIITEM_HSLIDER, thumb->GetSafeHwnd(), slider.get());
    }
    slider->SetEnabled(ReadInteractiveAttr(element));
    if (HasAttr(element, "offset"))
        slider->SetLeftMargin(ReadIntAttr(element, "offset"));
    // Applied after offset. The two margins count only as a pair, so a page that gives just one of
    // them has no effect here.
    if (HasAttr(element, "loffset") && HasAttr(element, "roffset"))
        slider->SetMargins(ReadIntAttr(element, "loffset"), ReadIntAttr(element, "roffset"));
    HWND hwnd = slider->GetSafeHwnd();
    return Finish(slider.release(), id, GUIITEM_HSLIDERMULTI, hwnd, track);
}

CGUIItem* ReadApmSliderItem(const pugi::xml_node& element, CWnd*, CGUIItemList* items)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    HBITMAP normal = ReadDib(element, "SBMN");
    HBITMAP over = ReadDib(element, "SBMO");
    CBitmapItem* track = ReadBitmapItemRef(L"trackid", element, items);
    // Only the track is required. SBMN and SBMO are passed on even when null, and the page's
    // window plays no part, because the slider is created in the track.
    if (!track)
        return nullptr;
    auto slider = std::make_unique<CAPMSlider>();
    slider->id = id;
    const CRect rect = ReadItemRect(id, element, true);
    if (!slider->Create(track, track->GetBitmap(), normal, over, rect.left, rect.top, rect.right, rect.bottom))
        return nullptr;
    // Unlike in the other readers, the item fields are filled in before the last set-up calls, so
    // id, window and owner are in place when the stages and colour ranges are set.
    Finish(slider.get(), id, GUIITEM_APMSLIDER, slider->GetSafeHwnd(), track);
    slider->SetDefaultStages();
    if (slider->m_removeCaps)
        slider->RemoveTickerCapRanges();
    else
        slider->SetTickerCapRanges();
    slider->SetGreyBandColours();
    return slider.release();
}

CGUIItem* ReadMarkerItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList*)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    // SBMN is the background and MARK the filled part. Both have to be loaded, as the marker is
    // refused with only one of them.
    CBitmap* background = LoadedBitmap(ReadStateBitmap(L"SBMN", element));
    CBitmap* fill = LoadedBitmap(ReadStateBitmap(L"MARK", element));
    if (!background || !fill)
        return nullptr;
    const CRect rect = ReadItemRect(id, element, true);
    auto marker = std::make_unique<CDMarker>();
    if (!marker->Create(rect, id, parent))
        return nullptr;
    marker->SetPictures(background, fill, rect.left, rect.top, rect.right, rect.bottom);
    HWND hwnd = marker->GetSafeHwnd();
    return Finish(marker.release(), id, GUIITEM_MARKER, hwnd, parent);
}

CGUIItem* ReadDpiStageItem(const pugi::xml_node& element, CWnd* parent, CGUIItemList* items, int stageNumber)
{
    const int id = ReadSkinItemId(element);
    if (id == -1)
        return nullptr;
    // Pictures and texts are collected by name with their rectangles and handed to Create
    // together, so the stage window is not created until the whole element has been read and
    // checked.
    std::vector<DPISTAGEPICTURE> pictures;
    for (auto info = element.child("BMPINFO"); info; info = info.next_sibling("BMPINFO")) {
        if (!HasAttr(info, "name"))
            continue;
        const CString name = ReadTextAttr(info, "name");
        CBitmap* bitmap = LoadedBitmap(ReadStateBitmap(L"BMPDATA", info));
        // These five pictures are essential: an element that bears one of the names, in any letter
        // case, but has no loaded picture rejects the whole stage. Under another name it is kept
        // with a null bitmap.
        for (LPCWSTR used : {L"DPIFRAME", L"DPIFRAMESELECTED", L"DPIWIN", L"DPIWINX", L"DPIWINY"}) {
            if (!bitmap && name.CompareNoCase(used) == 0)
                return nullptr;
        }
        pictures.push_back({name, bitmap, ReadItemRect(id, info, true)});
    }
    std::vector<DPISTAGETEXT> texts;
    for (auto area = element.child("TEXTAREA"); area; area = area.next_sibling("TEXTAREA")) {
        if (HasAttr(area, "name"))
            texts.push_back({ReadTextAttr(area, "name"), ReadTextAttr(area, "textkey"), ReadItemRect(id, area, true)});
    }
    auto stage = std::make_unique<CDPIStageWindow>(stageNumber);
    stage->id = id;
    if (!stage->Create(ReadItemRect(id, element, true), parent, texts, pictures))
        return nullptr;
    if (CFont* font = ReadFontRef(element, id, items)) {
        ApplyFont(stage.get(), font);
        stage->m_font = font;
    }
    HWND hwnd = stage->GetSafeHwnd();
    return Finish(stage.release(), id, GUIITEM_DPISTAGE, hwnd, parent);
}

void ReadDpiStageSection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent)
{
    auto section = root.child("DPISTAGELIST");
    if (!section || !items)
        return;
    int stageNumber = 1;
    for (auto element = section.child("DPISTAGEWINDOW"); element; element = element.next_sibling("DPISTAGEWINDOW")) {
        if (CGUIItem* item = ReadDpiStageItem(element, parent, items, stageNumber))
            items->Add(item);
        // Counts elements, not finished items: if the second of three stages fails, the others
        // still get numbers 1 and 3.
        ++stageNumber;
    }
}

// Reads the keyboard's keys and adds each one to the list. All keys share the one set of pictures
// under BUTTONBITMAPS, and each key takes the part at its own rectangle. Without that element, a
// KBDKEY or a list nothing is read; a key that has no known id or whose window cannot be made is
// skipped, and the rest go on.
void ReadKeyboardKeySection(const pugi::xml_node& root, CGUIItemList* items, CWnd* parent)
{
    auto section = root.child("KBDKEYLIST");
    auto shared = section.child("BUTTONBITMAPS");
    if (!section || !shared || !section.child("KBDKEY") || !items)
        return;
    CWnd* keyWindow = ParentOrBitmapItem(section, parent, items);
    CBitmap* normal = nullptr;
    CBitmap* over = nullptr;
    CBitmap* down = nullptr;
    CBitmap* disabled = nullptr;
    CBitmap* mask = nullptr;
    // Each row points at one of the locals above: ReadNamedBitmaps stores through target, and
    // FindNamedBitmap uses the same table for every key. A picture the skin does not give stays
    // null.
    const NamedBitmap bitmaps[] = {
        {L"SBMN", &normal}, {L"SBMO", &over}, {L"SBMD", &down}, {L"SBMDS", &disabled}, {L"SBMM", &mask},
    };
    // Has to run before maskShape is built, since that takes the mask pointer filled in here.
    ReadNamedBitmaps(shared, bitmaps, int(std::size(bitmaps)));
    // Every key's shape is cut from its own part of the one mask: its pixels are read once.
    const CMaskShape maskShape(mask ? static_cast<HBITMAP>(*mask) : nullptr);
    for (auto element = section.child("KBDKEY"); element; element = element.next_sibling("KBDKEY")) {
        const int id = ReadSkinItemId(element);
        if (id == -1)
            continue;
        const WCHAR justify = ReadJustifyAttr(element);
        const bool multiline = ReadMultilineAttr(id, element);
        const CRect rect = ReadItemRect(id, element, true);
        auto key = std::make_unique<CKeyboardKeyItem>();
        if (!key->Create(L"", ButtonStyle(justify), rect, keyWindow, 0))
            continue;
        key->m_captionFormat = CaptionFormat(justify, multiline);
        if (CFont* font = ReadFontRef(element, id, items)) {
            ApplyFont(key.get(), font);
            key->m_font = font;
        }
        const int count = int(std::size(bitmaps));
        // The rectangle's left and top say where the key's part of the shared pictures begins: a
        // key at 120, 40 starts at that point of each picture. maskShape is a local of this
        // function, so its address is good only until the function returns.
        key->SetBitmaps(FindNamedBitmap(L"SBMN", bitmaps, count), FindNamedBitmap(L"SBMO", bitmaps, count),
                        FindNamedBitmap(L"SBMD", bitmaps, count), FindNamedBitmap(L"SBMDS", bitmaps, count),
                        FindNamedBitmap(L"SBMM", bitmaps, count), rect.left, rect.top, rect.Width(), rect.Height(),
                        &maskShape);
        CString tooltip;
        if (ReadTooltipAttr(element, &tooltip))
            key->SetToolTipText(tooltip);
        if (HasAttr(element, "caption")) {
            // The label below is taken from the key's m_caption, so the text has to be set first.
            key->SetText(ReadTextAttr(element, "caption"), ReadCapsAttr(element, id));
            key->SetLabel(key->m_caption);
        }
        // Set ahead of Finish so that the key definition and bitmap calls below already find the
        // id.
        key->id = id;
        if (HasAttr(element, "kbddefid"))
            key->InitFromKeyDef(GetKeyboardDef().FindKey(HashString(ReadTextAttr(element, "kbddefid"))));
        if (auto info = element.child("BMPINFO")) {
            STATEBITMAPSET set;
            if (ReadStateBitmapSet(info, LookupSkinItemId(ReadTextAttr(info, "name")), &set))
                key->SetBitmapInfo(&set);
        }
        // The key is told of the page's window here, while the owner recorded by Finish is
        // keyWindow, which is the bitmap item when the section names one in windowid.
        key->SetOwner(parent ? parent->GetSafeHwnd() : nullptr);
        HWND hwnd = key->GetSafeHwnd();
        items->Add(Finish(key.release(), id, GUIITEM_KEYBOARDKEY, hwnd, keyWindow));
    }
}
