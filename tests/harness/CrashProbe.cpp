// Crashes on purpose: its test passes only when the crash ends the process with a failure.
#include <cstdio>

int main()
{
    volatile int* nowhere = nullptr;
    std::printf("about to crash\n");
    std::fflush(stdout);
    *nowhere = 1;
    return 0;
}
