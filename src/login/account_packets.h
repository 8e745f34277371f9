#pragma once
// The log-in packets sent to the account server and the replies read from
// it. Builders return the whole packet; readers check the length they are
// given and bound every text they copy.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace login {

using Packet = std::vector<uint8_t>;

// The client type byte of every log-in packet.
uint8_t ClientType(int serverType, int serviceType);

struct LoginFields {
    uint32_t version = 0;
    uint8_t clientType = 0;
    std::string account;   // first 24 bytes are sent
    std::string password;  // first 24 bytes are sent
};

// 0x64, 55 bytes. `encryptPassword`: the password field goes through the
// login field cipher (service type 7).
Packet BuildPlainLogin(const LoginFields& fields, bool encryptPassword);

struct TokenLoginFields {
    uint32_t version = 0;
    uint8_t clientType = 0;
    std::string account;   // at most 23 bytes, zero-terminated in 51
    std::string adapter;   // "%02X-..-%02X", at most 17 bytes
    std::string localIp;   // at most 15 bytes
    std::string token;     // at most 500 bytes, sent without a zero
};
// 0x825, 92 + token length bytes.
Packet BuildTokenLogin(const TokenLoginFields& fields);

// 0x1db: asks for a challenge key.
Packet BuildChallengeRequest();

// The challenge answer by service type: 0x1fa (5), 0x27c (2) or 0x1dd.
// `connectionIndex` (service type 5): the chosen connection, plus 10 when the
// command line holds "pc".
Packet BuildChallengeAnswer(const LoginFields& fields, int serviceType, const uint8_t digest[16],
                            uint8_t connectionIndex);

// 0x1bf: the Yes answer to the account server's question.
Packet BuildQuestionYes();

// The 6 adapter bytes as text; "11-22-33-44-55-66" without an adapter.
std::string AdapterText(const std::optional<std::array<uint8_t, 6>>& address);

constexpr size_t kMaxServers = 100;

struct ServerEntry {
    uint8_t ip[4] = {};
    uint16_t port = 0;
    std::string name;  // at most 20 bytes
    uint16_t userCount = 0;
    uint16_t type = 0;  // 3 cannot be chosen
    uint16_t isNew = 0;
};

struct AccountAccepted {
    int32_t loginId1 = 0, accountId = 0, loginId2 = 0;
    uint32_t lastAddress = 0;
    std::string lastTime;  // at most 26 bytes
    int sex = 0;           // 10 or more stands for value - 10
    std::vector<ServerEntry> servers;  // at most kMaxServers; a partial entry is ignored
};
// One 32-byte server entry of the list (also kept by the replay file list).
ServerEntry ReadServerEntry(const uint8_t* entry);
void WriteServerEntry(const ServerEntry& entry, uint8_t* out);

std::optional<AccountAccepted> ReadAccountAccepted(const uint8_t* data, size_t size);

struct Refusal {
    int code = 0;
    std::string text;  // at most 20 bytes
};
// 0x6a, 0x83e or 0x9a5; nullopt for another id or a short packet.
std::optional<Refusal> ReadRefusal(const uint8_t* data, size_t size);

// 0x1f1: its text, bounded by the packet (length - 4 bytes, up to a zero).
std::optional<std::string> ReadNoticeText(const uint8_t* data, size_t size);

// The message-table text of a refusal code, 0 for none. Code 16 answers 0
// here and codes 1 and 16 have fixed boxes for service type 0: the caller's.
int RefusalTextId(int code);
// The text of a disconnection code (0x81).
int DisconnectTextId(int code, int serviceType);

// Small little-endian readers shared by the readers above.
uint16_t ReadU16(const uint8_t* at);
uint32_t ReadU32(const uint8_t* at);

} // namespace login
