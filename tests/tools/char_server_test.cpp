// The character and zone test servers: their scripts, and their answers to
// a client over real loopback sockets (greeting, each list form, the zone
// address, the masked zone entry and what the client held until the accept).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "login/pin_keypad.h"
#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the script parsers on text alone first, then runs a test server and a client connection
// in one thread over loopback. The fixture steps both sides in turn, so a test sends a packet,
// waits for the next whole packet and compares its id and fields byte by byte. A parsed script is
// moved into its server, the server is started, and only then is its port used to connect. Where a
// server greets with four bare bytes, these must be read before the first whole packet. Script
// files are found through QV_SOURCE_DIR, or from the working directory when it is not set.
std::string ScriptFolder() {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/testserver/char_scripts";
}

TEST(CharServerScript, EveryShippedScriptReads) {
    // Counted so that an empty or wrong folder cannot pass: a loop with no files would otherwise
    // check nothing.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptFolder())) {
        const auto text = platform::ReadTextFile(entry.path().string());
        ASSERT_TRUE(text);
        std::string error;
        // A file name that begins with "zone" goes to the zone parser, all others to the character
        // parser. rfind with start 0 can match at the very beginning only.
        const bool zone = entry.path().filename().string().rfind("zone", 0) == 0;
        const bool read = zone ? bool(testserver::ParseZoneScript(*text, &error))
                               : bool(testserver::ParseCharScript(*text, &error));
        EXPECT_TRUE(read) << entry.path() << ": " << error;
        ++count;
    }
    EXPECT_GE(count, 5);
}

TEST(CharServerScript, FaultsNameTheirLine) {
    // Lines count from 1. The two-line cases have a good first line and a bad second one, so they
    // show that the count moves on and that reading stops at the fault.
    struct Case { const char* text; const char* error; } cases[] = {
        {"list paged\nlist sideways\n", "line 2: unknown list form sideways"},
        {"char 1 300 \"A\" \"b.gat\"\n", "line 1: expected: char <id> <slot> \"<name>\" \"<map>\""},
        {"char 1 2 \"A\" \"b.gat\" hat 3\n", "line 1: unknown field hat"},
        {"char 1 2 \"A\" \"b.gat\" stats 1 2 3\n", "line 1: stats: six numbers up to 255 must follow"},
        {"char 1 2 \"A\" \"b.gat\" sp 70000\n", "line 1: sp 70000 is too large"},
        {"zone 127.0.0 6900\n", "line 1: expected: zone <a.b.c.d> <port>"},
        {"greet \"open\n", "line 1: unclosed quote"},
        {"pin 12a4\n", "line 1: expected: pin <four digits>"},
        {"pin 12345\n", "line 1: expected: pin <four digits>"},
        {"rename 5 allowed\n", "line 1: rename: no char 5 above"},
        {"char 5 0 \"A\" \"b.gat\"\nrename 5 answer\n",
         "line 2: expected: rename <character id> allowed [answer <code>] | rename <result>"},
        {"account 7\nzone 1.2.3.4 5\n", "line 2: zone does not belong in an account block"},
        {"account\n", "line 1: expected: account <account id>"},
    };
    // The error text is new for each case, so a message left by one case cannot satisfy the next.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(testserver::ParseCharScript(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The numbers a character's list shows, in its record as the client reads it.
    const auto listed = testserver::ParseCharScript(
        "char 7 1 \"Isel\" \"b.gat\" job 2 level 21 job-level 9 exp 640 hp 130 sp 90 stats 3 5 4 9 7 4\n", &error);
    ASSERT_TRUE(listed) << error;
    const std::vector<uint8_t> record = testserver::CharRecordBytes(listed->chars.at(0));
    // Reads low byte first. The shift binds tighter than the bitwise or, so the bytes 0x80 0x02
    // give 0x280, which is 640.
    const auto u16 = [&](size_t at) { return record[at] | record[at + 1] << 8; };
    // Both halves are widened to unsigned before the shift by 16, so a high half of 0x8000 or more
    // does not run into the sign bit of an int.
    const auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    // One script value can fill two record fields: hp 130 stands at 42 and 46, and sp 90 at 50 and
    // 52. The others are exp at 4, job level at 16, job at 56 and level at 62. The sp fields are
    // two bytes wide, so the 70000 refused above would not fit.
    EXPECT_EQ((std::vector<uint32_t>{u32(4), u32(16), u32(42), u32(46), uint32_t(u16(50)), uint32_t(u16(52)),
                                     uint32_t(u16(56)), uint32_t(u16(62))}),
              (std::vector<uint32_t>{640, 9, 130, 130, 90, 90, 2, 21}));
    // The six stats are single bytes at 102 to 107, in the order of the script, which is why each
    // is limited to 255.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 102, record.begin() + 108), (std::vector<uint8_t>{3, 5, 4, 9, 7, 4}));
    // A cell coordinate has ten bits in the accept packet, so 1023 is the largest that fits and
    // 1024 is refused.
    EXPECT_FALSE(testserver::ParseZoneScript("cell 1024 0 0\n", &error));
    EXPECT_EQ(error, "line 1: cannot read: cell");
    const auto zone =
        testserver::ParseZoneScript("accept 0x2eb balloon 4\ntick 77\ncell 3 4 5\nexpect 0x7d\nexpect 0x8c\n", &error);
    ASSERT_TRUE(zone) << error;
    // Repeated expect lines add to the list in script order; a later one does not replace an
    // earlier one.
    EXPECT_EQ(zone->expected, (std::vector<uint16_t>{0x7d, 0x8c}));
    EXPECT_TRUE(zone->withBalloon);
    EXPECT_EQ(zone->balloon, 4);
    EXPECT_EQ(zone->tick, 77u);
    EXPECT_EQ(zone->dir, 5);
}

