// The zone script's chat-room sign, clan, clan chat, ranking, sound and rate
// lines: each written as the client reads it, the faults of a wrong line,
// and the local world's room sign, clan, mill bell, ranking and rates.
// The battleground queues: the entry-queue line and its faults, the queue's
// answers to what the client sends, and the local world's two battlegrounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "packets/character_packets_map.h"
#include "packets/companion_packets.h"
#include "packets/entry_queue_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/zone_social_packets.h"
#include "platform/core/fs.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"
#include "testserver/zone_entry_queue.h"
#include "testserver/zone_signs.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The parser's whole message is compared with this text, so it must match to the byte. Four rows
// share it, each with one flaw: a red mark of 2, a missing time, an item id of 70000 that does not
// fit 16 bits, and a name of 24 bytes.
const std::string kStorageLogFault =
    "line 1: expected: storage-log <result 0 more|1 last|2 refused> (<kind> <item id> <count> <red 0|1> \"<name>\" \"<time>\")...";

// One text covers all four forms of the line, so a flaw in any form, or an unknown word such as
// "open", gives the same message. The space closing the first literal belongs to the text, since
// adjacent literals are joined with nothing between them.
const std::string kMemorialFault =
    "line 1: expected: memorial waiting \"<dungeon>\" <place> | memorial place <place> | memorial cancelled | "
    "memorial ready \"<dungeon>\" <mission seconds> <entry seconds>";

