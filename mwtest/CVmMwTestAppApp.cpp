#include "mwtest/CVmMwTestAppApp.h"

#include "mwtest/CSheetPages.h"
#include "mwtest/CVmMwApiSheet.h"

#include <commctrl.h>
#include <objbase.h>

CVmMwTestAppApp theApp;

BOOL CVmMwTestAppApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    CoInitialize(nullptr);
    {
        // The sheet and its pages go before COM does, with every middleware reference they held.
        CVmMwApiSheet sheet;
        CSheetPages pages;
        pages.AddTo(sheet);
        m_pMainWnd = &sheet;
        sheet.DoModal();
        sheet.ReleaseMiddleware();
        m_pMainWnd = nullptr;
    }
    CoUninitialize();
    return FALSE;
}
