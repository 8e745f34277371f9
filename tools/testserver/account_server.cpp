/*
 * Plays an account server that checks log-ins against a script and sends the answer the script
 * prepared. The free functions lay out reply packets as zero-filled byte vectors with
 * little-endian numbers at fixed offsets. OnPacket picks a handler by packet id; the log-in
 * handlers check the version and client type, find the account, compare the secret and leave the
 * reply to Answer. Mismatches are noted in m_failures. The challenge key comes from the script, so
 * handing it out changes no state.
 */
#include "testserver/account_server.h"

#include <algorithm>
#include <cstring>

#include "net/md5.h"

namespace testserver {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first: 0x1f1 is stored as f1 01.
void Put16(Bytes& p, size_t at, uint16_t v) { p[at] = uint8_t(v), p[at + 1] = uint8_t(v >> 8); }
void Put32(Bytes& p, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) p[at + i] = uint8_t(v >> (8 * i));
}
uint32_t Get32(const Bytes& p, size_t at) {
    return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24;
}
// Cuts the text to `field` bytes and writes no terminator. The zeros after it come from the
// buffer, so callers start with a zeroed one and pass 19 for a 20-byte name slot to keep the last
// byte zero.
void PutText(Bytes& p, size_t at, const std::string& text, size_t field) {
    std::memcpy(p.data() + at, text.data(), std::min(text.size(), field));
}
std::string TextAt(const Bytes& p, size_t at, size_t field) {
    // Limits the length to what the packet holds; an offset past its end gives 0 and so an empty
    // string. The text ends at the first zero byte or at the end of the field.
    const size_t n = std::min(field, p.size() - std::min(at, p.size()));
    return std::string(reinterpret_cast<const char*>(p.data() + at), strnlen(reinterpret_cast<const char*>(p.data() + at), n));
}

// MD5 over the two parts joined, so swapping them gives another digest.
Bytes Digest(const Bytes& first, const Bytes& second) {
    CMd5 md5;
    md5.Update(first.data(), int(first.size()));
    md5.Update(second.data(), int(second.size()));
    Bytes out(16);
    md5.Final(out.data());
    return out;
}

} // namespace

Bytes AcceptedReply(const std::vector<ServerListEntry>& servers, uint8_t sex) {
    // A head of 47 bytes and 32 for each server: two servers make 111. The total also goes into
    // the 16-bit length at offset 2, which leaves room for at most 2046 servers.
    Bytes p(47 + 32 * servers.size(), 0);
    Put16(p, 0, 0x69);
    Put16(p, 2, uint16_t(p.size()));
    // The value at offset 8 is the one Answer replaces when the account has an id of its own.
    Put32(p, 4, 1001), Put32(p, 8, 2000001), Put32(p, 12, 1002);
    PutText(p, 20, "2026-12-14 05:00:00", 26);
    p[46] = sex;
    for (size_t i = 0; i < servers.size(); ++i) {
        const size_t at = 47 + 32 * i;
        std::memcpy(p.data() + at, servers[i].ip, 4);
        Put16(p, at + 4, servers[i].port);
        PutText(p, at + 6, servers[i].name, 19);
        Put16(p, at + 26, servers[i].users);
        Put16(p, at + 28, servers[i].type);
        Put16(p, at + 30, servers[i].isNew);
    }
    return p;
}

// The code is 32 bits wide in 0x83e; the other layouts keep its low byte. 0x9a5 has no room for a
// text, so it is dropped there. Ids other than these two produce a 0x6a packet.
Bytes RefusalReply(uint16_t id, uint32_t code, const std::string& text) {
    if (id == 0x83e) {
        Bytes p(26, 0);
        Put16(p, 0, id), Put32(p, 2, code), PutText(p, 6, text, 19);
        return p;
    }
    if (id == 0x9a5) {
        Bytes p(7, 0);
        Put16(p, 0, id), p[2] = uint8_t(code);
        return p;
    }
    Bytes p(23, 0);
    Put16(p, 0, 0x6a), p[2] = uint8_t(code), PutText(p, 3, text, 19);
    return p;
}

Bytes DisconnectReply(uint8_t code) { return {0x81, 0x00, code}; }

Bytes NoticeReply(const std::string& text) {
    // The length field counts the four head bytes as well: "abc" gives a packet of 7.
    Bytes p(4 + text.size(), 0);
    Put16(p, 0, 0x1f1), Put16(p, 2, uint16_t(p.size())), PutText(p, 4, text, text.size());
    return p;
}

