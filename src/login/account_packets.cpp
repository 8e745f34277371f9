/*
 * Builds the log-in requests as byte vectors, decodes the replies into structs and maps reply
 * codes to message-table ids. Each builder starts from a zero-filled packet of its final size and
 * writes fields at fixed offsets, so whatever is not written goes out as zero. The readers check
 * the size before touching a field, and where a packet states its own length they use the smaller
 * of that and the bytes received. Nothing here keeps state between calls.
 */
#include "login/account_packets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "net/login_crypto.h"

namespace login {
namespace {

constexpr uint16_t kPlainLogin = 0x64;
constexpr uint16_t kTokenLogin = 0x825;
constexpr uint16_t kChallengeRequest = 0x1db;
constexpr uint16_t kAnswerPlain = 0x1dd;
constexpr uint16_t kAnswerWithIndex = 0x1fa;
constexpr uint16_t kAnswerPadded = 0x27c;
constexpr uint16_t kQuestionYes = 0x1bf;
constexpr size_t kAcceptedHeader = 47;
constexpr size_t kServerEntrySize = 32;

void PutU16(Packet& p, size_t at, uint16_t v) {
    p[at] = uint8_t(v);
    p[at + 1] = uint8_t(v >> 8);
}

void PutU32(Packet& p, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) p[at + i] = uint8_t(v >> (8 * i));
}

// Copies at most `field` bytes of `text` (less when the text is shorter).
void PutText(Packet& p, size_t at, std::string_view text, size_t field) {
    // The rest of the field keeps its zeros, but a text that fills the field has no terminator
    // after it.
    const size_t n = std::min(text.size(), field);
    std::memcpy(p.data() + at, text.data(), n);
}

// A text of at most `field` bytes, up to its first zero.
std::string TextAt(const uint8_t* at, size_t field) {
    // Without a zero the whole field is the text, so the reader never runs on into the next field.
    const auto* end = static_cast<const uint8_t*>(std::memchr(at, 0, field));
    return std::string(reinterpret_cast<const char*>(at), end ? size_t(end - at) : field);
}

Packet Sized(uint16_t id, size_t size) {
    Packet p(size, 0);
    PutU16(p, 0, id);
    return p;
}

// Version, account and client type at the places the 0x64-shaped packets share.
void PutLoginHead(Packet& p, const LoginFields& f) {
    // The client type is left to the callers because its offset depends on what follows the
    // account: byte 54 after a 24-byte password, byte 46 after a 16-byte digest.
    PutU32(p, 2, f.version);
    PutText(p, 6, f.account, 24);
}

} // namespace

uint16_t ReadU16(const uint8_t* at) { return uint16_t(at[0] | (at[1] << 8)); }

uint32_t ReadU32(const uint8_t* at) {
    return uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) | (uint32_t(at[3]) << 24);
}

// The service type is the column and the server type picks the row; server types other than 1 and
// 5 share the last row. Service type 5 gives 10 for server type 1, 29 for server type 5 and 7 for
// the others. A service type outside 0 to 19 gives 0 instead of reading past the row.
uint8_t ClientType(int serverType, int serviceType) {
    static const uint8_t kServerType1[20] = {2, 14, 9, 4, 5, 10, 13, 18, 16, 17, 20, 21, 22, 23, 25, 33, 2, 2, 2, 35};
    static const uint8_t kServerType5[20] = {0, 0, 28, 0, 0, 29, 34, 27, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0};
    static const uint8_t kOther[20] = {0, 1, 3, 4, 5, 7, 12, 15, 16, 17, 20, 21, 22, 23, 25, 26, 0, 30, 31, 35};
    if (serviceType < 0 || serviceType >= 20) return 0;
    const uint8_t* row = serverType == 1 ? kServerType1 : serverType == 5 ? kServerType5 : kOther;
    return row[serviceType];
}

Packet BuildPlainLogin(const LoginFields& fields, bool encryptPassword) {
    Packet p = Sized(kPlainLogin, 55);
    PutLoginHead(p, fields);
    // Both branches below take a full 24 bytes, so the password is first copied into a zero-padded
    // buffer; reading 24 bytes straight from a shorter string would run past its end.
    uint8_t password[24] = {};
    std::memcpy(password, fields.password.data(), std::min(fields.password.size(), sizeof password));
    if (encryptPassword) EncryptLoginField(password, p.data() + 30, 24);
    else std::memcpy(p.data() + 30, password, sizeof password);
    std::memset(password, 0, sizeof password);
    p[54] = fields.clientType;
    return p;
}

