// The state outlives the server; bad state and import files fail cleanly and change nothing.
#include <functional>
#include <sstream>
#include <string>
#include <pugixml.hpp>
#include "vmmwsim/SimStateXml.h"
#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimTest.h"

namespace {

class VmMwSimPersistence : public SimTest
{
protected:
    // Hides the Windows function of the same name, which is therefore called with a leading "::".
    // It returns void because a failed ASSERT leaves the function with a plain return. Existing
    // content is replaced, and the handle is opened without sharing, so it must be closed before
    // the server can read the file.
    static void WriteFile(const std::wstring& path, const std::string& bytes)
    {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::wstring StateFile()
    {
        // The server is asked for the path it is using, and the text is copied out before the task
        // memory goes. No path gives an empty string.
        CTaskMem<WCHAR> path;
        Control()->GetStateFile(path.Put());
        return path ? path.Get() : L"";
    }

    // The whole state, as its file holds it.
    std::string State()
    {
        CTaskMem<WCHAR> text;
        EXPECT_HRESULT_SUCCEEDED(Control()->GetState(text.Put()));
        return CSimStateXml::ToUtf8(text ? text.Get() : L"");
    }

    // A state with one change made to its keyboard and mouse elements.
    static std::string Edited(const std::string& state,
                              const std::function<void(pugi::xml_node keyboard, pugi::xml_node mouse)>& edit)
    {
        // Parses a fresh document on each call, so edits never pile up and the caller's text stays
        // as it was. The devices are found by their kind attribute, not by their position.
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(state.c_str()));
        pugi::xml_node root = document.document_element();
        edit(root.find_child_by_attribute("Device", "kind", "keyboard"),
             root.find_child_by_attribute("Device", "kind", "mouse"));
        std::ostringstream out;
        // Raw format adds no indentation or line breaks, so the edit is the only intended
        // difference in content.
        document.save(out, "", pugi::format_raw);
        return out.str();
    }

    std::wstring Asides(const std::wstring& path)
    {
        // Finds the first file named like the path with ".bad-" and any ending, or gives an empty
        // string if there is none. Callers delete the file they get, so that a later search for
        // the same path can't find an old one.
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((path + L".bad-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return {};
        FindClose(search);
        // The search reports a bare file name, so the folder is put back in front, up to and
        // including the last backslash.
        std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
        return folder + found.cFileName;
    }
};

TEST_F(VmMwSimPersistence, ChangesSurviveAServerRestart)
{
    {
        // The inner block releases these references before the restart; they belong to the server
        // that is about to end.
        CComRef<IDevice> keyboard = CSimClient::Device(0);
        auto profiles = FeatureOf<IProfileManager>(keyboard.Get());
        CComRef<IProfile> gaming;
        ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(1, gaming.Put()));
        ASSERT_HRESULT_SUCCEEDED(gaming->SetName(L"Raid Night"));
        ASSERT_HRESULT_SUCCEEDED(profiles->SetActiveProfile(gaming.Get()));
        auto mode = FeatureOf<IDeviceMode>(keyboard.Get());
        ASSERT_HRESULT_SUCCEEDED(mode->SetMode(3));
    }
    // No Flush: the server saves what changed by itself.
    std::wstring path = StateFile();
    RestartMiddleware(false);
    // The path was read from the old server before it ended, and the new one is now pointed at the
    // same file.
    ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(path.c_str()));
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    // One check covers two changes: profile 1 must have kept its new name and still be the active
    // one.
    EXPECT_EQ(L"Raid Night", NameOf(ActiveProfileOf(keyboard.Get()).Get()));
    auto mode = FeatureOf<IDeviceMode>(keyboard.Get());
    LONG value = 0;
    ASSERT_HRESULT_SUCCEEDED(mode->GetMode(&value));
    EXPECT_EQ(3, value);
}

TEST_F(VmMwSimPersistence, AWriteCutShortLeavesThePreviousStateWhole)
{
    {
        auto profiles = FeatureOf<IProfileManager>(CSimClient::Device(0).Get());
        CComRef<IProfile> office;
        ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
        ASSERT_HRESULT_SUCCEEDED(office->SetName(L"Kept"));
    }
    // Puts "Kept" safely into the state file before the cut-off leftover is placed beside it.
    ASSERT_HRESULT_SUCCEEDED(Control()->Flush());
    // A save goes to a new file first; a crash part-way leaves only that file cut short.
    WriteFile(StatePath() + L".new", "<VmMwSim version=\"1\" nextApmUid=\"1\"><Device kind=\"keyb");
    RestartMiddleware(false);
    ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(StatePath().c_str()));
    auto profiles = FeatureOf<IProfileManager>(CSimClient::Device(0).Get());
    CComRef<IProfile> office;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
    EXPECT_EQ(L"Kept", NameOf(office.Get()));
    // Nothing was set aside, so the state file itself was read as good and the broken leftover was
    // not taken for it.
    EXPECT_TRUE(Asides(StatePath()).empty());

