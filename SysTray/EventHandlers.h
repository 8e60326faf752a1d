#pragma once

#include <windows.h>

// What the tray does with the middleware's events; the main dialog implements all four.
class IDpiEventHandler
{
public:
    virtual void OnDpiChanged(LONG x, LONG y) = 0;

protected:
    ~IDpiEventHandler() = default;
};

class IProfileEventHandler
{
public:
    virtual void OnProfileChanged(LONG value) = 0;

protected:
    ~IProfileEventHandler() = default;
};

// The order differs from the middleware's event interface (start, end, assign, cancel).
class IMacroEventHandler
{
public:
    virtual void OnRecordStart() = 0;
    virtual void OnRecordEnd() = 0;
    virtual void OnRecordCancel() = 0;
    virtual void OnRecordAssign(LONG type, LONG key) = 0;

protected:
    ~IMacroEventHandler() = default;
};

class ILaunchAppEventHandler
{
public:
    virtual void OnLaunchApp(LONG action, LPCWSTR path) = 0;

protected:
    ~ILaunchAppEventHandler() = default;
};
