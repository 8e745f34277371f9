#pragma once
// The zone script's mail line:
//   mail-from "<name>" "<title>" "<text>"
//       a letter for the user; the n-th mail-from line of the script is mail
//       n. The client's request to read it (0x0241) is answered with its
//       content (0x0242).
// And packet lines:
//   new-mail <mail id> "<title>" "<sender>"
//                                       0x024A: a letter has come
//   mail-window                         0x0260: the mail box opens (zone_post.h keeps it)
//   guild-online <account id> <character id> <state>
//                                       0x016D: a guild member goes off line (0) or comes on line (1)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ScriptRules;

// Takes a mail-from line into `rules`: nothing when the line is none, else
// an empty text or what is wrong with it.
std::optional<std::string> ReadMailLine(const std::vector<std::string>& words, ScriptRules& rules);
// The new-mail and guild-online packet lines (words from the helper on):
// nothing for another helper, else an empty text or the fault.
std::optional<std::string> ReadMailPacketLine(const std::vector<std::string>& words, std::vector<uint8_t>& out);

} // namespace testserver
