// Broken and hostile widget elements, read with a real parent window so that the widgets are made:
// the corpus's widget pages and a seeded mutation run over the valid test pages. Nothing may crash
// and every item made must be whole.
#include "SkinTestSupport.h"
#include "WidgetTestSupport.h"

#include "skin/GUIItemList.h"
#include "skin/LanguageState.h"
#include "skin/SkinXml.h"

#include <gtest/gtest.h>

namespace {

class WidgetRobustness : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The test skin's pictures in a folder of the test's own, where the pages are written.
        CopyTestPictures(m_folder.Path());
    }

    void Load(const std::string& bytes)
    {
        m_folder.Write(L"xml\\Page.xml", bytes);
        CGUIItemList items;
        LoadSkinXml(&m_host, m_folder.Path() + L"xml\\Page.xml", &items);
        for (int i = 0; i < items.GetCount(); ++i) {
            CGUIItem* item = items.GetAt(i);
            ASSERT_NE(item, nullptr);
            if (item->window && item->window != GUIITEM_NO_WINDOW) {
                EXPECT_TRUE(IsWindow(item->window));
            }
        }
        WaitFor([] { return false; }, 1);
        ResetLanguageState();
    }

    TestProgramFolder m_folder;
    CHostWindow m_host;
};

TEST_F(WidgetRobustness, CorpusWidgetPages)
{
    const CString corpus = CString::FromUtf8(SKIN_CORPUS_DIR) + L"\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(corpus + L"page_*", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        SCOPED_TRACE(CString(found.cFileName).ToUtf8());
        Load(ReadFileBytes(corpus + found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

TEST_F(WidgetRobustness, MutatedWidgetPages)
{
    std::vector<std::string> valid;
    for (LPCWSTR page : {L"AllElements.xml", L"TestLists.xml", L"TestPanel.xml", L"SkippedElements.xml",
                         L"SliderElements.xml", L"TestListCtrl.xml", L"TestMacroDisplay.xml"}) {
        valid.push_back(ReadFileBytes(WidgetSkinFolder() + L"xml\\" + page));
        ASSERT_FALSE(valid.back().empty());
    }
    std::mt19937 rng(20261217);
    for (int round = 0; round < 300; ++round)
        Load(Mutate(valid[size_t(round) % valid.size()], rng));
}

} // namespace
