#pragma once
// Scripted players who whisper with the user, and the server's broadcasts:
//   whisper-reply "<name>" "<text>"   for each whisper of the user (0x0096) to
//                                     <name>: the whisper's result, delivered
//                                     (0x09DF result 0), then <text> whispered
//                                     back from <name> (0x0097)
// Packet lines for the timed lines (script_rules.h):
//   whisper "<name>" "<text>"         0x0097: <name> whispers <text> to the user
//   broadcast "<text>"                0x009A: a broadcast; a code at the text's
//                                     start ("blue", "tool" and six hex digits
//                                     RRGGBB, ...) chooses its colour
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/script_rules.h"

namespace testserver {

// The character id the scripted players' whispers come from.
constexpr uint32_t kScriptedWhispererId = 150001;

// Takes a whisper-reply line into `rules`: nothing when the line is none,
// else the fault or an empty text.
std::optional<std::string> ReadWhisperLine(const std::vector<std::string>& words, ScriptRules& rules);
// A whisper or broadcast packet line from words[from] (its helper word);
// nothing when the helper is neither.
std::optional<std::string> ReadWhisperPacketLine(const std::vector<std::string>& words, size_t from,
                                                 packets::Bytes& bytes);

} // namespace testserver
