#pragma once

#include "framework/CString.h"

#include "VmMwApi.h"

// The profile properties the configurator reads and writes.
enum : ULONG {
    PROPERTY_APPNAME = 0x80000002, // bound program's file name, 256 bytes
    PROPERTY_FLAGS = 0x80000003,   // read as 2 bytes, written one bit at a time
};

enum : WORD {
    PROFILEFLAG_AUTOSWITCH = 0x1,
    PROFILEFLAG_DPIOSD = 0x2,
    PROFILEFLAG_PROFILEOSD = 0x4,
};

const int APPNAME_PROPERTY_BYTES = 256;
const int APPNAME_MAX_CHARS = 127; // the NUL needs the last of the 128 characters

// A read that succeeds with size 0 counts as absent.
BOOL ReadAppNameProperty(IProfileProperties* properties, CString* name);
BOOL ReadFlagsProperty(IProfileProperties* properties, WORD* flags);

// An empty name is written as 256 zero bytes; a name longer than 127 characters is not written.
BOOL WriteAppNameProperty(IProfileProperties* properties, const CString& name);
// One bit per write: {16-bit mask, 16-bit value 0 or 1}.
BOOL WriteFlagProperty(IProfileProperties* properties, WORD mask, BOOL on);
