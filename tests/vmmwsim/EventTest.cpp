// Events reach every advised sink, in this process and in another one, on each process's own
// thread and in the order they were raised.
#include <fstream>
#include <sstream>
#include <memory>
#include "tests/vmmwsim/SimSubscription.h"
#include "tests/vmmwsim/SimTest.h"

namespace {

class VmMwSimEvents : public SimTest
{};

std::vector<std::wstring> ReadLines(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                    static_cast<int>(text.size())));
    std::wstringstream stream(text);
    std::wstring line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST_F(VmMwSimEvents, EveryEventReachesSinksInTwoProcesses)
{
    std::wstring readyName = L"VmMwSimProbeReady-" + std::to_wstring(GetCurrentProcessId());
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    ASSERT_NE(nullptr, ready);
    std::wstring output = CSimClient::TempPath(L"probe.txt");
    std::wstring command = L"\"" + std::wstring(VMMWSIM_PROBE) + L"\" " + readyName + L" \"" + output + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION probe = {};
    ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &probe));

    CComRef<IDevice> keyboard = CSimClient::Device(0);
    auto profiles = CSimClient::Feature<IProfileManager>(keyboard.Get(), IID_IProfileManager);
    auto applications = CSimClient::Feature<IApplicationManager>(keyboard.Get(), IID_IApplicationManager);
    auto redirector = CSimClient::Feature<IKeyboardRedirector>(keyboard.Get(), IID_IKeyboardRedirector);
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    auto subscription = std::make_unique<CSimSubscription>(recorder->Unknown());
    ASSERT_TRUE(subscription->Complete());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 60000)) << "the probe did not start listening";

    // A launch key: the active profile binds key 0x3B (F1) to a program entry.
    CComRef<IApplication> application;
    ASSERT_HRESULT_SUCCEEDED(applications->CreateApplication(application.Put()));
    ASSERT_HRESULT_SUCCEEDED(application->SetName(L"C:\\Program Files\\Tool\\tool.exe"));
    ASSIGNMENT_RECORD launch = {0, 0x3B, 9, {}};
    GUID id = {};
    ASSERT_HRESULT_SUCCEEDED(application->GetId(&id));
    memcpy(launch.data, &id, sizeof(id));
    auto keys
        = CSimClient::Feature<IKeyAssignments>(CSimClient::ActiveProfile(keyboard.Get()).Get(), IID_IKeyAssignments);
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &launch));

    CComRef<IProfile> office;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
    ASSERT_HRESULT_SUCCEEDED(profiles->SetActiveProfile(office.Get())); // profile 2, through the API
    ASSERT_HRESULT_SUCCEEDED(m_control->SwitchProfile(0, 0));           // the keyboard's own key
    ASSERT_HRESULT_SUCCEEDED(m_control->RecordOnTheFly(1, 0));
    ASSERT_HRESULT_SUCCEEDED(m_control->RecordOnTheFly(2, 0));
    ASSERT_HRESULT_SUCCEEDED(m_control->RecordOnTheFly(3, 0x1D | (2 << 16)));
    ASSERT_HRESULT_SUCCEEDED(m_control->RecordOnTheFly(4, 0));
    ASSERT_HRESULT_SUCCEEDED(m_control->PressKey(0x3B));
    EXPECT_EQ(S_FALSE, m_control->RedirectKey(WM_KEYDOWN, 0x41, 0x1E0001)); // not redirecting yet
    ASSERT_HRESULT_SUCCEEDED(redirector->Start());
    ASSERT_HRESULT_SUCCEEDED(m_control->RedirectKey(WM_KEYDOWN, 0x41, 0x1E0001));
    ASSERT_HRESULT_SUCCEEDED(redirector->Stop());
    ASSERT_HRESULT_SUCCEEDED(m_control->ChangeDpi(1600, 1600));
    ASSERT_HRESULT_SUCCEEDED(m_control->ChangeStage(3));
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseApplicationEvent(0, L"ignored"));
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseApplicationEvent(1, L"END"));

    const std::vector<std::wstring> expected = {L"profile 2",
                                                L"profile 0",
                                                L"record start",
                                                L"record end",
                                                L"record assign 2 0x2001D",
                                                L"record cancel",
                                                L"application 1 C:\\Program Files\\Tool\\tool.exe",
                                                L"key 0x100 0x41 0x1E0001",
                                                L"dpi2 8 1600",
                                                L"dpi2 8 1600",
                                                L"dpi2 1 3",
                                                L"application 0 ignored",
                                                L"application 1 END"};
    ASSERT_TRUE(CSimClient::PumpUntil([&] { return recorder->Has(L"application 1 END"); }, 30000));
    EXPECT_EQ(expected, recorder->Events());
    EXPECT_TRUE(recorder->AllOnOwnThread());

    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(probe.hProcess, 60000));
    DWORD exitCode = 1;
    GetExitCodeProcess(probe.hProcess, &exitCode);
    CloseHandle(probe.hThread);
    CloseHandle(probe.hProcess);
    CloseHandle(ready);
    EXPECT_EQ(0u, exitCode);
    std::vector<std::wstring> probeLines = ReadLines(output);
    std::vector<std::wstring> probeExpected = expected;
    probeExpected.push_back(L"own thread");
    EXPECT_EQ(probeExpected, probeLines);
    DeleteFileW(output.c_str());

    // Unadvised sinks hear nothing more, and the server holds no sink of the probe's.
    subscription.reset();
    LONG sinks = -1;
    ASSERT_HRESULT_SUCCEEDED(m_control->GetSinkCount(IID__IProfileManagerEvents, &sinks));
    EXPECT_EQ(0, sinks);
    DWORD cookie = CSimClient::Advise(applications.Get(), IID__IApplicationEvent, recorder->Unknown());
    size_t before = recorder->Events().size();
    ASSERT_HRESULT_SUCCEEDED(m_control->SwitchProfile(0, -1));
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseApplicationEvent(1, L"AGAIN"));
    ASSERT_TRUE(CSimClient::PumpUntil([&] { return recorder->Has(L"application 1 AGAIN"); }, 30000));
    EXPECT_EQ(before + 1, recorder->Events().size());
    CSimClient::Unadvise(applications.Get(), IID__IApplicationEvent, cookie);
}

