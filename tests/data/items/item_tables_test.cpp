/*
 * Writes small item tables into a temporary working folder, loads them with LoadItemTables and
 * checks what the lookup functions then answer. A test puts its files in place first, starts the
 * script manager if it needs script rows, and only then loads, because the load reads whatever
 * stands there at that moment. The loaded tables belong to the process and not to the fixture, so
 * a new load has to replace what an earlier one left. The last test calls the parsing and text
 * helpers directly, without any files.
 */
#include "data/items/item_tables.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/items/item_info_mgr.h"
#include "data/items/text_scrambler.h"
#include "table_writer.h"

using datatest::BoxRecorder;
using datatest::FakeText;
using datatest::TempWorkDir;
using tables::ItemTextRecord;
using tables::WriteFieldTable;

namespace {

// Stands for both names of an absent item and is also the single line of both its descriptions.
const char kUnknown[] = "Unknown Item";
const char kAppleCp949[] = "\xBB\xE7\xB0\xFA";  // the default resource name

// Copies the pointers into strings, so that a comparison looks at the characters and not at the
// addresses.
std::vector<std::string> Lines(const std::vector<const char*>& lines)
{
    return {lines.begin(), lines.end()};
}

class ItemTablesTest : public ::testing::Test {
protected:
    // Runs also after a failed ASSERT has left the test early, so no script manager carries over
    // into the next test. Most tests never create one, so destroying must work without an
    // instance.
    void TearDown() override { CItemInfoMgr::DestroyInstance(); }

    void Data(const std::string& name, const std::string& bytes) { dir.Write("data/" + name, bytes); }
    void Items(const std::vector<ItemTextRecord>& records)
    {
        Data("item.txt", tables::WriteItemText(records));
    }

    BoxRecorder shown;
    // Supplies the service number and the code page; tests change the service between two loads to
    // see the other behaviour.
    FakeText text;
    TempWorkDir dir;
};

// Covers both record forms: one face used for both states, and two separate faces. Underscores in
// names turn into spaces, so "Ember_Tonic" is read back as "Ember Tonic".
TEST_F(ItemTablesTest, ItemRecordWithEqualFaces)
{
    ItemTextRecord potion;
    potion.id = 501;
    potion.identifiedName = "Ember_Tonic";
    potion.identifiedDesc = {"Heals a little."};
    // No unidentified texts are set on this record; the checks below expect the identified ones in
    // their place.
    potion.sameFaces = true;
    ItemTextRecord sword;
    sword.id = 1101;
    sword.identifiedName = "검_하나";
    sword.identifiedDesc = {"line one", "line two"};
    sword.unidentifiedName = "Some_Sword";
    sword.unidentifiedDesc = {};  // a field of '#' alone: one empty line
    Items({potion, sword});
    EXPECT_EQ(LoadItemTables(), 0);
    EXPECT_TRUE(shown.boxes.empty());

    const ITEM_DESC& p = GetItemTableEntry(501);
    EXPECT_STREQ(p.m_identifiedName, "Ember Tonic");
    EXPECT_STREQ(p.m_unidentifiedName, "Ember Tonic");
    EXPECT_EQ(Lines(p.m_identifiedDesc), std::vector<std::string>{"Heals a little."});
    EXPECT_EQ(Lines(p.m_unidentifiedDesc), std::vector<std::string>{"Heals a little."});

    const ITEM_DESC& s = GetItemTableEntry(1101);
    // The literal here is UTF-8 while the loaded name is in code page 949, so the expected text is
    // converted before comparing.
    EXPECT_EQ(std::string(s.m_identifiedName), *tables::ToCp949("검 하나"));
    EXPECT_EQ(Lines(s.m_identifiedDesc), (std::vector<std::string>{"line one", "line two"}));
    EXPECT_STREQ(s.m_unidentifiedName, "Some Sword");
    EXPECT_EQ(Lines(s.m_unidentifiedDesc), std::vector<std::string>{""});
}

TEST_F(ItemTablesTest, CutShortRecordsAreReportedWithoutReadingPastTheEnd)
{
    const std::string whole = tables::WriteItemText({{501, "A", {"d"}, "B", {"e"}, false}});
    // The whole record for 501 is followed by a second one that stops after its id, after its
    // name, or after its first description.
    for (const std::string& bytes :
         {whole + "502#\r\n", whole + "502#\r\nName#\r\n", whole + "502#\r\nName#\r\nd#\r\n"}) {
        // The recorder lives through all three passes; without clearing it, the second pass would
        // count two boxes.
        shown.boxes.clear();
        Items({});
        Data("item.txt", bytes);
        LoadItemTables();
        ASSERT_EQ(shown.boxes.size(), 1u);
        EXPECT_EQ(shown.boxes[0].caption, "Error");
        EXPECT_EQ(shown.boxes[0].text, "item.txt 스크립트를 확인해주세요.");
        EXPECT_STREQ(GetItemTableEntry(501).m_unidentifiedName, "B");  // earlier records stay
    }
}

TEST_F(ItemTablesTest, EventTablesAndTheScriptRowsWithoutAnItemFile)
{
    // This table fills the unidentified names and the next one the identified names; the file
    // names differ only in "Id".
    Data("EventNum2ItemDisplayNameTable.txt", WriteFieldTable({{"501", "Un_Name"}, {"502", "Keep"}}));
    Data("EventIdNum2ItemDisplayNameTable.txt",
         WriteFieldTable({{"501", "Table_Name"}, {"502", "Table Only"}}));
    Data("EventIdNum2itemDescTable.txt",
         tables::WriteGroupedLines({{502, {"Hidden line", "Second"}}}, /*scramble=*/true));
    dir.Write("System/iteminfo.lub",
              tables::WriteItemInfoScript({{501, "U", "u", "Script Name", "s", 2, 7, {}, {"x"}}}));
    // The manager has to exist and be initialised before the load, which takes the script's rows
    // from it. For 501 the script's names then win over those of both tables, while 502 keeps its
    // table names.
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init());
    LoadItemTables();

