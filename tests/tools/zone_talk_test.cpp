// The zone script's npc conversations: the lines read inside an npc block,
// the pages sent on contact and on each answer, and the boss-notice, compass and
// hunt-count packet lines, and the server's navigation request.
#include <gtest/gtest.h>

#include "testserver/char_script.h"
#include "testserver/script_rules.h"
#include "testserver/zone_talk.h"
#include "packets/item_result_packets.h"
#include "packets/npc_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Packet ids are little-endian, so B4 00 reads as 0x00B4. The packet must have at least two bytes;
// nothing here checks it.
uint16_t Id(const Bytes& p) { return uint16_t(p[0] | p[1] << 8); }
// Builds the seven bytes of a client's answer: id, npc id in little-endian order, and a last byte
// of 0. Npc 110002, for example, is written B2 AD 01 00. Choice and the cancel case overwrite the
// last byte at index 6.
Bytes Request(uint16_t id, uint32_t npc) {
    return {uint8_t(id), uint8_t(id >> 8), uint8_t(npc), uint8_t(npc >> 8), uint8_t(npc >> 16), uint8_t(npc >> 24), 0};
}
// Reduces a page to its packet ids, so that a test can check which packets go out and in what
// order without spelling out their contents.
std::vector<uint16_t> Ids(const std::vector<Bytes>& packets) {
    std::vector<uint16_t> ids;
    for (const Bytes& p : packets) ids.push_back(Id(p));
    return ids;
}

// A conversation of three pages: next and menu each end a page and wait for the user, and the rest
// goes out together. The quest-add line stands after close and is still sent with that last page.
const char* kKeeper = "npc 110002\n"
                      "say \"The frogs grow bold.\"\n"
                      "next\n"
                      "menu \"Help:Leave\"\n"
                      "say \"Three will do.\"\n"
                      "close\n"
                      "quest-add 7001 hunt 1002 \"Pond Frog\" 3\n"
                      "end\n";

TEST(ZoneTalk, LinesBelongInAnNpcBlockAndAreChecked) {
    struct Row {
        const char* script;
        bool reads;
    };
    // Most refused rows differ from an accepted one in a single word or number, so the row shows
    // which rule is kept: boss-notice takes 2 but not 4, and the compass number after the cell
    // stops at 255. The last map name has 16 characters, which would fill its 16-byte field and
    // leave no room for the closing zero.
    for (const Row& row : {Row{kKeeper, true}, Row{"say \"outside\"\n", false}, Row{"npc 5\nnext 3\nend\n", false},
                           Row{"npc 5\nmenu\nend\n", false}, Row{"npc 5\nquest-add 7001 hunt 1002 \"Frog\"\nend\n", false},
                           Row{"npc 5\nquest-add 7001 kill 1002 \"Frog\" 3\nend\n", false},
                           Row{"at 30000 boss-notice 2 40 25 0 0 \"Old Reedback\"\n", true},
                           Row{"at 30000 boss-notice 4 40 25 0 0 \"Old Reedback\"\n", false},
                           Row{"on-contact 110002 compass 110002 1 40 25 1 0xff8000\n", true},
                           Row{"on-contact 110002 compass 110002 1 40 25 256 0xff8000\n", false},
                           Row{"on-contact 110002 compass 110002 1 40 25\n", false},
                           Row{"at 45000 hunt-count 7001 1002 3 1\n", true},
                           Row{"at 45000 hunt-count 7001 1002 3\n", false},
                           Row{"at 20000 navigate tarnwick02 5 6 kind 0 options 101\n", true},
                           Row{"at 20000 navigate tarnwick02 5 6 kind 0\n", false},
                           Row{"at 20000 navigate tarnwick02 5 6 type 0 options 101\n", false},
                           Row{"at 20000 navigate tarnwick02 5 6 kind 0 options 256\n", false},
                           Row{"at 20000 navigate a_map_name_of_16 5 6 kind 0 options 1\n", false}}) {
        std::string error;
        EXPECT_EQ(testserver::ParseZoneScript(row.script, &error).has_value(), row.reads) << row.script << error;
    }
}

