#pragma once

// Everything a GUI test of a program needs: include this one header.
#include "tests/gui/ConfiguratorStart.h"
#include "tests/gui/GuiInput.h"
#include "tests/gui/GuiWait.h"
#include "tests/gui/GuiWindows.h"
#include "tests/gui/RegistryKeyGuard.h"
#include "tests/gui/Screenshot.h"
#include "tests/gui/SkinPage.h"
#include "tests/gui/TestProgram.h"
