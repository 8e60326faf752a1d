#include "skin/SkinResourceCache.h"

#include "skin/SkinVocabulary.h"

CSkinResourceCache::~CSkinResourceCache()
{
    while (!m_records.empty()) {
        delete m_records.back();
        m_records.pop_back();
    }
}

CSkinResource* CSkinResourceCache::GetResource(LPCWSTR name, int type)
{
    if (!name)
        return nullptr;
    for (CSkinResource* record : m_records)
        if (record->type == type && SkinNameEquals(record->name, name))
            return record;
    CSkinResource* record = new CSkinResource(name, type);
    m_records.push_back(record);
    return record;
}

int CSkinResourceCache::GetResourceSize(LPCWSTR name) const
{
    for (const CSkinResource* record : m_records)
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
    return record ? static_cast<CBitmap*>(record->handle) : nullptr;
}

const BYTE* GetSkinBinaryData(LPCWSTR name)
{
    CSkinResource* record = GetSkinResourceCache().GetResource(name, SKINRES_BINARY);
    return record ? static_cast<const BYTE*>(record->handle) : nullptr;
}
