/*
 * Builds the network configuration by laying stored settings over built-in defaults. GetNetConfig
 * does this once, through LoadNetConfigFromSettings, which turns every stored type into text and
 * passes a lookup to LoadNetConfig. That function parses the text with ParseU32 or ParseKey32, so
 * stored numbers and bytes meet the same checks as typed text. A value that fails costs only
 * itself: the others are still taken.
 */
#include "net/net_config.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "net/net_alerts.h"
#include "platform/core/settings.h"
#include "shell/registry_settings.h"

NetConfig NetConfig::Defaults() {
    NetConfig c{};
    c.scrambler = ScramblerStart{0x5E3A91C7u, 0x000343FDu, 0x00269EC3u};
    c.pinKeypad = PinKeypadGenerator{0x2C9277B5u, 0x6B3E1A47u};
    c.loginKey = {0x3D, 0x8A, 0x51, 0xC6, 0x07, 0xE2, 0x9F, 0x44, 0xB8, 0x1D, 0x73,
                  0x2E, 0xF0, 0x65, 0xAC, 0x19, 0x84, 0x5B, 0xD7, 0x30, 0xE9, 0x4F,
                  0x12, 0xA6, 0x6C, 0x98, 0x25, 0xFB, 0x47, 0xBE, 0x03, 0xD1};
    c.loginChain = {0x91, 0x0E, 0x6B, 0xD4, 0x2A, 0xF7, 0x58, 0xC3, 0x17, 0xA0, 0x7D,
                    0x3C, 0xE5, 0x49, 0xB2, 0x86, 0x5F, 0x21, 0xCA, 0x0B, 0x94, 0x6E,
                    0xD8, 0x33, 0xA9, 0x15, 0x7A, 0xE0, 0x4C, 0xB7, 0x62, 0x1F};
    return c;
}

// The initialiser runs once, on the first call, so later changes in the settings store are not
// picked up. The reference is to the shared object: a change made through it is seen by all
// callers.
NetConfig& GetNetConfig() {
    static NetConfig config = [] {
        NetConfig c{};
        std::string error;
        if (!LoadNetConfigFromSettings(platform::ProcessSettings(), c, &error)) {
            NetLog("setting " + error + " is not readable; its default is used");
        }
        return c;
    }();
    return config;
}

std::string NetSettingsKey() {
    return std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\Network";
}

bool LoadNetConfigFromSettings(const platform::SettingsStore& store, NetConfig& out, std::string* error) {
    const std::string key = NetSettingsKey();
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto v = store.GetValue(key, name);
        if (!v) return std::nullopt;
        // Numbers become decimal text and bytes become two hex digits each, high half first, so 32
        // stored bytes give the 64 digits ParseKey32 demands and any other count is refused there.
        // A type not listed falls through to nullopt and counts as absent.
        switch (v->type) {
        case platform::SettingType::Number:
            return std::to_string(v->number);
        case platform::SettingType::String:
            return v->text;
        case platform::SettingType::Binary: {
            static const char* digits = "0123456789abcdef";
            std::string hex;
            for (uint8_t b : v->bytes) {
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            return hex;
        }
        }
        return std::nullopt;
    };
    return LoadNetConfig(lookup, out, error);
}

std::optional<uint32_t> ParseU32(const std::string& text) {
    // strtoull would skip leading spaces and accept a sign, negating a '-' value into a large
    // unsigned one, so both are refused before it is called.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '-' ||
        text[0] == '+') {
        return std::nullopt;
    }
    // strtoull sets errno on overflow but never clears it, so an old error would otherwise look
    // like a failure here.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose: "0x10" gives 16, "16" gives 16, and a leading zero means
    // octal, so "010" gives 8.
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<uint32_t>(v);
}

std::optional<std::array<uint8_t, 32>> ParseKey32(const std::string& hex) {
    // The exact size is checked first, which keeps the index i * 2 + k within 0 to 63 below.
    if (hex.size() != 64) return std::nullopt;
    std::array<uint8_t, 32> out{};
    for (size_t i = 0; i < 32; ++i) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = hex[i * 2 + k];
            int d;
            if (c >= '0' && c <= '9') {
                d = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                d = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                d = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            // The first digit ends up in the high half: "3D" gives 3, then 3 * 16 + 13 = 61.
            v = v * 16 + d;
        }
        out[i] = static_cast<uint8_t>(v);
    }
    return out;
}

bool LoadNetConfig(const SettingLookup& lookup, NetConfig& out, std::string* error) {
    out = NetConfig::Defaults();
    bool ok = true;
    // Only the first failure is named, and reading goes on after it. On success error is left
    // untouched.
    auto fail = [&](const char* key) {
        if (ok && error != nullptr) *error = key;
        ok = false;
    };
    auto number = [&](const char* key, uint32_t& target) {
        if (auto text = lookup(key)) {
            if (auto v = ParseU32(*text)) {
                target = *v;
            } else {
                fail(key);
            }
        }
    };
    auto block = [&](const char* key, std::array<uint8_t, 32>& target) {
        if (auto text = lookup(key)) {
            if (auto v = ParseKey32(*text)) {
                target = *v;
            } else {
                fail(key);
            }
        }
    };
    // This order decides which setting is named when several fail: a bad addend and a bad login
    // key report the addend.
    number(kSettingScramblerState, out.scrambler.state);
    number(kSettingScramblerMultiplier, out.scrambler.multiplier);
    number(kSettingScramblerAddend, out.scrambler.addend);
    number(kSettingPinKeypadMultiplier, out.pinKeypad.multiplier);
    number(kSettingPinKeypadAddend, out.pinKeypad.addend);
    block(kSettingLoginKey, out.loginKey);
    block(kSettingLoginChain, out.loginChain);
    return ok;
}