// The server's navigation request: kind, option code, quiet, the map in 16
// bytes, the cell and the goal id.
TEST(ZoneTalk, NavigateSendsTheRouteRequest) {
    const auto script = testserver::ParseZoneScript("at 20000 navigate tarnwick02 5 6 kind 1 options 101\n");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->rules.timed.size(), 1u);
    const Bytes& p = script->rules.timed[0].packet.bytes;
    // The size is fixed by the layout: 2 bytes of id, 3 single bytes, 16 of map name, 4 of cell
    // and 2 of goal id make 27. The test must stop here on a shorter packet, because the lines
    // below read at fixed offsets.
    ASSERT_EQ(p.size(), 27u);
    EXPECT_EQ(Id(p), 0x08E2);
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[3], 101);
    // The script line has no word for quiet, so this 1 is supplied by the parser, as is the goal
    // id 1002 (EA 03) at the end of the packet.
    EXPECT_EQ(p[4], 1);
    // The name is read up to its first zero byte, so this also relies on the field being padded
    // with zeros.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[5])), "tarnwick02");
    EXPECT_EQ((std::vector<uint8_t>(p.begin() + 21, p.end())), (Bytes{5, 0, 6, 0, 0xEA, 0x03}));
}

TEST(ZoneTalk, ContactSendsTheFirstPageAndEachAnswerTheNext) {
    const auto script = testserver::ParseZoneScript(kKeeper);
    ASSERT_TRUE(script);
    testserver::ZoneTalking talking(script->talks);
    // The script has no block for npc 9, so a contact with it gets no answer and starts no
    // conversation.
    EXPECT_TRUE(talking.Answer(0x0090, Request(0x0090, 9)).empty());  // another npc
    EXPECT_EQ(Ids(talking.Answer(0x0090, Request(0x0090, 110002))), (std::vector<uint16_t>{0x00B4, 0x00B5}));
    // The answer to next brings only the menu, because the menu waits for a choice before the say
    // that follows it.
    EXPECT_EQ(Ids(talking.Answer(0x00B9, Request(0x00B9, 110002))), std::vector<uint16_t>{0x00B7});
    // This menu has no on branches, so the conversation simply goes on in order, even with the
    // choice byte at 0. The page holds the say, the close and then the two packets of the
    // quest-add line.
    EXPECT_EQ(Ids(talking.Answer(0x00B8, Request(0x00B8, 110002))),
              (std::vector<uint16_t>{0x00B4, 0x00B6, 0x02B3, 0x08FE}));
    // The close line has already ended the talk, so the client's close answer finds nothing to
    // continue.
    EXPECT_TRUE(talking.Answer(0x0146, Request(0x0146, 110002)).empty());  // the conversation is over
    // A new contact starts it again.
    EXPECT_EQ(Ids(talking.Answer(0x0090, Request(0x0090, 110002))), (std::vector<uint16_t>{0x00B4, 0x00B5}));
}

// A picture beside the talk comes with its page and goes when the talk is
// closed or cancelled; its line is checked.
TEST(ZoneTalk, AnIllustrationStaysUntilTheTalkEnds) {
    // The three faults are a missing position, a position of 5 and an empty file name. An empty
    // name has to be refused in the script because the packet that takes the picture away is the
    // one with an empty name.
    for (const char* bad : {"npc 5\nillust \"a.bmp\"\nend\n", "npc 5\nillust \"a.bmp\" 5\nend\n",
                            "npc 5\nillust \"\" 1\nend\n"}) {
        std::string error;
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error).has_value()) << bad;
    }
    const auto script = testserver::ParseZoneScript("npc 5\nillust \"keeper.bmp\" 2\nsay \"Evening.\"\n"
                                                    "menu \"Stay:Leave\"\non 1\nclose\nend\n");
    ASSERT_TRUE(script);
    // Each way of ending gets its own ZoneTalking, since the first one would leave its
    // conversation finished for the second.
    for (const uint16_t end : {uint16_t(0x0146), uint16_t(0x00B8)}) {  // the close answer, a menu cancel
        testserver::ZoneTalking talking(script->talks);
        const auto first = talking.Answer(0x0090, Request(0x0090, 5));
        ASSERT_EQ(Ids(first), (std::vector<uint16_t>{0x01B3, 0x00B4, 0x00B7}));
        // The picture packet is the id, a name field of 64 bytes and one position byte, 67 in all.
        EXPECT_EQ(first[0].size(), 2u + 64u + 1u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[0][2])), "keeper.bmp");
        EXPECT_EQ(first[0].back(), 2);
        Bytes answer = Request(end, 5);
        // A menu is cancelled by sending 255 as the choice. The close answer has no choice to
        // carry and keeps the 0 that Request wrote.
        if (end == 0x00B8) answer[6] = 255;
        const auto last = talking.Answer(end, answer);
        ASSERT_EQ(Ids(last), std::vector<uint16_t>{0x01B3}) << end;
        // The picture is taken away by the same packet id with an empty name, so the first name
        // byte is 0, and with 255 as its position.
        EXPECT_EQ(last[0][2], 0) << end;
        EXPECT_EQ(last[0].back(), 255) << end;
    }
}

