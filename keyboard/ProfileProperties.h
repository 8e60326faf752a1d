#pragma once

#include "framework/CString.h"
#include "keyboard/ReadLedger.h"

#include "VmMwApi.h"

// The profile properties the configurator reads and writes.
enum : ULONG {
    kPropertyAppName = 0x80000002, // bound program's file name, 256 bytes
    kPropertyFlags = 0x80000003,   // read as 2 bytes, written one bit at a time
};

enum : WORD {
    kProfileFlagAutoSwitch = 0x1,
    kProfileFlagDpiOsd = 0x2,
    kProfileFlagProfileOsd = 0x4,
};

const int kAppNamePropertyBytes = 256;
const int kAppNameMaxChars = 127; // the NUL needs the last of the 128 characters

// A read that succeeds with size 0 counts as absent. answered, when given, tells whether the
// middleware answered at all (with a value or with size 0) rather than failed.
BOOL ReadAppNameProperty(IProfileProperties* properties, CString* name, bool* answered = nullptr);
BOOL ReadFlagsProperty(IProfileProperties* properties, WORD* flags, bool* answered = nullptr);

// Reads the program name, the auto-switch flag (only with a program name) and the profile
// on-screen-display flag into values; what is absent or cannot be read keeps its value there.
// True when the middleware answered every read.
bool ReadPropertyValues(IProfileProperties* properties, PropertiesSeen* values);

// An empty name is written as 256 zero bytes; a name longer than 127 characters is not written.
BOOL WriteAppNameProperty(IProfileProperties* properties, const CString& name);
// One bit per write: {16-bit mask, 16-bit value 0 or 1}.
BOOL WriteFlagProperty(IProfileProperties* properties, WORD mask, BOOL on);
