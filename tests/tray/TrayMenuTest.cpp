/*
 * Builds the tray menu from lists of profile names and compares the popup, read back through the
 * Win32 menu calls, with the expected lines. Each test passes names, an active index and at times
 * a language table to the fixture's Build, which keeps the handle in m_menu and returns one
 * described line per item. Later id checks use the same handle, and TearDown destroys the menu
 * held last. A test that builds more than once therefore destroys the earlier menu itself before
 * the next Build.
 */
#include "SysTray/ProfileName.h"
#include "SysTray/TrayMenu.h"

#include "resources/FerroglintTray.h"
#include "skin/LangTable.h"

#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line per item of the menu's popup: "-" for a separator, "[x] text" for a checked item,
// "(default) text" for the default one.
std::vector<std::wstring> Describe(HMENU menu)
{
    std::vector<std::wstring> lines;
    // The items stand in the first submenu, so positions count from there and not from the outer
    // menu.
    HMENU popup = GetSubMenu(menu, 0);
    // FALSE asks for the command id and not the position, because wID is what it is compared with
    // below.
    const UINT defaultId = GetMenuDefaultItem(popup, FALSE, 0);
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW item = {sizeof(item)};
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        item.dwTypeData = text;
        // GetMenuItemInfoW overwrites cch with the length it copied, so each item starts with a
        // fresh structure.
        item.cch = _countof(text);
        GetMenuItemInfoW(popup, UINT(i), TRUE, &item);
        if (item.fType & MFT_SEPARATOR) {
            lines.push_back(L"-");
            continue;
        }
        std::wstring line = text;
        if (item.fState & MFS_CHECKED)
            line = L"[x] " + line;
        if (item.wID == defaultId)
            line = L"(default) " + line;
        lines.push_back(line);
    }
    return lines;
}

// The command id of the popup's item at position.
UINT IdAt(HMENU menu, int position)
{
    // A position past the end gives UINT(-1), which no real command id equals.
    return GetMenuItemID(GetSubMenu(menu, 0), position);
}

CStringArray Names(int count)
{
    CStringArray names;
    for (int i = 1; i <= count; ++i) {
        CString name;
        name.Format(L"P%d", i);
        names.push_back(name);
    }
    return names;
}

class TrayMenu : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test that has destroyed its menu and set m_menu to null leaves nothing to do here.
        if (m_menu)
            DestroyMenu(m_menu);
    }
    std::vector<std::wstring> Build(const CStringArray& names, int active, const CLangTable* table = nullptr)
    {
        m_menu = BuildTrayMenu(names, active, table);
        // EXPECT, since ASSERT cannot stand in a function that returns a value. A null menu gives
        // an empty list, so the caller's comparison fails too.
        EXPECT_NE(m_menu, nullptr);
        return m_menu ? Describe(m_menu) : std::vector<std::wstring>();
    }
    HMENU m_menu = nullptr;
};

} // namespace

TEST_F(TrayMenu, WithoutProfilesOnlyTheTwoEntriesAndNoSeparator)
{
    EXPECT_EQ(Build({}, -1),
              (std::vector<std::wstring>{L"(default) Load Ferroglint Configurator", L"Close Tray Icon"}));
}

TEST_F(TrayMenu, OneProfileBetweenTwoSeparators)
{
    EXPECT_EQ(Build({L"Gaming"}, 0),
              (std::vector<std::wstring>{L"(default) Load Ferroglint Configurator", L"-", L"[x] Gaming", L"-",
                                         L"Close Tray Icon"}));
}

TEST_F(TrayMenu, ElevenProfilesAllListedWithTheirCommandsAndAClosingSeparator)
{
    const std::vector<std::wstring> lines = Build(Names(11), 10);
    // The default entry at 0, a separator at 1, eleven profiles at 2 to 12, a separator at 13 and
    // the close entry at 14. ASSERT stops here because the lines below index into the list.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[1], L"-");
    EXPECT_EQ(lines[2], L"P1");
    EXPECT_EQ(lines[12], L"[x] P11");
    EXPECT_EQ(lines[13], L"-");
    EXPECT_EQ(lines[14], L"Close Tray Icon");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(IdAt(m_menu, 2 + i), UINT(ID_PROFILE1 + i));
    EXPECT_EQ(IdAt(m_menu, 14), UINT(ID_CLOSETRAYICON));
}

TEST_F(TrayMenu, TwelveProfilesListOnlyTheFirstEleven)
{
    // Index 11 is the twelfth name, one past the last listed, so the menu keeps its 15 lines.
    const std::vector<std::wstring> lines = Build(Names(12), 11);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[12], L"P11");
    for (const std::wstring& line : lines)
        EXPECT_EQ(line.find(L"[x]"), std::wstring::npos) << "the twelfth, active profile is not listed";
}

