// Timed requests (server tick, character names), the on/off switch lookup
// and the emblem files restored from a replay.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "game_fakes.h"

#include "files/emblem_file.h"
#include "platform/core/fs.h"

using namespace gametest;

namespace {

// Both requests checked in this group are six bytes long: the two-byte id, then one four-byte
// value, which is the clock's time for 0x0867 and the actor's id for 0x094F.
std::vector<uint8_t> Request(uint16_t id, uint32_t value) { return Packet(id, {{4, value}}); }

} // namespace

TEST_F(GameModeTest, TickRequestEveryTwelveSecondsOrWhenForced) {
    Enter();
    // Set by hand so that the test can see the flag fall: a request that goes out clears it, while
    // one that is held back must leave it at 1.
    mode->m_serverTickReceived = 1;
    mode->SendTickRequest(false);
    // The limit is exclusive. At exactly 12000 ms nothing goes out, and the single millisecond
    // added below makes it 12001 and lets the request through.
    clock.Advance(12000);
    mode->SendTickRequest(false);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_serverTickReceived, 1);

    clock.Advance(1);
    mode->SendTickRequest(false);
    EXPECT_EQ(Sent(), Request(0x0867, clock.NowMs()));
    EXPECT_EQ(mode->m_serverTickReceived, 0);
    EXPECT_EQ(mode->m_tickRequestTime, clock.NowMs());

    // Five milliseconds is far inside the interval, so only the forced argument can let this
    // second request out.
    clock.Advance(5);
    mode->SendTickRequest(true);
    EXPECT_EQ(Sent(), Request(0x0867, clock.NowMs()));
}

TEST_F(GameModeTest, EnteringAMapForcesATickRequest) {
    mode->OnInit("tarnwick_fld01.rsw");
    const std::vector<uint8_t> sent = Sent();
    const std::vector<uint8_t> tick = Request(0x0867, clock.NowMs());
    // Searching for the six bytes, instead of comparing the whole output, lets entering the map
    // send other packets around the request.
    EXPECT_NE(std::search(sent.begin(), sent.end(), tick.begin(), tick.end()), sent.end());
}

TEST_F(GameModeTest, NameRequestsOncePerIdPerTwoAndAHalfSeconds) {
    Enter();
    // Id 0 asks for nothing. The repeated 150001 is held back by its own stamp, but stamps are
    // kept per id, so 150002 still goes out at the same moment.
    mode->RequestCharName(0);
    mode->RequestCharName(150001);
    mode->RequestCharName(150001);
    mode->RequestCharName(150002);
    std::vector<uint8_t> expected = Request(0x094F, 150001);
    const std::vector<uint8_t> second = Request(0x094F, 150002);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Sent(), expected);

    // Here the limit is inclusive, unlike the tick request's: 2499 ms is too early and 2500 ms is
    // enough.
    clock.Advance(2499);
    mode->RequestCharName(150001);
    EXPECT_TRUE(Sent().empty());
    clock.Advance(1);
    mode->RequestCharName(150001);
    EXPECT_EQ(Sent(), Request(0x094F, 150001));

    // A reply clears the id's stamp: the next lookup asks again at once.
    mode->ClearCharNameReqTime(150001);
    mode->RequestCharName(150001);
    EXPECT_EQ(Sent(), Request(0x094F, 150001));
    // Clearing must erase the entry and not just zero its time, since the map is expected to be
    // empty afterwards.
    mode->m_actorInfoReqTime[7] = clock.NowMs();
    mode->ClearActorInfoReqTime(7);
    EXPECT_TRUE(mode->m_actorInfoReqTime.empty());
}

