// The file dialogs: profiles and macros exported and imported again, and what a dialog refuses.
#include "ConfiguratorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A profile goes to a file and comes back from it as a profile of its own, at once on the
// keyboard; an import with unapplied profiles, an export of an unapplied profile and an import
// beyond ten profiles are refused with their warnings.
TEST_F(Configurator, AProfileIsExportedAndImportedAgain)
{
    const std::wstring file = TempPath(L"config-gaming.vmp");
    DeleteFileW(file.c_str());
    Start();
    ASSERT_TRUE(ShowProfiles());
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(ClickProfileRow(1, L"LCITEM_PROFILENAME"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_EXPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepMs));

    // Gaming is there already: its file is refused, and the keyboard keeps no copy of it.
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(AcknowledgeWarning(L"Not imported: " + file.substr(file.rfind(L'\\') + 1)));
    EXPECT_EQ(RowCount(ProfileList()), 3);
    EXPECT_EQ(ProfileNames().size(), 3u);
    // Once its name is free, the file is a profile of its own.
    ASSERT_TRUE(ChooseRowMenu(1, L"$Rename"));
    ASSERT_TRUE(EnterName(L"ProfileRenamePopup.xml", L"Played"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitForRows(4));
    EXPECT_EQ(ProfileNames().size(), 4u) << "the keyboard has the import at once";
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY"));

    // Unapplied: a new profile can neither be exported nor let an import in.
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", L"Fresh"));
    ASSERT_TRUE(WaitForRows(5));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_EXPORTPROFILE"));
    EXPECT_TRUE(AcknowledgeWarning(L"Apply first: Fresh"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    HWND refusal = WaitForPopup();
    ASSERT_NE(refusal, nullptr) << "an import with unapplied profiles";
    ASSERT_TRUE(ConfirmPopup(refusal, L"ImporttProfileWarningPopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 5);
    EXPECT_EQ(ProfileNames().size(), 4u);

    // Ten profiles: no more are created.
    for (int i = 5; i < 10; ++i) {
        ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
        ASSERT_TRUE(EnterName(L"ProfileNamePopup.xml", (L"P" + std::to_wstring(i)).c_str()));
        ASSERT_TRUE(WaitForRows(i + 1));
    }
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_NEWPROFILE"));
    refusal = WaitForPopup();
    ASSERT_NE(refusal, nullptr) << "the eleventh profile";
    ASSERT_TRUE(ConfirmPopup(refusal, L"ProfileLimitReachedPopup.xml"));
    EXPECT_EQ(RowCount(ProfileList()), 10);
    // Nor copied or imported: the limit's warning is headed by what was refused, and comes before
    // the import's other checks.
    ASSERT_TRUE(ChooseRowMenu(0, L"$Copy"));
    EXPECT_TRUE(AcknowledgeWarning(L"Copy"));
    ASSERT_TRUE(Click(m_profiles, L"BUTTON_IMPORTPROFILE"));
    EXPECT_TRUE(AcknowledgeWarning(L"Import profile"));
    EXPECT_EQ(RowCount(ProfileList()), 10);
    EXPECT_EQ(ProfileNames().size(), 4u);
}

// An export the middleware cannot write is reported, for a profile as for a macro.
TEST_F(Configurator, AFailedExportIsReported)
{
    Start();
    const struct
    {
        LPCWSTR method;
        std::wstring file;
        std::function<bool()> exportOne;
    } cases[] = {
        {L"IProfile::Export", L"config-unwritten.vmp",
         [&] {
             return ShowProfiles() && WaitForRows(3) && ClickProfileRow(1, L"LCITEM_PROFILENAME")
                 && Click(m_profiles, L"BUTTON_EXPORTPROFILE");
         }},
        {L"IMacro::Export", L"config-unwritten.vmm",
         [&] {
             return ShowMacros() && ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0)
                 && Click(m_macros, L"BUTTON_MACRO_EXPORT");
         }},
    };
    for (const auto& c : cases) {
        Fail(c.method, 0);
        ASSERT_TRUE(c.exportOne()) << c.method;
        const std::wstring path = TempPath(c.file.c_str());
        ASSERT_TRUE(AnswerFileDialog(path)) << c.method;
        EXPECT_TRUE(AcknowledgeWarning(L"Not exported: " + path.substr(path.rfind(L'\\') + 1))) << c.method;
        Control()->ClearFaults();
    }
}

// A path longer than the system's file dialog takes, typed into any of the configurator's file
// dialogs, is refused with the configurator's own words; the configurator lives on with its changes.
TEST_F(Configurator, ATypedPathTooLongIsRefusedInEveryFileDialog)
{
    std::wstring path = L"C:";
    for (int i = 0; i < 6; ++i)
        path += L"\\" + std::wstring(40, wchar_t(L'a' + i));
    path += L"\\a-file-with-a-rather-long-name.vmm";
    Start();
    // An unapplied change that a crash would lose.
    ASSERT_NO_FATAL_FAILURE(AssignBToQ());
    const struct
    {
        const wchar_t* what;
        std::function<bool()> open;
        // The refusal is headed by what was refused.
        const wchar_t* heading;
    } cases[] = {
        {L"launch program",
         [&] {
             return Click(m_keys, L"BUTTON_KB_W") && WaitEnabled(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM", true)
                 && Click(m_assign, L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM");
         },
         L"Launch program"},
        {L"macro import", [&] { return ShowMacros() && Click(m_macros, L"BUTTON_MACRO_IMPORT"); }, L"Import"},
        {L"macro export",
         [&] {
             return ShowMacros() && ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0)
                 && Click(m_macros, L"BUTTON_MACRO_EXPORT");
         },
         L"Export"},
        {L"profile export",
         [&] {
             return ShowProfiles() && WaitForRows(3) && ClickProfileRow(1, L"LCITEM_PROFILENAME")
                 && Click(m_profiles, L"BUTTON_EXPORTPROFILE");
         },
         L"Export"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(TypeIntoFileDialog(path));
        EXPECT_TRUE(AcknowledgeWarning(c.heading));
        ASSERT_TRUE(m_program.WaitUntilIdle(kStepMs)) << "the configurator has ended";
    }
    EXPECT_TRUE(Enabled(m_main, L"BUTTON_APPLY")) << "the change is kept";
}

// A macro goes to a file and comes back: while its name is taken the import is
// refused with a warning; once the macro is deleted the import brings it back
// and the page shows it.
TEST_F(Configurator, AMacroIsExportedAndImportedAgain)
{
    const std::wstring file = TempPath(L"config-hello.vmm");
    DeleteFileW(file.c_str());
    Start();
    ASSERT_TRUE(ShowMacros());
    // The model keeps one macro per name in any letter case: the refusal is told.
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_CREATE"));
    ASSERT_TRUE(EnterName(L"MacroNamePopup.xml", L"HELLO"));
    EXPECT_TRUE(AcknowledgeWarning(L"Name in use: HELLO"));
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "no macro was made or chosen";

    ASSERT_TRUE(ChooseDropdownEntry(m_macros, L"LIST_GLOBALMACROLIST", 0));
    const int rows = EventRows();
    ASSERT_GT(rows, 0) << "Hello's events";
    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_EXPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    ASSERT_TRUE(WaitFor([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, kStepMs));

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_IMPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(AcknowledgeWarning(L"Not imported: " + file.substr(file.rfind(L'\\') + 1))) << "Hello is in use";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_DELETE"));
    HWND question = WaitForPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(ConfirmPopup(question, L"ConfirmDeleteMacroPopup.xml"));
    ASSERT_TRUE(WaitFor([&] { return EventRows() == 0; }, kStepMs));
    EXPECT_FALSE(Enabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY")) << "no macro left";

    ASSERT_TRUE(Click(m_macros, L"BUTTON_MACRO_IMPORT"));
    ASSERT_TRUE(AnswerFileDialog(file));
    EXPECT_TRUE(WaitFor([&] { return EventRows() == rows; }, kStepMs)) << "the page shows the import";
    EXPECT_TRUE(WaitEnabled(m_macros, L"BUTTON_MACRO_RECORD_PLAY", true));
}
