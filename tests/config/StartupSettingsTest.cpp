// The configurator's start-up decisions: registry values as read, folders, language, layout and
// where the tray program is started from.
#include "KorinApp/StartupSettings.h"

#include "skin/KeyboardLayoutManager.h"
#include "skin/KeyboardLayoutSetting.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test an empty key under HKEY_CURRENT_USER, open in m_key from SetUp to TearDown. The
// tests store values through Put and PutText and read them back through ReadRegistryString.
class RegistryValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A key of this process's own: ctest runs these tests side by side, and one's set-up would
        // delete the key another is writing.
        m_path = L"Software\\FerroglintTests\\Startup" + std::to_wstring(GetCurrentProcessId());
        // Process ids are reused, so a run that ended before its TearDown may have left this key
        // behind. Its old values must not turn up in a test that counts on a value being absent.
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
        // A fatal failure in SetUp keeps the test body from running, so no test works with a key
        // that was not opened.
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // The handle goes first: a key deleted while a handle to it is open lingers until that
        // handle is closed.
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    }
    // Type and byte count are passed on unchecked, which lets a test store data that does not fit
    // its type, such as a text of 3 bytes.
    void Put(LPCWSTR name, DWORD type, const void* data, DWORD bytes)
    {
        ASSERT_EQ(RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    }
    // Sizes are in bytes and the terminator is counted only on request: "German" is stored as 14
    // bytes with it and as 12 without.
    void PutText(LPCWSTR name, const std::wstring& text, bool terminated = true)
    {
        Put(name, REG_SZ, text.c_str(), DWORD((text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t)));
    }

    std::wstring m_path;
    HKEY m_key = nullptr;
};

TEST_F(RegistryValues, TextsAreReadWithinTheirLimitWhateverTheirTerminator)
{
    // Exactly at the limit and stored without a terminator, so the reader has to supply the end of
    // the text itself.
    const std::wstring longest(kMaxRegistryChars, L'x');
    PutText(L"plain", L"German");
    PutText(L"unterminated", L"German", false);
    PutText(L"longest", longest, false);
    PutText(L"empty", std::wstring());

    const struct
    {
        LPCWSTR name;
        std::wstring expected;
    } cases[]
        = {{L"plain", L"German"}, {L"unterminated", L"German"}, {L"longest", longest}, {L"empty", std::wstring()}};
    for (const auto& c : cases) {
        // The old content shows that the value is replaced on success, even when the text read is
        // empty.
        CString value = L"left over";
        EXPECT_EQ(ReadRegistryString(m_key, c.name, &value), ERROR_SUCCESS) << c.name;
        EXPECT_EQ(std::wstring(value), c.expected) << c.name;
    }
}

// The counterpart of the test above: each of these values must give an error and also empty the
// output, so a caller that overlooks the error does not go on with old text.
TEST_F(RegistryValues, WhatIsNoTextOfTheLimitIsNotRead)
{
    const DWORD number = 0x00410041; // "AA" if it were taken for text
    // One character over the limit is refused as a whole, not cut to fit, whether or not a
    // terminator follows.
    PutText(L"too long", std::wstring(kMaxRegistryChars + 1, L'x'));
    PutText(L"too long unterminated", std::wstring(kMaxRegistryChars + 1, L'x'), false);
    Put(L"number", REG_DWORD, &number, sizeof(number));
    // These 14 bytes are the ones PutText would store for "German", so only the type keeps them
    // from being read.
    Put(L"binary", REG_BINARY, L"German", 14);
    // Three bytes are no whole number of 2-byte characters.
    Put(L"odd bytes", REG_SZ, "abc", 3);

    // "missing" is never stored: an absent value behaves like an unusable one.
    for (LPCWSTR name : {L"too long", L"too long unterminated", L"number", L"binary", L"odd bytes", L"missing"}) {
        CString value = L"left over";
        EXPECT_NE(ReadRegistryString(m_key, name, &value), ERROR_SUCCESS) << name;
        EXPECT_TRUE(value.IsEmpty()) << name;
    }
}

