/*
 * Carries out one command line against the simulated middleware and returns the process's exit
 * code: 0 for success, 1 for a failure, 2 for wrong usage. Run connects m_control first, and the
 * other methods rely on that; it then picks the command by its name and argument count. Many
 * commands are a single call on the control interface. Activate and SetMode instead go through the
 * device manager, as a client of the middleware would, while Status, Keys and the device notice
 * read the state's XML.
 */
#include "vmmwsim/VmMwCtl.h"
#include "middleware/AssignmentRecord.h"
#include <dbt.h>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <pugixml.hpp>
#include "vmmwsim/SimKeyTable.h"
#include "vmmwsim/SimStateXml.h"
#include "VmMwApi.h"

namespace {

// Reads decimal, 0x hexadecimal or, with a leading 0, octal, so "010" is 8. The range covers
// signed and unsigned 32-bit numbers, so that an HRESULT can be typed as it is usually written:
// 0x80004005 is accepted and becomes -2147467259. On failure value is left as it was, which
// callers use to keep their defaults.
bool ParseNumber(const std::wstring& text, LONG& value)
{
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    long long number = wcstoll(text.c_str(), &end, 0);
    // Anything after the digits, as in "12x", is refused. A number too long for 64 bits is clamped
    // by wcstoll and then fails the range test.
    if (*end || number < -0x80000000LL || number > 0xFFFFFFFFLL)
        return false;
    value = static_cast<LONG>(number);
    return true;
}

// The number is both the device index given to the control interface and the position of the
// Device element in the state's XML. -1 means the name is unknown.
LONG DeviceNumber(const std::wstring& name)
{
    if (name == L"keyboard")
        return 0;
    if (name == L"mouse")
        return 1;
    return -1;
}

// A line of any length: a fixed buffer would cut a long name's line off before its end.
template <class... Args> std::wstring Format(const wchar_t* format, Args... args)
{
    // swprintf gives a negative result both for a buffer that is too small and for text it cannot
    // convert. Doubling from 256 characters cures the first; this limit ends the loop for the
    // second, and the result is then empty.
    constexpr size_t kLongest = size_t(1) << 24;
    std::wstring text(256, L'\0');
    for (; text.size() <= kLongest; text.resize(text.size() * 2)) {
        const int length = swprintf(&text[0], text.size(), format, args...);
        if (length >= 0 && static_cast<size_t>(length) < text.size()) {
            text.resize(static_cast<size_t>(length));
            return text;
        }
    }
    return std::wstring();
}

// The text goes out as UTF-8 bytes, so names are not squeezed through the locale's code page.
void Print(const std::wstring& text)
{
    std::string utf8 = CSimStateXml::ToUtf8(text);
    fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void PrintError(const std::wstring& text)
{
    std::string utf8 = CSimStateXml::ToUtf8(L"vmmwctl: " + text + L"\n");
    fwrite(utf8.data(), 1, utf8.size(), stderr);
}

// The system's words for a failure, without their line end.
std::wstring Reason(HRESULT hr)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores a pointer to its own buffer here,
    // which is why the address is cast and LocalFree follows. When no text is found the pointer
    // stays null, which LocalFree accepts, and the code is shown in hexadecimal.
    wchar_t* text = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring reason
        = length && text ? std::wstring(text, length) : Format(L"0x%08lX", static_cast<unsigned long>(hr));
    LocalFree(text);
    // The closing full stop goes too, so the words can end an error line of the tool's own.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return reason;
}

// A missing attribute reads as an empty string, because pugixml answers with an empty attribute
// instead of failing.
std::wstring Text(const pugi::xml_node& node, const char* name)
{
    return CSimStateXml::FromUtf8(node.attribute(name).value());
}

// Returns either a fixed text or buffer itself, so buffer must outlive the use of the result.
// Types without a case of their own are shown by number.
const wchar_t* RecordText(const ASSIGNMENT_RECORD& record, wchar_t* buffer, size_t size)
{
    const ULONG action = GetRecordField(record, kRecordAction);
    switch (record.type) {
    case kRecordNotMapped: return L"not mapped";
    case kRecordMouse: swprintf(buffer, size, L"mouse function %lu", action); return buffer;
    case kRecordMacro: return L"macro";
    case kRecordProfile: swprintf(buffer, size, L"profile switch %lu", action); return buffer;
    case kRecordDpi: swprintf(buffer, size, L"DPI %lu", action); return buffer;
    case kRecordSingleKey:
        swprintf(buffer, size, L"single key 0x%02X", static_cast<unsigned>(GetRecordField(record, kRecordMakeCode)));
        return buffer;
    case kRecordAdvanced: return L"advanced";
    case kRecordMacroRepeat:
        swprintf(buffer, size, L"macro, repeat mode %u", GetRecordField(record, kRecordRepeatMode));
        return buffer;
    case kRecordLaunch: return L"launch program";
    default: swprintf(buffer, size, L"type %lu", record.type); return buffer;
    }
}

} // namespace

