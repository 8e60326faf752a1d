#include "KorinApp/ProfilePage.h"

#include "KorinApp/KeyAssignments.h"

namespace {

// A name this long or longer leaves its copy room for the number only after a cut.
constexpr int kCopyBaseCutAt = 20;
constexpr int kCopyBaseChars = 18;
constexpr int kFirstCopyNumber = 2;
constexpr int kLastCopyNumber = 99;

} // namespace

bool HasProfileNamed(IKeyboardConfig* config, LPCWSTR name)
{
    for (UINT i = 0; i < config->GetProfileCount(); ++i)
        if (CString(config->GetProfile(i)->GetName()).Compare(name) == 0)
            return true;
    return false;
}

CString MakeCopyName(IKeyboardConfig* config, LPCWSTR sourceName)
{
    CString base = sourceName;
    if (base.GetLength() >= kCopyBaseCutAt)
        base = base.Left(kCopyBaseChars);
    for (int n = kFirstCopyNumber; n <= kLastCopyNumber; ++n) {
        CString candidate;
        candidate.Format(L"%s(%d)", base.GetString(), n);
        if (!HasProfileNamed(config, candidate))
            return candidate;
    }
    return CString();
}

bool IsFirstProfile(IKeyboardConfig* config, IKeyboardProfile* profile)
{
    return profile && profile == config->GetProfile(0);
}

ProfileFileCheck CheckProfileImport(UINT modelCount, int deviceCount, bool writeRunning)
{
    if (writeRunning)
        return ProfileFileCheck::kWriteRunning;
    if (modelCount >= kMaxPageProfiles)
        return ProfileFileCheck::kLimit;
    if (deviceCount < 0 || modelCount != UINT(deviceCount))
        return ProfileFileCheck::kUnapplied;
    return ProfileFileCheck::kAllowed;
}

ProfileFileCheck CheckProfileExport(const GUID& id, bool knownToDevice, bool writeRunning)
{
    if (writeRunning)
        return ProfileFileCheck::kWriteRunning;
    if (IsEqualGUID(id, GUID_NULL) || !knownToDevice)
        return ProfileFileCheck::kUnapplied;
    return ProfileFileCheck::kAllowed;
}

bool ProgramNameFits(LPCWSTR path)
{
    return !path || !*path || FileNameOfPath(path).GetLength() < kProgramNameLimit;
}
