/*
 * Checks how the tray reads its registry settings, starts and ends the configurator and finds the
 * file name of a process. The Settings tests write through CSettingsKey, which gives each of them
 * an empty key under HKEY_LOCAL_MACHINE, so they need the right to write there. The Configurator
 * test runs TrayStandIn.exe under the configurator's file name from two folders, so that only the
 * path tells the processes apart.
 */
#include "SysTray/PcManager.h"

#include "skin/ProgramFolder.h"

#include "SettingsKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Settings : public testing::Test
{
protected:
    void Set(LPCWSTR name, DWORD type, const void* data, DWORD bytes)
    {
        ASSERT_TRUE(m_key.Set(name, type, data, bytes));
    }
    void SetText(LPCWSTR name, const std::wstring& text) { ASSERT_TRUE(m_key.SetText(name, text)); }

    CSettingsKey m_key;
};

} // namespace

TEST_F(Settings, TextValuesAreReadWhateverTheirEnding)
{
    CString text;
    EXPECT_FALSE(ReadLanguageSetting(&text)) << "no value";

    SetText(L"Language", L"German");
    ASSERT_TRUE(ReadLanguageSetting(&text));
    EXPECT_EQ(text, L"German");

    // Stored without its terminator: the text ends where its bytes end, nothing after it is read.
    Set(L"Language", REG_SZ, L"FrenchXXXX", 6 * sizeof(wchar_t));
    // The value is 6 * 2 = 12 bytes long, just the letters of "French", so the reader must find
    // the end from the size.
    ASSERT_TRUE(ReadLanguageSetting(&text));
    EXPECT_EQ(text, L"French");

    // 510 bytes with the terminator is the most that is read.
    SetText(L"Language", std::wstring(254, L'x'));
    ASSERT_TRUE(ReadLanguageSetting(&text));
    EXPECT_EQ(text.GetLength(), 254);
}

TEST_F(Settings, ValuesThatAreNotTextOrTooLongAreNotRead)
{
    CString text = L"before";
    const DWORD number = 0x00650047;
    Set(L"Language", REG_DWORD, &number, sizeof(number));
    EXPECT_FALSE(ReadLanguageSetting(&text));
    // These bytes are proper text; the type alone makes the reader refuse them.
    Set(L"Language", REG_BINARY, L"German", 12);
    EXPECT_FALSE(ReadLanguageSetting(&text));
    // With the terminator this is 256 * 2 = 512 bytes, one character above the limit of 510.
    SetText(L"Language", std::wstring(255, L'y'));
    EXPECT_FALSE(ReadLanguageSetting(&text));
    // Failed reads leave the caller's string as it was.
    EXPECT_EQ(text, L"before");
}

TEST_F(Settings, TheConfiguratorIsNotStartedFromAFolderWithoutIt)
{
    EXPECT_FALSE(StartConfigurator()) << "no InstallDir";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring empty = std::wstring(temp) + L"tray-no-configurator";
    CreateDirectoryW(empty.c_str(), nullptr);
    SetText(L"InstallDir", empty);
    // Even when the current folder holds one: only the named folder counts.
    const std::wstring current = std::wstring(temp) + L"tray-current";
    CreateDirectoryW(current.c_str(), nullptr);
    const std::wstring decoy = current + L"\\" + kConfiguratorImage;
    CopyFileW((GetProgramFolder() + L"TrayStandIn.exe").GetString(), decoy.c_str(), FALSE);
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(current.c_str());
    EXPECT_FALSE(StartConfigurator());
    // The current folder belongs to the whole process, and Windows does not remove a folder while
    // it is one, so it is set back before the clean-up.
    SetCurrentDirectoryW(before);
    DeleteFileW(decoy.c_str());
    RemoveDirectoryW(current.c_str());
    RemoveDirectoryW(empty.c_str());
}

TEST(ProcessNames, TheImageNameIsTheFileNameWithoutFolder)
{
    CString name;
    ASSERT_TRUE(GetProcessImageName(GetCurrentProcessId(), &name));
    // This is the test program's own file name, so renaming the program means changing it here.
    EXPECT_EQ(name, L"TrayPcManagerTests.exe");
    EXPECT_FALSE(GetProcessImageName(0xFFFFFFF0, &name));
}

namespace {

// A stand-in program started under the configurator's name from a folder; ended when it goes.
class StandIn
{
public:
    explicit StandIn(const std::wstring& folder) : m_path(folder + kConfiguratorImage)
    {
        CreateDirectoryW(folder.c_str(), nullptr);
        CopyFileW((GetProgramFolder() + L"TrayStandIn.exe").GetString(), m_path.c_str(), FALSE);
        // The quotes keep a path with spaces in one piece, and the string is a variable because
        // CreateProcessW may write to its command line.
        std::wstring command = L"\"" + m_path + L"\"";
        STARTUPINFOW startup = {sizeof(startup)};
        if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            CloseHandle(m_process.hThread);
    }
    ~StandIn()
    {
        if (m_process.hProcess) {
            TerminateProcess(m_process.hProcess, 0);
            // Windows does not delete the file of a running program, so the end of the process is
            // awaited before the file is removed.
            WaitForSingleObject(m_process.hProcess, 5000);
            CloseHandle(m_process.hProcess);
        }
        DeleteFileW(m_path.c_str());
    }
    // Waiting for zero milliseconds only asks for the state: a timeout means that the process has
    // not ended.
    bool Running() const { return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    bool EndsWithin(DWORD ms) const
    {
        return m_process.hProcess && WaitForSingleObject(m_process.hProcess, ms) == WAIT_OBJECT_0;
    }

private:
    std::wstring m_path;
    PROCESS_INFORMATION m_process = {};
};

std::wstring TempFolder(LPCWSTR name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The closing backslash is needed because StandIn appends the file name directly.
    return std::wstring(temp) + name + L"\\";
}

} // namespace

TEST(Configurator, OnlyOurOwnIsEnded)
{
    // This holds only if no configurator of this installation is running when the test starts.
    EXPECT_FALSE(TerminateConfigurator()) << "none runs";
    StandIn foreign(TempFolder(L"tray-foreign"));
    ASSERT_TRUE(foreign.Running());
    EXPECT_TRUE(IsConfiguratorRunning());
    EXPECT_FALSE(TerminateConfigurator()) << "one of that name from another folder is not ours";
    EXPECT_TRUE(foreign.Running());

    // Started from the program folder, this one counts as ours, and it alone may be ended although
    // both bear the same name.
    StandIn own(GetProgramFolder().GetString());
    ASSERT_TRUE(own.Running());
    EXPECT_TRUE(TerminateConfigurator());
    EXPECT_TRUE(own.EndsWithin(5000));
    EXPECT_TRUE(foreign.Running());
}
