// vmmwctl: the simulated middleware's command-line tool (see CVmMwCtl).
#include <windows.h>
#include <string>
#include <vector>
#include "vmmwsim/VmMwCtl.h"

// Runs the arguments after the program name as one command within a COM apartment.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> args(argv + 1, argv + argc);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int result;
    {
        // Lives in its own block so its CComRef member is destroyed before CoUninitialize.
        CVmMwCtl tool;
        result = tool.Run(args);
    }
    CoUninitialize();
    return result;
}
