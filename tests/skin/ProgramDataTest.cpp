// The data the build lays out in the program folder, read the way the programs read it.
#include "SkinTestSupport.h"
#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

class ProgramData : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        SetProgramFolder(BuiltProgramFolder());
    }
    void TearDown() override
    {
        GetKeyboardLayoutManager().ClearSettings();
        ResetLanguageState();
    }
};

// Every language key the programs and their skin texts ask for.
const LPCWSTR kLanguageKeys[] = {
    L"$cut",
    L"$copy",
    L"$paste",
    L"$undo",
    L"$all",
    L"$find",
    L"$new",
    L"$print",
    L"$save",
    L"$swapwindows",
    L"$closewindow",
    L"$lockpc",
    L"$openexplorer",
    L"$run",
    L"$showdesktop",
    L"$zoomin",
    L"$zoomout",
    L"$defaultkey",
    L"$SingleKey",
    L"$macro",
    L"$launchprogram",
    L"$LaunchProgram",
    L"$profile",
    L"$profile1",
    L"$profile2",
    L"$profile3",
    L"$profile4",
    L"$profile5",
    L"$profileup",
    L"$profiledown",
    L"$click",
    L"$menu",
    L"$universalscrolling",
    L"$Double-Click",
    L"$buttonoff",
    L"$advanced",
    L"$on-the-flysensitivity",
    L"$SensitivityStageUp",
    L"$SensitivityStageDown",
    L"$dpistage1",
    L"$dpistage2",
    L"$dpistage3",
    L"$dpistage4",
    L"$dpistage5",
    L"$Backward",
    L"$Forward",
    L"$scrollup",
    L"$scrolldown",
    L"$ScrollUp",
    L"$ScrollDown",
    L"$LeftButton",
    L"$RightButton",
    L"$Wheel",
    L"$Button4",
    L"$Button5",
    L"$CenterButton1",
    L"$CenterButton2",
    L"$LeftSideButton1",
    L"$LeftSideButton2",
    L"$RightSideButton1",
    L"$RightSideButton2",
    L"$ThumbGrid1",
    L"$ThumbGrid2",
    L"$ThumbGrid3",
    L"$ThumbGrid4",
    L"$ThumbGrid5",
    L"$ThumbGrid6",
    L"$ThumbGrid7",
    L"$ThumbGrid8",
    L"$ThumbGrid9",
    L"$ThumbGrid10",
    L"$ThumbGrid11",
    L"$ThumbGrid12",
    L"$secondsdelay",
    L"$InsertDelay",
    L"$Edit",
    L"$Delete",
    L"$Rename",
    L"$Preview",
    L"$Stop",
    L"$StopRecordingMacroEvents",
    L"$SetActive",
    L"$CreateProfile",
    L"$Import",
    L"$ImportProfile",
    L"$Export",
    L"$RestoreDefault",
    L"$AssignApplication",
    L"$UnassignApplication",
    L"$VelmoFerroglint",
    L"$LoadFerroglintConfigurator",
    L"$CloseTrayIcon",
    L"$ApplyChanges",
    L"$SaveProfile",
};

} // namespace

TEST_F(ProgramData, EveryLanguageTranslatesEveryKey)
{
    CGUIItemList languages;
    ASSERT_TRUE(LoadSkinPage(&languages, L"Language.xml", nullptr));
    ASSERT_EQ(languages.GetCount(), 2);
    for (int id : {LookupLanguageId(L"English"), LookupLanguageId(L"German")}) {
        CLangTable* table = FindLanguageTable(id);
        ASSERT_NE(table, nullptr) << id;
        for (LPCWSTR key : kLanguageKeys) {
            CString text;
            EXPECT_TRUE(table->Translate(key, &text)) << id << " " << CString(key).ToUtf8();
        }
    }
    CString text;
    FindLanguageTable(346)->Translate(L"$SaveProfile", &text);
    EXPECT_EQ(text, L"Profil speichern");
}

TEST_F(ProgramData, LayoutsNameTheirKeyPagesAndEveryKeyIsDefined)
{
    CGUIItemList layouts;
    ASSERT_TRUE(LoadSkinPage(&layouts, L"KeyboardLayout.xml", nullptr));
    for (int code : {0, 3}) {
        const int id = LookupKeyboardLayoutItemId(code);
        ASSERT_TRUE(GetKeyboardLayoutManager().SelectLayout(id)) << code;
        CKeyboardLayoutSetting* setting = GetKeyboardLayoutManager().GetActiveSetting();
        ASSERT_NE(setting, nullptr);

        // Each page names its own key files: read them afresh for this layout.
        pugi::xml_document page;
        ASSERT_TRUE(page.load_file((GetProgramFolder() + L"xml\\" + setting->keyPage).GetString()));
        auto keyboard = page.child("KEYBOARD");
        auto header = keyboard.child("KEYBOARDDEF");
        const std::string keys
            = ReadFileBytes(GetProgramFolder() + L"bin\\" + CString::FromUtf8(header.attribute("file").value()));
        const std::string defaults
            = ReadFileBytes(GetProgramFolder() + L"bin\\" + CString::FromUtf8(header.attribute("kbddefaults").value()));
        CKeyboardDef definition;
        ASSERT_TRUE(definition.Parse(reinterpret_cast<const BYTE*>(keys.data()), int(keys.size())));
        ASSERT_TRUE(definition.ReadDefaults(reinterpret_cast<const BYTE*>(defaults.data()), int(defaults.size())));

        size_t placed = 0;
        for (auto key = keyboard.child("KBDKEYLIST").child("KBDKEY"); key; key = key.next_sibling("KBDKEY")) {
            const CString name = CString::FromUtf8(key.attribute("kbddefid").value());
            const int item = LookupSkinItemId(CString::FromUtf8(key.attribute("name").value()));
            EXPECT_NE(definition.FindKey(HashString(name)), nullptr) << name.ToUtf8();
            EXPECT_GE(item, LookupSkinItemId(L"BUTTON_KB_ESC")) << name.ToUtf8();
            EXPECT_LE(item, LookupSkinItemId(L"BUTTON_KB_LANG1_HANG_ENG")) << name.ToUtf8();
            ++placed;
        }
        EXPECT_EQ(placed, definition.GetKeys().size());
        EXPECT_EQ(placed, code == 0 ? 104u : 105u);
    }
    // The last layout selected stays active.
    EXPECT_EQ(GetKeyboardLayoutManager().GetActiveSetting()->layoutId, L"00000407");
}
