// The scripted servers' shared lines: at, every and on with their packet
// lines and matches, the zone script's npc blocks, the faults that name
// their line (and keep qv-testserver from starting), and timed packets
// reaching a client over loopback sockets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "packets/actor_effect_packets.h"
#include "packets/appear_packets.h"
#include "packets/character_packets_map.h"
#include "packets/character_packets_params.h"
#include "packets/chat_packets.h"
#include "packets/friend_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/guild_packets.h"
#include "packets/skill_list_packets.h"
#include "packets/mail_packets.h"
#include "packets/name_answer_packets.h"
#include "packets/item_result_packets.h"
#include "platform/core/clock.h"
#include "testserver/char_script.h"
#include "testserver/char_server.h"
#include "testserver/script_rules.h"
#include "testserver/server_script.h"
#include "testserver/test_server.h"
#include "testserver/zone_guilds.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testserver::ParseZoneScript;

// The id is little-endian, so {0x90, 0x00} reads as 0x90. Anything under two bytes gives 0, which
// covers the empty result Next returns on a timeout, so an id check then fails as a plain mismatch
// instead of reading past the end.
uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }

TEST(ScriptRules, EachFormReads) {
    std::string error;
    // Covers top-level lines and an npc block in one script, so the counts below show where the
    // block's lines end up: its at line joins the timed packets, its on line joins the answers,
    // and its appear line goes to the appears.
    const auto script = ParseZoneScript(
        "at 1500 send 8d00 0c00 0102 0304\n"
        "every 250 say 7 \"Ho!\"\n"
        "on 0090 u32@2=110002 @6=01 say-own \"hello\"\n"
        "npc 110002\n"
        "  appear npc 110002 60 15 8 dir 4\n"
        "  on 0x90 u32@2=110002 say 110002 \"Evening.\"\n"
        "  at 2000 appear walk 110002 60 15 8 to 16 8\n"
        "end\n",
        &error);
    ASSERT_TRUE(script) << error;
    const testserver::ScriptRules& rules = script->rules;
    // In script order: the at line, the every line, then the at line inside the block.
    ASSERT_EQ(rules.timed.size(), 3u);
    EXPECT_EQ(rules.timed[0].ms, 1500u);
    EXPECT_FALSE(rules.timed[0].repeats);
    // The spaces between hex groups carry no meaning; the four groups run together into eight
    // bytes in the order written.
    EXPECT_EQ(rules.timed[0].packet.bytes, (Bytes{0x8d, 0, 0x0c, 0, 1, 2, 3, 4}));
    EXPECT_TRUE(rules.timed[1].repeats);
    EXPECT_EQ(testserver::PacketBytes(rules.timed[1].packet), packets::ActorSpeech(7, "Ho!"));
    EXPECT_EQ(Id(rules.timed[2].packet.bytes), 0x7b);
    // The packet keeps the actor it speaks of besides its bytes. The faults about an actor in
    // another npc's block turn on the same id.
    EXPECT_EQ(rules.timed[2].packet.actor, 110002u);

    ASSERT_EQ(rules.answers.size(), 2u);
    // An id is read as hex with or without the 0x prefix: this one was written 0090, the one in
    // the block 0x90.
    EXPECT_EQ(rules.answers[0].id, 0x90);
    ASSERT_EQ(rules.answers[0].matches.size(), 2u);
    EXPECT_EQ(rules.answers[0].matches[0].offset, 2u);
    // 110002 is 0x0001ADB2, and a u32 match is stored as its little-endian bytes, so it can be
    // compared with the request in the same way as the raw @6=01 match.
    EXPECT_EQ(rules.answers[0].matches[0].bytes, (Bytes{0xb2, 0xad, 0x01, 0x00}));
    EXPECT_EQ(rules.answers[0].matches[1].bytes, Bytes{0x01});
    // The block's appear line is an appear line like any other.
    ASSERT_EQ(script->appears.size(), 1u);
    // Only the standing npc counts here. The walk inside the block has a time in front of it, so
    // it is a timed packet (id 0x7b) and not part of the opening appears.
    EXPECT_EQ(script->appears[0].packet, 0x7c);
}

