/*
 * Breaks script lines into words and reads single words as numbers or IPv4 addresses, giving an
 * empty optional for an unclosed quote or an address that does not parse.
 */
#include "testserver/script_words.h"

#include <sstream>

#include "net/net_config.h"

namespace testserver {

// The words of a line up to a '#' outside quotes; a double-quoted text is
// one word without its quotes.
std::optional<std::vector<std::string>> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '#') break;
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            // The next quote ends the text, with no escapes, so a quote cannot stand inside one.
            // Two quotes in a row give an empty word.
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return std::nullopt;
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A '#' ends a bare word even without a blank before it: "12#x" gives "12".
            const size_t end = line.find_first_of(" \t\r#", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

std::optional<uint32_t> Number(const std::string& word) { return ParseU32(word); }

std::optional<std::array<uint8_t, 4>> Address(const std::string& text) {
    std::array<uint8_t, 4> ip{};
    std::istringstream in(text);
    std::string part;
    for (int i = 0; i < 4; ++i) {
        if (!std::getline(in, part, '.')) return std::nullopt;
        const auto v = ParseU32(part);
        if (!v || *v > 255) return std::nullopt;
        ip[size_t(i)] = uint8_t(*v);
    }
    // Text left after the fourth part, as in "1.2.3.4.5", makes the address invalid.
    if (std::getline(in, part)) return std::nullopt;
    return ip;
}

} // namespace testserver