TEST_F(GameModeTest, SwitchLookupGivesEachCommandItsValue) {
    g_session.InitChatCommandTables(0);
    const auto noctrl = mode->GetCmdOnOffVariable("/noctrl");
    const auto nc = mode->GetCmdOnOffVariable("/nc");
    EXPECT_EQ(noctrl.command, 108);
    EXPECT_EQ(nc.command, 108);
    // The addresses are compared, not the values: both words must lead to the same variable, so
    // that setting one is seen through the other.
    EXPECT_EQ(noctrl.word, &g_session.m_isNoCtrl);
    EXPECT_EQ(nc.word, noctrl.word);

    // A command number does not imply a switch. The empty word yields command 3, yet IsSwitch is
    // false.
    const auto empty = mode->GetCmdOnOffVariable("");
    EXPECT_EQ(empty.command, 3);
    EXPECT_FALSE(empty.IsSwitch());
    EXPECT_FALSE(mode->GetCmdOnOffVariable("/where").IsSwitch());

    // The switches have different owners: the client holds music and sound, the session the
    // others, two of them as array elements. Comparing addresses catches a neighbouring element
    // that happens to hold the same value.
    const struct {
        const char* word;
        int command;
        int32_t* value;
    } cases[] = {
        {"/bgm", 7, &client.musicOn},
        {"/sound", 11, &client.soundOn},
        {"/fog", 60, &g_session.m_isFog},
        {"/quickspell2", 120, &g_session.m_isQuickSpell2},
        {"/hoai", 163, &g_session.m_homunAiState[2]},
        {"/merai", 173, &g_session.m_merCommand[4]},
    };
    for (const auto& c : cases) {
        const auto found = mode->GetCmdOnOffVariable(c.word);
        EXPECT_EQ(found.command, c.command) << c.word;
        EXPECT_EQ(found.word, c.value) << c.word;
    }

    // Writing through the lookup reaches the switch.
    auto fog = mode->GetCmdOnOffVariable("/fog");
    // The session is global and outlives this test, so its fog setting is put back at the end.
    const int32_t kept = g_session.m_isFog;
    fog.SetValue(1);
    EXPECT_EQ(g_session.m_isFog, 1);
    EXPECT_EQ(fog.Value(), 1);
    g_session.m_isFog = kept;
}

// --- Emblem files ---

