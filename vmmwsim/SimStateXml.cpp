/*
 * Turns the simulator's whole state, or a single profile, macro or application, into an XML
 * document and back. Writers and readers come in pairs that share attribute and element names, so
 * a change to one side needs the same change on the other. A Reader notes the first problem and
 * lets reading run on with substitute values, so the public read methods fill a local object and
 * move it to the caller's only after Finish reports no error. Checks that compare several
 * elements, such as distinct identities, run after those elements are read.
 */
#include "vmmwsim/SimStateXml.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cctype>
#include <cerrno>
#include <set>

namespace {

const char kStateRoot[] = "VmMwSim";
const char kProfileRoot[] = "VmMwProfile";
const char kMacroRoot[] = "VmMwMacro";
const char kApplicationRoot[] = "VmMwApplication";
// VersionedRoot writes this number and CheckedRoot accepts no other, so raising it makes files
// written before unreadable unless CheckedRoot learns to take them.
const unsigned kFormatVersion = 1;
// Bounds the events ReadMacroNode takes for one macro: 100000 are read, and one more fails the
// document.
const size_t kMaxItems = 100000;

// Reads attributes and collects the first problem; later reads after a problem are harmless.
class Reader
{
public:
    // Empty means no problem so far; Ok rests on that, so a problem must be recorded with a text
    // that is not empty.
    std::string error;

    bool Ok() const { return error.empty(); }

    void Fail(const pugi::xml_node& node, const char* what)
    {
        // The first problem is kept because later ones may merely follow from it. The element's
        // name leads the text, as in "Led: bad brightness".
        if (error.empty())
            error = std::string(node.name()) + ": " + what;
    }

    const char* Text(const pugi::xml_node& node, const char* name)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            Fail(node, (std::string("missing ") + name).c_str());
        // For a missing attribute pugixml's empty handle gives an empty string and not null, so
        // callers can go on using the result. An attribute that is present but empty is no problem
        // here; the caller decides on that.
        return attribute.value();
    }

    // Decimal only, as the files are written: an optional minus and digits, with no leading zero
    // (a number written so came from elsewhere, and would be octal to some readers).
    long long Number(const pugi::xml_node& node, const char* name, long long low, long long high)
    {
        const char* text = Text(node, name);
        const char* digits = *text == '-' ? text + 1 : text;
        // Looked at before strtoll, which would also take leading blanks and a plus sign. "0" and
        // "-7" pass; "007", "-0", "+5" and an empty text do not.
        const bool canonical = isdigit(static_cast<unsigned char>(*digits))
            && !(digits[0] == '0' && (digits[1] != '\0' || digits != text));
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE
        // would otherwise spoil a good number.
        errno = 0;
        long long value = canonical ? strtoll(text, &end, 10) : 0;
        // end stays null when the text was not canonical and strtoll was skipped; *end catches a
        // rest such as the x in "12x". The low bound returned after a failure keeps the value
        // within the range the caller asked for.
        if (!end || *end || errno == ERANGE || value < low || value > high) {
            Fail(node, (std::string("bad ") + name).c_str());
            return low;
        }
        return value;
    }

    // A name: UTF-8 that converts whole, nothing replaced.
    std::wstring Name(const pugi::xml_node& node, const char* name)
    {
        const char* text = Text(node, name);
        if (!*text)
            return std::wstring();
        // FromUtf8 converts without MB_ERR_INVALID_CHARS and so does not report bad input; this
        // measuring call with the flag finds it first. The length -1 includes the ending null, so
        // a valid text gives at least 1 and 0 means failure.
        int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
        if (size <= 0) {
            Fail(node, (std::string("bad UTF-8 in ") + name).c_str());
            return std::wstring();
        }
        return CSimStateXml::FromUtf8(text);
    }

