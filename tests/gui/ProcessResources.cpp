/*
 * Counts a process's GDI objects, USER objects and handles, asking the documented system counters
 * first and replacing each zero with a count of its own. The three fallbacks are independent: one
 * reads the GDI table out of the process's memory, one walks the window tree, one filters the
 * system-wide handle list. A fallback that fails also gives 0, so a zero in the result can mean
 * that nothing could be counted.
 */
#include "tests/gui/ProcessResources.h"

#include <winternl.h>

#include <vector>

namespace {

// An entry of the GDI handle table that the system maps into every process and names in its PEB
// (GdiSharedHandleTable); an entry in use has a type.
struct GdiHandleEntry
{
    UINT64 object;
    ULONG owner;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    UINT64 userPointer;
};
// The table is copied raw from the other process, so the fields must add up exactly: 8 + 4 + 2 + 1
// + 1 + 8 = 24 bytes.
static_assert(sizeof(GdiHandleEntry) == 24, "the table's entry layout");
constexpr size_t kGdiHandleCount = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;

// An entry of SystemExtendedHandleInformation.
struct SystemHandleEntry
{
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT backTrace;
    USHORT typeIndex;
    ULONG attributes;
    ULONG reserved;
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr NTSTATUS kStatusInfoLengthMismatch = NTSTATUS(0xC0000004);

// Gives null when ntdll.dll has no export of that name, so callers test the result before the
// call. Nothing checks that T matches the function's real signature.
template <class T> T NtFunction(const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// The process handle must allow both querying and reading memory; without either right the answer
// is 0.
DWORD CountGdiObjects(HANDLE process)
{
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = NtFunction<QueryProcess>("NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION basic = {};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0)
        return 0;
    // Two reads are needed: the first fetches the table's address from the PEB, the second the
    // table itself from that address, which is valid in the other process.
    void* table = nullptr;
    SIZE_T copied = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<BYTE*>(basic.PebBaseAddress) + kPebGdiTableOffset, &table,
                           sizeof(table), &copied)
        || !table)
        return 0;
    std::vector<GdiHandleEntry> entries(kGdiHandleCount);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), &copied))
        return 0;
    DWORD count = 0;
    for (const GdiHandleEntry& entry : entries)
        if (entry.type != 0)
            ++count;
    return count;
}

// Adds the descendants of parent to count, but not parent itself: a window with two children, one
// of which has a child, adds 3.
void CountChildWindows(HWND parent, DWORD* count)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ++*count;
        CountChildWindows(child, count);
    }
}

DWORD CountWindows(DWORD processId)
{
    DWORD count = 0;
    // Message-only windows are not below the desktop window, so they need a search of their own
    // under HWND_MESSAGE.
    for (HWND parent : {GetDesktopWindow(), HWND_MESSAGE}) {
        for (HWND window = FindWindowExW(parent, nullptr, nullptr, nullptr); window;
             window = FindWindowExW(parent, window, nullptr, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Only the outermost window is compared with the process; its descendants are counted
            // along with it.
            if (owner != processId)
                continue;
            ++count;
            CountChildWindows(window, &count);
        }
    }
    return count;
}

DWORD CountHandles(DWORD processId)
{
    using QuerySystem = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    auto query = NtFunction<QuerySystem>("NtQuerySystemInformation");
    if (!query)
        return 0;
    std::vector<BYTE> buffer(1 << 20);
    NTSTATUS status;
    ULONG length = 0;
    // The needed size can change between calls as processes open and close handles, so the buffer
    // doubles from 1 MiB until the list fits.
    while ((status = query(kSystemExtendedHandleInformation, buffer.data(), ULONG(buffer.size()), &length))
           == kStatusInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const ULONG_PTR entryCount = *reinterpret_cast<const ULONG_PTR*>(buffer.data());
    // The entry count and one more pointer-sized field come before the entries, which puts the
    // first entry at byte 16 in a 64-bit build.
    const auto* entries = reinterpret_cast<const SystemHandleEntry*>(buffer.data() + 2 * sizeof(ULONG_PTR));
    DWORD count = 0;
    for (ULONG_PTR i = 0; i < entryCount; ++i)
        if (entries[i].processId == processId)
            ++count;
    return count;
}

} // namespace

ProcessResources CountProcessResources(HANDLE process, DWORD processId)
{
    ProcessResources counts;
    if (!process)
        return counts;
    counts.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    counts.user = GetGuiResources(process, GR_USEROBJECTS);
    // A failed call is turned into 0 so that the fallback below takes over.
    if (!GetProcessHandleCount(process, &counts.handles))
        counts.handles = 0;
    if (counts.gdi == 0)
        counts.gdi = CountGdiObjects(process);
    if (counts.user == 0)
        counts.user = CountWindows(processId);
    if (counts.handles == 0)
        counts.handles = CountHandles(processId);
    return counts;
}

ProcessResources CountOwnResources()
{
    return CountProcessResources(GetCurrentProcess(), GetCurrentProcessId());
}
