// Not a timed test: prints what the configurator's start and its key display cost.
// - Cold start to the main window painted with its keys, against a bare dialog program started the
//   same way; the start-up's middleware calls and their round-trip floor; the goal line and the
//   margin to it; the configuration read and the page loading measured in this process.
// - A trace of the start seen from outside, in starts of their own so that watching costs the timed
//   starts nothing: the middleware's calls as its timed call log stamps them, the windows as they
//   are created (a window-event hook), shown, painted (no update region left) and idle.
// - The key page's windows against as many plain child windows, made in this process.
// - Time from a key hovered to its face repainted, idle and while an Apply of ten full profiles
//   runs.
#include "SimulatorFixture.h"
#include "TrayStandInFolder.h"

#include "tests/gui/GuiHarness.h"

#include "keyboard/Keyboard.h"
#include "keyboard/KorinConfig.h"
#include "framework/CWnd.h"
#include "skin/GUIItemList.h"
#include "skin/KeyboardLayoutManager.h"
#include "skin/LanguageState.h"
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include "middleware/TaskMem.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kTracedRuns = 3;
constexpr int kKeyPageRounds = 10;
constexpr int kFloorCalls = 200;
constexpr DWORD kStartMs = 30000;
constexpr LPCWSTR kMainWindowClass = L"SINGLE_INSTANCE_APP_KORIN_T2";
// Calls or window creations further apart than this many times their median spacing (and than
// kMinBurstGapMs) start a new burst of the trace: a busy machine stretches the bursts alike.
constexpr double kBurstGapFactor = 8;
constexpr double kMinBurstGapMs = 4;

double Now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Start to the first visible window of the class, then to idle (painted); the program is closed.
// atIdle, when given, runs once the program is idle and before it is closed.
bool TimeStart(const std::wstring& exe, bool fromDist, LPCWSTR windowClass, double* visibleMs, double* idleMs,
               const std::function<void()>& atIdle = nullptr)
{
    CTestProgram program;
    const double start = Now();
    if (!(fromDist ? program.Start(exe, {}, CTestProgram::DistPath(L"")) : program.Start(exe)))
        return false;
    WindowQuery query;
    query.className = windowClass;
    query.visibleOnly = true;
    if (!program.WaitForTopLevel(query, kStartMs))
        return false;
    *visibleMs = Now() - start;
    if (!program.WaitUntilIdle(kStartMs))
        return false;
    *idleMs = Now() - start;
    if (atIdle)
        atIdle();
    return program.Close(kStartMs);
}

// One moment of a traced start, in ms since the process was created.
struct TraceLine
{
    double ms;
    std::wstring what;
};

struct Trace
{
    double idleMs = 0;
    std::vector<TraceLine> lines;
};

// Windows created by the traced program, as the out-of-context hook hears of them.
struct CreatedWindow
{
    double ms;
    HWND window;
};
std::vector<CreatedWindow> g_created;

void CALLBACK OnWindowCreated(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_WINDOW && child == CHILDID_SELF)
        g_created.push_back({Now(), window});
}

// Whether the window and every window in it have painted what was invalid.
bool Painted(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && !Painted(child))
            return false;
    return true;
}

// Splits rising times into bursts, each as its first and last index.
std::vector<std::pair<size_t, size_t>> Bursts(const std::vector<double>& times)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    const double gap = std::max(kMinBurstGapMs, kBurstGapFactor * Median(gaps));
    std::vector<std::pair<size_t, size_t>> bursts;
    for (size_t i = 0; i < times.size(); ++i) {
        if (bursts.empty() || times[i] - times[i - 1] > gap)
            bursts.push_back({i, i});
        else
            bursts.back().second = i;
    }
    return bursts;
}

std::wstring Format(LPCWSTR format, ...)
{
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    vswprintf(text, 512, format, args);
    va_end(args);
    return text;
}

