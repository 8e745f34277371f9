#pragma once
// One file may hold the scripts of several servers, each section opened by a
// line "[account]", "[char]" or "[zone]" and running to the next such line.
// Further zone servers have sections of their own: "[zone 2]" to "[zone 9]"
// ("[zone]" is the first, the one the character server hands the user to).
#include <optional>
#include <string>

namespace testserver {

// The kinds a section may name.
bool IsSectionName(const std::string& name);
// The section of zone server `number` (1: "zone", then "zone 2" ...).
std::string ZoneSectionName(int number);
// The highest zone server number with a section of its own (1 without any).
int ZoneServerCount(const std::string& text);

// The text of section `name` with every line outside it left empty, so that
// the section's parser names the file's own line numbers. Nothing and *error
// when the section is missing or a section line names an unknown kind.
std::optional<std::string> SectionText(const std::string& text, const std::string& name,
                                       std::string* error = nullptr);

} // namespace testserver