Packet BuildTokenLogin(const TokenLoginFields& f) {
    // The cut comes before sizing, so the packet is at most 92 + 500 = 592 bytes and its size fits
    // the 16-bit length field.
    const std::string_view token = std::string_view(f.token).substr(0, 500);
    Packet p = Sized(kTokenLogin, 92 + token.size());
    PutU16(p, 2, uint16_t(p.size()));
    PutU32(p, 4, f.version);
    p[8] = f.clientType;
    // The account field spans bytes 9 to 59; at most 23 bytes are filled, so a zero always follows
    // the text.
    PutText(p, 9, f.account, 23);
    // Adapter and address fields touch (60 + 17 = 77, 77 + 15 = 92), so a text of full length runs
    // up to the next field without a zero.
    PutText(p, 60, f.adapter, 17);
    PutText(p, 77, f.localIp, 15);
    PutText(p, 92, token, token.size());
    return p;
}

Packet BuildChallengeRequest() { return Sized(kChallengeRequest, 2); }

Packet BuildChallengeAnswer(const LoginFields& fields, int serviceType, const uint8_t digest[16],
                            uint8_t connectionIndex) {
    const uint16_t id = serviceType == 5 ? kAnswerWithIndex : serviceType == 2 ? kAnswerPadded : kAnswerPlain;
    // The three answers share bytes 0 to 46. The 48-byte form adds the connection index at 47, and
    // the 60-byte form leaves bytes 47 to 59 zero.
    const size_t size = id == kAnswerWithIndex ? 48 : id == kAnswerPadded ? 60 : 47;
    Packet p = Sized(id, size);
    PutLoginHead(p, fields);
    std::memcpy(p.data() + 30, digest, 16);
    p[46] = fields.clientType;
    if (id == kAnswerWithIndex) p[47] = connectionIndex;
    return p;
}

Packet BuildQuestionYes() {
    Packet p = Sized(kQuestionYes, 3);
    p[2] = 1;
    return p;
}

std::string AdapterText(const std::optional<std::array<uint8_t, 6>>& address) {
    if (!address) return "11-22-33-44-55-66";
    // Six two-digit bytes and five dashes take 17 characters plus the zero, which fits in 24.
    char text[24];
    const auto& a = *address;
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return text;
}

ServerEntry ReadServerEntry(const uint8_t* e) {
    ServerEntry entry;
    std::memcpy(entry.ip, e, 4);
    entry.port = ReadU16(e + 4);
    entry.name = TextAt(e + 6, 20);
    entry.userCount = ReadU16(e + 26);
    entry.type = ReadU16(e + 28);
    entry.isNew = ReadU16(e + 30);
    return entry;
}

void WriteServerEntry(const ServerEntry& entry, uint8_t* e) {
    std::memset(e, 0, kServerEntrySize);
    std::memcpy(e, entry.ip, 4);
    e[4] = uint8_t(entry.port), e[5] = uint8_t(entry.port >> 8);
    // One byte less than the 20-byte field, so a written name always ends in a zero;
    // ReadServerEntry accepts all 20.
    std::memcpy(e + 6, entry.name.data(), std::min<size_t>(entry.name.size(), 19));
    const uint16_t words[3] = {entry.userCount, entry.type, entry.isNew};
    for (int i = 0; i < 3; ++i) e[26 + 2 * i] = uint8_t(words[i]), e[27 + 2 * i] = uint8_t(words[i] >> 8);
}