    const ITEM_DESC& a = GetItemTableEntry(501);
    EXPECT_STREQ(a.m_identifiedName, "Script Name");
    EXPECT_STREQ(a.m_unidentifiedName, "U");
    EXPECT_EQ(a.m_slotCount, 2);
    EXPECT_EQ(a.m_classNumber, 7);
    const ITEM_DESC& b = GetItemTableEntry(502);
    EXPECT_STREQ(b.m_identifiedName, "Table Only");
    EXPECT_STREQ(b.m_unidentifiedName, "Keep");
    EXPECT_EQ(Lines(b.m_identifiedDesc), (std::vector<std::string>{"Hidden line", "Second"}));

    // The script's texts stay readable after the manager is gone.
    CItemInfoMgr::DestroyInstance();
    EXPECT_STREQ(GetItemTableEntry(501).m_identifiedName, "Script Name");

    // Other services store the lines as they stand.
    text.service = 1;
    // The manager is already destroyed, so this load also shows that the tables load without one.
    LoadItemTables();
    // The scrambled form moves each letter 13 places, H to U and i to v, and leaves the space
    // alone.
    EXPECT_EQ(Lines(GetItemTableEntry(502).m_identifiedDesc),
              (std::vector<std::string>{"Uvqqra yvar", "Frpbaq"}));
}

TEST_F(ItemTablesTest, WithAnItemFileTheScriptIsNotUsed)
{
    Items({{501, "File_Name", {"d"}, "U", {"e"}, false}});
    dir.Write("System/iteminfo.lub",
              tables::WriteItemInfoScript({{501, "U", "u", "Script Name", "s", 2, 7, {}, {}}}));
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    ASSERT_TRUE(CItemInfoMgr::GetInstance()->Init());
    LoadItemTables();
    EXPECT_STREQ(GetItemTableEntry(501).m_identifiedName, "File Name");
    // The script row carries 2 slots and class 7; zeros here show that the whole row is left out,
    // not just its name.
    EXPECT_EQ(GetItemTableEntry(501).m_slotCount, 0);
    EXPECT_EQ(GetItemTableEntry(501).m_classNumber, 0);
}

