/*
 * Wraps pugixml's loading and saving so that failures come back as HRESULTs, and builds paths in
 * the user's profile folder.
 */
#include "vmmwsim/SimFiles.h"

HRESULT CSimFiles::Load(LPCWSTR path, pugi::xml_document& document)
{
    if (!path || !*path)
        return E_INVALIDARG;
    // Asked first because GetLastError gives the exact reason, such as a missing file or folder,
    // which pugixml's status does not.
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return HRESULT_FROM_WIN32(GetLastError());
    pugi::xml_parse_result result = document.load_file(path);
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
        return HRESULT_FROM_WIN32(ERROR_OPEN_FAILED);
    return result ? S_OK : kInvalidData;
}

HRESULT CSimFiles::Save(LPCWSTR path, const pugi::xml_document& document)
{
    if (!path || !*path)
        return E_INVALIDARG;
    return document.save_file(path, "  ", pugi::format_default, pugi::encoding_utf8)
        ? S_OK
        : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
}

std::wstring CSimFiles::InUserProfile(LPCWSTR name)
{
    wchar_t folder[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"USERPROFILE", folder, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means that folder holds no usable path.
    if (length == 0 || length >= MAX_PATH)
        return name;
    return std::wstring(folder) + L"\\" + name;
}
