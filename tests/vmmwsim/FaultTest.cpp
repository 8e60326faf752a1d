// Fault injection, absent features and middleware, unplugging, the call log and the log file.
#include <string>
#include <vector>
#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimTest.h"

namespace {

class VmMwSimFaults : public SimTest
{};

TEST_F(VmMwSimFaults, AMethodFailsEveryTimeOrOnlyOnItsNthCall)
{
    CComRef<IProfile> profile = ActiveProfileOf(CSimClient::Device(0).Get());
    ASSERT_TRUE(profile);
    // The second argument picks the call to fail, counted from the injection on: with 2, the three
    // reads below give S_OK, E_ACCESSDENIED, S_OK.
    ASSERT_HRESULT_SUCCEEDED(Control()->InjectFault(L"IProfile::GetName", 2, E_ACCESSDENIED));
    CTaskMem<WCHAR> name;
    std::vector<HRESULT> results;
    for (int i = 0; i < 3; ++i)
        results.push_back(profile->GetName(name.Put()));
    EXPECT_EQ((std::vector<HRESULT>{S_OK, E_ACCESSDENIED, S_OK}), results);

    // Zero makes the fault permanent, so two reads in a row fail. 0x80004005 is the value of
    // E_FAIL, and the cast is needed because the literal is unsigned while HRESULT is signed.
    ASSERT_HRESULT_SUCCEEDED(Control()->InjectFault(L"IProfile::GetName", 0, static_cast<HRESULT>(0x80004005)));
    EXPECT_EQ(E_FAIL, profile->GetName(name.Put()));
    EXPECT_EQ(E_FAIL, profile->GetName(name.Put()));
    ASSERT_HRESULT_SUCCEEDED(Control()->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(profile->GetName(name.Put()));
    // A fault has to be a failure code; S_OK is refused as an argument.
    EXPECT_EQ(E_INVALIDARG, Control()->InjectFault(L"IProfile::GetName", 0, S_OK));
}

// A device may report what no setter takes; the answer is served, never saved, and ends with
// the faults.
TEST_F(VmMwSimFaults, AnInjectedAnswerIsServedUntilTheFaultsAreCleared)
{
    auto polling = FeatureOf<IPollingRate>(CSimClient::Device(1).Get());
    ASSERT_TRUE(polling);
    LONG code = 0;
    ASSERT_HRESULT_SUCCEEDED(polling->GetRate(&code));
    // The device's own code is read rather than assumed, so that the last check can tell that the
    // real value came back.
    const LONG own = code;
    // The setter refuses 3, so a 3 read later can only be the injected answer.
    EXPECT_EQ(E_INVALIDARG, polling->SetRate(3));
    ASSERT_HRESULT_SUCCEEDED(Control()->InjectAnswer(L"IPollingRate::GetRate", 3));
    ASSERT_HRESULT_SUCCEEDED(polling->GetRate(&code));
    EXPECT_EQ(3, code);
    CTaskMem<WCHAR> state;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetState(state.Put()));
    // The state text must not show the injected code, or a save would keep a value that the setter
    // refuses.
    EXPECT_EQ(nullptr, wcsstr(state.Get(), L"polling=\"3\""));
    // Answers can be injected for the getter here, but not for the setter, which has no value to
    // report.
    EXPECT_EQ(E_INVALIDARG, Control()->InjectAnswer(L"IPollingRate::SetRate", 3));
    ASSERT_HRESULT_SUCCEEDED(Control()->ClearFaults());
    ASSERT_HRESULT_SUCCEEDED(polling->GetRate(&code));
    EXPECT_EQ(own, code);
}

TEST_F(VmMwSimFaults, AbsentFeaturesAndAnAbsentMiddlewareFail)
{
    CComRef<IDevice> mouse = CSimClient::Device(1);
    CComRef<IProfile> profile = ActiveProfileOf(mouse.Get());
    ASSERT_HRESULT_SUCCEEDED(Control()->SetFeatureAbsent(L"IDPI", 1));
    // The two features are reached in different ways: IDPI is looked up as a feature of the
    // profile and comes back empty, while IMouse is asked of the device itself and gives
    // E_NOINTERFACE.
    ASSERT_HRESULT_SUCCEEDED(Control()->SetFeatureAbsent(L"IMouse", 1));
    EXPECT_FALSE(FeatureOf<IDPI>(profile.Get()));
    CComRef<IMouse> asMouse;
    EXPECT_EQ(E_NOINTERFACE, mouse->QueryInterface(IID_IMouse, asMouse.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(Control()->SetFeatureAbsent(L"IDPI", 0));
    EXPECT_TRUE(FeatureOf<IDPI>(profile.Get()));

    // The control object is a COM class of its own, so it can still be created while the device
    // manager can't. The call that brings the middleware back depends on this.
    ASSERT_HRESULT_SUCCEEDED(Control()->SetMiddlewareAbsent(1));
    CComRef<IDeviceManager> manager;
    EXPECT_HRESULT_FAILED(
        CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_ALL, IID_IDeviceManager, manager.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(Control()->SetMiddlewareAbsent(0));
    EXPECT_TRUE(CSimClient::Manager());
}

TEST_F(VmMwSimFaults, AnUnpluggedKeyboardIsNotListedAndItsObjectsFail)
{
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    // Taken while the keyboard is still plugged in, to see what happens to an object that outlives
    // its device's presence.
    auto mode = FeatureOf<IDeviceMode>(keyboard.Get());
    ASSERT_TRUE(mode);
    ASSERT_HRESULT_SUCCEEDED(Control()->SetDevicePresent(0, 0));
    DEVICE_INFO info = {};
    // The list closes up when a device goes: the mouse moves from index 1 to 0, and index 1 is
    // empty.
    ASSERT_HRESULT_SUCCEEDED(CSimClient::Device(0)->GetDeviceInfo(&info));
    CTaskMem<WCHAR> name(info.name);
    EXPECT_EQ(0x120u, info.productId) << "the mouse is now the first device";
    EXPECT_FALSE(CSimClient::Device(1));
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED), mode->SetMode(2));
    EXPECT_HRESULT_FAILED(Control()->RecordOnTheFly(1, 0));
    // The control's numbering does not shift with the list: 0 still means the keyboard here,
    // although Device(0) is the mouse by now.
    ASSERT_HRESULT_SUCCEEDED(Control()->SetDevicePresent(0, 1));
    // The object fetched before the unplugging works again; no new one has to be opened.
    EXPECT_HRESULT_SUCCEEDED(mode->SetMode(2));
}

TEST_F(VmMwSimFaults, TheCallLogListsMethodsInOrder)
{
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    // Cleared only after the keyboard is open, so that the calls made to open it stay out of the
    // expected text.
    ASSERT_HRESULT_SUCCEEDED(Control()->ClearCallLog());
    ASSERT_HRESULT_SUCCEEDED(Control()->InjectFault(L"IProfileManager::GetActiveProfile", 0, E_ACCESSDENIED));
    EXPECT_FALSE(ActiveProfileOf(keyboard.Get()));
    CTaskMem<WCHAR> log;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetCallLog(log.Put()));
    ASSERT_TRUE(log);
    std::wstring text = log.Get();
    // One line for each call, ended by a newline. A failed call carries its result, here
    // E_ACCESSDENIED as 0x80070005; a successful one has the name alone. The control's own
    // InjectFault call is not logged.
    EXPECT_EQ(L"IDevice::GetFeature\nIProfileManager::GetActiveProfile -> 0x80070005\n", text);
}

// The timed log carries the same calls, each stamped with the performance counter as this client
// reads it: the stamps fall between the client's own readings before and after the calls.
TEST_F(VmMwSimFaults, TheTimedCallLogStampsEachCallWithTheSharedCounter)
{
    auto counterMs = [] {
        LARGE_INTEGER frequency, counter;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&counter);
        // Multiplying as doubles before dividing keeps the fraction: 5,000,000 ticks at 10,000,000
        // a second are 500 ms.
        return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
    };
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    ASSERT_HRESULT_SUCCEEDED(Control()->ClearCallLog());
    const double before = counterMs();
    // Each read makes two logged calls, GetFeature and GetActiveProfile, so the two reads give
    // four stamps with the pause between the second and the third.
    EXPECT_TRUE(ActiveProfileOf(keyboard.Get()));
    Sleep(20);
    CComRef<IProfile> profile = ActiveProfileOf(keyboard.Get());
    const double after = counterMs();
    CTaskMem<WCHAR> plain, timed;
    ASSERT_HRESULT_SUCCEEDED(Control()->GetCallLog(plain.Put()));
    ASSERT_HRESULT_SUCCEEDED(Control()->GetTimedCallLog(timed.Put()));
    ASSERT_TRUE(plain && timed);