TEST(ZoneSigns, LinesWriteTheirPacketsOrTellTheirFault) {
    // At 24 bytes this name is refused by storage-log, room-left and clan alike. In the rows using
    // it the rest of the line is well formed, so the length alone causes the fault.
    const std::string longName(24, 'n');
    // An empty error marks a line that must parse. The loop below takes both expectations from it:
    // whether a script comes back, and what the error string holds.
    struct Case {
        std::string line, error;
    };
    // Accepted lines come first, refused ones after. Several refused values sit just past their
    // limit: a room title of 61 bytes against 60, a buying sign of 80 against 79, clan chat of 221
    // against 220. Others overflow their number: a count of 40000 is past 32767, and a limit of
    // 3000000000 is past 2147483647. Zero is judged field by field: memorial ready takes 0 entry
    // seconds but not 0 mission seconds.
    const Case cases[] = {
        {"at 100 chat-room 2000010 5001 1 20 \"Lantern fair talk\"\n", ""},
        {"at 100 clan 9101 \"Reedwardens\" \"Corwen Ashby\" \"tarnwick01\" ally \"Millfolk\" hostile \"Bogwights\"\n", ""},
        {"at 100 clan-chat \"hello\"\n", ""},
        {"at 100 ranking 0 120 \"Wren Tallow\" 980\n", ""},
        {"at 100 sound \"mill_bell.wav\" 1 30000 0\n", ""},
        {"at 100 rates 1500 1000 1000 0 1000 1000 1000\n", ""},
        {"on 0xd9 u32@2=5001 room-members 5001 0 \"Corwen Ashby\" 1 \"Rowan Fieldmarch\"\n", ""},
        {"on 0xd5 room-created 0\n", ""},
        {"on 0xd5 room-joined 2 \"Corwen Ashby\"\n", ""},
        {"on 0xe3 room-left 1 \"Rowan Fieldmarch\" 0\n", ""},
        {"on 0xd9 room-role 0 \"Rowan Fieldmarch\"\n", ""},
        {"at 100 vendor-sign 2000020 \"Oil and wicks\"\n", ""},
        {"on 0x130 vendor-goods 2000020 9001 0 7011 3 5 28 1 7001 0 2 12\n", ""},
        {"at 100 buying-sign 2000070 \"Tarts wanted\"\n", ""},
        {"on 0x957 buying-wants 2000070 9002 100 7001 0 3 40 7401 6 1 90\n", ""},
        {"on 0x957 buying-wants 2000070 9002 0\n", ""},
        {"on 0x864 buying-sold 2 2 40\n", ""},
        {"on 0xa16 mileage 1 1 13 0\n", ""},
        {"on-say \"storage log\" storage-log 1 1 7001 3 1 \"Maud Reedling\" \"12-20 18:05\"\n", ""},
        {"on-say \"storage log\" storage-log 2\n", ""},
        {"on-say \"cellar\" memorial waiting \"Brannock's Cellar\" 2\n", ""},
        {"on-say \"cellar\" memorial place 1\n", ""},
        {"on-say \"cellar\" memorial cancelled\n", ""},
        {"on-say \"cellar\" memorial ready \"Brannock's Cellar\" 10800 0\n", ""},
        {"on-say \"cellar\" memorial waiting \"" + std::string(61, 'c') + "\" 2\n", kMemorialFault},
        {"on-say \"cellar\" memorial waiting \"Cellar\" 40000\n", kMemorialFault},
        {"on-say \"cellar\" memorial place\n", kMemorialFault},
        {"on-say \"cellar\" memorial ready \"Cellar\" 0 600\n", kMemorialFault},
        {"on-say \"cellar\" memorial ready \"Cellar\" 600 3000000\n", kMemorialFault},
        {"on-say \"cellar\" memorial open\n", kMemorialFault},
        {"on 0xa16 mileage 2 1 13 0\n", "line 1: expected: mileage <shown 0|1> <picture 1..99> <points> <elapsed seconds>"},
        {"on 0xa16 mileage 1 0 13 0\n", "line 1: expected: mileage <shown 0|1> <picture 1..99> <points> <elapsed seconds>"},
        {"on 0xa16 mileage 1 1 13\n", "line 1: expected: mileage <shown 0|1> <picture 1..99> <points> <elapsed seconds>"},
        {"on-say \"log\" storage-log 1 1 7001 3 2 \"Maud Reedling\" \"12-20\"\n", kStorageLogFault},
        {"on-say \"log\" storage-log 1 1 7001 3 0 \"Maud Reedling\"\n", kStorageLogFault},
        {"on-say \"log\" storage-log 1 1 70000 3 0 \"Maud Reedling\" \"12-20\"\n", kStorageLogFault},
        {"on-say \"log\" storage-log 1 1 7001 3 0 \"" + longName + "\" \"12-20\"\n", kStorageLogFault},
        {"at 100 buying-sign 2000070 \"" + std::string(80, 't') + "\"\n",
         "line 1: expected: buying-sign <id> \"<title>\" (79 bytes at most)"},
        {"on 0x957 buying-wants 2000070 9002 100 7001 0 3\n",
         "line 1: expected: buying-wants <owner id> <store id> <limit> (<item id> <type> <count> <price>)..."},
        {"on 0x957 buying-wants 2000070 9002 100 7001 0 40000 40\n",
         "line 1: expected: buying-wants <owner id> <store id> <limit> (<item id> <type> <count> <price>)..."},
        {"on 0x957 buying-wants 2000070 9002 3000000000 7001 0 3 40\n",
         "line 1: expected: buying-wants <owner id> <store id> <limit> (<item id> <type> <count> <price>)..."},
        {"on 0x864 buying-sold 2 0 40\n", "line 1: expected: buying-sold <inventory index> <count 1..32767> <price>"},
        {"on 0x864 buying-sold 2 2\n", "line 1: expected: buying-sold <inventory index> <count 1..32767> <price>"},
        {"on 0xd9 room-members 5001 2 \"Corwen Ashby\"\n",
         "line 1: expected: room-members <room id> (<role> \"<name>\")... (100 at most)"},
        {"on 0xd9 room-members 5001 0\n", "line 1: expected: room-members <room id> (<role> \"<name>\")... (100 at most)"},
        {"on 0xe3 room-left 1 \"" + longName + "\" 0\n",
         "line 1: expected: room-left <members> \"<name>\" <kind 0 left, 1 sent out>"},
        {"on 0x130 vendor-goods 2000020 9001 0 7011 3 5\n",
         "line 1: expected: vendor-goods <owner id> <shop id> (<index> <item id> <type> <count> <price>)..."},
        {"on 0x130 vendor-goods 2000020 9001 0 70000 3 5 28\n",
         "line 1: expected: vendor-goods <owner id> <shop id> (<index> <item id> <type> <count> <price>)..."},
        {"at 100 chat-room 2000010 5001 1 20 \"" + std::string(61, 't') + "\"\n",
         "line 1: expected: chat-room <owner id> <room id> <members> <limit> \"<title>\" (60 bytes at most)"},
        {"at 100 clan 9101 \"Reedwardens\" \"" + longName + "\" \"map\"\n",
         "line 1: expected: clan <clan id> \"<name>\" \"<master>\" \"<map>\" [ally \"<name>\"]... [hostile \"<name>\"]..."},
        {"at 100 clan 9101 \"R\" \"C\" \"m\" hostile \"B\" ally \"A\"\n",
         "line 1: clan: the allies come before the hostile clans"},
        {"at 100 clan-chat \"" + std::string(221, 'c') + "\"\n", "line 1: expected: clan-chat \"<text>\" (220 bytes at most)"},
        {"at 100 ranking 0 120 \"Wren Tallow\"\n",
         "line 1: expected: ranking <kind> <own points> (\"<name>\" <points>)... (ten at most)"},
        {"at 100 sound \"bell.wav\" 3 0 0\n", "line 1: expected: sound \"<wave>\" <act 0..2> <interval ms> <object id>"},
        {"at 100 rates 1 2 3 4 1 1 1\n",
         "line 1: expected: rates <rate 1> <rate 2> <rate 3> (<kind 0..3> <rate 1> <rate 2> <rate 3>)..."},
    };
    for (const Case& c : cases) {
        // The string is fresh for each row, so the comparison below also proves that an accepted
        // line leaves no message behind.
        std::string error;
        const auto script = testserver::ParseZoneScript(c.line, &error);
        EXPECT_EQ(script.has_value(), c.error.empty()) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
    std::string error;
    // The rows above check only acceptance and faults. From here on the parsed packets themselves
    // are compared, with two timed lines in one script to show that they keep their order.
    const auto script = testserver::ParseZoneScript(
        "at 100 chat-room 2000010 5001 1 20 \"Lantern fair talk\"\nat 200 rates 1500 1000 900 1 500 0 0\n", &error);
    ASSERT_TRUE(script) << error;
    // The size is asserted before the entries are indexed, because a failed EXPECT would carry on
    // into timed[0] and timed[1].
    ASSERT_EQ(script->rules.timed.size(), 2u);
    // The line gives members and then limit (1 20), while the packet builder takes the limit
    // first, so 20 comes before the 1 here. Swapping the two would show as a difference in the
    // bytes.
    EXPECT_EQ(script->rules.timed[0].packet.bytes, packets::ChatRoomSign(0x00D7, 2000010, 5001, 20, 1, 1, "Lantern fair talk"));
    // The first three numbers are the general rates. The remaining four, 1 500 0 0, form a single
    // group of kind and three rates.
    EXPECT_EQ(script->rules.timed[1].packet.bytes, packets::RateInfo(0x097B, 1500, 1000, 900, {{1, 500, 0, 0}}));

    // What a buying store wants, field by field: the header, then 9 bytes a
    // record (price, count, type, item id).
    const auto store = testserver::ParseZoneScript("at 0 buying-wants 2000070 9002 100 7001 0 3 40\n", &error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->rules.timed.size(), 1u);
    // The bytes are spelled out by hand instead of coming from a builder, so this checks the
    // layout independently. The length of 25 is a 16-byte header (id, length and three 4-byte
    // numbers) plus one 9-byte record. The owner 2000070 is 0x1E84C6, sent low byte first as C6 84
    // 1E 00, and item 7001 is 0x1B59, sent as 59 1B. The line names item, type, count and price,
    // which is the reverse of the record's order.
    EXPECT_EQ(store->rules.timed[0].packet.bytes,
              (Bytes{0x18, 0x08, 25, 0, 0xC6, 0x84, 0x1E, 0, 0x2A, 0x23, 0, 0, 100, 0, 0, 0,  // ids and limit
                     40, 0, 0, 0, 3, 0, 0, 0x59, 0x1B}));
}

// The local world's zone script, parsed.
std::optional<testserver::ZoneScript> LocalZone() {
    // Without QV_SOURCE_DIR the path is taken from the working directory, so the test must then be
    // run from the root of the source tree.
    const char* source = std::getenv("QV_SOURCE_DIR");
    const auto world = platform::ReadTextFile(std::string(source ? source : ".") + "/tools/testserver/local-world.txt");
    if (!world) {
        // ADD_FAILURE records the failure and carries on, so it can be used in a function that
        // returns a value, where the ASSERT macros cannot. Callers get an empty optional and must
        // assert on it before using the zone.
        ADD_FAILURE() << "no local world";
        return std::nullopt;
    }
    std::string error;
    const auto zoneText = testserver::SectionText(*world, "zone", &error);
    // If the section cannot be read, the parse is skipped and the zone stays empty, so the single
    // check below reports a failure of either step.
    auto zone = zoneText ? testserver::ParseZoneScript(*zoneText, &error) : std::nullopt;
    if (!zone) ADD_FAILURE() << error;
    return zone;
}

TEST(ZoneSigns, TheLocalWorldShowsItsSignClanBellRankingAndRates) {
    const auto zone = LocalZone();
    ASSERT_TRUE(zone);
    // The key is the packet id, read from the first two bytes with the low byte first: D7 00 gives
    // 0x00D7.
    std::map<int, uint32_t> firstAt;  // packet id: when it first goes
    for (const testserver::ScriptTimed& t : zone->rules.timed) {
        const Bytes& p = t.packet.bytes;
        // The first entry in list order is kept for each id, and later repeats do not replace it.
        // Packets shorter than two bytes carry no id and are passed over.
        if (p.size() >= 2 && !firstAt.count(p[0] | p[1] << 8)) firstAt[p[0] | p[1] << 8] = t.firstMs;
    }
    // at() throws when the id is absent, which fails the test. The [] operator would insert a time
    // of 0 instead, and the "at most 1000" checks below would then pass for a packet that is never
    // sent.
    EXPECT_EQ(firstAt.at(0x00D7), 20000u);  // the room sign
    EXPECT_EQ(firstAt.at(0x097D), 40000u);  // the ranking
    EXPECT_LE(firstAt.at(0x097B), 1000u);   // the rates at entry
    // For these three ids only their presence on the clock is checked, not their time.
    EXPECT_TRUE(firstAt.count(0x098A) && firstAt.count(0x098E) && firstAt.count(0x01D3));
    EXPECT_LE(firstAt.at(0x0814), 1000u);  // the buying store's sign, from the start
}

// The mileage badge comes when asked for and again on its claim; the storage
// log's three pages (10, 10 and 5 entries) come when asked for, the last
// one saying so, and nothing of either acts on its own.
TEST(ZoneSigns, TheLocalWorldsMileageAndStorageLogComeWhenAsked) {
    const auto zone = LocalZone();
    ASSERT_TRUE(zone);
    // A packet too short to hold an id gives -1, which equals no real id, so it can neither match
    // nor fail a comparison below by accident.
    auto id = [](const Bytes& p) { return p.size() >= 2 ? p[0] | p[1] << 8 : -1; };
    // Timed packets go out without a request, so neither the mileage badge nor a storage log page
    // may be among them.
    for (const testserver::ScriptTimed& t : zone->rules.timed) {
        EXPECT_NE(id(t.packet.bytes), 0x0A15);
        EXPECT_NE(id(t.packet.bytes), 0x09DA);
    }
    std::vector<Bytes> mileage;
    std::vector<std::pair<int, int>> pages;  // result, count
    for (const testserver::ScriptAnswer& a : zone->rules.answers) {
        const Bytes& p = a.packet.bytes;
        if (id(p) == 0x0A15) mileage.push_back(p);
        // Bytes 4 and 5 hold the result and bytes 6 and 7 the entry count, hence the minimum of 8
        // bytes. Only answers to the words "storage log" are counted, whereas the mileage packets
        // above are collected whatever brings them.
        if (id(p) == 0x09DA && p.size() >= 8 && a.said == "storage log") pages.push_back({p[4] | p[5] << 8, p[6] | p[7] << 8});
    }
    // The comparison includes the order of the script's answers: the badge with 12 points comes
    // before the one with 13.
    EXPECT_EQ(mileage, (std::vector<Bytes>{packets::MileageInfo(1, 1, 12, 0), packets::MileageInfo(1, 1, 13, 0)}));
    // Result 0 means that more pages follow and 1 marks the last, so the final page must be the
    // only one with a 1.
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{0, 10}, {0, 10}, {1, 5}}));
}

