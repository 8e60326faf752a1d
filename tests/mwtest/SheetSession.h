#pragma once

#include "mwtest/CSheetPages.h"
#include "mwtest/CVmMwApiSheet.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The test program's real sheet with its pages, run modally in the test's thread as
// the program runs it; the test's body runs inside the sheet's loop once the sheet is up, and the
// sheet is then cancelled, as the user's Cancel would.
class CSheetSession
{
public:
    using Body = std::function<void(CSheetSession&)>;
    // The sheet's DoModal result.
    static INT_PTR Run(const Body& body);
    // Runs body on a page with the device of that name chosen: the page's item of that id.
    template <class TPage>
    static INT_PTR RunOnPage(const std::wstring& device, TPage CSheetPages::*page, int itemId,
                             const std::function<void(CSheetSession&, HWND)>& body)
    {
        return RunOnPage(device, page,
                         [&](CSheetSession& session, TPage& shown) { body(session, session.Item(shown, itemId)); });
    }

    // Runs body(session, page) on the page with the device of that name chosen.
    template <class TPage, class TBody>
    static INT_PTR RunOnPage(const std::wstring& device, TPage CSheetPages::*page, const TBody& body)
    {
        return Run([&](CSheetSession& session) {
            TPage& shown = session.m_pages.*page;
            if (!session.ChooseDevice(device) || !session.Select(shown)) {
                ADD_FAILURE() << "the device or the page cannot be chosen";
                return;
            }
            body(session, shown);
        });
    }

    CVmMwApiSheet& Sheet() { return m_sheet; }
    CSheetPages& Pages() { return m_pages; }
    HWND SheetWindow() const { return m_sheet.GetSafeHwnd(); }

    // Makes the page the selected tab, as a click on its tab would; true when it became current.
    bool Select(CPropertyPage& page);
    HWND Item(const CPropertyPage& page, int id) const { return page.GetDlgItem(id); }
    // The Devices page's choice of the device of that name.
    bool ChooseDevice(const std::wstring& name);

    // A list view's notification to its parent, as the control sends it; the handler's result.
    static LRESULT NotifyList(HWND list, UINT code, int item, int subItem = 0);
    static int RowCount(HWND list);
    static std::wstring ListText(HWND list, int row, int column);
    static bool IsChecked(HWND list, int row);
    // The row whose column shows text, or -1.
    static int FindRow(HWND list, int column, const std::wstring& text);

private:
    static void CALLBACK Start(HWND, UINT, UINT_PTR, DWORD);

    CVmMwApiSheet m_sheet;
    CSheetPages m_pages;
    const Body* m_body = nullptr;
};
