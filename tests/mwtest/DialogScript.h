#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

// Answers the modal windows that a page's handler opens while the test waits in that handler:
// each step waits for a window of this thread that its match accepts, then acts on it, from a
// timer that every modal loop of the thread runs. One script at a time per thread.
class CDialogScript
{
public:
    using Match = std::function<bool(HWND)>;
    using Action = std::function<void(HWND)>;

    CDialogScript();
    ~CDialogScript();
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    CDialogScript& Then(Match match, Action action);
    // Every step has run.
    bool Done() const { return m_steps.empty(); }

    // Matches: a dialog holding a control of that id; a message box; the system's file dialog.
    static Match DialogWith(int controlId);
    static Match MessageBox();
    static Match FileDialog();

    // Actions and reads on a found window.
    static void PostOk(HWND dialog);
    static void PostCancel(HWND dialog);
    // The file dialog takes path and is confirmed.
    static void ChooseFile(HWND dialog, const std::wstring& path);
    // A click on a button (radio buttons and check boxes toggle as under the mouse).
    static void Click(HWND dialog, int id);
    // Selects the entry whose item data is data, as the user's choice would (CBN_SELENDOK).
    static bool SelectByData(HWND dialog, int comboId, LPARAM data);
    static bool SelectByPosition(HWND dialog, int comboId, int position);
    static std::wstring MessageText(HWND box);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunDue();

    struct Step
    {
        Match match;
        Action action;
    };
    std::deque<Step> m_steps;
    UINT_PTR m_timer = 0;
};
