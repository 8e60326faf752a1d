#pragma once

#include "middleware/ComRef.h"
#include "middleware/TaskMem.h"

#include "VmMwApi.h"

#include <string>
#include <vector>

// A test's view of the middleware: its objects by name, and files of the test's own.

// A file of the temporary folder that no other test process uses.
std::wstring TempPath(const std::wstring& name);

// The middleware's objects by name, for tests that check what a program did to them. A name
// that cannot be read is empty.
template <class T> std::wstring NameOf(T* object)
{
    CTaskMem<WCHAR> name;
    return object && SUCCEEDED(object->GetName(name.Put())) && name ? std::wstring(name.Get()) : std::wstring();
}

// A device's feature, or a profile's, as a T; empty when it has none.
template <class T> CComRef<T> FeatureOf(IDevice* device, REFIID feature = __uuidof(T))
{
    CComRef<T> object;
    if (device)
        device->GetFeature(feature, object.PutVoid());
    return object;
}
template <class T> CComRef<T> FeatureOf(IProfile* profile, REFIID feature = __uuidof(T))
{
    CComRef<T> object;
    if (profile)
        profile->GetFeature(feature, object.PutVoid());
    return object;
}

// The names of a device's profiles, macros and programs, in index order.
std::vector<std::wstring> ProfileNamesOf(IDevice* device);
std::vector<std::wstring> MacroNamesOf(IDevice* device);
std::vector<std::wstring> AppNamesOf(IDevice* device);
CComRef<IProfile> ActiveProfileOf(IDevice* device);
// The first profile or macro of that name; empty when there is none.
CComRef<IProfile> ProfileNamed(IDevice* device, const wchar_t* name);
CComRef<IMacro> MacroNamed(IDevice* device, const wchar_t* name);
std::vector<MACRO_EVENT> EventsOf(IMacro* macro);
// A key's record in a profile; the record with only its key when there is none.
ASSIGNMENT_RECORD KeyRecordOf(IProfile* profile, ULONG key);
LONG DeviceModeOf(IDevice* device);
// A profile's bound program as the keyboard holds it, its full path (empty when none), and its
// flag word (0 when it cannot be read).
std::wstring ProgramPathOf(IProfile* profile);
WORD ProfileFlagsOf(IProfile* profile);
// Binds the program at that full path to a profile, as the test program does.
HRESULT SetProgramPath(IProfile* profile, const std::wstring& path);
