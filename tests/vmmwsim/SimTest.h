// Each test talks to the registered server through COM, with a state file of its own that
// starts from the seeded default state, and no faults.
#pragma once
#include "tests/gui/SimulatedMiddlewareTest.h"
#include "tests/vmmwsim/SimClient.h"

using SimTest = SimulatedMiddlewareTest;
