#include "tests/gui/ConfiguratorStart.h"

namespace {

// The first start of a test reads the whole keyboard, which takes its time on a loaded machine.
constexpr DWORD kWindowMs = 30000;
constexpr DWORD kIdleMs = 10000;

} // namespace

HWND StartConfigurator(CTestProgram& program)
{
    if (!program.StartFromDist(L"FerroglintConfig.exe"))
        return nullptr;
    WindowQuery query;
    query.className = kConfiguratorMainClass;
    query.visibleOnly = true;
    HWND window = program.WaitForTopLevel(query, kWindowMs);
    return window && program.WaitUntilIdle(kIdleMs) ? window : nullptr;
}
