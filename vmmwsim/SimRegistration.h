// Registration of the server in the registry: both classes as LocalServer32 of this program,
// and the control interface's proxy DLL, which lies beside it.
#pragma once
#include <windows.h>

class CSimRegistration
{
public:
    static HRESULT Register();
    static HRESULT Unregister();
};
