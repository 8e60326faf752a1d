/*
 * Runs the real tray program against the simulated middleware and watches it from outside. SetUp
 * pins the interfaces and names an installation folder in the settings, StartTray launches the
 * program and waits for its dialog and event sinks, and TearDown closes it and removes what was
 * installed. In between, tests post messages to m_dialog, run a control tool for device events,
 * and read the process list and a log file to see what was started. StartTray must therefore come
 * before anything that posts to the dialog.
 */
#include "TrayProgramFixture.h"

#include "SysTray/TrayNotifyIcon.h"

#include "middleware/AssignmentRecord.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>

namespace {

std::wstring TempFolder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the name follows directly.
    return std::wstring(temp) + name;
}

std::wstring ImagePath(HANDLE process)
{
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = _countof(path);
    // size goes in as the buffer's length and comes back as the path's, without the terminator. A
    // failed query gives an empty path, which matches no image.
    return QueryFullProcessImageNameW(process, 0, path, &size) ? std::wstring(path, size) : std::wstring();
}

// Calls visit(process, image path) for every process that can be opened to be ended.
template <class F> void ForEachProcess(F visit)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the structure's size is set first.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The test's own process is left out, so that a match can never end the test itself.
        if (entry.th32ProcessID == GetCurrentProcessId())
            continue;
        // The rights cover what the visitors do: read the image path, end the process and wait for
        // it. A process that refuses one of them is passed over.
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                     entry.th32ProcessID);
        if (!process)
            continue;
        visit(process, ImagePath(process));
        // The handle is closed right after the visit, so a visitor must not keep it.
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// Ends every process whose image matches, and waits for each to be gone.
template <class F> void EndProcesses(F matches)
{
    ForEachProcess([&](HANDLE process, const std::wstring& path) {
        if (!matches(path))
            return;
        TerminateProcess(process, 1);
        // TerminateProcess returns before the process is gone, and its image file cannot be
        // deleted until then. The wait ends after five seconds at the latest.
        WaitForSingleObject(process, 5000);
    });
}

} // namespace

void TrayProgram::PinInterfaces()
{
    // The interface itself is held, not the object's identity: each interface has a stub of its own.
    auto pin = [this](IUnknown* object, REFIID iid) -> IUnknown* {
        CComRef<IUnknown> held;
        if (!object || FAILED(object->QueryInterface(iid, held.PutVoid())))
            return nullptr;
        // m_pins owns the reference; the pointer returned is only borrowed and holds as long as
        // the pin does.
        m_pins.push_back(held);
        return held.Get();
    };
    // ofProfile chooses the cast, which is not checked: owner must be an IProfile when it is true
    // and an IDevice when it is false. A feature that is not there leaves held empty and adds no
    // pin.
    auto feature = [this](IUnknown* owner, REFIID iid, bool ofProfile) -> IUnknown* {
        CComRef<IUnknown> held;
        if (ofProfile && owner)
            static_cast<IProfile*>(owner)->GetFeature(iid, held.PutVoid());
        else if (owner)
            static_cast<IDevice*>(owner)->GetFeature(iid, held.PutVoid());
        if (held)
            m_pins.push_back(held);
        return held.Get();
    };
    IDevice* device = Keyboard();
    pin(device, __uuidof(IDeviceIds));
    for (REFIID iid :
         {__uuidof(IMacroManager), __uuidof(IDeviceMode), __uuidof(IOTFMacroRecording), __uuidof(IApplicationManager)})
        feature(device, iid, false);
    CComRef<IProfileManager> profiles = Profiles();
    CComRef<IProfile> profile;
    // With no profile at index 0 the method ends here, with the device's interfaces pinned and
    // nothing further.
    if (!profiles || FAILED(profiles->GetProfile(0, profile.Put())))
        return;
    pin(profiles.Get(), __uuidof(IProfileManager));
    pin(profile.Get(), __uuidof(IProfile));
    // The cast holds because the pointer came from a query for this very interface.
    if (auto* container = static_cast<IConnectionPointContainer*>(pin(profiles.Get(), IID_IConnectionPointContainer))) {
        CComRef<IConnectionPoint> point;
        if (SUCCEEDED(container->FindConnectionPoint(__uuidof(_IProfileManagerEvents), point.Put())))
            pin(point.Get(), IID_IConnectionPoint);
    }
    for (REFIID iid : {__uuidof(IProfileProperties), __uuidof(IKeyAssignments)})
        feature(profile.Get(), iid, true);
    if (auto* leds = static_cast<ILEDCollection*>(feature(profile.Get(), __uuidof(ILEDCollection), true))) {
        CComRef<ILED> led;
        if (SUCCEEDED(leds->GetLED(0, led.Put())))
            for (REFIID iid : {__uuidof(ILED), __uuidof(ILEDColor), __uuidof(ILEDEffect), __uuidof(ILEDBrightness)})
                pin(led.Get(), iid);
    }
    CComRef<IMacroManager> macros;
    CComRef<IMacro> macro;
    if (SUCCEEDED(device->GetFeature(__uuidof(IMacroManager), macros.PutVoid()))
        && SUCCEEDED(macros->GetMacro(0, macro.Put())))
        pin(macro.Get(), __uuidof(IMacro));
}

