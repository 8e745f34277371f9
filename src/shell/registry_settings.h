#pragma once
// The display and sound settings the set-up program writes into the machine
// settings, read at start-up into process-wide values.
#include <cstdint>
#include <string>

namespace platform {
class SettingsStore;
}

// The product key (below HKEY_LOCAL_MACHINE) and the key whose presence says
// the set-up program has run.
constexpr const char* kDefaultProductRegKey = "Software\\Lumetra Soft\\Quorvane";
constexpr const char* kRenewSetupRegKey = "Software\\Lumetra Soft\\RenewSetup";
constexpr const char* kLocalMachineRoot = "HKEY_LOCAL_MACHINE";

extern uint32_t g_isVoodoo;
extern uint32_t g_showTipsAtStartup;  // 0 or 1
extern uint32_t g_trilinearFilter;
extern uint8_t g_deviceGuid[16];
extern uint8_t g_driverGuid[16];
extern uint32_t g_soundMode;
extern uint32_t g_speakerType;
extern uint32_t g_digitalRateType;
extern uint32_t g_digitalBitsType;
extern uint32_t g_numSampleType;
extern char g_providerName[1024];
// 1 (default): presents wait for the display; 0 turns that off.
extern uint32_t g_vsync;
// The model renderer's copy of g_isVoodoo.
extern uint32_t g_modelRendererVoodooFlag;

// Puts every value back to its default (what a missing value reads as).
void ResetRegistrySettings();

// Reads the settings: 1 when they exist, 0 when the set-up program has to run
// (either key missing). Missing values keep their current values.
int ReadRegistrySettings(platform::SettingsStore& store, const std::string& productKey = kDefaultProductRegKey);
// The same over the process-wide settings store.
int ReadRegistrySettings();

// Writes the defaults of every value (and both keys) so the settings count as
// present from now on, then saves the store. False when saving failed (the
// values are in the store all the same).
bool WriteDefaultRegistrySettings(platform::SettingsStore& store,
                                  const std::string& productKey = kDefaultProductRegKey);

// Writes the show-tips setting ("SHOWTIPSATSTARTUP", 0 or 1) under the
// product key, creating it when needed, and saves the store; false when
// saving failed.
bool WriteShowTipsAtStartup(platform::SettingsStore& store, uint32_t on,
                            const std::string& productKey = kDefaultProductRegKey);