// The middleware's calls since start, from its timed call log, in bursts.
void AddCallBursts(IVmMwSimControl* control, double start, Trace* trace)
{
    CTaskMem<WCHAR> log;
    if (FAILED(control->GetTimedCallLog(log.Put())) || !log)
        return;
    std::vector<double> times;
    std::vector<std::wstring> methods;
    std::wstringstream lines(log.Get());
    std::wstring line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(L' ');
        if (space == std::wstring::npos)
            continue;
        times.push_back(std::stod(line.substr(0, space)) - start);
        methods.push_back(line.substr(space + 1));
    }
    for (const auto& burst : Bursts(times)) {
        const size_t count = burst.second - burst.first + 1;
        trace->lines.push_back(
            {times[burst.first],
             Format(L"middleware: %zu call%ls until %.0f ms, from %ls to %ls", count, count == 1 ? L"" : L"s",
                    times[burst.second], methods[burst.first].c_str(), methods[burst.second].c_str())});
    }
}

// The windows created since start, in bursts, each with the classes it made.
void AddWindowBursts(double start, HWND mainWindow, Trace* trace)
{
    std::vector<double> times;
    for (const CreatedWindow& created : g_created)
        times.push_back(created.ms - start);
    for (const auto& burst : Bursts(times)) {
        std::vector<std::pair<std::wstring, int>> classes;
        for (size_t i = burst.first; i <= burst.second; ++i) {
            const HWND window = g_created[i].window;
            const std::wstring name = window == mainWindow ? L"the main window"
                : IsWindow(window)                         ? WindowClass(window)
                                                           : L"(gone)";
            auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == name; });
            if (found == classes.end())
                classes.push_back({name, 1});
            else
                ++found->second;
        }
        std::wstring made;
        for (const auto& c : classes)
            made += (made.empty() ? L"" : L", ") + std::to_wstring(c.second) + L" " + c.first;
        trace->lines.push_back(
            {times[burst.first], Format(L"windows created until %.0f ms: %ls", times[burst.second], made.c_str())});
    }
}

// Starts the configurator with its windows and middleware calls watched, until it is painted and
// idle; the program is closed.
bool TraceStart(IVmMwSimControl* control, Trace* trace)
{
    g_created.clear();
    control->ClearCallLog();
    CTestProgram program;
    const double start = Now();
    if (!program.StartFromDist(L"FerroglintConfig.exe"))
        return false;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnWindowCreated,
                                               program.ProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    WindowQuery query;
    query.className = kMainWindowClass;
    query.visibleOnly = false;
    HWND window = nullptr;
    double visibleMs = -1, framePaintedMs = -1, paintedMs = -1;
    const bool painted = WaitFor(
        [&] {
            const double now = Now() - start;
            if (!window)
                window = program.FindTopLevel(query);
            if (!window || !IsWindowVisible(window))
                return !program.IsRunning();
            if (visibleMs < 0)
                visibleMs = now;
            if (framePaintedMs < 0 && !GetUpdateRect(window, nullptr, FALSE))
                framePaintedMs = now;
            if (framePaintedMs >= 0 && Painted(window))
                paintedMs = now;
            return paintedMs >= 0;
        },
        kStartMs, 2);
    const bool idle = painted && program.WaitUntilIdle(kStartMs);
    trace->idleMs = Now() - start;
    if (hook)
        UnhookWinEvent(hook);
    if (!idle)
        return false;

    trace->lines.push_back({0, L"process created"});
    AddCallBursts(control, start, trace);
    AddWindowBursts(start, window, trace);
    trace->lines.push_back({visibleMs, L"main window visible"});
    trace->lines.push_back({framePaintedMs, L"main window painted (its own update region empty)"});
    trace->lines.push_back({paintedMs, L"every window painted"});
    trace->lines.push_back({trace->idleMs, L"idle"});
    std::stable_sort(trace->lines.begin(), trace->lines.end(),
                     [](const TraceLine& a, const TraceLine& b) { return a.ms < b.ms; });
    return program.Close(kStartMs);
}

int CountDescendants(HWND parent)
{
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count += 1 + CountDescendants(child);
    return count;
}

