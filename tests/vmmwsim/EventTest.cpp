// Events reach every advised sink, in this process and in another one, on each process's own
// thread and in the order they were raised; a subscriber that stops taking calls holds up no other.
#include <fstream>
#include <sstream>
#include <memory>
#include "middleware/AssignmentRecord.h"
#include "tests/vmmwsim/SimSubscription.h"
#include "tests/vmmwsim/SimTest.h"
#include "tests/gui/GuiWait.h"

namespace {

// How long a stalled subscriber takes no calls. It is six times kPromptMs, so a delivery that
// waited for the stall would clearly break the time limit.
const DWORD kStallMs = 6000;
// What a subscriber that takes its calls waits for its events at most.
const DWORD kPromptMs = 1000;

class VmMwSimEvents : public SimTest
{};

// Reads a whole UTF-8 file and splits it into lines without their line ends. A file that cannot be
// opened gives an empty list, which then fails the comparison in the test.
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
    // UTF-8 never decodes to more UTF-16 units than it has bytes (three bytes give at most three
    // units, four-byte characters give two), so the byte count is room enough. The resize then
    // cuts the text to the length really written.
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                    static_cast<int>(text.size())));
    std::wstringstream stream(text);
    std::wstring line;
    while (std::getline(stream, line)) {
        // The file is read as raw bytes, so a CR before the LF is still there and would make equal
        // lines differ.
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A subscriber in a process of its own (VmMwSimEventProbe), ended with the test.
class Probe
{
public:
    // Starts the probe with the ready event's name, the output path and the stall as arguments.
    // The process id and a running number keep the names apart, both between probes of one run and
    // between runs side by side.
    explicit Probe(const std::wstring& stall)
    {
        static int probes = 0;
        std::wstring id = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++probes);
        std::wstring name = L"VmMwSimProbeReady-" + id;
        m_output = TempPath(L"probe-" + id + L".txt");
        // Made before the process starts, so the name exists when the probe looks for it. Manual
        // reset keeps it signalled after the first successful wait.
        m_ready = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        std::wstring command = L"\"" + std::wstring(VMMWSIM_PROBE) + L"\" " + name + L" \"" + m_output + L"\" " + stall;
        STARTUPINFOW startup = {sizeof(startup)};
        // CreateProcessW may write to the command line, hence the modifiable buffer. Without the
        // event nothing is started and Started() returns false.
        if (m_ready)
            CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process);
    }
    ~Probe()
    {
        // The process has to end before its output file is deleted, as an open file could refuse
        // the deletion. After a normal finish this does nothing.
        Kill();
        if (m_process.hProcess) {
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
        if (m_ready)
            CloseHandle(m_ready);
        DeleteFileW(m_output.c_str());
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    bool Listening() const { return WaitForSingleObject(m_ready, 60000) == WAIT_OBJECT_0; }
    // Waits for the probe's end: what it received, or nothing when it failed.
    std::vector<std::wstring> Finish()
    {
        // Starts as a failure, so a timeout, an unreadable code and a nonzero exit all give an
        // empty list. A killed probe exits with 9 and so yields nothing either.
        DWORD exitCode = 1;
        if (WaitForSingleObject(m_process.hProcess, 60000) != WAIT_OBJECT_0
            || !GetExitCodeProcess(m_process.hProcess, &exitCode) || exitCode != 0)
            return {};
        return ReadLines(m_output);
    }
    void Kill()
    {
        // The wait of zero only asks whether the process still runs. TerminateProcess returns
        // before the process is gone, so the second wait gives it up to ten seconds to end.
        if (m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 9);
            WaitForSingleObject(m_process.hProcess, 10000);
        }
    }

private:
    HANDLE m_ready = nullptr;
    std::wstring m_output;
    PROCESS_INFORMATION m_process = {};
};

