#pragma once

#include "skin/SkinResource.h"

#include <memory>
#include <vector>

class CBitmap;

// Every file the skin names, loaded once on first use and kept until the process ends.
class CSkinResourceCache
{
public:
    CSkinResourceCache() = default;
    ~CSkinResourceCache();
    CSkinResourceCache(const CSkinResourceCache&) = delete;
    CSkinResourceCache& operator=(const CSkinResourceCache&) = delete;

    // The record for (name, type), built and loaded on first use; a failed load is kept and not
    // retried.
    CSkinResource* GetResource(LPCWSTR name, int type);
    // The size of the first record of that name, whatever its type; 0 when none.
    int GetResourceSize(LPCWSTR name) const;

private:
    std::vector<std::unique_ptr<CSkinResource>> m_records;
};

CSkinResourceCache& GetSkinResourceCache();

CBitmap* GetSkinBitmap(LPCWSTR name);
const BYTE* GetSkinBinaryData(LPCWSTR name);