TEST_F(TrayMenu, OnlyTheActiveEntryIsChecked)
{
    // The names differ only in case or a trailing space, so a check set by a loose comparison
    // would mark more than index 1.
    EXPECT_EQ(Build({L"gaming", L"Gaming", L"Gaming "}, 1),
              (std::vector<std::wstring>{L"(default) Load Ferroglint Configurator", L"-", L"gaming", L"[x] Gaming",
                                         L"Gaming ", L"-", L"Close Tray Icon"}));
}

TEST_F(TrayMenu, OfTwoProfilesOfOneNameOnlyTheActiveOneIsChecked)
{
    // Only the index can tell these two apart.
    const std::vector<std::wstring> lines = Build({L"Same", L"Same"}, 1);
    EXPECT_EQ(lines[2], L"Same");
    EXPECT_EQ(lines[3], L"[x] Same");
}

namespace {

// The text a menu shows for an entry's text: && shows one &, a single & underlines the next
// letter and is not shown itself.
std::wstring AsShown(const std::wstring& text)
{
    std::wstring shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Stepping over the first & leaves the character after it to be appended: "a&&b" gives
        // "a&b" and "&File" gives "File". A lone & at the end adds nothing.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        shown += text[i];
    }
    return shown;
}

} // namespace

TEST_F(TrayMenu, NamesAreShownAsTheyAreWithoutUnderlinesOrColumns)
{
    const struct
    {
        std::wstring name;
        std::wstring shown;
    } cases[] = {
        {L"Rock & Roll", L"Rock & Roll"},
        {L"&&Amp", L"&&Amp"},
        {L"Ends in &", L"Ends in &"},
        // A tab would start a second column, a line end a second line.
        {L"Left\tRight", L"Left Right"},
        {L"Two\r\nLines", L"Two  Lines"},
        {std::wstring(), std::wstring()},
        {L"   ", L"   "},
    };
    for (const auto& c : cases) {
        const std::vector<std::wstring> lines = Build({c.name.c_str()}, 0);
        ASSERT_EQ(lines.size(), 5u);
        // For "&&Amp" to show both signs the menu's text must hold four of them.
        EXPECT_EQ(AsShown(lines[2]), L"[x] " + c.shown) << lines[2];
        DestroyMenu(m_menu);
        m_menu = nullptr;
    }
}

TEST_F(TrayMenu, FixedEntriesAreTranslatedWhenTheTableHasThem)
{
    CLangTable german;
    const std::string file = LanguageFile(
        {L"Deutsch", L"1", L"Load Ferroglint Configurator", L"Konfigurator laden", L"Close Tray Icon", L"Schließen"});
    // The size is given in bytes although the pointer is to wide characters.
    ASSERT_TRUE(german.Parse(reinterpret_cast<const wchar_t*>(file.data()), int(file.size())));
    EXPECT_EQ(Build({L"A"}, -1, &german),
              (std::vector<std::wstring>{L"(default) Konfigurator laden", L"-", L"A", L"-", L"Schließen"}));

    // A table with only one of the two texts leaves the other in English.
    CLangTable partial;
    const std::string other = LanguageFile({L"Teil", L"1", L"Close Tray Icon", L"Zu"});
    ASSERT_TRUE(partial.Parse(reinterpret_cast<const wchar_t*>(other.data()), int(other.size())));
    DestroyMenu(m_menu);
    EXPECT_EQ(Build({}, -1, &partial), (std::vector<std::wstring>{L"(default) Load Ferroglint Configurator", L"Zu"}));
}

TEST_F(TrayMenu, LongNamesAreCutWithAnEllipsis)
{
    const std::wstring longest(kShownNameLength, L'n');
    // One character less than the limit plus the ellipsis, so a cut name is again exactly
    // kShownNameLength long.
    const std::wstring cut = std::wstring(kShownNameLength - 1, L'n') + L"\x2026";
    // A surrogate pair that the cut would split is left out whole.
    const std::wstring pairAtCut = std::wstring(kShownNameLength - 2, L'n') + L"\xD83D\xDE00" + L"tail";
    // In pairAtCut the pair's first half is the last character a plain cut would keep. Without it
    // the result is one shorter than the other cut names.
    const struct
    {
        std::wstring name;
        std::wstring shown;
    } cases[] = {
        {longest, longest},
        {longest + L"n", cut},
        {std::wstring(5000, L'n'), cut},
        {pairAtCut, std::wstring(kShownNameLength - 2, L'n') + L"\x2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::vector<std::wstring> lines = Build({c.name.c_str()}, -1);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[2], c.shown);
        DestroyMenu(m_menu);
        m_menu = nullptr;
    }
}