    // The next save replaces the leftover.
    ASSERT_HRESULT_SUCCEEDED(office->SetName(L"Saved again"));
    ASSERT_HRESULT_SUCCEEDED(Control()->Flush());
    // Once a save has completed, no ".new" file remains.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((StatePath() + L".new").c_str()));
}

TEST_F(VmMwSimPersistence, ABadStateFileIsKeptAsideAndTheDefaultsUsed)
{
    // Each content fails at a different level: broken XML, a foreign root element, an unsupported
    // version and plain bytes. The last one needs its length given, 4 bytes plus the 7 of
    // "garbage", because its third byte is a NUL that would otherwise end the string.
    const std::string bad[] = {
        "<VmMwSim version=\"1\" nextApmUid=\"1\"><Device kind=\"keyboard\"", // cut off mid-write
        "<SomethingElse/>",                                                  // another program's file
        "<VmMwSim version=\"99\" nextApmUid=\"1\"/>",                        // a later format
        std::string("\xFF\xFE\x00\x01garbage", 11),
    };
    for (const std::string& content : bad) {
        std::wstring path = TempPath(L"bad-state.xml");
        WriteFile(path, content);
        // A bad file is no error to the caller: the call succeeds, and the damage shows only in
        // the file set aside and in the default profile.
        ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(path.c_str()));
        std::wstring aside = Asides(path);
        EXPECT_FALSE(aside.empty()) << content;
        // The bad file was moved, not copied, so its old name is free.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
        CComRef<IDevice> keyboard = CSimClient::Device(0);
        ASSERT_TRUE(keyboard);
        EXPECT_EQ(L"Default", NameOf(ActiveProfileOf(keyboard.Get()).Get()));
        DeleteFileW(aside.c_str());
        // The server goes back to the test's own state file before the temporary path is deleted,
        // so that it no longer works with that path.
        ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(StatePath().c_str()));
        DeleteFileW(path.c_str());
    }
}

TEST_F(VmMwSimPersistence, ABadImportFailsAndChangesNothing)
{
    CComRef<IDevice> keyboard = CSimClient::Device(0);
    auto profiles = FeatureOf<IProfileManager>(keyboard.Get());
    auto macros = FeatureOf<IMacroManager>(keyboard.Get());
    const HRESULT invalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    // The cases are XML cut off part-way, a macro file given to the profile import, an id that is
    // no GUID, a key record of only two bytes, and text that is no XML. All of them give the same
    // result, so a caller can't tell them apart by code.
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
    std::wstring path = TempPath(L"import.vmp");
    for (const Case& c : cases) {
        WriteFile(path, c.content);
        // Declared inside the loop, so each case starts with an empty reference and a profile
        // returned by mistake would show.
        CComRef<IProfile> imported;
        EXPECT_EQ(c.expected, profiles->ImportProfile(path.c_str(), imported.Put())) << c.content;
        EXPECT_FALSE(imported);
    }
    CComRef<IProfile> fourth;
    // The defaults have profiles 0 to 2, so index 3 would exist only if one of the imports had
    // added a profile.
    EXPECT_HRESULT_FAILED(profiles->GetProfile(3, fourth.Put())) << "no profile was added";

    // This time the XML is whole and the root is the one for macros, so the refusal has to come
    // from the content.
    WriteFile(path,
              "<VmMwMacro version=\"1\"><Macro id=\"{00000000-0000-0000-0000-000000000001}\" name=\"m\">"
              "<Event type=\"2\" data=\"x\"/></Macro></VmMwMacro>");
    CComRef<IMacro> macro;
    EXPECT_EQ(invalid, macros->ImportMacro(path.c_str(), macro.Put()));
    CComRef<IMacro> second;
    // Index 1 would be a second macro, which a partly completed import might have left behind.
    EXPECT_HRESULT_FAILED(macros->GetMacro(1, second.Put()));
    DeleteFileW(path.c_str());
    // A missing file gives its own code and is not reported as invalid data.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), macros->ImportMacro(path.c_str(), macro.Put()));
}

