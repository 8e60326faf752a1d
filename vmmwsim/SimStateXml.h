// The simulator's file formats, XML through pugixml: the state file, and the profile, macro and
// program-entry export files. Readers check everything before they hand anything back, so a
// bad file changes nothing; they hold what they read to the rules the middleware's own setters
// enforce (ranges, identities that do not repeat, the device's kind).
#pragma once
#include <string>
#include <pugixml.hpp>
#include "vmmwsim/SimState.h"

class CSimStateXml
{
public:
    static void WriteState(const CSimState& state, pugi::xml_document& document);
    static bool ReadState(const pugi::xml_document& document, CSimState& state, std::wstring& error);

    static void WriteProfile(const SimProfile& profile, pugi::xml_document& document);
    // A profile for that device: one with another kind's assignments or other lights is refused.
    static bool ReadProfile(const pugi::xml_document& document, const SimDevice& device, SimProfile& profile,
                            std::wstring& error);
    static void WriteMacro(const SimMacro& macro, pugi::xml_document& document);
    static bool ReadMacro(const pugi::xml_document& document, SimMacro& macro, std::wstring& error);
    static void WriteApplication(const SimApplication& application, pugi::xml_document& document);
    static bool ReadApplication(const pugi::xml_document& document, SimApplication& application, std::wstring& error);

    static std::string ToUtf8(const std::wstring& text);
    static std::wstring FromUtf8(const char* text);
    static std::wstring GuidText(const GUID& id);
    static bool ParseGuid(const std::wstring& text, GUID& id);
};
