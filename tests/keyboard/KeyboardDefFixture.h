#pragma once

#include <windows.h>

// Fills the process's keyboard definition, once per process, from the US key files the build
// generates into the program folder (KeysUS.kdf, KeysUS.kdd): the keys the simulated middleware has
// too. False when they cannot be read or parsed.
bool LoadUsKeyboard();

// The key id of a key name of the table.
int KeyId(const wchar_t* name);
