#pragma once

#include "DialogScript.h"
#include "MwSimTest.h"
#include "tests/gui/GuiHarness.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Drives the controls of the lighting, device-setting, DPI and APM pages as the user's hand
// would, and reads what they show.
namespace PageDriver {

// Moves a track bar and tells its page with the scroll code (SB_ENDSCROLL is the end of a drag).
void MoveTrackBar(HWND page, int id, LONG position, WORD code = SB_ENDSCROLL);
LONG TrackBarPosition(HWND page, int id);
// Sets an up-down control and tells its page that the click ended.
void SpinTo(HWND page, int id, LONG position);
// A click on a button or check box of the page.
void Click(HWND page, int id);
// Types text into an edit as the user would (the edit tells its page of the change).
void Type(HWND page, int id, const std::wstring& text);
// Selects an entry of a list box or a drop-down list and tells the page as a user's choice does.
void ChooseListEntry(HWND page, int id, int index);
void ChooseComboEntry(HWND page, int id, int index);
void DoubleClickListEntry(HWND page, int id, int index);
std::vector<std::wstring> ListBoxEntries(HWND list);
std::vector<std::wstring> ComboEntries(HWND combo);
std::wstring ItemText(HWND page, int id);
bool IsShown(HWND page, int id);
// The colour drawn at a point of a window's client area (a solid area, never a glyph).
COLORREF PixelAt(HWND window, POINT point);
COLORREF CentrePixel(HWND window);

// The system's colour dialog, when it opens, takes colour and is confirmed.
void ThenPickColour(CDialogScript& script, COLORREF colour);
// The next message box is read into text and closed.
void ThenMessageBox(CDialogScript& script, std::vector<std::wstring>* texts);

// The simulator's state, changed by edit and loaded from a file of its own until the edit goes.
class StateEdit
{
public:
    StateEdit(IVmMwSimControl* control, const std::function<void(std::wstring&)>& edit);
    ~StateEdit();
    bool Loaded() const { return m_loaded; }

private:
    IVmMwSimControl* m_control = nullptr;
    std::wstring m_original;
    std::wstring m_path;
    bool m_loaded = false;
};
// Replaces the first occurrence of from after the first occurrence of anchor.
bool ReplaceAfter(std::wstring& text, const std::wstring& anchor, const std::wstring& from, const std::wstring& to);

} // namespace PageDriver
