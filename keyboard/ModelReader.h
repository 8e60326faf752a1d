#pragma once

#include "keyboard/DeviceDescriptor.h"
#include "keyboard/IKeyboardConfig.h"
#include "keyboard/ReadLedger.h"

#include "VmMwApi.h"

#include <vector>

// Fills the model from a connected middleware device: the read by part flags, and the imports of
// profile and macro files, which the middleware turns into new objects.
class CModelReader
{
public:
    CModelReader(IDevice* device, IKeyboardConfig* config, const DeviceDescriptor& descriptor,
                 const std::vector<ULONG>& keyList, CReadLedger& ledger);

    BOOL Read(DWORD flags);
    BOOL ImportProfile(LPCWSTR path);
    BOOL ImportMacro(LPCWSTR path);
    // The macro's events into macro; FALSE when the middleware gives none. Events the model cannot
    // hold leave macro's as they were.
    static BOOL ReadMacroEvents(IMacro* source, CMacro* macro);

private:
    BOOL ReadProperties(IProfile* source, IKeyboardProfile* profile);
    BOOL ReadKeys(IProfile* source, IKeyboardProfile* profile);
    BOOL ReadLights(IProfile* source, IKeyboardProfile* profile);
    BOOL ReadLightLevels();
    void NoteProperties(IKeyboardProfile* profile, bool read);
    void NoteUnreadProperties();
    BOOL ReadMacros();
    BOOL ReadPrograms();

    IDevice* m_device;
    IKeyboardConfig* m_config;
    const DeviceDescriptor& m_descriptor;
    const std::vector<ULONG>& m_keyList;
    CReadLedger& m_ledger;
};

// Reads the program name, the automatic switch (only with a program name) and the profile display
// flag into values; what is absent or cannot be read keeps its value there. True when the
// middleware answered every read.
bool ReadPropertyValues(IProfileProperties* properties, PropertiesSeen* values);

// Takes a key's middleware record into the model as the key's assignment, and into the ledger as
// what the keyboard holds for that key.
void TakeKeyRecord(IKeyboardConfig* config, CReadLedger& ledger, IKeyboardProfile* profile,
                   const ASSIGNMENT_RECORD& record);