// A client connection stepped against one server.
class LoopbackTest : public ::testing::Test {
protected:
    // The connection member is built before this body runs, so it exists before the packet manager
    // does.
    LoopbackTest() { CReassemblyPacketMgr::CreateInstance(); }
    ~LoopbackTest() override {
        // The disconnect has to be written out: the member's own destructor runs only after this
        // body, when the packet manager is already gone.
        connection.Disconnect();
        CReassemblyPacketMgr::DestroyInstance();
    }
    SERVER_ADDR At(const testserver::TestServer& server) {
        // The port is read at the time of the call, so a test calls this after Start has
        // succeeded.
        SERVER_ADDR addr{"127.0.0.1", server.Port()};
        return addr;
    }
    // Steps both sides until `done` or 3 s passed.
    bool StepUntil(testserver::TestServer& server, const std::function<bool()>& done) {
        const uint32_t start = platform::NowMs();
        // Unsigned subtraction keeps the elapsed time right even when the millisecond counter
        // wraps between the two readings.
        while (platform::NowMs() - start < 3000) {
            // The server runs first and the client polls next, so an answer written in this pass
            // can be seen by `done` in the same pass. `done` may itself take data from the
            // connection, as the callers below do, so the loop must return as soon as it gives
            // true.
            server.Step();
            connection.Poll();
            if (done()) return true;
            platform::SleepMs(1);
        }
        return false;
    }
    // The next whole packet from the server.
    Bytes Next(testserver::TestServer& server) {
        // The length is 16 bits wide, so 65536 bytes can hold the longest packet it can state.
        std::vector<uint8_t> buffer(0x10000);
        uint16_t length = 0;
        // The receive call is the condition itself, so the packet is taken by the very call that
        // ends the wait. After a timeout the result is empty, and Id turns that into 0.
        if (!StepUntil(server, [&] { return connection.RecvPacket(buffer.data(), &length); })) return {};
        return Bytes(buffer.begin(), buffer.begin() + length);
    }
    // The packet is taken by value, so a test can keep a buffer, change one byte and send it
    // again, as the rename test does.
    void Send(Bytes packet) { connection.SendPacket(int(packet.size()), packet.data()); }
    // A packet too short to hold an id gives 0, so a missing answer shows up as a wrong id instead
    // of a read past the end.
    static uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }

    CQvnConnection connection;
};

