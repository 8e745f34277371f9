// Job names and job sprite names: the built-in rows, the service-type
// variants, the data scripts' answers (copied out of Lua) and the bounds of
// every table.
#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/tables/job_words.h"
#include "data/tables/session_data_tables.h"

using datatest::BoxRecorder;
using namespace tabletest;

namespace {

// CP949 bytes of the words the cases use.
const std::string kBeginner = "\xC3\xCA\xBA\xB8\xC0\xDA";                              // 초보자

}  // namespace

// Job ids without a name, here 3999, -1 and 25018, give the default word Vudazu. Some names depend
// on the service type: 4018 reads Stalker under type 0 and Chaser under type 2, and 2 reads
// Magician under 0 and Mage under 1.
TEST(JobNameTest, NamesByServiceType)
{
    const struct {
        int job;
        int serviceType;
        const char* name;
    } cases[] = {
        {4008, 0, "Orth Knight"}, {4018, 0, "Stalker"}, {4018, 2, "Chaser"},
        {2, 0, "Magician"},       {2, 1, "Mage"},       {4047, 1, "Halmund Master"},
        {21, 6, "Defender"},      {4011, 7, "Pardenholme"}, {4092, 0, "Kelv Knight"},
        {3999, 0, "Vudazu"},      {-1, 0, "Vudazu"},    {25018, 0, "Vudazu"},
        {6017, 0, "\xBF\xA9\\\xC8\xB0\xBF\xEB\xBA\xB4"},  // 여\활용병
    };
    for (const auto& c : cases) {
        // A new object for each row keeps the names loaded for one service type from reaching the
        // next row.
        SessionDataTables tables;
        tables.LoadJobNames(c.serviceType);
        EXPECT_EQ(tables.GetJobName(c.job), c.name) << c.job << " type " << c.serviceType;
    }
}

TEST(JobNameTest, ScriptAnswersAreCopiedAndSurviveTheCollector)
{
    // Records message boxes, so that the last check can show that a nil answer from a script
    // raises none.
    BoxRecorder shown;
    SessionDataTables tables;
    // Joining the id to the word builds each string at run time, so once the functions are gone
    // nothing in the script holds the result.
    RunLua(tables, "function ReqJobName(id) if id == 1002 then return 'MOSSLING_' .. id end end\n"
                    "function ReqAccName(id) if id == 7 then return '_cap' .. id end end");
    // Both loads have to run while the two callbacks exist, because the next chunk removes them.
    tables.InitJobSpriteNames(0);
    tables.LoadJobNames(0);
    // Dropping the globals and forcing a full collection frees the answered strings. A table that
    // had kept a pointer into Lua's memory instead of a copy would now read freed bytes.
    RunLua(tables, "ReqJobName = nil ReqAccName = nil collectgarbage('collect')");
    EXPECT_EQ(tables.GetJobName(1002), "MOSSLING_1002");
    EXPECT_EQ(tables.GetJobName(1003), "Vudazu");  // answered nil: the default stays
    EXPECT_EQ(tables.AccessoryWord(7), "_cap7");
    EXPECT_EQ(tables.AccessoryWord(8), "");
    EXPECT_EQ(tables.GetJobName(45), "Vudazu");
    EXPECT_TRUE(shown.boxes.empty());
}


// Looks words up after InitJobSpriteNames. An initialised set has other defaults than an untouched
// one: an accessory outside the table is empty here, but gives a hat word when nothing was
// initialised.
TEST(JobSpriteNameTest, TablesHoldCp949WordsAndTheirDefaultsOutsideTheirBounds)
{
    SessionDataTables tables;
    tables.InitJobSpriteNames(0);
    EXPECT_EQ(tables.JobSprWord(64), kOrkibu);
    EXPECT_EQ(tables.JobSprWord(13), kKibuKnight);
    EXPECT_EQ(tables.JobSprWord(241), tables.JobSprWord(23));  // a range row
    EXPECT_EQ(tables.JobSprWord(-1), kBeginner);
    EXPECT_EQ(tables.JobSprWord(21068), kBeginner);
    EXPECT_EQ(tables.ImfJobWord(21068), kBeginner);
    EXPECT_EQ(tables.JobPathWord(4), "\xBC\xBA\xC1\xF7\xC0\xDA\\\xBC\xBA\xC1\xF7\xC0\xDA");
    EXPECT_EQ(tables.JobPathWord(21068), kBeginner + "\\" + kBeginner);
    EXPECT_EQ(tables.BodyPaletteJobWord(-5), kBeginner);

    // The first argument of HeadWord picks the sex, 0 for female and 1 for male, and the number is
    // mapped rather than printed: head 4 gives 5 for female and 1 for male. Head 29 still has its
    // own word, while 30, 99, 100 and -1 fall back to 2.
    const struct {
        int head;
        const char* female;
        const char* male;
    } heads[] = {{1, "2", "2"}, {4, "5", "1"}, {29, "29", "29"}, {30, "2", "2"}, {99, "2", "2"},
                 {100, "2", "2"}, {-1, "2", "2"}};
    for (const auto& h : heads) {
        EXPECT_EQ(tables.HeadWord(0, h.head), h.female) << h.head;
        EXPECT_EQ(tables.HeadWord(1, h.head), h.male) << h.head;
    }
    EXPECT_EQ(tables.AccessoryWord(2000), "");
    EXPECT_EQ(tables.AccessoryWord(-1), "");
    EXPECT_EQ(tables.WeaponWord(31), "");
    EXPECT_EQ(tables.ShieldWord(4), "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5");  // _미러쉴드
    EXPECT_EQ(tables.ShieldWord(5), "");
    EXPECT_EQ(tables.ShieldWord(0), "");
}

