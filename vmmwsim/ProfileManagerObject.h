// A device's profiles: the ordered list, the active one, creation, deletion and import.
// Source of _IProfileManagerEvents.
#pragma once
#include <ocidl.h>
#include "vmmwsim/SimObject.h"
#include "VmMwApi.h"

// Holds no profile data itself, so several managers of the same device see the same list and the
// same active profile.
class CProfileManagerObject : public CSimObject<IProfileManager, IConnectionPointContainer>
{
public:
    explicit CProfileManagerObject(size_t device) : m_device(device) {}

    STDMETHODIMP GetProfile(LONG index, IProfile** profile) override;
    STDMETHODIMP GetProfileById(GUID id, IProfile** profile) override;
    STDMETHODIMP SetActiveProfile(IProfile* profile) override;
    STDMETHODIMP GetActiveProfile(IProfile** profile) override;
    STDMETHODIMP CreateProfile(IProfile** profile) override;
    STDMETHODIMP DeleteProfile(IProfile* profile) override;
    STDMETHODIMP Reserved7() override;
    // Adds the file's profile under a fresh id, so importing one file twice gives two profiles.
    STDMETHODIMP ImportProfile(LPCWSTR path, IProfile** profile) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

private:
    // Index into the state's devices, used as given; it must stay valid for the object's lifetime.
    size_t m_device;
};
