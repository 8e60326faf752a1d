// vmmwctl run as a user runs it, its output read through a pipe; and the life of a server that COM
// starts, with clients that hold its objects and clients that end.
#include <tlhelp32.h>
#include <string>
#include <vector>
#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimSubscription.h"
#include "tests/vmmwsim/SimTest.h"
#include "tests/gui/GuiWait.h"

namespace {

// The processes of the simulator's server.
std::vector<DWORD> ServerProcesses()
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry = {sizeof(entry)};
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, L"VmMwSim.exe") == 0)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

struct ToolRun
{
    int exitCode = -1;
    std::string output;
};

// Runs vmmwctl with the arguments, its output and its errors into a pipe read to its end.
ToolRun RunToolOnce(const std::wstring& arguments)
{
    ToolRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0))
        return run;
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    std::wstring command = L"\"" + CSimClient::SimFolder() + L"\\vmmwctl.exe\" " + arguments;
    STARTUPINFOW startup = {sizeof(startup)};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = write;
    PROCESS_INFORMATION process = {};
    const BOOL started
        = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(write);
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0)
            run.output.append(buffer, got);
        DWORD exitCode = DWORD(-1);
        WaitForSingleObject(process.hProcess, 30000);
        GetExitCodeProcess(process.hProcess, &exitCode);
        run.exitCode = int(exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read);
    return run;
}

// vmmwctl says why whenever it fails; a failure without a word is a start that a loaded Wine
// failed before the program ran, which is tried once more.
ToolRun RunTool(const std::wstring& arguments)
{
    ToolRun run = RunToolOnce(arguments);
    if (run.exitCode != 0 && run.output.empty())
        run = RunToolOnce(arguments);
    return run;
}

std::string Utf8(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class VmMwSimCtl : public SimTest
{};

// Clients of a server that COM starts and ends: the server that the tests share is stopped for
// the test and started again after it.
class VmMwSimLifetime : public testing::Test
{
protected:
    // Longer than the server waits, once idle, for a client to come back.
    static constexpr DWORD kPastIdleMs = 4000;
    static constexpr DWORD kEndMs = 15000;

    void SetUp() override
    {
        ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ASSERT_TRUE(CSimClient::StopServer());
        // The servers that COM starts for this test keep their state in a file of the test's own.
        m_statePath = TempPath(L"lifetime.xml");
        DeleteFileW(m_statePath.c_str());
        SetEnvironmentVariableW(L"VMMWSIM_STATE", m_statePath.c_str());
    }

    void TearDown() override
    {
        WaitFor([] { return ServerProcesses().empty(); }, kEndMs);
        for (DWORD id : ServerProcesses()) {
            HANDLE server = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            if (server) {
                TerminateProcess(server, 1);
                WaitForSingleObject(server, 10000);
                CloseHandle(server);
            }
        }
        SetEnvironmentVariableW(L"VMMWSIM_STATE", nullptr);
        DeleteFileW(m_statePath.c_str());
        EXPECT_TRUE(CSimClient::StartServer());
        CoUninitialize();
    }

    std::wstring m_statePath;
};

} // namespace

TEST_F(VmMwSimCtl, KeysShowsTheProfileNamedByItsIndexOrName)
{
    const struct
    {
        const wchar_t* arguments;
        const char* heading;
    } cases[] = {
        {L"keys", "profile Default\r\n"},
        {L"keys 1", "profile Gaming\r\n"},
        {L"keys 2", "profile Office\r\n"},
        {L"keys Office", "profile Office\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments));
        const ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output.compare(0, strlen(c.heading), c.heading), 0) << run.output.substr(0, 80);
    }
    for (const wchar_t* refused : {L"keys 7", L"keys Nobody", L"keys 1 2"})
        EXPECT_NE(RunTool(refused).exitCode, 0) << Utf8(refused);
}