// Job 14 differs between service types 0 and 3, while job 4 serves as the control that must be
// equal in both.
TEST(JobSpriteNameTest, BodyPaletteFourteenFollowsTheServiceType)
{
    SessionDataTables korea, other;
    korea.InitJobSpriteNames(0);
    other.InitJobSpriteNames(3);
    EXPECT_EQ(korea.BodyPaletteJobWord(14), kKru);
    EXPECT_EQ(other.BodyPaletteJobWord(14), kKnight);
    EXPECT_EQ(korea.BodyPaletteJobWord(4), other.BodyPaletteJobWord(4));
}

namespace {

// The session's word tables answer every index: outside a table, or where
// the table has no word of its own, with the table's default word.
TEST(SessionWordTables, IndexesOutsideTheTablesGiveTheDefaultWord)
{
    // InitJobSpriteNames is deliberately not called, so these are the words a new object holds.
    SessionDataTables words;
    const std::string beginner = "\xc3\xca\xba\xb8\xc0\xda";  // 초보자
    for (int index : {-1, 0, 21067, 21068, 1 << 30}) {
        EXPECT_EQ(words.JobSprWord(index), beginner) << index;
        EXPECT_EQ(words.BodyPaletteJobWord(index), beginner) << index;
        EXPECT_EQ(words.JobPathWord(index), beginner + "\\" + beginner) << index;
        EXPECT_EQ(words.ImfJobWord(index), "") << index;
    }
    EXPECT_EQ(words.AccessoryWord(2000), words.AccessoryWord(5));
    EXPECT_EQ(words.AccessoryWord(-3), "_\xba\xb4\xbe\xc6\xb8\xae\xb8\xf0\xc0\xda");  // _병아리모자
    EXPECT_EQ(words.ShieldWord(5), "");
    EXPECT_EQ(words.SexWord(1), "\xb3\xb2");
    EXPECT_EQ(words.SexWord(0), "\xbf\xa9");
    EXPECT_EQ(words.SexWord(2), "");
    EXPECT_EQ(words.HeadWord(1, 100), "");
    EXPECT_EQ(words.HeadWord(2, 3), "");
    EXPECT_EQ(words.WeaponWord(31), "");  // no Lua: the class itself, outside the table

    int head = 0;
    // The head number is changed through the reference: 0 becomes 4 with 3 as the second argument
    // and 1 with 12. It is set back to 0 in between, as the second call would otherwise start from
    // 4.
    words.FixHeadNumber(head, 3);
    EXPECT_EQ(head, 4);
    head = 0;
    words.FixHeadNumber(head, 12);
    EXPECT_EQ(head, 1);
    words.m_pendingGuildMoney = 40;
    // Taking the amount also resets it, so the 40 can be handed out once.
    EXPECT_EQ(words.TakePendingGuildMoney(), 40);
    EXPECT_EQ(words.m_pendingGuildMoney, 0);
}

}  // namespace

namespace {

// Index 4 is the control: its write is kept, so the empty answer for 5 comes from the index and
// not from a Set that does nothing.
TEST(SessionWordTables, AWordOutsideItsTableIsNotKept)
{
    SessionDataTables words;
    words.m_shieldWords.Set(5, "_outside");
    words.m_shieldWords.Set(4, "_buckler");
    EXPECT_EQ(words.ShieldWord(5), "");
    EXPECT_EQ(words.ShieldWord(4), "_buckler");
}

}  // namespace
