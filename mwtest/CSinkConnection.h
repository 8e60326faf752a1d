#pragma once

#include "middleware/ComRef.h"

#include <ocidl.h>

// One sink advised on one connection point of a middleware object, until Disconnect.
class CSinkConnection
{
public:
    CSinkConnection() = default;
    CSinkConnection(const CSinkConnection&) = delete;
    CSinkConnection& operator=(const CSinkConnection&) = delete;
    ~CSinkConnection() { Disconnect(); }

    // FALSE when the source has no such connection point or refuses the sink.
    BOOL Connect(IUnknown* source, REFIID events, IUnknown* sink);
    void Disconnect();
    BOOL IsConnected() const { return m_cookie != 0; }

private:
    CComRef<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};
