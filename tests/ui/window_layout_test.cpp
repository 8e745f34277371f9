// Window layout records: first-run defaults and validity on screens from
// 640 x 480 to 1024 x 768, reset defaults, the rules' edge cases and the
// navigation window's clamp.
#include "ui/manager/window_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

struct Screen {
    int w, h;
};
// The order is shared with the rule test below, which uses an index into this array as the index
// into each case's expected[3]. A size added or moved here needs its column changed there too.
constexpr Screen kScreens[] = {{640, 480}, {800, 600}, {1024, 768}};

// Flattens a rectangle into x, y, w, h so that one EXPECT_EQ compares the four values and a
// failure prints them together.
std::tuple<int, int, int, int> RectOf(const LayoutRect& r) { return {r.x, r.y, r.w, r.h}; }

// Builds a new layout for each call because the defaults are written only once per object: a
// layout reused for a second screen would keep the first screen's places.
UIWindowLayout FirstRun(Screen s) {
    UIWindowLayout layout;
    layout.InitDefaultWindowLayout(s.w, s.h);
    return layout;
}

TEST(WindowLayoutTest, FirstRunRecordsFollowTheScreen) {
    for (const Screen s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const UIWindowLayout l = FirstRun(s);
        EXPECT_EQ(RectOf(l.status), std::make_tuple(185, 300, 280, 120));
        // 119 up from the bottom with a height of 95 leaves 24 pixels free below: on 640 x 480 the
        // window spans y 361 to 456.
        EXPECT_EQ(RectOf(l.subChatSt), std::make_tuple(0, s.h - 119, 300, 95));
        EXPECT_EQ(RectOf(l.subChatBt), std::make_tuple(300, s.h - 119, 300, 95));
        EXPECT_EQ(RectOf(l.quickSlot), std::make_tuple(s.w - 124, 0, 77, 34));
        // x keeps its place inside a 640-wide area centred on the screen, and y scales from a
        // 480-high one. On 1024 x 768 that gives 192 + 200 = 392 and 768 * 200 / 480 = 320. The
        // multiplication has to come first, since 768 / 480 alone would truncate to 1.
        EXPECT_EQ(RectOf(l.itemComposition), std::make_tuple((s.w - 640) / 2 + 200, s.h * 200 / 480, 200, 200));
        EXPECT_EQ(RectOf(l.itemIdentify), RectOf(l.itemComposition));
        // Half the window's size is taken from the middle of the screen, so 800 x 600 gives 220,
        // 213.
        EXPECT_EQ(RectOf(l.navigation),
                  std::make_tuple(int(s.w * 0.5 - 180), int(s.h * 0.5 - 87), 360, 174));
        EXPECT_EQ(l.navigation.isScreen, 1);
        EXPECT_EQ(RectOf(l.merchantItemShop), std::make_tuple(0, 120, 280, 312));
        EXPECT_EQ(RectOf(l.buyingStoreItemShop), std::make_tuple(0, 120, 350, 312));
        // The same place on each screen, even on 640 x 480, where the bottom edge at 505 lies
        // below the screen.
        EXPECT_EQ(RectOf(l.itemStoreSub[6]), std::make_tuple(360, 360, 140, 145));
        // The third radio starts at 4, the highest value shown to pass the item window's rule; 5
        // is refused in RulesAcceptAndRefuse.
        EXPECT_EQ(std::make_tuple(l.item.curRadio1, l.item.curRadio2, l.item.curRadio3), std::make_tuple(3, 3, 4));
        EXPECT_EQ(l.messengerGroup.radio, 1);
        // Records without first-run values stay zero until a window resets them.
        EXPECT_EQ(RectOf(l.friendOption), std::make_tuple(0, 0, 0, 0));
        EXPECT_EQ(RectOf(l.clan), std::make_tuple(0, 0, 0, 0));
        EXPECT_EQ(RectOf(l.homunSkillList), std::make_tuple(0, 0, 0, 0));
        EXPECT_EQ(l.questDisp.questDisplay, 0);
    }
}