// A state file is held to the rules the middleware's own setters enforce; one that breaks them is
// set aside, as a damaged one is, and the defaults are used.
TEST_F(VmMwSimPersistence, AStateFileBreakingTheSettersRulesIsSetAside)
{
    // Taken once, before any case runs, so every case edits the same good state and differs from
    // it by its one change.
    const std::string valid = State();
    using Edit = std::function<void(pugi::xml_node keyboard, pugi::xml_node mouse)>;
    auto set = [](pugi::xml_node node, const char* name, const char* value) {
        // Setting a missing attribute returns false in pugixml. Without this check a misspelt name
        // would leave the state valid, and the case would fail for a misleading reason. The ASSERT
        // leaves only the lambda, not the test.
        ASSERT_TRUE(node.attribute(name).set_value(value)) << name;
    };
    // Some cases break the spelling rather than the range: "0x2", "010" and "-0" could be read as
    // ordinary numbers by a lenient parser, yet they are refused. In the name that is no UTF-8,
    // 0xC3 opens a two-byte character whose second byte must lie between 0x80 and 0xBF, but 0x28
    // follows. The stage case lowers the maximum to 2 instead of adding stages.
    const struct
    {
        const char* what;
        Edit edit;
    } cases[] = {
        {"two profiles with one id",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             pugi::xml_node first = keyboard.child("Profile");
             set(first.next_sibling("Profile"), "id", first.attribute("id").value());
         }},
        {"two macros with one id",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             // The copy is identical down to its id, which makes a second macro with the same one.
             keyboard.insert_copy_after(keyboard.child("Macro"), keyboard.child("Macro"));
         }},
        {"two programs with one id",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             // The paths differ so that the shared id is the only thing the two entries have in
             // common.
             for (const char* path : {"C:\\a.exe", "C:\\b.exe"}) {
                 pugi::xml_node app = keyboard.insert_child_after("Application", keyboard.child("Macro"));
                 app.append_attribute("id") = "{00000000-0000-0000-0000-000000000001}";
                 app.append_attribute("path") = path;
             }
         }},
        {"lighting levels with one id",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             pugi::xml_node first = keyboard.child("ApmLevel");
             set(first.next_sibling("ApmLevel"), "uid", first.attribute("uid").value());
         }},
        {"a next level id in use",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             // The next id is the one to be given to a new level, so it must not equal the uid of
             // an existing level, here the first.
             keyboard.parent().attribute("nextApmUid") = keyboard.child("ApmLevel").attribute("uid").as_uint();
         }},
        {"device mode", [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard, "mode", "7"); }},
        {"polling code", [&](pugi::xml_node, pugi::xml_node mouse) { set(mouse, "polling", "3"); }},
        {"acceleration level", [&](pugi::xml_node, pugi::xml_node mouse) { set(mouse, "accelerationLevel", "11"); }},
        {"light brightness",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             set(keyboard.child("Profile").child("Led"), "brightness", "101");
         }},
        {"effect mode",
         [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard.child("Profile").child("Led"), "mode", "5"); }},
        {"effect time",
         [&](pugi::xml_node, pugi::xml_node mouse) { set(mouse.child("Calibration").child("Led"), "delay", "-1"); }},
        {"level threshold",
         [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard.child("ApmLevel"), "threshold", "0"); }},
        {"alert repeat",
         [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard.child("ApmAlert"), "repeat", "-2"); }},
        {"more DPI stages than the maximum",
         [&](pugi::xml_node, pugi::xml_node mouse) { set(mouse.child("Profile").child("Dpi"), "maxStages", "2"); }},
        {"a resolution out of range",
         [&](pugi::xml_node, pugi::xml_node mouse) {
             set(mouse.child("Profile").child("Dpi").child("Stage"), "x", "9000");
         }},
        {"a hexadecimal number", [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard, "mode", "0x2"); }},
        {"a leading zero", [&](pugi::xml_node, pugi::xml_node mouse) { set(mouse, "accelerationLevel", "010"); }},
        {"a negative zero",
         [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard.child("Profile").child("Led"), "on", "-0"); }},
        {"keys on the mouse",
         [&](pugi::xml_node, pugi::xml_node mouse) {
             pugi::xml_node key = mouse.child("Profile").prepend_child("Key");
             // 64 hexadecimal digits are 32 bytes, unlike the two-byte record in the import test.
             key.append_attribute("record") = std::string(64, '0').c_str();
         }},
        {"two lights with one id",
         [&](pugi::xml_node keyboard, pugi::xml_node) {
             pugi::xml_node first = keyboard.child("Profile").child("Led");
             set(first.next_sibling("Led"), "id", first.attribute("id").value());
         }},
        {"a name that is no UTF-8",
         [&](pugi::xml_node keyboard, pugi::xml_node) { set(keyboard.child("Macro"), "name", "Hel\xC3\x28lo"); }},
    };
    std::wstring path = TempPath(L"rule-state.xml");
    for (const auto& c : cases) {
        // Adds the name of the case to every failure message in this round, including those from
        // the helpers.
        SCOPED_TRACE(c.what);
        WriteFile(path, Edited(valid, c.edit));
        ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(path.c_str()));
        std::wstring aside = Asides(path);
        EXPECT_FALSE(aside.empty());
        // The default name shows that the refused state was dropped as a whole, not loaded up to
        // the faulty element.
        EXPECT_EQ(L"Default", NameOf(ActiveProfileOf(CSimClient::Device(0).Get()).Get()));
        DeleteFileW(aside.c_str());
        ASSERT_HRESULT_SUCCEEDED(Control()->UseStateFile(StatePath().c_str()));
        DeleteFileW(path.c_str());
    }
}

