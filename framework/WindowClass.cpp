#include "framework/WindowClass.h"

LPCWSTR RegisterSuperclass(LPCWSTR base, LPCWSTR name, UINT removeStyles)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(module, name, &wc))
        return name;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(nullptr, base, &wc))
        return nullptr;
    wc.cbSize = sizeof(wc);
    wc.style &= ~removeStyles;
    wc.hInstance = module;
    wc.lpszClassName = name;
    wc.lpszMenuName = nullptr;
    return RegisterClassExW(&wc) ? name : nullptr;
}