// Brannock's cellar: saying "cellar" puts the party in the queue at place 2,
// "cellar key" opens it with its limits after the script was read (mission
// three hours, entry two), "cellar cancel" cancels; nothing of it acts on
// its own.
TEST(ZoneSigns, TheLocalWorldsCellarComesWhenAsked) {
    // The parser turns the cellar's limits into clock times while it reads the script. Taking the
    // time on both sides of LocalZone() bounds the moment it used, so the test holds even if a
    // second ticks over during the read.
    const uint32_t before = uint32_t(std::time(nullptr));
    const auto zone = LocalZone();
    const uint32_t after = uint32_t(std::time(nullptr));
    ASSERT_TRUE(zone);
    auto id = [](const Bytes& p) { return p.size() >= 2 ? p[0] | p[1] << 8 : -1; };
    for (const testserver::ScriptTimed& t : zone->rules.timed)
        for (int memorial : {0x02CB, 0x02CC, 0x02CD, 0x02CE}) EXPECT_NE(id(t.packet.bytes), memorial);
    // Packets with the four memorial ids are grouped by the words that bring them, in script
    // order, so that each phrase can be checked for exactly what it sends.
    std::map<std::string, std::vector<Bytes>> said;
    for (const testserver::ScriptAnswer& a : zone->rules.answers)
        if (id(a.packet.bytes) >= 0x02CB && id(a.packet.bytes) <= 0x02CE) said[a.said].push_back(a.packet.bytes);
    // The number of phrases is checked before the lookups because [] on a map adds a missing key
    // with an empty list. With three phrases found and each of the three lookups matching, no
    // other phrase can bring a memorial packet.
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said["cellar"], std::vector<Bytes>{packets::MemorialWaiting("Brannock's Cellar", 2)});
    // Cancelling has no packet builder of its own here: it goes out as a queue place of -1.
    EXPECT_EQ(said["cellar cancel"], std::vector<Bytes>{packets::MemorialPriority(-1)});
    ASSERT_EQ(said["cellar key"].size(), 1u);
    const Bytes& ready = said["cellar key"][0];
    // The 71 bytes are 2 for the id, 61 for the dungeon's name and 4 for each of the two times.
    // The name therefore starts at 2, the mission's end at 63 and the entry's end at 67. This must
    // be asserted first, as the reads below use fixed offsets.
    ASSERT_EQ(ready.size(), 71u);
    // The string is built up to the first zero byte, so this relies on the name being ended by a
    // zero inside its field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ready.data() + 2)), "Brannock's Cellar");
    // The top byte is widened to unsigned before the shift, because a byte of 128 or more moved up
    // 24 places does not fit a signed int.
    auto u32 = [&](size_t at) { return uint32_t(ready[at] | ready[at + 1] << 8 | ready[at + 2] << 16 | uint32_t(ready[at + 3]) << 24); };
    // If the clock read 1000 before the parse and 1001 after it, the mission's end must be 11800
    // or 11801. The entry limit below works the same way with 7200 seconds.
    EXPECT_GE(u32(63), before + 10800);
    EXPECT_LE(u32(63), after + 10800);
    EXPECT_GE(u32(67), before + 7200);
    EXPECT_LE(u32(67), after + 7200);
}

