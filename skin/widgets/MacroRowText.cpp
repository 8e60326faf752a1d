/*
 * Turns macro events into what a macro list shows: MacroRowData gives the row's kind and
 * MacroRowText its text, with delays worded by MacroDelayText. The two edit functions carry a
 * delay into and out of its in-place edit as plain milliseconds, independent of the language.
 */
#include "skin/widgets/MacroRowText.h"

#include "skin/KeyCapture.h"
#include "skin/LangTable.h"
#include "skin/LanguageState.h"

#include <cwchar>

namespace {

// Language keys of the mouse buttons by button id; the twelfth thumb-grid key stands twice.
const LPCWSTR kMouseButtonKeys[] = {
    L"<null>",           L"$LeftButton",       L"$RightButton",
    L"$Wheel",           L"$RightSideButton1", L"$RightSideButton2",
    L"$LeftSideButton1", L"$LeftSideButton2",  L"$CenterButton1",
    L"$CenterButton2",   L"$ScrollUp",         L"$ScrollDown",
    L"$ThumbGrid1",      L"$ThumbGrid2",       L"$ThumbGrid3",
    L"$ThumbGrid4",      L"$ThumbGrid5",       L"$ThumbGrid6",
    L"$ThumbGrid7",      L"$ThumbGrid8",       L"$ThumbGrid9",
    L"$ThumbGrid10",     L"$ThumbGrid11",      L"$ThumbGrid12",
    L"$ThumbGrid12",     L"$Button4",          L"$Button5",
};
constexpr DWORD kMouseButtonCount = sizeof(kMouseButtonKeys) / sizeof(kMouseButtonKeys[0]);
// Ids 25 and 26, the fourth and fifth button, index the last two entries, so an entry added or
// dropped before them would shift their names.
static_assert(kMouseButtonCount == 27, "27 mouse button names");

CString Translate(LPCWSTR key)
{
    // Starts as the key, so that without a language table the row shows the key itself.
    CString text = key;
    if (const CLangTable* table = GetCurrentLangTable())
        table->Translate(key, &text);
    return text;
}

} // namespace

int MacroRowData(const MACROEVENT& event)
{
    switch (event.type) {
    // Only the low byte of extra is the state: 0x101, an extended key's release, masks to 1 and is
    // a key up.
    case kMacroEventKey: return (event.extra & 0xFF) == kMacroEventReleased ? kMacroRowKeyUp : kMacroRowKeyDown;
    case kMacroEventMouse: return kMacroRowMouse;
    case kMacroEventDelay: return kMacroRowDelay;
    default: return -1;
    }
}

CString MacroDelayText(DWORD ms)
{
    // No unit when no language, or the language lacks it.
    CString unit;
    const CLangTable* table = GetCurrentLangTable();
    // A failed lookup may leave the key in unit, which the row would then show.
    if (!table || !table->Translate(L"$secondsdelay", &unit))
        unit.Empty();
    // Whole milliseconds as seconds with three decimals, exact for every 32-bit value.
    CString text;
    // The padding keeps the decimals right: 1050 ms gives 1.050, not 1.50.
    text.Format(L"%lu.%03lu %s", ms / 1000, ms % 1000, unit.GetString());
    return text;
}

CString MacroRowText(const MACROEVENT& event)
{
    CString text;
    switch (event.type) {
    case kMacroEventKey:
        // A value of 0x0041001E is virtual key 0x41 with make code 0x1E.
        GetKeyDisplayName(event.value >> 16, text, event.value & 0xFFFF, (event.extra & kMacroEventExtended) != 0);
        break;
    case kMacroEventMouse: {
        // Ids the recorder never produces and the table lacks show as the empty entry.
        const LPCWSTR name = kMouseButtonKeys[event.value < kMouseButtonCount ? event.value : 0];
        const LPCWSTR suffix = (event.extra & 0xFF) == kMacroEventReleased ? L"Up" : L"Down";
        CString key;
        // The language table holds whole phrases: button 1 released looks up "$LeftButtonUp".
        key.Format(L"%s%s", name, suffix);
        text = Translate(key);
        break;
    }
    case kMacroEventDelay: text = MacroDelayText(event.value); break;
    default: break;
    }
    return text;
}

CString MacroDelayEditText(const MACROEVENT& delay)
{
    CString text;
    text.Format(L"%lu", delay.value);
    return text;
}

DWORD MacroDelayEditResult(DWORD oldMs, LPCWSTR text)
{
    if (!text)
        return oldMs;
    // Parsing stops at the first character that is no digit: "250x" gives 250, "x" gives 0 and
    // keeps the old delay.
    const DWORD ms = wcstoul(text, nullptr, 10);
    return ms == 0 ? oldMs : ms;
}
