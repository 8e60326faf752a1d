/*
 * Creates either the control object or the device manager, depending on m_kind, and lets clients
 * hold the server open through CSimModule's lock count.
 */
#include "vmmwsim/SimClassFactory.h"
#include "vmmwsim/DeviceManagerObject.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimControlObject.h"

STDMETHODIMP CSimClassFactory::QueryInterface(REFIID riid, void** object)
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

STDMETHODIMP CSimClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    CComRef<IUnknown> created;
    // The control object bypasses both the absence test and SIM_ENTER, so it can still be created
    // while the middleware is made to look absent.
    if (m_kind == Kind::Control) {
        created = CComRef<IUnknown>::Adopt(static_cast<IVmMwSimControl*>(new CSimControlObject()));
    } else {
        // An absent middleware looks like one that was never installed.
        if (CSim::Get().Faults().middlewareAbsent)
            return REGDB_E_CLASSNOTREG;
        SIM_ENTER(L"DeviceManager::CreateInstance");
        created = CComRef<IUnknown>::Adopt(static_cast<IDeviceManager*>(new CDeviceManagerObject()));
    }
    // The caller gets its own reference here and the local one is released on return, so an
    // unsupported riid also destroys the new object.
    return created->QueryInterface(riid, object);
}

STDMETHODIMP CSimClassFactory::LockServer(BOOL lock)
{
    // Each lock needs a matching unlock.
    if (lock)
        CSimModule::Lock();
    else
        CSimModule::Unlock();
    return S_OK;
}
