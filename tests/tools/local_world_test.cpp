// The local world's script (tools/testserver/local-world.txt): each section
// reads, the account answers its password's challenge digest and refuses a
// wrong one, and qv-testserver --world takes a scripted client from the
// log-in through the character choice into the zone (where it walks, speaks
// and sees the monster walk), then exits 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "login/account_packets.h"
#include "net/login_crypto.h"
#include "net/packet_scrambler.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "packets/actor_effect_packets.h"
#include "packets/character_packets.h"
#include "packets/character_packets_map.h"
#include "packets/character_packets_params.h"
#include "packets/chat_packets.h"
#include "packets/item_result_packets.h"
#include "packets/map_mark_packets.h"
#include "packets/move_packets.h"
#include "packets/npc_packets.h"
#include "packets/quest_packets.h"
#include "packets/shop_packets.h"
#include "packets/skill_list_packets.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "sample-world/sample_actor_sprites.h"
#include "sample-world/sample_map.h"
#include "testserver/account_script.h"
#include "testserver/char_script.h"
#include "testserver/script_sections.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A line the user speaks (0x00F3), its text ended by a zero.
Bytes SpokenLine(const std::string& text) {
    Bytes p = {0xF3, 0x00, uint8_t(text.size() + 5), 0x00};
    p.insert(p.end(), text.begin(), text.end());
    p.push_back(0);
    return p;
}

constexpr const char* kAccount = "tarnguest";
constexpr const char* kPassword = "millpond";  // the README gives it

