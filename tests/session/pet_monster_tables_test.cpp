// The pet and monster tables: the pet's bands, words, emotions and talk ids,
// the talk lines' forms of address, and the three XML tables read back from
// the writer's files (one scrambled, as the default service keeps them).
#include <gtest/gtest.h>

#include <string>

#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "session/session.h"
#include "render/text/language_values.h"
#include "sample_actor_sprites.h"
#include "sample_pet_monster_tables.h"
#include "talk_table_writer.h"
#include "files/temp_dir.h"

namespace {

// Level and word part at the edges: 10 is still level 0 and 11 is level 1, while 101 and -1 also
// give level 0 but with a word of their own. The level alone cannot tell a starving pet from a
// fullness outside 0 to 100.
TEST(PetTables, BandsWordsEmotionsAndTalkIds) {
    const struct {
        int fullness, hungerLevel;
        const char* hungerWord;
    } hunger[] = {
        {0, 0, "\xb9\xe8\xb0\xed\xc7\xc4"},   {10, 0, "\xb9\xe8\xb0\xed\xc7\xc4"}, {11, 1, "\xc3\xe2\xc3\xe2\xc7\xd4"},
        {75, 2, "\xba\xb8\xc5\xeb"},          {90, 3, "\xb9\xe8\xba\xce\xb8\xa7"},
        {100, 4, "\xbe\xc6\xc1\xd6 \xb9\xe8\xba\xce\xb8\xa7"},
        {101, 0, "\xb8\xf4\xb6\xf3\xbf\xe4."}, {-1, 0, "\xb8\xf4\xb6\xf3\xbf\xe4."},
    };
    for (const auto& c : hunger) {
        EXPECT_EQ(CSession::GetPetHungerLevel(c.fullness), c.hungerLevel) << c.fullness;
        EXPECT_EQ(CSession::GetPetHungerText(c.fullness), c.hungerWord) << c.fullness;
    }
    // The intimacy words do not follow the level bands: 105 is level 0 but
    // already the second word.
    EXPECT_EQ(CSession::GetPetIntimacyLevel(105), 0);
    EXPECT_EQ(CSession::GetPetIntimacyText(105), "\xbe\xee\xbb\xf6\xc7\xd4");
    EXPECT_EQ(CSession::GetPetIntimacyLevel(1000), 4);
    EXPECT_EQ(CSession::GetPetIntimacyLevel(1009), 4);
    EXPECT_EQ(CSession::GetPetIntimacyLevel(1010), 0);

    CSession session;
    session.InitPetEmotionTable();
    // A table entry n other than -1 comes out as n x 10 + 2: 32 gives 322, 30 gives 302 and 26
    // gives 262. An index past either end, such as hunger 5 or event 7, answers -1 too.
    const struct {
        int hunger, intimacy, event, emotion;
    } emotions[] = {
        {0, 2, 2, -1},   // an entry -1 stays -1
        {0, 0, 6, 2},    // an entry 0 is emotion 0: 0 x 10 + 2
        {0, 0, 0, 322},  {4, 4, 6, 302}, {3, 4, 2, 262},
        {0, 0, 7, -1},   {0, 0, -1, -1}, {5, 0, 0, -1}, {0, -1, 0, -1},  // outside the table
    };
    for (const auto& c : emotions)
        EXPECT_EQ(session.GetPetEmotion(c.hunger, c.intimacy, c.event), c.emotion)
            << c.hunger << " " << c.intimacy << " " << c.event;

    // m_sexShadow gives the last digit: job 1011 makes the thousands, 6 the hundreds and 3 the
    // tens, so the id is 1011631.
    session.m_sexShadow = 1;
    EXPECT_EQ(session.GetPetTalkId(1011, 6, 3), 1011 * 1000 + 600 + 30 + 1);
    session.ResetPetInfo();
    EXPECT_EQ(session.m_petJob, -1);
    EXPECT_EQ(session.m_petEquip, -1);
}

TEST(PetTables, TalkLinesTakeTheSpeakersNameAndFemaleFormsOfAddress) {
    CSession session;
    // Byte escapes keep the comparison independent of the source file's encoding. hyungssi has
    // four bytes and agassi six, so the third case grows by two bytes at each of its two places.
    const std::string hyungnim = "\xc7\xfc\xb4\xd4", appa = "\xbe\xc6\xba\xfc", hyungssi = "\xc7\xfc\xbe\xbe";
    const std::string nunim = "\xb4\xa9\xb4\xd4", eomma = "\xbe\xf6\xb8\xb6", agassi = "\xbe\xc6\xb0\xa1\xbe\xbe";
    const std::string doryeonnimeun = "\xb5\xb5\xb7\xc3\xb4\xd4\xc0\xba", agassineun = agassi + "\xb4\xc2";
    const struct {
        std::string text;
        bool substitute;
        std::string line;
    } cases[] = {
        {hyungnim + " and " + appa + "!", true, "Pip : " + nunim + " and " + eomma + "!"},
        {hyungnim + " and " + appa + "!", false, "Pip : " + hyungnim + " and " + appa + "!"},
        // The female form is longer: the text after it stays whole.
        {hyungssi + " is here, " + hyungssi, true, "Pip : " + agassi + " is here, " + agassi},
        // The longest male form at a place wins.
        {doryeonnimeun + " ok", true, "Pip : " + agassineun + " ok"},
        // One leading and one trailing tab are dropped.
        {"\t\thi\t\t", false, "Pip : \thi\t"},
    };
    for (const auto& c : cases) EXPECT_EQ(session.MakeTalkLine(c.text, "Pip", 7, c.substitute), c.line) << c.text;

    // Without a name the user's own pet speaks with the pet's name; anyone
    // else's line is dropped.
    session.m_petId = 900;
    std::snprintf(session.m_petName, sizeof session.m_petName, "Nibbles");
    EXPECT_EQ(session.MakeTalkLine("hi", "", 900, false), "Nibbles : hi");
    EXPECT_EQ(session.MakeTalkLine("hi", "", 901, false), "");
}

// Gives each test its own folder as base of the global file manager. The manager and g_serviceType
// outlive a test, so TearDown clears the one and restores the other; otherwise the next test would
// see this one's files or service type.
class XmlTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(dir.Path());
        savedServiceType = g_serviceType;
        g_serviceType = 1;
        // Monster talk finds its rows by the name this table holds for the job. The filler gives
        // 1003 a name without rows, while 1002 matches rows written in lower case.
        session.m_jobNameTable.assign(1100, "Vudazu");
        session.m_jobNameTable[1002] = "Mossback_Toad";
    }
    void TearDown() override {
        g_serviceType = savedServiceType;
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }

    TempDir dir;
    CSession session;
    int savedServiceType = 0;
};