// A choice or a number answered: {id, npc, value} as the client sends it.
Bytes Choice(uint32_t npc, uint8_t choice) {
    Bytes p = Request(0x00B8, npc);
    p[6] = choice;
    return p;
}
// The number takes four little-endian bytes from index 6, so the packet grows from 7 to 10 bytes
// and the first of them replaces the trailing 0 of Request. Number 3 to npc 7 is 43 01 07 00 00 00
// 03 00 00 00.
Bytes Number(uint32_t npc, uint32_t number) {
    Bytes p = Request(0x0143, npc);
    p.resize(10);
    for (int i = 0; i < 4; ++i) p[6 + i] = uint8_t(number >> (8 * i));
    return p;
}
// A text answer has a variable length, so a 16-bit size follows the id and the npc id starts at
// index 4 instead of 2, which is why Request cannot be used. The size counts the whole packet: 2 +
// 2 + 4 bytes and the two of "x" with its zero make 10.
Bytes Text(uint32_t npc) {
    Bytes p{0xD5, 0x01, 10, 0};
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(npc >> (8 * i)));
    p.insert(p.end(), {'x', 0});
    return p;
}

// The numbers after on are the answers given so far: "on 2 3" is reached by choosing 2 in the menu
// and then entering 3. Inside a branch the lines run in order across its questions, so "on 2"
// continues with "By threes." when the number has no branch of its own.
const char* kShop = "npc 7\n"
                    "menu \"Ask:Buy:Leave\"\n"
                    "on 1\n"
                    "say \"Frogs.\"\n"
                    "close\n"
                    "on 2\n"
                    "ask-number\n"
                    "say \"By threes.\"\n"
                    "ask-text\n"
                    "say \"Thanks.\"\n"
                    "close\n"
                    "on 2 3\n"
                    "say \"150 Coin.\"\n"
                    "close\n"
                    "on 3\n"
                    "close\n"
                    "end\n";

TEST(ZoneTalk, AnswersChooseTheirBranchOrGoOnInOrder) {
    const auto script = testserver::ParseZoneScript(kShop);
    ASSERT_TRUE(script);
    struct Row {
        const char* name;
        std::vector<Bytes> answers;  // after the contact
        std::vector<uint16_t> last;  // the packets answering the last one
    };
    // After choice 2, the number 3 finds "on 2 3" and gets its say and close, while 4 finds no "on
    // 2 4" and goes on to the next say and the text question. A menu choice is stricter: 9 has no
    // branch here and gets no packets at all. The last two rows show that an answer sent after a
    // cancel or a close is ignored.
    const Row rows[] = {
        {"first choice", {Choice(7, 1)}, {0x00B4, 0x00B6}},
        {"a number with a branch", {Choice(7, 2), Number(7, 3)}, {0x00B4, 0x00B6}},
        {"a number without one goes on", {Choice(7, 2), Number(7, 4)}, {0x00B4, 0x01D4}},
        {"a text goes on", {Choice(7, 2), Number(7, 4), Text(7)}, {0x00B4, 0x00B6}},
        {"leave", {Choice(7, 3)}, {0x00B6}},
        {"a choice without a branch", {Choice(7, 9)}, {}},
        {"cancel ends it", {Choice(7, 255), Number(7, 3)}, {}},
        {"closed", {Request(0x0146, 7), Choice(7, 1)}, {}},
    };
    for (const Row& row : rows) {
        // The conversation remembers its position and the answers given, so every row starts from
        // a fresh one and must make contact before it can answer.
        testserver::ZoneTalking talking(script->talks);
        EXPECT_EQ(Ids(talking.Answer(0x0090, Request(0x0090, 7))), std::vector<uint16_t>{0x00B7}) << row.name;
        std::vector<Bytes> last;
        // Each reply overwrites the one before, so only the packets for the final answer are
        // checked; the earlier answers just lead the talk to that point.
        for (const Bytes& answer : row.answers) last = talking.Answer(Id(answer), answer);
        EXPECT_EQ(Ids(last), row.last) << row.name;
    }
    std::string error;
    // Refused are the same branch given twice, a branch path of nine numbers and an ask-number
    // line with an argument.
    for (const char* bad : {"npc 7\non 1\non 1\nend\n", "npc 7\non 1 2 3 4 5 6 7 8 9\nend\n", "npc 7\nask-number 3\nend\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
}

TEST(ZoneTalk, NoticeLinesWriteTheirPackets) {
    const auto script = testserver::ParseZoneScript("at 1 boss-notice 2 40 25 0 0 \"Old Reedback\"\n"
                                                    "at 2 hunt-count 7001 1002 3 1\n");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->rules.timed.size(), 2u);
    const Bytes boss = testserver::PacketBytes(script->rules.timed[0].packet);
    // The name starts at byte 19, so the total of 70 leaves it 51 bytes. The size is asserted
    // first because the name is then read straight from that offset.
    ASSERT_EQ(boss.size(), 70u);
    EXPECT_EQ(Id(boss), 0x0293);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(boss.data() + 19)), "Old Reedback");
    const Bytes count = testserver::PacketBytes(script->rules.timed[1].packet);
    EXPECT_EQ(Id(count), 0x02B5);
    EXPECT_EQ(count.size(), 18u);
}