// The value holds a language's name, as the vocabulary gives it, in any letter case.
TEST(StartupSettings, LanguageFollowsTheValueAndFallsBackToEnglish)
{
    InitVocabularyTables();
    // The two assertions below keep the later lines meaningful: if German were -1 or the first
    // language, a hit could not be told from a miss or from the fallback.
    const int german = LookupSkinItemId(L"LANGUAGE_GERMAN");
    ASSERT_NE(german, -1);
    ASSERT_NE(german, kFirstLanguageId);
    // English is chosen only when the value could not be read, whatever the text says. A value
    // that was read but names no language gives -1 instead.
    EXPECT_EQ(ChooseLanguageId(false, L"German"), kFirstLanguageId); // not read
    EXPECT_EQ(ChooseLanguageId(true, L"German"), german);
    EXPECT_EQ(ChooseLanguageId(true, L"gERMAN"), german);
    EXPECT_EQ(ChooseLanguageId(true, L"LANGUAGE_GERMAN"), -1); // an item's name is no language's
    EXPECT_EQ(ChooseLanguageId(true, L"Klingon"), -1);
    EXPECT_EQ(SelectableLanguageId(german), german);
    EXPECT_EQ(SelectableLanguageId(-1), -1); // every language is loaded
    EXPECT_EQ(SelectableLanguageId(kLastLanguageId + 1), -1);
}

TEST(StartupSettings, FoldersAndTheTrayProgram)
{
    // The root of a drive shows why the join below must cope with a folder that still ends in a
    // backslash: a separator is added only where there is none.
    EXPECT_EQ(TrimInstallDir(L"C:\\Program Files\\Ferroglint\\"), CString(L"C:\\Program Files\\Ferroglint"));
    EXPECT_EQ(TrimInstallDir(L"C:\\Ferroglint"), CString(L"C:\\Ferroglint"));
    EXPECT_EQ(TrimInstallDir(L"C:\\Ferroglint\\\\"), CString(L"C:\\Ferroglint\\")); // one backslash only
    EXPECT_EQ(TrimInstallDir(L""), CString());

    EXPECT_EQ(TrayProgramPath(L"C:\\Ferroglint"), CString(L"C:\\Ferroglint\\FerroglintTray.exe"));
    EXPECT_EQ(TrayProgramPath(L"C:\\"), CString(L"C:\\FerroglintTray.exe"));

    // This folder keeps its trailing backslash, unlike the trimmed ones above. The last check is a
    // starts-with test: rfind from position 0 can match only at the very beginning of the module's
    // path.
    const CString folder = GetExecutableFolder();
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    EXPECT_EQ(folder.GetAt(folder.GetLength() - 1), L'\\');
    EXPECT_EQ(std::wstring(module).rfind(std::wstring(folder), 0), 0u);
}

// Only what the start-up asks of the device.
class LayoutDevice : public IKeyboardDevice
{
public:
    LayoutDevice(BOOL connected, BOOL answers, int code) : m_connected(connected), m_answers(answers), m_code(code) {}
    BOOL IsConnected() override { return m_connected; }
    // The code is written even when the call reports failure. A caller that used it without
    // looking at the result would pick German in the row that expects English.
    BOOL GetKeyboardLayout(int* layout) override
    {
        *layout = m_code;
        return m_answers;
    }
    BOOL LoadConfig(IKeyboardConfig*) override { return FALSE; }
    void Close() override {}
    BOOL IsBusy() override { return FALSE; }
    BOOL ImportMacro(CString, IKeyboardConfig*) override { return FALSE; }
    BOOL ExportMacro(CString, CMacro*) override { return FALSE; }
    BOOL MacroExists(CMacro*) override { return FALSE; }
    BOOL ImportProfile(CString, IKeyboardConfig*) override { return FALSE; }
    BOOL ExportProfile(CString, IKeyboardProfile*) override { return FALSE; }
    BOOL ProfileExists(IKeyboardProfile*) override { return FALSE; }
    BOOL EnterRecordMode() override { return FALSE; }
    BOOL LeaveRecordMode() override { return FALSE; }
    BOOL Transfer(IKeyboardConfig*, int, DWORD) override { return FALSE; }
    BOOL GetFirmwareVersion(CString*) override { return FALSE; }
    BOOL GetDriverVersion(CString*) override { return FALSE; }
    int GetProductId() override { return 0; }
    int GetDeviceProfileCount() override { return 0; }
    DWORD GetLastWriteResult() override { return 0; }
    void SetWriteNotify(HWND, UINT) override {}

private:
    BOOL m_connected, m_answers;
    int m_code;
};

