#pragma once

#include <string>

// The configurator starts the tray program from the installation folder the registry names. These
// put a stand-in there (it records how it was started and ends) and take the name back.
bool InstallTrayStandIn(const std::wstring& folder);
void ForgetInstallFolder();
// The path the stand-in of the folder was started from, as it recorded it; empty until it ran.
std::wstring TrayStandInStartedFrom(const std::wstring& folder);
