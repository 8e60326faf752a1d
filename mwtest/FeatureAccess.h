#pragma once

#include "framework/CString.h"
#include "middleware/ComRef.h"
#include "middleware/TaskMem.h"

#include "VmMwApi.h"

// How the pages reach the middleware: every feature is fetched for one operation and released
// when its holder goes.

// A holder of a reference of its own to object (none for NULL).
template <class T> CComRef<T> AddRefed(T* object)
{
    CComRef<T> ref;
    if (object) {
        object->AddRef();
        *ref.Put() = object;
    }
    return ref;
}

// A feature of a device, a kind interface or a profile; empty when the owner is NULL or lacks it.
template <class T, class TOwner> CComRef<T> GetFeature(TOwner* owner, REFIID iid)
{
    CComRef<T> feature;
    if (owner && FAILED(owner->GetFeature(iid, feature.PutVoid())))
        feature.Release();
    return feature;
}

template <class T, class TSource> CComRef<T> QueryFeature(TSource* source, REFIID iid)
{
    CComRef<T> result;
    if (source && FAILED(source->QueryInterface(iid, result.PutVoid())))
        result.Release();
    return result;
}

// A feature of the mouse: the device's IMouse, then its GetFeature.
template <class T> CComRef<T> GetMouseFeature(IDevice* device, REFIID iid)
{
    CComRef<IMouse> mouse = QueryFeature<IMouse>(device, IID_IMouse);
    return GetFeature<T>(mouse.Get(), iid);
}

inline CComRef<IProfile> GetActiveProfile(IProfileManager* manager)
{
    CComRef<IProfile> profile;
    if (manager && FAILED(manager->GetActiveProfile(profile.Put())))
        profile.Release();
    return profile;
}

// The name of a profile, macro or program entry; FALSE when it cannot be read.
template <class T> BOOL ReadName(T* object, CString* name)
{
    CTaskMem<WCHAR> text;
    if (!object || FAILED(object->GetName(text.Put())))
        return FALSE;
    *name = text.Get() ? text.Get() : L"";
    return TRUE;
}

// The registry form of an identity: braces, upper-case hexadecimal.
CString GuidText(const GUID& id);
// FALSE for a text that is not an identity.
BOOL GuidFromText(LPCWSTR text, GUID* id);
