// Every interface's methods, called from this process into the server's.
#include <cstring>
#include <fstream>
#include <string>
#include "middleware/AssignmentRecord.h"
#include "middleware/ProfileProperties.h"
#include "middleware/TaskMem.h"
#include "tests/vmmwsim/SimTest.h"

namespace {

// Fetches both devices anew for each test: index 0 is the keyboard, index 1 the mouse. The tests
// rely on a known starting state, such as three profiles and one macro on the keyboard, so a
// change to that state shifts the indexes and counts they expect.
class VmMwSimApi : public SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        m_keyboard = CSimClient::Device(0);
        m_mouse = CSimClient::Device(1);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both devices
        // without checking them again.
        ASSERT_TRUE(m_keyboard);
        ASSERT_TRUE(m_mouse);
    }

    CComRef<IDevice> m_keyboard;
    CComRef<IDevice> m_mouse;
};

// Takes over a string the server returned through an out parameter, copies it and frees it. Call
// it once per pointer, and don't use the pointer afterwards. Null reads as an empty string.
std::wstring Take(LPWSTR text)
{
    CTaskMem<WCHAR> owned(text);
    return owned ? owned.Get() : L"";
}

// The key list's length, counted from the key table the simulator's list is generated from.
ULONG KeyTableRows()
{
    // A table that can't be opened gives no lines and so 0 rows, which then fails the comparison
    // with the simulator's count instead of being passed over.
    std::ifstream table(VMMWSIM_KEY_TABLE);
    std::string line;
    ULONG rows = 0;
    bool header = true;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The first line that is neither blank nor a # comment is the header and is not counted: a
        // comment, the header, a blank line and two keys make 2 rows.
        if (header)
            header = false;
        else
            ++rows;
    }
    return rows;
}

TEST_F(VmMwSimApi, DevicesDescribeThemselves)
{
    DEVICE_INFO info = {};
    ASSERT_HRESULT_SUCCEEDED(m_keyboard->GetDeviceInfo(&info));
    EXPECT_EQ(0x10Eu, info.productId);
    EXPECT_EQ(2u, info.firmwareMajor);
    EXPECT_EQ(7u, info.firmwareMinor);
    ASSERT_NE(nullptr, info.name);
    // The name is a separate allocation inside the struct, so the caller has to free it; Take does
    // that.
    std::wstring name = Take(info.name);
    EXPECT_EQ(L"Velmo Ferroglint Keyboard", name);

    // The product id can be reached by two routes, the info struct and IDeviceIds, and both have
    // to say 0x10E. The vendor id comes from the second only.
    CComRef<IDeviceIds> ids;
    ASSERT_HRESULT_SUCCEEDED(m_keyboard->QueryInterface(IID_IDeviceIds, ids.PutVoid()));
    ULONG vendor = 0, product = 0;
    ASSERT_HRESULT_SUCCEEDED(ids->GetIds(&vendor, &product));
    EXPECT_EQ(0x7F3Au, vendor);
    EXPECT_EQ(0x10Eu, product);

    CComRef<ILongFirmwareVersion> longVersion;
    ASSERT_HRESULT_SUCCEEDED(m_keyboard->QueryInterface(IID_ILongFirmwareVersion, longVersion.PutVoid()));
    // Four separate bytes, of which the first has to match the major version in the info struct.
    BYTE parts[4] = {};
    ASSERT_HRESULT_SUCCEEDED(longVersion->GetLongFirmwareVersion(&parts[0], &parts[1], &parts[2], &parts[3]));
    EXPECT_EQ(2, parts[0]);
    EXPECT_EQ(18, parts[3]);

    CComRef<IKeyboard> asKeyboard;
    ASSERT_HRESULT_SUCCEEDED(m_keyboard->QueryInterface(IID_IKeyboard, asKeyboard.PutVoid()));
    ULONG layout = 0;
    EXPECT_HRESULT_SUCCEEDED(asKeyboard->GetKeyboardLayout(&layout));
    EXPECT_EQ(1u, layout);
    // The kind of a device shows in the interfaces it answers to: the keyboard refuses IMouse with
    // exactly E_NOINTERFACE, and the mouse grants it.
    CComRef<IMouse> notMouse;
    EXPECT_EQ(E_NOINTERFACE, m_keyboard->QueryInterface(IID_IMouse, notMouse.PutVoid()));
    CComRef<IMouse> asMouse;
    EXPECT_HRESULT_SUCCEEDED(m_mouse->QueryInterface(IID_IMouse, asMouse.PutVoid()));

    // The valid indexes are 0 and 1, so 2 is the first one past the end.
    CComRef<IDevice> none;
    EXPECT_HRESULT_FAILED(CSimClient::Manager()->GetDevice(2, none.Put()));
}

TEST_F(VmMwSimApi, OpenDeviceGivesTheSameObjectEveryTime)
{
    CComRef<IDeviceManager> manager = CSimClient::Manager();
    // Both references are held while the pointers are compared. Were the first released before the
    // second open, its proxy could be destroyed and equal or unequal addresses would prove
    // nothing.
    CComRef<IDevice> first, second;
    ASSERT_HRESULT_SUCCEEDED(manager->OpenDevice(L"Velmo Gaming Mouse", first.Put()));
    ASSERT_HRESULT_SUCCEEDED(manager->OpenDevice(L"Velmo Gaming Mouse", second.Put()));
    EXPECT_EQ(first.Get(), second.Get());
    CComRef<IDevice> unknown;
    EXPECT_HRESULT_FAILED(manager->OpenDevice(L"No Such Device", unknown.Put()));
}

