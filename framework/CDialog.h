#pragma once

#include "framework/CWnd.h"

// A dialog from a template resource of the program, modal (DoModal) or modeless (Create).
// The template may name its own window class; that class must use DefDlgProcW and reserve
// DLGWINDOWEXTRA bytes. A top-level dialog that OnInitDialog does not move is then centred over
// its owner (over the work area without one).
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog in a message loop of its own, with its owner disabled, and returns the value
    // given to EndDialog; -1 when the window cannot be created. Each message is offered to
    // PreTranslateMessage of its target and the target's parents and owners before dispatch.
    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal dialog with result; a modeless dialog is only hidden.
    void EndDialog(INT_PTR result);

    // Default handling: IsDialogMessage for keyboard and mouse input.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Default: DoDataExchange, then TRUE (the system sets the focus).
    virtual BOOL OnInitDialog();
    // Called from OnInitDialog; bind controls to objects here with DDX_Control.
    virtual void DoDataExchange() {}
    BOOL DDX_Control(UINT id, CWnd& control);
    // Defaults end a modal dialog with IDOK and IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();

    // The table routes IDOK to OnOK and IDCANCEL to OnCancel, also for CWnd::OnCommand.
    const MessageMap* GetMessageMap() const override;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
    bool ContinueModal() override { return !m_ended; }

    // The dialog procedure of every dialog: the object handles everything in front of it.
    static INT_PTR CALLBACK PassiveDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

    UINT m_templateId;
    CWnd* m_parent;

private:
    BOOL CreateFromTemplate(HWND parent);
    LRESULT OnOkCommand(WPARAM, LPARAM);
    LRESULT OnCancelCommand(WPARAM, LPARAM);

    bool m_modal = false;
    bool m_ended = false;
    INT_PTR m_result = -1;
};