    // Fails unless every identity of the list differs from the others: a change to one object
    // would land on another.
    template <class T, class Id>
    void Distinct(const pugi::xml_node& node, const std::vector<T>& items, Id id, const char* what)
    {
        // GUID has no ordering of its own, so the identity's raw bytes serve as the set's key.
        // That works for types without padding, such as the GUID, LONG and ULONG used here;
        // padding bytes could make equal values look different.
        std::set<std::string> seen;
        for (const T& item : items) {
            auto value = id(item);
            if (!seen.insert(std::string(reinterpret_cast<const char*>(&value), sizeof(value))).second) {
                Fail(node, (std::string("two ") + what + " with one identity").c_str());
                return;
            }
        }
    }

    GUID Guid(const pugi::xml_node& node, const char* name)
    {
        GUID id = {};
        if (!CSimStateXml::ParseGuid(CSimStateXml::FromUtf8(Text(node, name)), id))
            Fail(node, (std::string("bad ") + name).c_str());
        return id;
    }

    // Expects exactly two hex digits for each byte: four bytes need eight characters, and 2, 7, 3,
    // 18 are read from "02070312". After a failure out may be partly filled, which does no harm as
    // long as the caller drops the object when the Reader holds an error.
    void Bytes(const pugi::xml_node& node, const char* name, BYTE* out, size_t size)
    {
        const char* text = Text(node, name);
        if (strlen(text) != size * 2) {
            Fail(node, (std::string("bad ") + name).c_str());
            return;
        }
        for (size_t i = 0; i < size; ++i) {
            unsigned value = 0;
            // sscanf alone is too lenient, since %2x also takes a single digit, a sign or leading
            // blanks; the two isxdigit tests demand a digit in both places.
            if (sscanf(text + 2 * i, "%2x", &value) != 1 || !isxdigit(text[2 * i]) || !isxdigit(text[2 * i + 1])) {
                Fail(node, (std::string("bad ") + name).c_str());
                return;
            }
            out[i] = static_cast<BYTE>(value);
        }
    }
};

void SetText(pugi::xml_node node, const char* name, const std::wstring& text)
{
    // pugixml copies the string on assignment, so the temporary made by ToUtf8 may go at the end
    // of the statement.
    node.append_attribute(name) = CSimStateXml::ToUtf8(text).c_str();
}

// long long holds the full range of both LONG and ULONG, so an unsigned 0xFFFFFFFF is written as
// 4294967295, which Number can read back, and not as -1.
void SetNumber(pugi::xml_node node, const char* name, long long value)
{
    node.append_attribute(name) = value;
}

