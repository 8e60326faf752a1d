// vmmwctl: shows and changes the simulated middleware from the command line, the way the
// hardware or a test would. Each command is one call (or a few) to the running server.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "middleware/ComRef.h"
#include "middleware/TaskMem.h"
#include "VmMwSimControl.h"

class CVmMwCtl
{
public:
    // Runs one command; the result is the process exit code.
    int Run(const std::vector<std::wstring>& args);

private:
    int Usage();
    int Status();
    int Keys(const std::vector<std::wstring>& args);
    int Activate(const std::wstring& which);
    int SetMode(const std::wstring& mode);
    int SetLayout(const std::wstring& code);
    int Plug(LONG device, bool present);
    void BroadcastDeviceNotice(LONG device, bool present);
    int Otf(const std::vector<std::wstring>& args);
    int Fault(const std::vector<std::wstring>& args);
    int Absent(const std::wstring& what, bool absent);
    int UseStateFile(const std::wstring& path);
    int PrintText(HRESULT hr, const CTaskMem<WCHAR>& text);
    int Result(HRESULT hr);
    bool LoadState(std::string& xml);

    CComRef<IVmMwSimControl> m_control;
};