TEST_F(VmMwSimEvents, DpiSinksHearTheCurrentResolution)
{
    CComRef<IProfile> profile = CSimClient::ActiveProfile(CSimClient::Device(1).Get());
    auto dpi = CSimClient::Feature<IDPI>(profile.Get(), IID_IDPI);
    auto scaler = CSimClient::Feature<ISensitivityScaler>(profile.Get(), IID_ISensitivityScaler);
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    DWORD dpiCookie = CSimClient::Advise(dpi.Get(), IID__IDPIEvents, recorder->Unknown());
    DWORD scaleCookie = CSimClient::Advise(scaler.Get(), IID__ISensitivityScalerEvents, recorder->Unknown());
    ASSERT_NE(0u, dpiCookie);
    ASSERT_NE(0u, scaleCookie);
    CComRef<IConnectionPointContainer> container;
    CComRef<IConnectionPoint> wrong;
    ASSERT_HRESULT_SUCCEEDED(scaler->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()));
    EXPECT_HRESULT_FAILED(container->FindConnectionPoint(IID__IDPIEvents, wrong.Put()));

    ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentDPI(700, 800));
    ASSERT_HRESULT_SUCCEEDED(scaler->SetCurrentDPI(3, 4));
    ASSERT_TRUE(CSimClient::PumpUntil([&] { return recorder->Events().size() >= 2; }, 30000));
    EXPECT_EQ((std::vector<std::wstring>{L"dpi 700 800", L"scale 3 4"}), recorder->Events());
    CSimClient::Unadvise(dpi.Get(), IID__IDPIEvents, dpiCookie);
    CSimClient::Unadvise(scaler.Get(), IID__ISensitivityScalerEvents, scaleCookie);
}

} // namespace