// Returns the exit code for wrong usage, so a caller can end with "return Usage()". Run ignores
// that value when help was asked for.
int CVmMwCtl::Usage()
{
    Print(L"usage: vmmwctl <command> [arguments]\n"
          L"  status                        devices, profiles (* active), macros, programs\n"
          L"  keys [index|name]             a keyboard profile's key assignments (default: the active one)\n"
          L"  activate <index|name>         make a keyboard profile the active one\n"
          L"  mode <1|2|3>                  keyboard mode: normal, default, driver\n"
          L"  layout <code>                 the keyboard's layout code (1 US, 3 German), kept in its state\n"
          L"  switch [index]                the keyboard's own profile key (default: next)\n"
          L"  plug|unplug <keyboard|mouse>  ... and tell every window, as the system would\n"
          L"  otf start|end|cancel          the keyboard's on-the-fly recording sequence\n"
          L"  otf assign <key>              ... assigned to a key code (make | prefix form << 16)\n"
          L"  press <key>                   press a key bound to a program\n"
          L"  app-event <action> [path]     raise an application event\n"
          L"  redirect <msg> <wparam> <lparam>  a keyboard message for redirection\n"
          L"  dpi <x> <y> | stage <n> | scale <x> <y>   the mouse's own buttons\n"
          L"  fault <method> <hresult> [nth]  make a method fail (every call, or its nth call)\n"
          L"  answer <method> <value>       a getter's answer, taken or not by its setter\n"
          L"  absent|present <feature>|middleware  remove or restore a feature or the middleware\n"
          L"  clear-faults\n"
          L"  log [clear]                   the call log\n"
          L"  state                         the whole state as XML\n"
          L"  state-file [path]             show, or switch to, the state file\n"
          L"  reset [seed]                  the devices back to their default state; faults stay, and\n"
          L"                                programs that listen to events go on hearing them\n"
          L"  shutdown                      end the server\n");
    return 2;
}

// Turns a call's outcome into an exit code and reports a failure on stderr. Any success code,
// S_FALSE included, gives 0.
int CVmMwCtl::Result(HRESULT hr)
{
    if (FAILED(hr)) {
        fprintf(stderr, "vmmwctl: failed with 0x%08lX\n", static_cast<unsigned long>(hr));
        return 1;
    }
    return 0;
}

int CVmMwCtl::PrintText(HRESULT hr, const CTaskMem<WCHAR>& text)
{
    if (SUCCEEDED(hr) && text)
        Print(text.Get());
    return Result(hr);
}

// Fetches the state as UTF-8, the form in which the callers hand it to pugixml. A failure has
// already been reported when this returns false, so callers only have to stop.
bool CVmMwCtl::LoadState(std::string& xml)
{
    CTaskMem<WCHAR> text;
    HRESULT hr = m_control->GetState(text.Put());
    if (FAILED(hr)) {
        Result(hr);
        return false;
    }
    xml = CSimStateXml::ToUtf8(text.Get());
    return true;
}