TEST(ScriptRules, AnswersGoOutForTheRequestsTheirMatchesHold) {
    std::string error;
    // The five rules overlap on purpose of the table below: every rule whose matches all hold must
    // answer, in script order, and not just the first. The fourth is written "on 90" and still
    // means 0x90, since ids are hex without a prefix too.
    const auto script = testserver::ParseScript(
        "on 0090 u32@2=110002 send 0100\n"
        "on 0090 u32@2=110003 send 0200\n"
        "on 0x90 @6=01 send 0300\n"
        "on 90 u8@6=2 u16@7=0x0504 send 0400\n"
        "on 0090 send 0500\n",
        &error);
    ASSERT_TRUE(script) << error;
    // In the second request bytes 2 to 5 are 110003, byte 6 is 2 and bytes 7 and 8 are 04 05,
    // which is 0x0504 little-endian, so rules 2, 4 and 5 answer. With the last byte gone the u16
    // at 7 would need nine bytes and has eight, so rule 4 drops out. A field beyond the end counts
    // as no match, not as a fault.
    const struct {
        Bytes request;
        std::vector<Bytes> answers;
    } cases[] = {
        {{0x90, 0, 0xb2, 0xad, 1, 0, 1}, {{1, 0}, {3, 0}, {5, 0}}},
        {{0x90, 0, 0xb3, 0xad, 1, 0, 2, 4, 5}, {{2, 0}, {4, 0}, {5, 0}}},
        {{0x90, 0, 0xb3, 0xad, 1, 0, 2, 4}, {{2, 0}, {5, 0}}},  // too short for the field at 7
        {{0x90, 0, 0xf2}, {{5, 0}}},                            // too short for any field
        {{0x91, 0, 0xb2, 0xad, 1, 0, 1}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(testserver::Answers(script->rules, c.request), c.answers);
}

// A name request answered with the name of the actor it asks for; a name
// that would not fit its 24-byte field is refused.
TEST(ScriptRules, ActorNameAnswersItsRequest) {
    std::string error;
    const auto script = testserver::ParseScript("on 0x94f u32@2=2000077 actor-name 2000077 \"Brannoc Vell\"\n", &error);
    ASSERT_TRUE(script) << error;
    // 0x94f travels as 4f 09, and 2000077 is 0x1E84CD, hence cd 84 1e 00.
    EXPECT_EQ(testserver::Answers(script->rules, {0x4f, 0x09, 0xcd, 0x84, 0x1e, 0x00}),
              std::vector<Bytes>{packets::ActorName(2000077, "Brannoc Vell")});
    // One higher, 2000078, is another actor, so the rule stays silent.
    EXPECT_TRUE(testserver::Answers(script->rules, {0x4f, 0x09, 0xce, 0x84, 0x1e, 0x00}).empty());
    // A missing name, an empty one and one of exactly 24 characters are refused. The last would
    // fill the whole field, so a full field already counts as too long.
    for (const char* line : {"at 0 actor-name 7\n", "at 0 actor-name 7 \"\"\n",
                             "at 0 actor-name 7 \"A name of twenty-four by\"\n"}) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        // Looks only for the start of the usage text, so the words after it may change without
        // breaking this test.
        EXPECT_NE(error.find("expected: actor-name"), std::string::npos) << error;
    }
}

// An item obtained (0x0990) as a packet line, and the answers to talking
// to one NPC.
TEST(ScriptRules, ItemGainAndContactLines) {
    std::string error;
    const auto script = testserver::ParseScript(
        "on-contact 110002 item-gain 2 7001 1\n"
        "on-contact 110003 item-gain 4 7101 1 type 5\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The first line gives no type, so the type stays at the struct's default here. That pins what
    // leaving out "type <n>" means.
    packets::GainedItem tart;
    tart.index = 2;
    tart.itemId = 7001;
    tart.count = 1;
    // Copied from the first item so that the count of 1 carries over; only the index, the item id
    // and the type differ.
    packets::GainedItem sword = tart;
    sword.index = 4;
    sword.itemId = 7101;
    sword.type = 5;
    // Two 0x90 requests that differ only in the npc id at offset 2, 110002 against 110003, so each
    // must bring its own item and not the other's.
    const Bytes contactKeeper = {0x90, 0, 0xb2, 0xad, 1, 0, 1}, contactOther = {0x90, 0, 0xb3, 0xad, 1, 0, 1};
    EXPECT_EQ(testserver::Answers(script->rules, contactKeeper),
              std::vector<Bytes>{packets::ItemGained(0x0990, tart)});
    EXPECT_EQ(testserver::Answers(script->rules, contactOther),
              std::vector<Bytes>{packets::ItemGained(0x0990, sword)});
    // In turn: no count, an index of 70000 that does not fit 16 bits, a word other than "type",
    // and a type of 300 that does not fit 8 bits. A number out of range gets the same usage
    // message as a missing word.
    for (const char* bad : {"at 0 item-gain 2 7001\n", "at 0 item-gain 70000 7001 1\n",
                            "at 0 item-gain 2 7001 1 kind 5\n", "at 0 item-gain 2 7001 1 type 300\n"}) {
        EXPECT_FALSE(testserver::ParseScript(bad, &error)) << bad;
        EXPECT_EQ(error, "line 1: expected: item-gain <index> <item id> <count> [type <n>]") << bad;
    }
    // An npc id of 0 is refused like a malformed line.
    EXPECT_FALSE(testserver::ParseScript("on-contact 0 send 0100\n", &error));
    EXPECT_EQ(error, "line 1: expected: on-contact <npc id> <packet line>");
}

// A line the user says picks its own answers: the words after the
// speaker's name must be the whole text; a map move is the map change.
TEST(ScriptRules, OnSayAnswersOnlyItsWordsAndMapMoveMovesTheUser) {
    std::string error;
    const auto script = testserver::ParseScript(
        "on-say \"rest\" send 8000 81841e00 01\n"
        "on-say \"home\" map-move \"tarnwick01.gat\" 18 10\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The bytes of the first line's send: id 0x80, then 2000001 (0x1E8481) little-endian, then 1.
    const Bytes death = {0x80, 0, 0x81, 0x84, 0x1e, 0, 1};
    // The text is compared both with a "name : " in front and without it. Words before or after
    // the wanted ones spoil the match, and an empty text after the name matches neither line.
    const struct {
        std::string line;
        std::vector<Bytes> answers;
    } cases[] = {
        {"Isel : rest", {death}},
        {"rest", {death}},
        {"Isel : home", {packets::MapChange("tarnwick01.gat", 18, 10)}},
        {"Isel : rest now", {}},
        {"Isel : I rest", {}},
        {"Isel : ", {}},
    };
    // The 5 added to the length counts the id, the length field itself and the closing zero: "Isel
    // : rest" has 11 characters, so the packet is 16 bytes. Only the low length byte is filled in,
    // so a case line may have 250 characters at most.
    for (const auto& c : cases) {
        // The user's spoken line (0x00F3): its length, the text and its zero.
        Bytes spoken = {0xF3, 0x00, uint8_t(c.line.size() + 5), 0x00};
        spoken.insert(spoken.end(), c.line.begin(), c.line.end());
        spoken.push_back(0);
        EXPECT_EQ(testserver::Answers(script->rules, spoken), c.answers) << c.line;
    }
    // Empty words are refused when the script is read, so no rule can be bound to a line without
    // text.
    for (const char* bad : {"on-say \"\" send 0100\n", "on-say\n"}) {
        EXPECT_FALSE(testserver::ParseScript(bad, &error)) << bad;
        EXPECT_EQ(error, "line 1: expected: on-say \"<text>\" <packet line>") << bad;
    }
    // One line lacks the y, the other has a y of 70000, which does not fit 16 bits.
    for (const char* bad : {"at 0 map-move \"a.gat\" 18\n", "at 0 map-move \"a.gat\" 18 70000\n"}) {
        EXPECT_FALSE(testserver::ParseScript(bad, &error)) << bad;
        EXPECT_EQ(error, "line 1: expected: map-move \"<map file>\" <x> <y>") << bad;
    }
}

// A spoken "effect <n>" is answered with effect n on the line's actor; other
// words, and numbers that are not plain digits, get nothing.
TEST(ScriptRules, OnSayEffectAnswersTheSpokenEffectOnItsActor) {
    std::string error;
    // Unlike on-say this form takes no packet line: the actor is fixed by the script and the
    // effect number comes from what the user says.
    const auto script = testserver::ParseScript("on-say-effect 110040\n", &error);
    ASSERT_TRUE(script) << error;
    // The limit lies between 99999, which is answered, and 100000, which is not. Zero is a valid
    // effect. A sign, a trailing letter, a missing number or "effects" for "effect" gives no
    // answer at all, not an answer with effect 0.
    const struct {
        std::string line;
        std::vector<Bytes> answers;
    } cases[] = {
        {"Rowan : effect 500", {packets::ActorEffect(110040, 500)}},
        {"effect 1082", {packets::ActorEffect(110040, 1082)}},
        {"Rowan : effect 0", {packets::ActorEffect(110040, 0)}},
        {"Rowan : effect 99999", {packets::ActorEffect(110040, 99999)}},
        {"Rowan : effect 100000", {}},
        {"Rowan : effect -5", {}},
        {"Rowan : effect 5x", {}},
        {"Rowan : effect ", {}},
        {"Rowan : effects 500", {}},
        {"Rowan : hello", {}},
    };
    for (const auto& c : cases) {
        Bytes spoken = {0xF3, 0x00, uint8_t(c.line.size() + 5), 0x00};
        spoken.insert(spoken.end(), c.line.begin(), c.line.end());
        spoken.push_back(0);
        EXPECT_EQ(testserver::Answers(script->rules, spoken), c.answers) << c.line;
    }
    // The last one is refused for its extra words, since the rule already makes its own packet.
    for (const char* bad : {"on-say-effect\n", "on-say-effect 0\n", "on-say-effect 12 send 0100\n"}) {
        EXPECT_FALSE(testserver::ParseScript(bad, &error)) << bad;
        EXPECT_EQ(error, "line 1: expected: on-say-effect <actor id>") << bad;
    }
}

// A guild line answers the emblem request of its guild only, with the
// emblem drawn under its file name; friend lines make one friend list sent
// at the start; faults name their line.
TEST(ScriptRules, GuildAndFriendLines) {
    std::string error;
    const auto script = testserver::ParseScript(
        "guild 7001 \"Lanternwatch\" emblem 2 lantern.ebm\n"
        "friend 2000020 \"Tamsin Weir\"\n"
        "friend 2000021 \"Hob Reedley\"\n"
        "at 20000 friend-state 2000020 1\n",
        &error);
    ASSERT_TRUE(script) << error;
    // 7001 is 0x1B59, sent as 59 1b 00 00 after the id 0x0151; 5a 1b is guild 7002, for which the
    // script has no line.
    const Bytes askLanternwatch = {0x51, 0x01, 0x59, 0x1b, 0, 0}, askOther = {0x51, 0x01, 0x5a, 0x1b, 0, 0};
    // The expected packet draws the emblem through the same WriterEmblem the name is looked up in,
    // so the test checks guild, version and pairing rather than the picture's bytes.
    EXPECT_EQ(testserver::Answers(script->rules, askLanternwatch),
              std::vector<Bytes>{packets::GuildEmblem(7001, 2, *testserver::WriterEmblem("lantern.ebm"))});
    EXPECT_TRUE(testserver::Answers(script->rules, askOther).empty());
    // Four script lines but two timed packets: the guild line is an answer, the two friend lines
    // fold into one list, and friend-state is the second.
    ASSERT_EQ(script->rules.timed.size(), 2u);
    // A friend line gives a single id, which fills both id fields of its entry; friend-state does
    // the same below.
    EXPECT_EQ(script->rules.timed[0].packet.bytes,
              packets::FriendList(std::vector<packets::FriendEntry>{{2000020, 2000020, "Tamsin Weir"},
                                                                    {2000021, 2000021, "Hob Reedley"}}));
    EXPECT_EQ(script->rules.timed[1].packet.bytes, packets::FriendOnline(2000020, 2000020, 1));
    // An emblem name without a drawing has its own message, while a guild id or version of 0 falls
    // back to the usage text. A friend state of 2 is refused.
    const std::pair<const char*, const char*> faults[] = {
        {"guild 7001 \"Lanternwatch\" emblem 2 moon.ebm\n", "line 1: no emblem is drawn under the name moon.ebm"},
        {"guild 0 \"Lanternwatch\" emblem 2 lantern.ebm\n", "line 1: expected: guild <id> \"<name>\" emblem <version> <file>"},
        {"guild 7001 \"Lanternwatch\" emblem 0 lantern.ebm\n", "line 1: expected: guild <id> \"<name>\" emblem <version> <file>"},
        {"friend 2000020\n", "line 1: expected: friend <id> \"<name>\""},
        {"at 0 friend-state 2000020 2\n", "line 1: expected: friend-state <id> <state>"},
    };
    for (const auto& [line, fault] : faults) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        EXPECT_EQ(error, fault) << line;
    }
}

// The user's guild lines answer the guild requests they are bound to: the
// founding refused then an invitation, the join accepted as three packets,
// the member tab's requests by kind (positions before members), and leaving
// with the reason the request carries; faults name their line.
TEST(ScriptRules, OwnGuildLinesAnswerTheGuildRequests) {
    std::string error;
    const auto script = testserver::ParseScript(
        "on 0x165 guild-found-refused\n"
        "on 0x165 guild-invite 7001 \"Lanternwatch\"\n"
        "on 0x16b u32@6=1 guild-joined 7001 1 16 0 1 \"Lanternwatch\"\n"
        "on 0x14f u32@2=0 guild-info 7001 \"Lanternwatch\" \"Corwen Ashby\" 3 16 14\n"
        "on 0x14f u32@2=1 guild-positions 0 \"Master\" 2 \"Lamplighter\"\n"
        "on 0x14f u32@2=1 guild-members \"Corwen Ashby\" 2000010 150010 0 1 0 24 1 3 "
        "\"Elsie Marrow\" 2000030 150030 2 0 4 11 0 5\n"
        "on 0x159 guild-left \"Rowan Fieldmarch\"\n",
        &error);
    ASSERT_TRUE(script) << error;
    // Pads a request with zeros up to its full size. The size matters as well as the content: a
    // request cut short can go unanswered, as the 20-byte leave below shows.
    auto ask = [](Bytes head, size_t size) {
        head.resize(size, 0);
        return head;
    };
    // Two lines bound to the same request both answer, in script order, so one request brings the
    // refusal and then the invitation.
    EXPECT_EQ(testserver::Answers(script->rules, ask({0x65, 0x01}, 30)),
              (std::vector<Bytes>{packets::GuildResult(0x0167, 2), packets::GuildInvitation(7001, "Lanternwatch")}));
    // The three packets of a join are expected as one run of bytes in a single answer, not as
    // three answers. The order is result, membership, tab mask.
    Bytes joined = packets::GuildResult(0x0169, 2);
    for (const Bytes& more : {packets::GuildMembership(7001, 1, 16, false, "Lanternwatch"), packets::GuildTabMask(1)})
        joined.insert(joined.end(), more.begin(), more.end());
    // After the id come guild 7001 and then a u32 of 1 at offset 6, which the u32@6=1 match waits
    // for.
    EXPECT_EQ(testserver::Answers(script->rules, {0x6b, 0x01, 0x59, 0x1b, 0, 0, 1, 0, 0, 0}), std::vector<Bytes>{joined});
    // The same request with 0 at offset 6 does not match, so no membership is sent.
    EXPECT_TRUE(testserver::Answers(script->rules, {0x6b, 0x01, 0x59, 0x1b, 0, 0, 0, 0, 0, 0}).empty());
    packets::GuildInfoFields info;
    info.guildId = 7001;
    // The line gives 3 members, 16 at most and an average level of 14, which land in the second to
    // fourth places. The first place, the guild's level, is 1 when the line has no "level" word,
    // and the other optional numbers are 0.
    info.numbers = {1, 3, 16, 14, 0, 0, 0, 0, 0};
    info.name = "Lanternwatch";
    info.masterName = "Corwen Ashby";
    EXPECT_EQ(testserver::Answers(script->rules, {0x4f, 0x01, 0, 0, 0, 0}), std::vector<Bytes>{packets::GuildInfo(info)});
    // The master's positionId is left at its default, which has to equal the 0 written in the
    // script.
    packets::GuildPositionFields master, lamplighter;
    master.name = "Master";
    lamplighter.positionId = 2;
    lamplighter.name = "Lamplighter";
    packets::GuildMemberFields corwen, elsie;
    corwen.accountId = 2000010, corwen.charId = 150010, corwen.name = "Corwen Ashby";
    corwen.shorts = {3, 0, 1, 0, 24};
    corwen.longs = {0, 1, 0};
    elsie.accountId = 2000030, elsie.charId = 150030, elsie.name = "Elsie Marrow";
    // Elsie's numbers 2 0 4 11 0 5 differ from one another more than Corwen's, so a swapped pair
    // shows up here: head 5, sex 0, job 4 and level 11 in the shorts, position 2 last in the
    // longs.
    elsie.shorts = {5, 0, 0, 4, 11};
    elsie.longs = {0, 0, 2};
    EXPECT_EQ(testserver::Answers(script->rules, {0x4f, 0x01, 1, 0, 0, 0}),
              (std::vector<Bytes>{packets::GuildPositionNames({master, lamplighter}), packets::GuildMembers({corwen, elsie})}));
    // The reason starts at offset 14 and runs to the end of the 54 bytes, so it has 40 bytes. The
    // zeros from the padding end the text.
    Bytes leave = ask({0x59, 0x01}, 54);
    const std::string reason = "Off to the ferry";
    std::copy(reason.begin(), reason.end(), leave.begin() + 14);
    EXPECT_EQ(testserver::Answers(script->rules, leave),
              std::vector<Bytes>{packets::GuildMemberGone(0x015A, "Rowan Fieldmarch", reason)});
    // At 20 bytes the reason field is cut off, and the answer is left out altogether instead of
    // being sent with a partial reason.
    EXPECT_TRUE(testserver::Answers(script->rules, ask({0x59, 0x01}, 20)).empty());
    // guild-left copies its reason out of the request, so it is refused under another request id
    // and on a timed line, which has no request at all. The two member faults are an on-line flag
    // of 2 and a member without the last number, the head.
    const std::pair<const char*, const char*> faults[] = {
        {"on 0x165 guild-found-refused 2\n", "line 1: expected: guild-found-refused (no more words)"},
        {"on 0x165 guild-invite 0 \"Lanternwatch\"\n", "line 1: expected: guild-invite <guild id> \"<guild name>\""},
        {"on 0x16b guild-joined 7001 1 16 2 1 \"Lanternwatch\"\n",
         "line 1: expected: guild-joined <guild id> <emblem version> <rights> <master 0|1> <tab mask> \"<guild name>\""},
        {"on 0x14f guild-positions 0\n", "line 1: expected: guild-positions <id> \"<name>\" [<id> \"<name>\"]..."},
        {"on 0x14f guild-members \"Corwen Ashby\" 2000010 150010 0 2 0 24 1 3\n",
         "line 1: expected: guild-members \"<name>\" <account id> <character id> <position> <on line 0|1> <job> <level> "
         "<sex> <head> [...]"},
        {"on 0x14f guild-members \"Corwen Ashby\" 2000010 150010 0 1 0 24 1\n",
         "line 1: expected: guild-members \"<name>\" <account id> <character id> <position> <on line 0|1> <job> <level> "
         "<sex> <head> [...]"},
        {"on 0x165 guild-left \"Rowan Fieldmarch\"\n", "line 1: guild-left stands only in an answer to 0x159"},
        {"at 0 guild-left \"Rowan Fieldmarch\"\n", "line 1: guild-left stands only in an answer to 0x159"},
    };
    for (const auto& [line, fault] : faults) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        EXPECT_EQ(error, fault) << line;
    }
}

// The position and expelled tabs' requests (kinds 2 and 4) are answered by
// the rights table and the expelled list; faults name their line.
TEST(ScriptRules, GuildTabLinesAnswerTheirKinds) {
    std::string error;
    const auto script = testserver::ParseScript(
        "on 0x14f u32@2=2 guild-position-rights 0 273 1 0 2 1 3 10\n"
        "on 0x14f u32@2=4 guild-expelled \"Garrick Fenn\" \"Took the lamp oil\"\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The rights line has no names, so the expected entries carry empty ones. Each group of four
    // numbers is one entry: 2 1 3 10 is position 2 with rights 1, rank 3 and share 10.
    EXPECT_EQ(testserver::Answers(script->rules, {0x4f, 0x01, 2, 0, 0, 0}),
              std::vector<Bytes>{packets::GuildPositions({{0, 273, 1, 0, ""}, {2, 1, 3, 10, ""}})});
    EXPECT_EQ(testserver::Answers(script->rules, {0x4f, 0x01, 4, 0, 0, 0}),
              std::vector<Bytes>{packets::GuildBanList({{"Garrick Fenn", "Took the lamp oil"}})});
    // Entries must be whole, a share may not pass 100 (101 is refused), and a reason of 40
    // characters is already too long.
    const std::pair<const char*, const char*> faults[] = {
        {"on 0x14f guild-position-rights 0 273 1\n", "line 1: expected: guild-position-rights <id> <rights> <rank> <share> [...]"},
        {"on 0x14f guild-position-rights 0 273 1 101\n", "line 1: expected: guild-position-rights <id> <rights> <rank> <share> [...]"},
        {"on 0x14f guild-expelled \"Tamsin Reedcut\"\n", "line 1: expected: guild-expelled \"<name>\" \"<reason>\" [...]"},
        {"on 0x14f guild-expelled \"Tamsin\" \"0123456789012345678901234567890123456789\"\n",
         "line 1: expected: guild-expelled \"<name>\" \"<reason>\" [...]"},
    };
    for (const auto& [line, fault] : faults) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        EXPECT_EQ(error, fault) << line;
    }
}

// A master's guild lines: char= binds an answer to the character in the
// zone; the information with its options, the related guilds, the skills
// and the membership of a character already in the guild; the upload, the
// positions and the notice come back from the requests themselves, and
// only to them. Faults name their line.
TEST(ScriptRules, MastersGuildLinesAnswerTheirCharacter) {
    std::string error;
    const auto script = testserver::ParseScript(
        "on 0x14d char=160002 guild-member-of 7101 1 17 1 255 \"Reed Lantern\"\n"
        "on 0x14f u32@2=0 char=160002 guild-info 7101 \"Reed Lantern\" \"Isel Brookhollow\" 3 16 18 level 2 exp 420 "
        "points 35 standing 30 20 emblem 1\n"
        "on 0x14f u32@2=0 char=160002 guild-allies \"Lanternwatch\" 7001 0 \"Mire Crows\" 7301 1\n"
        "on 0x14f u32@2=3 guild-skills 2 10004 4 1 20 1 10002 0 0 0 0\n"
        "on 0x153 char=160002 guild-emblem-upload 7101 2\n"
        "on 0x161 guild-positions-echo\n"
        "on 0x16e guild-notice-echo\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& rules = script->rules;
    // The answer joins the membership and the tab mask into one run of bytes, as the join answer
    // does, but without a result packet in front.
    Bytes membership = packets::GuildMembership(7101, 1, 17, true, "Reed Lantern");
    const Bytes tabs = packets::GuildTabMask(255);
    membership.insert(membership.end(), tabs.begin(), tabs.end());
    // Character 0 stands for a call in which no character is known; a line with char= must not
    // answer it either.
    const struct {
        uint32_t character;
        size_t answers;
    } rights[] = {{160002, 1}, {160001, 0}, {0, 0}};
    for (const auto& c : rights) {
        // The last argument is the character the char= words are compared with.
        const auto answers = testserver::Answers(rules, {0x4d, 0x01}, {}, c.character);
        // Must be an ASSERT, since answers[0] is read right after it and would not exist if the
        // count were wrong.
        ASSERT_EQ(answers.size(), c.answers) << c.character;
        if (c.answers) EXPECT_EQ(answers[0], membership);
    }
    packets::GuildInfoFields info;
    info.guildId = 7101;
    // With all options given the places are level 2, members 3, most 16, average level 18, exp
    // 420, a 0 the line has no word for, points 35, and standing 30 and 20. The emblem version has
    // a field of its own.
    info.numbers = {2, 3, 16, 18, 420, 0, 35, 30, 20};
    info.emblemVersion = 1;
    info.name = "Reed Lantern";
    info.masterName = "Isel Brookhollow";
    // Both the information and the allies are bound to kind 0, so a single request brings the two
    // packets in the order of their lines.
    EXPECT_EQ(testserver::Answers(rules, {0x4f, 0x01, 0, 0, 0, 0}, {}, 160002),
              (std::vector<Bytes>{packets::GuildInfo(info),
                                  packets::GuildRelations({{0, 7001, "Lanternwatch"}, {1, 7301, "Mire Crows"}})}));
    // After the 2 skill points each group of five is skill id, use type, level, sp and raisable.
    // The second skill is all zeros after its id, so the fields not set here rely on their
    // defaults being zero.
    packets::SkillEntryArgs raised, unlisted;
    raised.skillId = 10004, raised.type = 4, raised.level = 1, raised.spCost = 20, raised.upgradable = 1;
    unlisted.skillId = 10002, unlisted.type = 0, unlisted.level = 0;
    // Asked as 160001 on purpose of the contrast: this line has no char=, so it answers whichever
    // character asks.
    EXPECT_EQ(testserver::Answers(rules, {0x4f, 0x01, 3, 0, 0, 0}, {}, 160001),
              std::vector<Bytes>{packets::GuildSkillList(2, {raised, unlisted})});
    // The upload: its bytes come back as the guild's emblem of version 2.
    const Bytes emblem = {0x78, 0x9c, 1, 2, 3};
    // The length counts its own four-byte head too: 4 + 5 = 9.
    Bytes upload = {0x53, 0x01, uint8_t(4 + emblem.size()), 0};
    upload.insert(upload.end(), emblem.begin(), emblem.end());
    EXPECT_EQ(testserver::Answers(rules, upload, {}, 160002), std::vector<Bytes>{packets::GuildEmblem(7101, 2, emblem)});
    // A bare head with length 4 holds no emblem, so nothing is sent back.
    EXPECT_TRUE(testserver::Answers(rules, {0x53, 0x01, 4, 0}, {}, 160002).empty());  // no bytes
    // Two positions set: the same entries come back as 0x0174.
    packets::GuildPositionFields warden{1, 0x11, 2, 10, "Warden"}, wick{3, 0, 4, 0, "Wick"};
    // The request and the answer share one layout, so the request is made from the answer packet
    // by changing only its id: the low byte goes from 0x74 to 0x61 and the high byte 0x01 stays.
    Bytes edits = packets::GuildPositionsChanged({warden, wick});
    edits[0] = 0x61;
    EXPECT_EQ(testserver::Answers(rules, edits), std::vector<Bytes>{packets::GuildPositionsChanged({warden, wick})});
    // Dropping a byte and then writing the new length keeps the packet consistent with its own
    // head. What remains wrong is only the last entry, which no longer has its full size.
    edits.pop_back();
    edits[2] = uint8_t(edits.size());
    EXPECT_TRUE(testserver::Answers(rules, edits).empty());  // a cut entry
    Bytes notice = {0x6e, 0x01, 0xAD, 0x1B, 0, 0};
    // The 186 bytes are the six-byte head, 60 bytes of subject from offset 6 and 120 bytes of body
    // from offset 66, zero-filled so that both texts end.
    notice.resize(186, 0);
    // The body ends in a space, which the expected packet carries as well, so the text is to be
    // echoed as it came.
    const std::string subject = "Ferry day", body = "Bring lanterns ";
    std::copy(subject.begin(), subject.end(), notice.begin() + 6);
    std::copy(body.begin(), body.end(), notice.begin() + 66);
    EXPECT_EQ(testserver::Answers(rules, notice), std::vector<Bytes>{packets::GuildNotice(subject, body)});
    // An echo or upload line needs the request it takes its content from, so it is refused under
    // another id or on a timed line. Options must be complete too: "standing" takes two numbers,
    // and one is a fault.
    const std::pair<const char*, const char*> faults[] = {
        {"on 0x14d char=0 guild-member-of 7101 1 17 1 255 \"Reed Lantern\"\n",
         "line 1: bad match char=0 (char=<character id>, once)"},
        {"on 0x14d guild-member-of 7101 1 17 2 255 \"Reed Lantern\"\n",
         "line 1: expected: guild-member-of <guild id> <emblem version> <rights> <master 0|1> <tab mask> \"<guild name>\""},
        {"on 0x14f guild-allies \"Lanternwatch\" 7001 2\n",
         "line 1: expected: guild-allies \"<name>\" <guild id> <kind 0|1> [...]"},
        {"on 0x14f guild-skills 2 10004 4 1 20\n",
         "line 1: expected: guild-skills <points> <skill id> <use type> <level> <sp> <raisable 0|1> [...]"},
        {"on 0x14f guild-info 7101 \"Reed Lantern\" \"Isel Brookhollow\" 3 16 18 standing 30\n",
         "line 1: expected: guild-info <guild id> \"<guild name>\" \"<master>\" <members> <most members> <average level> "
         "[level <n>] [exp <n>] [points <n>] [standing <x> <y>] [emblem <version>]"},
        {"on 0x14f guild-emblem-upload 7101 2\n", "line 1: this guild answer stands only in an answer to 0x153"},
        {"at 0 guild-notice-echo\n", "line 1: this guild answer stands only in an answer to 0x16e"},
    };
    for (const auto& [line, fault] : faults) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        EXPECT_EQ(error, fault) << line;
    }
}

// Each mail-from line is the next mail and answers the read request of its
// id only; new-mail and guild-online send their notices; faults name their line.
TEST(ScriptRules, MailAndGuildOnlineLines) {
    std::string error;
    const auto script = testserver::ParseScript(
        "mail-from \"Corwen Ashby\" \"Lamp oil\" \"Two flasks.\"\n"
        "mail-from \"Tamsin Weir\" \"\" \"Hello.\"\n"
        "at 8000 new-mail 2 \"\" \"Tamsin Weir\"\n"
        "at 9000 guild-online 2000010 150010 1\n",
        &error);
    ASSERT_TRUE(script) << error;
    // Mail ids are not written in the script: they count from 1 in line order, so the second
    // mail-from is mail 2. Its title is empty in the script and is left at the default here.
    packets::MailContent tamsin;
    tamsin.mailId = 2;
    tamsin.sender = "Tamsin Weir";
    tamsin.text = "Hello.";
    EXPECT_EQ(testserver::Answers(script->rules, {0x41, 0x02, 2, 0, 0, 0}),
              std::vector<Bytes>{packets::MailContentPacket(tamsin)});
    // There are two mails, so a request for id 3 finds nothing.
    EXPECT_TRUE(testserver::Answers(script->rules, {0x41, 0x02, 3, 0, 0, 0}).empty());
    // The mail-from lines wait for a request and add nothing to the timed packets; only the two at
    // lines do.
    ASSERT_EQ(script->rules.timed.size(), 2u);
    EXPECT_EQ(script->rules.timed[0].packet.bytes, packets::NewMail(2, "", "Tamsin Weir"));
    EXPECT_EQ(script->rules.timed[1].packet.bytes, packets::GuildMemberOnline(2000010, 150010, 1));
    // An empty sender is refused although an empty title is accepted above. A mail id of 0 is
    // refused too, in keeping with ids that start at 1.
    const std::pair<const char*, const char*> faults[] = {
        {"mail-from \"\" \"Lamp oil\" \"Two flasks.\"\n",
         "line 1: expected: mail-from \"<name>\" \"<title>\" \"<text>\" (a name of 23 bytes at most, a title of 39, "
         "a text of 1000)"},
        {"at 0 new-mail 0 \"Lamp oil\" \"Corwen Ashby\"\n", "line 1: expected: new-mail <mail id> \"<title>\" \"<sender>\""},
        {"at 0 guild-online 2000010 150010 2\n", "line 1: expected: guild-online <account id> <character id> <state>"},
    };
    for (const auto& [line, fault] : faults) {
        EXPECT_FALSE(testserver::ParseScript(line, &error)) << line;
        EXPECT_EQ(error, fault) << line;
    }
}

// The character's parameters: the 32-bit ones as 0x00B1, the others as
// 0x00B0, negative values too.
TEST(ScriptRules, AParamLineSendsItsParameterPacket) {
    // The packet is chosen by the parameter's type and not by the size of its value: 860 would fit
    // 16 bits, yet type 1 still goes out in the 32-bit form.
    const struct {
        std::string line;
        Bytes packet;
    } cases[] = {
        {"at 0 param 20 1500\n", packets::Param32Change(20, 1500)},
        {"at 0 param 1 860\n", packets::Param32Change(1, 860)},
        {"at 0 param 5 120\n", packets::ParamChange(5, 120)},
        {"at 0 param 60 -61\n", packets::ParamChange(60, -61)},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = ParseZoneScript(c.line, &error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->rules.timed.size(), 1u);
        EXPECT_EQ(script->rules.timed[0].packet.bytes, c.packet) << c.line;
    }
    // The type must fit 16 bits, which 70000 does not, and the value must be a number.
    for (const char* bad : {"at 0 param 5\n", "at 0 param 70000 1\n", "at 0 param 5 many\n"}) {
        std::string error;
        EXPECT_FALSE(ParseZoneScript(bad, &error)) << bad;
        EXPECT_EQ(error, "line 1: expected: param <type> <value>") << bad;
    }
}

TEST(ScriptRules, FaultsNameTheirLine) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"tick 5\nat soon send 00\n", "line 2: expected: at <ms> <packet line>"},
        {"every 50 send 00\n", "line 1: every takes 100 to 86400000 ms"},
        {"at 100\n", "line 1: a packet line must follow"},
        {"at 100 shout \"x\"\n", "line 1: unknown packet line shout"},
        {"at 100 send 0\n", "line 1: expected: send <hex bytes>"},
        {"at 100 say 7 \"{line}\"\n", "line 1: {line} stands only in an answer to 0xf3"},
        {"on 10000 send 00\n", "line 1: expected: on <id> [<match>...] <packet line>"},
        {"on 90 u24@2=1 send 00\n",
         "line 1: bad match u24@2=1 (@<offset>=<hex bytes> or u8|u16|u32@<offset>=<n>)"},
        {"on 90 u8@2=256 send 00\n",
         "line 1: bad match u8@2=256 (@<offset>=<hex bytes> or u8|u16|u32@<offset>=<n>)"},
        {"on 90 @2=1 send 00\n", "line 1: bad match @2=1 (@<offset>=<hex bytes> or u8|u16|u32@<offset>=<n>)"},
        {"on 90 appear stand 7 1002 20\n", "line 1: expected: appear <kind> <id> <job> <x> <y> [field <n>]..."},
        {"\nnpc 7\nappear npc 7 60 1 1\n", "line 2: npc 7 has no end"},
        {"npc 7\nnpc 8\n", "line 2: npc 7 (line 1) has no end"},
        {"end\n", "line 1: end without npc"},
        {"npc\n", "line 1: expected: npc <actor id>"},
        {"npc 7\ntick 5\nend\n", "line 2: tick does not belong in an npc block"},
        {"npc 7\nappear npc 8 60 1 1\nend\n", "line 2: actor 8 in the block of npc 7"},
        {"npc 7\non f3 say 8 \"{line}\"\nend\n", "line 2: actor 8 in the block of npc 7"},
        {"npc 7\nat 100 appear walk 8 60 1 1\nend\n", "line 2: actor 8 in the block of npc 7"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left from an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(ParseZoneScript(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptClock, AtGoesOnceEveryRepeatsAndNothingBeforeTheStart) {
    testserver::ScriptRules rules;
    // ReadRuleLine takes a line already split into words and returns the fault text, so an empty
    // string means the rule was added.
    ASSERT_EQ(testserver::ReadRuleLine({"at", "300", "send", "0100"}, rules), "");
    ASSERT_EQ(testserver::ReadRuleLine({"every", "200", "send", "0200"}, rules), "");
    testserver::ScriptClock clock(rules.timed);
    // Before Start nothing is due, however late the time given.
    EXPECT_TRUE(clock.Due(5000).empty());
    clock.Start(1000);
    const Bytes at{1, 0}, every{2, 0};
    // Started at 1000, the at line is due at 1300 and the every line first at 1200, one full
    // interval after the start and not at once. The step at 2100 comes after several missed beats
    // and sends one; the next is then due at 2100 + 200 = 2300, so 2200 stays empty.
    const struct {
        uint32_t now;
        std::vector<Bytes> due;
    } steps[] = {
        {1199, {}}, {1200, {every}}, {1300, {at}}, {1399, {}}, {1400, {every}},
        // A late step sends one, not the missed ones, and the beat goes on from it.
        {2100, {every}}, {2200, {}}, {2300, {every}},
    };
    for (const auto& s : steps) EXPECT_EQ(clock.Due(s.now), s.due) << s.now;
    clock.Start(2300);  // a second start changes nothing
    EXPECT_TRUE(clock.Due(2400).empty());
}

// A client connection stepped against a server in this process.
class ScriptRulesLoopback : public ::testing::Test {
protected:
    // The connection member is constructed before this body runs, so the two singletons exist by
    // the time a test uses the connection, but not yet in its constructor.
    ScriptRulesLoopback() {
        CReassemblyPacketMgr::CreateInstance();
        CPacketScrambler::CreateInstance();
    }
    // Disconnects while both singletons still exist, then destroys them in the reverse order of
    // their creation.
    ~ScriptRulesLoopback() override {
        connection.Disconnect();
        CPacketScrambler::DestroyInstance();
        CReassemblyPacketMgr::DestroyInstance();
    }
    // The next whole packet after steps of `server`, or nothing after `ms`.
    Bytes Next(testserver::TestServer& server, uint32_t ms = 5000, const std::function<void()>& step = [] {}) {
        // The length is 16 bits wide, so 64 KiB holds the longest packet that can be reported.
        Bytes buffer(0x10000);
        uint16_t length = 0;
        const uint32_t start = platform::NowMs();
        // The wait runs on real time even when the server was given a manual clock, so expecting
        // silence costs the full wait. The unsigned difference also holds if the counter wraps.
        while (platform::NowMs() - start < ms) {
            step();
            server.Step();
            connection.Poll();
            // Server and client share this one thread, so both are stepped on each turn before a
            // packet is looked for. One packet is returned per call; later ones are left for the
            // next call, which lets a test check their order.
            if (connection.RecvPacket(buffer.data(), &length)) return Bytes(buffer.begin(), buffer.begin() + length);
            platform::SleepMs(1);
        }
        return {};
    }

    CQvnConnection connection;
};

TEST_F(ScriptRulesLoopback, ATimedPacketArrivesOnTheServersClock) {
    std::string error;
    // Not const, because the script is moved into the server below.
    auto script = testserver::ParseScript("at 500 say 7 \"Evening falls.\"\nevery 1000 send 8000 0700 0000 00\n", &error);
    ASSERT_TRUE(script) << error;
    // Starts at 40000 instead of 0, so due times have to be counted from the accept and not from
    // the clock's own zero. It is declared before the server and therefore outlives it.
    platform::ManualClock clock(40000);
    testserver::TestServer server(std::move(*script), platform::SystemSockets(), clock);
    ASSERT_TRUE(server.Start());
    // The connect can succeed while the server has not been stepped yet, so a separate loop is
    // needed to bring it to the accept.
    ASSERT_TRUE(ConnectPlainServer(connection, SERVER_ADDR{"127.0.0.1", server.Port()}));
    // The clock starts at accept.
    for (int i = 0; i < 200 && !server.Accepted(); ++i) server.Step(), platform::SleepMs(1);
    // Without this check a server that had not accepted would look the same as one whose packet is
    // not yet due.
    ASSERT_TRUE(server.Accepted());
    // One millisecond short of 500 must stay silent, and the next one sends the line. The
    // repeating packet is tested at 999 ms short of its second beat and again at the full 1000.
    clock.Advance(499);
    EXPECT_TRUE(Next(server, 100).empty());
    clock.Advance(1);
    EXPECT_EQ(Next(server), packets::ActorSpeech(7, "Evening falls."));
    EXPECT_TRUE(Next(server, 100).empty());
    const Bytes vanished{0x80, 0, 7, 0, 0, 0, 0};
    // 500 + 500 = 1000 ms after the accept, the first beat of the repeating line.
    clock.Advance(500);
    EXPECT_EQ(Next(server), vanished);
    clock.Advance(999);
    EXPECT_TRUE(Next(server, 100).empty());
    clock.Advance(1);
    EXPECT_EQ(Next(server), vanished);
}

TEST_F(ScriptRulesLoopback, TheZoneClockStartsAtTheEntryAndAnswersComeAfterIt) {
    std::string error;
    const auto script = ParseZoneScript(
        "accept 0x73\n"
        "npc 110002\n"
        "at 300 say 110002 \"Evening falls.\"\n"
        "on 0x90 u32@2=110002 say 110002 \"Mind the pond.\"\n"
        "end\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The server is used through Next, which takes a TestServer, so both loopback tests share the
    // same stepping loop.
    testserver::ZoneServer server(*script);
    ASSERT_TRUE(server.Start());
    // A zone change: the entry leaves a second after the connect, so a clock
    // started at accept would send before the entry's answer.
    Bytes entry(19, 0);
    // The id 0x0958 in little-endian order; the other 17 bytes of the entry stay zero.
    entry[0] = 0x58, entry[1] = 0x09;
    ASSERT_TRUE(EnterZoneServer(connection, SERVER_ADDR{"127.0.0.1", server.Port()}, entry.data(), int(entry.size()),
                                true));
    // The accept line's 0x73 must come first, ahead of the timed line, or the zone clock started
    // too early.
    ASSERT_EQ(Id(Next(server)), 0x73);
    // Taken once the answer has reached the client, a little after the server started its clock.
    // That is why the check at the end asks for 250 ms and not the full 300.
    const uint32_t entered = platform::NowMs();
    connection.SetBlock(false);
    Bytes ask = {0x90, 0x00, 0xb2, 0xad, 0x01, 0x00, 0x01};  // a click on the lantern keeper
    connection.SendPacket(int(ask.size()), ask.data());
    // The answer to the click comes at once and so overtakes the line timed at 300 ms, although
    // that line stands first in the block.
    EXPECT_EQ(Next(server), packets::ActorSpeech(110002, "Mind the pond."));
    EXPECT_EQ(Next(server), packets::ActorSpeech(110002, "Evening falls."));
    EXPECT_GE(platform::NowMs() - entered, 250u);
}

// qv-testserver refuses to start on a script with a fault, naming the file
// and the line.
TEST(ScriptRulesCommand, AFaultNamesTheFileAndLineAndNothingListens) {
    // The path of the program under test comes from the environment; without it the test fails
    // here instead of running an empty command.
    const char* program = std::getenv("QV_TESTSERVER");
    ASSERT_TRUE(program);
    const std::string path = testing::TempDir() + "script_rules_fault.txt";
    std::ofstream(path) << "[account]\nversion 1\n[char]\nlist classic\n[zone]\naccept 0x73\nnpc 5\nat 100 say 6 \"x\"\nend\n";
    // The quotes keep a path with spaces in one piece for the shell, and 2>&1 joins the error
    // output to the pipe, since popen captures standard output only.
    const std::string command = std::string("'") + program + "' --world '" + path + "' --seconds 5 2>&1";
    std::FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    std::string said;
    char line[256];
    while (std::fgets(line, sizeof line, out)) said += line;
    // The pipe is read to its end first, so the program is not stopped by a full pipe while pclose
    // waits for it.
    const int status = pclose(out);
    // pclose gives a wait status and not the exit code itself, so it is unpacked: the program must
    // have exited by itself, and with code 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << said;
    // Compares the whole output, so the fault must be the only thing printed.
    EXPECT_EQ(said, path + ": line 8: actor 6 in the block of npc 5\n");
}

} // namespace
