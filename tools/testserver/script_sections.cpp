/*
 * Cuts one script text into the parts meant for the single servers by looking for "[name]" lines.
 * ZoneServerCount and SectionText share the same line test, so a bracketed line is recognised
 * alike by both, but only SectionText refuses unknown names; the count passes over them.
 */
#include "testserver/script_sections.h"

#include <algorithm>
#include <sstream>

namespace testserver {
namespace {

// The name of a section line "[name]" (blanks around it allowed), or nothing.
std::optional<std::string> SectionLine(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos || line[first] != '[' || line[last] != ']' || last == first) return std::nullopt;
    // For "  [zone 2]" first is 2 and last is 9, so six characters from 3 on give "zone 2". Blanks
    // inside the brackets stay in the name.
    return line.substr(first + 1, last - first - 1);
}

} // namespace

constexpr int kMaxZoneServers = 9;

bool IsSectionName(const std::string& name) {
    if (name == "account" || name == "char" || name == "zone") return true;
    // Starts at 2 because the first zone goes by plain "zone"; "zone 1" is therefore an unknown
    // name.
    for (int number = 2; number <= kMaxZoneServers; ++number)
        if (name == ZoneSectionName(number)) return true;
    return false;
}

std::string ZoneSectionName(int number) { return number <= 1 ? "zone" : "zone " + std::to_string(number); }

int ZoneServerCount(const std::string& text) {
    // The highest number wins, not the tally: a text with only "[zone 3]" gives 3.
    int count = 1;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (const auto section = SectionLine(line))
            for (int number = 2; number <= kMaxZoneServers; ++number)
                if (*section == ZoneSectionName(number)) count = std::max(count, number);
    return count;
}

std::optional<std::string> SectionText(const std::string& text, const std::string& name, std::string* error) {
    std::istringstream lines(text);
    std::string line, out, current;
    bool found = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto section = SectionLine(line)) {
            if (!IsSectionName(*section)) {
                if (error) *error = "line " + std::to_string(number) + ": unknown section [" + *section + "]";
                return std::nullopt;
            }
            current = *section;
            // A section may be opened more than once; its parts then all land in the result.
            found = found || current == name;
            line.clear();
        }
        if (current == name) out += line;
        out += '\n';
    }
    if (!found) {
        if (error) *error = "no [" + name + "] section";
        return std::nullopt;
    }
    return out;
}

} // namespace testserver