Bytes WaitTimeReply(int32_t minutes, int32_t seconds) {
    // The last eight of the 18 bytes stay zero.
    Bytes p(18, 0);
    Put16(p, 0, 0x1b5), Put32(p, 2, uint32_t(minutes)), Put32(p, 6, uint32_t(seconds));
    return p;
}

AccountServer::AccountServer(AccountScript script) : m_account(std::move(script)) {}

// The result points into m_account and is null for an unknown name, which callers test before
// reading the secret.
const AccountScript::Account* AccountServer::FindAccount(const std::string& name) const {
    for (const auto& account : m_account.accounts)
        if (account.name == name) return &account;
    return nullptr;
}

void AccountServer::Answer(bool passed, const char* what, const AccountScript::Account* account) {
    if (!passed) {
        // The reason goes to the failure list; the client gets the same refusal, code 1, whatever
        // it was.
        m_failures.push_back(what);
        return Send(RefusalReply(0x6a, 1));
    }
    // Works on a copy, so one account's id does not carry over into the next log-in's answer. Only
    // a 0x69 reply is changed, and an account id of 0 keeps the default; refusals and notices from
    // the script go out as they are.
    Bytes answer = m_account.answer;
    const bool accepted = answer.size() >= 12 && answer[0] == 0x69 && answer[1] == 0x00;
    if (accepted && account && account->accountId != 0) Put32(answer, 8, account->accountId);
    Send(answer);
}

// Runs both checks even if the first fails, so one packet can report both. clientTypeAt must lie
// inside the packet.
bool AccountServer::CheckHead(const ReceivedPacket& packet, size_t clientTypeAt, uint32_t version) {
    bool ok = true;
    if (version != m_account.version) m_failures.push_back("version"), ok = false;
    if (packet.bytes[clientTypeAt] != m_account.clientType) m_failures.push_back("client type"), ok = false;
    return ok;
}

void AccountServer::OnPlainLogin(const ReceivedPacket& p) {
    // Called before the account is looked at, so head faults are recorded for unknown names too. A
    // wrong version leaves "version" and then "password" in the failure list, as Answer adds its
    // own entry.
    const bool head = CheckHead(p, 54, Get32(p.bytes, 2));
    const auto* account = FindAccount(TextAt(p.bytes, 6, 24));
    Answer(head && account && TextAt(p.bytes, 30, 24) == account->password, "password", account);
}

void AccountServer::OnTokenLogin(const ReceivedPacket& p) {
    const bool head = CheckHead(p, 8, Get32(p.bytes, 4));
    const auto* account = FindAccount(TextAt(p.bytes, 9, 51));
    // The token has no length field: it is everything from offset 92 to the end, and is compared
    // whole. OnPacket has made sure that the packet reaches that far.
    const std::string token(p.bytes.begin() + 92, p.bytes.end());
    Answer(head && account && token == account->token, "token", account);
}

void AccountServer::OnChallengeAnswer(const ReceivedPacket& p) {
    const bool head = CheckHead(p, 46, Get32(p.bytes, 2));
    const auto* account = FindAccount(TextAt(p.bytes, 6, 24));
    bool matches = false;
    if (account) {
        const Bytes password(account->password.begin(), account->password.end());
        // The 16 digest bytes fill offsets 30 to 45; the client type follows at 46.
        const Bytes sent(p.bytes.begin() + 30, p.bytes.begin() + 46);
        // Key before password and password before key are both accepted, whichever packet id
        // brought the digest.
        matches = sent == Digest(m_account.challengeKey, password) || sent == Digest(password, m_account.challengeKey);
    }
    Answer(head && matches, "digest", account);
}

void AccountServer::OnPacket(const ReceivedPacket& packet) {
    // The base framed the packet by the client's table: its length is checked.
    switch (packet.id) {
    case 0x64: return OnPlainLogin(packet);
    case 0x825:
        // This packet varies in length, so its fixed part is checked here, before OnTokenLogin
        // reads up to offset 92.
        if (packet.bytes.size() < 92) return Answer(false, "length");
        return OnTokenLogin(packet);
    case 0x1db: {
        // The key request is answered with id, total length and the key bytes; an empty key makes
        // a packet of 4 bytes.
        Bytes key(4 + m_account.challengeKey.size(), 0);
        Put16(key, 0, 0x1dc), Put16(key, 2, uint16_t(key.size()));
        std::memcpy(key.data() + 4, m_account.challengeKey.data(), m_account.challengeKey.size());
        return Send(key);
    }
    case 0x1dd:
    case 0x1fa:
    case 0x27c: return OnChallengeAnswer(packet);
    default: return TestServer::OnPacket(packet);
    }
}

} // namespace testserver