TEST_F(VmMwSimApi, FeaturesFollowTheKindOfDevice)
{
    // Each row names a device, an interface and whether GetFeature has to supply it. IPollingRate
    // and IOTFMacroRecording appear once per device with opposite answers, so a simulator that
    // gave every device the same features would fail. The device pointers are borrowed from the
    // fixture.
    struct Case
    {
        IDevice* device;
        const IID* iid;
        bool present;
    } cases[] = {
        {m_keyboard.Get(), &IID_IProfileManager, true},
        {m_keyboard.Get(), &IID_IMacroManager, true},
        {m_keyboard.Get(), &IID_IApplicationManager, true},
        {m_keyboard.Get(), &IID_IOTFMacroRecording, true},
        {m_keyboard.Get(), &IID_IDeviceMode, true},
        {m_keyboard.Get(), &IID_IKeyboardRedirector, true},
        {m_keyboard.Get(), &IID_IAPMManager, true},
        {m_keyboard.Get(), &IID_IPollingRate, false},
        {m_mouse.Get(), &IID_IAcceleration, true},
        {m_mouse.Get(), &IID_IPollingRate, true},
        {m_mouse.Get(), &IID_ILEDCalibration, true},
        {m_mouse.Get(), &IID_IOTFMacroRecording, false},
        {m_mouse.Get(), &IID_IProfile, false},
    };
    for (const Case& c : cases) {
        CComRef<IUnknown> feature;
        HRESULT hr = c.device->GetFeature(*c.iid, feature.PutVoid());
        // The rows share this one check, so the first part of the interface id is printed in hex
        // to tell which row failed.
        EXPECT_EQ(c.present, SUCCEEDED(hr)) << std::hex << c.iid->Data1;
    }
}

TEST_F(VmMwSimApi, ProfilesAreCreatedRenamedActivatedAndDeleted)
{
    auto profiles = FeatureOf<IProfileManager>(m_keyboard.Get());
    ASSERT_TRUE(profiles);
    CComRef<IProfile> created;
    ASSERT_HRESULT_SUCCEEDED(profiles->CreateProfile(created.Put()));
    GUID id = {};
    ASSERT_HRESULT_SUCCEEDED(created->GetId(&id));
    EXPECT_FALSE(IsEqualGUID(GUID_NULL, id));
    ASSERT_HRESULT_SUCCEEDED(created->SetName(L"Überprofil"));

    // The new name was set through the object CreateProfile returned. Reading it through objects
    // fetched by id and by index shows that they all stand for one stored profile.
    CComRef<IProfile> found;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfileById(id, found.Put()));
    EXPECT_EQ(L"Überprofil", NameOf(found.Get()));
    // New profiles go to the end: with three at the start, the created one has index 3.
    CComRef<IProfile> fourth;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(3, fourth.Put()));
    EXPECT_EQ(L"Überprofil", NameOf(fourth.Get()));

    // A profile can be made active through the manager or through its own Activate. Each way is
    // followed by a read of the active profile, and the second switches to another profile so that
    // a call without effect would show.
    ASSERT_HRESULT_SUCCEEDED(profiles->SetActiveProfile(found.Get()));
    EXPECT_EQ(L"Überprofil", NameOf(ActiveProfileOf(m_keyboard.Get()).Get()));
    CComRef<IProfile> office;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(2, office.Put()));
    ASSERT_HRESULT_SUCCEEDED(office->Activate());
    EXPECT_EQ(L"Office", NameOf(ActiveProfileOf(m_keyboard.Get()).Get()));

    // Deleting moves the later profiles down; the deleted profile's object then fails.
    CComRef<IProfile> first;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(0, first.Put()));
    ASSERT_HRESULT_SUCCEEDED(profiles->DeleteProfile(first.Get()));
    // Gaming moves from index 1 to 0. Four profiles less one leave indexes 0 to 2, which is why
    // index 3 fails below although it worked before the deletion.
    CComRef<IProfile> moved;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(0, moved.Put()));
    EXPECT_EQ(L"Gaming", NameOf(moved.Get()));
    // The call is expected to fail, so no string comes back and there is nothing to free.
    LPWSTR name = nullptr;
    EXPECT_HRESULT_FAILED(first->GetName(&name));
    CComRef<IProfile> past;
    EXPECT_HRESULT_FAILED(profiles->GetProfile(3, past.Put()));
    EXPECT_EQ(E_NOTIMPL, profiles->Reserved7());
}

