/*
 * Checks the store of map properties, numbers held by map type and key, through direct writes, an
 * eight-byte packet and a text table. The fixture creates the single manager before each test and
 * destroys it afterwards, so no value passes from one test to the next. Values are read back
 * through GetProperty, which gives 0 for an entry that was not filled.
 */
#include "data/tables/map_property_mgr.h"

#include <gtest/gtest.h>

#include <string>


namespace {

class MapPropertyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CMapPropertyMgr::CreateInstance()); }
    void TearDown() override { CMapPropertyMgr::DestroyInstance(); }
    CMapPropertyMgr& Mgr() { return *CMapPropertyMgr::GetInstance(); }
};

TEST_F(MapPropertyTest, FlagWordStoresElevenKeys)
{
    // Little-endian bytes: a packet number, the type as a signed 16-bit value (FE FF is -2) and a
    // 32-bit flag word. Of its low eleven bits, 0 and 10 are set, which show up as keys 7 and 41.
    const uint8_t packet[] = {0x9B, 0x09, 0xFE, 0xFF, 0x01, 0x04, 0xFF, 0xFF};  // type -2, 0xFFFF0401
    int32_t type = 0;
    ASSERT_TRUE(ApplyMapPropertyPacket(Mgr(), packet, sizeof packet, &type));
    EXPECT_EQ(type, -2);
    for (int key : {8, 9, 15, 16, 17, 18, 19, 20, 40})
        EXPECT_EQ(Mgr().GetProperty(-2, key), 0) << key;
    EXPECT_EQ(Mgr().GetProperty(-2, 7), 1);
    EXPECT_EQ(Mgr().GetProperty(-2, 41), 1);
    EXPECT_EQ(Mgr().GetProperty(-2, 42), 0);  // bits past 10 are not read
    EXPECT_FALSE(ApplyMapPropertyPacket(Mgr(), packet, 7, &type));
}

TEST_F(MapPropertyTest, SetGetAndClear)
{
    Mgr().SetProperty(5, 7, 1);
    Mgr().SetProperty(5, 7, 0);
    EXPECT_EQ(Mgr().GetProperty(5, 7), 0);
    EXPECT_EQ(Mgr().GetProperty(6, 7), 0);
    Mgr().SetProperty(5, 8, 4);
    CMapPropertyMgr::Clear();
    EXPECT_EQ(Mgr().GetProperty(5, 8), 0);
    CMapPropertyMgr::DestroyInstance();
    CMapPropertyMgr::Clear();  // no manager: nothing
    // Puts a manager back, so that TearDown finds one as it does after the other tests.
    ASSERT_TRUE(CMapPropertyMgr::CreateInstance());
}

TEST_F(MapPropertyTest, TableFileFillsTwentySevenKeysPerType)
{
    // Row 0 gets exactly 27 values: five here, with the commented 99 left out, and 6 to 27 from
    // the loop. The -7 that follows is therefore key 0 of type 1.
    std::string table = "// map types\r\n1 2 3 /* skip 99 */ 4\t5";
    for (int i = 5; i < 27; ++i)
        table += " " + std::to_string(i + 1);
    table += "\r\n-7 x9 123456789012345678\r\n";
    LoadMapInfoTableBytes(Mgr(), table.data(), table.size());
    EXPECT_EQ(Mgr().GetProperty(0, 0), 1);
    EXPECT_EQ(Mgr().GetProperty(0, 3), 4);
    EXPECT_EQ(Mgr().GetProperty(0, 26), 27);
    EXPECT_EQ(Mgr().GetProperty(1, 0), -7);
    EXPECT_EQ(Mgr().GetProperty(1, 1), 0);           // not a number
    EXPECT_EQ(Mgr().GetProperty(1, 2), 2147483647);  // 15 digits, saturated
    EXPECT_EQ(Mgr().GetProperty(1, 3), 0);           // absent
    EXPECT_EQ(Mgr().GetProperty(0, 40), 0);

    CMapPropertyMgr::Clear();
    std::string many;
    // The table takes 30 types of 27 keys, 810 values. Type 29, key 26 is number 29 * 27 + 26 + 1
    // = 810, and the ten further values are dropped.
    for (int i = 0; i < 820; ++i)
        many += "1 ";
    LoadMapInfoTableBytes(Mgr(), many.data(), many.size());
    EXPECT_EQ(Mgr().GetProperty(29, 26), 1);
    EXPECT_EQ(Mgr().GetProperty(30, 0), 0);  // after the 810th value
}

std::string Numbers(int count)
{
    std::string line;
    for (int i = 1; i <= count; ++i)
        line += std::to_string(i) + " ";
    return line;
}

TEST_F(MapPropertyTest, RowsAreCountedByValuesAndOddTokensAreRead)
{
    // Type and key follow from a value's position, not from line ends: number 28 is type 1, key 0,
    // and the 6 on a second line is still key 2 of type 0.
    struct Case {
        const char* what;
        std::string text;
        int type, key, value;
    } cases[] = {
        {"the 28th number of a line", Numbers(28), 1, 0, 28},
        {"a comment inside a row", "1 /* 2 3 */ 4 // 5\r\n6", 0, 2, 6},
        {"a lone slash", "1 / 2", 0, 1, 2},
        {"a slash before a value", "1 /3", 0, 1, 3},
        {"a value of 19 bytes", "0000000000000000042", 0, 0, 42},
        {"a short file", "5 6", 0, 2, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, the short file's missing third value could show a number left by an
        // earlier case.
        CMapPropertyMgr::Clear();
        LoadMapInfoTableBytes(Mgr(), c.text.data(), c.text.size());
        EXPECT_EQ(Mgr().GetProperty(c.type, c.key), c.value) << c.what;
    }
    // The comment took no column: 4 is the second value.
    const std::string commented = "1 /* 2 3 */ 4";
    CMapPropertyMgr::Clear();
    LoadMapInfoTableBytes(Mgr(), commented.data(), commented.size());
    EXPECT_EQ(Mgr().GetProperty(0, 1), 4);
}

}  // namespace
