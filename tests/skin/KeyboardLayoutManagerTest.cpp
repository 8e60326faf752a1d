/*
 * Checks how the manager switches the Windows keyboard layout for a chosen setting and puts the
 * starting one back. FakeLayoutApi stands in for Windows and logs each call, so the tests compare
 * whole sequences and not just the end state. The manager also makes calls when it is destroyed,
 * which is why several tests keep it in an inner block and read the log after it. The settings
 * belong to the fixture or the test and outlive the manager, which is handed plain pointers.
 */
#include "skin/KeyboardLayoutManager.h"

#include "skin/KeyboardLayoutSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a small number into a handle. It is compared and logged but never followed as a pointer.
HKL Handle(int n)
{
    return reinterpret_cast<HKL>(static_cast<INT_PTR>(n));
}

// Records the calls; known layout ids load as handle 100 + their position, the system's layout is 1.
class FakeLayoutApi : public IKeyboardLayoutApi
{
public:
    HKL Load(LPCWSTR layoutId) override
    {
        calls.push_back(L"load " + std::wstring(layoutId));
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == layoutId)
                return Handle(100 + int(i));
        return nullptr;
    }
    HKL Activate(HKL layout) override
    {
        calls.push_back(L"activate " + std::to_wstring(reinterpret_cast<INT_PTR>(layout)));
        // Answers with the layout that was active before, as ActivateKeyboardLayout does. In this
        // fake no other call hands out the starting handle 1, so this result is where the manager
        // can learn what to put back.
        HKL previous = current;
        current = layout;
        return activateFails ? nullptr : previous;
    }
    BOOL Unload(HKL layout) override
    {
        calls.push_back(L"unload " + std::to_wstring(reinterpret_cast<INT_PTR>(layout)));
        // Zero stands for a layout that Windows could not unload.
        return unloadResult;
    }

    std::vector<std::wstring> known = {L"00000409", L"00000407"};
    std::vector<std::wstring> calls;
    HKL current = Handle(1);
    bool activateFails = false;
    BOOL unloadResult = 1;
};

// The caller owns the new setting.
CKeyboardLayoutSetting* Setting(int id, LPCWSTR layout)
{
    auto* setting = new CKeyboardLayoutSetting;
    setting->id = id;
    setting->layoutId = layout;
    return setting;
}

// English (358) and German (363) settings, and one Windows does not know (366).
class KeyboardLayoutManager : public testing::Test
{
protected:
    // Not done in SetUp, so a test can also work with a manager that has no settings.
    void Register(CKeyboardLayoutManager& manager)
    {
        manager.RegisterSetting(358, english.get());
        manager.RegisterSetting(363, german.get());
        manager.RegisterSetting(366, unknown.get());
    }

    FakeLayoutApi api;
    std::unique_ptr<CKeyboardLayoutSetting> english{Setting(358, L"00000409")};
    std::unique_ptr<CKeyboardLayoutSetting> german{Setting(363, L"00000407")};
    std::unique_ptr<CKeyboardLayoutSetting> unknown{Setting(366, L"DEADBEEF")};
};

} // namespace

TEST_F(KeyboardLayoutManager, SelectsAndRestoresAtExit)
{
    {
        CKeyboardLayoutManager manager(&api);
        Register(manager);
        EXPECT_TRUE(manager.SelectLayout(358));
        EXPECT_EQ(manager.GetActiveSetting(), english.get());
        // The English layout is the first known one, so its handle is 100.
        EXPECT_EQ(api.current, Handle(100));
    }
    // The first two calls come from the selection and the last two from the manager's end. The
    // starting layout is activated before 100 is unloaded, so the layout being unloaded is no
    // longer the active one.
    const std::vector<std::wstring> expected = {L"load 00000409", L"activate 100", L"activate 1", L"unload 100"};
    EXPECT_EQ(api.calls, expected);
    EXPECT_EQ(api.current, Handle(1));
}

TEST_F(KeyboardLayoutManager, SecondSelectionPutsThePreviousLayoutBackFirst)
{
    CKeyboardLayoutManager manager(&api);
    Register(manager);
    manager.SelectLayout(358);
    // Drops the calls of the first selection, so the list below shows the second one alone.
    api.calls.clear();
    EXPECT_TRUE(manager.SelectLayout(363));
    // The manager goes back to layout 1 and lets go of 100 before it loads the German layout as
    // 101. At most one loaded layout is held at a time this way.
    const std::vector<std::wstring> expected = {L"activate 1", L"unload 100", L"load 00000407", L"activate 101"};
    EXPECT_EQ(api.calls, expected);
    EXPECT_EQ(manager.GetActiveSetting(), german.get());
}

TEST_F(KeyboardLayoutManager, UnknownIdsChangeNothing)
{
    CKeyboardLayoutManager manager(&api);
    // An id registered without a setting is treated like one that was never registered. 358 is
    // unknown here too, because Register is not called.
    manager.RegisterSetting(372, nullptr);
    EXPECT_FALSE(manager.SelectLayout(358));
    EXPECT_FALSE(manager.SelectLayout(372));
    EXPECT_FALSE(manager.SelectLayout(-1));
    EXPECT_EQ(manager.GetActiveSetting(), nullptr);
    EXPECT_TRUE(api.calls.empty());
}

TEST_F(KeyboardLayoutManager, LayoutWindowsDoesNotKnowIsNotActivated)
{
    {
        CKeyboardLayoutManager manager(&api);
        Register(manager);
        // The selection counts as done although loading gave no handle, and the setting becomes
        // the active one.
        EXPECT_TRUE(manager.SelectLayout(366));
        EXPECT_EQ(manager.GetActiveSetting(), unknown.get());
    }
    // Nothing was activated, so there is nothing to put back or unload at the end either.
    const std::vector<std::wstring> expected = {L"load DEADBEEF"};
    EXPECT_EQ(api.calls, expected);
    EXPECT_EQ(api.current, Handle(1));
}

TEST_F(KeyboardLayoutManager, ASettingWithoutALayoutKeepsTheCurrentOne)
{
    // Declared outside the block so that it outlives the manager that points to it.
    std::unique_ptr<CKeyboardLayoutSetting> none{Setting(367, L"")};
    {
        CKeyboardLayoutManager manager(&api);
        Register(manager);
        manager.RegisterSetting(367, none.get());
        EXPECT_TRUE(manager.SelectLayout(358));
        api.calls.clear();
        EXPECT_TRUE(manager.SelectLayout(367));
        EXPECT_EQ(manager.GetActiveSetting(), none.get());
    }
    // Covers the second selection and the manager's end together: layout 100 is put away once, and
    // the empty layout id is never passed to Load.
    const std::vector<std::wstring> expected = {L"activate 1", L"unload 100"};
    EXPECT_EQ(api.calls, expected) << "the earlier layout goes back, nothing is loaded";
    EXPECT_EQ(api.current, Handle(1));
}

TEST_F(KeyboardLayoutManager, HandlesThatCannotBeReleasedAreTriedAgainAtExit)
{
    api.unloadResult = 0;
    {
        CKeyboardLayoutManager manager(&api);
        Register(manager);
        manager.SelectLayout(358);
        manager.SelectLayout(363);
        // Leaves just the calls the manager makes at its end, which now get a successful answer
        // from Unload.
        api.calls.clear();
        api.unloadResult = 1;
    }
    const std::vector<std::wstring> expected = {L"activate 1", L"unload 101"};
    EXPECT_EQ(api.calls, expected);
}
