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

inline std::optional<testserver::ZoneScript> LoadLocalWorldZone(std::string* error) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto world = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!world) {
        *error = "local-world.txt cannot be read";
        return std::nullopt;
    }
    const auto zone = testserver::SectionText(*world, "zone", error);
    if (!zone) return std::nullopt;
    return testserver::ParseZoneScript(*zone, error);
}

} // namespace gametest