int CVmMwCtl::Status()
{
    std::string xml;
    if (!LoadState(xml))
        return 1;
    pugi::xml_document document;
    document.load_string(xml.c_str());
    CTaskMem<WCHAR> file;
    // A failure here only leaves the line out; the devices are still listed.
    if (SUCCEEDED(m_control->GetStateFile(file.Put())))
        Print(L"state file: " + std::wstring(file.Get()) + L"\n");
    for (pugi::xml_node device : document.document_element().children("Device")) {
        // The minor firmware number is padded to two digits: major 1 and minor 5 show as 1.05.
        Print(Format(L"%ls %ls (product 0x%X), %ls, firmware %ls.%02d, mode %ls, layout %ls\n",
                     Text(device, "kind").c_str(), Text(device, "name").c_str(), device.attribute("product").as_uint(),
                     device.attribute("present").as_int() ? L"plugged in" : L"unplugged",
                     Text(device, "firmwareMajor").c_str(), device.attribute("firmwareMinor").as_int(),
                     Text(device, "mode").c_str(), Text(device, "layout").c_str()));
        // The active profile is recognised by its id, not its name. The index printed beside each
        // profile counts from 0 in document order, and Keys counts the same way.
        std::wstring active = Text(device, "activeProfile");
        int index = 0;
        for (pugi::xml_node profile : device.children("Profile")) {
            Print(Format(L"  %lc profile %d: %ls  %ls  flags %ls%ls%ls\n", Text(profile, "id") == active ? L'*' : L' ',
                         index++, Text(profile, "name").c_str(), Text(profile, "id").c_str(),
                         Text(profile, "flags").c_str(), Text(profile, "app").empty() ? L"" : L"  program ",
                         Text(profile, "app").c_str()));
        }
        for (pugi::xml_node macro : device.children("Macro")) {
            // Event elements are counted by walking them, as the node range has no size of its
            // own.
            Print(Format(
                L"    macro %ls  %ls  %d events\n", Text(macro, "name").c_str(), Text(macro, "id").c_str(),
                static_cast<int>(std::distance(macro.children("Event").begin(), macro.children("Event").end()))));
        }
        for (pugi::xml_node application : device.children("Application")) {
            Print(
                Format(L"    program %ls  %ls\n", Text(application, "path").c_str(), Text(application, "id").c_str()));
        }
    }
    return 0;
}

