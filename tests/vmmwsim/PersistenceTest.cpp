// The state outlives the server; bad state and import files fail cleanly and change nothing.
#include <string>
#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimTest.h"

namespace {

class VmMwSimPersistence : public SimTest
{
protected:
    static void WriteFile(const std::wstring& path, const std::string& bytes)
    {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

    // Ends the server and waits until a new one answers; the new one serves the tests after
    // this one, as the old one did.
    void RestartServer()
    {
        m_control.Release();
        ASSERT_TRUE(CSimClient::StopServer());
        ASSERT_TRUE(CSimClient::StartServer());
        m_control = CSimClient::Control();
        ASSERT_TRUE(m_control);
    }

    std::wstring StateFile()
    {
        CTaskMem<WCHAR> path;
        m_control->GetStateFile(path.Put());
        return path ? path.Get() : L"";
    }

    std::wstring Asides(const std::wstring& path)
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((path + L".bad-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return L"";
        FindClose(search);
        std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
        return folder + found.cFileName;
    }
};

TEST_F(VmMwSimPersistence, ChangesSurviveAServerRestart)
{
    {
        CComRef<IDevice> keyboard = CSimClient::Device(0);
        auto profiles = CSimClient::Feature<IProfileManager>(keyboard.Get(), IID_IProfileManager);
        CComRef<IProfile> gaming;
        ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(1, gaming.Put()));
        ASSERT_HRESULT_SUCCEEDED(gaming->SetName(L"Raid Night"));
        ASSERT_HRESULT_SUCCEEDED(profiles->SetActiveProfile(gaming.Get()));
        auto mode = CSimClient::Feature<IDeviceMode>(keyboard.Get(), IID_IDeviceMode);
        ASSERT_HRESULT_SUCCEEDED(mode->SetMode(3));
    }
    // No Flush: the server saves what changed by itself.
    std::wstring path = StateFile();
    RestartServer();
    ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(path.c_str()));
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    EXPECT_EQ(L"Raid Night", CSimClient::Name(CSimClient::ActiveProfile(keyboard.Get()).Get()));
    auto mode = CSimClient::Feature<IDeviceMode>(keyboard.Get(), IID_IDeviceMode);
    LONG value = 0;
    ASSERT_HRESULT_SUCCEEDED(mode->GetMode(&value));
    EXPECT_EQ(3, value);
}

TEST_F(VmMwSimPersistence, AWriteCutShortLeavesThePreviousStateWhole)
{
    {
        auto profiles = CSimClient::Feature<IProfileManager>(CSimClient::Device(0).Get(), IID_IProfileManager);
        CComRef<IProfile> office;
        ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
        ASSERT_HRESULT_SUCCEEDED(office->SetName(L"Kept"));
    }
    ASSERT_HRESULT_SUCCEEDED(m_control->Flush());
    // A save goes to a new file first; a crash part-way leaves only that file cut short.
    WriteFile(m_statePath + L".new", "<VmMwSim version=\"1\" nextApmUid=\"1\"><Device kind=\"keyb");
    RestartServer();
    ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
    auto profiles = CSimClient::Feature<IProfileManager>(CSimClient::Device(0).Get(), IID_IProfileManager);
    CComRef<IProfile> office;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
    EXPECT_EQ(L"Kept", CSimClient::Name(office.Get()));
    EXPECT_TRUE(Asides(m_statePath).empty());

    // The next save replaces the leftover.
    ASSERT_HRESULT_SUCCEEDED(office->SetName(L"Saved again"));
    ASSERT_HRESULT_SUCCEEDED(m_control->Flush());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_statePath + L".new").c_str()));
}

TEST_F(VmMwSimPersistence, ABadStateFileIsKeptAsideAndTheDefaultsUsed)
{
    const std::string bad[] = {
        "<VmMwSim version=\"1\" nextApmUid=\"1\"><Device kind=\"keyboard\"", // cut off mid-write
        "<SomethingElse/>",                                                  // another program's file
        "<VmMwSim version=\"99\" nextApmUid=\"1\"/>",                        // a later format
        std::string("\xFF\xFE\x00\x01garbage", 11),
    };
    for (const std::string& content : bad) {
        std::wstring path = CSimClient::TempPath(L"bad-state.xml");
        WriteFile(path, content);
        ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(path.c_str()));
        std::wstring aside = Asides(path);
        EXPECT_FALSE(aside.empty()) << content;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
        CComRef<IDevice> keyboard = CSimClient::Device(0);
        ASSERT_TRUE(keyboard);
        EXPECT_EQ(L"Default", CSimClient::Name(CSimClient::ActiveProfile(keyboard.Get()).Get()));
        DeleteFileW(aside.c_str());
        ASSERT_HRESULT_SUCCEEDED(m_control->UseStateFile(m_statePath.c_str()));
        DeleteFileW(path.c_str());
    }
}

TEST_F(VmMwSimPersistence, ABadImportFailsAndChangesNothing)
{
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    auto profiles = CSimClient::Feature<IProfileManager>(keyboard.Get(), IID_IProfileManager);
    auto macros = CSimClient::Feature<IMacroManager>(keyboard.Get(), IID_IMacroManager);
    const HRESULT invalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    struct Case
    {
        const char* content;
        HRESULT expected;
    } cases[] = {
        {"<VmMwProfile version=\"1\"><Profile id=\"{00000000-0000-0000-0000-000000000001}\" name=\"x\"", invalid},
        {"<VmMwMacro version=\"1\"><Macro id=\"{00000000-0000-0000-0000-000000000001}\" name=\"m\"/></VmMwMacro>",
         invalid},
        {"<VmMwProfile version=\"1\"><Profile id=\"not a guid\" name=\"x\" app=\"\" flags=\"0\"/></VmMwProfile>",
         invalid},
        {"<VmMwProfile version=\"1\"><Profile id=\"{00000000-0000-0000-0000-000000000001}\" name=\"x\" app=\"\" "
         "flags=\"0\"><Key record=\"0102\"/></Profile></VmMwProfile>",
         invalid},
        {"plain text", invalid},
    };
    std::wstring path = CSimClient::TempPath(L"import.vmp");
    for (const Case& c : cases) {
        WriteFile(path, c.content);
        CComRef<IProfile> imported;
        EXPECT_EQ(c.expected, profiles->ImportProfile(path.c_str(), imported.Put())) << c.content;
        EXPECT_FALSE(imported);
    }
    CComRef<IProfile> fourth;
    EXPECT_HRESULT_FAILED(profiles->GetProfile(3, fourth.Put())) << "no profile was added";

    WriteFile(path,
              "<VmMwMacro version=\"1\"><Macro id=\"{00000000-0000-0000-0000-000000000001}\" name=\"m\">"
              "<Event type=\"2\" data=\"x\"/></Macro></VmMwMacro>");
    CComRef<IMacro> macro;
    EXPECT_EQ(invalid, macros->ImportMacro(path.c_str(), macro.Put()));
    CComRef<IMacro> second;
    EXPECT_HRESULT_FAILED(macros->GetMacro(1, second.Put()));
    DeleteFileW(path.c_str());
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), macros->ImportMacro(path.c_str(), macro.Put()));
}

} // namespace