TEST_F(VmMwSimApi, PropertiesReadAndWriteTheBoundProgram)
{
    CComRef<IProfile> profile = ActiveProfileOf(m_keyboard.Get());
    auto properties = FeatureOf<IProfileProperties>(profile.Get());
    ASSERT_TRUE(properties);
    std::wstring path = L"C:\\Games\\Ärger\\game.exe";
    // Property sizes are in bytes and include the terminating null: 23 characters and the null
    // make 24 * 2 = 48 bytes.
    ULONG pathBytes = static_cast<ULONG>((path.size() + 1) * sizeof(wchar_t));
    ASSERT_HRESULT_SUCCEEDED(
        properties->SetProperty(kPropertyAppPath, reinterpret_cast<const BYTE*>(path.c_str()), 0, pathBytes, 0));

    // The path: a 2-byte probe tells the size needed, and never more than 2 bytes are written.
    BYTE probe[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // The size goes in as the room in the buffer and comes back as the size needed, here 2 in and
    // 48 out. The 0xAA filling makes a write past the second byte visible.
    ULONG size = 2;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_MORE_DATA), properties->GetProperty(kPropertyAppPath, 0, probe, 0, &size));
    EXPECT_EQ(pathBytes, size);
    EXPECT_EQ(0xAA, probe[2]);
    // Room for 24 characters, the null included. The comparison goes through c_str() because the
    // string itself is one character longer than the path and would not be equal to it.
    std::wstring read(size / sizeof(wchar_t), L'\0');
    ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(kPropertyAppPath, 0, reinterpret_cast<BYTE*>(&read[0]), 0, &size));
    EXPECT_EQ(path, read.c_str());

    // The file name follows the path.
    BYTE name[256];
    size = sizeof(name);
    ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(kPropertyAppName, 0, name, 0, &size));
    // Unlike the path, the name has a fixed size: the read reports the full 256 bytes, not the 18
    // that game.exe and its null take up.
    EXPECT_EQ(256u, size);
    EXPECT_STREQ(L"game.exe", reinterpret_cast<const wchar_t*>(name));

    // Flags: one bit per write, {mask, value}.
    USHORT change[2] = {1, 1};
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(kPropertyFlags, reinterpret_cast<BYTE*>(change), 0, 4, 0));
    change[0] = 4;
    change[1] = 0;
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(kPropertyFlags, reinterpret_cast<BYTE*>(change), 0, 4, 0));
    // Starts with all bits set, so a read that succeeds without writing can't pass for the
    // expected 1.
    USHORT flags = 0xFFFF;
    size = 2;
    ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(kPropertyFlags, 0, reinterpret_cast<BYTE*>(&flags), 0, &size));
    EXPECT_EQ(1, flags);

    // Clearing the name unbinds the program: a read succeeds with size 0.
    BYTE empty[256] = {};
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(kPropertyAppName, empty, 0, sizeof(empty), 0));
    // The size is both input and output, so it is set again before each read; a value left from
    // the call before would be taken as the room in the buffer.
    size = sizeof(name);
    ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(kPropertyAppName, 0, name, 0, &size));
    EXPECT_EQ(0u, size);

    // With the feature marked absent, the path read answers E_NOTIMPL even for the 2-byte buffer
    // that got ERROR_MORE_DATA above. A client can therefore tell a missing property from a short
    // buffer with the same probe.
    ASSERT_HRESULT_SUCCEEDED(Control()->SetFeatureAbsent(L"0x80000005", 1));
    size = 2;
    EXPECT_EQ(E_NOTIMPL, properties->GetProperty(kPropertyAppPath, 0, probe, 0, &size));
}

// A path whose file name is longer than the name property holds reads as that name cut to fit;
// the cut name written back, as a program writes back what it read, keeps the path. Another name
// binds that name.
TEST_F(VmMwSimApi, TheNameReadForALongFileNameWrittenBackKeepsThePath)
{
    auto properties = FeatureOf<IProfileProperties>(ActiveProfileOf(m_keyboard.Get()).Get());
    ASSERT_TRUE(properties);
    // 126 letters and .exe make 130 characters, more than the 128 wide characters that fit in the
    // 256 bytes of the name property.
    const std::wstring fileName = std::wstring(126, L'L') + L".exe";
    const std::wstring path = L"C:\\Games\\" + fileName;
    ASSERT_HRESULT_SUCCEEDED(SetProgramPath(ActiveProfileOf(m_keyboard.Get()).Get(), path));
    PROFILE_APP_NAME read;
    ASSERT_EQ(S_OK, GetAppNameProperty(properties.Get(), &read));
    ASSERT_EQ(fileName.substr(0, kAppNameMaxChars), read.text);

    // Were the cut name taken as a new binding, the folder and the end of the file name would be
    // lost.
    ASSERT_HRESULT_SUCCEEDED(SetAppNameProperty(properties.Get(), read.text));
    EXPECT_EQ(path, ProgramPathOf(ActiveProfileOf(m_keyboard.Get()).Get())) << "the read name bound another program";

    // A name that differs from the one read replaces the whole binding, so the old folder does not
    // stay in front of it.
    ASSERT_HRESULT_SUCCEEDED(SetAppNameProperty(properties.Get(), L"other.exe"));
    EXPECT_EQ(L"other.exe", ProgramPathOf(ActiveProfileOf(m_keyboard.Get()).Get()));
}

