#pragma once

#include "framework/CString.h"

#include <memory>
#include <vector>

class CBitmap;

// Resource types: which folder a cached file comes from and how it is loaded.
enum SkinResourceType {
    SKINRES_BITMAP = 0,   // skins\, picture loader, CBitmap*
    SKINRES_DIB = 1,      // skins\, LoadImageW DIB section, HBITMAP
    SKINRES_FONT = 4,     // fonts\, AddFontResourceW, int* count
    SKINRES_LANGUAGE = 5, // lang\, the file's bytes
    SKINRES_BINARY = 6,   // bin\, the file's bytes
};

// Language and key files are read whole into memory; real ones are a few hundred kilobytes at
// most, and anything larger than this is refused as no data rather than read.
constexpr int kMaxDataFileBytes = 16 * 1024 * 1024;

// One cached file.
class CSkinResource
{
public:
    CSkinResource(LPCWSTR name, int type);
    ~CSkinResource();
    CSkinResource(const CSkinResource&) = delete;
    CSkinResource& operator=(const CSkinResource&) = delete;

    void Load();
    void Free();

    // The loaded object as its type holds it; nullptr when the record is of another type or its
    // file did not load.
    CBitmap* Bitmap() const { return type == SKINRES_BITMAP ? static_cast<CBitmap*>(handle) : nullptr; }
    HBITMAP Dib() const { return type == SKINRES_DIB ? static_cast<HBITMAP>(handle) : nullptr; }
    const BYTE* Bytes() const
    {
        return type == SKINRES_LANGUAGE || type == SKINRES_BINARY ? static_cast<const BYTE*>(handle) : nullptr;
    }

    CString name;
    CString path;
    void* handle = nullptr;
    int type = -1;
    // Types 1 and 4: the file's length; 5 and 6: the bytes read, which is the length of the block
    // that handle points to.
    int size = 0;

private:
    std::unique_ptr<CBitmap> m_bitmap;
    std::vector<BYTE> m_block;
    int m_fontCount = 0;
};

// The length of a file in bytes; 0 when it cannot be opened.
int GetResourceFileSize(const CString& path);
