// Measures loading a key page (the whole keyboard's keys and about 40 other widgets) into a hidden
// panel, windows created, against creating as many plain child windows in the same run. Prints
// the time per load and the ratio (the goal is at most 2); it checks nothing about time.
//
//     WidgetBenchmark [rounds]
#include "skin/ProgramFolder.h"
#include "skin/SkinVocabulary.h"
#include "skin/widgets/CPopupBox.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

CString SkinFolder()
{
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    return folder.Left(folder.ReverseFind(L'\\') + 1) + L"widget-skin\\";
}

int CountChildren(HWND parent)
{
    int count = 0;
    EnumChildWindows(
        parent,
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Loads the page into a hidden panel and destroys it; the number of windows the page made.
int LoadPage(CWnd* host, double* seconds)
{
    const double start = Now();
    CPopupBox panel(L"BenchKeys.xml", kPopupTemplateId, host);
    panel.Create(kPopupTemplateId, host);
    const double loaded = Now();
    const int windows = CountChildren(panel.m_hWnd);
    *seconds += loaded - start;
    return windows;
}

// Creates count plain child windows in a hidden window and destroys them.
void CreatePlain(CWnd* host, int count, double* seconds)
{
    const double start = Now();
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 600, host->m_hWnd, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < count; ++i)
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, (i % 30) * 30, (i / 30) * 20, 28, 18, parent, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    *seconds += Now() - start;
    DestroyWindow(parent);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    InitVocabularyTables();
    SetProgramFolder(SkinFolder());
    CWnd host;
    host.CreateEx(0, nullptr, L"Benchmark", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    double warm = 0;
    const int windows = LoadPage(&host, &warm);
    if (windows < 100) {
        std::printf("the key page made only %d windows\n", windows);
        return 1;
    }
    double pageSeconds = 0;
    double plainSeconds = 0;
    for (int i = 0; i < rounds; ++i) {
        LoadPage(&host, &pageSeconds);
        CreatePlain(&host, windows, &plainSeconds);
    }
    std::printf("key page: %d windows, %.2f ms per load; plain child windows: %.2f ms; ratio %.2f\n", windows,
                1000 * pageSeconds / rounds, 1000 * plainSeconds / rounds, pageSeconds / plainSeconds);
    return 0;
}
