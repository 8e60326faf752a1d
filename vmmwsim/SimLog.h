// The middleware's log, as HKLM "SOFTWARE\VELMO" "LogEnabled" asks: bit 0 appends to
// VmMwApi.log in the user's profile folder, bit 1 writes to the debugger's output. It also keeps
// the call log that tests read back, whatever the registry says, each call with the time it came in.
#pragma once
#include <windows.h>
#include <deque>
#include <string>

class CSimLog
{
public:
    void Write(const std::wstring& line);
    void Call(const wchar_t* method, HRESULT injected);
    std::wstring CallLog() const;
    // The call log with each line led by the time the call came in: milliseconds of the
    // performance counter, which every process of the machine reads alike.
    std::wstring TimedCallLog() const;
    void ClearCallLog();

    static std::wstring LogPath();

private:
    BYTE Flags();

    struct LoggedCall
    {
        double atMs;
        std::wstring line;
    };
    std::deque<LoggedCall> m_calls;
    BYTE m_flags = 0;
    DWORD m_flagsRead = 0;
    bool m_flagsKnown = false;
};
