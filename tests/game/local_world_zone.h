#pragma once
// The local world's zone script (tools/testserver/local-world.txt), as the
// test server reads it, for tests that feed its packets to the game mode.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"

namespace gametest {

// One section of the local world's file.
inline std::optional<std::string> LocalWorldSection(const char* name, std::string* error) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto world = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!world) {
        *error = "local-world.txt cannot be read";
        return std::nullopt;
    }
    return testserver::SectionText(*world, name, error);
}

inline std::optional<testserver::ZoneScript> LoadLocalWorldZone(std::string* error) {
    const auto zone = LocalWorldSection("zone", error);
    if (!zone) return std::nullopt;
    return testserver::ParseZoneScript(*zone, error);
}

// The local world's account and characters, as its character server lists them.
inline std::optional<testserver::CharScript> LoadLocalWorldCharacters(std::string* error) {
    const auto chars = LocalWorldSection("char", error);
    if (!chars) return std::nullopt;
    return testserver::ParseCharScript(*chars, error);
}

} // namespace gametest
