// Applies a large configuration (10 profiles with every key assigned, 50 macros of 100 events, 20
// programs) to the simulated middleware, and sets the write's time per middleware call against
// the bare round trip of middleware calls measured in the same run.
#include "tests/keyboard/KeyboardDefFixture.h"
#include "tests/gui/SimulatedMiddlewareTest.h"
#include "tests/vmmwsim/SimClient.h"

#include "keyboard/Keyboard.h"
#include "keyboard/KorinConfig.h"

#include "middleware/TaskMem.h"
#include "skin/KeyboardDef.h"
#include "tests/PreciseClock.h"

#include <cstdio>
#include <cwchar>
#include <sstream>
#include <string>

namespace {
const DWORD kWriteTailMs = 500;

template <class F> double MicrosecondsPerCall(int calls, F call)
{
    double start = PreciseMs();
    for (int i = 0; i < calls; ++i)
        call();
    return (PreciseMs() - start) * 1000.0 / calls;
}

void BuildLargeConfiguration(IKeyboardConfig& config)
{
    while (config.GetProfileCount() < 10)
        config.CreateProfile((L"Profile " + std::to_wstring(config.GetProfileCount() + 1)).c_str());
    const auto& keys = GetKeyboardDef().GetKeys();
    for (UINT p = 0; p < config.GetProfileCount(); ++p) {
        IKeyboardProfile* profile = config.GetProfile(p);
        WORD code = 0x02;
        for (const auto& key : keys) {
            KEYASSIGNMENT record = MakeKeyAssignment(kActionSingleKey);
            record.words[kKaCode] = code++ % 0x58 + 1;
            record.words[kKaModifiers] = p % 16;
            config.SetKeyAssignment(key.first, record, profile);
        }
    }
    for (int m = 0; m < 50; ++m) {
        CMacro* macro = config.AddMacro((L"Macro " + std::to_wstring(m)).c_str());
        for (int e = 0; e < 50; ++e) {
            DWORD make = 0x10 + e % 0x20;
            macro->GetEvents().push_back({e % 2 ? kMacroEventDelay : kMacroEventKey, e % 2 ? 20u : make, 0xFF});
            macro->GetEvents().push_back({kMacroEventKey, make, 0x01});
        }
    }
    for (int a = 0; a < 20; ++a)
        config.AddApp((L"C:\\Programs\\tool" + std::to_wstring(a) + L".exe").c_str());
}

// The write's middleware calls, from the simulator's timed log: how many, how many handed out an
// object (releasing the last reference to each costs one more round trip, which the log does not
// show), and where the time went. A call's share is the time from its start to the next call's:
// its round trip and the device layer's work before the next.
struct BLOCK_TIME
{
    const wchar_t* name;
    int calls = 0;
    double ms = 0;
};

struct WRITE_LOG
{
    int calls = 0;
    int objects = 0;
    double firstMs = 0;
    double lastMs = 0;
    // Connecting, the profiles with their keys, properties and lights, macros, programs, lighting
    // levels, the activation.
    BLOCK_TIME blocks[6]
        = {{L"connect"}, {L"profiles"}, {L"macros"}, {L"programs"}, {L"light levels"}, {L"activation"}};
};

size_t BlockOf(const std::wstring& method)
{
    static const struct
    {
        const wchar_t* prefix;
        size_t block;
    } kinds[] = {{L"DeviceManager::", 0},
                 {L"IDeviceManager::", 0},
                 {L"IDevice::GetDeviceInfo", 0},
                 {L"IProfileManager::SetActiveProfile", 5},
                 {L"IMacro", 2},
                 {L"IApplication", 3},
                 {L"IAPM", 4}};
    for (const auto& kind : kinds)
        if (method.compare(0, wcslen(kind.prefix), kind.prefix) == 0)
            return kind.block;
    return 1;
}

WRITE_LOG ReadWriteLog(IVmMwSimControl* control)
{
    static const wchar_t* const handOut[] = {L"IDeviceManager::GetDevice",
                                             L"IDevice::GetFeature",
                                             L"IProfile::GetFeature",
                                             L"IProfileManager::GetProfile",
                                             L"IProfileManager::CreateProfile",
                                             L"IMacroManager::GetMacro",
                                             L"IMacroManager::CreateMacro",
                                             L"IApplicationManager::GetApplication",
                                             L"IApplicationManager::CreateApplication",
                                             L"DeviceManager::CreateInstance"};
    WRITE_LOG log;
    CTaskMem<WCHAR> text;
    if (FAILED(control->GetTimedCallLog(text.Put())) || !text)
        return log;
    std::wstringstream lines(text.Get());
    std::wstring line;
    size_t previousBlock = 0;
    while (std::getline(lines, line)) {
        const size_t space = line.find(L' ');
        if (space == std::wstring::npos)
            continue;
        const double at = _wtof(line.substr(0, space).c_str());
        const std::wstring method = line.substr(space + 1);
        if (log.calls > 0) {
            log.blocks[previousBlock].ms += at - log.lastMs;
            ++log.blocks[previousBlock].calls;
        } else {
            log.firstMs = at;
        }
        log.lastMs = at;
        previousBlock = BlockOf(method);
        ++log.calls;
        for (const wchar_t* name : handOut) {
            // GetProfile also covers GetProfileById, and so on.
            if (method.compare(0, wcslen(name), name) == 0 && method.find(L" -> ") == std::wstring::npos) {
                ++log.objects;
                break;
            }
        }
    }
    // The last call's share is the end of the write, shown on its own.
    if (log.calls > 0)
        ++log.blocks[previousBlock].calls;
    return log;
}

// A write of the large configuration, reported against the bare round trip.
bool Run(IVmMwSimControl* control)
{
    if (!LoadUsKeyboard()) {
        printf("the generated US key files cannot be read\n");
        return false;
    }
    CKorinConfig config;
    CKeyboard device;
    device.LoadConfig(&config);
    device.Transfer(&config, kTransferRead, kTransferReadAll);
    BuildLargeConfiguration(config);

    CComRef<IDevice> keyboard = CSimClient::Device(0);
    CComRef<IProfile> active = ActiveProfileOf(keyboard.Get());
    auto mode = FeatureOf<IDeviceMode>(keyboard.Get());
    auto keys = FeatureOf<IKeyAssignments>(active.Get());
    if (!mode || !keys)
        return false;
    // An object handed out and released again: what the middleware costs for each object the write
    // is handed (a profile, a feature, a new macro or program), over and above a plain call.
    auto handOut = [&] {
        CComRef<IKeyAssignments> feature;
        active->GetFeature(__uuidof(IKeyAssignments), feature.PutVoid());
    };
    // The floor is measured before and after the write, as the machine's load may change.
    const int floorCalls = 1000;
    LONG value = 0;
    ASSIGNMENT_RECORD record = {1, 0x1E, 5, {0x1E}};
    MicrosecondsPerCall(100, [&] { mode->GetMode(&value); });
    double trivial = MicrosecondsPerCall(floorCalls, [&] { mode->GetMode(&value); });
    double assign = MicrosecondsPerCall(floorCalls, [&] { keys->SetAssignments(1, &record); });
    double object = MicrosecondsPerCall(floorCalls / 2, handOut);

    control->ClearCallLog();
    double start = PreciseMs();
    BOOL started = device.Transfer(&config, kTransferWrite, kTransferWriteAll);
    while (device.IsBusy())
        Sleep(1);
    double writeMs = PreciseMs() - start - kWriteTailMs;
    WRITE_LOG count = ReadWriteLog(control);

    trivial = (trivial + MicrosecondsPerCall(floorCalls, [&] { mode->GetMode(&value); })) / 2;
    assign = (assign + MicrosecondsPerCall(floorCalls, [&] { keys->SetAssignments(1, &record); })) / 2;
    object = (object + MicrosecondsPerCall(floorCalls / 2, handOut)) / 2;
    if (!started || count.calls <= 0)
        return false;
    double perCall = writeMs * 1000.0 / count.calls;
    double perRoundTrip = writeMs * 1000.0 / (count.calls + count.objects);
    printf("apply: %u profiles, %u macros, %u programs, %zu keys per profile\n", config.GetProfileCount(),
           config.GetMacroCount(), config.GetAppCount(), GetKeyboardDef().GetKeys().size());
    printf("middleware calls          %8d (and %d object releases)\n", count.calls, count.objects);
    printf("write time                %8.1f ms (the %lu ms tail excluded)\n", writeMs, kWriteTailMs);
    printf("write time per call       %8.1f us\n", perCall);
    printf("bare round trip GetMode   %8.1f us\n", trivial);
    printf("bare round trip SetAssignments (1 record) %8.1f us\n", assign);
    printf("write time per round trip %8.1f us (calls and releases)\n", perRoundTrip);
    printf("device layer over the SetAssignments floor: %+.0f %% per call, %+.0f %% per round trip\n",
           (perCall / assign - 1.0) * 100.0, (perRoundTrip / assign - 1.0) * 100.0);
    // The same calls made bare: each plain call at the SetAssignments floor, each object handed out at
    // the floor of a hand-out and its release.
    const double bareMs = ((count.calls - count.objects) * assign + count.objects * object) / 1000.0;
    printf("bare hand-out and release of an object %8.1f us\n", object);
    printf("the same calls made bare  %8.1f ms: device layer %+.0f %%\n", bareMs, (writeMs / bareMs - 1.0) * 100.0);
    printf("breakdown:\n  %-14s %8.1f ms (from the call to the first middleware call)\n", "start",
           count.firstMs - start);
    for (const BLOCK_TIME& block : count.blocks)
        printf("  %-14ls %8.1f ms %5d calls %8.1f us per call\n", block.name, block.ms, block.calls,
               block.calls ? block.ms * 1000.0 / block.calls : 0.0);
    printf("  %-14s %8.1f ms (from the last call to the end, the hold excluded)\n", "end",
           start + writeMs - count.lastMs);
    return true;
}
} // namespace

int wmain()
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    bool ran = false;
    {
        CComRef<IVmMwSimControl> control = CSimClient::Control();
        ran = control && SUCCEEDED(control->UseStateFile(TempPath(L"keyboard-bench.xml").c_str()))
            && SUCCEEDED(control->Reset(11)) && Run(control.Get());
    }
    CoUninitialize();
    return ran ? 0 : 1;
}
