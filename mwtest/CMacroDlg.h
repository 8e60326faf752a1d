#pragma once

#include "framework/CDialog.h"
#include "framework/CListCtrl.h"
#include "middleware/ComRef.h"
#include "mwtest/CMacroRecording.h"

#include "VmMwApi.h"

// Macro: a macro's name and events; records new events from the user's keyboard and mouse
// through raw input and writes them when the recording stops.
class CMacroDlg : public CDialog
{
public:
    CMacroDlg(CWnd* parent, IMacro* macro);

    bool IsRecording() const { return m_recording; }
    // Raw input of a recording, as WM_INPUT delivers it; onStop: it came on the Stop button.
    void ProcessInput(const RAWINPUT& input, bool onStop = false);

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange() override;

private:
    LRESULT OnSetName(WPARAM, LPARAM);
    LRESULT OnRecord(WPARAM, LPARAM);
    LRESULT OnStop(WPARAM, LPARAM);
    LRESULT OnInput(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void ShowRecordingState(bool recording);
    void AddRow(const MACRO_EVENT& event);

    CListCtrl m_list;
    CComRef<IMacro> m_macro;
    CMacroRecording m_events;
    bool m_recording = false;
};