// A flag write is {mask, value} with the value 0 or 1; anything else is refused and changes nothing.
TEST_F(VmMwSimApi, AFlagWriteSetsOrClearsItsBitWithTheValue0Or1Only)
{
    auto properties = FeatureOf<IProfileProperties>(ActiveProfileOf(m_keyboard.Get()).Get());
    ASSERT_TRUE(properties);
    const USHORT all = kProfileFlagAutoSwitch | kProfileFlagDpiOsd | kProfileFlagProfileOsd;
    // Each row gives the flags before the write, the write itself, its result and the flags after
    // it. The third row passes the bit as its own value, which is refused because only 1 sets a
    // bit; the last shows that a refused write leaves set flags alone.
    const struct
    {
        USHORT before;
        USHORT mask;
        USHORT value;
        HRESULT result;
        USHORT flags;
    } cases[] = {
        {0, kProfileFlagDpiOsd, 1, S_OK, kProfileFlagDpiOsd},
        {all, kProfileFlagDpiOsd, 0, S_OK, kProfileFlagAutoSwitch | kProfileFlagProfileOsd},
        {0, kProfileFlagDpiOsd, kProfileFlagDpiOsd, E_INVALIDARG, 0},
        {all, kProfileFlagProfileOsd, 0xFFFF, E_INVALIDARG, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << ": " << c.mask << ", " << c.value);
        // The rows share one profile, so each first puts all three flags into its own starting
        // state, one bit per write. The second row leaves two flags set, for example, and the
        // third has to start from 0.
        for (USHORT bit : {kProfileFlagAutoSwitch, kProfileFlagDpiOsd, kProfileFlagProfileOsd}) {
            // The masked bit is turned into 1 or 0, since the bit's own value would be refused.
            USHORT change[2] = {bit, USHORT((c.before & bit) ? 1 : 0)};
            ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(kPropertyFlags, reinterpret_cast<BYTE*>(change), 0, 4, 0));
        }
        USHORT change[2] = {c.mask, c.value};
        EXPECT_EQ(c.result, properties->SetProperty(kPropertyFlags, reinterpret_cast<BYTE*>(change), 0, 4, 0));
        USHORT flags = 0xFFFF;
        ULONG size = sizeof(flags);
        ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(kPropertyFlags, 0, reinterpret_cast<BYTE*>(&flags), 0, &size));
        EXPECT_EQ(c.flags, flags);
    }
}

TEST_F(VmMwSimApi, KeyAssignmentsCoverTheKeyTable)
{
    auto keys = FeatureOf<IKeyAssignments>(ActiveProfileOf(m_keyboard.Get()).Get());
    ASSERT_TRUE(keys);
    KEY_COUNT count = {};
    ASSERT_HRESULT_SUCCEEDED(keys->GetKeyCount(&count));
    EXPECT_EQ(KeyTableRows(), count.count);

    // Five records more than needed: the count goes in as the room in the buffer and has to come
    // back as the number of records written, not as the size of the buffer.
    std::vector<ASSIGNMENT_RECORD> records(count.count + 5);
    ULONG n = static_cast<ULONG>(records.size());
    ASSERT_HRESULT_SUCCEEDED(keys->GetAssignments(&n, records.data()));
    ASSERT_EQ(count.count, n);
    EXPECT_EQ(0x01u, records[0].key); // Esc, the table's first key
    EXPECT_EQ(kRecordSingleKey, records[0].type);
    // Left and right Ctrl share scan code 0x1D and differ only in the E0 prefix, so this key shows
    // whether the prefix gets into the key value and the default record.
    bool sawRightCtrl = false;
    for (ULONG i = 0; i < n; ++i) {
        if (records[i].key == MakeRecordKey(0x1D, kRecordKeyE0)) {
            sawRightCtrl = true;
            EXPECT_EQ(kRecordFlagExtended, GetRecordField(records[i], kRecordKeyFlags))
                << "an E0 key's default is an extended single key";
        }
    }
    EXPECT_TRUE(sawRightCtrl);

    // One record written, then read back alone by its key.
    ASSIGNMENT_RECORD macro = {};
    macro.marker = kRecordMarkerWritten;
    macro.key = 0x1E;
    macro.type = kRecordMacroRepeat;
    SetRecordField(macro, kRecordRepeatMode, kRecordRepeatTimes);
    SetRecordField(macro, kRecordRepeatCount, 5);
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &macro));
    // With a count of 1 the key already in the buffer chooses the record. The other fields start
    // at zero, so the comparison shows that they were filled from the stored record.
    ASSIGNMENT_RECORD one = {};
    one.key = 0x1E;
    n = 1;
    ASSERT_HRESULT_SUCCEEDED(keys->GetAssignments(&n, &one));
    EXPECT_EQ(0, memcmp(&macro, &one, sizeof(one)));

    // A partial read stops at the caller's count.
    n = 3;
    // The list is longer than three, so the count has to stay 3. The keys are left at zero here
    // because this read takes records from the list and does not look one up.
    ASSIGNMENT_RECORD three[3] = {};
    ASSERT_HRESULT_SUCCEEDED(keys->GetAssignments(&n, three));
    EXPECT_EQ(3u, n);

    ASSIGNMENT_RECORD unknown = {};
    // The parts combine to 0x4007F, a key that is not in the list. The lookup has to fail, as a
    // success would pass off the caller's own record as an assignment.
    unknown.key = 0x7F | (4u << 16);
    n = 1;
    EXPECT_HRESULT_FAILED(keys->GetAssignments(&n, &unknown));
}

