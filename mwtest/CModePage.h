#pragma once

#include "framework/CPropertyPage.h"

// Tab 9: the current device's mode, and the raw codes of every key and mouse button that reach
// the program while the page is the selected tab.
class CModePage : public CPropertyPage
{
public:
    CModePage();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Raw input as WM_INPUT delivers it.
    void ShowInput(const RAWINPUT& input);

protected:
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnMode(WPARAM, LPARAM);
    LRESULT OnInput(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void RegisterInput(bool on);

    bool m_registered = false;
};
