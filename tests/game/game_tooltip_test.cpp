// The state-icon tooltip and the remaining-time texts.
#include "game_balloon_fixture.h"

using namespace gametest;

namespace {

// Checks which status icon lies under the pointer, the tooltip that shows its lines, and the text
// of the time a status has left. Statuses() fills the fake neighbours with a status, an icon id
// and a description per entry, from 100 upward, so an expected id minus 100 is the icon's place in
// the list. ShowStateIconTooltip turns a pointer position into such a place, stores the state id
// on the mode and fills m_stateInfoWnd. FormatStateRemainingTime works from the end times in the
// same status list and the fake clock.
class TooltipTest : public GameBalloonTest {
protected:
    // Statuses 100, 101 ... each with one description line naming it.
    void Statuses(int count) {
        for (int i = 0; i < count; ++i) {
            names.statuses.push_back({100 + i, 0});
            names.iconIds.push_back(100 + i);
            names.descriptions[100 + i] = {"Status " + std::to_string(100 + i)};
        }
    }
};

} // namespace

TEST_F(TooltipTest, ThePointerFindsTheIconUnderItOrAGapOrNothing) {
    Statuses(20);  // 800 x 600: 12 rows, 2 columns from x = 782 leftward
    struct Case {
        int x, y, state;
    };
    // Rows start at y 168 and are 35 apart, so (600 - 168) / 35 gives 12; columns are 45 apart.
    // (737, 203) is column 1, row 1: place 12 + 1, status 113.
    for (const Case& c : {Case{782, 168, 100}, Case{752, 168, 100}, Case{737, 168, 112}, Case{782, 203, 101},
                          Case{737, 203, 113}, Case{706, 168, -1}, Case{783, 168, -1}, Case{782, 167, -1},
                          Case{782, 589, -1}}) {
        // 55 is no listed status, so an unchanged id can be told from a written -1.
        mode->m_tooltipStateId = 55;
        mode->ShowStateIconTooltip(c.x, c.y);
        EXPECT_EQ(mode->m_tooltipStateId, c.state) << c.x << "," << c.y;
    }
    // Gaps between icons change nothing, the state id included.
    for (auto [x, y] : {std::pair{751, 168}, std::pair{738, 168}, std::pair{782, 199}, std::pair{782, 202}}) {
        mode->m_tooltipStateId = 55;
        mode->ShowStateIconTooltip(x, y);
        EXPECT_EQ(mode->m_tooltipStateId, 55) << x << "," << y;
    }
    // Past the last icon of the second column: nothing.
    mode->m_tooltipStateId = 55;
    // Twenty icons leave eight in the second column, rows 0 to 7; row 8 is inside the grid but
    // empty.
    mode->ShowStateIconTooltip(737, 168 + 8 * 35);
    EXPECT_EQ(mode->m_tooltipStateId, 55);
}

TEST_F(TooltipTest, TheTooltipShowsTheLinesBesideTheIconAndHidesOffIt) {
    Statuses(20);
    names.descriptions[113] = {"Stoneskin", "Hardened"};
    mode->ShowStateIconTooltip(737, 203);
    UITransBalloonText* tip = mode->m_stateInfoWnd;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Lines(), (std::vector<std::string>{"Stoneskin", "Hardened"}));
    EXPECT_EQ(tip->m_lineColors, (std::vector<uint32_t>{0x302010, 0x302010}));
    EXPECT_TRUE(tip->IsShow());
    // 782 - 45 is the second column's x; the window ends 30 to the left of it.
    EXPECT_EQ(tip->m_x, 782 - 45 - tip->m_w - 30);
    EXPECT_EQ(tip->m_y, 35 + 171);
    EXPECT_EQ(tip->m_frameColor, 0xC0C0C0u);
    EXPECT_EQ(tip->m_fontHeight, 11);

    const size_t queries = names.lineQueries.size();
    mode->ShowStateIconTooltip(737, 203);  // the same icon: its lines are kept
    EXPECT_EQ(names.lineQueries.size(), queries);
    EXPECT_TRUE(tip->IsShow());
    mode->ShowStateIconTooltip(700, 203);
    EXPECT_FALSE(tip->IsShow());
    EXPECT_EQ(names.made.size(), 1u);  // made once for the map
}

