#include "MwSimTest.h"
#include "SheetSession.h"

#include "mwtest/AssignmentText.h"
#include "resources/VmMwTestAppRes.h"

namespace {

// Assignments of a middleware that writes the records it was asked for but reports more.
template <class TInterface> class COverstatingAssignments : public TInterface
{
public:
    explicit COverstatingAssignments(ULONG records) : m_records(records) {}

    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The objects live on the test's stack, so references are not counted and a Release destroys
    // nothing.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetAssignments(ULONG* count, ASSIGNMENT_RECORD* records) override
    {
        // On entry *count is the room in records, so it bounds the loop and may be overwritten
        // only afterwards. With m_records 3 and room for 3, keys 1, 2 and 3 are written and 1000
        // is reported.
        for (ULONG i = 0; i < m_records && i < *count; ++i) {
            records[i] = {};
            records[i].key = i + 1;
            records[i].type = kRecordMouse;
        }
        *count = 1000;
        return S_OK;
    }
    STDMETHODIMP SetAssignments(ULONG, const ASSIGNMENT_RECORD*) override { return S_OK; }

protected:
    ULONG m_records;
};

class CButtons : public COverstatingAssignments<IButtonAssignments>
{
public:
    using COverstatingAssignments::COverstatingAssignments;
    STDMETHODIMP GetButtonCount(ULONG* count) override
    {
        *count = m_records;
        return S_OK;
    }
};

class CKeys : public COverstatingAssignments<IKeyAssignments>
{
public:
    using COverstatingAssignments::COverstatingAssignments;
    STDMETHODIMP GetKeyCount(KEY_COUNT* count) override
    {
        count->count = m_records;
        return S_OK;
    }
};

using MwTestReturnedCount = MwSimTest;

} // namespace

// Rows are made from the records the page allocated, whatever count the middleware reports.
TEST_F(MwTestReturnedCount, ListsStopAtTheRecordsAllocated)
{
    CSheetSession::Run([](CSheetSession& session) {
        CButtons buttons(2);
        // Selecting the page first creates its window, and with it the list to be filled.
        ASSERT_TRUE(session.Select(session.Pages().m_buttons));
        session.Pages().m_buttons.FillButtonList(&buttons);
        EXPECT_EQ(CSheetSession::RowCount(session.Item(session.Pages().m_buttons, IDC_BUTTON_LIST)), 2);

        CKeys keys(3);
        ASSERT_TRUE(session.Select(session.Pages().m_keys));
        session.Pages().m_keys.FillKeyList(&keys);
        EXPECT_EQ(CSheetSession::RowCount(session.Item(session.Pages().m_keys, IDC_KEY_LIST)), 3);
    });
}
