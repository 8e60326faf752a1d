/*
 * Loads one skin file from disk into the form its type calls for and gives that form up again on
 * release. The constructor builds the full path from the program folder, the type's subfolder and
 * the name, then loads at once; the destructor frees. Load and Free switch on the same type, so a
 * new type needs its case in FolderOfType and in both of them. The outcome is left in handle,
 * which stays null when the load fails.
 */
#include "skin/SkinResource.h"

#include "framework/CBitmap.h"

#include "skin/BitmapFunctions.h"
#include "skin/ProgramFolder.h"

#include <climits>

namespace {

LPCWSTR FolderOfType(int type)
{
    switch (type) {
    case SKINRES_FONT: return L"fonts\\";
    case SKINRES_LANGUAGE: return L"lang\\";
    case SKINRES_BINARY: return L"bin\\";
    default: return L"skins\\";
    }
}

// Reads the whole file, at most length bytes; the count read.
int ReadWholeFile(const CString& path, std::vector<BYTE>& block, int length)
{
    HANDLE file
        = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    // The block is cut to the count read further down, so a file that shrank since it was measured
    // leaves no tail of zeros.
    block.assign(size_t(length), 0);
    DWORD got = 0;
    if (!ReadFile(file, block.data(), DWORD(length), &got, nullptr))
        got = 0;
    CloseHandle(file);
    block.resize(got);
    return int(got);
}

} // namespace

int GetResourceFileSize(const CString& path)
{
    HANDLE file
        = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size))
        size.QuadPart = 0;
    CloseHandle(file);
    // Clamped because lengths are held as int: a 3 GB data file reports INT_MAX, which is above
    // the limit in Load and so is not read.
    return size.QuadPart > INT_MAX ? INT_MAX : int(size.QuadPart);
}

CSkinResource::CSkinResource(LPCWSTR name_, int type_)
    : name(name_), path(GetProgramFolder() + FolderOfType(type_) + name_), type(type_)
{
    Load();
}

CSkinResource::~CSkinResource()
{
    Free();
}

void CSkinResource::Load()
{
    switch (type) {
    case SKINRES_BITMAP: {
        auto bitmap = std::make_unique<CBitmap>();
        if (LoadPictureFromFile(path, bitmap.get())) {
            m_bitmap = std::move(bitmap);
            handle = m_bitmap.get();
        }
        break;
    }
    case SKINRES_DIB:
        size = GetResourceFileSize(path);
        handle = LoadImageW(GetModuleHandleW(nullptr), path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
        break;
    case SKINRES_FONT:
        size = GetResourceFileSize(path);
        m_fontCount = AddFontResourceW(path);
        // AddFontResourceW gives 0 on failure, so handle is set just when Free has a font to
        // remove.
        if (m_fontCount > 0)
            handle = &m_fontCount;
        break;
    case SKINRES_LANGUAGE:
    case SKINRES_BINARY: {
        const int length = GetResourceFileSize(path);
        if (length > kMaxDataFileBytes)
            break;
        size = length > 0 ? ReadWholeFile(path, m_block, length) : 0;
        handle = size > 0 ? m_block.data() : nullptr;
        break;
    }
    default: break;
    }
}

void CSkinResource::Free()
{
    switch (type) {
    case SKINRES_BITMAP: m_bitmap.reset(); break;
    case SKINRES_FONT:
        if (handle)
            RemoveFontResourceW(path);
        m_fontCount = 0;
        break;
    case SKINRES_LANGUAGE:
    // Swapping with an empty vector gives the memory back, which clear() would not promise.
    case SKINRES_BINARY: std::vector<BYTE>().swap(m_block); break;
    default:
        // A DIB section stays until the process ends; its users may still draw it.
        break;
    }
    handle = nullptr;
}
