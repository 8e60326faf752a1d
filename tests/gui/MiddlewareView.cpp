/*
 * Reads profiles, macros, programs and settings out of a device through its feature interfaces.
 * Lists and searches by name share one index walk, VisitObjects: NamesOf runs it to the end, while
 * Named stops it at the first match. The other readers ask FeatureOf for one interface and answer
 * a default value when the device or profile is null or lacks it. SetProgramPath is the one
 * function here that changes the middleware's data.
 */
#include "tests/gui/MiddlewareView.h"

#include "middleware/ProfileProperties.h"

namespace {

// Visits the objects a manager of the device holds, in index order, until visit answers false.
template <class TManager, class TObject, class TVisit>
void VisitObjects(IDevice* device, HRESULT (STDMETHODCALLTYPE TManager::*getAt)(LONG, TObject**), TVisit visit)
{
    // A null device or one without this manager gives an empty pointer, and the loop then visits
    // nothing. No count is asked for: the first index that getAt refuses ends the walk, whatever
    // the reason for the failure.
    CComRef<TManager> manager = FeatureOf<TManager>(device);
    CComRef<TObject> object;
    for (LONG i = 0; manager && SUCCEEDED((manager.Get()->*getAt)(i, object.Put())); ++i)
        if (!visit(object))
            return;
}

template <class TManager, class TObject>
std::vector<std::wstring> NamesOf(IDevice* device, HRESULT (STDMETHODCALLTYPE TManager::*getAt)(LONG, TObject**))
{
    std::vector<std::wstring> names;
    // An object whose name cannot be read still adds an empty string, so a name's position in the
    // list equals the object's index.
    VisitObjects(device, getAt, [&names](const CComRef<TObject>& object) {
        names.push_back(NameOf(object.Get()));
        return true;
    });
    return names;
}

template <class TManager, class TObject>
CComRef<TObject> Named(IDevice* device, HRESULT (STDMETHODCALLTYPE TManager::*getAt)(LONG, TObject**),
                       const wchar_t* name)
{
    CComRef<TObject> found;
    VisitObjects(device, getAt, [&found, name](const CComRef<TObject>& object) {
        if (NameOf(object.Get()) == name)
            found = object;
        // True asks for the next object, so the walk ends as soon as found is set and a later
        // object of the same name is not looked at.
        return !found;
    });
    return found;
}

} // namespace

std::wstring TempPath(const std::wstring& name)
{
    // The process id keeps test processes apart, but the same name gives the same path within one
    // process: "a.xml" in process 1234 becomes ferro-1234-a.xml in the temporary folder.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"ferro-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::vector<std::wstring> ProfileNamesOf(IDevice* device)
{
    return NamesOf(device, &IProfileManager::GetProfile);
}

std::vector<std::wstring> MacroNamesOf(IDevice* device)
{
    return NamesOf(device, &IMacroManager::GetMacro);
}

std::vector<std::wstring> AppNamesOf(IDevice* device)
{
    return NamesOf(device, &IApplicationManager::GetApplication);
}

CComRef<IProfile> ActiveProfileOf(IDevice* device)
{
    CComRef<IProfile> active;
    if (CComRef<IProfileManager> profiles = FeatureOf<IProfileManager>(device))
        profiles->GetActiveProfile(active.Put());
    return active;
}

CComRef<IProfile> ProfileNamed(IDevice* device, const wchar_t* name)
{
    return Named(device, &IProfileManager::GetProfile, name);
}

CComRef<IMacro> MacroNamed(IDevice* device, const wchar_t* name)
{
    return Named(device, &IMacroManager::GetMacro, name);
}

std::vector<MACRO_EVENT> EventsOf(IMacro* macro)
{
    CTaskMem<MACRO_EVENTS> block;
    if (!macro || FAILED(macro->GetEvents(block.Put())) || !block)
        return {};
    // The events are copied out, so the result does not depend on the block they arrived in.
    return std::vector<MACRO_EVENT>(block->events, block->events + block->count);
}

ASSIGNMENT_RECORD KeyRecordOf(IProfile* profile, ULONG key)
{
    ASSIGNMENT_RECORD record = {};
    // The key goes in as the question and the record comes back in the same structure; count
    // limits the answer to that one record.
    record.key = key;
    ULONG count = 1;
    if (CComRef<IKeyAssignments> keys = FeatureOf<IKeyAssignments>(profile))
        keys->GetAssignments(&count, &record);
    return record;
}

LONG DeviceModeOf(IDevice* device)
{
    LONG mode = 0;
    if (CComRef<IDeviceMode> deviceMode = FeatureOf<IDeviceMode>(device))
        deviceMode->GetMode(&mode);
    return mode;
}

std::wstring ProgramPathOf(IProfile* profile)
{
    CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(profile);
    // The first call passes no buffer and must fail with ERROR_MORE_DATA, which is how the size in
    // bytes is learned; another result, even success, counts as no path.
    ULONG size = 0;
    if (!properties
        || properties->GetProperty(kPropertyAppPath, 0, nullptr, 0, &size) != HRESULT_FROM_WIN32(ERROR_MORE_DATA))
        return std::wstring();
    std::wstring path(size / sizeof(wchar_t), L'\0');
    if (FAILED(properties->GetProperty(kPropertyAppPath, 0, reinterpret_cast<BYTE*>(&path[0]), 0, &size)))
        return std::wstring();
    // Going through c_str() ends the string at its first null, so the terminator counted in size
    // does not become part of the path.
    return path.c_str();
}

WORD ProfileFlagsOf(IProfile* profile)
{
    WORD flags = 0;
    if (CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(profile))
        GetFlagsProperty(properties.Get(), &flags);
    return flags;
}

HRESULT SetProgramPath(IProfile* profile, const std::wstring& path)
{
    CComRef<IProfileProperties> properties = FeatureOf<IProfileProperties>(profile);
    if (!properties)
        return E_NOINTERFACE;
    // The size is in bytes and includes the terminator: "game.exe" is passed as (8 + 1) * 2 = 18
    // bytes, an empty path as 2.
    return properties->SetProperty(kPropertyAppPath, reinterpret_cast<const BYTE*>(path.c_str()), 0,
                                   static_cast<ULONG>((path.size() + 1) * sizeof(wchar_t)), 0);
}