// The key page loaded into a hidden window, its pictures cached, against creating as many plain
// child windows: the median of each over the rounds, and the number of windows.
void TimeKeyPage(LPCWSTR page, double* pageMs, double* plainMs, int* windows)
{
    std::vector<double> pageTimes, plainTimes;
    for (int round = 0; round <= kKeyPageRounds; ++round) {
        CWnd parent;
        if (!parent.CreateEx(0, nullptr, L"keys", WS_POPUP, CRect(0, 0, 960, 600), nullptr, 0))
            return;
        CGUIItemList items;
        double start = Now();
        LoadSkinPage(&items, page, &parent);
        const double loaded = Now() - start;
        *windows = CountDescendants(parent.m_hWnd);
        DestroyGUIItemList(&items);
        parent.DestroyWindow();

        start = Now();
        HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 960, 600, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        for (int i = 0; i < *windows; ++i)
            CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, (i % 30) * 30, (i / 30) * 20, 28, 18, plain,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        const double made = Now() - start;
        DestroyWindow(plain);
        // The first round fills the picture cache.
        if (round > 0) {
            pageTimes.push_back(loaded);
            plainTimes.push_back(made);
        }
    }
    *pageMs = Median(pageTimes);
    *plainMs = Median(plainTimes);
}

// The configurator starts the tray from its program folder on every start, and the tray stays: end it,
// so that it neither talks to the simulator during later tests nor holds this test's output open.
void EndTrayPrograms()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, L"FerroglintTray.exe") != 0)
            continue;
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, kStartMs);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

class ConfiguratorBench : public SimulatorTest
{
protected:
    // The configurator starts the tray from the installation folder the registry names: a stand-in
    // there, so that the figures are the configurator's own and not those of a tray starting beside it.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(InstallTrayStandIn(TempPath(L"bench-install")));
    }

    void TearDown() override
    {
        ForgetInstallFolder();
        EndTrayPrograms();
        SimulatorTest::TearDown();
    }

    // The configurator stores its settings as it runs.
    CRegistryKeyGuard m_settings{L"Software\\Velmo\\Ferroglint"};
};