// --- the battleground queues ---

const std::string kQueueFault =
    "line 1: expected: entry-queue \"<battleground>\" <place 1..32767> \"<call>\" \"<map file>\" <x> <y> "
    "(names of 23 bytes at most, the map's 15, cells 0..1023)";

TEST(ZoneEntryQueue, LinesAndTheirFaults) {
    const std::string two = "entry-queue \"reedmarsh\" 1 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n";
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "entry-queue \"q" + std::to_string(i) + "\" 1 \"c\" \"m.gat\" 1 1\n";
    // The second row sits on the limits: names of 23 bytes, a map of 15, place 32767 and cells
    // 1023 and 0. The refused rows step past one limit at a time, with 24, 16, 32768 and 1024, or
    // leave a field empty, missing or not a number.
    const struct {
        std::string script, fault;
    } rows[] = {
        {two, ""},
        {"entry-queue \"" + std::string(23, 'r') + "\" 32767 \"" + std::string(23, 'c') + "\" \"" +
             std::string(15, 'm') + "\" 1023 0\n",
         ""},
        {"entry-queue \"" + std::string(24, 'r') + "\" 1 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 1 \"" + std::string(24, 'c') + "\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 1 \"ferry-bell\" \"" + std::string(16, 'm') + "\" 12 12\n", kQueueFault},
        {"entry-queue \"\" 1 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 0 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 32768 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 1 \"ferry-bell\" \"tarnwick01.gat\" 1024 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" 1 \"ferry-bell\" \"tarnwick01.gat\" 12\n", kQueueFault},
        {"entry-queue \"reedmarsh\" x \"ferry-bell\" \"tarnwick01.gat\" 12 12\n", kQueueFault},
        {two + two, "line 2: entry-queue: \"reedmarsh\" is listed already"},
        {seventeen, "line 17: entry-queue: 16 battlegrounds at most"},
    };
    for (const auto& row : rows) {
        std::string error;
        const auto script = testserver::ParseZoneScript(row.script, &error);
        EXPECT_EQ(script.has_value(), row.fault.empty()) << row.script;
        EXPECT_EQ(error, row.fault) << row.script;
    }
}