// A raw packet line in a branch goes out with its page, after the lines
// before it; a bad one names its fault.
TEST(ZoneTalk, RawPacketsAreSentWithTheirPage) {
    // The send line stands after close, and the page must keep that order: first the close packet,
    // then the raw bytes.
    const auto script = testserver::ParseZoneScript("npc 110080\n"
                                                    "menu \"Hand in:Leave\"\n"
                                                    "on 1\n"
                                                    "close\n"
                                                    "send b402 591b0000\n"
                                                    "end\n");
    ASSERT_TRUE(script);
    testserver::ZoneTalking talking(script->talks);
    // The contact has to come first, since a menu choice is only answered in a running
    // conversation. Its own packets are of no interest here.
    talking.Answer(0x0090, Request(0x0090, 110080));
    // The request is spelled out byte by byte: 00 AE 01 00 is npc 110080 and the last byte is
    // choice 1.
    const std::vector<Bytes> page = talking.Answer(0x00B8, Bytes{0xb8, 0x00, 0x00, 0xae, 0x01, 0x00, 1});
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(Id(page[0]), 0x00B6);
    // The hex words of the line are joined as written, with no byte swapping, so "b402 591b0000"
    // gives these six bytes and the script must already use the order of the wire.
    EXPECT_EQ(page[1], (Bytes{0xb4, 0x02, 0x59, 0x1b, 0x00, 0x00}));
    // Both bad lines are put into a block that is otherwise complete, so the refusal can only come
    // from the send line: one has no bytes, the other is not hex.
    for (const char* bad : {"send\n", "send zz\n"})
        EXPECT_FALSE(testserver::ParseZoneScript(std::string("npc 110080\nmenu \"A:B\"\non 1\n") + bad + "end\n")) << bad;
}

