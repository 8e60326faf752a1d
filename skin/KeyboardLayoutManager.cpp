#include "skin/KeyboardLayoutManager.h"

#include "skin/KeyboardLayoutSetting.h"

namespace {

class SystemKeyboardLayoutApi : public IKeyboardLayoutApi
{
public:
    HKL Load(LPCWSTR layoutId) override { return LoadKeyboardLayoutW(layoutId, KLF_ACTIVATE); }
    HKL Activate(HKL layout) override { return ActivateKeyboardLayout(layout, KLF_SETFORPROCESS); }
    BOOL Unload(HKL layout) override { return UnloadKeyboardLayout(layout); }
};

IKeyboardLayoutApi* SystemApi()
{
    static SystemKeyboardLayoutApi api;
    return &api;
}

} // namespace

CKeyboardLayoutManager::CKeyboardLayoutManager() : m_api(SystemApi()) {}

CKeyboardLayoutManager::CKeyboardLayoutManager(IKeyboardLayoutApi* api) : m_api(api ? api : SystemApi()) {}

CKeyboardLayoutManager::~CKeyboardLayoutManager()
{
    RestorePrevious();
}

void CKeyboardLayoutManager::RegisterSetting(int layoutItemId, CKeyboardLayoutSetting* setting)
{
    m_layouts[layoutItemId] = setting;
}

void CKeyboardLayoutManager::ClearSettings()
{
    m_layouts.clear();
    m_active = nullptr;
}

void CKeyboardLayoutManager::RestorePrevious()
{
    if (!m_loadedLayout || !m_previousLayout)
        return;
    if (m_api->Activate(m_previousLayout) && m_api->Unload(m_loadedLayout) == 1) {
        m_previousLayout = nullptr;
        m_loadedLayout = nullptr;
    }
}

BOOL CKeyboardLayoutManager::SelectLayout(int layoutItemId)
{
    auto it = m_layouts.find(layoutItemId);
    if (it == m_layouts.end() || !it->second)
        return FALSE;
    RestorePrevious();
    m_active = it->second;
    // A setting without a layout (none given, or a malformed one refused by the reader) keeps the
    // current layout too.
    if (m_active->layoutId.IsEmpty())
        return TRUE;
    HKL loaded = m_api->Load(m_active->layoutId.GetString());
    // A layout Windows does not know loads as NULL, and activating NULL would switch the process to
    // whichever layout comes before the current one: keep the current layout instead.
    if (!loaded)
        return TRUE;
    m_loadedLayout = loaded;
    m_previousLayout = m_api->Activate(loaded);
    return TRUE;
}

CKeyboardLayoutManager& GetKeyboardLayoutManager()
{
    static CKeyboardLayoutManager manager;
    return manager;
}
