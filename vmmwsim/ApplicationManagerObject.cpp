/*
 * Manages one device's program list in the simulator's shared state and hands out objects that
 * hold just the device index and the program's GUID. Creating and importing both append an entry
 * under a new GUID, and deleting finds the entry by that GUID. The class is also an event source:
 * FindConnectionPoint and the static Raise name the source in the same way, so sinks are reached
 * without a manager object at hand.
 */
#include "vmmwsim/ApplicationManagerObject.h"
#include "vmmwsim/ApplicationObject.h"
#include "vmmwsim/ConnectionPoint.h"
#include "vmmwsim/Sim.h"
#include "vmmwsim/SimFiles.h"
#include "vmmwsim/SimStateXml.h"

STDMETHODIMP CApplicationManagerObject::GetApplication(LONG index, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::GetApplication", m_device);
    const std::vector<SimApplication>& applications = CSim::Get().Device(m_device).applications;
    // The index is a position that shifts when an earlier entry is deleted, which is why the
    // returned object keeps the id instead.
    if (index < 0 || static_cast<size_t>(index) >= applications.size())
        return CSim::kNotFound;
    *application = new CApplicationObject(m_device, applications[index].id);
    return S_OK;
}

STDMETHODIMP CApplicationManagerObject::GetApplicationById(GUID id, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::GetApplicationById", m_device);
    if (!CSim::Get().Device(m_device).FindApplication(id))
        return CSim::kNotFound;
    *application = new CApplicationObject(m_device, id);
    return S_OK;
}

STDMETHODIMP CApplicationManagerObject::CreateApplication(IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::CreateApplication", m_device);
    SimApplication created;
    created.id = CSimState::NewGuid();
    CSim::Get().Device(m_device).applications.push_back(created);
    CSim::Get().Changed();
    *application = new CApplicationObject(m_device, created.id);
    return S_OK;
}

STDMETHODIMP CApplicationManagerObject::DeleteApplication(IApplication* application)
{
    SIM_ENTER(L"IApplicationManager::DeleteApplication", m_device);
    CComRef<CApplicationObject> object = SimCast<CApplicationObject>(application);
    if (!object)
        return E_INVALIDARG;
    std::vector<SimApplication>& applications = CSim::Get().Device(m_device).applications;
    for (auto it = applications.begin(); it != applications.end(); ++it) {
        // Compared by id, so any object for the same program will do. Other objects for it answer
        // kNotFound from then on, because they look the entry up on each call.
        if (IsEqualGUID(it->id, object->Id())) {
            applications.erase(it);
            CSim::Get().Changed();
            return S_OK;
        }
    }
    return CSim::kNotFound;
}

STDMETHODIMP CApplicationManagerObject::ImportApplication(LPCWSTR path, IApplication** application)
{
    if (!application)
        return E_POINTER;
    *application = nullptr;
    SIM_ENTER(L"IApplicationManager::ImportApplication", m_device);
    pugi::xml_document document;
    HRESULT hr = CSimFiles::Load(path, document);
    if (FAILED(hr))
        return hr;
    // Read into a local first, so a refused document leaves the device's list as it was. The
    // reason goes to the log, as the caller gets just an error code.
    SimApplication imported;
    std::wstring error;
    if (!CSimStateXml::ReadApplication(document, imported, error)) {
        CSim::Get().Log().Write(L"program import from " + std::wstring(path) + L" refused: " + error);
        return CSimFiles::kInvalidData;
    }
    // Replaces whatever id the reading left, so importing the same file twice gives two separate
    // entries.
    imported.id = CSimState::NewGuid();
    CSim::Get().Device(m_device).applications.push_back(imported);
    CSim::Get().Changed();
    *application = new CApplicationObject(m_device, imported.id);
    return S_OK;
}

STDMETHODIMP CApplicationManagerObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CApplicationManagerObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    // The source name must be built exactly as in Raise, or sinks advised here would not be
    // called.
    return CConnectionPoint::Find(this, CSim::Source(m_device, L"applications"), {IID__IApplicationEvent}, riid, point);
}

void CApplicationManagerObject::Raise(size_t device, LONG action, const std::wstring& path)
{
    // The path is captured by value, so the callback does not depend on the caller's string. The
    // cast does no QueryInterface: the hub has to pass pointers that really are
    // _IApplicationEvent. The text is lent to the sink for the length of the call.
    CSim::Get().Events().Raise(
        CSim::Source(device, L"applications"), IID__IApplicationEvent, [action, path](IUnknown* sink) {
            return static_cast<_IApplicationEvent*>(sink)->OnApplicationEvent(action, path.c_str());
        });
}