TEST_F(ItemTablesTest, DefaultsForAbsentIdsAndRepeatedLoads)
{
    Items({{501, "A", {"d"}, "B", {"e"}, false}});
    // The second pass shows that loading again gives the same answers; the size check after the
    // loop would fail if records piled up.
    for (int load = 0; load < 2; ++load) {
        LoadItemTables();
        for (int32_t id : {0, -1, 99999}) {
            const ITEM_DESC& d = GetItemTableEntry(id);
            EXPECT_STREQ(d.m_identifiedName, kUnknown);
            EXPECT_STREQ(d.m_unidentifiedName, kUnknown);
            EXPECT_STREQ(d.m_identifiedResName, kAppleCp949);
            EXPECT_STREQ(d.m_unidentifiedResName, kAppleCp949);
            EXPECT_EQ(Lines(d.m_identifiedDesc), std::vector<std::string>{kUnknown});
            EXPECT_EQ(Lines(d.m_unidentifiedDesc), std::vector<std::string>{kUnknown});
        }
        EXPECT_STREQ(GetCardInfo(4001).m_illustName, "sorry");
        EXPECT_STREQ(GetCardInfo(4001).m_prefixName, "");
    }
    // Lookups add nothing.
    EXPECT_EQ(GetItemDescTable().size(), 1u);
    // Asking for the card's data above did not make 4001 a card.
    EXPECT_FALSE(IsCardId(4001));
}

TEST_F(ItemTablesTest, NumbersSlotsAndParameters)
{
    Items({{501, "A", {"d"}, "B", {"e"}, false}});
    Data("itemSlotTable.txt", WriteFieldTable({{"501", "136"}, {"777"}}));
    // Rows with the same id add up in file order: {1, 2} and {3, 4} become {1, 2, 3, 4}.
    Data("itemParamTable.txt", WriteFieldTable({{"501", "1", "2"}, {"501", "3", "4"}, {"9", "9"}}));
    Data("EventIdNum2ItemResNameTable.txt", WriteFieldTable({{"501", "빨간포션"}}));
    LoadItemTables();
    const ITEM_DESC& d = GetItemTableEntry(501);
    EXPECT_EQ(d.m_locationMask, 136);
    EXPECT_EQ(d.m_params, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::string(d.m_identifiedResName), *tables::ToCp949("빨간포션"));
    EXPECT_EQ(GetItemDescTable().count(777), 0u);  // the short last pair is skipped
    // A parameter row alone creates no item, unlike the event tables, which give 502 an entry in
    // the test above.
    EXPECT_EQ(GetItemDescTable().count(9), 0u);
}

TEST_F(ItemTablesTest, CardsPrefixesPostfixesAndBooks)
{
    Data("CardItemNameTable.txt", WriteFieldTable({{"4001", "4002", "abc"}, {"4003"}}));
    Data("Num2CardIllustNameTable.txt", WriteFieldTable({{"4001", "bug"}, {"4010", "new"}}));
    Data("CardPrefixNameTable.txt", WriteFieldTable({{"4001", "Mighty"}, {"4002", "Swift"}}));
    Data("CardPostfixNameTable.txt", WriteFieldTable({{"4002"}}));
    Data("BookItemNameTable.txt", WriteFieldTable({{"7001", "7001"}}));
    LoadItemTables();
    EXPECT_TRUE(IsCardId(4001));
    EXPECT_TRUE(IsCardId(4002));
    EXPECT_TRUE(IsCardId(0));  // "abc" reads as card 0
    // 4010 stands only in the illustration table, which is enough to make it a card.
    EXPECT_TRUE(IsCardId(4010));
    EXPECT_STREQ(GetCardInfo(4001).m_illustName, "bug");
    EXPECT_STREQ(GetCardInfo(4001).m_prefixName, "Mighty");
    // A card outside the postfix table has a null postfix, not an empty one, so readers must check
    // before using it.
    EXPECT_EQ(GetCardInfo(4001).m_postfixName, nullptr);
    EXPECT_STREQ(GetCardInfo(4002).m_prefixName, "");
    // Being listed in the postfix table moves the card's text: "Swift" leaves the prefix, which
    // becomes empty, and turns into the postfix.
    EXPECT_STREQ(GetCardInfo(4002).m_postfixName, "Swift");
    EXPECT_TRUE(IsBookItem(7001));
    EXPECT_FALSE(IsBookItem(7002));
}

