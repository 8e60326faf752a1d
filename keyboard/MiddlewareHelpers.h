#pragma once

#include "middleware/TaskMem.h"

#include "framework/CString.h"

// Reads the name of a middleware profile, macro or program entry and frees the returned string.
template <class T> BOOL ReadMiddlewareName(T* object, CString* name)
{
    CTaskMem<WCHAR> text;
    if (FAILED(object->GetName(text.Put())))
        return FALSE;
    *name = text.Get();
    return TRUE;
}

inline bool IsNullGuid(const GUID& id)
{
    return IsEqualGUID(id, GUID());
}
