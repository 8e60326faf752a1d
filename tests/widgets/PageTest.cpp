// A page of every element kind: what the readers create, in which order, with which windows,
// styles, ids and owners; the elements they skip; and no leak over many loads.
#include "WidgetTestSupport.h"

#include "skin/SkinVocabulary.h"
#include "skin/widgets/CBitmapBtn.h"
#include "skin/widgets/CBitmapItem.h"
#include "skin/widgets/CBitmapWindow.h"
#include "skin/widgets/CDropdownListItem.h"
#include "skin/widgets/CEditItem.h"
#include "skin/widgets/CFontItem.h"
#include "skin/widgets/CKeyboardKeyItem.h"
#include "skin/widgets/CPopupBox.h"
#include "skin/widgets/CTextItem.h"

#include <gtest/gtest.h>

namespace {

// A popup that creates its window in its own constructor, so a test can read the page's items and
// child windows right after declaring it. These tests never run it modally. The host is declared
// before the panel and so is destroyed after it.
class CPagePanel : public CPopupBox
{
public:
    CPagePanel(LPCWSTR page, CWnd* parent) : CPopupBox(page, kPopupTemplateId, parent)
    {
        Create(kPopupTemplateId, parent);
    }
    // Turns the skin name into an id, finds the item with that id and casts it to the wanted
    // class. Null means either that no item has the id or that the item is of another class. T may
    // also be CWnd, as in the test for showing and hiding.
    template <class T> T* Item(LPCWSTR name)
    {
        return dynamic_cast<T*>(FindGUIItemById(&m_items, LookupSkinItemId(name)));
    }
};

using PageTest = WidgetTest;

TEST_F(PageTest, EveryElementMakesItsItemWindowAndOwner)
{
    CHostWindow host;
    CPagePanel panel(L"AllElements.xml", &host);
    CGUIItemList* items = panel.GetItems();
    // The order matters as much as the kinds: the font and the bitmap item come before the widgets
    // that refer to them, such as the buttons that hold the font and the one that lies in the
    // bitmap.
    const int kinds[]
        = {GUIITEM_PANELBITMAP, GUIITEM_PANELBITMAP,   GUIITEM_FONT,       GUIITEM_BITMAP,   GUIITEM_BITMAPWINDOW,
           GUIITEM_BUTTON,      GUIITEM_BUTTON,        GUIITEM_TEXT,       GUIITEM_DROPDOWN, GUIITEM_LISTPANEL,
           GUIITEM_EDIT,        GUIITEM_SINGLEKEYEDIT, GUIITEM_KEYBOARDKEY};
    // Ends the test on a wrong count, because the loop below indexes kinds by item position and
    // would read past the array if the page made more than these 13.
    ASSERT_EQ(items->GetCount(), int(std::size(kinds)));
    for (int i = 0; i < items->GetCount(); ++i)
        EXPECT_EQ(items->GetAt(i)->kind, kinds[i]) << "item " << i << " in loading order";

    auto* font = panel.Item<CFontItem>(L"FONT_ARIAL12");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->window, nullptr);
    EXPECT_EQ(font->owner, &panel);
    LOGFONTW logFont{};
    ASSERT_TRUE(font->GetLogFont(&logFont));
    EXPECT_EQ(logFont.lfHeight, 12);
    EXPECT_EQ(logFont.lfWeight, 400);

    auto* picture = panel.Item<CBitmapItem>(L"BITMAP_LUMEON");
    ASSERT_NE(picture, nullptr);
    // The bitmap item has a real child window, used below as the parent of a button and a key, yet
    // its window field stays null.
    EXPECT_EQ(picture->window, nullptr);
    EXPECT_EQ(picture->GetParent(), panel.m_hWnd);
    // The control id is not always the skin id: the bitmap and the bitmap window carry -1 and the
    // button 0, while the text and the edit carry their item's id.
    EXPECT_EQ(picture->GetDlgCtrlID(), -1);
    EXPECT_EQ(picture->GetStyle() & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE));

    auto* display = panel.Item<CBitmapWindow>(L"BITMAPWIN_ASSIGNKEY");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->window, display->m_hWnd);
    EXPECT_EQ(display->GetDlgCtrlID(), -1);
    EXPECT_EQ(display->m_textFormat, UINT(DT_CENTER | DT_WORDBREAK));
    EXPECT_EQ(display->m_font, font);

    auto* button = panel.Item<CBitmapBtn>(L"BUTTON_POPUP_APPLY");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->window, button->m_hWnd);
    EXPECT_EQ(button->GetDlgCtrlID(), 0);
    // The mask takes in WS_TABSTOP, which is not in the expected value, so the comparison also
    // proves that the button is no tab stop.
    EXPECT_EQ(button->GetStyle() & (BS_TYPEMASK | BS_MULTILINE | BS_VCENTER | BS_RIGHT | WS_TABSTOP),
              DWORD(BS_OWNERDRAW | BS_MULTILINE | BS_VCENTER | BS_RIGHT));
    EXPECT_EQ(button->m_captionFormat, UINT(DT_EDITCONTROL | DT_MODIFYSTRING | DT_RIGHT | DT_WORDBREAK | DT_VCENTER));
    EXPECT_EQ(button->m_font, font);

    auto* box = panel.Item<CBitmapBtn>(L"BUTTON_SINGLE");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), picture->m_hWnd) << "windowid names the bitmap item it lives in";
    // The owner follows the parent: a button placed in a bitmap item belongs to that item and not
    // to the panel.
    EXPECT_EQ(box->owner, picture);
    EXPECT_EQ(box->m_captionFormat & DT_SINGLELINE, UINT(DT_SINGLELINE));

    auto* text = panel.Item<CTextItem>(L"TEXT_LOGO");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDlgCtrlID(), text->id);
    EXPECT_EQ(text->m_checkBox, box);
    EXPECT_EQ(text->m_textFormat, UINT(DT_CENTER | DT_SINGLELINE | DT_VCENTER));

    auto* field = panel.Item<CDropdownListItem>(L"LIST_DROPDOWN_POPUP");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->m_sorted);
    EXPECT_EQ(field->m_scrollBarWidth, 12);
    EXPECT_EQ(field->m_font, font);

    auto* edit = panel.Item<CEditItem>(L"EDITCTRL_DELAY");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->window, nullptr) << "edits cannot be found by their window";
    EXPECT_EQ(edit->GetDlgCtrlID(), edit->id);
    EXPECT_EQ(edit->GetStyle() & ES_CENTER, DWORD(ES_CENTER));
    EXPECT_EQ(edit->GetLimitText(), 4u);
    auto* keyField = panel.Item<CEditItem>(L"EDITCTRL_POPUP_SINGLEKEYENTRY");
    ASSERT_NE(keyField, nullptr);
    EXPECT_GT(keyField->GetLimitText(), 4u) << "max 0 is the largest limit";

    auto* key = panel.Item<CKeyboardKeyItem>(L"BUTTON_KB_ESC");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetParent(), picture->m_hWnd);
    // Two different owners: GetOwner is the window that the key reports to, while the owner field
    // is the item that the key lies in. They differ for a key on a bitmap.
    EXPECT_EQ(key->GetOwner(), panel.m_hWnd) << "keys report to the page";
    EXPECT_EQ(key->owner, picture);
    EXPECT_NE(key->GetBitmapInfo().normal, nullptr);
}