// Joins two sources: the chosen profile's stored records and the simulator's key table. The table
// sets the order and the extent of the list, and the records only fill in what differs from the
// default.
int CVmMwCtl::Keys(const std::vector<std::wstring>& args)
{
    std::string xml;
    if (!LoadState(xml))
        return 1;
    pugi::xml_document document;
    document.load_string(xml.c_str());
    // The first Device element is the keyboard, in line with its number 0 in DeviceNumber.
    pugi::xml_node keyboard = document.document_element().child("Device");
    pugi::xml_node chosen;
    // args[0] is the command itself, so two entries mean one argument.
    if (args.size() > 2)
        return Usage();
    // A profile by its index or, as activate takes it, by its name; the active one without either.
    const std::wstring which = args.size() > 1 ? args[1] : std::wstring();
    LONG wanted = -1;
    // Text that reads as a number is taken as an index, so a profile named "2" cannot be chosen by
    // that name here. Empty text is no number and selects the active profile below.
    const bool byIndex = ParseNumber(which, wanted);
    LONG index = 0;
    for (pugi::xml_node profile : keyboard.children("Profile")) {
        const bool match = which.empty() ? Text(profile, "id") == Text(keyboard, "activeProfile")
            : byIndex                    ? index == wanted
                                         : Text(profile, "name") == which;
        ++index;
        // The first match wins when several profiles share a name.
        if (match && !chosen)
            chosen = profile;
    }
    if (!chosen) {
        fprintf(stderr, "vmmwctl: no such profile\n");
        return 1;
    }
    Print(L"profile " + Text(chosen, "name") + L"\n");
    // Keyed by key code for the lookup below; if a key occurs twice, its later record replaces the
    // earlier one.
    std::map<ULONG, ASSIGNMENT_RECORD> assigned;
    for (pugi::xml_node key : chosen.children("Key")) {
        ASSIGNMENT_RECORD record = {};
        const char* hex = key.attribute("record").value();
        // Two hexadecimal digits make one byte, in memory order: "1A05" sets byte 0 to 0x1A and
        // byte 1 to 0x05. Short text ends the loop early and leaves the remaining bytes zero. The
        // first digit is tested before the second, so nothing past the terminator is read.
        for (size_t i = 0; i < sizeof(record) && hex[2 * i] && hex[2 * i + 1]; ++i) {
            char pair[3] = {hex[2 * i], hex[2 * i + 1], 0};
            reinterpret_cast<BYTE*>(&record)[i] = static_cast<BYTE>(strtoul(pair, nullptr, 16));
        }
        assigned[record.key] = record;
    }
    for (size_t i = 0; i < CSimKeyTable::Count(); ++i) {
        const SimKey& key = CSimKeyTable::Keys()[i];
        ULONG code = CSimKeyTable::KeyCode(key);
        auto it = assigned.find(code);
        // RecordText may return this buffer, so it has to live until the line has been printed.
        wchar_t buffer[64];
        Print(Format(L"  0x%05lX  %-16ls %ls\n", code, key.name,
                     it == assigned.end() ? L"default" : RecordText(it->second, buffer, _countof(buffer))));
    }
    return 0;
}

// Looks for the profile by asking for index 0, 1, 2 and so on until GetProfile fails. That failure
// is the only end of the loop besides a match, so an index that is too large or negative ends as
// "no such profile".
int CVmMwCtl::Activate(const std::wstring& which)
{
    CComRef<IDeviceManager> manager;
    HRESULT hr
        = CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_LOCAL_SERVER, IID_IDeviceManager, manager.PutVoid());
    CComRef<IDevice> device;
    CComRef<IProfileManager> profiles;
    // Each step runs only if the one before it succeeded, so hr keeps the first failure and no
    // empty reference is used.
    if (SUCCEEDED(hr))
        hr = manager->GetDevice(0, device.Put());
    if (SUCCEEDED(hr))
        hr = device->GetFeature(IID_IProfileManager, profiles.PutVoid());
    if (FAILED(hr))
        return Result(hr);
    LONG wanted = -1;
    bool byIndex = ParseNumber(which, wanted);
    for (LONG i = 0;; ++i) {
        CComRef<IProfile> profile;
        if (FAILED(profiles->GetProfile(i, profile.Put()))) {
            fprintf(stderr, "vmmwctl: no such profile\n");
            return 1;
        }
        CTaskMem<WCHAR> name;
        // As in Keys, a number is taken as an index and a name is compared exactly, including
        // case.
        bool match = byIndex ? i == wanted : SUCCEEDED(profile->GetName(name.Put())) && which == name.Get();
        if (match)
            return Result(profiles->SetActiveProfile(profile.Get()));
    }
}

// Only the number's form is checked here; whether the mode exists is left to the middleware's
// SetMode, whose failure is reported like any other.
int CVmMwCtl::SetMode(const std::wstring& text)
{
    LONG mode = 0;
    if (!ParseNumber(text, mode))
        return Usage();
    CComRef<IDeviceManager> manager;
    HRESULT hr
        = CoCreateInstance(CLSID_DeviceManager, nullptr, CLSCTX_LOCAL_SERVER, IID_IDeviceManager, manager.PutVoid());
    CComRef<IDevice> device;
    CComRef<IDeviceMode> deviceMode;
    if (SUCCEEDED(hr))
        hr = manager->GetDevice(0, device.Put());
    if (SUCCEEDED(hr))
        hr = device->GetFeature(IID_IDeviceMode, deviceMode.PutVoid());
    if (SUCCEEDED(hr))
        hr = deviceMode->SetMode(mode);
    return Result(hr);
}

