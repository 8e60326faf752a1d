/*
 * Keeps loaded files as records found by type and case-folded name, so repeated requests share one
 * object. GetSkinBitmap and GetSkinBinaryData go through the one process-wide cache and give null
 * for a null name or a failed load.
 */
#include "skin/SkinResourceCache.h"

#include "skin/SkinVocabulary.h"

CSkinResourceCache::~CSkinResourceCache()
{
    // Records go newest first, the reverse of the order they were loaded in.
    while (!m_records.empty())
        m_records.pop_back();
}

CSkinResource* CSkinResourceCache::GetResource(LPCWSTR name, int type)
{
    if (!name)
        return nullptr;
    for (const auto& record : m_records)
        if (record->type == type && SkinNameEquals(record->name, name))
            return record.get();
    // Held by pointer, so addresses already handed out stay valid when the vector grows.
    m_records.push_back(std::make_unique<CSkinResource>(name, type));
    return m_records.back().get();
}

int CSkinResourceCache::GetResourceSize(LPCWSTR name) const
{
    for (const auto& record : m_records)
        if (SkinNameEquals(record->name, name))
            return record->size;
    return 0;
}

CSkinResourceCache& GetSkinResourceCache()
{
    static CSkinResourceCache cache;
    return cache;
}

CBitmap* GetSkinBitmap(LPCWSTR name)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(name, SKINRES_BITMAP);
    return record ? record->Bitmap() : nullptr;
}

const BYTE* GetSkinBinaryData(LPCWSTR name)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(name, SKINRES_BINARY);
    return record ? record->Bytes() : nullptr;
}
