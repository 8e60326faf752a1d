#pragma once

#include "skin/KeyCapture.h"
#include "skin/widgets/CEditItem.h"

// The single-key field (EDITCTRLSK): takes no typed text but captures the next key pressed
// anywhere through raw input and shows its name. Only an accepted key changes the captured record,
// so the fake shift that grey keys send with Num Lock on never overwrites the key shown.
class CEditItemSingleKeyInput : public CEditItem
{
public:
    CEditItemSingleKeyInput();
    // Gives up the program's raw-input registration, which this field took when it was created.
    ~CEditItemSingleKeyInput() override;

    // The key messages that arrive while the program holds no raw-input registration.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Takes one raw keyboard input: TRUE when the key was accepted and is now shown.
    BOOL TakeRawKey(const RAWKEYBOARD& raw);

    const KEYCAPTURE& GetKeyCapture() const { return m_capture; }

protected:
    const MessageMap* GetMessageMap() const override;
    LRESULT OnInput(WPARAM, LPARAM);
    // Replaces the whole text by name, which always fits whatever the field's limit.
    void ShowKeyName(const CString& name);

    KEYCAPTURE m_capture;
};