TEST_F(VmMwSimCtl, RefusesWhatItCannotDoWithAMessageAndAFailedExit)
{
    const struct
    {
        const wchar_t* arguments;
        const char* says;
    } cases[] = {
        // A state file the simulator could not save to, and none at all.
        {L"state-file Z:\\nonexistent\\dir\\x.xml", "cannot keep the state in"},
        {L"state-file C:\\windows", "cannot keep the state in"},
        {L"state-file \"\"", "cannot keep the state in"},
        {L"absent foo", "no feature is named foo"},
        {L"present foo", "no feature is named foo"},
        {L"absent", "usage:"},
        {L"status extra args", "usage:"},
        {L"otf start now", "usage:"},
        {L"otf assign 0xFFFFFFFF", "the keyboard has no key 0xFFFFFFFF"},
        {L"otf assign 0x3B 1", "usage:"},
        // Commands that take fewer arguments than given; shutdown last, as it would end the server.
        {L"state x", "usage:"},
        {L"reset 1 2", "usage:"},
        {L"switch 1 2", "usage:"},
        {L"clear-faults x", "usage:"},
        {L"fault IProfile::GetName 0x80004005 1 2", "usage:"},
        {L"app-event 1 C:\\a.exe extra", "usage:"},
        {L"shutdown x", "usage:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments));
        const ToolRun run = RunTool(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output.substr(0, 120);
    }
    // The refused switches left the simulator on the test's own file, which it still saves.
    CTaskMem<WCHAR> file;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetStateFile(file.Put()));
    EXPECT_EQ(std::wstring(file.Get()), StatePath());
    // What it has is still taken.
    for (const wchar_t* taken : {L"absent IDPI", L"present IDPI", L"absent 0x80000005", L"present 0x80000005",
                                 L"absent IAPMAlerts", L"present IAPMAlerts", L"otf assign 0x2001D"})
        EXPECT_EQ(RunTool(taken).exitCode, 0) << Utf8(taken);
}

TEST_F(VmMwSimCtl, AStatusLineOfAnyLengthEndsWithItsLineEnd)
{
    const std::wstring name(600, L'n');
    CComRef<IProfileManager> profiles = FeatureOf<IProfileManager>(CSimClient::Device(0).Get());
    CComRef<IProfile> gaming;
    ASSERT_TRUE(profiles && SUCCEEDED(profiles->GetProfile(1, gaming.Put())));
    ASSERT_HRESULT_SUCCEEDED(gaming->SetName(name.c_str()));
    const ToolRun run = RunTool(L"status");
    ASSERT_EQ(run.exitCode, 0);
    const size_t at = run.output.find(Utf8(name));
    ASSERT_NE(at, std::string::npos) << "the name is cut";
    const size_t end = run.output.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(run.output.substr(at, end - at).find("flags"), std::string::npos) << "the line is cut before its end";
    // The next profile's line follows on a line of its own.
    EXPECT_EQ(run.output.compare(end + 2, 15, "    profile 2: "), 0) << run.output.substr(end, 40);
}

// The keyboard reports the layout code vmmwctl gives it, after a restart of the middleware too; a
// code the state file could not hold, or no code, is refused and changes nothing.
TEST_F(VmMwSimCtl, LayoutGivesTheKeyboardALayoutItKeeps)
{
    CComRef<IKeyboard> keyboard;
    auto layout = [&] {
        ULONG code = 0;
        if (!keyboard)
            Device(kKeyboard)->QueryInterface(IID_IKeyboard, keyboard.PutVoid());
        return keyboard && SUCCEEDED(keyboard->GetKeyboardLayout(&code)) ? LONG(code) : -1;
    };
    ASSERT_EQ(layout(), 1);
    ASSERT_EQ(RunTool(L"layout 3").exitCode, 0);
    EXPECT_EQ(layout(), 3);
    EXPECT_NE(RunTool(L"status").output.find("layout 3"), std::string::npos);
    for (const wchar_t* refused : {L"layout 256", L"layout -1", L"layout 0x100000003", L"layout German", L"layout"}) {
        EXPECT_NE(RunTool(refused).exitCode, 0) << Utf8(refused);
        EXPECT_EQ(layout(), 3) << Utf8(refused);
    }
    ASSERT_HRESULT_SUCCEEDED(Control()->Flush());
    keyboard.Release();
    ASSERT_NO_FATAL_FAILURE(RestartMiddleware(true));
    EXPECT_EQ(layout(), 3) << "the layout is not kept in the state";
    ASSERT_EQ(RunTool(L"layout 255").exitCode, 0);
    EXPECT_EQ(layout(), 255);
}

TEST_F(VmMwSimLifetime, AClientThatHoldsAFeatureAndListensKeepsTheServer)
{
    CComRef<IDeviceManager> manager = CSimClient::Manager();
    ASSERT_TRUE(manager);
    const std::vector<DWORD> server = ServerProcesses();
    ASSERT_EQ(server.size(), 1u);
    CComRef<IDevice> keyboard;
    ASSERT_HRESULT_SUCCEEDED(manager->GetDevice(0, keyboard.Put()));
    CComRef<IProfileManager> profiles = FeatureOf<IProfileManager>(keyboard.Get());
    ASSERT_TRUE(profiles);
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    const DWORD cookie = CSimClient::Advise(profiles.Get(), IID__IProfileManagerEvents, recorder->Unknown());
    ASSERT_NE(cookie, 0u);
    keyboard.Release();
    manager.Release();

    EXPECT_FALSE(WaitFor([&] { return ServerProcesses() != server; }, kPastIdleMs))
        << "the server ended while a client held its objects";
    {
        CComRef<IVmMwSimControl> control = CSimClient::Control();
        ASSERT_TRUE(control);
        ASSERT_HRESULT_SUCCEEDED(control->SwitchProfile(0, 1));
    }
    EXPECT_TRUE(WaitFor([&] { return recorder->Has(L"profile 1"); }, 10000)) << "not heard";
    EXPECT_EQ(ServerProcesses(), server);

    // With the last reference gone the server ends.
    CSimClient::Unadvise(profiles.Get(), IID__IProfileManagerEvents, cookie);
    profiles.Release();
    EXPECT_TRUE(WaitFor([] { return ServerProcesses().empty(); }, kEndMs)) << "the server stays";
}

TEST_F(VmMwSimLifetime, AClientThatEndsTakesItsReferencesAlong)
{
    // A subscriber in a process of its own, which ends when it hears the application event END.
    const std::wstring ready = L"VmMwSimLifetimeReady-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring output = TempPath(L"lifetime-probe.txt");
    HANDLE listening = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
    ASSERT_NE(listening, nullptr);
    std::wstring command = L"\"" + std::wstring(VMMWSIM_PROBE) + L"\" " + ready + L" \"" + output + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION probe = {};
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &probe));
    EXPECT_EQ(WaitForSingleObject(listening, 60000), WAIT_OBJECT_0);
    {
        CComRef<IVmMwSimControl> control = CSimClient::Control();
        ASSERT_TRUE(control);
        ASSERT_HRESULT_SUCCEEDED(control->RaiseApplicationEvent(1, L"END"));
    }
    EXPECT_EQ(WaitForSingleObject(probe.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(probe.hThread);
    CloseHandle(probe.hProcess);
    CloseHandle(listening);
    DeleteFileW(output.c_str());
    EXPECT_TRUE(WaitFor([] { return ServerProcesses().empty(); }, kEndMs)) << "the server stays";
}