// The requests as the client's queue manager writes them: the kind and the
// name in its 24-byte field; the answer with the call's name after it.
Bytes QueueRequest(uint16_t id, const std::string& name, std::optional<uint16_t> kind = {}, std::optional<uint8_t> answer = {},
                   const std::string& call = "") {
    // The parts go in a fixed order: id, kind, answer, name, call. With the optional ones left
    // out, an application is 28 bytes (2 + 2 + 24), a cancel or status request 26, and the
    // player's answer 51 (2 + 1 + 24 + 24).
    Bytes p{uint8_t(id), uint8_t(id >> 8)};
    if (kind) p.insert(p.end(), {uint8_t(*kind), uint8_t(*kind >> 8)});
    if (answer) p.push_back(*answer);
    const auto field = [&](const std::string& text) {
        // Shorter text is filled up with zeros and longer text is cut at 24 bytes. A text of
        // exactly 24 bytes therefore has no closing zero, which one of the steps below makes use
        // of.
        for (size_t i = 0; i < 24; ++i) p.push_back(i < text.size() ? uint8_t(text[i]) : 0);
    };
    field(name);
    // The call's field belongs to the answer request alone; the other requests must end after the
    // name or their size would be wrong.
    if (answer) field(call);
    return p;
}
// Kind 1 applies alone; the steps below also use 2 for a party and 4 for a guild, while 3 is
// refused as unknown.
Bytes Apply(const std::string& name, uint16_t kind = 1) { return QueueRequest(0x08D7, name, kind); }
Bytes Cancel(const std::string& name) { return QueueRequest(0x08DA, name); }
Bytes Status(const std::string& name) { return QueueRequest(0x090A, name); }
// An answer of 1 accepts the call and 2 declines it. Any other value, such as the 3 tried below,
// gets no reply and leaves the player waiting.
Bytes Called(uint8_t answer, const std::string& name, const std::string& call) {
    return QueueRequest(0x08E0, name, std::nullopt, answer, call);
}