TEST_F(XmlTablesTest, MonsterTalkAndSkillActionsFromTheWritersFiles) {
    // The attack row carries skill -1 and is found although the query passes 0; the castskill row
    // answers for its own 28 but not for 27. XML cannot hold a bare & or <, so that text also
    // checks escaping on the way out and back.
    tables::MonsterTalkRow attack{"mossback_toad", "attack", -1, {"Croak!", "Ribbit!"}};
    tables::MonsterTalkRow cast{"mossback_toad", "castskill", 28, {"Mud & <rain>"}};
    ASSERT_TRUE(dir.Write("data/MonsterTalkTable.xml", tables::WriteMonsterTalkTable({attack, cast}, false)));
    // Only the second flag separates the two rows. Without it neither value comes through: skill
    // 29 answers 0 and 0 although its row holds action 5.
    tables::MonsterSkillRow both{"mossback_toad", 28, true, true, 5, 2};
    tables::MonsterSkillRow noLoop{"mossback_toad", 29, true, false, 5, 0};
    ASSERT_TRUE(dir.Write("data/MonsterSkillInfo.xml", tables::WriteMonsterSkillInfo({both, noLoop}, false)));
    session.LoadXmlTables();

    // Both lines come up, each with the speaker's name.
    bool saw[2] = {};
    // The line may differ from call to call, so one call cannot show both. With an even pick, 64
    // calls miss one of them with a chance of 2 to the power -63.
    for (int i = 0; i < 64; ++i) {
        const std::string line = session.GetMonsterTalkText(1002, 0, 0, "Toad", 5);
        ASSERT_TRUE(line == "Toad : Croak!" || line == "Toad : Ribbit!") << line;
        saw[line == "Toad : Ribbit!"] = true;
    }
    EXPECT_TRUE(saw[0] && saw[1]);
    EXPECT_EQ(session.GetMonsterTalkText(1002, 1, 28, "Toad", 5), "Toad : Mud & <rain>");
    EXPECT_EQ(session.GetMonsterTalkText(1002, 1, 27, "Toad", 5), "");
    EXPECT_EQ(session.GetMonsterTalkText(1002, 7, 0, "Toad", 5), "");  // event 7 has no name
    EXPECT_EQ(session.GetMonsterTalkText(1002, 0, 0, "", 5), "");      // nobody to say it
    EXPECT_EQ(session.GetMonsterTalkText(1003, 0, 0, "Toad", 5), "");

    const struct {
        int skill, action, loopType;
    } skills[] = {{28, 5, 2}, {29, 0, 0}, {30, -1, 77}};
    for (const auto& c : skills) {
        // No case expects 99, so an action left unwritten would show. The unknown skill 30 sets
        // action to -1 but leaves loopType alone, hence the 77 expected there.
        int action = 99, loopType = 77;
        session.GetMonsterSkillInfo("MOSSBACK_TOAD", c.skill, action, loopType);
        EXPECT_EQ(action, c.action) << c.skill;
        EXPECT_EQ(loopType, c.loopType) << c.skill;
    }
}