void TrayProgram::SetUp()
{
    TraySimTest::SetUp();
    // A failed ASSERT in the base class returns only from its own SetUp, so the failure has to be
    // asked for here.
    if (HasFatalFailure())
        return;
    PinInterfaces();
    m_installDir = TempFolder(L"tray-program-install");
    CreateDirectoryW(m_installDir.c_str(), nullptr);
    m_logPath = InstallFile(L"started.txt");
    // A log left by an earlier run would make StandInLog report programs this test never started.
    DeleteFileW(m_logPath.c_str());
    // The setting ends in a backslash, while m_installDir has none and InstallFile adds it.
    ASSERT_TRUE(m_settings.SetText(L"InstallDir", m_installDir + L"\\"));
}

void TrayProgram::TearDown()
{
    // The tray by its own close, so that its icon leaves the system's tray with it.
    if (m_dialog && m_tray.IsRunning()) {
        // Posted and not sent, so that a tray that does not answer cannot hold up the test;
        // Terminate below then ends it.
        PostMessageW(m_dialog, WM_CLOSE, 0, 0);
        m_tray.WaitForExit(kStepMs);
    }
    m_tray.Terminate();
    // With the backslash the prefix comparison matches only files inside the folder, not a
    // neighbour whose name merely begins the same.
    const std::wstring installed = m_installDir + L"\\";
    const std::wstring dist = CTestProgram::DistPath(L"");
    EndProcesses([&](const std::wstring& path) {
        return _wcsnicmp(path.c_str(), installed.c_str(), installed.size()) == 0
            || SamePath(path, dist + L"FerroglintConfig.exe") || SamePath(path, dist + L"FerroglintTray.exe");
    });
    // Files go after the processes that ran from them, and the folder last, since RemoveDirectoryW
    // takes only an empty one.
    for (const wchar_t* name : {L"started.txt", L"FerroglintConfig.exe", L"TrayLaunched.exe"})
        DeleteFileW(InstallFile(name).c_str());
    RemoveDirectoryW(m_installDir.c_str());
    m_pins.clear();
    TraySimTest::TearDown();
}

void TrayProgram::RestartMiddleware()
{
    // Let go while the middleware still answers: a reference to an ended one is let go slowly.
    m_pins.clear();
    TraySimTest::RestartMiddleware();
    PinInterfaces();
}