TEST_F(VmMwSimApi, MouseButtonsHaveElevenRecords)
{
    auto buttons = FeatureOf<IButtonAssignments>(ActiveProfileOf(m_mouse.Get()).Get());
    ASSERT_TRUE(buttons);
    ULONG count = 0;
    ASSERT_HRESULT_SUCCEEDED(buttons->GetButtonCount(&count));
    ASSERT_EQ(11u, count);
    std::vector<ASSIGNMENT_RECORD> records(count);
    ASSERT_HRESULT_SUCCEEDED(buttons->GetAssignments(&count, records.data()));
    // Button keys count from 1 while the vector counts from 0, so button 4 is found at records[3].
    EXPECT_EQ(1u, records[0].key);
    EXPECT_EQ(kRecordMouse, records[0].type);
    ASSIGNMENT_RECORD dpi = {};
    dpi.key = 4;
    dpi.type = kRecordDpi;
    SetRecordField(dpi, kRecordAction, kRecordActionById);
    SetRecordField(dpi, kRecordDpiStage, 2);
    ASSERT_HRESULT_SUCCEEDED(buttons->SetAssignments(1, &dpi));
    // Reads the first four records as a list, just enough to reach button 4. The write above
    // passed a single record, which found its place by its key.
    ULONG n = 4;
    ASSERT_HRESULT_SUCCEEDED(buttons->GetAssignments(&n, records.data()));
    EXPECT_EQ(0, memcmp(&dpi, &records[3], sizeof(dpi)));
}

TEST_F(VmMwSimApi, MacrosKeepTheirEventsAcrossTheProcessBoundary)
{
    auto macros = FeatureOf<IMacroManager>(m_keyboard.Get());
    ASSERT_TRUE(macros);
    CComRef<IMacro> macro;
    ASSERT_HRESULT_SUCCEEDED(macros->CreateMacro(macro.Put()));
    ASSERT_HRESULT_SUCCEEDED(macro->SetName(L"Combo"));

    // An empty macro, the smallest one and one large enough to need a big block in the call
    // between the processes.
    for (ULONG count : {0u, 1u, 3000u}) {
        size_t bytes = MACRO_EVENTS_SIZE(count);
        auto block = CTaskMem<MACRO_EVENTS>::Allocate(bytes);
        ASSERT_TRUE(block);
        block->count = count;
        // The types run 1, 2, 3 and the second value grows by 7, so event 4 is {2, 28}.
        // Neighbouring events differ, and a lost or shifted one shows in the comparison.
        for (ULONG i = 0; i < count; ++i)
            block->events[i] = {1 + i % 3, i * 7};
        ASSERT_HRESULT_SUCCEEDED(macro->SetEvents(block.Get()));
        CTaskMem<MACRO_EVENTS> read;
        ASSERT_HRESULT_SUCCEEDED(macro->GetEvents(read.Put()));
        ASSERT_TRUE(read);
        EXPECT_EQ(count, read->count);
        EXPECT_EQ(0, memcmp(block->events, read->events, count * sizeof(MACRO_EVENT)));
        // The block read back holds one event more than its count. For an empty macro the memcmp
        // compares no bytes, so the count and this event are all that is checked.
        EXPECT_EQ(0u, read->events[count].type) << "the trailing zero event";
    }

    CComRef<IMacro> second;
    // Index 0 is the macro the keyboard starts with, so the new one is at 1, and that index fails
    // again once it is deleted.
    ASSERT_HRESULT_SUCCEEDED(macros->GetMacro(1, second.Put()));
    LPWSTR name = nullptr;
    ASSERT_HRESULT_SUCCEEDED(second->GetName(&name));
    EXPECT_EQ(L"Combo", Take(name));
    GUID id = {};
    ASSERT_HRESULT_SUCCEEDED(second->GetId(&id));
    CComRef<IMacro> byId;
    EXPECT_HRESULT_SUCCEEDED(macros->GetMacroById(id, byId.Put()));
    ASSERT_HRESULT_SUCCEEDED(macros->DeleteMacro(second.Get()));
    CComRef<IMacro> gone;
    EXPECT_HRESULT_FAILED(macros->GetMacro(1, gone.Put()));
    EXPECT_EQ(E_NOTIMPL, macros->Reserved5());
}