// Whether each first-run rectangle passes its own rule on each screen.
TEST(WindowLayoutTest, FirstRunRecordsAgainstTheirRulesOnEachScreen) {
    struct Case {
        const char* record;
        // Lambdas without captures convert to this pointer, which lets one table hold rules of
        // different shapes, such as the shop's with its extra flag.
        bool (*valid)(const UIWindowLayout&, int sw, int sh);
        bool expected[3];  // 640 x 480, 800 x 600, 1024 x 768
    } cases[] = {
        {"status", [](const UIWindowLayout& l, int w, int h) { return l.status.IsValid(w, h); }, {true, true, true}},
        {"basic info", [](const UIWindowLayout& l, int w, int h) { return l.basicInfo.IsValid(w, h); },
         {true, true, true}},
        {"chat room", [](const UIWindowLayout& l, int w, int h) { return l.chatRoom.IsValid(w, h); },
         {false, true, true}},
        {"item store", [](const UIWindowLayout& l, int w, int h) { return l.itemStore.IsValid(w, h); },
         {false, true, true}},
        {"item store find", [](const UIWindowLayout& l, int w, int h) { return l.itemStoreFind.IsValid(w, h); },
         {false, false, true}},
        {"booking list", [](const UIWindowLayout& l, int w, int h) { return l.bookingList.IsValid(w, h); },
         {false, false, false}},
        {"cash shop", [](const UIWindowLayout& l, int w, int h) { return l.nCash.IsValid(w, h); },
         {false, true, true}},
        {"battlefield", [](const UIWindowLayout& l, int w, int h) { return l.battlefield.IsValid(w, h); },
         {false, true, true}},
        {"quick slots", [](const UIWindowLayout& l, int w, int h) { return l.quickSlot.IsValid(w, h); },
         {true, true, true}},
        {"sub-chat", [](const UIWindowLayout& l, int w, int h) { return l.subChatBt.IsValid(w, h); },
         {true, true, true}},
        {"composition", [](const UIWindowLayout& l, int w, int h) { return l.itemComposition.IsValid(w, h); },
         {true, true, true}},
        {"guild", [](const UIWindowLayout& l, int w, int h) { return l.guild.IsValid(w, h); }, {true, true, true}},
        {"wide shop", [](const UIWindowLayout& l, int w, int h) { return l.buyingStoreItemShop.IsValid(true, w, h); },
         {true, true, true}},
        {"option", [](const UIWindowLayout& l, int w, int h) { return l.option.IsValid(w, h); }, {true, true, true}},
        {"never loaded", [](const UIWindowLayout& l, int w, int h) { return l.friendOption.IsValid(w, h); },
         {false, false, false}},
    };
    for (size_t s = 0; s < std::size(kScreens); ++s) {
        const UIWindowLayout layout = FirstRun(kScreens[s]);
        for (const Case& c : cases)
            EXPECT_EQ(c.valid(layout, kScreens[s].w, kScreens[s].h), c.expected[s])
                << c.record << " on " << kScreens[s].w << "x" << kScreens[s].h;
    }
}

// The right edge is 700 + 280 = 980 and the bottom 600 + 120 = 720: inside 1024 x 768, outside 800
// x 600 in both directions.
TEST(WindowLayoutTest, ARectangleThatLeavesASmallerScreenComesBackAtItsReset) {
    STATUSWNDINFO status;
    status.Set(700, 600, 280, 120);
    // The status rule compares the height with orgHeight as well, so it must be set for the first
    // check to depend on the screen alone.
    status.orgHeight = 120;
    status.show = 1;
    EXPECT_TRUE(status.IsValid(1024, 768));
    EXPECT_FALSE(status.IsValid(800, 600));
    status.SetDefault(800, 600);
    EXPECT_EQ(RectOf(status), std::make_tuple(185, 300, 280, 120));
    // The reset replaces more than the rectangle: a window that was shown comes back with its flag
    // cleared.
    EXPECT_EQ(status.show, 0);
    EXPECT_TRUE(status.IsValid(800, 600));
}