void TrayProgram::StartTray()
{
    ASSERT_TRUE(m_tray.StartFromDist(L"FerroglintTray.exe", {}, {L"TRAY_STANDIN_LOG=" + m_logPath}));
    WindowQuery dialog;
    // The system's window class for dialogs.
    dialog.className = L"#32770";
    m_dialog = m_tray.WaitForTopLevel(dialog, kStartMs);
    ASSERT_NE(m_dialog, nullptr) << "no main dialog";
    // A test that raised an event before the sinks are there would find nobody listening. The idle
    // wait then lets the tray finish its start.
    ASSERT_TRUE(WaitFor([&] { return SinksAdvised(1); }, kStartMs)) << "not listening to the middleware";
    ASSERT_TRUE(m_tray.WaitUntilIdle(kStepMs));
}

bool TrayProgram::SinksAdvised(LONG each) const
{
    // Exact counts, so 0 means that all three kinds are gone and 1 that none is missing or
    // doubled.
    return SinkCount(__uuidof(_IProfileManagerEvents)) == each && SinkCount(__uuidof(_IOTFMacroRecordingEvents)) == each
        && SinkCount(__uuidof(_IApplicationEvent)) == each;
}

int TrayProgram::Ctl(const std::wstring& arguments)
{
    CTestProgram ctl;
    // -1 stands both for a tool that did not start and for one that did not end in time.
    if (!ctl.Start(VMMWCTL_EXE, arguments))
        return -1;
    // Pumping: the tool's device notices are sent to every window, this process's too.
    if (!WaitFor([&] { return !ctl.IsRunning(); }, kStartMs))
        return -1;
    DWORD exitCode = DWORD(-1);
    ctl.WaitForExit(0, &exitCode);
    return int(exitCode);
}

HWND TrayProgram::OpenMenuWindow() const
{
    WindowQuery menu;
    // The system's window class for menus. Only a visible one counts, so a closed menu is not
    // taken for an open one.
    menu.className = L"#32768";
    menu.visibleOnly = true;
    return m_tray.FindTopLevel(menu);
}

HWND TrayProgram::OpenMenu()
{
    // The message a click on the icon brings, with the icon's id and the mouse message. It is
    // posted because a sent one could return only when the menu closes.
    PostMessageW(m_dialog, CTrayNotifyIcon::kCallbackMessage, CTrayNotifyIcon::kIconId, WM_RBUTTONUP);
    HWND menu = nullptr;
    // Painted: the menu's loop answers too.
    if (WaitFor([&] { return (menu = OpenMenuWindow()) != nullptr; }, kStepMs))
        m_tray.WaitUntilIdle(kStepMs);
    return menu;
}

void TrayProgram::PostMenuKey(HWND menu, WORD virtualKey)
{
    PostMessageW(menu, WM_KEYDOWN, virtualKey, 0);
}

