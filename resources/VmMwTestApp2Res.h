// Control identifiers of the templates in VmMwTestApp2.rc (lights, calibration, acceleration,
// polling rate, settings, keyboard layout, DPI, sensitivity scaler, APM).
#pragma once