TEST_F(ItemTablesTest, QuestDisplaysOnlyForTheDefaultService)
{
    Data("questID2display.txt", WriteFieldTable({{"1001", "Title", "b", "pic", "d", "e"}}));
    LoadItemTables();
    EXPECT_STREQ(GetQuestDisplayInfo(1001).m_text[0], "Title");
    EXPECT_STREQ(GetQuestDisplayInfo(1001).m_text[4], "e");
    EXPECT_EQ(GetQuestDisplayInfo(5).m_text[0], nullptr);
    text.service = 3;
    LoadItemTables();
    // The reload under another service also drops the entry that the first load had made.
    EXPECT_EQ(GetQuestDisplayInfo(1001).m_text[0], nullptr);
}

TEST_F(ItemTablesTest, MetalProcessListsGroupUnderDigitLines)
{
    // Lines ahead of the first all-digit line belong to group 0. "12a" is not all digits, so it is
    // an entry there, and the empty line between "Ore" and "Steel" is dropped.
    Data("MetalProcessItemList.txt", "before\r\n12a\r\n985\r\nOre\r\n\r\nSteel\r\n");
    LoadItemTables();
    EXPECT_EQ(Lines(GetMetalProcessItems(0)), (std::vector<std::string>{"before", "12a"}));
    EXPECT_EQ(Lines(GetMetalProcessItems(985)), (std::vector<std::string>{"Ore", "Steel"}));
    EXPECT_TRUE(GetMetalProcessItems(12).empty());
}

TEST_F(ItemTablesTest, SearchByName)
{
    Items({{1101, "Sword", {"d"}, "U", {"e"}, false},
           {1102, "Long Sword", {"d"}, "U", {"e"}, false},
           {4001, "Potion Card", {"d"}, "U", {"e"}, false},
           {4002, "Odd Card", {"d"}, "U", {"e"}, false}});
    Data("CardItemNameTable.txt", WriteFieldTable({{"4001", "4002"}}));
    Data("CardPrefixNameTable.txt", WriteFieldTable({{"4002", "Potionate"}}));
    LoadItemTables();
    // The second argument keeps only cards and the third allows a match inside the name. 4001
    // matches by its own name, 4002 only by its prefix "Potionate".
    EXPECT_EQ(SearchItemsByName("otion", false, true), (std::vector<int32_t>{4001, 4002}));
    EXPECT_EQ(SearchItemsByName("Sword", false, false), (std::vector<int32_t>{1101}));
    EXPECT_EQ(SearchItemsByName("Sword", false, true), (std::vector<int32_t>{1101, 1102}));
    // An empty text matches everything, so with the card filter on it lists all cards.
    EXPECT_EQ(SearchItemsByName("", true, true), (std::vector<int32_t>{4001, 4002}));
    EXPECT_TRUE(SearchItemsByName("Sword", true, true).empty());
}

TEST(ItemTableHelpers, DigitsNumbersAndUnderscores)
{
    // An empty string counts as digits, so a caller that looks for number lines has to deal with
    // empty lines itself.
    EXPECT_TRUE(IsDigitString(""));
    EXPECT_TRUE(IsDigitString("0123"));
    EXPECT_FALSE(IsDigitString("12a"));
    EXPECT_FALSE(IsDigitString("-1"));
    EXPECT_EQ(ParseTableNumber("  42abc"), 42);
    EXPECT_EQ(ParseTableNumber("-7"), -7);
    // Text without a leading number gives 0, and a number too large for 32 bits stops at
    // INT32_MAX.
    EXPECT_EQ(ParseTableNumber("x1"), 0);
    EXPECT_EQ(ParseTableNumber("99999999999"), INT32_MAX);

    BoxRecorder shown;
    FakeText codePage950;
    codePage950.codePage = 950;
    // In code page 950 '_' can be the second byte of a character.
    char text[] = "\xA4\x5F_a_";
    ReplaceUnderscoresInPlace(text);
    // The first 0x5F follows the lead byte 0xA4 and stays as half of a character; the two
    // free-standing underscores become spaces.
    EXPECT_STREQ(text, "\xA4\x5F a ");

    char line[] = "Uryyb, 12#!";
    UnscrambleText(line);
    EXPECT_STREQ(line, "Hello, 12#!");
}

}  // namespace
