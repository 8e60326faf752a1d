#pragma once

#include "KorinApp/PageHost.h"
#include "keyboard/IKeyboardConfig.h"
#include "skin/GUIItemList.h"

class CBitmapBtn;
class CBitmapWindow;
class CKeyboardKeyItem;
class CTextItem;

// The key-assignment page: the keyboard's key items, the assignment display and the five
// assignment flows. Every change goes into the active profile of the model.
class CKeyPage
{
public:
    // The five assignment flows, in the vocabulary's order of their buttons and captions.
    enum AssignFlow { kFlowDefault, kFlowSingleKey, kFlowMacro, kFlowProfile, kFlowProgram, kFlowCount };

    CKeyPage(IPageHost* host, IKeyboardDevice* device, IKeyboardConfig* config);
    ~CKeyPage();

    // Parses the keyboard definition of the active layout's key page ahead of the page, so that
    // the model can be read by it while the page loads; false when it cannot be.
    bool LoadDefinition();
    // The assignment page and the keyboard page of the active layout.
    void Load(CWnd* parent);
    void Bind();
    // The assignment buttons are check-box buttons whose down look only the page sets, and the display
    // shows the assignment of its key.
    void PrepareForModel();
    CGUIItemList* GetItems() { return &m_assignPage; }
    CGUIItemList* GetKeyboardItems() { return &m_keyboardPage; }
    bool HasSelectedKey() const { return m_selectedKey != nullptr; }
    // A command of the page's assignment buttons; false for any other item.
    bool OnCommand(int id);

    void OnKeyItemHover(int skinId);
    void OnKeyItemClicked(int skinId);
    // Unless the display is locked, it shows nothing.
    void ClearUnlockedDisplay();
    void ShowKeyAssignment(CKeyboardKeyItem* key);
    // After a popup or a list has closed: the selected key again, or the key under the pointer.
    void ShowKeyUnderPointer();
    void ClearAssignmentDisplay();
    void EnableAssignButtons(BOOL enable);
    void Deselect();
    void AssignDefault();
    void AssignSingleKey();
    void AssignMacro();
    void AssignProfileSwitch();
    void AssignLaunchProgram();
    // False when the user kept the profile as it was.
    bool RestoreActiveProfile();

    void RefreshKeyItems();
    void ShowSelectedKeyAgain();
    // Before a delete: keys that point at the object go back to their default, in every profile.
    void ResetAssignmentsToMacro(CMacro* macro);
    void ResetAssignmentsToProfile(IKeyboardProfile* profile);

private:
    CKeyboardKeyItem* FindKeyItem(int skinId);
    void StoreAssignment(const KEYASSIGNMENT& record);
    static KEYASSIGNMENT DefaultAssignment(int keyId);
    template <class Points> void ResetAssignments(Points pointsAtTarget);

    IPageHost* m_host;
    IKeyboardDevice* m_device;
    IKeyboardConfig* m_config;
    CGUIItemList m_assignPage;
    CGUIItemList m_keyboardPage;
    CBitmapBtn* m_assignButtons[kFlowCount] = {};
    CTextItem* m_assignCaptions[kFlowCount] = {};
    CBitmapWindow* m_display = nullptr;
    CKeyboardKeyItem* m_selectedKey = nullptr;
    CKeyboardKeyItem* m_hoveredKey = nullptr;
};