int CVmMwCtl::SetLayout(const std::wstring& text)
{
    LONG code = 0;
    // ParseNumber wraps values from 0x80000000 upwards into negative ones, so this test refuses
    // those as well as a typed minus sign.
    if (!ParseNumber(text, code) || code < 0)
        return Usage();
    return Result(m_control->SetKeyboardLayout(static_cast<ULONG>(code)));
}

// The windows are told only after the change has succeeded. The exit code speaks for the change
// alone; trouble with the notice does not alter it.
int CVmMwCtl::Plug(LONG device, bool present)
{
    const HRESULT hr = m_control->SetDevicePresent(device, present ? 1 : 0);
    if (SUCCEEDED(hr))
        BroadcastDeviceNotice(device, present);
    return Result(hr);
}

void CVmMwCtl::BroadcastDeviceNotice(LONG device, bool present)
{
    // A real plug makes the system tell every window: the device interface that came or went
    // (the middleware's devices present themselves in the mouse interface class), then the
    // change of the device tree. The simulated device is no device of the system, so the tool
    // says it in the system's place, after the middleware has seen the change.
    std::string xml;
    if (!LoadState(xml))
        return;
    pugi::xml_document document;
    document.load_string(xml.c_str());
    pugi::xml_node node = document.document_element().child("Device");
    // Steps from the first Device element to the one with this number: none for the keyboard, one
    // for the mouse. Running out of elements leaves an empty node and no notice is sent.
    for (LONG i = 0; i < device && node; ++i)
        node = node.next_sibling("Device");
    if (!node)
        return;
    wchar_t name[128];
    // Vendor and product are padded to four hexadecimal digits, so 0x12 becomes 0012. The class in
    // braces is the same GUID as dbcc_classguid below, and the two must be changed together.
    const int length = swprintf(name, 128,
                                L"\\\\?\\HID#VID_%04X&PID_%04X&MI_01#7&2f1c4a5b&0&0000#"
                                L"{378de44c-56ef-11d1-bc8c-00a0c91405dd}",
                                node.attribute("vendor").as_uint(), node.attribute("product").as_uint());
    if (length < 0)
        return;
    // The structure ends in a name array declared with one element, so the size is counted from
    // where the name starts. The name begins at byte 28, and one of 90 characters takes 91 * 2 =
    // 182 bytes with its terminator, 210 in all. The vector starts out zeroed, which also clears
    // the reserved field.
    std::vector<BYTE> bytes(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (length + 1) * sizeof(wchar_t));
    auto* notice = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    notice->dbcc_size = DWORD(bytes.size());
    notice->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    notice->dbcc_classguid = {0x378DE44C, 0x56EF, 0x11D1, {0xBC, 0x8C, 0x00, 0xA0, 0xC9, 0x14, 0x05, 0xDD}};
    memcpy(notice->dbcc_name, name, (length + 1) * sizeof(wchar_t));
    // Sent, as the system sends it, so that the notice's text travels with it; a window that
    // does not answer is passed over.
    constexpr UINT kTimeoutMs = 5000;
    // In a broadcast the time limit applies to each window separately, so the whole call can take
    // longer than five seconds.
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, present ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                        reinterpret_cast<LPARAM>(notice), SMTO_ABORTIFHUNG, kTimeoutMs, nullptr);
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, kTimeoutMs,
                        nullptr);
}