// Rules beyond the rectangle, checked on 640 x 480.
TEST(WindowLayoutTest, RulesAcceptAndRefuse) {
    // constexpr lets the lambdas below read both sizes without capturing them.
    constexpr int sw = 640, sh = 480;
    auto status = [](int w, int h, int org) {
        STATUSWNDINFO r;
        r.Set(0, 0, w, h);
        r.orgHeight = org;
        return r.IsValid(sw, sh);
    };
    // Each of these four records differs in one value from the accepted 280 x 120 with orgHeight
    // 120, so a failure points at one check. Height 17 passes although orgHeight stays 120.
    EXPECT_TRUE(status(280, 17, 120));
    EXPECT_FALSE(status(280, 60, 120));
    EXPECT_FALSE(status(280, 120, 100));
    EXPECT_FALSE(status(281, 120, 120));

    auto equip = [](int h, int org) {
        EQUIPWNDINFO r;
        r.Set(0, 0, 280, h);
        r.orgHeight = org;
        return r.IsValid(sw, sh);
    };
    EXPECT_TRUE(equip(187, 187));
    // Height 17 need not equal orgHeight, while 100 with the same orgHeight of 167 is refused
    // below.
    EXPECT_TRUE(equip(17, 167));
    EXPECT_FALSE(equip(167, 120));
    EXPECT_FALSE(equip(100, 167));

    // The option window follows the status window's manner.
    auto option = [](int w, int h, int org) {
        OPTIONWNDINFO r;
        // Placed here, even the largest record tried, 280 x 120, ends at 465, 420 and fits the
        // screen. The refusals below therefore come from the size rules and not from the edges.
        r.Set(185, 300, w, h);
        r.orgHeight = org;
        return r.IsValid(sw, sh);
    };
    EXPECT_TRUE(option(250, 60, 60));
    EXPECT_TRUE(option(250, 17, 60));
    EXPECT_FALSE(option(280, 60, 60));
    EXPECT_FALSE(option(250, 120, 60));
    // 17 is accepted as a height but not as the orgHeight of a window 60 high.
    EXPECT_FALSE(option(250, 60, 17));

    SHORTCUTWNDINFO bar;
    bar.Set(0, 0, 280, 136);
    EXPECT_TRUE(bar.IsValid(sw, sh));
    // 136 is the last height accepted; nothing else changes between the two checks.
    bar.h = 137;
    EXPECT_FALSE(bar.IsValid(sw, sh));

    BASICINFOWNDINFO basic;
    // 420 + 220 is exactly 640, so touching the right edge is allowed and one pixel more is not.
    basic.Set(420, 0, 220, 66);
    EXPECT_TRUE(basic.IsValid(sw, sh));
    basic.x = 421;
    EXPECT_FALSE(basic.IsValid(sw, sh));

    // A record of an older store that lacks its values: zero rectangles fail
    // every size rule but the item window's, which tests no size.
    EXPECT_TRUE(ITEMWNDINFO{}.IsValid(sw, sh));
    EXPECT_FALSE(SAYDIALOGWNDINFO{}.IsValid(sw, sh));
    EXPECT_FALSE(CHATROOMWNDINFO{}.IsValid(sw, sh));
    EXPECT_FALSE(EMOTIONWNDINFO{}.IsValid(sw, sh));
    ITEMWNDINFO item;
    item.curRadio3 = 5;
    EXPECT_FALSE(item.IsValid(sw, sh));
    // Put back to an accepted value so that the next refusal can come only from curTab.
    item.curRadio3 = 4;
    item.curTab = 4;
    EXPECT_FALSE(item.IsValid(sw, sh));

    MESSENGERGROUPWNDINFO messenger;
    // The reset supplies a rectangle that passes, which leaves the radio as the only reason for
    // the refusal after it.
    messenger.SetDefault(sw, sh);
    EXPECT_TRUE(messenger.IsValid(sw, sh));
    messenger.radio = 2;
    EXPECT_FALSE(messenger.IsValid(sw, sh));

    GUILDWNDINFO guild;
    guild.SetDefault(sw, sh);
    guild.curTab = 6;
    EXPECT_TRUE(guild.IsValid(sw, sh));
    guild.curTab = 7;
    EXPECT_FALSE(guild.IsValid(sw, sh));

    MERCHANTITEMSHOPWNDINFO shop;
    shop.SetDefault(false);
    // 300 lies between the first-run widths of the two shops, 280 and 350, so it tells the rules
    // apart: accepted without the wide flag, refused with it.
    shop.w = 300;
    EXPECT_TRUE(shop.IsValid(false, sw, sh));
    EXPECT_FALSE(shop.IsValid(true, sw, sh));
    shop.SetDefault(true);
    EXPECT_EQ(shop.w, 350);
}