// One queue walked through its requests in turn: what each is answered
// with, and the battleground waited for after it.
TEST(ZoneEntryQueue, TheQueueAnswersItsRequestsInTurn) {
    // Two battlegrounds are needed to tell a name that is unknown from one that is listed but not
    // the one being waited for.
    const auto script = testserver::ParseZoneScript(
        "entry-queue \"reedmarsh\" 1 \"ferry-bell\" \"tarnwick01.gat\" 12 12\n"
        "entry-queue \"saltflat\" 3 \"salt-horn\" \"tarnwick02.gat\" 7 9\n");
    ASSERT_TRUE(script);
    // The same object serves all the steps, so each step starts from the state the one before it
    // left. A step added, removed or moved can change what the later ones should expect.
    testserver::ZoneEntryQueues queues(script->entryQueues);
    using packets::QueueApplyResult, packets::QueueCancelResult, packets::QueueError, packets::QueueWaitStatus;
    const std::string full(24, 'z');  // a name filling its field, without a zero
    // Cancel, status and answer requests get code 11 when nothing is waited for and 3 when the
    // name or call does not fit. Applying gives 1 when accepted, 3 for an unknown battleground, 4
    // for an unknown kind and 7 when already waiting. A call can be answered only once a status
    // request has brought it: for saltflat, apply, status and accept end in progress, the map
    // change to 7, 9 and a reset, with nothing waited for.
    const struct {
        const char* what;
        Bytes request;
        std::vector<Bytes> answers;
        const char* waiting;  // after it; null for none
    } steps[] = {
        {"status, waiting for none", Status("reedmarsh"), {QueueError(11, "reedmarsh")}, nullptr},
        {"leave, waiting for none", Cancel("reedmarsh"), {QueueCancelResult(11, "reedmarsh")}, nullptr},
        {"answer, waiting for none", Called(1, "reedmarsh", "ferry-bell"), {QueueError(11, "reedmarsh")}, nullptr},
        {"an unknown battleground", Apply("Reedmarsh Skirmish"), {QueueApplyResult(3, "Reedmarsh Skirmish")}, nullptr},
        {"a name filling the field", Apply(full), {QueueApplyResult(3, full)}, nullptr},
        {"an unknown kind", Apply("reedmarsh", 3), {QueueApplyResult(4, "reedmarsh")}, nullptr},
        {"applied alone", Apply("reedmarsh"), {QueueApplyResult(1, "reedmarsh"), QueueWaitStatus("reedmarsh", 1)}, "reedmarsh"},
        {"applied again", Apply("saltflat", 2), {QueueApplyResult(7, "saltflat")}, "reedmarsh"},
        {"answered before the call", Called(1, "reedmarsh", "ferry-bell"), {QueueError(3, "reedmarsh")}, "reedmarsh"},
        {"status of another", Status("saltflat"), {QueueError(3, "saltflat")}, "reedmarsh"},
        {"leave another", Cancel("saltflat"), {QueueCancelResult(3, "saltflat")}, "reedmarsh"},
        {"status", Status("reedmarsh"),
         {QueueWaitStatus("reedmarsh", 1), packets::QueueEntryRequest("reedmarsh", "ferry-bell")}, "reedmarsh"},
        {"another call's name", Called(1, "reedmarsh", "salt-horn"), {QueueError(3, "reedmarsh")}, "reedmarsh"},
        {"an unknown answer", Called(3, "reedmarsh", "ferry-bell"), {}, "reedmarsh"},
        {"declined", Called(2, "reedmarsh", "ferry-bell"), {packets::QueueReset()}, nullptr},
        {"applied as a guild", Apply("saltflat", 4), {QueueApplyResult(1, "saltflat"), QueueWaitStatus("saltflat", 3)}, "saltflat"},
        {"left", Cancel("saltflat"), {QueueCancelResult(1, "saltflat")}, nullptr},
        {"applied as a party", Apply("saltflat", 2), {QueueApplyResult(1, "saltflat"), QueueWaitStatus("saltflat", 3)}, "saltflat"},
        {"status", Status("saltflat"),
         {QueueWaitStatus("saltflat", 3), packets::QueueEntryRequest("saltflat", "salt-horn")}, "saltflat"},
        {"accepted", Called(1, "saltflat", "salt-horn"),
         {packets::QueueEntryProgress(1, "saltflat", "salt-horn"), packets::MapChange("tarnwick02.gat", 7, 9),
          packets::QueueReset()},
         nullptr},
        {"cut short", Bytes{0xD7, 0x08, 1, 0, 's'}, {}, nullptr},
        {"another request", Bytes{0x7D, 0x00}, {}, nullptr},
    };
    for (const auto& step : steps) {
        // The trace adds the step's name to any failure in this pass, as the checks themselves do
        // not say which step they belong to.
        SCOPED_TRACE(step.what);
        EXPECT_EQ(queues.Answer(step.request), step.answers);
        // This must follow Answer(), since it checks the state left by the request. A null on
        // either side becomes "(none)", so text is compared with text and a null pointer is never
        // read as a string.
        EXPECT_EQ(queues.Waiting() ? queues.Waiting()->name : "(none)", step.waiting ? step.waiting : "(none)");
    }
}