POINT TrayProgram::IconCentre() const
{
    POINT none = {-1, -1};
    // The window class is the one Wine uses for a tray of its own; where there is none the icon
    // counts as not shown.
    HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    if (!tray)
        return none;
    // Raised so that no other window covers the icon, without activating it, which would change
    // the foreground window.
    SetWindowPos(tray, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The icon added last stands rightmost: ours, since an icon of an ended program may linger.
    HWND ours = nullptr;
    for (HWND icon : Descendants(tray, WindowQuery{L"__winex11_tray_icon", std::wstring(), WindowQuery::kAnyId, true}))
        if (!ours || ScreenRect(icon).left > ScreenRect(ours).left)
            ours = icon;
    if (!ours)
        return none;
    const POINT centre = RectCentre(ScreenRect(ours));
    // The icon counts as shown only if it is the window on top at its own centre.
    return WindowFromPoint(centre) == ours ? centre : none;
}

std::vector<std::wstring> TrayProgram::MakeProfiles(int count)
{
    std::vector<std::wstring> names;
    CComRef<IProfileManager> profiles = Profiles();
    CComRef<IProfile> profile;
    // Index 0 is deleted again and again, counting on the next profile to move there, until none
    // is left.
    while (profiles && SUCCEEDED(profiles->GetProfile(0, profile.Put())) && profile)
        EXPECT_TRUE(SUCCEEDED(profiles->DeleteProfile(profile.Get())));
    for (int i = 0; i < count; ++i) {
        names.push_back(L"Profile " + std::to_wstring(i + 1));
        EXPECT_TRUE(SUCCEEDED(profiles->CreateProfile(profile.Put()))
                    && SUCCEEDED(profile->SetName(names.back().c_str())));
        if (i == 0) {
            EXPECT_TRUE(SUCCEEDED(profiles->SetActiveProfile(profile.Get())));
        }
    }
    // Compares order as well as names, so a profile left over or out of place is noticed here and
    // not later in the test.
    EXPECT_EQ(ProfileNames(), names);
    return names;
}

void TrayProgram::BindLaunchKey(const wchar_t* profile, ULONG key, const std::wstring& path)
{
    CComRef<IApplicationManager> programs;
    CComRef<IApplication> program;
    ASSERT_TRUE(SUCCEEDED(Keyboard()->GetFeature(__uuidof(IApplicationManager), programs.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(programs->CreateApplication(program.Put())));
    ASSERT_TRUE(SUCCEEDED(program->SetName(path.c_str())));
    // The key's record holds only the program's id, so the entry must exist before the record can
    // be filled.
    GUID id = {};
    ASSERT_TRUE(SUCCEEDED(program->GetId(&id)));
    ASSIGNMENT_RECORD record = {};
    record.key = key;
    record.type = kRecordLaunch;
    SetRecordField(record, kRecordId, id);
    CComRef<IKeyAssignments> keys;
    CComRef<IProfile> target = FindProfile(profile);
    ASSERT_TRUE(target && SUCCEEDED(target->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(keys->SetAssignments(1, &record)));
}

void TrayProgram::BindLaunchedStandIn(ULONG key)
{
    // FALSE lets the copy replace a file of that name.
    ASSERT_TRUE(CopyFileW(TRAY_STAND_IN, LaunchedStandIn().c_str(), FALSE));
    BindLaunchKey(L"Default", key, LaunchedStandIn());
}

bool TrayProgram::WaitForLaunchedStandIn() const
{
    return WaitFor([&] { return StandInLog().find(L"TrayLaunched.exe") != std::wstring::npos; }, kStepMs);
}

HWND TrayProgram::StartStandIn(CTestProgram* program, const std::wstring& exe, const std::wstring& title)
{
    // The quotes keep a title with spaces one argument.
    if (!program->Start(exe, L"\"" + title + L"\""))
        return nullptr;
    WindowQuery window;
    window.title = title;
    window.visibleOnly = true;
    return program->WaitForTopLevel(window, kStepMs);
}

std::wstring TrayProgram::StandInLog() const
{
    std::wstring text;
    HANDLE file = CreateFileW(m_logPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    wchar_t buffer[1024];
    DWORD read = 0;
    // ReadFile counts bytes and the text is in wide characters, so 2048 bytes read append 1024
    // characters.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read / sizeof(wchar_t));
    CloseHandle(file);
    return text;
}

int TrayProgram::RunningFrom(const std::wstring& path)
{
    int count = 0;
    ForEachProcess([&](HANDLE process, const std::wstring& image) {
        // A process that has ended can stay listed while somebody holds a handle to it. A wait of
        // zero that times out shows that it still runs.
        if (SamePath(image, path) && WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
            ++count;
    });
    return count;
}

void TrayProgram::DrainTrayInput(int inputs) const
{
    // Two rounds more than inputs, so DrainTrayInput(2) sends four messages. A send that times out
    // is not reported, which is why callers wait for the idle tray afterwards.
    for (int i = 0; i < inputs + 2; ++i) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(m_dialog, WM_NULL, 0, 0, SMTO_NORMAL, kStepMs, &result);
    }
}

int CountScreenColour(const RECT& rect, COLORREF colour)
{
    const std::vector<COLORREF> pixels = ScreenPixels(rect);
    // Only exact matches count, so the blended edge pixels of smoothed text are left out.
    return int(std::count(pixels.begin(), pixels.end(), colour));
}
