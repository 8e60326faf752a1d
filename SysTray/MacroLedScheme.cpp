#include "SysTray/MacroLedScheme.h"

namespace {
constexpr COLORREF kRed = 0x0000FF;
}

CMacroLedScheme::CMacroLedScheme()
    : m_states{
        {kMacroRecordLedId, 1, kRed, 100, 0, 0, 0},     // recording: red, steady
        {kMacroRecordLedId, 1, kRed, 100, 1, 300, 300}, // recorded, waiting for the key: blinking
        {kMacroRecordLedId, 0, kRed, 100, 0, 0, 0},     // idle: off
    }
{}

const CMacroLedScheme& GetMacroLedScheme()
{
    static const CMacroLedScheme scheme;
    return scheme;
}
