/*
 * Writes the registry keys through which COM finds and starts this program for its two classes,
 * and removes them again. Register stops at the first key that fails and turns to the proxy DLL
 * only after both classes are entered; Unregister calls the DLL whatever became of the keys, so
 * its result is the DLL's alone.
 */
#include "vmmwsim/SimRegistration.h"
#include <string>
#include "VmMwApi.h"
#include "VmMwSimControl.h"

namespace {

std::wstring GuidText(REFGUID id)
{
    wchar_t text[40] = {};
    StringFromGUID2(id, text, 40);
    return text;
}

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // GetModuleFileNameW returns the buffer size when it had to cut the path, so a length of
    // MAX_PATH counts as failure just like 0.
    return length && length < MAX_PATH ? path : L"";
}

LONG SetDefaultValue(const std::wstring& key, const std::wstring& value)
{
    HKEY handle = nullptr;
    LONG result = RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    // The size is in bytes and includes the ending null, as REG_SZ wants: a value of 3 characters
    // is stored as 8 bytes.
    result = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result;
}

// Calls DllRegisterServer or DllUnregisterServer of the control proxy beside the program.
HRESULT CallProxy(const char* entry)
{
    std::wstring path = ProgramPath();
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"VmMwSimPS.dll";
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module)
        return HRESULT_FROM_WIN32(GetLastError());
    using Function = HRESULT(STDAPICALLTYPE*)();
    Function function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, entry)));
    // The call has to come before FreeLibrary, since the function's code lies in the module.
    HRESULT hr = function ? function() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    FreeLibrary(module);
    return hr;
}

} // namespace

HRESULT CSimRegistration::Register()
{
    std::wstring program = ProgramPath();
    if (program.empty())
        return E_FAIL;
    const std::pair<const CLSID*, const wchar_t*> classes[]
        = {{&CLSID_DeviceManager, L"VmMwApi DeviceManager (simulated)"},
           {&CLSID_SimControl, L"VmMwApi simulator control"}};
    for (const auto& entry : classes) {
        std::wstring key = L"CLSID\\" + GuidText(*entry.first);
        LONG result = SetDefaultValue(key, entry.second);
        if (result == ERROR_SUCCESS)
            result = SetDefaultValue(key + L"\\LocalServer32", L"\"" + program + L"\"");
        if (result != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(result);
    }
    return CallProxy("DllRegisterServer");
}

HRESULT CSimRegistration::Unregister()
{
    for (const CLSID* id : {&CLSID_DeviceManager, &CLSID_SimControl})
        RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(*id)).c_str());
    return CallProxy("DllUnregisterServer");
}
