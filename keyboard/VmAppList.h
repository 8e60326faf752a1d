#pragma once

#include "keyboard/OwnedList.h"
#include "keyboard/VmApp.h"

// The configuration's program entries; paths are unique ignoring case.
class CVmAppList : public COwnedList<CVmApp>
{};
