#pragma once
// The word reading that the servers' script parsers share.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// The words of a line up to a '#' outside quotes; a double-quoted text is
// one word without its quotes. Nothing for an unclosed quote.
std::optional<std::vector<std::string>> Words(const std::string& line);
std::optional<uint32_t> Number(const std::string& word);
// "a.b.c.d".
std::optional<std::array<uint8_t, 4>> Address(const std::string& text);

} // namespace testserver