// An export is imported only into the kind of device it came from, and only as one profile.
TEST_F(VmMwSimPersistence, AnImportBreakingTheRulesFailsAndChangesNothing)
{
    // All three files come from one export of a mouse profile: as exported, with the profile
    // doubled, and with its buttons removed.
    std::wstring fromMouse = TempPath(L"mouse.vmp");
    std::wstring twice = TempPath(L"twice.vmp");
    std::wstring buttonless = TempPath(L"buttonless.vmp");
    // Only this file is written by the server; the other two are saved by pugixml from the edited
    // document.
    DeleteFileW(fromMouse.c_str());
    auto mouseProfiles = FeatureOf<IProfileManager>(CSimClient::Device(1).Get());
    CComRef<IProfile> sniper;
    ASSERT_HRESULT_SUCCEEDED(mouseProfiles->GetProfile(1, sniper.Put()));
    ASSERT_HRESULT_SUCCEEDED(sniper->Export(fromMouse.c_str()));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(fromMouse.c_str()));
    pugi::xml_node root = document.document_element();
    root.append_copy(root.child("Profile"));
    ASSERT_TRUE(document.save_file(twice.c_str()));
    // Without its buttons the mouse's profile is told from the keyboard's by its lights.
    root.remove_child(root.last_child());
    // remove_child returns false once no Button is left, which ends the loop.
    while (root.child("Profile").remove_child("Button")) {}
    ASSERT_TRUE(document.save_file(buttonless.c_str()));

    auto keyboardProfiles = FeatureOf<IProfileManager>(CSimClient::Device(0).Get());
    // Comparing the whole state text catches any change, not just an added profile.
    const std::string before = State();
    const HRESULT invalid = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    CComRef<IProfile> imported;
    EXPECT_EQ(invalid, keyboardProfiles->ImportProfile(fromMouse.c_str(), imported.Put())) << "another kind";
    EXPECT_EQ(invalid, keyboardProfiles->ImportProfile(buttonless.c_str(), imported.Put())) << "another's lights";
    // Given to the mouse, its own kind, so that the doubled profile is the only reason left to
    // refuse it.
    EXPECT_EQ(invalid, mouseProfiles->ImportProfile(twice.c_str(), imported.Put())) << "two profiles";
    EXPECT_FALSE(imported);
    EXPECT_EQ(before, State());
    // The counter-check: the file the keyboard refused is accepted by the mouse, so the refusal
    // was about the kind of device and not about a damaged export.
    EXPECT_HRESULT_SUCCEEDED(mouseProfiles->ImportProfile(fromMouse.c_str(), imported.Put())) << "its own kind";
    DeleteFileW(fromMouse.c_str());
    DeleteFileW(twice.c_str());
    DeleteFileW(buttonless.c_str());
}

} // namespace
