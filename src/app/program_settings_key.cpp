/*
 * Joins the machine root and the product key, using the default while g_productRegKey is empty.
 */
#include "app/program_settings_key.h"

#include "app/clientinfo/client_info.h"
#include "shell/registry_settings.h"

std::string ProgramSettingsKey() {
    return std::string(kLocalMachineRoot) + "\\" + (g_productRegKey.empty() ? kDefaultProductRegKey : g_productRegKey);
}