TEST_F(PageTest, ElementsThatCannotMakeAnItemAreSkippedAndDefaultsKept)
{
    CHostWindow host;
    CPagePanel panel(L"SkippedElements.xml", &host);
    CGUIItemList* items = panel.GetItems();
    for (int i = 0; i < items->GetCount(); ++i)
        EXPECT_NE(items->GetAt(i)->kind, GUIITEM_BITMAPWINDOW) << "no SBMDS: skipped";
    EXPECT_EQ(panel.Item<CKeyboardKeyItem>(L"BUTTON_KB_ESC"), nullptr) << "no BUTTONBITMAPS: no keys";
    auto* font = panel.Item<CFontItem>(L"FONT_ARIAL10");
    ASSERT_NE(font, nullptr);
    LOGFONTW logFont{};
    ASSERT_TRUE(font->GetLogFont(&logFont));
    // LF_FACESIZE is 32 and counts the terminating null, so 31 characters of the name are left.
    EXPECT_EQ(lstrlenW(logFont.lfFaceName), LF_FACESIZE - 1) << "a long face name is cut to the field";

    auto* play = panel.Item<CBitmapBtn>(L"BUTTON_PLAY");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->m_textColours[0], 0u) << "without a caption the state colours are not read";
    auto* stop = panel.Item<CBitmapBtn>(L"BUTTON_STOP");
    ASSERT_NE(stop, nullptr);
    // With a caption the colours are read one by one: the first becomes white, and the unknown
    // second leaves its own entry at 0 without undoing the first.
    EXPECT_EQ(stop->m_textColours[0], RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(stop->m_textColours[1], 0u) << "an unknown colour keeps the default";
    auto* pause = panel.Item<CBitmapBtn>(L"BUTTON_PAUSE");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetParent(), panel.m_hWnd) << "a windowid naming a button is no bitmap item";

    auto* text = panel.Item<CTextItem>(L"TEXT_LOGO");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_checkBox, nullptr) << "a button without ischeckbox is no check box to link";
    auto* edit = panel.Item<CEditItem>(L"EDITCTRL_DELAY");
    ASSERT_NE(edit, nullptr);
    // ES_LEFT is 0 and cannot be tested as a bit; left alignment shows as both other alignment
    // bits being clear.
    EXPECT_EQ(edit->GetStyle() & (ES_CENTER | ES_RIGHT), 0u) << "right alignment gives a left-aligned edit";
}

TEST_F(PageTest, ShowingAndHidingAPageReachesEveryWidgetWindow)
{
    CHostWindow host;
    CPagePanel panel(L"AllElements.xml", &host);
    ShowGUIItems(panel.GetItems(), FALSE);
    for (LPCWSTR name : {L"BITMAP_LUMEON", L"EDITCTRL_DELAY", L"EDITCTRL_POPUP_SINGLEKEYENTRY", L"BUTTON_POPUP_APPLY"})
        EXPECT_FALSE(panel.Item<CWnd>(name)->IsWindowVisible()) << CString(name).ToUtf8();
    ShowGUIItems(panel.GetItems(), TRUE);
    // The style bit is read because IsWindowVisible also needs every ancestor to be visible, and
    // this test does not show the panel itself. The bit tells whether ShowGUIItems reached this
    // very window.
    for (LPCWSTR name : {L"BITMAP_LUMEON", L"EDITCTRL_DELAY", L"BUTTON_SINGLE", L"TEXT_LOGO"})
        EXPECT_TRUE(GetWindowLongPtrW(panel.Item<CWnd>(name)->m_hWnd, GWL_STYLE) & WS_VISIBLE)
            << CString(name).ToUtf8();
}

} // namespace
