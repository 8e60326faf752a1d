#include "vmmwsim/ProfilePropertiesObject.h"
#include <cstring>
#include "middleware/ProfileProperties.h"
#include "vmmwsim/Sim.h"

namespace {
const HRESULT kMoreData = HRESULT_FROM_WIN32(ERROR_MORE_DATA);

std::wstring FileNameOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The bound program's name as the name property gives it: the path's file name, cut to fit.
std::wstring ReadAppName(const std::wstring& path)
{
    return FileNameOf(path).substr(0, kAppNameMaxChars);
}

// The text in a block of UTF-16 units, up to its first NUL.
std::wstring TextOf(const BYTE* data, ULONG size)
{
    std::wstring text(size / sizeof(wchar_t), L'\0');
    memcpy(&text[0], data, text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

HRESULT Give(const void* value, ULONG bytes, BYTE* data, ULONG* size)
{
    ULONG capacity = *size;
    *size = bytes;
    if (capacity < bytes)
        return kMoreData;
    if (bytes)
        memcpy(data, value, bytes);
    return S_OK;
}
} // namespace

STDMETHODIMP CProfilePropertiesObject::GetProperty(ULONG id, ULONG, BYTE* data, ULONG, ULONG* size)
{
    if (!size || (!data && *size))
        return E_POINTER;
    SIM_ENTER(L"IProfileProperties::GetProperty", m_device);
    SimProfile* profile = CSim::Get().Device(m_device).FindProfile(m_profile);
    if (!profile)
        return CSim::kNotFound;
    switch (id) {
    case kPropertyAppName: {
        const std::wstring name = ReadAppName(profile->appPath);
        if (name.empty()) {
            *size = 0;
            return S_OK;
        }
        PROFILE_APP_NAME block = {};
        memcpy(block.text, name.c_str(), name.size() * sizeof(wchar_t));
        return Give(&block, sizeof(block), data, size);
    }
    case kPropertyFlags: return Give(&profile->flags, sizeof(profile->flags), data, size);
    case kPropertyAppPath:
        if (CSim::Get().Faults().IsAbsent(kPathFeature))
            return E_NOTIMPL;
        if (profile->appPath.empty()) {
            *size = 0;
            return S_OK;
        }
        return Give(profile->appPath.c_str(), static_cast<ULONG>((profile->appPath.size() + 1) * sizeof(wchar_t)), data,
                    size);
    default: return E_INVALIDARG;
    }
}

STDMETHODIMP CProfilePropertiesObject::SetProperty(ULONG id, const BYTE* data, ULONG, ULONG size, ULONG)
{
    if (!data && size)
        return E_POINTER;
    SIM_ENTER(L"IProfileProperties::SetProperty", m_device);
    SimProfile* profile = CSim::Get().Device(m_device).FindProfile(m_profile);
    if (!profile)
        return CSim::kNotFound;
    switch (id) {
    case kPropertyAppName: {
        std::wstring name = TextOf(data, size);
        // The name alone keeps a path whose name it reads as, even one cut to fit: writing back
        // what was read must not bind another program.
        if (name != ReadAppName(profile->appPath))
            profile->appPath = name;
        break;
    }
    case kPropertyFlags: {
        PROFILE_FLAG_CHANGE change = {};
        if (size < sizeof(change))
            return E_INVALIDARG;
        memcpy(&change, data, sizeof(change));
        // A bit's new value is 0 or 1; the keyboard takes nothing else.
        if (change.value > 1)
            return E_INVALIDARG;
        if (change.value)
            profile->flags |= change.mask;
        else
            profile->flags &= static_cast<USHORT>(~change.mask);
        break;
    }
    case kPropertyAppPath:
        if (CSim::Get().Faults().IsAbsent(kPathFeature))
            return E_NOTIMPL;
        profile->appPath = TextOf(data, size);
        break;
    default: return E_INVALIDARG;
    }
    CSim::Get().Changed();
    return S_OK;
}
