#pragma once

#include <windows.h>

// Milliseconds on the performance counter, for timing what is shorter than a tick of
// GetTickCount; only the difference of two readings means anything.
inline double PreciseMs()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / frequency;
}
