/*
 * Moves the display and sound settings between a settings store and process-wide variables that
 * other code reads directly. Reading checks both keys first and then copies value by value, so one
 * missing value does not stop the rest. Writing defaults fills in just what the store lacks and
 * leaves the variables alone; a read has to follow before they change. The defaults stand in the
 * initialisers, the reset and the default writer, and these have to agree.
 */
#include "shell/registry_settings.h"

#include "platform/core/settings.h"

#include <cstring>

uint32_t g_isVoodoo = 0;
uint32_t g_showTipsAtStartup = 1;
uint32_t g_trilinearFilter = 0;
uint8_t g_deviceGuid[16] = {};
uint8_t g_driverGuid[16] = {};
uint32_t g_soundMode = 0;
uint32_t g_speakerType = 0;
uint32_t g_digitalRateType = 0;
uint32_t g_digitalBitsType = 0;
uint32_t g_numSampleType = 2;
char g_providerName[1024] = {};
uint32_t g_vsync = 1;
uint32_t g_modelRendererVoodooFlag = 0;

namespace {

std::string MachineKey(const std::string& key) { return std::string(kLocalMachineRoot) + "\\" + key; }

// Reads a value of any type into a variable of `size` bytes; a missing value
// or one that does not fit leaves the variable as it was.
bool ReadValue(const platform::SettingsStore& store, const std::string& key, const char* name, void* to,
               size_t size) {
    // The value lands here first, so a failed query cannot leave the variable half written. `size`
    // must not exceed this buffer; the provider name uses all 1024 bytes.
    uint8_t buffer[1024];
    auto n = store.Query(key, name, buffer, size);
    if (!n) return false;
    // Copies the bytes found, which may be fewer than `size`; the rest of the variable keeps what
    // it held.
    std::memcpy(to, buffer, *n);
    return true;
}

bool ReadNumber(const platform::SettingsStore& store, const std::string& key, const char* name, uint32_t& to) {
    // Zeroed so that a shorter value reads as if padded with high zero bytes: the single byte 05
    // gives 5.
    uint8_t b[4] = {};
    if (!ReadValue(store, key, name, b, 4)) return false;
    // Low byte first, whatever the host's byte order: 02 01 00 00 gives 258.
    to = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
    return true;
}

} // namespace

void ResetRegistrySettings() {
    g_isVoodoo = 0;
    g_showTipsAtStartup = 1;
    g_trilinearFilter = 0;
    std::memset(g_deviceGuid, 0, sizeof g_deviceGuid);
    std::memset(g_driverGuid, 0, sizeof g_driverGuid);
    g_soundMode = 0;
    g_speakerType = 0;
    g_digitalRateType = 0;
    g_digitalBitsType = 0;
    g_numSampleType = 2;
    std::memset(g_providerName, 0, sizeof g_providerName);
    g_vsync = 1;
    g_modelRendererVoodooFlag = 0;
}

int ReadRegistrySettings(platform::SettingsStore& store, const std::string& productKey) {
    // Both key checks come before any variable is touched, so a result of 0 leaves them all as
    // they were.
    if (!store.KeyExists(MachineKey(kRenewSetupRegKey))) return 0;
    const std::string key = MachineKey(productKey);
    if (!store.KeyExists(key)) return 0;

    ReadNumber(store, key, "ISVOODOO", g_isVoodoo);
    ReadNumber(store, key, "SHOWTIPSATSTARTUP", g_showTipsAtStartup);
    // A missing value here goes back to the default instead of keeping what an earlier read left;
    // NUMSAMPLETYPE and VSYNC do the same.
    if (!ReadNumber(store, key, "TRILINEARFILTER", g_trilinearFilter)) g_trilinearFilter = 0;
    // A stored number other than 0 and 1 counts as on: 7 becomes 1.
    if (g_showTipsAtStartup != 0 && g_showTipsAtStartup != 1) g_showTipsAtStartup = 1;
    ReadValue(store, key, "GUIDDEVICE", g_deviceGuid, sizeof g_deviceGuid);
    ReadValue(store, key, "GUIDDRIVER", g_driverGuid, sizeof g_driverGuid);

    // Has to follow the ISVOODOO read: this is a copy and does not track later changes.
    g_modelRendererVoodooFlag = g_isVoodoo;

    ReadNumber(store, key, "SOUNDMODE", g_soundMode);
    ReadNumber(store, key, "SPEAKERTYPE", g_speakerType);
    ReadNumber(store, key, "DIGITALRATETYPE", g_digitalRateType);
    ReadNumber(store, key, "DIGITALBITSTYPE", g_digitalBitsType);
    if (!ReadNumber(store, key, "NUMSAMPLETYPE", g_numSampleType)) g_numSampleType = 2;
    if (!ReadNumber(store, key, "VSYNC", g_vsync)) g_vsync = 1;
    // The zeroed local keeps the tail of a longer, earlier name from surviving behind a shorter
    // one.
    char name[sizeof g_providerName] = {};
    if (ReadValue(store, key, "PROVIDERNAME", name, sizeof name)) {
        name[sizeof name - 1] = '\0';  // binary data stored there may lack the terminator
        std::memcpy(g_providerName, name, sizeof name);
    }
    return 1;
}

int ReadRegistrySettings() { return ReadRegistrySettings(platform::ProcessSettings()); }

bool WriteDefaultRegistrySettings(platform::SettingsStore& store, const std::string& productKey) {
    const std::string key = MachineKey(productKey);
    store.CreateKey(MachineKey(kRenewSetupRegKey));
    const uint8_t zero[16] = {};
    // Values already stored are kept, so calling this on a configured machine does not undo its
    // settings.
    auto number = [&](const char* name, uint32_t value) {
        if (!store.HasValue(key, name)) store.SetNumber(key, name, value);
    };
    number("ISVOODOO", 0);
    number("SHOWTIPSATSTARTUP", 1);
    number("TRILINEARFILTER", 0);
    if (!store.HasValue(key, "GUIDDEVICE")) store.SetBinary(key, "GUIDDEVICE", zero, sizeof zero);
    if (!store.HasValue(key, "GUIDDRIVER")) store.SetBinary(key, "GUIDDRIVER", zero, sizeof zero);
    number("SOUNDMODE", 0);
    number("SPEAKERTYPE", 0);
    number("DIGITALRATETYPE", 0);
    number("DIGITALBITSTYPE", 0);
    number("NUMSAMPLETYPE", 2);
    number("VSYNC", 1);
    if (!store.HasValue(key, "PROVIDERNAME")) store.SetString(key, "PROVIDERNAME", "");
    return store.Save();
}

bool WriteShowTipsAtStartup(platform::SettingsStore& store, uint32_t on, const std::string& productKey) {
    const std::string key = MachineKey(productKey);
    store.CreateKey(key);
    // Any nonzero `on` is stored as 1. g_showTipsAtStartup changes at the next read, not here.
    store.SetNumber(key, "SHOWTIPSATSTARTUP", on != 0 ? 1 : 0);
    return store.Save();
}