TEST_F(VmMwSimApi, ExportedProfilesMacrosAndProgramsImportAsNewOnes)
{
    auto profiles = FeatureOf<IProfileManager>(m_keyboard.Get());
    auto macros = FeatureOf<IMacroManager>(m_keyboard.Get());
    auto applications = FeatureOf<IApplicationManager>(m_keyboard.Get());
    ASSERT_TRUE(profiles && macros && applications);

    CComRef<IProfile> gaming;
    ASSERT_HRESULT_SUCCEEDED(profiles->GetProfile(1, gaming.Put()));
    auto keys = FeatureOf<IKeyAssignments>(gaming.Get());
    // A record is written before the export, so the copy can be compared on an assignment this
    // test chose and not only on what the profile held at the start.
    ASSIGNMENT_RECORD record = {1, 0x1F, 1, {6}};
    ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &record));
    std::wstring profileFile = TempPath(L"gaming.vmp");
    ASSERT_HRESULT_SUCCEEDED(gaming->Export(profileFile.c_str()));
    CComRef<IProfile> imported;
    ASSERT_HRESULT_SUCCEEDED(profiles->ImportProfile(profileFile.c_str(), imported.Put()));
    EXPECT_EQ(L"Gaming", NameOf(imported.Get()));
    // The copy keeps the name but gets an id of its own. Two profiles called Gaming now exist, and
    // only the id tells them apart.
    GUID original = {}, copy = {};
    gaming->GetId(&original);
    imported->GetId(&copy);
    EXPECT_FALSE(IsEqualGUID(original, copy));
    auto importedKeys = FeatureOf<IKeyAssignments>(imported.Get());
    ASSIGNMENT_RECORD read = {};
    read.key = 0x1F;
    ULONG n = 1;
    ASSERT_HRESULT_SUCCEEDED(importedKeys->GetAssignments(&n, &read));
    EXPECT_EQ(0, memcmp(&record, &read, sizeof(read)));

    CComRef<IMacro> hello;
    ASSERT_HRESULT_SUCCEEDED(macros->GetMacro(0, hello.Put()));
    std::wstring macroFile = TempPath(L"hello.vmm");
    ASSERT_HRESULT_SUCCEEDED(hello->Export(macroFile.c_str()));
    CComRef<IMacro> macroCopy;
    ASSERT_HRESULT_SUCCEEDED(macros->ImportMacro(macroFile.c_str(), macroCopy.Put()));
    CTaskMem<MACRO_EVENTS> events;
    ASSERT_HRESULT_SUCCEEDED(macroCopy->GetEvents(events.Put()));
    ASSERT_TRUE(events);
    // The length of the macro the keyboard starts with; it changes if that starting state changes.
    EXPECT_EQ(15u, events->count);

    CComRef<IApplication> application;
    ASSERT_HRESULT_SUCCEEDED(applications->CreateApplication(application.Put()));
    ASSERT_HRESULT_SUCCEEDED(application->SetName(L"C:\\Tools\\editor.exe"));
    std::wstring programFile = TempPath(L"editor.vmm");
    ASSERT_HRESULT_SUCCEEDED(application->Export(programFile.c_str()));
    CComRef<IApplication> programCopy;
    ASSERT_HRESULT_SUCCEEDED(applications->ImportApplication(programFile.c_str(), programCopy.Put()));
    LPWSTR path = nullptr;
    ASSERT_HRESULT_SUCCEEDED(programCopy->GetName(&path));
    EXPECT_EQ(L"C:\\Tools\\editor.exe", Take(path));
    // The program list starts empty, so the original is at index 0 and the copy at 1. Deleting the
    // original moves the copy to 0, and index 1 then fails.
    CComRef<IApplication> second;
    EXPECT_HRESULT_SUCCEEDED(applications->GetApplication(1, second.Put()));
    ASSERT_HRESULT_SUCCEEDED(applications->DeleteApplication(application.Get()));
    CComRef<IApplication> none;
    EXPECT_HRESULT_FAILED(applications->GetApplication(1, none.Put()));

    // A file of one kind is refused as another.
    CComRef<IMacro> wrong;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), macros->ImportMacro(profileFile.c_str(), wrong.Put()));
    // Deleted only now, because the wrong-kind import above still reads the profile file.
    for (const std::wstring& file : {profileFile, macroFile, programFile})
        DeleteFileW(file.c_str());
}

