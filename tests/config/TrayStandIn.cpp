// Stands in for the tray program in the configurator's tests: started under the tray's name, it
// writes the path it was started from into "started.txt" beside itself and ends.
#include <windows.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
    if (length == 0 || length >= ARRAYSIZE(path))
        return 1;
    wchar_t marker[MAX_PATH * 4] = {};
    wcscpy(marker, path);
    wchar_t* slash = wcsrchr(marker, L'\\');
    if (!slash)
        return 1;
    wcscpy(slash + 1, L"started.txt");
    FILE* out = _wfopen(marker, L"w, ccs=UTF-8");
    if (!out)
        return 1;
    fwprintf(out, L"%ls", path);
    fclose(out);
    return 0;
}
