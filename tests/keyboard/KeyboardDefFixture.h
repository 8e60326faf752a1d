#pragma once

#include <windows.h>

// Fills the process's keyboard definition from the US key table, the keys the simulated
// middleware has too, once per process.
void LoadUsKeyboard();

// The key id of a key name of the table.
int KeyId(const wchar_t* name);
