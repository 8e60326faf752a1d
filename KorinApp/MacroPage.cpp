#include "KorinApp/MacroPage.h"

#include <algorithm>

bool OffersApply(int state, bool dirty, bool writeRunning)
{
    return dirty && !writeRunning && state != kMacroPageRecording;
}

MacroPageLook ChooseMacroPageLook(int state, bool defaultDelayOn, bool dirty, bool writeRunning)
{
    MacroPageLook look = {};
    const bool busy = state == kMacroPagePlaying || state == kMacroPageRecording;
    std::fill(std::begin(look.enabled), std::end(look.enabled), !busy);
    look.enabled[kMpStop] = busy;
    look.stopTip = state == kMacroPagePlaying ? L"$Stop" : L"$StopRecordingMacroEvents";
    look.editableShown = state != kMacroPagePlaying;
    look.editableScrollBarShown = !busy;
    look.replayShown = state == kMacroPagePlaying;
    look.macroListLocked = busy;
    // Without a macro the event list tells how to make one.
    look.emptyNote = state == kMacroPageNoMacro ? L"$MacrosEmpty" : L"";
    if (state == kMacroPageNoMacro) {
        // Nothing to play, edit or insert into; record start creates a macro first.
        for (MacroPageControl control : {kMpPlay, kMpFirstEvent, kMpLastEvent, kMpInsertDelay, kMpDelayEdit,
                                         kMpAddBasic, kMpAddAdditional, kMpBasicList, kMpAdditionalList, kMpIgnoreDelay,
                                         kMpIgnoreDelayText, kMpDefaultDelay, kMpDefaultDelayText, kMpDefaultDelayEdit})
            look.enabled[control] = false;
    } else if (state == kMacroPageIdle) {
        look.enabled[kMpDefaultDelayEdit] = defaultDelayOn;
    }
    look.enabled[kMpApply] = OffersApply(state, dirty, writeRunning);
    return look;
}

bool HasMacroNamed(IKeyboardConfig* config, LPCWSTR name)
{
    for (UINT i = 0; i < config->GetMacroCount(); ++i)
        if (CString(config->GetMacro(i)->GetName()).CompareNoCase(name) == 0)
            return true;
    return false;
}

bool ParseDelay(const CString& text, DWORD* milliseconds)
{
    if (text.IsEmpty())
        return false;
    ULONGLONG value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + ULONGLONG(c - L'0');
        if (value > kMacroEventMaxDelay)
            return false;
    }
    if (value == 0)
        return false;
    *milliseconds = DWORD(value);
    return true;
}

bool InsertMacroEvents(int afterIndex, MacroEventVector* events, const MacroEventVector* run)
{
    const size_t position = size_t(std::clamp<long long>(afterIndex + 1LL, 0, (long long)events->size()));
    events->insert(events->begin() + std::ptrdiff_t(position), run->begin(), run->end());
    return true;
}

int InsertDelayEvent(MacroEventVector* events, int selectedRow, DWORD milliseconds)
{
    const MacroEventVector delay = {{kMacroEventDelay, milliseconds, milliseconds}};
    return InsertCommandEvents(events, selectedRow, delay);
}

int InsertCommandEvents(MacroEventVector* events, int selectedRow, const MacroEventVector& command)
{
    if (command.empty())
        return -1;
    const int after = std::clamp(selectedRow, -1, int(events->size()) - 1);
    InsertMacroEvents(after, events, &command);
    return after + int(command.size());
}