std::optional<AccountAccepted> ReadAccountAccepted(const uint8_t* data, size_t size) {
    if (size < kAcceptedHeader || ReadU16(data) != 0x69) return std::nullopt;
    // The stated length may be larger than what arrived, so the smaller value bounds the server
    // list.
    const size_t length = std::min<size_t>(ReadU16(data + 2), size);
    // The stated length can also be below the header, and the unsigned subtraction for the count
    // would then wrap to a huge value.
    if (length < kAcceptedHeader) return std::nullopt;
    AccountAccepted out;
    out.loginId1 = int32_t(ReadU32(data + 4));
    out.accountId = int32_t(ReadU32(data + 8));
    out.loginId2 = int32_t(ReadU32(data + 12));
    out.lastAddress = ReadU32(data + 16);
    out.lastTime = TextAt(data + 20, 26);
    out.sex = data[46] >= 10 ? data[46] - 10 : data[46];
    // A length of 120 leaves 120 - 47 = 73 bytes, which is two entries; the 9 bytes left over are
    // ignored.
    const size_t count = std::min((length - kAcceptedHeader) / kServerEntrySize, kMaxServers);
    for (size_t i = 0; i < count; ++i) {
        out.servers.push_back(ReadServerEntry(data + kAcceptedHeader + i * kServerEntrySize));
    }
    return out;
}

std::optional<Refusal> ReadRefusal(const uint8_t* data, size_t size) {
    if (size < 2) return std::nullopt;
    // The code is one byte at offset 2 in 0x6a and 0x9a5 but four bytes in 0x83e, which moves its
    // text from offset 3 to 6.
    switch (ReadU16(data)) {
    case 0x6a:
        if (size < 23) return std::nullopt;
        return Refusal{data[2], TextAt(data + 3, 19)};
    case 0x83e:
        if (size < 26) return std::nullopt;
        return Refusal{int(ReadU32(data + 2)), TextAt(data + 6, 19)};
    case 0x9a5:
        if (size < 3) return std::nullopt;
        return Refusal{data[2], {}};
    default:
        return std::nullopt;
    }
}

std::optional<std::string> ReadNoticeText(const uint8_t* data, size_t size) {
    if (size < 4 || ReadU16(data) != 0x1f1) return std::nullopt;
    const size_t length = std::min<size_t>(ReadU16(data + 2), size);
    // A stated length below 4 counts as an empty notice, not a failed read, and must not reach the
    // subtraction below.
    if (length < 4) return std::string();
    return TextAt(data + 4, length - 4);
}

int RefusalTextId(int code) {
    static const std::pair<int, int> kTexts[] = {
        {0, 6},      {1, 267},    {2, 8},      {4, 266},    {5062, 266}, {5, 310},   {6, 449},
        {7, 439},    {8, 681},    {17, 1380},  {18, 1381},  {19, 1751},  {20, 1752}, {21, 1786},
        {99, 368},   {100, 809},  {101, 810},  {102, 811},  {103, 859},  {104, 860}, {105, 1372},
        {106, 1293}, {108, 1393}, {109, 1394}, {110, 2345}, {112, 2410}, {5011, 1839}, {5012, 823},
        {5013, 1789}, {5054, 1789}, {5015, 1840}, {5017, 1841}, {5050, 1830}, {5051, 5},
    };
    if (code == 16) return 0;
    // Codes 9 to 15 map to consecutive texts, so code 12 gives 706.
    if (code >= 9 && code <= 15) return 703 + (code - 9);
    if (code >= 22 && code <= 30) return 9;
    // 5054 lies inside this range but has its own entry in the table, so it is left out here and
    // gives 1789.
    if (code == 5014 || code == 5016 || code == 5021 || (code >= 5052 && code <= 5061 && code != 5054))
        return 1838;
    for (const auto& [c, text] : kTexts)
        if (c == code) return text;
    return 9;
}

int DisconnectTextId(int code, int serviceType) {
    static const std::pair<int, int> kTexts[] = {
        {1, 4},      {2, 5},      {3, 241},    {4, 264},    {5, 305},    {6, 438},    {7, 439},
        {8, 440},    {9, 529},    {10, 530},   {11, 575},   {12, 576},   {13, 577},   {14, 578},
        {16, 606},   {17, 607},   {18, 678},   {100, 1123}, {101, 1178}, {102, 1179}, {103, 1309},
        {104, 1310}, {105, 1311}, {108, 1582}, {109, 1583}, {110, 1589}, {113, 2021}, {114, 2344},
    };
    // Decided ahead of the table because it is the one code whose text depends on the service
    // type.
    if (code == 107) return serviceType == 0 ? 1429 : 3;
    for (const auto& [c, text] : kTexts)
        if (c == code) return text;
    return 3;
}

} // namespace login
