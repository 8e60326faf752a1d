/*
 * Gives the skin tests throwaway program folders on disk and the bytes to put in them. A
 * TestProgramFolder creates its folder tree, makes it the program folder and deletes the tree when
 * it goes out of scope. The contents that Write stores can come from LanguageFile, BitmapFile or,
 * for files of the build, ReadFileBytes. These pass whole files as raw bytes in a std::string,
 * zero bytes included. Mutate takes such a string and returns a damaged copy.
 */
#include "SkinTestSupport.h"

#include "skin/ProgramFolder.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

void RemoveTree(const CString& path)
{
    // SHFileOperation wants a double-NUL-terminated list.
    std::wstring from(path.GetString());
    // The program folder ends in a backslash, but the delete has to name the folder itself.
    if (!from.empty() && from.back() == L'\\')
        from.pop_back();
    // This is the first NUL; c_str() supplies the second.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

// Copies the value as it lies in memory, which on Windows is the little-endian order bitmap
// headers use.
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
    // The process id and the serial keep folders of parallel runs and of one run apart, and the
    // \x00e4 puts a non-ASCII character in every path. Names are appended directly, hence the
    // final backslash.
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
    WriteFileBytes(m_path + relativePath, bytes);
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
    // After a failed or short read, got is below the file size and only the bytes really read are
    // returned.
    bytes.resize(got);
    return bytes;
}

bool WriteFileBytes(const CString& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

CString BuiltProgramFolder()
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    // For C:\out\tests\a.exe this keeps C:\out\tests\, and the result is C:\out\tests\..\dist\.
    folder = folder.Left(folder.ReverseFind(L'\\') + 1);
    return folder + L"..\\dist\\";
}

std::string BitmapFile(int width, int height, unsigned (*pixel)(int x, int y))
{
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets 16, width 4
    // needs 12 and keeps 12.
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
    // The positive height in the header means the bottom row is stored first. Within a pixel the
    // low byte, blue, comes first.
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

std::string Mutate(const std::string& input, std::mt19937& rng)
{
    std::string out = input;
    // Yields 0 to n - 1, and 0 when n is 0, where the distribution would have no valid range.
    auto pick = [&rng](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    const int edits = 1 + int(pick(4));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
        case 0:
            if (!out.empty())
                out[pick(out.size())] = char(pick(256));
            break;
        case 1: out.resize(pick(out.size() + 1)); break;
        case 2: {
            size_t at = pick(out.size() + 1);
            out.insert(at, std::string(1 + pick(8), char(pick(256))));
            break;
        }
        case 3:
            if (!out.empty()) {
                size_t at = pick(out.size());
                out.insert(pick(out.size() + 1), out.substr(at, 1 + pick(64)));
            }
            break;
        case 4:
            if (!out.empty()) {
                size_t at = pick(out.size());
                out.erase(at, 1 + pick(16));
            }
            break;
        default:
            // Extremes are what length and count fields are most likely to get wrong.
            if (out.size() >= 4) {
                static const unsigned extremes[] = {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 510u, 511u, 168u};
                unsigned value = extremes[pick(std::size(extremes))];
                // The start is at most size - 4, so the four bytes fit; a string of exactly 4
                // bytes is overwritten at 0.
                std::memcpy(&out[pick(out.size() - 3)], &value, 4);
            }
            break;
        }
    }
    return out;
}
