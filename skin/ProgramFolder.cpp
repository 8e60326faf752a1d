#include "skin/ProgramFolder.h"

namespace {

CString ModuleFolder()
{
    CString path;
    DWORD size = MAX_PATH;
    for (;;) {
        DWORD got = GetModuleFileNameW(nullptr, path.GetBuffer(int(size)), size);
        if (got < size) {
            path.ReleaseBuffer(int(got));
            break;
        }
        path.ReleaseBuffer(0);
        size *= 2;
    }
    return path.Left(path.ReverseFind(L'\\') + 1);
}

CString& Folder()
{
    static CString folder = ModuleFolder();
    return folder;
}

} // namespace

const CString& GetProgramFolder()
{
    return Folder();
}

void SetProgramFolder(const CString& folder)
{
    Folder() = folder;
    if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != L'\\')
        Folder() += L'\\';
}
