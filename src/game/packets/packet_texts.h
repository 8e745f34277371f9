#pragma once
// Texts the game packets carry: the bytes after a header, cut on a character
// boundary, the checks a file name from a packet must pass, and the "%s"
// count of a message used as a format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The bytes of a packet from `offset` to its end, up to the first zero.
std::string PacketTail(const uint8_t* packet, int length, int offset);
// The text cut to at most `maxBytes`, never inside a two-byte character of
// the client's code page.
std::string CutText(std::string text, size_t maxBytes);
// One file-name component: not empty, no "/", "\\", ":", "..", nor control
// bytes.
bool IsPlainFileName(const std::string& name);
// The "%s" in a format, stepping over the second byte of each two-byte
// character (a "%" there is not a conversion).
int CountTextConversions(std::string_view format);
// The format with its counted "%s" filled in order from `args` (a missing
// one is ""), "%%" as "%"; every other byte, and any other conversion, as
// it stands.
std::string FillTextConversions(std::string_view format, const std::vector<std::string>& args);
// The zero-terminated strings from `offset` to the end of the packet, at
// most `count`; a missing or unterminated one is "".
std::vector<std::string> PacketStrings(const uint8_t* packet, int length, int offset, int count);
// "|" and two hex digits of the font charset of a language id.
std::string CharsetEscape(uint16_t languageId);

} // namespace game