TEST_F(TooltipTest, AShortScreenStillHasOneRowOfIcons) {
    Statuses(3);
    // (180 - 168) / 35 is 0 rows, so the count is held at one and the icons run leftward, one a
    // column.
    names.height = 180;
    mode->ShowStateIconTooltip(782, 168);
    EXPECT_EQ(mode->m_tooltipStateId, 100);
    mode->ShowStateIconTooltip(737, 168);
    EXPECT_EQ(mode->m_tooltipStateId, 101);
    ASSERT_NE(mode->m_stateInfoWnd, nullptr);
    // Placed beside its icon the window could pass the bottom edge, so it must be kept on the
    // screen.
    EXPECT_LE(mode->m_stateInfoWnd->m_y + mode->m_stateInfoWnd->m_h, 180);
}

TEST_F(TooltipTest, RemainingTimesInHoursMinutesAndSeconds) {
    const uint32_t now = clock.NowMs();
    // 3725000 ms is 3600 + 120 + 5 seconds. A zero part is left out, and without hours the minutes
    // keep their leading space.
    names.statuses = {{1, 999999}, {2, 0}, {3, now + 3725000}, {4, now + 60000}, {5, now - 5000}};
    int lookUp = 0;
    const std::pair<int, std::string> rows[] = {
        {1, ""}, {2, ""}, {3, "1 text 1697 2 text 1807 5 text 1808"}, {4, " 1 text 1807"}, {5, ""}, {9, ""}};
    for (const auto& [id, text] : rows) {
        EXPECT_EQ(mode->FormatStateRemainingTime(id, lookUp), text) << id;
        EXPECT_EQ(lookUp, id);
    }
}

TEST_F(TooltipTest, Status42ShowsAsIcon12AndItsTimeStaysCurrent) {
    names.statuses = {{42, clock.NowMs() + 125000}};
    // The icon list holds 12 while the status list and the descriptions use 42, so the code must
    // map between the two.
    names.iconIds = {12};
    names.timeLimits[12] = {1, 2};
    names.descriptions[42] = {"Veiled", "Ends in%s"};
    mode->ShowStateIconTooltip(782, 168);
    ASSERT_NE(mode->m_stateInfoWnd, nullptr);
    EXPECT_EQ(mode->m_stateInfoWnd->Lines(),
              (std::vector<std::string>{"Veiled", "Ends in 2 text 1807 5 text 1808"}));
    for (const auto& query : names.lineQueries) EXPECT_EQ(query.first, 42);

    // 125 - 6 leaves 119 seconds, 1 minute 59: a line with a time is filled in again even though
    // the pointer stays on the same icon.
    clock.Advance(6000);
    mode->ShowStateIconTooltip(782, 168);
    EXPECT_EQ(mode->m_stateInfoWnd->Lines().back(), "Ends in 1 text 1807 59 text 1808");
    int lookUp = 0;
    EXPECT_NE(mode->FormatStateRemainingTime(12, lookUp), "");
    EXPECT_EQ(lookUp, 42);
}

TEST_F(TooltipTest, TheAmmunitionIconHasItsOwnTextAndStatus40And42AreNotAsked) {
    std::string text = "x";
    uint32_t colour = 1;
    // The colour is reset to 0 even when the id has no special text.
    EXPECT_FALSE(mode->GetSpecialStateText(500, text, colour));
    EXPECT_EQ(colour, 0u);
    text.clear();
    EXPECT_TRUE(mode->GetSpecialStateText(695, text, colour));  // no ammunition held: no text
    EXPECT_EQ(text, "");

    names.statuses = {{40, 0}, {42, 0}, {7, 0}};
    EXPECT_FALSE(mode->HasStatusId(40));
    EXPECT_FALSE(mode->HasStatusId(42));
    EXPECT_TRUE(mode->HasStatusId(7));
    EXPECT_FALSE(mode->HasStatusId(8));
}
