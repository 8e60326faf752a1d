// Broken, truncated and hostile input for every reader of the toolkit: the files of the corpus, and
// a bounded, seeded mutation run over valid input. Buffers end right at an inaccessible page, so a
// reader that reads one byte too far crashes the test instead of passing by luck.
#include "SkinTestSupport.h"
#include "skin/GUIItemList.h"
#include "skin/KeyboardDef.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"
#include "skin/SkinVocabulary.h"
#include "skin/SkinXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// A copy of some bytes whose last byte is the last one readable before an inaccessible page.
class GuardedBuffer
{
public:
    // Rounds the bytes up to whole pages, adds a page, and closes the page after them. With
    // 4096-byte pages, 10 bytes give two data pages, a closed page at offset 8192, and data
    // starting at 8182. For empty input Data() is the start of the closed page, so reading even
    // one byte faults.
    explicit GuardedBuffer(const std::string& bytes)
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const size_t page = info.dwPageSize;
        const size_t dataPages = (bytes.size() + page - 1) / page + 1;
        m_size = (dataPages + 1) * page;
        m_base = static_cast<BYTE*>(VirtualAlloc(nullptr, m_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        // VirtualProtect fails without a place for the old protection, even when nobody needs it.
        DWORD old = 0;
        VirtualProtect(m_base + dataPages * page, page, PAGE_NOACCESS, &old);
        m_data = m_base + dataPages * page - bytes.size();
        if (!bytes.empty())
            std::memcpy(m_data, bytes.data(), bytes.size());
        m_length = int(bytes.size());
    }
    // MEM_RELEASE wants the address the allocation returned and a size of 0, which is why m_base
    // is kept beside m_data.
    ~GuardedBuffer() { VirtualFree(m_base, 0, MEM_RELEASE); }
    // The buffer owns its pages; a copy would free them a second time.
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    const BYTE* Data() const { return m_data; }
    int Length() const { return m_length; }

private:
    BYTE* m_base = nullptr;
    BYTE* m_data = nullptr;
    size_t m_size = 0;
    int m_length = 0;
};

CString CorpusFolder()
{
    return CString::FromUtf8(SKIN_CORPUS_DIR) + L"\\";
}

// The corpus files whose names begin with prefix.
std::vector<CString> CorpusFiles(LPCWSTR prefix)
{
    std::vector<CString> files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(CorpusFolder() + prefix + L"*", &found);
    // This is also the result when no file matches. The tests assert that the list is not empty,
    // so a missing corpus fails instead of passing with nothing read.
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back(CorpusFolder() + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

// A fixed seed makes each run produce the same mutations, so a failing round can be repeated. The
// tests add 0, 1 or 2 to get separate sequences.
constexpr unsigned kSeed = 20261217;
constexpr int kRounds = 400;

// Results are ignored, because broken input may well be refused; the test fails only if reading
// faults. The two lookups also exercise whatever the parser left in the table. The buffer is
// declared first and so outlives the table.
void ParseLanguage(const std::string& bytes)
{
    GuardedBuffer buffer(bytes);
    CLangTable table;
    table.Parse(reinterpret_cast<const wchar_t*>(buffer.Data()), buffer.Length());
    CString out;
    table.Translate(L"$key", &out);
    table.Translate(L"#k", &out);
}

// Both files go into one definition, each from its own guarded buffer. ReadDefaults and the lookup
// run even if Parse refused its input, so a half-filled definition is covered as well.
void ParseKeys(const std::string& definition, const std::string& defaults)
{
    GuardedBuffer keys(definition);
    GuardedBuffer codes(defaults);
    CKeyboardDef def;
    def.Parse(keys.Data(), keys.Length());
    def.ReadDefaults(codes.Data(), codes.Length());
    // The shift binds tighter than the or, so the argument is 0x1001D: scan code 0x1D with bit 16
    // set.
    def.GetKeyId(0x1D | 1 << 16);
}

class Robustness : public testing::Test
{
protected:
    void SetUp() override
    {
        InitVocabularyTables();
        // Gives pages that name this language file a valid one to load, so that reading goes on
        // past the page itself.
        folder.Write(L"lang\\English.txt", LanguageFile({L"English", L"c", L"Apply", L"Apply"}));
    }
    void TearDown() override
    {
        GetKeyboardLayoutManager().ClearSettings();
        ResetLanguageState();
    }

    // Loads the page from the test's program folder; the list is freed afterwards.
    void LoadPage(const std::string& bytes)
    {
        folder.Write(L"xml\\Page.xml", bytes);
        CGUIItemList items;
        // The result is not checked, since a broken page may be refused. What counts is that the
        // list holds no null item afterwards.
        LoadSkinXml(nullptr, folder.Path() + L"xml\\Page.xml", &items);
        for (int i = 0; i < items.GetCount(); ++i)
            ASSERT_NE(items.GetAt(i), nullptr);
        // The global state is cleared while the items still exist, before the list goes out of
        // scope.
        GetKeyboardLayoutManager().ClearSettings();
        ResetLanguageState();
    }

    TestProgramFolder folder;
};

} // namespace

TEST_F(Robustness, CorpusLanguageFiles)
{
    auto files = CorpusFiles(L"lang_");
    ASSERT_FALSE(files.empty());
    for (const CString& file : files)
        ParseLanguage(ReadFileBytes(file));
}

TEST_F(Robustness, CorpusKeyFiles)
{
    auto definitions = CorpusFiles(L"kdf_");
    auto defaults = CorpusFiles(L"kdd_");
    ASSERT_FALSE(definitions.empty());
    ASSERT_FALSE(defaults.empty());
    // The other input stays empty, so each corpus file is tried on its own.
    for (const CString& file : definitions)
        ParseKeys(ReadFileBytes(file), "");
    for (const CString& file : defaults)
        ParseKeys("", ReadFileBytes(file));
}

TEST_F(Robustness, CorpusPages)
{
    auto pages = CorpusFiles(L"page_");
    ASSERT_FALSE(pages.empty());
    for (const CString& page : pages)
        LoadPage(ReadFileBytes(page));
}

TEST_F(Robustness, HostileOverridesAreReadSafely)
{
    CGUIItemList items;
    folder.Write(L"xml\\Page.xml", ReadFileBytes(CorpusFolder() + L"page_lang_overrides_hostile.xml"));
    ASSERT_TRUE(LoadSkinXml(nullptr, folder.Path() + L"xml\\Page.xml", &items));
    ASSERT_EQ(items.GetCount(), 1);
    // The cast is unchecked and relies on the page's single item being a language table.
    auto* table = static_cast<CLangTable*>(items.GetAt(0));
    int size = 0;
    // "rect" as a text, then a rectangle: the first is text-sized, the second the rectangle.
    EXPECT_NE(table->FindOverride(8, L"RECT", &size), nullptr);
    // Two wide characters, one of text and its terminating NUL, 4 bytes in all. A rectangle takes
    // 16, so the sizes tell the two apart.
    EXPECT_EQ(size, int(2 * sizeof(wchar_t)));
    EXPECT_EQ(table->FindOverride(8, L"NAME"), nullptr);
    // The override exists with an empty text; a null pointer would fail this comparison, unlike
    // the absent one above.
    EXPECT_STREQ(static_cast<const wchar_t*>(table->FindOverride(8, L"SBMN")), L"");
}

TEST_F(Robustness, MutatedLanguageFiles)
{
    std::mt19937 rng(kSeed);
    const std::string valid
        = LanguageFile({L"English", L"comment", L"Save Profile", L"Save", L"Edit", L"Edit", L"END OF FILE"});
    // The generator runs on from round to round, so each round starts again from the valid text
    // but draws new changes.
    for (int round = 0; round < kRounds; ++round)
        ParseLanguage(Mutate(valid, rng));
}

TEST_F(Robustness, MutatedKeyFiles)
{
    std::mt19937 rng(kSeed + 1);
    const std::string definition = ReadFileBytes(BuiltProgramFolder() + L"bin\\KeysUS.kdf");
    const std::string defaults = ReadFileBytes(BuiltProgramFolder() + L"bin\\KeysUS.kdd");
    ASSERT_FALSE(definition.empty());
    ASSERT_FALSE(defaults.empty());
    // The whole file makes each round slow; its first records carry every field kind.
    const std::string head = definition.substr(0, 4 + 4 * 200);
    for (int round = 0; round < kRounds; ++round)
        ParseKeys(Mutate(head, rng), Mutate(defaults, rng));
}

TEST_F(Robustness, MutatedPages)
{
    std::mt19937 rng(kSeed + 2);
    const std::vector<std::string> valid = {
        ReadFileBytes(BuiltProgramFolder() + L"xml\\Language.xml"),
        ReadFileBytes(BuiltProgramFolder() + L"xml\\KeyboardLayout.xml"),
        ReadFileBytes(CorpusFolder() + L"page_lang_overrides_hostile.xml"),
        "<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"k.kdf\" kbddefaults=\"k.kdd\"/></KEYBOARD>",
    };
    // An unreadable file would come back empty, and its rounds would then test almost nothing.
    for (const std::string& page : valid)
        ASSERT_FALSE(page.empty());
    // 200 rounds over the 4 pages, taken in turn, give 50 for each.
    for (int round = 0; round < kRounds / 2; ++round)
        LoadPage(Mutate(valid[size_t(round) % valid.size()], rng));
}

TEST_F(Robustness, MalformedLayoutIdsNeverReachTheSystem)
{
    folder.Write(L"xml\\Page.xml", ReadFileBytes(CorpusFolder() + L"page_kbdlayout_hostile.xml"));
    CGUIItemList items;
    ASSERT_TRUE(LoadSkinXml(nullptr, folder.Path() + L"xml\\Page.xml", &items));
    // The first five layouts have malformed ids and the last a valid one, which shows that not
    // every id is thrown away.
    ASSERT_EQ(items.GetCount(), 6);
    const HKL before = GetKeyboardLayout(0);
    for (int i = 0; i < 5; ++i) {
        auto* setting = static_cast<CKeyboardLayoutSetting*>(items.GetAt(i));
        // A malformed id is read as empty, while the layout keeps its key page and can still be
        // selected. The thread's keyboard layout must be the same after each selection.
        EXPECT_EQ(setting->layoutId, L"") << i;
        EXPECT_FALSE(setting->keyPage.IsEmpty()) << "the rest of the layout stays usable";
        // Through the system's own layout call: a long id used to overrun its stack.
        EXPECT_TRUE(GetKeyboardLayoutManager().SelectLayout(setting->id));
        EXPECT_EQ(GetKeyboardLayout(0), before);
    }
    EXPECT_EQ(static_cast<CKeyboardLayoutSetting*>(items.GetAt(5))->layoutId, L"00000408");
}