TEST(EmblemFile, OnlyPlainEmblemNamesAreTaken) {
    // An accepted name is some text, an underscore, a number, an underscore, a number and .ebm.
    // The text may itself hold underscores, as in a_b_1_2.ebm, but no path separator, and neither
    // it nor a number may be empty.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"Harrowind_12_3.ebm", true},
        {"a_b_1_2.ebm", true},
        {"../a_1_2.ebm", false},
        {"a/b_1_2.ebm", false},
        {"a\\b_1_2.ebm", false},
        {"_1_2.ebm", false},
        {"a_1_.ebm", false},
        {"a__2.ebm", false},
        {"a_1_2.bmp", false},
        {"a_1_2.ebm.txt", false},
        {"a_x_2.ebm", false},
        {".ebm", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(game::IsEmblemFileName(c.name), c.ok) << c.name;
    // The explicit length of 11 keeps the zero byte inside the string; without it the name would
    // end after the first letter.
    EXPECT_FALSE(game::IsEmblemFileName(std::string("a\0b_1_2.ebm", 11)));
}

class EmblemFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/qv_emblem_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
    }
    void TearDown() override { platform::RemoveTree(base); }
    std::string Read(const std::string& name) {
        const auto bytes = platform::ReadFile(base + "/_tmpEmblem/" + name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    std::string base;
};

TEST_F(EmblemFileTest, WritesOnceAndKeepsAnExistingFile) {
    const auto record = game::BuildEmblemRecord("Harrowind_12_3.ebm", {'E', 'M', 'B'});
    // Nothing has made the _tmpEmblem folder yet, so the write has to create it as well.
    EXPECT_TRUE(game::WriteEmblemFile(record, base));
    EXPECT_EQ(Read("Harrowind_12_3.ebm"), "EMB");
    const auto again = game::BuildEmblemRecord("Harrowind_12_3.ebm", {'N', 'E', 'W'});
    // True means that the emblem is in place, not that these bytes were written: the first
    // contents win.
    EXPECT_TRUE(game::WriteEmblemFile(again, base));
    EXPECT_EQ(Read("Harrowind_12_3.ebm"), "EMB");
}

TEST_F(EmblemFileTest, BadRecordsWriteNothing) {
    std::vector<uint8_t> pastTheEnd = game::BuildEmblemRecord("a_1_2.ebm", {});
    pastTheEnd[0] = 10;  // one byte more than the record holds
    // In order: no length at all, a length cut short, a name running past the end, a huge length
    // that could wrap when added to an offset, and two names with a path in them.
    const std::vector<std::vector<uint8_t>> records = {
        {},
        {9, 0, 0},
        pastTheEnd,
        {0xFF, 0xFF, 0xFF, 0xFF, 'a'},
        game::BuildEmblemRecord("../a_1_2.ebm", {'X'}),
        game::BuildEmblemRecord("a/b_1_2.ebm", {'X'}),
    };
    for (const auto& record : records) EXPECT_FALSE(game::WriteEmblemFile(record, base));
    // This is where "../a_1_2.ebm" would land when resolved from the emblem folder.
    EXPECT_FALSE(platform::PathExists(base + "/a_1_2.ebm"));
    EXPECT_TRUE(platform::ListDirectory(base + "/_tmpEmblem").empty());
}

TEST_F(EmblemFileTest, ALinkInThePlaceOfTheFileIsNotFollowed) {
    ASSERT_TRUE(platform::CreateDirectory(base + "/_tmpEmblem"));
    // The link's target does not exist, so an existence check that follows links would report a
    // free name, and an ordinary create would then make the target.
    ASSERT_EQ(symlink((base + "/elsewhere").c_str(), (base + "/_tmpEmblem/a_1_2.ebm").c_str()), 0);
    EXPECT_FALSE(game::WriteEmblemFile(game::BuildEmblemRecord("a_1_2.ebm", {'X'}), base));
    EXPECT_FALSE(platform::PathExists(base + "/elsewhere"));
}

// A link to a file elsewhere is no emblem already there, and an emblem
// folder that is a link to elsewhere takes nothing.
TEST_F(EmblemFileTest, LinksToElsewhereAreNeitherWrittenNorTakenForTheEmblem) {
    ASSERT_TRUE(platform::CreateDirectory(base + "/outside"));
    ASSERT_TRUE(platform::WriteFile(base + "/outside/a_1_2.ebm", "keep", 4));
    ASSERT_TRUE(platform::CreateDirectory(base + "/_tmpEmblem"));
    // This target does exist, so a check that followed the link would take it for an emblem
    // already written and return true.
    ASSERT_EQ(symlink((base + "/outside/a_1_2.ebm").c_str(), (base + "/_tmpEmblem/a_1_2.ebm").c_str()), 0);
    EXPECT_FALSE(game::WriteEmblemFile(game::BuildEmblemRecord("a_1_2.ebm", {'X'}), base));
    ASSERT_TRUE(platform::RemoveTree(base + "/_tmpEmblem"));
    ASSERT_EQ(symlink((base + "/outside").c_str(), (base + "/_tmpEmblem").c_str()), 0);
    // A new name is used so that no existing file can explain the refusal; the linked folder
    // itself must cause it.
    EXPECT_FALSE(game::WriteEmblemFile(game::BuildEmblemRecord("b_1_2.ebm", {'X'}), base));
    EXPECT_EQ(platform::ListDirectory(base + "/outside"), std::vector<std::string>{"a_1_2.ebm"});
    EXPECT_EQ(platform::ReadTextFile(base + "/outside/a_1_2.ebm").value_or(""), "keep");
}

TEST_F(EmblemFileTest, AFailedWriteReturnsFalse) {
    if (geteuid() == 0) {
        // root writes into a read-only folder: a file in the folder's place fails instead.
        std::ofstream(base + "/_tmpEmblem") << "x";
    } else {
        ASSERT_TRUE(platform::CreateDirectory(base + "/_tmpEmblem"));
        // Mode 0500 lets the owner list and enter the folder but not create files in it.
        chmod((base + "/_tmpEmblem").c_str(), 0500);
    }
    EXPECT_FALSE(game::WriteEmblemFile(game::BuildEmblemRecord("a_1_2.ebm", {'X'}), base));
    // The owner's rights are given back before TearDown removes the tree.
    chmod((base + "/_tmpEmblem").c_str(), 0700);
}
