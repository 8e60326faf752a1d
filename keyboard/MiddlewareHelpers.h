#pragma once

#include "middleware/ComRef.h"
#include "middleware/TaskMem.h"

#include "framework/CString.h"

#include "VmMwApi.h"

// Reads the name of a middleware profile, macro or program entry and frees the returned string.
template <class T> BOOL ReadMiddlewareName(T* object, CString* name)
{
    CTaskMem<WCHAR> text;
    if (FAILED(object->GetName(text.Put())))
        return FALSE;
    *name = text.Get();
    return TRUE;
}

// The lights the model keeps, by ILED::GetLEDId.
enum : LONG {
    kLightScrollWheel = 1,
    kLightLogo = 4,
};

inline bool IsNullGuid(const GUID& id)
{
    return IsEqualGUID(id, GUID());
}

// Calls visit(light, id) for every light of a profile, by index; FALSE when the lights cannot be
// had, or a light's identity cannot be read or visit returns false for it (the others still get
// their turn).
template <class Visit> BOOL ForEachLight(IProfile* profile, Visit visit)
{
    CComRef<ILEDCollection> lights;
    if (FAILED(profile->GetFeature(__uuidof(ILEDCollection), lights.PutVoid())))
        return FALSE;
    BOOL ok = TRUE;
    CComRef<ILED> light;
    for (LONG index = 0; SUCCEEDED(lights->GetLED(index, light.Put())); ++index) {
        LONG id;
        if (FAILED(light->GetLEDId(&id)) || !visit(light.Get(), id))
            ok = FALSE;
    }
    return ok;
}