std::string Hex(const BYTE* bytes, size_t size)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < size; ++i) {
        snprintf(pair, sizeof(pair), "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

void WriteRecords(pugi::xml_node parent, const char* name, const std::map<ULONG, ASSIGNMENT_RECORD>& records)
{
    // Stores the record's memory as it lies, so the file format is tied to the layout of
    // ASSIGNMENT_RECORD; a change in its size makes Bytes refuse older files. The map's key is not
    // written, which requires it to equal the key field inside the record.
    for (const auto& entry : records)
        parent.append_child(name).append_attribute("record")
            = Hex(reinterpret_cast<const BYTE*>(&entry.second), sizeof(ASSIGNMENT_RECORD)).c_str();
}

void ReadRecords(Reader& reader, const pugi::xml_node& parent, const char* name,
                 std::map<ULONG, ASSIGNMENT_RECORD>& records)
{
    for (pugi::xml_node node : parent.children(name)) {
        ASSIGNMENT_RECORD record = {};
        reader.Bytes(node, "record", reinterpret_cast<BYTE*>(&record), sizeof(record));
        // The map's key comes from the record itself. If two elements carry the same key, the
        // later one stands.
        records[record.key] = record;
    }
}

void WriteLeds(pugi::xml_node parent, const std::vector<SimLed>& leds)
{
    for (const SimLed& led : leds) {
        pugi::xml_node node = parent.append_child("Led");
        SetNumber(node, "id", led.id);
        // One letter for each ability: a light with color and brightness but no effect gets "cb",
        // one with none gets an empty text.
        std::string caps
            = std::string(led.hasColor ? "c" : "") + (led.hasBrightness ? "b" : "") + (led.hasEffect ? "e" : "");
        node.append_attribute("caps") = caps.c_str();
        SetNumber(node, "on", led.on);
        SetNumber(node, "color", led.color);
        SetNumber(node, "brightness", led.brightness);
        SetNumber(node, "mode", led.mode);
        SetNumber(node, "duration", led.duration);
        SetNumber(node, "delay", led.delay);
    }
}

void ReadLeds(Reader& reader, const pugi::xml_node& parent, std::vector<SimLed>& leds)
{
    for (pugi::xml_node node : parent.children("Led")) {
        SimLed led;
        led.id = static_cast<LONG>(reader.Number(node, "id", 0, 0x7FFFFFFF));
        // The attribute has to be there even when empty. Letters may come in any order, and
        // unknown ones are ignored.
        std::string caps = reader.Text(node, "caps");
        led.hasColor = caps.find('c') != std::string::npos;
        led.hasBrightness = caps.find('b') != std::string::npos;
        led.hasEffect = caps.find('e') != std::string::npos;
        led.on = static_cast<LONG>(reader.Number(node, "on", 0, 1));
        led.color = static_cast<COLORREF>(reader.Number(node, "color", 0, 0xFFFFFFFF));
        // As SetBrightness and SetEffect take them.
        led.brightness = static_cast<LONG>(reader.Number(node, "brightness", 0, 100));
        led.mode = static_cast<LONG>(reader.Number(node, "mode", 0, 4));
        led.duration = static_cast<LONG>(reader.Number(node, "duration", 0, 0x7FFFFFFF));
        led.delay = static_cast<LONG>(reader.Number(node, "delay", 0, 0x7FFFFFFF));
        leds.push_back(led);
    }
}

void WriteDpi(pugi::xml_node parent, const char* name, const SimDpi& dpi)
{
    pugi::xml_node node = parent.append_child(name);
    SetNumber(node, "min", dpi.minimum);
    SetNumber(node, "max", dpi.maximum);
    SetNumber(node, "step", dpi.step);
    SetNumber(node, "x", dpi.current.x);
    SetNumber(node, "y", dpi.current.y);
    SetNumber(node, "active", dpi.active);
    SetNumber(node, "maxStages", dpi.maxStages);
    for (const DPI_XY& stage : dpi.stages) {
        pugi::xml_node child = node.append_child("Stage");
        SetNumber(child, "x", stage.x);
        SetNumber(child, "y", stage.y);
    }
}

void ReadDpi(Reader& reader, const pugi::xml_node& parent, const char* name, SimDpi& dpi)
{
    pugi::xml_node node = parent.child(name);
    if (!node) {
        reader.Fail(parent, (std::string("missing ") + name).c_str());
        return;
    }
    // The LL suffix matters: plain 0x80000000 is unsigned, its negation is again 2147483648, and
    // low would end up above high.
    const long long low = -0x80000000LL, high = 0x7FFFFFFF;
    dpi.minimum = static_cast<LONG>(reader.Number(node, "min", low, high));
    dpi.maximum = static_cast<LONG>(reader.Number(node, "max", low, high));
    dpi.step = static_cast<LONG>(reader.Number(node, "step", low, high));
    dpi.current.x = static_cast<LONG>(reader.Number(node, "x", low, high));
    dpi.current.y = static_cast<LONG>(reader.Number(node, "y", low, high));
    dpi.maxStages = static_cast<LONG>(reader.Number(node, "maxStages", 0, 1000));
    // Appends, so dpi must arrive without stages; the callers pass freshly made objects.
    for (pugi::xml_node child : node.children("Stage"))
        dpi.stages.push_back({static_cast<LONG>(reader.Number(child, "x", low, high)),
                              static_cast<LONG>(reader.Number(child, "y", low, high))});
    // Read after the stages because their number is the upper limit: with four stages 0 to 4 pass
    // here and 5 is refused. The 0 is then left to the last check, which allows it just for an
    // empty list.
    dpi.active = static_cast<ULONG>(reader.Number(node, "active", 0, static_cast<long long>(dpi.stages.size())));
    // As the DPI setters hold them: no more stages than the maximum, every resolution in range, a
    // stage active while there are any.
    auto inRange = [&dpi](LONG value) { return value >= dpi.minimum && value <= dpi.maximum; };
    if (dpi.stages.size() > static_cast<size_t>(dpi.maxStages))
        reader.Fail(node, "more stages than the maximum");
    // The empty DPI block of a keyboard profile passes as well, since its minimum, maximum and
    // current resolution are all 0.
    if (!inRange(dpi.current.x) || !inRange(dpi.current.y)
        || std::any_of(dpi.stages.begin(), dpi.stages.end(),
                       [&inRange](const DPI_XY& stage) { return !inRange(stage.x) || !inRange(stage.y); }))
        reader.Fail(node, "resolution out of range");
    if (!dpi.stages.empty() && dpi.active == 0)
        reader.Fail(node, "no active stage");
}

void WriteProfileNode(pugi::xml_node node, const SimProfile& profile)
{
    SetText(node, "id", CSimStateXml::GuidText(profile.id));
    SetText(node, "name", profile.name);
    SetText(node, "app", profile.appPath);
    SetNumber(node, "flags", profile.flags);
    WriteRecords(node, "Key", profile.keys);
    WriteRecords(node, "Button", profile.buttons);
    WriteLeds(node, profile.leds);
    WriteDpi(node, "Dpi", profile.dpi);
    WriteDpi(node, "Scaler", profile.scaler);
}

// Keeps the order of the list, so two results are equal only if the same lights stand in the same
// order; ReadProfile compares them that way.
std::vector<LONG> LightIds(const std::vector<SimLed>& leds)
{
    std::vector<LONG> ids;
    for (const SimLed& led : leds)
        ids.push_back(led.id);
    return ids;
}

// A profile as a device of that kind holds it: keys on the keyboard, buttons on the mouse, no
// light twice. Which lights there are is the device's make-up, which no setter changes.
void ReadProfileNode(Reader& reader, const pugi::xml_node& node, SimDeviceKind kind, SimProfile& profile)
{
    profile.id = reader.Guid(node, "id");
    profile.name = reader.Name(node, "name");
    profile.appPath = reader.Name(node, "app");
    profile.flags = static_cast<USHORT>(reader.Number(node, "flags", 0, 0xFFFF));
    ReadRecords(reader, node, "Key", profile.keys);
    ReadRecords(reader, node, "Button", profile.buttons);
    ReadLeds(reader, node, profile.leds);
    ReadDpi(reader, node, "Dpi", profile.dpi);
    ReadDpi(reader, node, "Scaler", profile.scaler);
    // Picks the map that this kind of device must leave empty: the buttons for a keyboard, the
    // keys for a mouse.
    if (!(kind == SimDeviceKind::Keyboard ? profile.buttons : profile.keys).empty())
        reader.Fail(node, "assignments of another kind of device");
    reader.Distinct(
        node, profile.leds, [](const SimLed& led) { return led.id; }, "lights");
}

void WriteMacroNode(pugi::xml_node node, const SimMacro& macro)
{
    SetText(node, "id", CSimStateXml::GuidText(macro.id));
    SetText(node, "name", macro.name);
    for (const MACRO_EVENT& event : macro.events) {
        pugi::xml_node child = node.append_child("Event");
        SetNumber(child, "type", event.type);
        SetNumber(child, "data", event.data);
    }
}

void ReadMacroNode(Reader& reader, const pugi::xml_node& node, SimMacro& macro)
{
    macro.id = reader.Guid(node, "id");
    macro.name = reader.Name(node, "name");
    for (pugi::xml_node child : node.children("Event")) {
        // Tested before the event is added, so the list cannot grow past the limit however long
        // the document is. The macro is left incomplete, but the recorded problem keeps it from
        // being handed out.
        if (macro.events.size() >= kMaxItems) {
            reader.Fail(node, "too many events");
            return;
        }
        macro.events.push_back({static_cast<ULONG>(reader.Number(child, "type", 0, 0xFFFFFFFF)),
                                static_cast<ULONG>(reader.Number(child, "data", 0, 0xFFFFFFFF))});
    }
}

void WriteApplicationNode(pugi::xml_node node, const SimApplication& application)
{
    SetText(node, "id", CSimStateXml::GuidText(application.id));
    SetText(node, "path", application.path);
}

void ReadApplicationNode(Reader& reader, const pugi::xml_node& node, SimApplication& application)
{
    application.id = reader.Guid(node, "id");
    application.path = reader.Name(node, "path");
}

void WriteDevice(pugi::xml_node node, const SimDevice& device)
{
    node.append_attribute("kind") = device.kind == SimDeviceKind::Keyboard ? "keyboard" : "mouse";
    SetText(node, "name", device.name);
    SetNumber(node, "vendor", device.vendorId);
    SetNumber(node, "product", device.productId);
    SetNumber(node, "present", device.present ? 1 : 0);
    SetNumber(node, "driverMajor", device.driverMajor);
    SetNumber(node, "driverMinor", device.driverMinor);
    SetNumber(node, "firmwareMajor", device.firmwareMajor);
    SetNumber(node, "firmwareMinor", device.firmwareMinor);
    node.append_attribute("longFirmware") = Hex(device.longFirmware, sizeof(device.longFirmware)).c_str();
    SetNumber(node, "mode", device.mode);
    SetNumber(node, "layout", device.layout);
    SetNumber(node, "redirecting", device.redirecting ? 1 : 0);
    SetText(node, "activeProfile", CSimStateXml::GuidText(device.activeProfile));
    SetNumber(node, "acceleration", device.accelerationEnabled);
    SetNumber(node, "accelerationLevel", device.accelerationLevel);
    SetNumber(node, "polling", device.pollingCode);
    for (const SimProfile& profile : device.profiles)
        WriteProfileNode(node.append_child("Profile"), profile);
    for (const SimMacro& macro : device.macros)
        WriteMacroNode(node.append_child("Macro"), macro);
    for (const SimApplication& application : device.applications)
        WriteApplicationNode(node.append_child("Application"), application);
    for (const SimApmLevel& level : device.apmLevels) {
        pugi::xml_node child = node.append_child("ApmLevel");
        SetNumber(child, "uid", level.uid);
        SetNumber(child, "threshold", level.threshold);
        SetNumber(child, "color", level.color);
    }
    // The alerts are written without a number, so their place among the ApmAlert elements is their
    // identity. All 16 have to be written, disabled ones too, or those after a gap would move to
    // another event when read.
    for (LONG event = 0; event < CSimState::kAlertCount; ++event) {
        pugi::xml_node child = node.append_child("ApmAlert");
        SetNumber(child, "enabled", device.apmAlerts[event].enabled);
        SetNumber(child, "repeat", device.apmAlerts[event].repeat);
        SetNumber(child, "color", device.apmAlerts[event].color);
    }
    // The lights get an element of their own, which is written even when the list is empty, as it
    // is for the default keyboard.
    WriteLeds(node.append_child("Calibration"), device.calibration);
}

// Needs a freshly made device, because the lists are appended to and alerts absent from the
// document keep the values they had.
void ReadDevice(Reader& reader, const pugi::xml_node& node, SimDevice& device)
{
    std::string kind = reader.Text(node, "kind");
    if (kind != "keyboard" && kind != "mouse")
        reader.Fail(node, "bad kind");
    // A bad kind is read on as a keyboard so that the rest has something to work with; the failure
    // just recorded still refuses the document. The kind must be known before the profiles, whose
    // assignments are checked against it.
    device.kind = kind == "mouse" ? SimDeviceKind::Mouse : SimDeviceKind::Keyboard;
    device.name = CSimStateXml::FromUtf8(reader.Text(node, "name"));
    device.vendorId = static_cast<ULONG>(reader.Number(node, "vendor", 0, 0xFFFF));
    device.productId = static_cast<ULONG>(reader.Number(node, "product", 0, 0xFFFF));
    device.present = reader.Number(node, "present", 0, 1) != 0;
    device.driverMajor = static_cast<ULONG>(reader.Number(node, "driverMajor", 0, 0xFFFF));
    device.driverMinor = static_cast<ULONG>(reader.Number(node, "driverMinor", 0, 0xFFFF));
    device.firmwareMajor = static_cast<ULONG>(reader.Number(node, "firmwareMajor", 0, 0xFFFF));
    device.firmwareMinor = static_cast<ULONG>(reader.Number(node, "firmwareMinor", 0, 0xFFFF));
    reader.Bytes(node, "longFirmware", device.longFirmware, sizeof(device.longFirmware));
    // Mode, acceleration level and polling code as their setters take them.
    device.mode = static_cast<LONG>(reader.Number(node, "mode", 1, 3));
    device.layout = static_cast<ULONG>(reader.Number(node, "layout", 0, SimDevice::kMaxLayout));
    device.redirecting = reader.Number(node, "redirecting", 0, 1) != 0;
    device.activeProfile = reader.Guid(node, "activeProfile");
    device.accelerationEnabled = static_cast<LONG>(reader.Number(node, "acceleration", 0, 1));
    device.accelerationLevel = static_cast<LONG>(reader.Number(node, "accelerationLevel", 1, 10));
    device.pollingCode = static_cast<LONG>(reader.Number(node, "polling", 1, 8));
    // Number has limited the code to 1 to 8; this leaves 1, 2, 4 and 8 and turns away 3, 5, 6 and
    // 7.
    if (device.pollingCode != 1 && device.pollingCode != 2 && device.pollingCode != 4 && device.pollingCode != 8)
        reader.Fail(node, "bad polling");
    for (pugi::xml_node child : node.children("Profile")) {
        // The profile is added first and filled in place, which avoids copying its maps and lists.
        // The reference from back() is used up before the next emplace_back could move the
        // elements.
        device.profiles.emplace_back();
        ReadProfileNode(reader, child, device.kind, device.profiles.back());
    }
    for (pugi::xml_node child : node.children("Macro")) {
        device.macros.emplace_back();
        ReadMacroNode(reader, child, device.macros.back());
    }
    for (pugi::xml_node child : node.children("Application")) {
        device.applications.emplace_back();
        ReadApplicationNode(reader, child, device.applications.back());
    }
    // Thresholds as AddLevel and SetThreshold take them.
    for (pugi::xml_node child : node.children("ApmLevel"))
        device.apmLevels.push_back({static_cast<ULONG>(reader.Number(child, "uid", 1, 0xFFFFFFFF)),
                                    static_cast<LONG>(reader.Number(child, "threshold", 1, 0x7FFFFFFF)),
                                    static_cast<COLORREF>(reader.Number(child, "color", 0, 0xFFFFFFFF))});
    LONG event = 0;
    for (pugi::xml_node child : node.children("ApmAlert")) {
        // Stops before a seventeenth element would be stored past the end of apmAlerts, which
        // holds 16.
        if (event == CSimState::kAlertCount) {
            reader.Fail(node, "too many alerts");
            break;
        }
        SimApmAlert& alert = device.apmAlerts[event++];
        alert.enabled = static_cast<BYTE>(reader.Number(child, "enabled", 0, 1));
        alert.repeat = static_cast<LONG>(reader.Number(child, "repeat", 0, 0x7FFFFFFF));
        alert.color = static_cast<COLORREF>(reader.Number(child, "color", 0, 0xFFFFFFFF));
    }
    // Without a Calibration element child() gives an empty node, the loop in ReadLeds runs zero
    // times and the list stays empty.
    ReadLeds(reader, node.child("Calibration"), device.calibration);
    // A device without profiles has nothing to match, so there the active identity only has to be
    // a well-formed GUID.
    if (!device.profiles.empty() && !device.FindProfile(device.activeProfile))
        reader.Fail(node, "the active profile is not one of its profiles");
    reader.Distinct(
        node, device.profiles, [](const SimProfile& p) { return p.id; }, "profiles");
    reader.Distinct(
        node, device.macros, [](const SimMacro& m) { return m.id; }, "macros");
    reader.Distinct(
        node, device.applications, [](const SimApplication& a) { return a.id; }, "programs");
    reader.Distinct(
        node, device.apmLevels, [](const SimApmLevel& l) { return l.uid; }, "lighting levels");
}

// Appends to the document, so it has to be empty: CheckedRoot looks at the first element and would
// miss a root added behind another.
pugi::xml_node VersionedRoot(pugi::xml_document& document, const char* name)
{
    pugi::xml_node root = document.append_child(name);
    root.append_attribute("version") = kFormatVersion;
    return root;
}

// The document's root when it has the expected name and version.
pugi::xml_node CheckedRoot(Reader& reader, const pugi::xml_document& document, const char* name)
{
    pugi::xml_node root = document.document_element();
    // A document without elements gives an empty node whose name is an empty string, so it is
    // refused here as well.
    if (strcmp(root.name(), name) != 0) {
        // Set directly and not through Fail, which would put the name of the wrong root in front.
        // Callers test Ok before they use the empty node returned.
        reader.error = std::string("not a ") + name + " file";
        return pugi::xml_node();
    }
    // A version that is missing or no number comes back as 0 and also lands here, but Fail then
    // keeps the earlier, more exact text.
    if (reader.Number(root, "version", 0, 0xFFFF) != kFormatVersion)
        reader.Fail(root, "unsupported version");
    return root;
}

bool Finish(Reader& reader, std::wstring& error)
{
    // Overwrites the caller's text on success too, so an earlier message does not survive a good
    // read.
    error = CSimStateXml::FromUtf8(reader.error.c_str());
    return reader.Ok();
}

// Reads an export file: its root, the one item element below it, then hands the item out only
// when all of it was read.
template <class T, class ReadNode>
bool ReadExport(const pugi::xml_document& document, const char* root, const char* element, ReadNode readNode, T& item,
                std::wstring& error)
{
    // item keeps its old value after any failure, so a caller can pass an object in use. readNode
    // is what differs between the kinds of file; the root, the count of items and the error
    // handling are shared.
    Reader reader;
    T read;
    pugi::xml_node node = CheckedRoot(reader, document, root);
    if (reader.Ok()) {
        pugi::xml_node child = node.child(element);
        if (!child)
            reader.Fail(node, (std::string("missing ") + element).c_str());
        else if (child.next_sibling(element))
            reader.Fail(node, (std::string("more than one ") + element).c_str());
        else
            readNode(reader, child, read);
    }
    if (!Finish(reader, error))
        return false;
    item = std::move(read);
    return true;
}

} // namespace

void CSimStateXml::WriteState(const CSimState& state, pugi::xml_document& document)
{
    pugi::xml_node root = VersionedRoot(document, kStateRoot);
    SetNumber(root, "nextApmUid", state.nextApmUid);
    for (const SimDevice& device : state.devices)
        WriteDevice(root.append_child("Device"), device);
}

bool CSimStateXml::ReadState(const pugi::xml_document& document, CSimState& state, std::wstring& error)
{
    Reader reader;
    CSimState read;
    pugi::xml_node root = CheckedRoot(reader, document, kStateRoot);
    if (reader.Ok()) {
        // Has to lie above the levels' uids checked below: with the default state's levels 1 to 5
        // the lowest value accepted is 6.
        read.nextApmUid = static_cast<ULONG>(reader.Number(root, "nextApmUid", 1, 0xFFFFFFFF));
        for (pugi::xml_node node : root.children("Device")) {
            read.devices.emplace_back();
            ReadDevice(reader, node, read.devices.back());
            // Identities of new levels come from the next id: one at or below a level in use
            // would repeat it.
            for (const SimApmLevel& level : read.devices.back().apmLevels)
                if (level.uid >= read.nextApmUid)
                    reader.Fail(root, "bad nextApmUid");
        }
        // The count is tested first so that both indexes exist. The order is part of the format,
        // since kKeyboard and kMouse address the devices by position: a mouse followed by a
        // keyboard is refused.
        if (read.devices.size() != 2 || read.devices[CSimState::kKeyboard].kind != SimDeviceKind::Keyboard
            || read.devices[CSimState::kMouse].kind != SimDeviceKind::Mouse)
            reader.Fail(root, "expected a keyboard and a mouse");
    }
    if (!Finish(reader, error))
        return false;
    state = std::move(read);
    return true;
}

void CSimStateXml::WriteProfile(const SimProfile& profile, pugi::xml_document& document)
{
    WriteProfileNode(VersionedRoot(document, kProfileRoot).append_child("Profile"), profile);
}

bool CSimStateXml::ReadProfile(const pugi::xml_document& document, const SimDevice& device, SimProfile& profile,
                               std::wstring& error)
{
    // The device's lights as its profiles have them (a new device's when it has none).
    SimProfile own;
    if (device.profiles.empty())
        CSimState::ResetProfile(device.kind, own);
    // The first profile stands for the whole device, as its profiles share one set of lights.
    const std::vector<LONG> lights = LightIds(device.profiles.empty() ? own.leds : device.profiles.front().leds);
    return ReadExport(
        document, kProfileRoot, "Profile",
        [&device, &lights](Reader& reader, const pugi::xml_node& node, SimProfile& read) {
            ReadProfileNode(reader, node, device.kind, read);
            // Catches a profile of the other kind of device even when it has no assignments: a
            // default keyboard has lights 4, 5 and 7, a default mouse 1, 2, 3 and 4.
            if (LightIds(read.leds) != lights)
                reader.Fail(node, "lights of another device");
        },
        profile, error);
}

void CSimStateXml::WriteMacro(const SimMacro& macro, pugi::xml_document& document)
{
    WriteMacroNode(VersionedRoot(document, kMacroRoot).append_child("Macro"), macro);
}

bool CSimStateXml::ReadMacro(const pugi::xml_document& document, SimMacro& macro, std::wstring& error)
{
    return ReadExport(document, kMacroRoot, "Macro", ReadMacroNode, macro, error);
}

void CSimStateXml::WriteApplication(const SimApplication& application, pugi::xml_document& document)
{
    WriteApplicationNode(VersionedRoot(document, kApplicationRoot).append_child("Application"), application);
}

bool CSimStateXml::ReadApplication(const pugi::xml_document& document, SimApplication& application, std::wstring& error)
{
    return ReadExport(document, kApplicationRoot, "Application", ReadApplicationNode, application, error);
}

std::string CSimStateXml::ToUtf8(const std::wstring& text)
{
    // WideCharToMultiByte treats a length of 0 as an error, so the empty text is answered
    // beforehand.
    if (text.empty())
        return std::string();
    // The first call measures, the second converts. As the length is given explicitly, size leaves
    // out an ending null and is exactly the length of the result; a single é, for example, gives 2
    // bytes.
    int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring CSimStateXml::FromUtf8(const char* text)
{
    // With -1 the count includes the ending null: "Hello" gives 6 and a string of 5 characters. A
    // result of 1 is an empty text and 0 a failed conversion; both return an empty string.
    int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 1)
        return std::wstring();
    std::wstring out(size - 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], size);
    return out;
}

std::wstring CSimStateXml::GuidText(const GUID& id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

bool CSimStateXml::ParseGuid(const std::wstring& text, GUID& id)
{
    // 38 is the length of the form GuidText writes: 32 hex digits, 4 hyphens and 2 braces. Testing
    // it first keeps other forms, such as one without braces, away from CLSIDFromString.
    return text.size() == 38 && SUCCEEDED(CLSIDFromString(text.c_str(), &id));
}
