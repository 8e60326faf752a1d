#pragma once

#include "framework/CPropertyPage.h"

// The middleware's own logging: two bits of a registry value, and its log file.
class CSettingsPage : public CPropertyPage
{
public:
    CSettingsPage();

    // Bits of the value: the middleware writes its log file, sends debug output.
    static constexpr BYTE kFileLogging = 1;
    static constexpr BYTE kDebugOutput = 2;

    // The log file: %USERPROFILE%\VmMwApi.log.
    static CString LogFilePath();
    // The stored bits; FALSE when the key cannot be read. A missing or unreadable value is 0.
    static BOOL ReadLogBits(BYTE* bits);
    // Sets or clears bit, keeping the others as stored; FALSE when the value was not written.
    static BOOL WriteLogBit(BYTE bit, bool set);

protected:
    BOOL OnSetActive() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnLoggingClicked(WPARAM, LPARAM);
    LRESULT OnOpen(WPARAM, LPARAM);
};
