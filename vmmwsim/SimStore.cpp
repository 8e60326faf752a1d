/*
 * Keeps the simulator's state on disk as one XML file, with CSimStateXml translating in both
 * directions. Load always returns a usable state: text that pugixml cannot parse and content that
 * ReadState refuses lead down the same path, a rename and then the defaults. Save and CheckUsable
 * build the same ".new" name from the path, so the check tries the very file a save will have to
 * create. The object holds only the path, so each call works from the disk afresh.
 */
#include "vmmwsim/SimStore.h"
#include "vmmwsim/SimFiles.h"
#include <cstdio>
#include "vmmwsim/SimStateXml.h"

namespace {

// Gathers pugixml's output in memory; it may arrive in several pieces, hence the append. With the
// whole text at hand, Save can write it in one call and compare the sizes.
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
    // A name already taken gets -2, then -3 and so on, so two bad files within the same second are
    // both kept.
    for (int n = 2; GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        aside = path + suffix + L"-" + std::to_wstring(n);
    return aside;
}

} // namespace

std::wstring CSimStore::DefaultPath()
{
    return CSimFiles::InUserProfile(L"VmMwSim.xml");
}

HRESULT CSimStore::CheckUsable(const std::wstring& path)
{
    if (path.empty())
        return E_INVALIDARG;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    // Made and removed at once: the save writes its new file there before moving it over.
    const std::wstring probe = path + L".new";
    // CREATE_NEW never opens an existing file, so delete-on-close can only remove the probe made
    // here.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A ".new" file that is already there passes, because Save opens that name with
        // CREATE_ALWAYS and overwrites it.
        return error == ERROR_FILE_EXISTS ? S_OK : HRESULT_FROM_WIN32(error);
    }
    CloseHandle(file);
    return S_OK;
}

CSimState CSimStore::Load(std::wstring& message) const
{
    message.clear();
    if (GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return CSimState::Defaults(0);
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(m_path.c_str());
    std::wstring error;
    CSimState state;
    if (!parsed)
        error = CSimStateXml::FromUtf8(parsed.description());
    else if (CSimStateXml::ReadState(document, state, error))
        return state;
    std::wstring aside = AsidePath(m_path);
    bool moved = MoveFileExW(m_path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
    message = L"state file " + m_path + L" cannot be read (" + error + L"); "
        + (moved ? L"kept as " + aside : std::wstring(L"it could not be moved aside"))
        + L"; starting from the default state";
    return CSimState::Defaults(0);
}

bool CSimStore::Save(const CSimState& state) const
{
    pugi::xml_document document;
    CSimStateXml::WriteState(state, document);
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    std::wstring temporary = m_path + L".new";
    HANDLE file
        = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as a failure. The flush comes before the move, so the contents are on
    // disk before the name points at them.
    bool ok = WriteFile(file, writer.text.data(), static_cast<DWORD>(writer.text.size()), &written, nullptr)
        && written == writer.text.size() && FlushFileBuffers(file);
    // The handle was opened without sharing, so it has to be closed before the file can be moved.
    CloseHandle(file);
    if (ok)
        ok = MoveFileExW(temporary.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
            != FALSE;
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}
