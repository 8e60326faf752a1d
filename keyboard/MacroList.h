#pragma once

#include "keyboard/Macro.h"
#include "keyboard/OwnedList.h"

// The configuration's macros; names are unique ignoring case.
class CMacroList : public COwnedList<CMacro>
{};