// The Windows layout calls, recorded: under Wine they would change nothing.
class RecordingLayoutApi : public IKeyboardLayoutApi
{
public:
    // The id is recorded first, so the handles are never null and differ from each other: 0x101
    // for the first load, 0x102 for the second.
    HKL Load(LPCWSTR layoutId) override
    {
        loaded.push_back(layoutId);
        return reinterpret_cast<HKL>(INT_PTR(0x100 + loaded.size()));
    }
    // Any handle other than null will do, as the Windows call returns null on failure.
    HKL Activate(HKL) override { return reinterpret_cast<HKL>(INT_PTR(0x04090409)); }
    BOOL Unload(HKL) override { return TRUE; }
    std::vector<std::wstring> loaded;
};

TEST(StartupSettings, TheKeyboardsLayoutCodeChoosesTheWindowsLayout)
{
    InitVocabularyTables();
    // The managers below are given the addresses of these settings, so they are declared outside
    // the loop and outlive every manager.
    CKeyboardLayoutSetting english, german;
    english.layoutId = L"00000409";
    german.layoutId = L"00000407";
    // The code the keyboard reports and the vocabulary's name must lead to the same item, or the
    // German setting would be registered under the wrong id.
    const int germanId = LookupKeyboardLayoutItemId(3);
    ASSERT_EQ(germanId, LookupSkinItemId(L"KBLAYOUT_GERMAN"));

    const struct
    {
        LayoutDevice device;
        LPCWSTR expected; // NULL: no layout is selected
    } cases[] = {
        {{TRUE, TRUE, 3}, L"00000407"},  // the German caps
        {{TRUE, TRUE, 1}, L"00000409"},  // English
        {{FALSE, TRUE, 3}, L"00000409"}, // not connected: English
        {{TRUE, FALSE, 3}, L"00000409"}, // no layout reported: English
        {{TRUE, TRUE, 0x7F}, nullptr},   // a code without a layout item: the system's stays
    };
    // Copied on purpose: the rows are const, while the methods of the device are not.
    for (auto c : cases) {
        // A new recorder and manager for each row, so that the loads counted belong to this row
        // alone. The recorder is declared first because the manager holds on to its address.
        RecordingLayoutApi api;
        CKeyboardLayoutManager manager(&api);
        manager.RegisterSetting(kFirstLayoutId, &english);
        manager.RegisterSetting(germanId, &german);
        manager.SelectLayout(StartupLayoutId(&c.device));
        // The size is asserted before the first element is read. One load also means that
        // registering the two settings loads nothing by itself.
        if (c.expected) {
            ASSERT_EQ(api.loaded.size(), 1u);
            EXPECT_EQ(api.loaded[0], c.expected);
        } else {
            EXPECT_TRUE(api.loaded.empty());
            EXPECT_EQ(manager.GetActiveSetting(), nullptr);
        }
    }
    // Having no device object at all counts like a keyboard that is not connected.
    EXPECT_EQ(StartupLayoutId(nullptr), kFirstLayoutId);
}

} // namespace
