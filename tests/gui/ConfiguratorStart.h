#pragma once

#include "tests/gui/TestProgram.h"

#include <windows.h>

// The configurator's main window: its class, by which the tests and the tray find it.
constexpr wchar_t kConfiguratorMainClass[] = L"SINGLE_INSTANCE_APP_KORIN_T2";

// Starts the configurator of the program folder in program and waits for its main window, shown,
// painted and idle; NULL when it does not come or does not come to rest.
HWND StartConfigurator(CTestProgram& program);