TEST_F(ConfiguratorBench, StartUpAndKeyHover)
{
    std::vector<double> bareVisible, bareIdle, configVisible, configIdle;
    std::vector<std::wstring> startLog;
    for (int i = 0; i < kRuns; ++i) {
        double visible = 0, idle = 0;
        ASSERT_TRUE(TimeStart(BARE_DIALOG_EXE, false, L"#32770", &visible, &idle));
        bareVisible.push_back(visible);
        bareIdle.push_back(idle);
        Control()->ClearCallLog();
        // The start's calls are those made until it is idle; its closing calls are not part of it.
        ASSERT_TRUE(TimeStart(CTestProgram::DistPath(L"FerroglintConfig.exe"), true, kMainWindowClass, &visible, &idle,
                              [&] { startLog = Calls(); }));
        configVisible.push_back(visible);
        configIdle.push_back(idle);
    }
    const size_t startCalls = startLog.size();

    std::vector<Trace> traces(kTracedRuns);
    for (Trace& trace : traces)
        ASSERT_TRUE(TraceStart(Control(), &trace));
    std::sort(traces.begin(), traces.end(), [](const Trace& a, const Trace& b) { return a.idleMs < b.idleMs; });

    // The floor: one trivial middleware call, round trip, once the starts are over (right after a
    // start the programs it left winding down would slow the calls and lower the bar).
    const double floorStart = Now();
    for (int call = 0; call < kFloorCalls; ++call)
        DeviceMode();
    const double floorMs = (Now() - floorStart) / kFloorCalls;

    // The configurator's read and page loading, in this process.
    SetProgramFolder(CTestProgram::DistPath(L"").c_str());
    InitVocabularyTables();
    double readMs = 0;
    {
        CKorinConfig config;
        CKeyboard device;
        const double start = Now();
        device.LoadConfig(&config);
        config.SetDevice(&device);
        device.Transfer(&config, kTransferRead, kTransferReadAll);
        readMs = Now() - start;
    }
    // Each page as the configurator loads it at start; the first load also fills the resource
    // cache, so a second load of the window pages shows what they cost with their pictures cached.
    const LPCWSTR pageNames[] = {L"Language.xml", L"KeyboardLayout.xml", L"MainPage.xml",    L"AssignKeys.xml",
                                 L"KeysUS.xml",   L"ManageProfiles.xml", L"ManageMacros.xml"};
    const size_t kPages = sizeof(pageNames) / sizeof(pageNames[0]);
    double firstMs[kPages] = {}, cachedMs[kPages] = {};
    double pagesMs = 0;
    {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"pages", WS_POPUP, CRect(0, 0, 960, 600), nullptr, 0));
        // English, as the configurator selects it before it reads the languages.
        SetSelectedLanguageId(kFirstLanguageId);
        for (int round = 0; round < 2; ++round) {
            CGUIItemList items;
            // The language and layout lists register with process-wide state: loaded once.
            for (size_t i = round == 0 ? 0 : 2; i < kPages; ++i) {
                const double start = Now();
                LoadSkinPage(&items, pageNames[i], i < 2 ? nullptr : &parent);
                (round == 0 ? firstMs : cachedMs)[i] = Now() - start;
            }
            if (round == 0) {
                GetKeyboardLayoutManager().ClearSettings();
                ResetLanguageState();
            }
            DestroyGUIItemList(&items);
        }
        for (double ms : firstMs)
            pagesMs += ms;
    }
    double keyPageMs = 0, plainMs = 0;
    int keyPageWindows = 0;
    TimeKeyPage(L"KeysUS.xml", &keyPageMs, &plainMs, &keyPageWindows);

    std::printf("bare dialog:   visible %.0f ms, idle %.0f ms (median of %d)\n", Median(bareVisible), Median(bareIdle),
                kRuns);
    std::printf("configurator:  visible %.0f ms, painted with its keys and idle %.0f ms\n", Median(configVisible),
                Median(configIdle));
    std::printf("  start-up middleware calls %.0f per start, round trip %.2f ms (floor of the read %.0f ms)\n",
                double(startCalls), floorMs, floorMs * double(startCalls));
    std::printf("  in process: configuration read %.0f ms, page loading %.0f ms\n", readMs, pagesMs);
    // Which middleware methods the start-up calls, and how often.
    std::vector<std::pair<std::wstring, int>> byMethod;
    for (const std::wstring& call : startLog) {
        const std::wstring method = call.substr(0, call.find(L' '));
        auto found = std::find_if(byMethod.begin(), byMethod.end(), [&](const auto& m) { return m.first == method; });
        if (found == byMethod.end())
            byMethod.push_back({method, 1});
        else
            ++found->second;
    }
    std::wstring methods;
    for (const auto& m : byMethod)
        methods += L" " + m.first + L" " + std::to_wstring(m.second);
    std::printf("  start-up calls by method:%ls\n", methods.c_str());
    for (size_t i = 0; i < kPages; ++i)
        std::printf("    %-20ls %4.0f ms, again with its pictures cached %4.0f ms\n", pageNames[i], firstMs[i],
                    cachedMs[i]);
    const double goalMs = Median(bareIdle) + floorMs * double(startCalls) + 300;
    std::printf("  goal: %.0f ms <= bare %.0f + read floor %.0f + 300 ms = %.0f ms: %s by %.0f ms (%.2f of the line)\n",
                Median(configIdle), Median(bareIdle), floorMs * double(startCalls), goalMs,
                Median(configIdle) <= goalMs ? "within" : "missed", std::abs(goalMs - Median(configIdle)),
                Median(configIdle) / goalMs);
    std::printf("  trace of a start watched from outside (the median of %d by idle time, %.0f ms):\n", kTracedRuns,
                traces[traces.size() / 2].idleMs);
    for (const TraceLine& line : traces[traces.size() / 2].lines)
        std::printf("    %5.0f ms  %ls\n", line.ms, line.what.c_str());
    std::printf("key page: %d windows in %.1f ms, as many plain child windows %.1f ms: ratio %.2f (goal 2)\n",
                keyPageWindows, keyPageMs, plainMs, plainMs > 0 ? keyPageMs / plainMs : 0.0);

    // Key hover: ten profiles in the middleware, so that Apply writes ten full profiles.
    CComRef<IDeviceManager> manager;
    ASSERT_TRUE(SUCCEEDED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, __uuidof(IDeviceManager), manager.PutVoid())));
    CComRef<IDevice> device;
    ASSERT_TRUE(SUCCEEDED(manager->GetDevice(0, device.Put())));
    CComRef<IProfileManager> profiles;
    ASSERT_TRUE(SUCCEEDED(device->GetFeature(__uuidof(IProfileManager), profiles.PutVoid())));
    for (int i = 4; i <= 10; ++i) {
        CComRef<IProfile> profile;
        ASSERT_TRUE(SUCCEEDED(profiles->CreateProfile(profile.Put())));
        profile->SetName((L"Bench " + std::to_wstring(i)).c_str());
    }

    CTestProgram program;
    ASSERT_TRUE(program.StartFromDist(L"FerroglintConfig.exe"));
    WindowQuery query;
    query.className = kMainWindowClass;
    query.visibleOnly = true;
    HWND window = program.WaitForTopLevel(query, kStartMs);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(program.WaitUntilIdle(kStartMs));
    ASSERT_TRUE(BringToForeground(window));
    CSkinPage keys, assign, main;
    ASSERT_TRUE(keys.Load(L"KeysUS.xml") && assign.Load(L"AssignKeys.xml") && main.Load(L"MainPage.xml"));

    // The time from the pointer arriving on a key to the key's face changing under it, with the
    // pointer parked on the window's bottom edge in between.
    const POINT parked = ClientToScreenPoint(window, {20, 4});
    auto hoverMs = [&](LPCWSTR key) {
        RECT rect = {};
        keys.ItemRect(key, &rect);
        const POINT edge = ClientToScreenPoint(window, {rect.left + 1, (rect.top + rect.bottom) / 2});
        MoveMouse(parked);
        // The key's normal face: the edge pixel holds still once the pointer has left.
        COLORREF before = ScreenPixel(edge);
        WaitFor(
            [&] {
                const COLORREF now = ScreenPixel(edge);
                const bool still = now == before;
                before = now;
                return still;
            },
            1000, 50);
        const double start = Now();
        MoveMouse(ClientToScreenPoint(window, RectCentre(rect)));
        if (!WaitFor([&] { return ScreenPixel(edge) != before; }, 2000))
            return -1.0;
        return Now() - start;
    };
    const LPCWSTR hoverKeys[] = {L"BUTTON_KB_W", L"BUTTON_KB_E", L"BUTTON_KB_R", L"BUTTON_KB_T", L"BUTTON_KB_Y"};
    std::vector<double> idleHover, busyHover;
    for (LPCWSTR key : hoverKeys)
        idleHover.push_back(hoverMs(key));

    // A change, then Apply, and the same hovers while the write runs.
    ASSERT_TRUE(ClickItem(window, keys, L"BUTTON_KB_Q"));
    ASSERT_TRUE(
        WaitFor([&] { return IsWindowEnabled(assign.FindItemWindow(window, L"BUTTON_ASSIGNSELECT_DEFAULT")); }, 10000));
    ASSERT_TRUE(ClickItem(window, assign, L"BUTTON_ASSIGNSELECT_DEFAULT"));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main.FindItemWindow(window, L"BUTTON_APPLY")); }, 10000));
    Control()->ClearCallLog();
    const double applyStart = Now();
    ASSERT_TRUE(ClickItem(window, main, L"BUTTON_APPLY"));
    for (LPCWSTR key : hoverKeys)
        busyHover.push_back(hoverMs(key));
    const double hoversEnd = Now() - applyStart;
    std::printf("key hover to repaint: idle %.0f ms, during Apply of ten profiles %.0f ms (median of %zu; "
                "the hovers ended %.0f ms after Apply, %zu middleware calls written by then)\n",
                Median(idleHover), Median(busyHover), busyHover.size(), hoversEnd, Calls().size());
    program.Close(kStartMs);
}

} // namespace
