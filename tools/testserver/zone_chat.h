#pragma once
// The zone server's chat: a line the client speaks (0x00F3, "name : line")
// comes back as 0x008D spoken by the actor the script names with
// `chat-echo <actor id>` — the client shows speech of actors in its actor
// list only, which never holds its own character. Without the line nothing
// is echoed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/test_server.h"

namespace testserver {

// The 0x008D echo of a received 0x00F3; none for any other packet or
// without a speaker.
std::optional<std::vector<uint8_t>> ChatEcho(const ReceivedPacket& packet, uint32_t speaker);
// The text of a received 0x00F3 (empty for any other packet).
std::string SpokenText(const ReceivedPacket& packet);

// --- an actor answering the user's lines ---
// "chat-reply <actor id> "<name>" "<reply>"": every spoken line comes back
// as the user's own line (0x008E, the same text, for the chat window and
// the user's balloon), then the actor answers (0x008D, "<name> : <reply>").
// Texts are cut to the 255 bytes the client takes in these packets.
struct ChatReply {
    uint32_t speaker = 0;  // 0: no reply line
    std::string name, reply;
};
// Takes one chat-reply line (its words, "chat-reply" first); the fault, or
// an empty text when the line was taken.
std::string ReadChatReplyLine(const std::vector<std::string>& words, ChatReply& reply);
// The answers to a received packet: none but for 0x00F3 with a reply line.
std::vector<std::vector<uint8_t>> ChatReplies(const ReceivedPacket& packet, const ChatReply& reply);
// --- end of an actor answering the user's lines ---

} // namespace testserver
