#pragma once
// The chat packets of the zone server: speech, the player's own line,
// party and guild lines, speech with a name field, announcements,
// experience notices and coloured lines. Texts end with their zero unless
// `terminated` is false (a packet that ends without one).
#include <string>

#include "packets/packet_writer.h"

namespace packets {

Bytes ActorSpeech(uint32_t speakerId, const std::string& text, bool terminated = true);  // 0x008D
Bytes OwnSpeech(const std::string& text, bool terminated = true);                        // 0x008E
Bytes PartyLine(uint32_t accountId, const std::string& text);                            // 0x0109
Bytes GuildLine(const std::string& text);                                                // 0x017F
Bytes NamedSpeech(uint32_t speakerId, const std::string& name, const std::string& text); // 0x02DC
// 0x01C3: the colour as 0x00RRGGBB.
Bytes Announcement(uint32_t rgb, int fontHeight, const std::string& text, bool terminated = true);
Bytes ExpNotice(uint32_t accountId, int32_t amount, int kind, int highlight);           // 0x07F6
Bytes ColouredLine(int displayType, uint32_t colour, const std::string& text);          // 0x081F

} // namespace packets