std::string ScriptPath() {
    const char* source = std::getenv("QV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/testserver/local-world.txt";
}

std::string Section(const std::string& name) {
    const auto text = platform::ReadTextFile(ScriptPath());
    if (!text) return {};
    std::string error;
    const auto section = testserver::SectionText(*text, name, &error);
    EXPECT_TRUE(section) << error;
    return section.value_or("");
}

uint16_t Id(const Bytes& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const Bytes& p, size_t at) {
    return p.size() < at + 4 ? 0 : uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}
bool Holds(const Bytes& p, const std::string& text) {
    return std::search(p.begin(), p.end(), text.begin(), text.end()) != p.end();
}

TEST(LocalWorldScript, EverySectionReadsAsTheRunCommandNeedsIt) {
    std::string error;
    const auto account = testserver::ParseAccountScript(Section("account"), &error);
    ASSERT_TRUE(account) << error;
    ASSERT_EQ(account->accounts.size(), 2u);
    EXPECT_EQ(account->accounts[0].name, kAccount);
    EXPECT_EQ(account->accounts[0].password, kPassword);
    // The second account logs in with its own id, which picks its unified list.
    EXPECT_EQ(account->accounts[1].name, "millward");
    EXPECT_EQ(account->accounts[1].password, "reedbank");
    EXPECT_EQ(account->accounts[1].accountId, 2000002u);
    // The sample world's client information: service type 1, local server.
    EXPECT_EQ(account->clientType, login::ClientType(2, 1));

    const auto chars = testserver::ParseCharScript(Section("char"), &error);
    ASSERT_TRUE(chars) << error;
    ASSERT_EQ(chars->chars.size(), 2u);
    for (const auto& c : chars->chars) EXPECT_EQ(c.map, std::string(sampleworld::kSampleMapName) + ".gat");
    EXPECT_EQ(chars->zonePort, 0);  // the zone server beside it
    EXPECT_EQ(chars->chars[1].renamesLeft, 1u);  // Isel may be renamed
    ASSERT_EQ(chars->accounts.size(), 1u);
    EXPECT_EQ(chars->accounts[0].accountId, 2000002u);
    EXPECT_EQ(chars->accounts[0].form, testserver::CharScript::ListForm::Unified);
    EXPECT_EQ(chars->accounts[0].chars.size(), 6u);

    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    // The monster fights back when the user attacks it.
    ASSERT_EQ(zone->fighters.size(), 1u);
    EXPECT_EQ(zone->fighters[0].actorId, zone->appears.at(0).args.id);
}

// Saying "rest" reports the user's death; the restart request brings the
// user back to the entry cell at full hit points; quitting is granted.
TEST(LocalWorldScript, TheUserRestsRestartsAndQuits) {
    std::string error;
    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    auto spoken = [](const std::string& line) {
        Bytes p = {0xF3, 0x00, uint8_t(line.size() + 5), 0x00};
        p.insert(p.end(), line.begin(), line.end());
        p.push_back(0);
        return p;
    };
    auto answersWith = [&](const Bytes& request, uint16_t id) {
        std::vector<Bytes> found;
        for (const Bytes& answer : testserver::Answers(zone->rules, request))
            if (Id(answer) == id) found.push_back(answer);
        return found;
    };
    const Bytes death = {0x80, 0x00, 0x81, 0x84, 0x1e, 0x00, 0x01};  // the user's account id, 2000001
    EXPECT_EQ(answersWith(spoken("Isel Brookhollow : rest"), 0x80), std::vector<Bytes>{death});
    EXPECT_TRUE(answersWith(spoken("Isel Brookhollow : hello"), 0x80).empty());
    const Bytes restart = {0xB2, 0x00, 0x00}, toCharacters = {0xB2, 0x00, 0x01};
    EXPECT_EQ(answersWith(restart, 0x91),
              std::vector<Bytes>{packets::MapChange(std::string(sampleworld::kSampleMapName) + ".gat", 18, 10)});
    EXPECT_EQ(answersWith(restart, 0xB0), std::vector<Bytes>{packets::ParamLine(5, 120)});
    EXPECT_TRUE(answersWith(toCharacters, 0x91).empty());
    EXPECT_EQ(testserver::Answers(zone->rules, Bytes{0x8A, 0x01, 0x00, 0x00}), (std::vector<Bytes>{{0x8B, 0x01, 0x00, 0x00}}));
    // Quitting is granted on the second zone server's map too.
    const auto second = testserver::ParseZoneScript(Section("zone 2"), &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(testserver::Answers(second->rules, Bytes{0x8A, 0x01, 0x00, 0x00}), (std::vector<Bytes>{{0x8B, 0x01, 0x00, 0x00}}));
}

// The quest windows' switch request (0x02B6) for the keeper's quest is
// answered with the quest's new state (0x02B7); another quest's is not.
TEST(LocalWorldScript, TheKeepersQuestSwitchesBetweenInProgressAndOnHold) {
    std::string error;
    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    const struct {
        uint32_t quest;
        uint8_t state;
        std::vector<Bytes> answers;
    } cases[] = {{7001, 0, {packets::QuestActive(7001, 0)}}, {7001, 1, {packets::QuestActive(7001, 1)}}, {7002, 0, {}}};
    for (const auto& c : cases) {
        const Bytes request = {0xB6, 0x02, uint8_t(c.quest), uint8_t(c.quest >> 8), uint8_t(c.quest >> 16),
                               uint8_t(c.quest >> 24), c.state};
        EXPECT_EQ(testserver::Answers(zone->rules, request), c.answers) << c.quest << " " << int(c.state);
    }
}

// The client asks an actor's name with its information request (0x0924,
// sent as the actor is pointed at or attacked): the toad, the pedlar and
// the passing player answer with their names (0x0095), which the combat
// lines, menus and balloons show.
TEST(LocalWorldScript, ActorsAskedForAnswerWithTheirNames) {
    std::string error;
    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    const struct {
        uint32_t id;
        const char* name;
    } actors[] = {{110001, "Mossback Toad"}, {110030, "Brannock Tew"}, {2000077, "Brannoc Vell"},
                  {110060, "Jory Quickpalm"}};
    for (const auto& actor : actors) {
        const Bytes request = {0x24, 0x09, uint8_t(actor.id), uint8_t(actor.id >> 8), uint8_t(actor.id >> 16),
                               uint8_t(actor.id >> 24)};
        const std::vector<Bytes> answers = testserver::Answers(zone->rules, request);
        ASSERT_EQ(answers.size(), 1u) << actor.name;
        EXPECT_EQ(Id(answers[0]), 0x0095) << actor.name;
        EXPECT_EQ(U32(answers[0], 2), actor.id);
        EXPECT_TRUE(Holds(answers[0], actor.name)) << actor.name;
    }
}

// The windowed first-hour walk takes close to ten minutes on a slow two-core
// machine: the shows that would cloud its screen checks wait this long.
constexpr uint32_t kAfterTheWalksMs = 900000;

// The juggler comes after the first-hour walks (and anew before each
// round) and plays his round of effects on himself: each effect once a
// round, one every five seconds in turn, none twice, the first only after
// he appeared.
TEST(LocalWorldScript, TheJugglerPlaysHisEffectsInTurnAfterTheWalks) {
    constexpr uint32_t kJuggler = 110060;
    std::string error;
    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    std::vector<const testserver::ScriptTimed*> appears, effects;
    for (const testserver::ScriptTimed& line : zone->rules.timed) {
        if (line.packet.actor != kJuggler) continue;
        (Id(line.packet.bytes) == 0x01F3 ? effects : appears).push_back(&line);
    }
    ASSERT_EQ(appears.size(), 1u);
    EXPECT_GE(appears[0]->firstMs, kAfterTheWalksMs);
    ASSERT_GE(effects.size(), 10u);
    EXPECT_TRUE(appears[0]->repeats);
    EXPECT_EQ(appears[0]->ms, 5000u * effects.size());
    std::sort(effects.begin(), effects.end(),
              [](const auto* a, const auto* b) { return a->firstMs < b->firstMs; });
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < effects.size(); ++i) {
        const testserver::ScriptTimed& line = *effects[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(line.repeats);
        EXPECT_EQ(line.ms, 5000u * effects.size());  // one round
        EXPECT_GT(line.firstMs, appears[0]->firstMs);
        if (i > 0) EXPECT_EQ(line.firstMs, effects[i - 1]->firstMs + 5000);
        ids.push_back(U32(line.packet.bytes, 6));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// The ground-hugging fog (515) settles round the user's character once,
// after the first-hour walks, and for good (it follows the user, over the
// pond as the user comes near).
TEST(LocalWorldScript, TheFogComesOverTheUserOnceAfterTheWalks) {
    constexpr uint32_t kUser = 2000001, kGroundFog = 515;
    std::string error;
    const auto zone = testserver::ParseZoneScript(Section("zone"), &error);
    ASSERT_TRUE(zone) << error;
    std::vector<const testserver::ScriptTimed*> fogs;
    for (const testserver::ScriptTimed& line : zone->rules.timed)
        if (line.packet.actor == kUser && Id(line.packet.bytes) == 0x01F3 && U32(line.packet.bytes, 6) == kGroundFog)
            fogs.push_back(&line);
    ASSERT_EQ(fogs.size(), 1u);
    EXPECT_FALSE(fogs[0]->repeats);
    EXPECT_GE(fogs[0]->firstMs, kAfterTheWalksMs);
}

// The first-hour walks find the pedlar on the screen by his look: no other
// actor of the local world wears it.
TEST(LocalWorldScript, OnlyThePedlarWearsThePedlarsLook) {
    std::istringstream lines(Section("zone"));
    std::set<std::string> wearers;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        const std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
        for (size_t i = 0; i + 3 < words.size(); ++i)  // "appear npc <id> <job>", timed or not
            if (words[i] == "appear" && words[i + 1] == "npc" && words[i + 3] == "61") wearers.insert(words[i + 2]);
    }
    EXPECT_EQ(wearers, (std::set<std::string>{"110030"}));
}

// Every non-player character of the local world wears a look the sample
// world draws: a job its job-name table does not name has no sprite, and
// such an actor stands unseen and takes no click (the post box did so).
TEST(LocalWorldScript, EveryNpcWearsALookTheSampleWorldDraws) {
    using namespace sampleworld;
    const std::set<int> drawn{kSampleNpcJob, kSamplePedlarJob, kSampleConjurerJob, kDefaultSpriteJob};
    std::istringstream lines(Section("zone"));
    int npcs = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        const std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
        for (size_t i = 0; i + 3 < words.size(); ++i)
            if (words[i] == "appear" && words[i + 1] == "npc") {
                ++npcs;
                EXPECT_TRUE(drawn.count(std::atoi(words[i + 3].c_str()))) << line;
            }
    }
    EXPECT_GT(npcs, 0);
}

TEST(LocalWorldScript, SectionsKeepTheFilesLineNumbersAndNameTheirFaults) {
    const std::string text = "# head\n[zone]\ntick 5\n[char]\nlist sideways\n[zone]\ncell 1 2 3\n";
    std::string error;
    EXPECT_FALSE(testserver::ParseCharScript(*testserver::SectionText(text, "char"), &error));
    EXPECT_EQ(error, "line 5: unknown list form sideways");
    const auto zone = testserver::ParseZoneScript(*testserver::SectionText(text, "zone"), &error);
    ASSERT_TRUE(zone) << error;  // both [zone] parts, one script
    EXPECT_EQ(zone->tick, 5u);
    EXPECT_EQ(zone->x, 1);

    struct Case { const char* text; const char* error; } faults[] = {
        {"[zone]\ntick 5\n", "no [account] section"},
        {"[account]\n[acount]\n", "line 2: unknown section [acount]"},
    };
    for (const Case& c : faults) {
        EXPECT_FALSE(testserver::SectionText(c.text, "account", &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// A client connection stepped against a server in this process or, when
// `server` is empty, against qv-testserver in its own process.
class LocalWorldLogin : public ::testing::Test {
protected:
    LocalWorldLogin() {
        CReassemblyPacketMgr::CreateInstance();
        CPacketScrambler::CreateInstance();
    }
    ~LocalWorldLogin() override {
        connection.Disconnect();
        CPacketScrambler::DestroyInstance();
        CReassemblyPacketMgr::DestroyInstance();
    }
    // The next whole packet, or nothing after 5 s.
    Bytes Next(const std::function<void()>& step = [] {}) {
        std::vector<uint8_t> buffer(0x10000);
        uint16_t length = 0;
        const uint32_t start = platform::NowMs();
        while (platform::NowMs() - start < 5000) {
            step();
            connection.Poll();
            if (connection.RecvPacket(buffer.data(), &length)) return Bytes(buffer.begin(), buffer.begin() + length);
            platform::SleepMs(1);
        }
        return {};
    }
    void Send(Bytes packet) { connection.SendPacket(int(packet.size()), packet.data()); }
    // 0x1db, then the digest of `password` over the key of 0x1dc as 0x1dd.
    Bytes LogIn(const std::string& password, const std::function<void()>& step = [] {}) {
        Send(login::BuildChallengeRequest());
        const Bytes key = Next(step);
        EXPECT_EQ(Id(key), 0x1dc);
        if (key.size() < 4) return {};
        uint8_t digest[16];
        DigestLoginChallenge(key.data() + 4, int(key.size() - 4), password, false, digest);
        // As the sample world's client sends it: service type 1 on a local server.
        const login::LoginFields fields{1, login::ClientType(2, 1), kAccount, password};
        Send(login::BuildChallengeAnswer(fields, 0, digest, 0));
        return Next(step);
    }

    // The packets up to the first of `id` (that one last); what came in
    // 5 s when it never came.
    std::vector<Bytes> Until(uint16_t id) {
        std::vector<Bytes> packets;
        for (Bytes p = Next(); !p.empty(); p = Next()) {
            packets.push_back(p);
            if (Id(p) == id) break;
        }
        return packets;
    }
    // In the zone: the map loads, the user walks and speaks, and the
    // monster goes on its first walk. `listed` is the entering character's
    // record as the character list showed it (144 bytes).
    void PlayInTheZone(const Bytes& listed) {
        connection.SetBlock(false);  // the entry was accepted
        Send({0x7D, 0x00});
        // The character's own numbers go out first, as the list showed
        // them; then the world's, as the zone clock starts.
        ASSERT_EQ(listed.size(), 144u);
        const auto u16 = [&](size_t at) { return int32_t(listed[at] | listed[at + 1] << 8); };
        const std::vector<Bytes> own = {packets::ParamLine(11, u16(62)),          packets::ParamLine(55, int32_t(U32(listed, 16))),
                                        packets::ParamLine(1, int32_t(U32(listed, 4))), packets::ParamLine(6, int32_t(U32(listed, 46))),
                                        packets::ParamLine(5, int32_t(U32(listed, 42))), packets::ParamLine(8, u16(52)),
                                        packets::ParamLine(7, u16(50))};
        for (const Bytes& expected : own) EXPECT_EQ(Next(), expected);
        Bytes first = Next();
        int params = 0;
        for (; Id(first) == 0xB0 || Id(first) == 0xB1; first = Next()) ++params;
        EXPECT_EQ(params, 5);
        // Then the user's items: the bag and the worn equipment.
        EXPECT_EQ(Id(first), 0x0991);
        EXPECT_EQ(Id(Next()), 0x0992);
        EXPECT_EQ(Id(Next()), 0x010F);  // the skill list
        const Bytes shortcuts = Next();  // the shortcut bar: Ember Dart, then the Meadow Tonic
        EXPECT_EQ(shortcuts, packets::ShortcutSlots({{1, 40, 1}, {0, 501, 0}}, false));
        EXPECT_EQ(Id(Next()), 0x0201);  // the friend list
        const Bytes mapProperties = Next();  // the map allows a cart: map type 0, flag bit 9
        EXPECT_EQ(mapProperties, (Bytes{0x9B, 0x09, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}));
        first = Next();
        EXPECT_EQ(Id(first), 0x78);  // the monster
        EXPECT_EQ(Id(Next()), 0x7C);  // the lantern keeper
        const Bytes pedlar = Next();  // the pedlar by the mill
        EXPECT_EQ(Id(pedlar), 0x7C);
        EXPECT_EQ(U32(pedlar, 3), 110030u);
        EXPECT_EQ(Id(Next()), 0x9DD);  // the second monster
        EXPECT_EQ(Id(Next()), 0x9DB);  // the player character walking in
        const Bytes topLevel = Next();  // the top-level player by the keeper
        EXPECT_EQ(Id(topLevel), 0x9DD);
        EXPECT_EQ(U32(topLevel, 5), 2000078u);
        const Bytes corwen = Next();  // Corwen Ashby by the mill
        EXPECT_EQ(Id(corwen), 0x9DD);
        EXPECT_EQ(U32(corwen, 5), 2000010u);  // after the length and the object type
        const Bytes scarecrow = Next();  // the scarecrow in the field, a model
        EXPECT_EQ(Id(scarecrow), 0x78);
        EXPECT_EQ(U32(scarecrow, 3), 110021u);
        const Bytes conjurer = Next();  // Sefa Emberly by the entry cell
        EXPECT_EQ(Id(conjurer), 0x7C);
        EXPECT_EQ(U32(conjurer, 3), 110040u);
        const Bytes postBox = Next();  // the post box in the meadow's south-east corner
        EXPECT_EQ(Id(postBox), 0x7C);
        EXPECT_EQ(U32(postBox, 3), 110050u);
        const Bytes keeper = Next();  // Hobb Larder, the storage keeper by the mill
        EXPECT_EQ(Id(keeper), 0x7C);
        EXPECT_EQ(U32(keeper, 3), 110051u);
        const Bytes auctioneer = Next();  // Ada Quillon, the auction board and the bank, by the post box
        EXPECT_EQ(Id(auctioneer), 0x7C);
        EXPECT_EQ(U32(auctioneer, 3), 110070u);
        const Bytes apprentice = Next();  // Merrit Coll, the pedlar's apprentice, at her stall
        EXPECT_EQ(Id(apprentice), 0x9DD);
        EXPECT_EQ(U32(apprentice, 5), 2000050u);
        const Bytes baker = Next();  // Hesper Quill at her buying store, south-west of the mill
        EXPECT_EQ(Id(baker), 0x9DD);
        EXPECT_EQ(U32(baker, 5), 2000070u);
        const Bytes board = Next();  // the quest board south-east of the entry
        EXPECT_EQ(Id(board), 0x7C);
        EXPECT_EQ(U32(board, 3), 110080u);
        // The user's homunculus beside the user: in sight, named the user's, its status.
        const Bytes pip = Next();
        EXPECT_EQ(Id(pip), 0x78);
        EXPECT_EQ(U32(pip, 3), 110004u);
        EXPECT_EQ(Id(Next()), 0x230);
        EXPECT_TRUE(Holds(Next(), "Pip"));
        const Bytes ground = Next();  // the ground skill by the pond, with its range
        EXPECT_EQ(Id(ground), 0x099F);
        EXPECT_EQ(U32(ground, 4), 120001u);
        const Bytes graffiti = Next();
        EXPECT_EQ(Id(graffiti), 0x01C9);  // the words by the mill
        EXPECT_TRUE(Holds(graffiti, "Mind the frogs"));
        const Bytes trap = Next();  // the binding trap on the shore, with its variant
        EXPECT_EQ(Id(trap), 0x09CA);
        EXPECT_EQ(U32(trap, 4), 120003u);
        const Bytes cloud = Next();  // the poison cloud's unit on the path by the pond
        EXPECT_EQ(Id(cloud), 0x011F);
        EXPECT_EQ(U32(cloud, 2), 120004u);
        EXPECT_EQ(Id(Next()), 0xFB);  // the party he and the user form
        const Bytes stats = Next();  // the user's statistics, as listed, with three free points
        EXPECT_EQ(Id(stats), 0xBD);
        EXPECT_EQ(stats.size() > 3 ? stats[2] | stats[3] << 8 : -1, 3);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stats.size() > 4 + 2 * i ? stats[4 + 2 * i] : -1, listed[102 + i]) << i;
        // The weight told again for the loaded map (the client empties it
        // at each map entry): 120 of 800, in tenths.
        for (const auto& [type, value] : {std::pair{24, 1200}, std::pair{25, 8000}}) {
            const Bytes weight = Next();
            EXPECT_EQ(Id(weight), 0xB0);
            EXPECT_EQ(weight.size() >= 8 ? weight[2] | weight[3] << 8 : -1, type);
            EXPECT_EQ(U32(weight, 4), uint32_t(value));
        }
        // Through the ridge's gap: walked from the entry cell.
        Send(packets::WalkRequest(12, 7));
        const Bytes walk = Next();
        EXPECT_EQ(walk, packets::PlayerMove({18, 10, 12, 7, 8, 8, U32(walk, 2)}));
        // The scarecrow at (22, 7) turns west toward the goal.
        EXPECT_EQ(Next(), packets::ActorTurn(110021, 0, 2));
        // Onto the ridge: refused (the report counts it).
        Send(packets::WalkRequest(16, 2));
        const std::string line = "Isel Brookhollow : hello";
        Bytes spoken = {0xF3, 0x00, uint8_t(line.size() + 5), 0x00};
        spoken.insert(spoken.end(), line.begin(), line.end());
        spoken.push_back(0);
        Send(spoken);
        const auto answers = Until(0x8D);
        ASSERT_GE(answers.size(), 2u);
        EXPECT_EQ(answers[answers.size() - 2], packets::OwnSpeech(line));
        EXPECT_TRUE(Holds(answers.back(), "Lantern Keeper : "));
        EXPECT_EQ(U32(answers.back(), 4), 110002u);
        const auto walks = Until(0x86);
        ASSERT_FALSE(walks.empty());
        EXPECT_EQ(Id(walks.back()), 0x86);
        EXPECT_EQ(U32(walks.back(), 2), 110001u);
        // "effect 500" said: the conjurer shows that effect on herself.
        const std::string ask = "Isel Brookhollow : effect 500";
        Bytes effectLine = {0xF3, 0x00, uint8_t(ask.size() + 5), 0x00};
        effectLine.insert(effectLine.end(), ask.begin(), ask.end());
        effectLine.push_back(0);
        Send(effectLine);
        const auto shows = Until(0x01F3);
        ASSERT_FALSE(shows.empty());
        EXPECT_EQ(shows.back(), packets::ActorEffect(110040, 500));
        // "effect 295" is played on the conjurer and on the user's own
        // character, for whom alone it says a line.
        Send(SpokenLine("Isel Brookhollow : effect 295"));
        const auto jokes = Until(0x01F3);
        ASSERT_GE(jokes.size(), 1u);
        EXPECT_EQ(jokes.back(), packets::ActorEffect(110040, 295));
        EXPECT_EQ(Next(), packets::ActorEffect(2000001, 295));
        // An emotion comes back over the user (the entry named account 0).
        Send(packets::ByteRequest(0x00BF, 14));
        const auto shown = Until(0xC0);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), packets::ActorEmotion(0, 14));
        // A raise of the first statistic (below 11, costing 2) is granted: one more, one point left.
        Send(Bytes{0xBB, 0x00, 13, 0x00, 1});
        const auto raised = Until(0xBC);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), packets::StatRaiseResult(13, true, uint8_t(listed[102] + 1)));
        EXPECT_EQ(Next(), packets::ParamChange(9, 1));
        EXPECT_EQ(Next(), packets::StatCost(32, 2));
        // The skill point of the entry raises Ember Dart to level 2; a second
        // raise finds no point left. Used on the monster, it answers with its delay.
        Send(Bytes{0x12, 0x01, 40, 0x00});
        const auto skillRaised = Until(0x07E1);
        ASSERT_FALSE(skillRaised.empty());
        EXPECT_EQ(skillRaised.back(), packets::SkillChanged({40, 1, 2, 8, 9, 1}));
        EXPECT_EQ(Next(), packets::ParamLine(12, 0));
        Send(Bytes{0x12, 0x01, 40, 0x00});
        Send(Bytes{0xA1, 0x08, 1, 0, 40, 0, 0x71, 0xAD, 0x01, 0x00});
        const auto delayed = Until(0x043D);
        ASSERT_FALSE(delayed.empty());
        EXPECT_EQ(delayed.back(), packets::SkillDelay(40, 2500));
        for (const Bytes& p : delayed) EXPECT_NE(Id(p), 0x07E1);  // no second raise
        // The tart of the second shortcut slot eaten (0x0439, index 2) is answered as used.
        Send(Bytes{0x39, 0x04, 2, 0, 0x81, 0x84, 0x1e, 0x00});
        const auto eaten = Until(0x01C8);
        ASSERT_FALSE(eaten.empty());
        EXPECT_EQ(eaten.back(), (Bytes{0xc8, 0x01, 2, 0, 0x59, 0x1b, 0x81, 0x84, 0x1e, 0x00, 0xff, 0x7f, 1}));
        // Talked to, the lantern keeper gives an Apple Tart.
        Send(Bytes{0x90, 0x00, 0xb2, 0xad, 0x01, 0x00, 0x01});
        const auto given = Until(0x0990);
        ASSERT_FALSE(given.empty());
        packets::GainedItem tart;
        tart.index = 2;
        tart.itemId = 7001;
        tart.count = 1;
        EXPECT_EQ(given.back(), packets::ItemGained(0x0990, tart));
        // And marks the road east on the minimap.
        const auto marked = Until(0x0144);
        ASSERT_FALSE(marked.empty());
        EXPECT_EQ(marked.back(), packets::CompassMark(110002, 1, 23, 10, 1, 0xff8000));
        // Talked to, the pedlar greets the user with a menu (and nothing
        // else); its first choice closes the dialogue and asks buy or sell.
        // Buy gets his three wares, and three tarts (36 of the 1500 coins)
        // join the user's tarts.
        Send(Bytes{0x90, 0x00, 0xce, 0xad, 0x01, 0x00, 0x01});
        const auto greeted = Until(0x00B7);
        ASSERT_GE(greeted.size(), 2u);
        EXPECT_EQ(Id(greeted[greeted.size() - 2]), 0x00B4);
        EXPECT_EQ(greeted.back(), packets::NpcMenu(110030, "Show me your wares:Not today"));
        for (const Bytes& p : greeted) EXPECT_NE(Id(p), 0x00C4);
        Send(Bytes{0xB8, 0x00, 0xce, 0xad, 0x01, 0x00, 1});
        const auto asked = Until(0x00C4);
        ASSERT_GE(asked.size(), 2u);
        EXPECT_EQ(asked[asked.size() - 2], packets::NpcClose(110030));
        EXPECT_EQ(asked.back(), packets::ShopChoice(110030));
        Send(Bytes{0xC5, 0x00, 0xce, 0xad, 0x01, 0x00, 0x00});
        const auto goods = Until(0x00C6);
        ASSERT_FALSE(goods.empty());
        EXPECT_EQ(goods.back().size(), 4u + 3 * 11);
        Send(Bytes{0xC8, 0x00, 8, 0, 3, 0, 0x59, 0x1B});
        EXPECT_EQ(Until(0x00CA).back(), (Bytes{0xCA, 0x00, 0}));
        packets::GainedItem tarts;
        tarts.index = 2;
        tarts.itemId = 7001;
        tarts.count = 3;
        EXPECT_EQ(Until(0x0990).back(), packets::ItemGained(0x0990, tarts));
        EXPECT_EQ(Until(0x00B1).back(), packets::ParamLine(20, 1464));
    }

    CQvnConnection connection;
};

TEST_F(LocalWorldLogin, AWrongPasswordIsRefused) {
    auto script = testserver::ParseAccountScript(Section("account"));
    ASSERT_TRUE(script);
    testserver::AccountServer server(std::move(*script));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectPlainServer(connection, SERVER_ADDR{"127.0.0.1", server.Port()}));
    const Bytes answer = LogIn("millpont", [&] { server.Step(); });
    EXPECT_EQ(answer, (Bytes{0x6a, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(server.Failures(), std::vector<std::string>{"digest"});
}

// The port that qv-testserver's output names for `kind`, or 0.
uint16_t ListeningPort(std::FILE* out, const std::string& kind) {
    char line[256];
    if (!std::fgets(line, sizeof line, out)) return 0;
    unsigned port = 0;
    const std::string format = kind + " server listening on 127.0.0.1:%u";
    return std::sscanf(line, format.c_str(), &port) == 1 ? uint16_t(port) : 0;
}

TEST_F(LocalWorldLogin, TheAccountLogsInChoosesACharacterAndEntersTheZone) {
    const char* program = std::getenv("QV_TESTSERVER");
    ASSERT_TRUE(program);
    const std::string command = std::string("'") + program + "' --world '" + ScriptPath() + "' --seconds 20";
    std::FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    const uint16_t zonePort = ListeningPort(out, "zone");
    // The small map's zone server, started beside the first on a port of its own.
    const uint16_t secondZonePort = ListeningPort(out, "zone 2");
    const uint16_t charPort = ListeningPort(out, "char");
    const uint16_t accountPort = ListeningPort(out, "account");
    ASSERT_TRUE(zonePort && secondZonePort && charPort && accountPort) << pclose(out);
    EXPECT_NE(secondZonePort, zonePort);

    ASSERT_TRUE(ConnectPlainServer(connection, SERVER_ADDR{"127.0.0.1", accountPort}));
    const Bytes accepted = LogIn(kPassword);
    ASSERT_EQ(Id(accepted), 0x69);
    const auto servers = login::ReadAccountAccepted(accepted.data(), accepted.size());
    ASSERT_TRUE(servers);
    ASSERT_EQ(servers->servers.size(), 1u);
    EXPECT_EQ(servers->servers[0].port, charPort);  // the character server beside it
    connection.Disconnect();
    // The log is written as things happen: the log-in is there before the
    // servers end (which they would only after 20 s, failing the checks below).
    char first[256] = {};
    ASSERT_TRUE(std::fgets(first, sizeof first, out));
    std::string report = first;
    EXPECT_EQ(report.rfind("account: received 0x", 0), 0u) << report;

    ASSERT_TRUE(ConnectPlainServer(connection, SERVER_ADDR{"127.0.0.1", charPort}));
    Bytes enter(17, 0);
    enter[0] = 0x65;
    Send(enter);
    uint8_t greeting[4] = {};
    const uint32_t start = platform::NowMs();
    while (connection.ReadBytes(greeting, 4, true) != 4 && platform::NowMs() - start < 5000) connection.Poll();
    const Bytes list = Next();
    ASSERT_EQ(Id(list), 0x6b);
    EXPECT_TRUE(Holds(list, "Rowan Fieldmarch") && Holds(list, "Isel Brookhollow"));
    ASSERT_EQ(list.size(), 27u + 2 * 144u);
    const Bytes isel(list.begin() + 27 + 144, list.end());  // the list shows her a Mage of level 21
    EXPECT_EQ(isel[56] | isel[57] << 8, 2);
    EXPECT_EQ(isel[62] | isel[63] << 8, 21);
    EXPECT_EQ(Id(Next()), 0x8b9);
    Send({0x66, 0x00, 1});
    const Bytes zone = Next();
    ASSERT_EQ(Id(zone), 0x71);
    EXPECT_EQ(zone[2] | zone[3] << 8 | zone[4] << 16, 160002);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&zone[6])), std::string(sampleworld::kSampleMapName) + ".gat");
    EXPECT_EQ(zone[26] | zone[27] << 8, zonePort);
    connection.Disconnect();

    // The entry names the character chosen (the account stays 0).
    Bytes entry(19, 0);
    entry[0] = 0x58, entry[1] = 0x09;
    std::copy(zone.begin() + 2, zone.begin() + 6, entry.begin() + 6);
    ASSERT_TRUE(EnterZoneServer(connection, SERVER_ADDR{"127.0.0.1", zonePort}, entry.data(), int(entry.size()), false));
    EXPECT_EQ(Id(Next()), 0x73);
    PlayInTheZone(isel);
    connection.Disconnect();

    // Every client came and went: the servers report and end.
    char line[256];
    while (std::fgets(line, sizeof line, out)) report += line;
    const int status = pclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << report;
    EXPECT_NE(report.find("account: received 0x01DD"), std::string::npos) << report;
    EXPECT_NE(report.find("zone: received 0x0958"), std::string::npos) << report;
    EXPECT_NE(report.find("zone: after the entry 0x0893"), std::string::npos) << report;
    EXPECT_NE(report.find("zone: 1 walk requests refused"), std::string::npos) << report;
    // Each walk request's cell, the refused one marked so.
    const size_t taken = report.find("zone: walk to 12 7\n"), ridge = report.find("zone: walk to 16 2\n");
    ASSERT_NE(taken, std::string::npos) << report;
    ASSERT_NE(ridge, std::string::npos) << report;
    EXPECT_LT(taken, ridge) << report;
    EXPECT_EQ(report.find("zone: walk refused (no route)"), report.find("\n", ridge) + 1) << report;
    EXPECT_EQ(report.find("zone: walk refused", taken), report.find("zone: walk refused")) << report;
    EXPECT_EQ(report.find("check failed"), std::string::npos) << report;
    // One log in time order: the account before the zone.
    EXPECT_LT(report.find("account: received 0x01DD"), report.find("zone: received 0x0958")) << report;
}

} // namespace
