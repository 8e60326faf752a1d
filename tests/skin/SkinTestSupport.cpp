#include "SkinTestSupport.h"

#include "skin/ProgramFolder.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>

namespace {

void RemoveTree(const CString& path)
{
    // SHFileOperation wants a double-NUL-terminated list.
    std::wstring from(path.GetString());
    if (!from.empty() && from.back() == L'\\')
        from.pop_back();
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

template <typename T> void Append(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

} // namespace

TestProgramFolder::TestProgramFolder()
{
    WCHAR temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static int serial = 0;
    m_path.Format(L"%sskin-test-%lu-%d-\x00e4\\", temp, GetCurrentProcessId(), ++serial);
    CreateDirectoryW(m_path, nullptr);
    for (LPCWSTR sub : {L"xml", L"lang", L"bin", L"skins", L"fonts"})
        CreateDirectoryW(m_path + sub, nullptr);
    SetProgramFolder(m_path);
}

TestProgramFolder::~TestProgramFolder()
{
    RemoveTree(m_path);
}

void TestProgramFolder::Write(const CString& relativePath, const std::string& bytes) const
{
    HANDLE file
        = CreateFileW(m_path + relativePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string LanguageFile(const std::vector<std::wstring>& lines, const wchar_t* lineEnd)
{
    std::wstring text;
    for (const auto& line : lines)
        text += line + lineEnd;
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string ReadFileBytes(const CString& path)
{
    HANDLE file
        = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(size_t(GetFileSize(file, nullptr)), '\0');
    DWORD got = 0;
    ReadFile(file, &bytes[0], DWORD(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

CString BuiltProgramFolder()
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    folder = folder.Left(folder.ReverseFind(L'\\') + 1);
    return folder + L"..\\dist\\";
}

std::string BitmapFile(int width, int height, unsigned (*pixel)(int x, int y))
{
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = uint32_t(stride * height);
    std::string out;
    out += "BM";
    Append<uint32_t>(out, 14 + 40 + imageSize);
    Append<uint32_t>(out, 0);
    Append<uint32_t>(out, 14 + 40);
    Append<uint32_t>(out, 40);
    Append<int32_t>(out, width);
    Append<int32_t>(out, height);
    Append<uint16_t>(out, 1);
    Append<uint16_t>(out, 24);
    Append<uint32_t>(out, 0);
    Append<uint32_t>(out, imageSize);
    Append<int32_t>(out, 2835);
    Append<int32_t>(out, 2835);
    Append<uint32_t>(out, 0);
    Append<uint32_t>(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            unsigned rgb = pixel(x, y);
            row.push_back(char(rgb & 0xFF));
            row.push_back(char((rgb >> 8) & 0xFF));
            row.push_back(char((rgb >> 16) & 0xFF));
        }
        row.resize(size_t(stride), '\0');
        out += row;
    }
    return out;
}
