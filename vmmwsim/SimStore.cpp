#include "SimStore.h"
#include "SimFiles.h"
#include <cstdio>
#include "SimStateXml.h"

namespace {

class StringWriter : public pugi::xml_writer
{
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::wstring AsidePath(const std::wstring& path)
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    wchar_t suffix[64];
    swprintf(suffix, 64, L".bad-%04u%02u%02u-%02u%02u%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
             time.wMinute, time.wSecond);
    std::wstring aside = path + suffix;
    for (int n = 2; GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        aside = path + suffix + L"-" + std::to_wstring(n);
    return aside;
}

} // namespace

std::wstring SimStore::DefaultPath()
{
    return SimFiles::InUserProfile(L"VmMwSim.xml");
}

SimState SimStore::Load(std::wstring& message) const
{
    message.clear();
    if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES)
        return SimState::Defaults(0);
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path_.c_str());
    std::wstring error;
    SimState state;
    if (!parsed)
        error = SimStateXml::FromUtf8(parsed.description());
    else if (SimStateXml::ReadState(document, state, error))
        return state;
    std::wstring aside = AsidePath(path_);
    bool moved = MoveFileExW(path_.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    message = L"state file " + path_ + L" cannot be read (" + error + L"); "
        + (moved ? L"kept as " + aside : std::wstring(L"it could not be moved aside"))
        + L"; starting from the default state";
    return SimState::Defaults(0);
}

bool SimStore::Save(const SimState& state) const
{
    pugi::xml_document document;
    SimStateXml::WriteState(state, document);
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    std::wstring temporary = path_ + L".new";
    HANDLE file
        = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, writer.text.data(), static_cast<DWORD>(writer.text.size()), &written, nullptr)
        && written == writer.text.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (ok)
        ok = MoveFileExW(temporary.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}
