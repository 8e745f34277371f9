/*
 * Checks the log-in packets byte by byte in both directions, without a connection. The build tests
 * compare offsets, cut texts and padding with literal values, and compare sizes with the
 * protocol's length table as well. The read tests make packets by hand, often with fields filled
 * to the last byte or lengths that do not fit, and check that the readers stay inside what
 * arrived. The last test covers the mapping from server codes to text ids.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "login/account_packets.h"
#include "net/login_crypto.h"
#include "net/packet_len_table.h"

namespace {

using login::Packet;

std::string Hex(const uint8_t* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    // The braces make a two-character string with the high digit first, so byte 0x0a gives "0a".
    for (size_t i = 0; i < n; ++i) s += std::string{digits[p[i] >> 4], digits[p[i] & 15]};
    return s;
}

// Low byte first: 0x83e is stored as 3e 08.
void Put16(Packet& p, size_t at, uint16_t v) { p[at] = uint8_t(v), p[at + 1] = uint8_t(v >> 8); }

// Stops at the first zero or after n bytes, so a field filled to its end is read whole without
// running into the next one. Bytes behind the zero are not looked at.
std::string TextAt(const Packet& p, size_t at, size_t n) {
    return std::string(reinterpret_cast<const char*>(p.data() + at), strnlen(reinterpret_cast<const char*>(p.data() + at), n));
}

// Every built packet is as long as the protocol table says.
void ExpectTableLength(const Packet& p) {
    // A fixed-length packet is measured against the table itself. Any other kind carries its own
    // length in bytes 2 and 3, which must equal the built size.
    const auto [kind, length] = GetPacketLenTable().Find(login::ReadU16(p.data()));
    if (kind == CPacketLenTable::kFixed) EXPECT_EQ(p.size(), size_t(length));
    else EXPECT_EQ(login::ReadU16(p.data() + 2), p.size());
}

login::LoginFields Fields() {
    login::LoginFields f;
    // Four different bytes make the byte order visible: they must appear in the packet as 04 03 02
    // 01.
    f.version = 0x01020304;
    f.clientType = 22;
    f.account = "mirelda_quill_of_the_fens";  // 25 bytes: cut to 24
    f.password = "harbourfog";
    return f;
}

TEST(AccountPackets, ClientTypeTable) {
    // Pairs without a type give 0, such as service 3 on server 5 and services 20 and -1 on server
    // 0. The same service number can give different types on different servers.
    struct Case { int server, service, type; } cases[] = {
        {1, 0, 2}, {1, 7, 18}, {1, 19, 35}, {5, 2, 28}, {5, 15, 32}, {5, 3, 0},
        {0, 0, 0}, {0, 6, 12}, {2, 17, 30}, {0, 20, 0}, {0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(login::ClientType(c.server, c.service), c.type) << c.server << "/" << c.service;
}

TEST(AccountPackets, PlainLoginLayout) {
    const Packet p = login::BuildPlainLogin(Fields(), false);
    // 2 bytes of id, 4 of version, 24 of account, 24 of password and 1 of client type make 55,
    // which puts the fields at 0, 2, 6, 30 and 54.
    ASSERT_EQ(p.size(), 55u);
    ExpectTableLength(p);
    EXPECT_EQ(Hex(p.data(), 6), "640004030201");
    // The cut name fills all 24 bytes and leaves no room for a zero, so it is compared by length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data() + 6), 24), "mirelda_quill_of_the_fen");
    EXPECT_EQ(TextAt(p, 30, 24), "harbourfog");
    EXPECT_EQ(p[54], 22);

    // The cipher replaces the 24 password bytes and touches nothing else.
    const Packet e = login::BuildPlainLogin(Fields(), true);
    // The cipher runs over the whole zero-padded field, not just the 10 letters, so the expected
    // value is made from 24 bytes too.
    uint8_t field[24] = {}, expected[24] = {};
    std::memcpy(field, "harbourfog", 10);
    ASSERT_TRUE(EncryptLoginField(field, expected, 24));
    EXPECT_EQ(Hex(e.data() + 30, 24), Hex(expected, 24));
    EXPECT_EQ(Hex(e.data(), 30), Hex(p.data(), 30));
    EXPECT_EQ(e[54], 22);
}

TEST(AccountPackets, TokenLoginLayout) {
    login::TokenLoginFields f;
    f.version = 7;
    f.clientType = 3;
    f.account = "brannoch";
    f.adapter = login::AdapterText(std::array<uint8_t, 6>{0x0a, 0xb1, 0, 0xff, 0x10, 0x02});
    f.localIp = "127.0.0.1";
    Packet p = login::BuildTokenLogin(f);
    // The fields take 2 (id), 2 (length), 4 (version), 1 (client type), 51 (account), 17 (adapter)
    // and 15 (address) bytes, 92 together. A token would follow them.
    ASSERT_EQ(p.size(), 92u);  // no token
    ExpectTableLength(p);
    EXPECT_EQ(Hex(p.data(), 9), "25085c000700000003");
    EXPECT_EQ(TextAt(p, 9, 51), "brannoch");
    // Each byte becomes two upper-case digits, zero included. The 17 characters fill the field, so
    // no zero ends them.
    EXPECT_EQ(TextAt(p, 60, 17), "0A-B1-00-FF-10-02");
    EXPECT_EQ(TextAt(p, 77, 15), "127.0.0.1");

    f.token = "tok-9f31";
    f.account = std::string(40, 'a');  // the launcher's name is cut to 23 and stays terminated
    p = login::BuildTokenLogin(f);
    ASSERT_EQ(p.size(), 100u);
    // The length field counts the token as well: 92 + 8 = 100.
    EXPECT_EQ(login::ReadU16(p.data() + 2), 100);
    EXPECT_EQ(TextAt(p, 9, 51), std::string(23, 'a'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data() + 92), 8), "tok-9f31");

    f.token = std::string(600, 't');
    // A token is cut to 500 bytes, so 600 characters give 92 + 500 = 592.
    EXPECT_EQ(login::BuildTokenLogin(f).size(), 592u);
    // Without an adapter a fixed text of the same 17 characters takes its place.
    EXPECT_EQ(login::AdapterText(std::nullopt), "11-22-33-44-55-66");
}

TEST(AccountPackets, ChallengeAnswersCarryTheDigest) {
    // Digests made with python3 hashlib over key + password and password + key.
    const uint8_t key[] = {0x07, 'k', '3', 'y', 0x00, 0xff};
    uint8_t keyFirst[16], passwordFirst[16];
    // The key holds a zero before its last byte, so the digest has to go by the length given and
    // not stop at a string's end. The flag chooses whether the password or the key is hashed
    // first.
    DigestLoginChallenge(key, sizeof key, "harbourfog", false, keyFirst);
    DigestLoginChallenge(key, sizeof key, "harbourfog", true, passwordFirst);
    EXPECT_EQ(Hex(keyFirst, 16), "3f6e49a518ff154fcac5c013eaa6371d");
    EXPECT_EQ(Hex(passwordFirst, 16), "dec3adc71da41ae4d729986eb30da63f");

    // All three layouts share 47 bytes: id, version, account, 16 digest bytes and client type.
    // Service 5 adds one byte for the last argument, service 2 adds 13 zero bytes, and service 7
    // gets the same packet as service 0.
    struct Case { int service; uint16_t id; size_t size; } cases[] = {{0, 0x1dd, 47}, {5, 0x1fa, 48}, {2, 0x27c, 60}, {7, 0x1dd, 47}};
    for (const Case& c : cases) {
        const Packet p = login::BuildChallengeAnswer(Fields(), c.service, keyFirst, 13);
        ASSERT_EQ(p.size(), c.size) << c.service;
        ExpectTableLength(p);
        EXPECT_EQ(login::ReadU16(p.data()), c.id);
        EXPECT_EQ(Hex(p.data() + 2, 4), "04030201");
        EXPECT_EQ(Hex(p.data() + 30, 16), "3f6e49a518ff154fcac5c013eaa6371d");
        EXPECT_EQ(p[46], 22);
        if (c.id == 0x1fa) EXPECT_EQ(p[47], 13);
        // The comparison adds 1 for 0x1fa, whose byte 47 was checked above. Only the 60-byte
        // packet has bytes left for this loop.
        for (size_t i = 47 + (c.id == 0x1fa); i < p.size(); ++i) EXPECT_EQ(p[i], 0) << i;
    }
    EXPECT_EQ(login::BuildChallengeRequest(), (Packet{0xdb, 0x01}));
    EXPECT_EQ(login::BuildQuestionYes(), (Packet{0xbf, 0x01, 0x01}));
}

// Builds a reply of 47 head bytes and 32 per server, plus extra bytes that belong to no whole
// entry. Everything not set here stays zero.
Packet Accepted(size_t servers, uint8_t sex, size_t extra = 0) {
    Packet p(47 + 32 * servers + extra, 0);
    Put16(p, 0, 0x69);
    Put16(p, 2, uint16_t(p.size()));
    p[4] = 1, p[8] = 2, p[12] = 3;
    p[16] = 127, p[19] = 1;
    std::memset(p.data() + 20, '9', 26);  // a time text without its zero
    p[46] = sex;
    for (size_t i = 0; i < servers; ++i) {
        uint8_t* e = p.data() + 47 + 32 * i;
        e[0] = 127, e[3] = 1;
        // 0x1788 is port 6024, low byte first.
        e[4] = 0x88, e[5] = 0x17;
        std::memset(e + 6, 'N', 20);  // a name filling its field
        // The user count is the entry's index, so the entries differ and reading the wrong one is
        // noticed.
        e[26] = uint8_t(i);
        e[28] = 3;
        e[30] = 1;
    }
    return p;
}

TEST(AccountPackets, AcceptedReadsServersWithinBounds) {
    // Both temporary packets are gone after this statement, so the checks below rely on the result
    // holding its own copies.
    auto a = login::ReadAccountAccepted(Accepted(2, 11).data(), Accepted(2, 11).size());
    ASSERT_TRUE(a);
    // The packet says 11 and the reader gives 1; in the cases below 10 gives 0, while 0 and 1 stay
    // as they are.
    EXPECT_EQ(a->sex, 1);
    EXPECT_EQ(a->loginId1, 1);
    EXPECT_EQ(a->accountId, 2);
    EXPECT_EQ(a->loginId2, 3);
    EXPECT_EQ(a->lastTime, std::string(26, '9'));
    ASSERT_EQ(a->servers.size(), 2u);
    EXPECT_EQ(a->servers[1].name, std::string(20, 'N'));
    EXPECT_EQ(a->servers[1].port, 6024);
    EXPECT_EQ(a->servers[1].userCount, 1);
    EXPECT_EQ(a->servers[1].type, 3);
    EXPECT_EQ(a->servers[1].isNew, 1);
    EXPECT_EQ(a->servers[1].ip[0], 127);

    // With 31 extra bytes, 63 follow the head, one short of a second entry, so one server is kept.
    struct Case { size_t servers; uint8_t sex; size_t extra; size_t kept; int sexKept; } cases[] = {
        {0, 1, 0, 0, 1},      // length 47: an empty list
        {101, 0, 0, 100, 0},  // at most 100 entries
        {1, 10, 31, 1, 0},    // a partial entry is ignored
    };
    for (const Case& c : cases) {
        const Packet p = Accepted(c.servers, c.sex, c.extra);
        a = login::ReadAccountAccepted(p.data(), p.size());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->servers.size(), c.kept);
        EXPECT_EQ(a->sex, c.sexKept);
    }

    // A length field larger than what arrived reads only what arrived.
    Packet lying = Accepted(1, 0);
    // The field claims 207 bytes while 79 arrived, enough for the head and one server.
    Put16(lying, 2, 47 + 32 * 5);
    EXPECT_EQ(login::ReadAccountAccepted(lying.data(), lying.size())->servers.size(), 1u);
    // One byte less than the head gives no result at all.
    EXPECT_FALSE(login::ReadAccountAccepted(lying.data(), 46));
}

TEST(AccountPackets, RefusalsAndNotices) {
    // The fill leaves no zero in the text field, so the reader has to stop by itself: 20 bytes
    // follow the code and 19 of them are text.
    Packet p6a(23, 0x41);
    Put16(p6a, 0, 0x6a);
    p6a[2] = 6;
    auto r = login::ReadRefusal(p6a.data(), p6a.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, 6);
    EXPECT_EQ(r->text, std::string(19, 'A'));  // the last byte is no part of it

    Packet p83e(26, 0x42);
    Put16(p83e, 0, 0x83e);
    // 0x138e is 5006. The code takes four bytes here against one in 0x6a, so the text starts at 6
    // instead of 3.
    p83e[2] = 0x8e, p83e[3] = 0x13, p83e[4] = 0, p83e[5] = 0;
    r = login::ReadRefusal(p83e.data(), p83e.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, 5006);
    EXPECT_EQ(r->text.size(), 19u);

    const Packet p9a5 = {0xa5, 0x09, 104, 0, 0, 0, 0};
    r = login::ReadRefusal(p9a5.data(), p9a5.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, 104);
    EXPECT_TRUE(r->text.empty());
    // A packet one byte short of its full size is refused, not read in part.
    EXPECT_FALSE(login::ReadRefusal(p83e.data(), 25));
    EXPECT_FALSE(login::ReadRefusal(p6a.data(), 22));

    // The length counts the four header bytes, so 9 leaves five letters and "yz" is ignored
    // although it arrived.
    Packet notice = {0xf1, 0x01, 9, 0, 'd', 'o', 'w', 'n', 'x', 'y', 'z'};
    EXPECT_EQ(login::ReadNoticeText(notice.data(), notice.size()), "downx");
    Put16(notice, 2, 200);  // longer than what arrived
    EXPECT_EQ(login::ReadNoticeText(notice.data(), notice.size()), "downxyz");
}

TEST(AccountPackets, CodesToTexts) {
    // Text 0 stands for no text, as for code 16. Neighbouring codes can differ, as 5053 and 5054
    // do, and a code far from the rest, 12345, gets text 9.
    struct Case { int code, text; } refusals[] = {
        {0, 6}, {1, 267}, {3, 9}, {5, 310}, {9, 703}, {15, 709}, {16, 0}, {22, 9}, {30, 9}, {99, 368},
        {110, 2345}, {5013, 1789}, {5054, 1789}, {5053, 1838}, {5055, 1838}, {5061, 1838}, {5062, 266},
        {5051, 5}, {12345, 9},
    };
    for (const Case& c : refusals) EXPECT_EQ(login::RefusalTextId(c.code), c.text) << c.code;
    Case disconnects[] = {{1, 4}, {6, 438}, {15, 3}, {18, 678}, {114, 2344}, {0, 3}};
    for (const Case& c : disconnects) EXPECT_EQ(login::DisconnectTextId(c.code, 3), c.text) << c.code;
    // Code 107 depends on the second argument: 0 gives a text of its own, while 4 gives text 3,
    // the one code 0 gets above.
    EXPECT_EQ(login::DisconnectTextId(107, 0), 1429);
    EXPECT_EQ(login::DisconnectTextId(107, 4), 3);
}

} // namespace
