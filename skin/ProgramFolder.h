#pragma once

#include "framework/CString.h"

// The folder the program's data folders (xml\, lang\, bin\, skins\, fonts\) live in, ending with a
// backslash. The folder of the running executable until a program or test sets another.
const CString& GetProgramFolder();
void SetProgramFolder(const CString& folder);