TEST_F(XmlTablesTest, TheDefaultServiceReadsScrambledTables) {
    tables::PetTalkRow row{"spore", "full", "hunting", {"Spores for everyone!"}};
    const std::string scrambled = tables::WritePetTalkTable({row}, true);
    // Guards the test itself: had the writer left the text plain, the reads below would prove
    // nothing about unscrambling.
    ASSERT_EQ(scrambled.find("spore"), std::string::npos);
    ASSERT_TRUE(dir.Write("data/PetTalkTable.xml", scrambled));
    g_serviceType = 0;
    session.LoadXmlTables();
    // Here 3 selects "full" and 1 "hunting". Job 1014 is found as "spore" although m_jobNameTable
    // holds the filler there, so pet talk does not take its names from that table.
    EXPECT_EQ(session.GetPetTalkText(1014, 3, 1), "Spores for everyone!");
    EXPECT_EQ(session.GetPetTalkText(1014, 2, 1), "");
    EXPECT_EQ(session.GetPetTalkText(1011, 3, 1), "");
    // Read plainly the same file has no such element.
    g_serviceType = 1;
    // LoadXmlTables is not run again, so the service type counts at the lookup and not just at
    // loading.
    EXPECT_EQ(session.GetPetTalkText(1014, 3, 1), "");
}

TEST_F(XmlTablesTest, TheSampleMonsterShoutsItsLinesFromTheSampleArchive) {
    archive::PakWriter pak(0x200);
    bool hasTable = false, hasWaves = false;
    for (const sampleworld::SampleFile& file : sampleworld::SamplePetMonsterTables()) {
        std::string name = file.path;
        // The archive gets its names with backslashes; the checks below compare file.path, which
        // keeps its slashes.
        for (char& c : name)
            if (c == '/') c = '\\';
        pak.Add(name, file.bytes, 1);
        hasTable |= file.path == "data/MonsterTalkTable.xml";
        hasWaves |= file.path == "data/wav/player_clothes.wav" && file.bytes.rfind("RIFF", 0) == 0;
    }
    ASSERT_TRUE(hasTable && hasWaves);
    ASSERT_TRUE(pak.WriteFile(dir / "data.lmf"));
    // The bare name resolves against the base folder set in SetUp, where the archive was just
    // written.
    ASSERT_TRUE(GetFileMgr().AddPak("data.lmf"));
    session.m_jobNameTable[sampleworld::kSampleMonsterJob] = sampleworld::kSampleMonsterName;
    session.LoadXmlTables();
    const std::string line = session.GetMonsterTalkText(sampleworld::kSampleMonsterJob, 0, 0, "Toad", 5);
    EXPECT_TRUE(line == "Toad : Croak! Off my lily pad!" || line == "Toad : Ribbit... you smell like pond weed!")
        << line;
}

TEST_F(XmlTablesTest, MissingFilesAnswerNothing) {
    session.LoadXmlTables();
    int action = 3, loopType = 4;
    session.GetMonsterSkillInfo("mossback_toad", 28, action, loopType);
    EXPECT_EQ(action, -1);
    EXPECT_EQ(loopType, 4);
    EXPECT_EQ(session.GetMonsterTalkText(1002, 0, 0, "Toad", 5), "");
    EXPECT_EQ(session.GetPetTalkText(1014, 3, 1), "");
}

} // namespace
