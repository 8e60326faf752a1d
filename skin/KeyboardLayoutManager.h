#pragma once

#include <windows.h>

#include <map>

class CKeyboardLayoutSetting;

// The Windows calls the manager makes; tests put their own in place.
class IKeyboardLayoutApi
{
public:
    virtual ~IKeyboardLayoutApi() = default;
    virtual HKL Load(LPCWSTR layoutId) = 0; // LoadKeyboardLayoutW(id, KLF_ACTIVATE)
    virtual HKL Activate(HKL layout) = 0;   // ActivateKeyboardLayout(layout, KLF_SETFORPROCESS)
    virtual BOOL Unload(HKL layout) = 0;    // UnloadKeyboardLayout
};

// Knows the layouts of KeyboardLayout.xml by item id, activates one for the process and puts the
// previous Windows layout back when another is selected and at exit.
class CKeyboardLayoutManager
{
public:
    CKeyboardLayoutManager();
    explicit CKeyboardLayoutManager(IKeyboardLayoutApi* api);
    ~CKeyboardLayoutManager();
    CKeyboardLayoutManager(const CKeyboardLayoutManager&) = delete;
    CKeyboardLayoutManager& operator=(const CKeyboardLayoutManager&) = delete;

    void RegisterSetting(int layoutItemId, CKeyboardLayoutSetting* setting);
    BOOL SelectLayout(int layoutItemId);
    CKeyboardLayoutSetting* GetActiveSetting() const { return m_active; }
    // Forgets the settings, before the list that owns them is freed.
    void ClearSettings();

private:
    void RestorePrevious();

    IKeyboardLayoutApi* m_api;
    std::map<int, CKeyboardLayoutSetting*> m_layouts;
    CKeyboardLayoutSetting* m_active = nullptr;
    HKL m_previousLayout = nullptr;
    HKL m_loadedLayout = nullptr;
};

CKeyboardLayoutManager& GetKeyboardLayoutManager();