// The crafting, refine and repair lists as packet lines: byte for byte,
// in a branch of a conversation (with the pieces handed over) and in the
// script's timed lines, and a refining's result; each line's words are
// checked.
TEST(ZoneTalk, CraftingListsAreSentWithTheirPage) {
    const auto script = testserver::ParseZoneScript("npc 110002\n"
                                                    "menu \"Torch:Sword\"\n"
                                                    "on 1\n"
                                                    "close\n"
                                                    "item-gain 7 994 1 type 3\n"
                                                    "craft-list 7103 7101\n"
                                                    "on 2\n"
                                                    "close\n"
                                                    "refine-list 6 7101 4 7102\n"
                                                    "repair-list 6 7101\n"
                                                    "end\n");
    ASSERT_TRUE(script);
    // Written by hand: the id, the total length 0x14 = 20, then 8 bytes for each item, its id
    // followed by six zeros. BF 1B is 7103 and BD 1B is 7101, in the order of the craft-list line.
    const Bytes torch = {0x8d, 0x01, 0x14, 0x00, 0xbf, 0x1b, 0, 0, 0, 0, 0, 0, 0xbd, 0x1b, 0, 0, 0, 0, 0, 0};
    // Each entry takes 13 bytes: bag index, item id and nine zeros. The first resize pads the
    // first entry up to 4 + 13 before the second is appended, and the last one pads to 4 + 26 =
    // 30, the 0x1E in the length field.
    Bytes offered = {0x21, 0x02, 0x1e, 0x00, 6, 0, 0xbd, 0x1b};
    offered.resize(4 + 13, 0);
    for (const uint8_t b : {4, 0, 0xbe, 0x1b}) offered.push_back(b);
    offered.resize(4 + 26, 0);
    Bytes repair = {0xfc, 0x01, 0x11, 0x00, 6, 0, 0xbd, 0x1b};
    repair.resize(4 + 13, 0);
    // The builders are held against the handwritten bytes first, so that a mismatch in the pages
    // below points to the script and not to the builders.
    EXPECT_EQ(packets::MakeTargetList({7103, 7101}), torch);
    EXPECT_EQ(packets::OfferedItemList(0x0221, {{6, 7101}, {4, 7102}}), offered);
    EXPECT_EQ(packets::OfferedItemList(0x01FC, {{6, 7101}}), repair);

    packets::GainedItem flint;
    flint.index = 7;
    flint.itemId = 994;
    flint.count = 1;
    flint.type = 3;
    // B2 AD 01 00 is npc 110002, the npc of the script above.
    const auto choose = [](uint8_t choice) {
        return Bytes{0xb8, 0x00, 0xb2, 0xad, 0x01, 0x00, choice};
    };
    for (const uint8_t choice : {uint8_t(1), uint8_t(2)}) {
        testserver::ZoneTalking talking(script->talks);
        talking.Answer(0x0090, Request(0x0090, 110002));
        const std::vector<Bytes> page = talking.Answer(0x00B8, choose(choice));
        ASSERT_EQ(page.size(), choice == 1 ? 3u : 3u) << int(choice);
        // In both branches close is the first line, so its packet leads the page and the lists
        // follow in the order of the script.
        EXPECT_EQ(Id(page[0]), 0x00B6);
        if (choice == 1) {
            EXPECT_EQ(page[1], packets::ItemGained(0x0990, flint));
            EXPECT_EQ(page[2], torch);
        } else {
            EXPECT_EQ(page[1], offered);
            EXPECT_EQ(page[2], repair);
        }
    }
    // The same lines are also accepted outside a conversation, after at and after on with a
    // condition.
    EXPECT_TRUE(testserver::ParseZoneScript("at 1000 craft-list 7103\non 0x18e u16@2=7103 repair-list 6 7101\n"));
    // The refining's answer: result, bag index and the new level, 16 bits each.
    const auto refined = testserver::ParseZoneScript("on 0x222 u32@2=6 refine-result 6 0 level 1\n"
                                                     "on 0x222 u32@2=4 refine-result 4 2 level 255\n");
    ASSERT_TRUE(refined);
    ASSERT_EQ(refined->rules.answers.size(), 2u);
    EXPECT_EQ(refined->rules.answers[0].packet.bytes, (Bytes{0x88, 0x01, 0, 0, 6, 0, 1, 0}));
    EXPECT_EQ(refined->rules.answers[1].packet.bytes, (Bytes{0x88, 0x01, 2, 0, 4, 0, 0xff, 0}));
    std::string error;
    // Covered are empty lists, a ninth craft item, an index without its item id, words that are no
    // numbers, numbers out of range, a missing level word and a word too many.
    for (const char* bad : {"at 1 craft-list\n", "at 1 craft-list 70000\n", "at 1 craft-list 1 2 3 4 5 6 7 8 9\n",
                            "at 1 refine-list 6\n", "at 1 repair-list 6 7101 4\n", "at 1 refine-list six 7101\n",
                            "at 1 refine-result 6 0 1\n", "at 1 refine-result 6 0 level 256\n",
                            "at 1 refine-result 40000 0 level 1\n", "at 1 refine-result 6 0 level 1 2\n",
                            "at 1 refine-result 6 zero level 1\n"}) {
        EXPECT_FALSE(testserver::ParseZoneScript(bad, &error)) << bad;
        // Only the start of the usage text is looked for, so its wording can change without
        // breaking these rows.
        EXPECT_NE(error.find("expected: "), std::string::npos) << error;
    }
}

} // namespace
