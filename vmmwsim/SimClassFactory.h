// The class objects of DeviceManager and SimControl. They live as long as the process and do
// not keep it alive; LockServer does.
#pragma once
#include <unknwn.h>

class CSimClassFactory : public IClassFactory
{
public:
    enum class Kind { DeviceManager, Control };
    explicit CSimClassFactory(Kind kind) : m_kind(kind) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Kind m_kind;
};
