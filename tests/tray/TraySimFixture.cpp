/*
 * Gives tray tests one held reference to the simulated keyboard and lookups that start from it.
 * SetUp takes the reference once the base fixture is ready; TearDown and RestartMiddleware drop it
 * before handing over to the base class. The name lookups ask the keyboard afresh on each call, so
 * they keep working after a restart.
 */
#include "TraySimFixture.h"

void TraySimTest::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(SimulatedMiddlewareTest::SetUp());
    m_device = Device(kKeyboard);
    ASSERT_TRUE(m_device);
}

void TraySimTest::TearDown()
{
    m_device.Release();
    SimulatedMiddlewareTest::TearDown();
}

void TraySimTest::RestartMiddleware()
{
    // The old reference belongs to the middleware about to end, so it goes first.
    m_device.Release();
    ASSERT_NO_FATAL_FAILURE(SimulatedMiddlewareTest::RestartMiddleware(true));
    m_device = Device(kKeyboard);
    ASSERT_TRUE(m_device);
}

GUID TraySimTest::ActiveProfileId() const
{
    GUID id = {};
    if (CComRef<IProfile> active = ActiveProfileOf(Keyboard()))
        active->GetId(&id);
    return id;
}

GUID TraySimTest::MacroId(const wchar_t* name) const
{
    GUID id = {};
    if (CComRef<IMacro> macro = FindMacro(name))
        macro->GetId(&id);
    return id;
}

// False means light 7 was not found and leaves both outputs untouched. True with *effect at -1
// means the light gave no effect mode.
bool TraySimTest::RecordLed(const wchar_t* profile, LONG* on, LONG* effect) const
{
    CComRef<ILEDCollection> leds = FeatureOf<ILEDCollection>(FindProfile(profile).Get());
    CComRef<ILED> led;
    if (!leds || FAILED(leds->GetLEDById(7, led.Put())))
        return false;
    led->GetState(on);
    CComRef<ILEDEffect> effects;
    LONG duration = 0, delay = 0;
    *effect = -1;
    if (SUCCEEDED(led->QueryInterface(__uuidof(ILEDEffect), effects.PutVoid())))
        effects->GetEffect(effect, &duration, &delay);
    return true;
}

void TraySimTest::RenameProfile(const wchar_t* from, const wchar_t* to) const
{
    CComRef<IProfile> profile = FindProfile(from);
    ASSERT_TRUE(profile);
    ASSERT_TRUE(SUCCEEDED(profile->SetName(to)));
}

void TraySimTest::AddMacro(const wchar_t* name) const
{
    CComRef<IMacroManager> macros = FeatureOf<IMacroManager>(Keyboard());
    CComRef<IMacro> macro;
    ASSERT_TRUE(macros && SUCCEEDED(macros->CreateMacro(macro.Put())));
    ASSERT_TRUE(SUCCEEDED(macro->SetName(name)));
}

LONG TraySimTest::SinkCount(REFIID events) const
{
    // Stays -1 if the call writes nothing, which keeps that apart from zero sinks.
    LONG count = -1;
    Control()->GetSinkCount(events, &count);
    return count;
}
