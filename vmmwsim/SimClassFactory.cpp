#include "SimClassFactory.h"
#include "DeviceManagerObject.h"
#include "Sim.h"
#include "SimControlObject.h"

STDMETHODIMP SimClassFactory::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP SimClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    ComRef<IUnknown> created;
    if (kind_ == Kind::Control) {
        created = ComRef<IUnknown>::Adopt(static_cast<IVmMwSimControl*>(new SimControlObject()));
    } else {
        // An absent middleware looks like one that was never installed.
        if (Sim::Get().Faults().middlewareAbsent)
            return REGDB_E_CLASSNOTREG;
        SIM_ENTER(L"DeviceManager::CreateInstance");
        created = ComRef<IUnknown>::Adopt(static_cast<IDeviceManager*>(new DeviceManagerObject()));
    }
    return created->QueryInterface(riid, object);
}

STDMETHODIMP SimClassFactory::LockServer(BOOL lock)
{
    if (lock)
        SimModule::Lock();
    else
        SimModule::Unlock();
    return S_OK;
}
