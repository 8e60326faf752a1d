// vmmwctl: the simulated middleware's command-line tool (see VmMwCtl).
#include <windows.h>
#include <string>
#include <vector>
#include "VmMwCtl.h"

// Runs one command in a COM apartment; exits with 1 if COM cannot start.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> args(argv + 1, argv + argc);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int result;
    {
        // The inner block destroys tool before CoUninitialize.
        VmMwCtl tool;
        result = tool.Run(args);
    }
    CoUninitialize();
    return result;
}
