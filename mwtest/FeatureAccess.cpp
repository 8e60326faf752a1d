/*
 * Converts identities to text and back through the COM library; a failure gives an empty string or
 * FALSE, and *id is written only on success.
 */
#include "mwtest/FeatureAccess.h"

CString GuidText(const GUID& id)
{
    CTaskMem<WCHAR> text;
    if (FAILED(StringFromCLSID(id, text.Put())) || !text)
        return CString();
    return CString(text.Get());
}

BOOL GuidFromText(LPCWSTR text, GUID* id)
{
    GUID parsed;
    if (!text || FAILED(IIDFromString(text, &parsed)))
        return FALSE;
    *id = parsed;
    return TRUE;
}
