#pragma once

#include <windows.h>

// Owner of one GDI object, deleted with the owner. Attach takes ownership, Detach gives it up.
// An object must not be deleted while selected into a DC; CDC puts back what it replaced.
class CGdiObject
{
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ object) : m_hObject(object) {}
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // FALSE for NULL; an object held before is deleted.
    BOOL Attach(HGDIOBJ object)
    {
        if (!object)
            return FALSE;
        DeleteObject();
        m_hObject = object;
        return TRUE;
    }
    HGDIOBJ Detach()
    {
        HGDIOBJ object = m_hObject;
        m_hObject = nullptr;
        return object;
    }
    // Harmless when nothing is held.
    BOOL DeleteObject() { return m_hObject ? ::DeleteObject(Detach()) : FALSE; }
    int GetObject(int size, void* buffer) const { return m_hObject ? ::GetObjectW(m_hObject, size, buffer) : 0; }

protected:
    HGDIOBJ m_hObject = nullptr;
};