TEST_F(LoopbackTest, PagedListGreetingPagesAndZoneAddress) {
    std::string error;
    auto script = testserver::ParseCharScript(*platform::ReadTextFile(ScriptFolder() + "/paged.txt"), &error);
    ASSERT_TRUE(script) << error;
    testserver::CharServer server(std::move(*script));
    // This port is not the character server's own; it only has to come back in the zone address at
    // the end of the test.
    server.SetZonePort(6900);
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectPlainServer(connection, At(server)));
    // The account id bytes stay zero here. The greeting must still name 2000001.
    Bytes enter(17, 0);
    enter[0] = 0x65;
    Send(enter);
    uint8_t greeting[4] = {};
    // The greeting has no packet id, so it is read as raw bytes, and the wait ends only when all
    // four are there. Asking for a whole packet first would take the first two greeting bytes for
    // an id.
    ASSERT_TRUE(StepUntil(server, [&] { return connection.ReadBytes(greeting, 4, true) == 4; }));
    EXPECT_EQ(greeting[0] | greeting[1] << 8 | greeting[2] << 16 | greeting[3] << 24, 2000001);
    EXPECT_EQ(Id(Next(server)), 0x82d);
    const Bytes pages = Next(server);
    ASSERT_EQ(Id(pages), 0x9a0);
    EXPECT_EQ(pages[2], 3);  // 3 + 3 + 1
    // The server sends a page only when asked, one for each 0x9a1. A page has 4 bytes in front of
    // its 144-byte records, so a full one of three is 436 bytes and the last one 148.
    for (size_t expected : {3u, 3u, 1u}) {
        Send({0xa1, 0x09});
        const Bytes page = Next(server);
        ASSERT_EQ(Id(page), 0x99d);
        EXPECT_EQ((page.size() - 4) / 144, expected);
    }
    // The third byte is the slot. The answer has to carry the id of the character in that slot,
    // 150007, and not the slot number.
    Send({0x66, 0x00, 6});
    const Bytes zone = Next(server);
    ASSERT_EQ(Id(zone), 0x71);
    // Three bytes are enough for this id: 150007 is 0x249F7.
    EXPECT_EQ(zone[2] | zone[3] << 8 | zone[4] << 16, 150007);
    // The map name is read up to its first zero byte, so the comparison also needs the name to end
    // there.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&zone[6])), "tarnwick01.gat");
    EXPECT_EQ(zone[26] | zone[27] << 8, 6900);
}

TEST_F(LoopbackTest, MapChoiceAndRefusals) {
    std::string error;
    auto script = testserver::ParseCharScript(*platform::ReadTextFile(ScriptFolder() + "/maps.txt"), &error);
    ASSERT_TRUE(script) << error;
    testserver::CharServer server(std::move(*script));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectPlainServer(connection, At(server)));
    // The choice goes out without an entry packet before it, so there is no greeting to read
    // first.
    Send({0x66, 0x00, 0});
    const Bytes maps = Next(server);
    ASSERT_EQ(Id(maps), 0x840);
    // Two maps of 20 bytes each after a 4-byte head, 44 bytes in all.
    EXPECT_EQ(maps.size(), 4u + 2 * 20);
    // Only after a map is chosen does the zone address follow; the character choice alone gave the
    // map list.
    Send({0x41, 0x08, 0, 0});
    EXPECT_EQ(Id(Next(server)), 0x71);
    // The requests for a new character and for a deletion carry nothing but their id; the other
    // bytes stay zero. The answers are compared whole, so a wrong length fails as well as a wrong
    // code.
    Bytes make(31, 0);
    make[0] = 0x70, make[1] = 0x09;
    Send(make);
    const Bytes refused = Next(server);
    EXPECT_EQ(Bytes(refused.begin(), refused.end()), (Bytes{0x6e, 0x00, 2}));
    Bytes erase(12, 0);
    erase[0] = 0x29, erase[1] = 0x08;
    Send(erase);
    EXPECT_EQ(Next(server), (Bytes{0x70, 0x00, 1}));
    Send({0x8f, 0x02, 1, 0, 0, 0});
    EXPECT_EQ(Next(server), (Bytes{0x90, 0x02, 3, 0}));
}

// The PIN packet a keypad laid out from `seed` sends for `digits`.
Bytes PinPacket(uint32_t seed, uint32_t accountId, const char* digits) {
    const login::DigitOrder order = login::ShuffleOrder(seed);
    char row[4] = {};
    // The client sends where a digit sits on the shuffled keypad, not the digit. If 2 lies in slot
    // 7, a PIN that begins with 2 gives a row that begins with '7'. `digits` must hold at least
    // four digits.
    for (int i = 0; i < 4; ++i) row[i] = char('0' + login::FindSlot(order, digits[i] - '0'));
    login::PinPacket packet{};
    // The packet array is larger than or equal to what is used, so only the returned size is
    // copied. There is no second row for a login, hence the null.
    const int size = login::BuildPinPacket(login::kPinLogin, accountId, row, nullptr, packet);
    return Bytes(packet.begin(), packet.begin() + size);
}

uint32_t U32(const Bytes& p, size_t at) {
    // The top byte is widened before its shift, because 0x80 shifted by 24 does not fit a signed
    // int. The caller makes sure that four bytes follow `at`.
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}

