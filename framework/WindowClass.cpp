/*
 * Keeps a process-wide table of window classes whose own procedure was replaced by
 * FrameworkClassProc, so that the replaced one can be found again from a window's class atom.
 * RegisterSuperclass copies a system class under a new name and passes it to
 * RegisterFrameworkClass, which adds the table entry; FrameworkClassBaseProc reads that entry
 * back. Registration takes the table's lock exclusively, lookups take it shared.
 */
#include "framework/WindowClass.h"

#include <string>
#include <vector>

namespace {

struct FrameworkClass
{
    ATOM atom;
    std::wstring name;
    WNDPROC base;
};

// The classes of the framework, registered once and never unregistered: process-wide, like the
// classes themselves.
class CClassTable
{
public:
    bool Register(WNDCLASSEXW wc)
    {
        // Lookup and registration share one exclusive hold, so two threads asking for the same
        // name cannot both register it. A name already in the table counts as success and keeps
        // its first entry.
        AcquireSRWLockExclusive(&m_lock);
        bool registered = FindByName(wc.lpszClassName) != nullptr;
        if (!registered) {
            // Saved before the next line overwrites it; otherwise the entry would name
            // FrameworkClassProc as its own base.
            const WNDPROC base = wc.lpfnWndProc;
            wc.lpfnWndProc = FrameworkClassProc;
            if (const ATOM atom = RegisterClassExW(&wc)) {
                m_classes.push_back({atom, wc.lpszClassName, base});
                registered = true;
            }
        }
        ReleaseSRWLockExclusive(&m_lock);
        return registered;
    }
    bool Has(LPCWSTR name)
    {
        AcquireSRWLockShared(&m_lock);
        const bool found = FindByName(name) != nullptr;
        ReleaseSRWLockShared(&m_lock);
        return found;
    }
    WNDPROC BaseProc(ATOM atom)
    {
        WNDPROC base = nullptr;
        AcquireSRWLockShared(&m_lock);
        for (const FrameworkClass& entry : m_classes)
            if (entry.atom == atom)
                base = entry.base;
        ReleaseSRWLockShared(&m_lock);
        return base;
    }

private:
    const FrameworkClass* FindByName(LPCWSTR name) const
    {
        for (const FrameworkClass& entry : m_classes) {
            // A class name may also be given as its atom.
            if (IS_INTRESOURCE(name) ? entry.atom == LOWORD(reinterpret_cast<ULONG_PTR>(name))
                                     : lstrcmpiW(entry.name.c_str(), name) == 0)
                return &entry;
        }
        return nullptr;
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<FrameworkClass> m_classes;
};

// Never destroyed: windows of the classes may outlive static destruction.
CClassTable& ClassTable()
{
    static CClassTable* table = new CClassTable;
    return *table;
}

} // namespace

LPCWSTR RegisterSuperclass(LPCWSTR base, LPCWSTR name, UINT removeStyles)
{
    if (IsFrameworkClass(name))
        return name;
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // A class registered under this name outside the table is accepted as it is: its procedure is
    // not replaced, and FrameworkClassBaseProc gives NULL for its windows.
    if (GetClassInfoExW(module, name, &wc))
        return name;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(nullptr, base, &wc))
        return nullptr;
    wc.cbSize = sizeof(wc);
    // For example, style 0x88 (CS_PARENTDC and CS_DBLCLKS) with removeStyles 0x80 leaves 0x08.
    wc.style &= ~removeStyles;
    wc.hInstance = module;
    wc.lpszClassName = name;
    wc.lpszMenuName = nullptr;
    return RegisterFrameworkClass(wc) ? name : nullptr;
}

bool RegisterFrameworkClass(WNDCLASSEXW wc)
{
    return wc.lpszClassName && wc.lpfnWndProc && ClassTable().Register(wc);
}

bool IsFrameworkClass(LPCWSTR name)
{
    return name && ClassTable().Has(name);
}

WNDPROC FrameworkClassBaseProc(HWND hwnd)
{
    // A failed query gives atom 0, which matches no entry because only nonzero atoms are stored.
    return ClassTable().BaseProc(static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM)));
}