// A subscriber on a thread of this process (CSimSubscription::Listen), waited for at the end.
class Apartment
{
public:
    // The thread receives a pointer to this object, so the object must stay where it is until the
    // thread ends; copying is deleted for that reason. The event comes first because the thread
    // uses it from the start.
    explicit Apartment(DWORD stallMs) : m_stallMs(stallMs)
    {
        m_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (m_ready)
            m_thread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
    }
    ~Apartment()
    {
        // The thread still uses m_ready and m_events, so it is waited for before the handles are
        // closed and the members destroyed.
        Finish();
        if (m_thread)
            CloseHandle(m_thread);
        if (m_ready)
            CloseHandle(m_ready);
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    bool Listening() const
    {
        if (!m_thread)
            return false;
        // The thread handle is waited on as well, so a thread that ends without signalling ends
        // the wait at once and counts as a failure. If both are signalled the lower index wins,
        // and the result is true.
        HANDLE handles[] = {m_ready, m_thread};
        return WaitForMultipleObjects(2, handles, FALSE, 60000) == WAIT_OBJECT_0;
    }
    // Waits for the thread's end (its listening ends by itself): what it received.
    std::vector<std::wstring> Finish()
    {
        // The events are read after the thread has ended, so the list needs no lock. If no thread
        // was started the list is empty.
        if (m_thread)
            WaitFor([this] { return WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0; }, INFINITE);
        return m_events;
    }

private:
    static DWORD WINAPI ThreadProc(void* parameter)
    {
        Apartment* self = static_cast<Apartment*>(parameter);
        // The apartment belongs to this thread, so its subscriptions are separate from those of
        // the test's thread. If COM cannot be initialized, the ready event stays unsignalled and
        // Listening() returns false as the thread ends.
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
            self->m_events = CSimSubscription::Listen(self->m_ready, self->m_stallMs);
            CoUninitialize();
        }
        return 0;
    }

    DWORD m_stallMs;
    HANDLE m_ready = nullptr;
    HANDLE m_thread = nullptr;
    std::vector<std::wstring> m_events;
};

// Events of two sources, interleaved, through the control only, and what a subscriber records.
std::vector<std::wstring> RaiseMixedEvents(IVmMwSimControl* control, int applicationEvents)
{
    const LONG steps[] = {1, 2, 3, 4};
    const wchar_t* const recorded[] = {L"record start", L"record end", L"record assign 2 0x2001D", L"record cancel"};
    std::vector<std::wstring> expected;
    for (int i = 1; i <= applicationEvents; ++i) {
        // The first four rounds put a recording event before the application event, which mixes
        // the sources. With 20 application events the list has 4 + 20 + 1 = 25 lines, with 5 it
        // has 10.
        if (i <= 4) {
            // Only step 3 carries a key: 0x1D | (2 << 16) is 0x2001D, the value in the expected
            // assign line.
            control->RecordOnTheFly(steps[i - 1], i == 3 ? 0x1D | (2 << 16) : 0);
            expected.push_back(recorded[i - 1]);
        }
        control->RaiseApplicationEvent(0, std::to_wstring(i).c_str());
        expected.push_back(L"application 0 " + std::to_wstring(i));
    }
    // END comes last because tests and listening subscribers take it as the end of the series.
    control->RaiseApplicationEvent(1, L"END");
    expected.push_back(L"application 1 END");
    return expected;
}

