#include "testserver/zone_chat.h"

#include <algorithm>

#include "packets/chat_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

// The longest text of 0x008D and 0x008E the client shows, without its zero.
constexpr size_t kMostText = 255;

std::string Bounded(std::string text) {
    if (text.size() > kMostText) text.resize(kMostText);
    return text;
}

} // namespace

std::string SpokenText(const ReceivedPacket& packet) {
    if (packet.id != 0x00F3 || packet.bytes.size() <= 4) return {};
    const auto begin = packet.bytes.begin() + 4;
    return std::string(begin, std::find(begin, packet.bytes.end(), uint8_t(0)));
}

std::optional<std::vector<uint8_t>> ChatEcho(const ReceivedPacket& packet, uint32_t speaker) {
    if (packet.id != 0x00F3 || speaker == 0) return std::nullopt;
    return packets::ActorSpeech(speaker, Bounded(SpokenText(packet)));
}

std::string ReadChatReplyLine(const std::vector<std::string>& w, ChatReply& reply) {
    const auto speaker = w.size() == 4 ? Number(w[1]) : std::nullopt;
    if (!speaker || *speaker == 0 || w[2].empty()) return "expected: chat-reply <actor id> \"<name>\" \"<reply>\"";
    reply = {*speaker, w[2], w[3]};
    return {};
}

std::vector<std::vector<uint8_t>> ChatReplies(const ReceivedPacket& packet, const ChatReply& reply) {
    if (packet.id != 0x00F3 || reply.speaker == 0) return {};
    return {packets::OwnSpeech(Bounded(SpokenText(packet))),
            packets::ActorSpeech(reply.speaker, Bounded(reply.name + " : " + reply.reply))};
}

} // namespace testserver
