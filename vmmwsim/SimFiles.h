// Loading and saving the simulator's XML files, with HRESULTs for the callers of the middleware.
#pragma once
#include <windows.h>
#include <pugixml.hpp>
#include <string>

class CSimFiles
{
public:
    // Corrupt or foreign content gives HRESULT_FROM_WIN32(ERROR_INVALID_DATA); an unreadable
    // file the error of opening it.
    static HRESULT Load(LPCWSTR path, pugi::xml_document& document);
    static HRESULT Save(LPCWSTR path, const pugi::xml_document& document);
    // The file of that name in the user's profile folder; the bare name (the current folder)
    // when the profile folder is unknown.
    static std::wstring InUserProfile(LPCWSTR name);
    static constexpr HRESULT kInvalidData = static_cast<HRESULT>(0x8007000D); // ERROR_INVALID_DATA
};
