#pragma once
// Values the client and its servers must agree on: the start values of the
// packet-id scrambler and the login field's key and chain block. They have
// defaults here and can be replaced from the settings store, so that a
// server operator can match them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct ScramblerStart {
    uint32_t state;
    uint32_t multiplier;
    uint32_t addend;
};

// --- The PIN keypad's generator: state = state * multiplier + addend ---
struct PinKeypadGenerator {
    uint32_t multiplier;
    uint32_t addend;
};
// --- end of the PIN keypad's generator ---

struct NetConfig {
    ScramblerStart scrambler;
    PinKeypadGenerator pinKeypad;  // the server lays its keypad out with the same two
    // The login key and chain block; EncryptLoginField reads as many bytes
    // of each as its length argument says (at most 32).
    std::array<uint8_t, 32> loginKey;
    std::array<uint8_t, 32> loginChain;

    static NetConfig Defaults();
};

// The configuration in force: on first use read from the machine settings
// (see LoadNetConfigFromSettings), the defaults where a value is absent.
NetConfig& GetNetConfig();

// Reads a setting by key; nothing when the setting is absent.
using SettingLookup = std::function<std::optional<std::string>(const std::string& key)>;

// Setting names. Numbers are decimal or 0x-prefixed hexadecimal text (or
// stored numbers); the key and chain are 64 hexadecimal digits (or 32
// stored bytes).
inline constexpr const char* kSettingScramblerState = "ScramblerState";
inline constexpr const char* kSettingScramblerMultiplier = "ScramblerMultiplier";
inline constexpr const char* kSettingScramblerAddend = "ScramblerAddend";
inline constexpr const char* kSettingLoginKey = "LoginKey";
inline constexpr const char* kSettingLoginChain = "LoginChain";
inline constexpr const char* kSettingPinKeypadMultiplier = "PinKeypadMultiplier";
inline constexpr const char* kSettingPinKeypadAddend = "PinKeypadAddend";

// Starts from the defaults and takes every present setting into `out`.
// False when a present setting cannot be read; `out` then keeps the
// defaults for that value and `error` names the setting.
bool LoadNetConfig(const SettingLookup& lookup, NetConfig& out, std::string* error = nullptr);

namespace platform {
class SettingsStore;
}
// The settings key that holds the values above.
std::string NetSettingsKey();
// LoadNetConfig over the values of NetSettingsKey() in a settings store.
bool LoadNetConfigFromSettings(const platform::SettingsStore& store, NetConfig& out,
                               std::string* error = nullptr);

// Parsing helpers, shared with the test server's command line.
std::optional<uint32_t> ParseU32(const std::string& text);
std::optional<std::array<uint8_t, 32>> ParseKey32(const std::string& hex);
