// The administration requests and a few single-purpose ones: each mode
// message builds one fixed-length packet from its arguments. The server
// decides who may use them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/fixed_request.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace {

using game::Arg;

// Requests whose fields take the arguments as they come.
struct AdminRequest {
    // `msg` is the mode message, `id` the packet's first two bytes, and `length` the bytes sent,
    // which must not exceed the 8-byte buffer in OnAdminRequest.
    int msg;
    uint16_t id;
    int length;
    game::Field fields[2];
};
// A field reads offset, width, argument. With a1 = 5 and a2 = 7 the last row sends 06 0A 05 00 07
// 00.
constexpr AdminRequest kAdminRequests[] = {
    {14, 0x00CC, 6, {{2, 4, Arg::A1}, {}}},
    {15, 0x00CE, 2, {{}, {}}},
    {144, 0x019D, 6, {{2, 4, Arg::A1}, {}}},
    {162, 0x01C0, 2, {{}, {}}},
    {279, 0x08B5, 6, {{2, 4, Arg::A1}, {}}},
    {291, 0x0A06, 6, {{2, 2, Arg::A1}, {4, 2, Arg::A2}}},
};

// Requests of a name or text of 24 bytes, zero-padded.
struct NameRequest {
    int msg;
    uint16_t id;
};
constexpr NameRequest kNameRequests[] = {{157, 0x01BB}, {159, 0x01BD}, {178, 0x0213}, {179, 0x0212}};
// Requests of the number a text holds.
constexpr NameRequest kNumberRequests[] = {{156, 0x0843}, {158, 0x0842}};

constexpr int kMsgTextCommand = 91, kMsgMapMove = 92, kMsgRawChat = 116, kMsgResetFlag = 142, kMsgSetSkill = 143,
              kMsgOwnAccount = 287;
// Field sizes in bytes, without the two of the packet id.
constexpr size_t kNameField = 24, kTextField = 100, kMapField = 16;
constexpr uint32_t kNameLineColour = 0x6EFA9B;

// A zero argument reads as an empty text, so the text packets carry a field of zeros.
const char* Text(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

// The id, then a zero-padded field of the text's first `most` bytes.
std::vector<uint8_t> TextPacket(uint16_t id, const char* text, size_t field, size_t most) {
    // The buffer starts zeroed, so a short text is padded by itself. A text that fills the field
    // gets no closing zero unless `most` is smaller than `field`.
    std::vector<uint8_t> packet(2 + field, 0);
    game::PutLE(packet.data(), id, 2);
    std::memcpy(packet.data() + 2, text, strnlen(text, std::min(field, most)));
    return packet;
}

} // namespace

// Looks through the three tables first, then the single cases. True means the message belongs
// here, even if no packet went out; false means nothing matched and nothing was done.
bool CGameMode::OnAdminRequest(int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const auto row = std::find_if(std::begin(kAdminRequests), std::end(kAdminRequests),
                                  [msg](const AdminRequest& r) { return r.msg == msg; });
    if (row != std::end(kAdminRequests)) {
        uint8_t packet[8] = {};
        game::FillFixedRequest(packet, row->id, row->fields, a1, a2);
        SendPacket(packet, row->length);
        return true;
    }
    for (const NameRequest& name : kNameRequests) {
        if (name.msg != msg) continue;
        std::vector<uint8_t> packet = TextPacket(name.id, Text(a1), kNameField, kNameField);
        SendPacket(packet.data(), int(packet.size()));
        // Message 178 also shows the name in the chat, cut to the same 24 bytes that were sent.
        if (msg == 178) ShowChatLine("[ " + std::string(Text(a1), strnlen(Text(a1), kNameField)) + " ]", kNameLineColour);
        return true;
    }
    for (const NameRequest& number : kNumberRequests) {
        if (number.msg != msg) continue;
        uint8_t packet[6] = {};
        game::PutLE(packet, number.id, 2);
        // A text that does not begin with a number sends 0; "-1" goes out as four FF bytes.
        game::PutLE(packet + 2, uint32_t(std::atoi(Text(a1))), 4);
        SendPacket(packet, int(sizeof packet));
        return true;
    }
    switch (msg) {
    case kMsgTextCommand: {
        // Without a text the message still counts as handled, but nothing is sent.
        if (!a1) return true;
        // At most 99 bytes and a zero.
        std::vector<uint8_t> packet = TextPacket(0x09CE, Text(a1), kTextField, kTextField - 1);
        SendPacket(packet.data(), int(packet.size()));
        return true;
    }
    case kMsgMapMove: {
        std::vector<uint8_t> packet = TextPacket(0x0140, Text(a1), kMapField, kMapField);
        // The id and map name take 2 + 16 = 18 bytes; four more hold a2 and a3 at offsets 18 and
        // 20, two bytes each.
        packet.resize(22, 0);
        game::PutLE(packet.data() + 18, uint32_t(a2), 2);
        game::PutLE(packet.data() + 20, uint32_t(a3), 2);
        SendPacket(packet.data(), int(packet.size()));
        return true;
    }
    case kMsgRawChat: {
        // A constant packet, id 0x00F3 with its low byte first; the arguments play no part.
        uint8_t packet[4] = {0xF3, 0x00, 0x02, 0x00};
        SendPacket(packet, int(sizeof packet));
        return true;
    }
    case kMsgResetFlag: {
        uint8_t packet[4] = {};
        game::PutLE(packet, 0x0197, 2);
        // Only exactly 1 sends 1; a 2 sends 0. The last field of the next case differs, taking any
        // nonzero value as 1.
        game::PutLE(packet + 2, a1 == 1 ? 1 : 0, 2);
        SendPacket(packet, int(sizeof packet));
        return true;
    }
    case kMsgSetSkill: {
        uint8_t packet[8] = {};
        game::PutLE(packet, 0x0198, 2);
        // Two bytes keep the low 16 bits, so 65537 would go out as 1.
        game::PutLE(packet + 2, uint32_t(a1), 2);
        game::PutLE(packet + 4, uint32_t(a2), 2);
        game::PutLE(packet + 6, a3 != 0 ? 1 : 0, 2);
        SendPacket(packet, int(sizeof packet));
        return true;
    }
    case kMsgOwnAccount: {
        uint8_t packet[6] = {};
        game::PutLE(packet, 0x09B4, 2);
        // The account id comes from the session, not from the arguments.
        game::PutLE(packet + 2, uint32_t(g_session.m_aid), 4);
        SendPacket(packet, int(sizeof packet));
        return true;
    }
    default: return false;
    }
}
