#pragma once

#include "framework/CWinApp.h"

// The middleware test program: its whole life is one modal property sheet.
class CVmMwTestAppApp : public CWinApp
{
public:
    BOOL InitInstance() override;
};