// Drives one series of actions past a recorder on this thread and a probe in another process, and
// expects the same lines in the same order from both. It then checks that unadvised sinks stay
// silent.
TEST_F(VmMwSimEvents, EveryEventReachesSinksInTwoProcesses)
{
    Probe probe(L"");
    ASSERT_TRUE(probe.Started());

    CComRef<IDevice> keyboard = CSimClient::Device(0);
    auto profiles = FeatureOf<IProfileManager>(keyboard.Get());
    auto applications = FeatureOf<IApplicationManager>(keyboard.Get());
    auto redirector = FeatureOf<IKeyboardRedirector>(keyboard.Get());
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    // Held by pointer so that it can be dropped in mid-test, while the recorder lives on.
    auto subscription = std::make_unique<CSimSubscription>(recorder->Unknown());
    ASSERT_TRUE(subscription->Complete());
    // Nothing may be raised before the probe listens, or its list would lack the first events.
    ASSERT_TRUE(probe.Listening()) << "the probe did not start listening";

    // A launch key: the active profile binds key 0x3B (F1) to a program entry.
    CComRef<IApplication> application;
    ASSERT_HRESULT_SUCCEEDED(applications->CreateApplication(application.Put()));
    ASSERT_HRESULT_SUCCEEDED(application->SetName(L"C:\\Program Files\\Tool\\tool.exe"));
    ASSIGNMENT_RECORD launch = {0, 0x3B, kRecordLaunch, {}};
    GUID id = {};
    ASSERT_HRESULT_SUCCEEDED(application->GetId(&id));
    // The record refers to the program by the application's id, so the id must be read before the
    // record is stored.
    SetRecordField(launch, kRecordId, id);
    auto keys = FeatureOf<IKeyAssignments>(ActiveProfileOf(keyboard.Get()).Get());
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &launch));

    CComRef<IProfile> office;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
    ASSERT_HRESULT_SUCCEEDED(profiles->SetActiveProfile(office.Get())); // profile 2, through the API
    ASSERT_HRESULT_SUCCEEDED(Control()->SwitchProfile(0, 0));           // the keyboard's own key
    ASSERT_HRESULT_SUCCEEDED(Control()->RecordOnTheFly(1, 0));
    ASSERT_HRESULT_SUCCEEDED(Control()->RecordOnTheFly(2, 0));
    ASSERT_HRESULT_SUCCEEDED(Control()->RecordOnTheFly(3, 0x1D | (2 << 16)));
    ASSERT_HRESULT_SUCCEEDED(Control()->RecordOnTheFly(4, 0));
    ASSERT_HRESULT_SUCCEEDED(Control()->PressKey(0x3B));
    // S_FALSE is a success code too, so it is compared exactly. This call adds no line; the same
    // call after Start() gives the single key line below.
    EXPECT_EQ(S_FALSE, Control()->RedirectKey(WM_KEYDOWN, 0x41, 0x1E0001)); // not redirecting yet
    ASSERT_HRESULT_SUCCEEDED(redirector->Start());
    ASSERT_HRESULT_SUCCEEDED(Control()->RedirectKey(WM_KEYDOWN, 0x41, 0x1E0001));
    ASSERT_HRESULT_SUCCEEDED(redirector->Stop());
    ASSERT_HRESULT_SUCCEEDED(Control()->ChangeDpi(1600, 1600));
    ASSERT_HRESULT_SUCCEEDED(Control()->ChangeStage(3));
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(0, L"ignored"));
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(1, L"END"));

    // One line for each event, not for each call: the program started by PressKey appears as an
    // application event, and the two DPI calls together give three dpi2 lines.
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
    // END was raised last, so with the order kept the earlier events are in the list once it
    // arrives.
    ASSERT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 END"); }, 30000));
    EXPECT_EQ(expected, recorder->Events());
    EXPECT_TRUE(recorder->AllOnOwnThread());

    // The probe adds this line after its events to report that they arrived on its own thread.
    std::vector<std::wstring> probeExpected = expected;
    probeExpected.push_back(L"own thread");
    EXPECT_EQ(probeExpected, probe.Finish());

    // Unadvised sinks hear nothing more, and the server holds no sink of the probe's.
    subscription.reset();
    LONG sinks = -1;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetSinkCount(IID__IProfileManagerEvents, &sinks));
    EXPECT_EQ(0, sinks);
    // The same recorder is advised again, this time for application events alone, so the profile
    // switch below must leave no line.
    DWORD cookie = CSimClient::Advise(applications.Get(), IID__IApplicationEvent, recorder->Unknown());
    size_t before = recorder->Events().size();
    ASSERT_HRESULT_SUCCEEDED(Control()->SwitchProfile(0, -1));
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(1, L"AGAIN"));
    ASSERT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 AGAIN"); }, 30000));
    // The switch was raised before AGAIN, so a profile line would already have been counted.
    // Exactly one more line means the old subscription is really gone.
    EXPECT_EQ(before + 1, recorder->Events().size());
    CSimClient::Unadvise(applications.Get(), IID__IApplicationEvent, cookie);
}

