#include "keyboard/Keyboard.h"

#include "keyboard/MiddlewareHelpers.h"
#include "keyboard/ModelReader.h"
#include "keyboard/RecordConversion.h"

namespace {
const LONG kDeviceModeNormal = 1;
const LONG kDeviceModeDefault = 2;
} // namespace

CKeyboard::CKeyboard(const DeviceDescriptor& descriptor) : CBaseDevice(descriptor) {}

// The initial load: version texts, the profile list (names and identities only) and the key codes
// of the active profile's keys, which every later read and write walks.
BOOL CKeyboard::LoadConfig(IKeyboardConfig* config)
{
    CreateKeyCodeTables();
    CConnection connection(*this);
    if (!connection)
        return FALSE;
    BOOL ok = TRUE;
    if (m_descriptor.Supports(kFeatureVersions)) {
        BOOL firmware = FormatVersion(Device(), VERSION_FIRMWARE, &m_firmwareVersion);
        if (!firmware)
            m_firmwareVersion.Format(L"%.2f", 0.0);
        BOOL driver = FormatVersion(Device(), VERSION_DRIVER, &m_driverVersion);
        if (!driver)
            m_driverVersion.Format(L"%.2f", 0.0);
        ok = firmware && driver;
    }
    if (m_descriptor.Supports(kFeatureProfiles)) {
        config->ClearProfiles();
        m_ledger.ForgetProfiles();
        ok = ok && LoadProfileList(config);
    }
    if (m_descriptor.Supports(kFeatureKeys))
        ok = ok && LoadKeyList();
    return ok;
}

// Names and identities in index order. From the first profile that cannot be read no more are
// taken in; those the model lacks this way are kept by every later write. A profile is added only
// with its identity: one without would be created a second time by the next write.
BOOL CKeyboard::LoadProfileList(IKeyboardConfig* config)
{
    CComRef<IProfileManager> profiles;
    if (!GetDeviceFeature(profiles))
        return FALSE;
    BOOL ok = TRUE;
    CComRef<IProfile> source;
    for (LONG index = 0; SUCCEEDED(profiles->GetProfile(index, source.Put())); ++index) {
        if (!ok)
            continue;
        CString name;
        GUID id;
        if (!ReadMiddlewareName(source.Get(), &name) || FAILED(source->GetId(&id))) {
            ok = FALSE;
            continue;
        }
        config->CreateProfile(name)->SetGuid(id);
        m_ledger.NoteProfile(id);
    }
    return ok;
}

// The key codes come from the middleware's active profile.
BOOL CKeyboard::LoadKeyList()
{
    m_keyList.clear();
    CComRef<IProfileManager> profiles;
    CComRef<IProfile> active;
    GUID id;
    CComRef<IProfile> profile;
    CComRef<IKeyAssignments> keys;
    KEY_COUNT keyCount = {};
    if (!GetDeviceFeature(profiles) || FAILED(profiles->GetActiveProfile(active.Put())) || !active
        || FAILED(active->GetId(&id)) || FAILED(profiles->GetProfileById(id, profile.Put()))
        || FAILED(profile->GetFeature(__uuidof(IKeyAssignments), keys.PutVoid()))
        || FAILED(keys->GetKeyCount(&keyCount)) || keyCount.count == 0)
        return FALSE;
    ULONG count = keyCount.count;
    auto records = CTaskMem<ASSIGNMENT_RECORD>::Allocate(count * sizeof(ASSIGNMENT_RECORD));
    if (!records || FAILED(keys->GetAssignments(&count, records.Get())))
        return FALSE;
    for (ULONG i = 0; i < count && i < keyCount.count; ++i)
        m_keyList.push_back(records.Get()[i].key);
    return !m_keyList.empty();
}

BOOL CKeyboard::Transfer(IKeyboardConfig* config, int direction, DWORD flags)
{
    if (direction == kTransferWrite)
        return StartWrite(config, flags);
    if (direction != kTransferRead)
        return FALSE;
    CConnection connection(*this);
    return connection && CModelReader(Device(), config, m_descriptor, m_keyList, m_ledger).Read(flags);
}

BOOL CKeyboard::ImportProfile(CString path, IKeyboardConfig* config)
{
    if (!m_descriptor.Supports(kFeatureProfiles))
        return FALSE;
    CConnection connection(*this);
    return connection && CModelReader(Device(), config, m_descriptor, m_keyList, m_ledger).ImportProfile(path);
}

BOOL CKeyboard::SetDeviceMode(LONG mode)
{
    CConnection connection(*this);
    CComRef<IDeviceMode> deviceMode;
    return connection && GetDeviceFeature(deviceMode) && SUCCEEDED(deviceMode->SetMode(mode));
}

BOOL CKeyboard::EnterRecordMode()
{
    return SetDeviceMode(kDeviceModeDefault);
}

BOOL CKeyboard::LeaveRecordMode()
{
    return SetDeviceMode(kDeviceModeNormal);
}

BOOL CKeyboard::GetKeyboardLayout(int* layout)
{
    CConnection connection(*this);
    CComRef<IKeyboard> keyboard;
    ULONG code;
    if (!connection || FAILED(Device()->QueryInterface(__uuidof(IKeyboard), keyboard.PutVoid()))
        || FAILED(keyboard->GetKeyboardLayout(&code)))
        return FALSE;
    *layout = static_cast<int>(code);
    return TRUE;
}

BOOL CKeyboard::GetFirmwareVersion(CString* version)
{
    *version = m_firmwareVersion;
    return TRUE;
}

BOOL CKeyboard::GetDriverVersion(CString* version)
{
    *version = m_driverVersion;
    return TRUE;
}

int CKeyboard::GetProductId()
{
    return static_cast<int>(m_descriptor.productId);
}
