#pragma once
// Writes the canned-line files of the scream and joke chat lines: each line
// followed by a carriage return and a line feed, enciphered byte by byte
// (the form service type 0 reads) or plain.
#include <cstdint>
#include <string>
#include <vector>

namespace chatdata {

std::vector<uint8_t> WriteCannedLines(const std::vector<std::string>& lines, bool enciphered);

} // namespace chatdata