    std::wstring methods;
    std::vector<double> stamps;
    const std::wstring text = timed.Get();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find(L'\n', at);
        const size_t space = text.find(L' ', at);
        // Without a space, find gives npos, which is not below end, so a line lacking its stamp
        // fails here too.
        ASSERT_TRUE(end != std::wstring::npos && space < end) << "not a stamped line: " << text.substr(at);
        stamps.push_back(std::stod(text.substr(at, space - at)));
        // The length takes in the newline, so the pieces join up to the plain log. In "12.5 A::B"
        // plus newline, space is 4 and end is 9, and the five characters from 5 on are copied.
        methods += text.substr(space + 1, end - space);
        at = end + 1;
    }
    EXPECT_EQ(std::wstring(plain.Get()), methods);
    ASSERT_EQ(4u, stamps.size());
    EXPECT_LE(before, stamps.front());
    EXPECT_GE(after, stamps.back());
    for (size_t i = 1; i < stamps.size(); ++i)
        EXPECT_LE(stamps[i - 1], stamps[i]);
    EXPECT_GE(stamps[2] - stamps[1], 20.0) << "the pause between the two reads";
}

TEST_F(VmMwSimFaults, TheLogFileFollowsTheRegistrySetting)
{
    HKEY key = nullptr;
    // KEY_WOW64_64KEY picks the 64-bit view of the registry whatever the bitness of this test.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\VELMO", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, &key, nullptr));
    BYTE previous = 0;
    DWORD size = 1;
    // Remembers whether a value was there, so that the end can either restore it or delete the one
    // set here.
    bool had = RegQueryValueExW(key, L"LogEnabled", nullptr, nullptr, &previous, &size) == ERROR_SUCCESS;
    wchar_t profileFolder[MAX_PATH] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profileFolder, MAX_PATH);
    std::wstring logPath = std::wstring(profileFolder) + L"\\VmMwApi.log";
    // A log left by an earlier run would satisfy the first check without anything having been
    // written.
    DeleteFileW(logPath.c_str());

    BYTE enabled = 1;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"LogEnabled", 0, REG_BINARY, &enabled, 1));
    Sleep(1100); // the server reads the setting again at most once a second
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    EXPECT_TRUE(ActiveProfileOf(keyboard.Get()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(logPath.c_str()));

    enabled = 2;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"LogEnabled", 0, REG_BINARY, &enabled, 1));
    // The file from the first half has to go before the next calls, since the last check takes its
    // mere presence as a failure.
    DeleteFileW(logPath.c_str());
    Sleep(1100);
    EXPECT_TRUE(ActiveProfileOf(keyboard.Get()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(logPath.c_str())) << "bit 1 alone writes no file";

    if (had)
        RegSetValueExW(key, L"LogEnabled", 0, REG_BINARY, &previous, 1);
    else
        RegDeleteValueW(key, L"LogEnabled");
    RegCloseKey(key);
}

} // namespace
