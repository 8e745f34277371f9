#include "testserver/server_script.h"

#include <algorithm>
#include <sstream>

#include "net/net_config.h"

namespace testserver {
namespace {

std::optional<std::vector<uint8_t>> ParseHex(std::istringstream& in) {
    std::string digits, word;
    while (in >> word) digits += word;
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < digits.size(); i += 2) {
        auto v = ParseU32("0x" + digits.substr(i, 2));
        if (!v) return std::nullopt;
        out.push_back(static_cast<uint8_t>(*v));
    }
    return out;
}

} // namespace

std::optional<ServerScript> ParseScript(const std::string& text, std::string* error) {
    ServerScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) -> std::optional<ServerScript> {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        if (word == "accept-delay" || word == "close-after") {
            std::string value, extra;
            in >> value;
            auto v = ParseU32(value);
            if (!v || (in >> extra)) return fail("expected one number after " + word);
            if (word == "accept-delay") {
                script.acceptDelayMs = *v;
            } else {
                script.closeAfter = *v;
            }
        } else if (word == "scramble") {
            std::string value;
            in >> value;
            if (value != "on" && value != "off") return fail("scramble takes on or off");
            script.scrambled = value == "on";
        } else if (word == "greet") {
            auto bytes = ParseHex(in);
            if (!bytes) return fail("bad hex bytes");
            script.greeting.insert(script.greeting.end(), bytes->begin(), bytes->end());
        } else if (word == "on") {
            std::string id, send;
            in >> id >> send;
            auto v = ParseU32("0x" + id);
            if (id.empty() || !v || *v > 0xFFFF || send != "send") return fail("expected: on <id> send <bytes>");
            auto bytes = ParseHex(in);
            if (!bytes) return fail("bad hex bytes");
            script.replies[static_cast<uint16_t>(*v)].push_back(*bytes);
        } else if (word == "split") {
            std::string value;
            while (in >> value) {
                auto v = ParseU32(value);
                if (!v) return fail("bad offset " + value);
                script.splitAt.push_back(*v);
            }
            std::sort(script.splitAt.begin(), script.splitAt.end());
        } else {
            return fail("unknown directive " + word);
        }
    }
    return script;
}

} // namespace testserver