TEST_F(LoopbackTest, PinIsCheckedOnTheKeypadOfTheSeedLastSent) {
    std::string error;
    auto script = testserver::ParseCharScript(*platform::ReadTextFile(ScriptFolder() + "/pin.txt"), &error);
    ASSERT_TRUE(script) << error;
    // Checked here because the script is moved into the server on the next line and must not be
    // read after that.
    ASSERT_EQ(script->pin, "2468");
    testserver::CharServer server(std::move(*script));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectPlainServer(connection, At(server)));
    Bytes enter(17, 0);
    enter[0] = 0x65;
    Send(enter);
    uint8_t greeting[4] = {};
    ASSERT_TRUE(StepUntil(server, [&] { return connection.ReadBytes(greeting, 4, true) == 4; }));
    EXPECT_EQ(Id(Next(server)), 0x6b);
    const Bytes asked = Next(server);
    ASSERT_EQ(Id(asked), 0x8b9);
    EXPECT_EQ(asked[10], 1);
    // The request holds the seed at 2, the account id at 6 and the state at 10. State 1 asks for
    // the PIN.
    uint32_t seed = U32(asked, 2);
    const uint32_t account = U32(asked, 6);
    EXPECT_EQ(seed, 0x4a61u);

    // Refused: the digits themselves, the PIN on another seed's keypad, and
    // the right slots under another account. Each refusal is state 8 with a
    // fresh seed, and the next check uses that seed.
    Bytes plainDigits = PinPacket(seed, account, "0000");
    // The row starts at byte 6, after the 2-byte id and the 4-byte account. Writing over it there
    // leaves the rest of the packet valid, so the digits are the only thing wrong.
    std::memcpy(plainDigits.data() + 6, "2468", 4);
    // A shuffle could leave these four digits in their own slots, or give two seeds the same slots
    // for them. These two asserts rule that out for the first seed, so a refusal has the intended
    // cause.
    ASSERT_FALSE(testserver::PinMatches(plainDigits.data() + 6, seed, "2468"));
    const Bytes otherKeypad = PinPacket(seed ^ 0x1234, account, "2468");
    ASSERT_FALSE(testserver::PinMatches(otherKeypad.data() + 6, seed, "2468"));
    for (int wrong = 0; wrong < 3; ++wrong) {
        // The third packet is built inside the loop because it needs the seed of the latest
        // refusal; its only fault is the account id.
        Send(wrong == 0 ? plainDigits : wrong == 1 ? otherKeypad : PinPacket(seed, account + 1, "2468"));
        const Bytes refused = Next(server);
        ASSERT_EQ(Id(refused), 0x8b9) << wrong;
        EXPECT_EQ(refused[10], 8) << wrong;
        EXPECT_NE(U32(refused, 2), seed) << wrong;
        // Carried over so that the next packet and the final correct one are laid out for the seed
        // the server now holds.
        seed = U32(refused, 2);
    }
    // The right PIN on the very first keypad no longer matches, so an accepted packet could not
    // simply be sent again later.
    EXPECT_FALSE(testserver::PinMatches(PinPacket(0x4a61, account, "2468").data() + 6, seed, "2468"));
    Send(PinPacket(seed, account, "2468"));
    const Bytes accepted = Next(server);
    ASSERT_EQ(Id(accepted), 0x8b9);
    EXPECT_EQ(accepted[10], 0);
    // The server notes one result for each check, in order: three refusals and then the accepted
    // one.
    EXPECT_EQ(server.PinChecks(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(LoopbackTest, AccountBlockUnifiedListChoiceAndRename) {
    std::string error;
    // Character 1 stands before the account line and stays in the script's own list, while 11, 12
    // and 13 belong to the block. That is why the sizes below are one block and one character.
    auto script = testserver::ParseCharScript("char 1 0 \"Main\" \"m.gat\"\n"
                                              "account 2000002\nlist unified\n"
                                              "char 11 0 \"Wend\" \"m.gat\"\nchar 12 1 \"Cressa\" \"m.gat\"\n"
                                              "char 13 2 \"Odo\" \"m.gat\"\nrename 13 allowed answer 0\n",
                                              &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->accounts.size(), 1u);
    EXPECT_EQ(script->chars.size(), 1u);
    testserver::CharServer server(std::move(*script));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectPlainServer(connection, At(server)));
    Bytes enter(17, 0);
    enter[0] = 0x65;
    // The account id is sent low byte first: 0x1e8482 is 2000002. It selects the block, so the
    // greeting and the list must come from there.
    enter[2] = 0x82, enter[3] = 0x84, enter[4] = 0x1e;  // 2000002
    Send(enter);
    uint8_t greeting[4] = {};
    ASSERT_TRUE(StepUntil(server, [&] { return connection.ReadBytes(greeting, 4, true) == 4; }));
    EXPECT_EQ(greeting[0] | greeting[1] << 8 | greeting[2] << 16 | greeting[3] << 24, 2000002);
    const Bytes list = Next(server);
    ASSERT_EQ(Id(list), 0x28b);
    ASSERT_EQ(list.size(), 24u + 3 * 144);
    // The rename flag is the last four bytes of a 144-byte record. Odo is the third record, so its
    // flag is at 24 + 288 + 140 = 452.
    EXPECT_EQ(U32(list, 24 + 2 * 144 + 140), 1u);  // Odo may be renamed
    EXPECT_EQ(U32(list, 24 + 140), 0u);
    // Renaming Wend is not allowed; Odo's new name is taken.
    Bytes rename(30, 0);
    // The character id starts at byte 2 and the name at byte 6. The 12 letters leave zeros behind
    // them, which end the name.
    rename[0] = 0xfc, rename[1] = 0x08, rename[2] = 11;
    std::memcpy(rename.data() + 6, "Odo Reedmoor", 12);
    Send(rename);
    EXPECT_EQ(Next(server), (Bytes{0xfd, 0x08, 1, 0, 0, 0}));
    // Only the id changes; the same name is now asked for a character whose script line allows it.
    rename[2] = 13;
    Send(rename);
    EXPECT_EQ(Next(server), (Bytes{0xfd, 0x08, 0, 0, 0, 0}));
    // The checked characters come back as the account's list.
    Bytes choice(46, 0);
    // The number of checked characters is at byte 6 and their ids follow from byte 10 in steps of
    // four. 13 is put before 12 to show that the answer keeps the order of the request, not that
    // of the list.
    choice[0] = 0x8c, choice[1] = 0x02, choice[6] = 2, choice[10] = 13, choice[14] = 12;
    Send(choice);
    const Bytes chosen = Next(server);
    ASSERT_EQ(Id(chosen), 0x448);
    ASSERT_EQ(chosen.size(), 4u + 2 * 144);
    // The name is at byte 78 of a record. The new name here shows that the server stored the
    // rename and did not just answer it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&chosen[4 + 78])), "Odo Reedmoor");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&chosen[4 + 144 + 78])), "Cressa");
}

TEST_F(LoopbackTest, ZoneServerReadsMaskedIdsAndKeepsWhatCameAfterTheEntry) {
    // Created before the connection enters the zone and destroyed once the last packet has been
    // read.
    CPacketScrambler::CreateInstance();
    testserver::ZoneScript script;
    script.withBalloon = true;
    script.balloon = 2;
    // The accept packs x and y in ten bits each and the direction in four. 72, 837 and 6 give
    // 0001001000, 1101000101 and 0110, which join to the bytes 0x12 0x34 0x56 checked below.
    script.x = 72, script.y = 837, script.dir = 6;
    script.expected = {0x7d, 0x8c};
    testserver::ZoneServer server(script);
    ASSERT_TRUE(server.Start());
    Bytes enter(19, 0);
    enter[0] = 0x58, enter[1] = 0x09;
    const SERVER_ADDR addr = At(server);
    ASSERT_TRUE(EnterZoneServer(connection, addr, enter.data(), int(enter.size()), false));
    Send({0x7d, 0x00});  // held until the accept
    const Bytes accept = Next(server);
    ASSERT_EQ(Id(accept), 0x2eb);
    EXPECT_EQ(accept[11], 2);
    EXPECT_EQ(Bytes(accept.begin() + 6, accept.begin() + 9), (Bytes{0x12, 0x34, 0x56}));
    // The server was stepped many times or at least once while waiting for the accept, yet the
    // packet sent after the entry has not reached it, because the client still holds it back.
    EXPECT_TRUE(server.AfterEntry().empty());
    // Lifts the hold; the packet then goes out while both sides are stepped.
    connection.SetBlock(false);
    ASSERT_TRUE(StepUntil(server, [&] { return !server.AfterEntry().empty(); }));
    // The first received packet is the entry, under its plain id 0x958, so the server has taken
    // the mask off.
    EXPECT_EQ(server.Received().front().id, 0x958);
    EXPECT_EQ(server.AfterEntry().front().id, 0x7d);
    // Of the two expected ids only 0x7d was sent, so 0x8c is what remains.
    EXPECT_EQ(server.Missing(), std::vector<uint16_t>{0x8c});
    CPacketScrambler::DestroyInstance();
}

} // namespace