// One recorder listens to two features of the same profile, and each setter must reach it through
// its own event interface.
TEST_F(VmMwSimEvents, DpiSinksHearTheCurrentResolution)
{
    CComRef<IProfile> profile = ActiveProfileOf(CSimClient::Device(1).Get());
    auto dpi = FeatureOf<IDPI>(profile.Get());
    auto scaler = FeatureOf<ISensitivityScaler>(profile.Get());
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    DWORD dpiCookie = CSimClient::Advise(dpi.Get(), IID__IDPIEvents, recorder->Unknown());
    DWORD scaleCookie = CSimClient::Advise(scaler.Get(), IID__ISensitivityScalerEvents, recorder->Unknown());
    ASSERT_NE(0u, dpiCookie);
    ASSERT_NE(0u, scaleCookie);
    CComRef<IConnectionPointContainer> container;
    CComRef<IConnectionPoint> wrong;
    ASSERT_HRESULT_SUCCEEDED(scaler->QueryInterface(IID_IConnectionPointContainer, container.PutVoid()));
    // A feature offers connection points for its own events; the scaler must refuse those of the
    // DPI feature.
    EXPECT_HRESULT_FAILED(container->FindConnectionPoint(IID__IDPIEvents, wrong.Put()));

    ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentDPI(700, 800));
    ASSERT_HRESULT_SUCCEEDED(scaler->SetCurrentDPI(3, 4));
    // Waits for a number of events because the content is compared afterwards, which gives a
    // clearer message than a timeout.
    ASSERT_TRUE(WaitFor([&] { return recorder->Events().size() >= 2; }, 30000));
    EXPECT_EQ((std::vector<std::wstring>{L"dpi 700 800", L"scale 3 4"}), recorder->Events());
    CSimClient::Unadvise(dpi.Get(), IID__IDPIEvents, dpiCookie);
    CSimClient::Unadvise(scaler.Get(), IID__ISensitivityScalerEvents, scaleCookie);
}

// A subscriber that takes no call for a while, in another process or in another apartment of
// this one, holds up no other subscriber; it then gets its own events, in order.
TEST_F(VmMwSimEvents, AStalledSubscriberHoldsUpNoOther)
{
    // The same check runs for a subscriber in another process and for one on another thread here.
    for (bool ownProcess : {true, false}) {
        SCOPED_TRACE(ownProcess ? "process" : "apartment");
        std::unique_ptr<Probe> probe;
        std::unique_ptr<Apartment> apartment;
        if (ownProcess) {
            probe = std::make_unique<Probe>(std::to_wstring(kStallMs));
            ASSERT_TRUE(probe->Started());
            ASSERT_TRUE(probe->Listening());
        } else {
            apartment = std::make_unique<Apartment>(kStallMs);
            ASSERT_TRUE(apartment->Listening());
        }
        CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
        CSimSubscription subscription(recorder->Unknown());
        ASSERT_TRUE(subscription.Complete());

        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps. The
        // limit covers both raising the 25 events and hearing them, while the other subscriber is
        // still stalled.
        DWORD start = GetTickCount();
        std::vector<std::wstring> expected = RaiseMixedEvents(Control(), 20);
        ASSERT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 END"); }, 30000));
        EXPECT_LT(GetTickCount() - start, kPromptMs);
        EXPECT_EQ(expected, recorder->Events());

        expected.push_back(L"own thread");
        // Finish waits out the stall, so this shows that the delayed events were kept and
        // delivered in order.
        EXPECT_EQ(expected, ownProcess ? probe->Finish() : apartment->Finish());
    }
}

