#pragma once

#include "framework/CWinApp.h"

// The tray program: one instance per session, whose only window is the hidden main dialog.
class COskaSysTrayApp : public CWinApp
{
public:
    ~COskaSysTrayApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    HANDLE m_instanceMutex = nullptr;
};
