// An item's name as the item windows write it: a made item's maker's name
// in its own colour (the asking line while the name is unknown), the rest in
// the item's name colour or the caller's, and a box that cuts what overflows.
#include "windows/items/item_name_drawing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../data/data_test_env.h"
#include "../ui/fixed_width_fonts.h"
#include "data/items/item_info.h"
#include "data/lua/neighbours.h"
#include "text/msg_str.h"
#include "windows/window_harness.h"

namespace {

constexpr int32_t kMaker = 70000;

class OneMaker final : public IGameModeData {
public:
    std::string CharNameById(int32_t id) override { return id == kMaker && known ? "Tamsin" : std::string(); }
    void SetCmdOnOffValue(const std::string&, int32_t) override {}
    int GetCmdOnOffValue(const std::string&) override { return -1; }
    bool known = true;
};

class ItemNameDrawingTest : public ::testing::Test {
protected:
    ItemNameDrawingTest() {
        text.msg = [](int id) { return std::string(MsgStr(id)); };
        canvas.Create(400, 20);
        item.SetItemId(123456);  // no table row: the shown name's own text
        item.m_type = 4;
        item.m_isIdentified = 1;
        item.m_slot[0] = 254;
        item.m_slot[2] = kMaker % 65536;
        item.m_slot[3] = kMaker / 65536;
        item.m_hideFlag = 1;  // drawn in the caller's colour
    }
    // The colour each run was drawn in, by its text (shadows come first).
    std::map<std::u16string, uint32_t> Colours() const { return fonts.RunColours(); }
    static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

    windows_test::BuiltInMessages messages;
    datatest::FakeText text;
    OneMaker names;
    datatest::ScopedNeighbour<IGameModeData> namesInstalled{names};
    FixedWidthFonts fonts;
    UIWindow canvas;
    ITEM_INFO item;
};

TEST_F(ItemNameDrawingTest, TheMakersNameHasItsOwnColour) {
    const int width = item_name::DrawItemName(canvas, 0, 0, item, 0x102030, true);
    ASSERT_FALSE(fonts.runs.empty());
    EXPECT_EQ(fonts.runs.back().text, u" [0]");
    EXPECT_EQ(width, fonts.runs.back().x + 4 * FixedWidthFonts::kCharWidth);
    const auto colours = Colours();
    EXPECT_EQ(colours.at(u"Tamsin"), 0xE04040u);
    EXPECT_EQ(colours.at(u" [0]"), 0x102030u);
    // Unknown, the maker's name is being asked for.
    names.known = false;
    fonts.runs.clear();
    item_name::DrawItemName(canvas, 0, 0, item, 0x102030);
    EXPECT_EQ(Colours().at(U16(MsgStr(581))), 0x4040E0u);
}

TEST_F(ItemNameDrawingTest, TheBoxCutsThePieceThatOverflows) {
    // However narrow the box, nothing is written past its right edge; the
    // maker's name comes first in its colour once it fits.
    for (int chars : {4, 6, 7, 8, 9, 10, 13, 40}) {
        fonts.runs.clear();
        const int box = chars * FixedWidthFonts::kCharWidth;
        item_name::DrawItemNameInBox(canvas, 0, 0, box, item);
        for (const TextRun& run : fonts.runs)
            EXPECT_LE(run.x + int(run.text.size()) * FixedWidthFonts::kCharWidth, box) << chars;
        if (chars < 6) continue;
        ASSERT_FALSE(fonts.runs.empty()) << chars;
        EXPECT_EQ(fonts.runs.front().text, u"Tamsin");
        EXPECT_EQ(fonts.runs.front().color, 0xE04040u);
    }
}

} // namespace