TEST(WindowLayoutTest, PartialResets) {
    QUESTDISPWNDINFO display;
    // Passing on a 0 x 0 screen shows that this rule does not depend on the screen's size.
    EXPECT_TRUE(display.IsValid(0, 0));
    display.SetDefault(640, 480);
    EXPECT_EQ(display.questDisplay, 1);

    QUESTWNDINFO quest;
    // 7 is a marker: the display record's reset writes 1, so finding 7 afterwards shows that this
    // reset leaves the field alone.
    quest.questDisplay = 7;
    quest.SetDefault(640, 480);
    EXPECT_EQ(RectOf(quest), std::make_tuple(0, 120, 280, 200));
    EXPECT_EQ(quest.questDisplay, 7);

    SUBCHATWNDINFO sub;
    // 55 is neither 0 nor 300, the x values of the two sub-chat windows, so a kept x cannot be
    // mistaken for a written one.
    sub.x = 55;
    sub.SetDefault(2, 640, 480);  // neither window: x stays
    EXPECT_EQ(RectOf(sub), std::make_tuple(55, 361, 300, 95));

    ITEMSTORESUBWNDINFO store;
    store.SetDefault(1);
    EXPECT_EQ(RectOf(store), std::make_tuple(60, 50, 140, 145));
    // An index without a place of its own leaves the record as it was, here with the rectangle
    // written for 1.
    store.SetDefault(7);
    EXPECT_EQ(RectOf(store), std::make_tuple(60, 50, 140, 145));
}

TEST(WindowLayoutTest, FirstRunDefaultsAreWrittenOnce) {
    UIWindowLayout layout;
    layout.InitDefaultWindowLayout(640, 480);
    // 10 differs from the default of 185, so a second write would show.
    layout.status.x = 10;
    layout.InitDefaultWindowLayout(640, 480);
    EXPECT_EQ(layout.status.x, 10);
}

// The size is settled first and the place then follows from it. In the first case height 50
// becomes 174, so y 1000 becomes 480 - 174 = 306. The right and bottom limits win over the left
// and top ones: a window 500 high on a 480-high screen ends at y -20, not 0.
TEST(WindowLayoutTest, NavigationIsClampedNeverReset) {
    struct Case {
        int x, y, w, h;
        // Selects the width whatever was stored: 228 for 0, 360 for 1.
        uint8_t isScreen;
        int sw, sh;
        std::tuple<int, int, int, int> expected;
    } cases[] = {
        {-50, 1000, 10, 50, 0, 640, 480, {0, 306, 228, 174}},
        {600, 10, 999, 900, 1, 640, 480, {280, -20, 360, 500}},  // taller than the screen
        {100, 100, 360, 200, 1, 800, 600, {100, 100, 360, 200}},
        {50, 20, 0, 0, 1, 300, 480, {-60, 20, 360, 174}},  // narrower than the window
    };
    for (const Case& c : cases) {
        NAVIGATIONWNDINFO n;
        n.Set(c.x, c.y, c.w, c.h);
        n.isScreen = c.isScreen;
        n.Clamp(c.sw, c.sh);
        EXPECT_EQ(RectOf(n), c.expected) << c.x << "," << c.y;
    }
}

TEST(WindowLayoutTest, RecordsByPrefixWithTheirShownFlags) {
    UIWindowLayout layout;
    // Find returns pointers into the layout itself, hence the comparison of addresses and not of
    // values.
    EXPECT_EQ(layout.Find("ITEMWNDINFO").record, &layout.item);
    EXPECT_EQ(layout.Find("ITEMWNDINFO").show, &layout.item.show);
    EXPECT_EQ(layout.Find("BASICINFOWNDINFO").show, &layout.basicInfo.isShow);
    EXPECT_EQ(layout.Find("GUILDWNDINFO").record, &layout.guild);
    // A record can be found and still have no shown flag, so a caller has to test show separately
    // from record.
    EXPECT_EQ(layout.Find("GUILDWNDINFO").show, nullptr);
    EXPECT_EQ(layout.Find("SUBCHATWNDBT").record, &layout.subChatBt);
    EXPECT_EQ(layout.Find("NOSUCHWNDINFO").record, nullptr);
}

} // namespace