// Translates the step's name into the number RecordOnTheFly takes: start 1, end 2, assign 3,
// cancel 4. Only assign carries a key; the others pass 0. The argument count must match exactly,
// so a stray extra word leads to the usage text.
int CVmMwCtl::Otf(const std::vector<std::wstring>& args)
{
    if (args.size() < 2)
        return Usage();
    const std::wstring& step = args[1];
    LONG key = 0;
    if (step == L"start" && args.size() == 2)
        return Result(m_control->RecordOnTheFly(1, 0));
    if (step == L"end" && args.size() == 2)
        return Result(m_control->RecordOnTheFly(2, 0));
    if (step == L"cancel" && args.size() == 2)
        return Result(m_control->RecordOnTheFly(4, 0));
    if (step == L"assign" && args.size() == 3 && ParseNumber(args[2], key)) {
        const HRESULT hr = m_control->RecordOnTheFly(3, key);
        // This code gets words of its own, with the key as the user typed it, where the bare
        // number would say little.
        if (hr == E_INVALIDARG) {
            PrintError(L"the keyboard has no key " + args[2]);
            return 1;
        }
        return Result(hr);
    }
    return Usage();
}

// The count is tested first, since the later parts of the condition read args[2] and args[3].
// Without a fourth word nth stays 0, which stands for every call. The interface takes nth before
// the result code, the reverse of the order on the command line.
int CVmMwCtl::Fault(const std::vector<std::wstring>& args)
{
    LONG hr = 0, nth = 0;
    if (args.size() < 3 || args.size() > 4 || !ParseNumber(args[2], hr)
        || (args.size() > 3 && !ParseNumber(args[3], nth)))
        return Usage();
    return Result(m_control->InjectFault(args[1].c_str(), nth, static_cast<HRESULT>(hr)));
}

int CVmMwCtl::Absent(const std::wstring& what, bool absent)
{
    // This word is matched before any feature name, as the middleware as a whole has a call of its
    // own.
    if (what == L"middleware")
        return Result(m_control->SetMiddlewareAbsent(absent ? 1 : 0));
    const HRESULT hr = m_control->SetFeatureAbsent(what.c_str(), absent ? 1 : 0);
    if (hr == E_INVALIDARG) {
        PrintError(L"no feature is named " + what);
        return 1;
    }
    return Result(hr);
}

// E_INVALIDARG is put as a missing file name; for other failures the system's own words explain
// why the path will not do.
int CVmMwCtl::UseStateFile(const std::wstring& path)
{
    const HRESULT hr = m_control->UseStateFile(path.c_str());
    if (FAILED(hr)) {
        PrintError(L"cannot keep the state in \"" + path + L"\": "
                   + (hr == E_INVALIDARG ? std::wstring(L"no file named") : Reason(hr)));
        return 1;
    }
    return 0;
}