// A subscriber that never takes a call again holds up neither the others nor Reset; once its
// process has gone, its sinks are dropped.
TEST_F(VmMwSimEvents, ASubscriberThatHangsForGoodHoldsUpNoOther)
{
    Probe probe(L"forever");
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(probe.Listening());
    CComRef<CEventRecorder> recorder = CComRef<CEventRecorder>::Adopt(new CEventRecorder());
    auto subscription = std::make_unique<CSimSubscription>(recorder->Unknown());
    ASSERT_TRUE(subscription->Complete());
    LONG sinks = -1;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetSinkCount(IID__IApplicationEvent, &sinks));
    // One sink is the probe's and the other the recorder's.
    EXPECT_EQ(2, sinks);

    // The second round runs while the probe has still not taken the events of the first, so a
    // backlog must not slow the others either.
    for (int round = 0; round < 2; ++round) {
        DWORD start = GetTickCount();
        std::vector<std::wstring> expected = RaiseMixedEvents(Control(), 5);
        // The END of round one stays in the list, so searching for it would succeed at once in
        // round two. The total is awaited instead: 10 lines, then 20.
        ASSERT_TRUE(WaitFor([&] { return recorder->Events().size() == expected.size() * (round + 1); }, 30000));
        EXPECT_LT(GetTickCount() - start, kPromptMs);
        // Compares just this round's lines, the last ten.
        EXPECT_EQ(expected,
                  std::vector<std::wstring>(recorder->Events().end() - expected.size(), recorder->Events().end()));
    }

    probe.Kill();
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(1, L"AFTER"));
    // The ended probe's sink may go a little after the event is raised, so the count is polled
    // until the recorder's sink is left alone.
    EXPECT_TRUE(WaitFor(
        [&] { return SUCCEEDED(Control()->GetSinkCount(IID__IApplicationEvent, &sinks)) && sinks == 1; }, 10000));
    EXPECT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 AFTER"); }, 10000))
        << "the event reached no subscriber that is still there";

    // Reset is prompt beside a hung subscriber, and keeps every subscriber that is still there:
    // only the sinks of one that has ended go.
    Probe hung(L"forever");
    ASSERT_TRUE(hung.Started());
    ASSERT_TRUE(hung.Listening());
    // Gives the hung probe an event it will not take, so that Reset runs with a delivery to it
    // outstanding.
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(1, L"HELD"));
    ASSERT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 HELD"); }, 30000));
    Probe ended(L"0");
    ASSERT_TRUE(ended.Started());
    ASSERT_TRUE(ended.Listening());
    // Killed without unadvising, so that its sink is left behind for Reset to find.
    ended.Kill();
    ASSERT_HRESULT_SUCCEEDED(Control()->GetSinkCount(IID__IApplicationEvent, &sinks));
    // The recorder, the hung probe and the ended one. The ended one must still be counted here, or
    // the fall to 2 after Reset would prove nothing.
    ASSERT_EQ(3, sinks);
    DWORD start = GetTickCount();
    ASSERT_HRESULT_SUCCEEDED(Control()->Reset(7));
    EXPECT_LT(GetTickCount() - start, kPromptMs);
    ASSERT_HRESULT_SUCCEEDED(Control()->GetSinkCount(IID__IApplicationEvent, &sinks));
    EXPECT_EQ(2, sinks) << "the live subscribers are kept, the ended one's sink goes";
    // The count alone does not show that a kept sink still works, so one more event has to arrive.
    ASSERT_HRESULT_SUCCEEDED(Control()->RaiseApplicationEvent(1, L"RESET"));
    EXPECT_TRUE(WaitFor([&] { return recorder->Has(L"application 1 RESET"); }, 10000)) << "not heard after the reset";
}

} // namespace