TEST_F(VmMwSimApi, LightsOfferOnlyTheirCapabilities)
{
    auto leds = FeatureOf<ILEDCollection>(ActiveProfileOf(m_keyboard.Get()).Get());
    ASSERT_TRUE(leds);
    CComRef<ILED> record;
    // Light 7 has colour, effect and brightness. Each is a further interface on the light itself,
    // so values set through them have to come back from the same light.
    ASSERT_HRESULT_SUCCEEDED(leds->GetLEDById(7, record.Put()));
    CComRef<ILEDColor> color;
    CComRef<ILEDEffect> effect;
    CComRef<ILEDBrightness> brightness;
    ASSERT_HRESULT_SUCCEEDED(record->QueryInterface(IID_ILEDColor, color.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(record->QueryInterface(IID_ILEDEffect, effect.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(record->QueryInterface(IID_ILEDBrightness, brightness.PutVoid()));
    ASSERT_HRESULT_SUCCEEDED(color->SetColor(RGB(1, 2, 3)));
    ASSERT_HRESULT_SUCCEEDED(effect->SetEffect(1, 300, 300));
    ASSERT_HRESULT_SUCCEEDED(brightness->SetBrightness(80));
    // Out of range by one: 101 is refused with E_INVALIDARG, while 80 was accepted.
    EXPECT_EQ(E_INVALIDARG, brightness->SetBrightness(101));
    ASSERT_HRESULT_SUCCEEDED(record->TurnOn());
    LONG on = 0, id = 0, mode = 0, duration = 0, delay = 0;
    COLORREF rgb = 0;
    EXPECT_HRESULT_SUCCEEDED(record->GetState(&on));
    EXPECT_HRESULT_SUCCEEDED(record->GetLEDId(&id));
    EXPECT_HRESULT_SUCCEEDED(color->GetColor(&rgb));
    EXPECT_HRESULT_SUCCEEDED(effect->GetEffect(&mode, &duration, &delay));
    EXPECT_EQ(1, on);
    EXPECT_EQ(7, id);
    EXPECT_EQ(RGB(1, 2, 3), rgb);
    EXPECT_EQ(300, delay);

    // Light 5 exists but has no colour, which a client learns from E_NOINTERFACE before it tries
    // to set one.
    CComRef<ILED> plain;
    ASSERT_HRESULT_SUCCEEDED(leds->GetLEDById(5, plain.Put()));
    CComRef<ILEDColor> noColor;
    EXPECT_EQ(E_NOINTERFACE, plain->QueryInterface(IID_ILEDColor, noColor.PutVoid()));
    CComRef<ILED> past;
    // GetLED counts positions and GetLEDById matches ids: position 3 is past the end although
    // lights with ids 5 and 7 exist.
    EXPECT_HRESULT_FAILED(leds->GetLED(3, past.Put()));

    auto calibration = FeatureOf<ILEDCalibration>(m_mouse.Get());
    ASSERT_TRUE(calibration);
    CComRef<ILEDCollection> calibrated;
    // The mouse's calibration lights are reached by QueryInterface on the calibration feature, not
    // through a profile as the keyboard's are.
    ASSERT_HRESULT_SUCCEEDED(calibration->QueryInterface(IID_ILEDCollection, calibrated.PutVoid()));
    for (LONG light = 1; light <= 4; ++light) {
        CComRef<ILED> led;
        EXPECT_HRESULT_SUCCEEDED(calibrated->GetLEDById(light, led.Put())) << light;
    }
}

TEST_F(VmMwSimApi, DpiAndScalerKeepStagesApart)
{
    CComRef<IProfile> profile = ActiveProfileOf(m_mouse.Get());
    auto dpi = FeatureOf<IDPI>(profile.Get());
    auto scaler = FeatureOf<ISensitivityScaler>(profile.Get());
    ASSERT_TRUE(dpi && scaler);
    // Both interfaces offer stages, but they belong to separate objects: the scaler must not
    // answer to IDPI.
    CComRef<IDPI> notDpi;
    EXPECT_EQ(E_NOINTERFACE, scaler->QueryInterface(IID_IDPI, notDpi.PutVoid()));

    LONG minimum = 0, maximum = 0, step = 0;
    ASSERT_HRESULT_SUCCEEDED(dpi->GetRange(&minimum, &maximum, &step));
    EXPECT_EQ(100, minimum);
    // The two axes get different values, so a swap of x and y would show.
    ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentDPI(1200, 900));
    DPI_XY current = {};
    ASSERT_HRESULT_SUCCEEDED(dpi->GetCurrentDPI(&current));
    EXPECT_EQ(1200, current.x);
    EXPECT_EQ(900, current.y);
    // Built from the range the device reported, with a valid y, so that x alone is the cause of
    // the refusal.
    EXPECT_EQ(E_INVALIDARG, dpi->SetCurrentDPI(maximum + 1, 100));

    STAGE_LIMITS limits = {};
    ASSERT_HRESULT_SUCCEEDED(dpi->GetStageLimits(&limits));
    ULONG count = 0;
    CTaskMem<DPI_XY> stages;
    ASSERT_HRESULT_SUCCEEDED(dpi->GetStages(&count, stages.Put()));
    ASSERT_EQ(4u, count);
    // Four stages are there at the start and the limit is 5. Adding one reaches the limit and is
    // accepted; a sixth gives E_ACCESSDENIED, a different code from the E_INVALIDARG for a value
    // out of range.
    std::vector<DPI_XY> more(stages.Get(), stages.Get() + count);
    more.push_back({6400, 6400});
    ASSERT_HRESULT_SUCCEEDED(dpi->SetStages(static_cast<ULONG>(more.size()), more.data()));
    more.push_back({7000, 7000});
    EXPECT_EQ(E_ACCESSDENIED, dpi->SetStages(static_cast<ULONG>(more.size()), more.data()));
    EXPECT_EQ(limits.maxStages, 5);

    // Stages are numbered from 1, so 0 is refused. Stage 5 exists only because the list was
    // extended above; the order of these steps matters.
    ASSERT_HRESULT_SUCCEEDED(dpi->SetActiveStage(5));
    ULONG active = 0;
    ASSERT_HRESULT_SUCCEEDED(dpi->GetActiveStage(&active));
    EXPECT_EQ(5u, active);
    EXPECT_EQ(E_INVALIDARG, dpi->SetActiveStage(0));

    // The scaler reports 3 stages while the DPI list now has 5, so the change to one list did not
    // reach the other.
    ASSERT_HRESULT_SUCCEEDED(scaler->GetStages(&count, stages.Put()));
    EXPECT_EQ(3u, count);
}

TEST_F(VmMwSimApi, DeviceSettingsRoundTrip)
{
    auto mode = FeatureOf<IDeviceMode>(m_keyboard.Get());
    ASSERT_TRUE(mode);
    ASSERT_HRESULT_SUCCEEDED(mode->SetMode(2));
    LONG value = 0;
    ASSERT_HRESULT_SUCCEEDED(mode->GetMode(&value));
    EXPECT_EQ(2, value);
    EXPECT_EQ(E_INVALIDARG, mode->SetMode(4));

    auto redirector = FeatureOf<IKeyboardRedirector>(m_keyboard.Get());
    ASSERT_HRESULT_SUCCEEDED(redirector->Start());
    // The same variable takes each answer. It holds 2 from the mode read before this call, so the
    // expected 1 must have been written by IsActive, and so must the 0 after Stop.
    ASSERT_HRESULT_SUCCEEDED(redirector->IsActive(&value));
    EXPECT_EQ(1, value);
    ASSERT_HRESULT_SUCCEEDED(redirector->Stop());
    ASSERT_HRESULT_SUCCEEDED(redirector->IsActive(&value));
    EXPECT_EQ(0, value);

    auto acceleration = FeatureOf<IAcceleration>(m_mouse.Get());
    ASSERT_HRESULT_SUCCEEDED(acceleration->Disable());
    ASSERT_HRESULT_SUCCEEDED(acceleration->IsEnabled(&value));
    EXPECT_EQ(0, value);
    // The level can be set and read while acceleration is disabled.
    ASSERT_HRESULT_SUCCEEDED(acceleration->SetLevel(9));
    ASSERT_HRESULT_SUCCEEDED(acceleration->GetLevel(&value));
    EXPECT_EQ(9, value);
    EXPECT_EQ(E_INVALIDARG, acceleration->SetLevel(11));

    auto polling = FeatureOf<IPollingRate>(m_mouse.Get());
    ULONG count = 0;
    CTaskMem<LONG> rates;
    ASSERT_HRESULT_SUCCEEDED(polling->GetSupportedRates(&count, rates.Put()));
    // The rates come as an allocated array whose length is only in the count, so the count is
    // asserted before the fourth entry is read.
    ASSERT_EQ(4u, count);
    EXPECT_EQ(1000, rates.Get()[3]);
    ASSERT_HRESULT_SUCCEEDED(polling->SetRate(8));
    ASSERT_HRESULT_SUCCEEDED(polling->GetRate(&value));
    EXPECT_EQ(8, value);
    EXPECT_EQ(E_INVALIDARG, polling->SetRate(0));
}

TEST_F(VmMwSimApi, ApmLevelsStayInThresholdOrder)
{
    auto apm = FeatureOf<IAPMManager>(m_keyboard.Get());
    ASSERT_TRUE(apm);
    CComRef<IAPMLevel> added;
    // Levels at 60, 150 and 300 are there at the start. Adding 100 last has to put it second,
    // since the list is ordered by threshold and not by time of creation.
    ASSERT_HRESULT_SUCCEEDED(apm->AddLevel(100, added.Put()));
    ASSERT_HRESULT_SUCCEEDED(added->SetColor(RGB(9, 9, 9)));
    std::vector<LONG> thresholds;
    // Walks the indexes until GetLevel fails, so the first index past the end closes the list.
    for (LONG i = 0;; ++i) {
        CComRef<IAPMLevel> level;
        if (FAILED(apm->GetLevel(i, level.Put())))
            break;
        LONG threshold = 0;
        level->GetThreshold(&threshold);
        thresholds.push_back(threshold);
    }
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<LONG>{60, 100, 150, 300}), thresholds);
    // The index is signed, so a negative one can reach the server and has to fail there.
    CComRef<IAPMLevel> minusOne;
    EXPECT_HRESULT_FAILED(apm->GetLevel(-1, minusOne.Put()));
    // Removal goes by the level object, not by its index or threshold. Three levels are left, so
    // index 3 fails.
    ASSERT_HRESULT_SUCCEEDED(apm->RemoveLevel(added.Get()));
    CComRef<IAPMLevel> fourth;
    EXPECT_HRESULT_FAILED(apm->GetLevel(3, fourth.Put()));

    CComRef<IAPMAlerts> alerts;
    ASSERT_HRESULT_SUCCEEDED(apm->QueryInterface(IID_IAPMAlerts, alerts.PutVoid()));
    // Alerts are numbered 1 to 16. The last one is written and read back through its three
    // settings, and the numbers just outside, 17 and 0, are refused.
    ASSERT_HRESULT_SUCCEEDED(alerts->SetEnabled(16, 1));
    ASSERT_HRESULT_SUCCEEDED(alerts->SetRepeat(16, 3));
    ASSERT_HRESULT_SUCCEEDED(alerts->SetAlertColor(16, RGB(4, 5, 6)));
    BYTE enabled = 0;
    LONG repeat = 0;
    COLORREF color = 0;
    EXPECT_HRESULT_SUCCEEDED(alerts->GetEnabled(16, &enabled));
    EXPECT_HRESULT_SUCCEEDED(alerts->GetRepeat(16, &repeat));
    EXPECT_HRESULT_SUCCEEDED(alerts->GetAlertColor(16, &color));
    EXPECT_EQ(1, enabled);
    EXPECT_EQ(3, repeat);
    EXPECT_EQ(RGB(4, 5, 6), color);
    EXPECT_EQ(E_INVALIDARG, alerts->SetEnabled(17, 1));
    EXPECT_EQ(E_INVALIDARG, alerts->GetEnabled(0, &enabled));
}

} // namespace