// args starts with the command, without the program's name. COM must already be initialised on the
// calling thread. A command whose count or numbers do not fit matches none of the conditions and
// reaches the usage text at the end.
int CVmMwCtl::Run(const std::vector<std::wstring>& args)
{
    if (args.empty())
        return Usage();
    // Answered before the server is contacted, so help also works where the middleware is not
    // registered.
    if (args[0] == L"--help" || args[0] == L"help") {
        Usage();
        return 0;
    }
    HRESULT hr
        = CoCreateInstance(CLSID_SimControl, nullptr, CLSCTX_LOCAL_SERVER, IID_IVmMwSimControl, m_control.PutVoid());
    if (FAILED(hr)) {
        fprintf(stderr,
                "vmmwctl: the simulated middleware is not available (0x%08lX); register it with "
                "VmMwSim.exe /RegServer and regsvr32 VmMwApiPS.dll\n",
                static_cast<unsigned long>(hr));
        return 1;
    }
    const std::wstring& command = args[0];
    // Zero is also the value passed on when an optional number is left out, as with the seed of
    // reset.
    LONG a = 0, b = 0, c = 0;
    size_t n = args.size();
    if (command == L"status" && n == 1)
        return Status();
    // Here, as with otf and fault, the method checks its own argument count.
    if (command == L"keys")
        return Keys(args);
    if (command == L"activate" && n == 2)
        return Activate(args[1]);
    if (command == L"mode" && n == 2)
        return SetMode(args[1]);
    if (command == L"layout" && n == 2)
        return SetLayout(args[1]);
    // Without an index -1 is passed, which asks for the next profile; "switch 2" passes 2. Text
    // that is no number is wrong usage.
    if (command == L"switch" && n <= 2)
        return n > 1 && !ParseNumber(args[1], a) ? Usage() : Result(m_control->SwitchProfile(0, n > 1 ? a : -1));
    if ((command == L"plug" || command == L"unplug") && n == 2 && DeviceNumber(args[1]) >= 0)
        return Plug(DeviceNumber(args[1]), command == L"plug");
    if (command == L"otf")
        return Otf(args);
    if (command == L"press" && n == 2 && ParseNumber(args[1], a))
        return Result(m_control->PressKey(a));
    // A path that was left out is passed as null, not as an empty string.
    if (command == L"app-event" && (n == 2 || n == 3) && ParseNumber(args[1], a))
        return Result(m_control->RaiseApplicationEvent(a, n > 2 ? args[2].c_str() : nullptr));
    // The step through ULONG keeps the wparam from being sign-extended in a 64-bit build:
    // 0xFFFFFFFF is held as -1 in b and would otherwise arrive with all 64 bits set.
    if (command == L"redirect" && n == 4 && ParseNumber(args[1], a) && ParseNumber(args[2], b)
        && ParseNumber(args[3], c))
        return Result(m_control->RedirectKey(static_cast<UINT>(a), static_cast<WPARAM>(static_cast<ULONG>(b)), c));
    if (command == L"dpi" && n == 3 && ParseNumber(args[1], a) && ParseNumber(args[2], b))
        return Result(m_control->ChangeDpi(a, b));
    if (command == L"stage" && n == 2 && ParseNumber(args[1], a))
        return Result(m_control->ChangeStage(a));
    if (command == L"scale" && n == 3 && ParseNumber(args[1], a) && ParseNumber(args[2], b))
        return Result(m_control->ChangeScale(a, b));
    if (command == L"fault")
        return Fault(args);
    if (command == L"answer" && n == 3 && ParseNumber(args[2], a))
        return Result(m_control->InjectAnswer(args[1].c_str(), a));
    if ((command == L"absent" || command == L"present") && n == 2)
        return Absent(args[1], command == L"absent");
    if (command == L"clear-faults" && n == 1)
        return Result(m_control->ClearFaults());
    if (command == L"log" && n == 1) {
        CTaskMem<WCHAR> log;
        HRESULT result = m_control->GetCallLog(log.Put());
        return PrintText(result, log);
    }
    if (command == L"log" && n == 2 && args[1] == L"clear")
        return Result(m_control->ClearCallLog());
    if (command == L"state" && n == 1) {
        CTaskMem<WCHAR> xml;
        HRESULT result = m_control->GetState(xml.Put());
        return PrintText(result, xml);
    }
    if (command == L"state-file" && n == 1) {
        CTaskMem<WCHAR> path;
        HRESULT result = m_control->GetStateFile(path.Put());
        if (SUCCEEDED(result))
            Print(std::wstring(path.Get()) + L"\n");
        return Result(result);
    }
    if (command == L"state-file" && n == 2)
        return UseStateFile(args[1]);
    if (command == L"reset" && n <= 2)
        return n > 1 && !ParseNumber(args[1], a) ? Usage() : Result(m_control->Reset(a));
    if (command == L"shutdown" && n == 1)
        return Result(m_control->Shutdown());
    // Reached by unknown commands as well as by known ones with arguments that do not fit.
    return Usage();
}
