#pragma once

#include <windows.h>

// A message box captioned with the program's name (its executable's name without extension),
// owned by the active window of this thread. Returns MessageBox's result.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK);