// The local world holds Reedmarsh Skirmish and Saltflat Run, by the names
// its battleground list sends, and no raw queue packet is left in its
// answers or on its clock.
TEST(ZoneEntryQueue, TheLocalWorldsBattlegroundsAnswerTheirQueues) {
    const auto zone = LocalZone();
    ASSERT_TRUE(zone);
    // The list keeps the order of the script's lines, so the names below are checked by position.
    ASSERT_EQ(zone->entryQueues.size(), 2u);
    EXPECT_EQ(zone->entryQueues[0].name, "reedmarsh");
    EXPECT_EQ(zone->entryQueues[1].name, "saltflat");
    auto id = [](const Bytes& p) { return p.size() >= 2 ? p[0] | p[1] << 8 : -1; };
    // The range takes in the queue's replies and also the cancel and answer requests, 0x08DA and
    // 0x08E0; 0x090E lies outside it and is named separately. The -1 of a packet without an id
    // falls in neither.
    const auto isQueuePacket = [&](const Bytes& p) { return (id(p) >= 0x08D8 && id(p) <= 0x08E1) || id(p) == 0x090E; };
    for (const testserver::ScriptAnswer& a : zone->rules.answers) {
        EXPECT_FALSE(isQueuePacket(a.packet.bytes)) << std::hex << id(a.packet.bytes);
        // Here the id is that of the request being answered, not of the packet sent, so this also
        // catches a script answer to 0x08E0 whose own packet is not a queue packet.
        EXPECT_NE(a.id, 0x08E0) << "an answer to the call";
    }
    for (const testserver::ScriptTimed& t : zone->rules.timed) EXPECT_FALSE(isQueuePacket(t.packet.bytes));
    testserver::ZoneEntryQueues queues(zone->entryQueues);
    // The two answers are the result and the place in the queue, as in the walk above.
    EXPECT_EQ(queues.Answer(Apply("reedmarsh")).size(), 2u);
    // The status request has to come before the acceptance, because it brings the call; an
    // acceptance sent earlier is answered with an error.
    EXPECT_EQ(queues.Answer(Status("reedmarsh")).back(), packets::QueueEntryRequest("reedmarsh", "ferry-bell"));
    const auto entered = queues.Answer(Called(1, "reedmarsh", "ferry-bell"));
    ASSERT_EQ(entered.size(), 3u);
    // The map change stands between the entry progress at 0 and the queue's reset at 2.
    EXPECT_EQ(entered[1], packets::MapChange("tarnwick01.gat", 12, 12)) << "to the hollow by the pond";
}

} // namespace
