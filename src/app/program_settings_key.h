#pragma once
// The settings-store key of the program's own values (per-character
// settings, the measured texel offset): below the machine root, the product
// key the client information names, or the default one.
#include <string>

std::string ProgramSettingsKey();
