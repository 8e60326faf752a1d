/*
 * Shows and changes two logging bits that share one registry byte under HKEY_LOCAL_MACHINE, and
 * opens the log file. CLogKey keeps the key open just for one read, or one read and write.
 * Activation loads the bits into two check boxes; a click stores its bit at once, and the box
 * flips back if that fails.
 */
#include "mwtest/CSettingsPage.h"

#include "resources/VmMwTestApp2Res.h"
#include "resources/VmMwTestAppRes.h"

#include <shellapi.h>

namespace {

const wchar_t kKey[] = L"SOFTWARE\\VELMO";
const wchar_t kValue[] = L"LogEnabled";

// The key in the 64-bit registry view, opened for no more than the caller needs.
class CLogKey
{
public:
    explicit CLogKey(REGSAM access)
    {
        // KEY_WOW64_64KEY keeps a 32-bit build from being redirected to the 32-bit view of
        // SOFTWARE. Opening does not create the key, so a missing key fails just as a denied
        // access does.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, access | KEY_WOW64_64KEY, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~CLogKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // A copy would close the same handle a second time.
    CLogKey(const CLogKey&) = delete;
    CLogKey& operator=(const CLogKey&) = delete;

    explicit operator bool() const { return m_key != nullptr; }

    // The stored byte; 0 when the value is missing or is not one byte.
    BYTE Read() const
    {
        BYTE bits = 0;
        // Goes in as the room available, 1, and comes back as the stored size. A longer value
        // fails with ERROR_MORE_DATA and an empty one succeeds with size 0; both read as 0.
        DWORD size = sizeof(bits);
        if (RegQueryValueExW(m_key, kValue, nullptr, nullptr, &bits, &size) != ERROR_SUCCESS || size != sizeof(bits))
            bits = 0;
        return bits;
    }
    BOOL Write(BYTE bits) const
    {
        return RegSetValueExW(m_key, kValue, 0, REG_BINARY, &bits, sizeof(bits)) == ERROR_SUCCESS;
    }

private:
    HKEY m_key = nullptr;
};

} // namespace

CSettingsPage::CSettingsPage() : CPropertyPage(IDD_SETTINGS) {}

CString CSettingsPage::LogFilePath()
{
    CString profile;
    // The size query counts the terminator, the successful read does not: a value of 12 characters
    // gives 13, then 12. If the variable grew in between, the second result is not below needed
    // and the text is left empty.
    const DWORD needed = GetEnvironmentVariableW(L"USERPROFILE", nullptr, 0);
    if (needed > 0) {
        const DWORD length
            = GetEnvironmentVariableW(L"USERPROFILE", profile.GetBuffer(static_cast<int>(needed)), needed);
        profile.ReleaseBuffer(length < needed ? static_cast<int>(length) : 0);
    }
    return profile + L"\\VmMwApi.log";
}

BOOL CSettingsPage::ReadLogBits(BYTE* bits)
{
    CLogKey key(KEY_QUERY_VALUE);
    if (!key)
        return FALSE;
    *bits = key.Read();
    return TRUE;
}

BOOL CSettingsPage::WriteLogBit(BYTE bit, bool set)
{
    // Asks for both rights because the other bit has to be read before the byte is written back.
    // Clearing bit 2 in a stored 3 writes 1; setting it again writes 3.
    CLogKey key(KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key)
        return FALSE;
    const BYTE bits = key.Read();
    return key.Write(set ? static_cast<BYTE>(bits | bit) : static_cast<BYTE>(bits & ~bit));
}

BOOL CSettingsPage::OnSetActive()
{
    // Both boxes are cleared first, so that an unreadable key does not leave the state of an
    // earlier activation showing.
    CheckDlgButton(m_hWnd, IDC_SETTINGS_FILE_LOGGING, BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_SETTINGS_DEBUG_OUTPUT, BST_UNCHECKED);
    BYTE bits = 0;
    if (ReadLogBits(&bits)) {
        CheckDlgButton(m_hWnd, IDC_SETTINGS_FILE_LOGGING, (bits & kFileLogging) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(m_hWnd, IDC_SETTINGS_DEBUG_OUTPUT, (bits & kDebugOutput) ? BST_CHECKED : BST_UNCHECKED);
    }
    SetDlgItemTextW(m_hWnd, IDC_SETTINGS_LOG_PATH, LogFilePath());
    return CPropertyPage::OnSetActive();
}

LRESULT CSettingsPage::OnLoggingClicked(WPARAM w, LPARAM)
{
    const UINT id = LOWORD(w);
    const bool checked = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
    // A change that was not stored is not shown as made.
    if (!WriteLogBit(id == IDC_SETTINGS_FILE_LOGGING ? kFileLogging : kDebugOutput, checked))
        CheckDlgButton(m_hWnd, id, checked ? BST_UNCHECKED : BST_CHECKED);
    return 0;
}

LRESULT CSettingsPage::OnOpen(WPARAM, LPARAM)
{
    ShellExecuteW(nullptr, L"Open", LogFilePath(), nullptr, nullptr, SW_SHOW);
    return 0;
}

const MessageMap* CSettingsPage::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        MapCommand(IDC_SETTINGS_FILE_LOGGING, BN_CLICKED, &CSettingsPage::OnLoggingClicked),
        MapCommand(IDC_SETTINGS_DEBUG_OUTPUT, BN_CLICKED, &CSettingsPage::OnLoggingClicked),
        MapCommand(IDC_SETTINGS_OPEN, BN_CLICKED, &CSettingsPage::OnOpen),
    };
    static const MessageMap map = MakeMessageMap(CPropertyPage::GetMessageMap(), entries);
    return &map;
}
