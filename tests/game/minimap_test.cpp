// The minimap overlay over a recording canvas: the picture's window at each
// zoom and corner, the marks' places, edge arrows, the boss icon kept at
// the edge, the compass marks' expiry and blink, the dots and nothing
// without the minimap window.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "actors/player.h"
#include "game/minimap_canvas.h"
#include "game_services_fixture.h"
#include "packets/guild_notice_packets.h"
#include "packets/party_packets.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

// One recorded DrawPicture call. Corner 0 is the top left and corner 3 the bottom right, as the
// picture test shows with (656, 16) and (784, 144); the window holds the part of the picture that
// was shown.
struct Drawn {
    std::string name;
    float corners[4][2];
    float window[4];
    uint32_t argb;
};

// Stands in for the real canvas and keeps what DrawMinimap sends it, so tests can check places and
// colours without a renderer. The two unnamed arguments of DrawPicture are dropped and cannot be
// checked here.
class RecordingCanvas final : public game::IMinimapCanvas {
public:
    std::optional<game::MinimapSettings> Settings() override { return settings; }
    // The expected screen places follow from this width: a 128 pixel square kept 16 pixels from
    // the right edge starts at 800 - 16 - 128 = 656.
    int ScreenWidth() override { return 800; }
    void DrawPicture(const std::string& name, const float (&corners)[4][2], const float (&window)[4], uint32_t argb,
                     float, bool) override {
        // The parameters are references to the caller's arrays, so their values are copied out
        // here; the record must outlive the call.
        Drawn d{name, {}, {window[0], window[1], window[2], window[3]}, argb};
        for (int i = 0; i < 4; ++i) d.corners[i][0] = corners[i][0], d.corners[i][1] = corners[i][1];
        drawn.push_back(d);
    }
    game::MinimapFacility TownFacility(const std::string&, int index) override {
        // An index past the list gives a default facility instead of reading outside the vector,
        // so a test lists just the facilities it needs.
        return index < int(facilities.size()) ? facilities[size_t(index)] : game::MinimapFacility{};
    }
    void TellFacility(int message, int index, int x, int y) override { told.push_back({message, index, x, y}); }

    // Holds a value from the start, because tests write through canvas.settings-> before they
    // draw.
    std::optional<game::MinimapSettings> settings = game::MinimapSettings{};
    std::vector<Drawn> drawn;
    std::vector<game::MinimapFacility> facilities;
    // Message, index, x and y of each TellFacility call, in call order. Draw() does not empty this
    // list, so a test that draws twice would see both rounds.
    std::vector<std::array<int, 4>> told;
};

class MinimapTest : public GameServicesTest {
protected:
    // Sets up what a drawing needs: a 200 by 100 cell grid, a player, the open window 14 and a
    // picture name. The grid size matters to the tests below, as cell 100,50 is the middle of the
    // map.
    MinimapTest() {
        SetGrid(200, 100);
        if (!mode->World()->m_player) mode->World()->CreatePlayer();
        windows.open = {14};
        mode->m_minimapName = "tarnwick01.bmp";
    }
    // Puts the player on a cell through the mode's own cell conversion, so the tests can speak in
    // cells. Just the two ground axes, 0 and 2, are written; component 1 keeps its value.
    void PlaceAt(int32_t x, int32_t y) {
        float wx = 0, wz = 0;
        mode->CellToWorld(x, y, wx, wz);
        mode->World()->m_player->m_position[0] = wx;
        mode->World()->m_player->m_position[2] = wz;
    }
    // Empties the record first, so the checks after it see one frame. DrawMinimap also ages and
    // removes marks and dots, so the number of calls matters.
    void Draw() {
        canvas.drawn.clear();
        mode->DrawMinimap();
    }
    // The drawn pictures of a name.
    std::vector<Drawn> Named(const std::string& part) const {
        // Matches by part of the name and keeps the drawing order: "quest_arrow" finds the four
        // numbered arrows, and the shadow comes before the arrow it belongs to.
        std::vector<Drawn> out;
        for (const Drawn& d : canvas.drawn)
            if (d.name.find(part) != std::string::npos) out.push_back(d);
        return out;
    }
    // The middle of the diagonal from corner 0 to corner 3, which stays the centre of the picture
    // even when it is drawn turned.
    static float CentreX(const Drawn& d) { return (d.corners[0][0] + d.corners[3][0]) / 2; }
    static float CentreY(const Drawn& d) { return (d.corners[0][1] + d.corners[3][1]) / 2; }

    RecordingCanvas canvas;
    // Must stay below canvas: members are destroyed in reverse order, so the installation ends
    // while the canvas it points to still exists.
    shell::ScopedInstall<game::IMinimapCanvas> installed{&canvas};
};

// The window is 1/zoom of the picture wide and high, centred on the cell and pushed back inside at
// the borders. At zoom 4, cell 100,50 gives 0.5 plus and minus 0.125, so 0.375 to 0.625, while
// cell 0 would start at -0.125 and is moved to 0 to 0.25. Cell y grows upwards and v downwards, so
// y 0 shows the bottom part, v 0.75 to 1.
TEST(MinimapSpanTest, WindowIsClampedInsideThePictureAtEachZoomAndCorner) {
    struct Case {
        float zoom;
        int32_t x, y;
        MinimapSpan span;
    };
    const Case cases[] = {
        {1, 0, 0, {0, 0, 1, 1}},          {1, 199, 99, {0, 0, 1, 1}},     {2, 0, 0, {0, 0.5f, 0.5f, 1}},
        {2, 199, 0, {0.5f, 0.5f, 1, 1}},  {2, 0, 99, {0, 0, 0.5f, 0.5f}}, {2, 199, 99, {0.5f, 0, 1, 0.5f}},
        {4, 0, 0, {0, 0.75f, 0.25f, 1}},  {4, 199, 99, {0.75f, 0, 1, 0.25f}}, {4, 100, 50, {0.375f, 0.375f, 0.625f, 0.625f}},
    };
    for (const Case& c : cases) {
        const MinimapSpan s = MinimapWindowSpan(c.zoom, c.x, c.y, 200, 100);
        // The tolerance covers half a cell, 0.0025 across and 0.005 down on this grid, so
        // measuring from a cell's corner or from its middle passes alike.
        EXPECT_NEAR(s.u0, c.span.u0, 0.01f) << c.zoom << " " << c.x << "," << c.y;
        EXPECT_NEAR(s.v0, c.span.v0, 0.01f) << c.zoom << " " << c.x << "," << c.y;
        EXPECT_NEAR(s.u1, c.span.u1, 0.01f) << c.zoom << " " << c.x << "," << c.y;
        EXPECT_NEAR(s.v1, c.span.v1, 0.01f) << c.zoom << " " << c.x << "," << c.y;
    }
}

TEST_F(MinimapTest, NothingWithoutTheMinimapWindow) {
    // Takes back the 14 the fixture opened. Grid, player and picture name stay set, so the closed
    // window is the one thing that can stop the drawing.
    windows.open.clear();
    Draw();
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(MinimapTest, PictureInTheSquareAndTheArrowAtThePlayersCell) {
    canvas.settings->colour = 0xAAFFFFFF;
    PlaceAt(100, 50);
    Draw();
    // Picture, arrow shadow and arrow are the least to expect; the assertion also guards the index
    // on the next line.
    ASSERT_GE(canvas.drawn.size(), 3u);
    const Drawn& picture = canvas.drawn[0];
    EXPECT_EQ(picture.name, "tarnwick01.bmp");
    EXPECT_EQ(picture.argb, 0xAAFFFFFFu);
    EXPECT_FLOAT_EQ(picture.corners[0][0], 656);
    EXPECT_FLOAT_EQ(picture.corners[0][1], 16);
    EXPECT_FLOAT_EQ(picture.corners[3][0], 784);
    EXPECT_FLOAT_EQ(picture.corners[3][1], 144);
    const std::vector<Drawn> arrows = Named("map_arrow");
    ASSERT_EQ(arrows.size(), 2u);  // the shadow, then the arrow
    EXPECT_EQ(arrows[0].argb, 0x77333333u);
    // Cell 100 of 200 and cell 50 of 100 lie halfway, 64 pixels into the 128 pixel square. The
    // middle of the map stays there at other zooms too, so the default zoom does not matter.
    EXPECT_NEAR(CentreX(arrows[1]), 656 + 64, 1.5f);
    EXPECT_NEAR(CentreY(arrows[1]), 16 + 64, 1.5f);
}

TEST_F(MinimapTest, QuestMarksOutsideTurnIntoEdgeArrowsAndTheBossKeepsItsIcon) {
    // At zoom 4 the window spans about cells 75 to 125 across and 37 to 63 up, so the first four
    // cases lie outside it on one side each: left, right, top and bottom. The fifth is the
    // player's own cell and keeps its icon.
    canvas.settings->zoom = 4;
    PlaceAt(100, 50);
    struct Case {
        int32_t x, y;
        std::string icon;
    };
    const Case cases[] = {{0, 50, "quest_arrow1"}, {199, 50, "quest_arrow2"}, {100, 99, "quest_arrow3"},
                          {100, 0, "quest_arrow4"}, {100, 50, "quest_3"}};
    for (const Case& c : cases) {
        mode->m_questMarks.clear();
        mode->m_questMarks[1] = {int16_t(c.x), int16_t(c.y), 0, 3};  // icon 0, bitmap 3
        Draw();
        // One picture in total, so a mark is drawn as an arrow or as its icon and not as both.
        // "quest_3" does not match "quest_arrow3", so nothing is counted twice.
        EXPECT_EQ(Named("quest_arrow").size() + Named("quest_3").size(), 1u) << c.icon;
        EXPECT_EQ(Named(c.icon).size(), 1u) << c.icon;
    }
    mode->m_questMarks.clear();
    // The same cell that turned a quest mark into quest_arrow1 above; the boss mark there keeps
    // its own picture instead.
    mode->m_minimapMarkX = 0;
    mode->m_minimapMarkY = 50;
    Draw();
    const std::vector<Drawn> boss = Named("bossmonster");
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_NEAR(CentreX(boss[0]), 656 + 6, 1.0f);  // held at the left edge
    EXPECT_TRUE(Named("quest_arrow").empty());
}

TEST_F(MinimapTest, CompassMarksExpireUnlessKeptAndBlink) {
    const uint32_t now = clock.NowMs();
    // Marks 1 and 2 are both 16 seconds old and differ in the kept flag, so the flag alone decides
    // which one survives the drawing. Mark 3, at 600 ms, is too young to be removed and is just
    // not drawn in this half of its blink.
    mode->m_compassMarks[1] = {10, 10, 0xFF00FF00, false, now - 16000};
    mode->m_compassMarks[2] = {20, 20, 0xFF0000FF, true, now - 16000};
    mode->m_compassMarks[3] = {30, 30, 0xFFFF0000, false, now - 600};  // in its dark half second
    Draw();
    EXPECT_EQ(mode->m_compassMarks.count(1), 0u);
    EXPECT_EQ(mode->m_compassMarks.count(2), 1u);
    EXPECT_EQ(mode->m_compassMarks.count(3), 1u);
    int crosses = 0;
    // Drawings are told apart by colour, so each mark has a colour of its own; the comparison adds
    // 1 for a match.
    for (const Drawn& d : canvas.drawn) crosses += d.argb == 0xFF0000FF;
    EXPECT_EQ(crosses, 2);  // two bars of the kept mark
    for (const Drawn& d : canvas.drawn) EXPECT_NE(d.argb, 0xFFFF0000u);
}

TEST_F(MinimapTest, DotOfCountOneIsDrawnOnceAndRemoved) {
    // The dots are a global map that outlives the fixture, so leftovers of another test must go
    // first.
    g_minimapDots.clear();
    // The third value is the count of frames left. At 1 the dot is still drawn in this frame, then
    // its count runs out and the same call erases it.
    g_minimapDots[5] = {100, 50, 1};
    Draw();
    int red = 0;
    for (const Drawn& d : canvas.drawn) red += d.argb == 0xFFFF0000;
    EXPECT_EQ(red, 1);
    EXPECT_TRUE(g_minimapDots.empty());
}

TEST_F(MinimapTest, FacilitiesTellTheMinimapWindow) {
    canvas.settings->showFacilities = true;
    canvas.facilities = {{"Inn", "", 20, 20}, {"Smith", "smith.bmp", 40, 40}};
    Draw();
    // Two messages for two facilities: the default ones the canvas returns from index 2 on are not
    // told to the window.
    ASSERT_EQ(canvas.told.size(), 2u);
    EXPECT_EQ(canvas.told[0][0], 418);  // no icon: its button stays hidden
    EXPECT_EQ(canvas.told[1][0], 416);  // placed over its icon
    EXPECT_EQ(canvas.told[1][1], 1);
    EXPECT_EQ(Named("smith.bmp").size(), 1u);
}

} // namespace

// Markers from the server are red dots that count down from 120 frames; a
// second marker of the same id moves the dot and starts it again.
TEST_F(MinimapTest, MarkerPacketsMoveADotThatCountsDownFrom120) {
    g_minimapDots.clear();
    Deliver(packets::MinimapMarker(9, 30, 40));
    mode->PumpPackets();
    ASSERT_EQ(g_minimapDots.count(9), 1u);
    EXPECT_EQ(g_minimapDots[9].frames, 120);
    // Drawing is what moves the count, not the clock: 50 draws take 120 down to 70.
    for (int i = 0; i < 50; ++i) Draw();
    EXPECT_EQ(g_minimapDots[9].frames, 70);
    Deliver(packets::MinimapMarker(9, 60, 20));
    mode->PumpPackets();
    EXPECT_EQ(g_minimapDots.size(), 1u);
    EXPECT_EQ(g_minimapDots[9].x, 60);
    EXPECT_EQ(g_minimapDots[9].y, 20);
    EXPECT_EQ(g_minimapDots[9].frames, 120);
    // The full 120 draws are needed again after the second marker; the last of them draws the dot
    // and removes it.
    for (int i = 0; i < 120; ++i) Draw();
    EXPECT_TRUE(g_minimapDots.empty());
}

// Members' cells mark the minimap as party dots; a member leaving for
// another map, and the player leaving the party, take the marks off.
TEST_F(MinimapTest, PartyMarksFromPacketsAreDrawnAsPartyDots) {
    // The player's id must match Rowan's entry in the list below, because the leave packet near
    // the end is recognised as the player's own by this id.
    g_session.m_aid = 2000001;
    g_session.SetPlayerName("Rowan");
    g_session.ClearPartyList();
    PlaceAt(100, 50);
    // Each packet is handled before the next is delivered, so the checks between them see the
    // state after exactly that packet.
    const auto take = [this](const packets::Bytes& packet) {
        Deliver(packet);
        mode->PumpPackets();
    };
    take(packets::PartyList("Mill Wardens", {{2000010, "Corwen Ashby", "tarnwick_fld01.gat", 0, 0},
                                             {2000001, "Rowan", "tarnwick_fld01.gat", 1, 0},
                                             {2000020, "Mira", "tarnwick_fld01.gat", 1, 0}}));
    take(packets::PartyMemberMark(2000010, 100, 50));
    take(packets::PartyMemberMark(2000020, 110, 50));
    // The colour is taken from the stored mark, so the test does not depend on how colours are
    // chosen; at() throws if the mark was not made.
    const uint32_t corwenColour = mode->m_partyMarks.at(2000010).colour;
    Draw();
    int dots = 0;
    for (const Drawn& d : canvas.drawn) dots += d.argb == corwenColour;
    // Two marks are held but one drawing has this colour, so the other member's dot does not share
    // it.
    EXPECT_EQ(dots, 1);
    EXPECT_EQ(mode->m_partyMarks.size(), 2u);
    // The new map name differs from the player's, which takes off this one mark; the other stays
    // until the player leaves the party.
    take(packets::PartyMemberUpdate("Mill Wardens", {2000020, "Mira", "greywater.gat", 1, 0}));
    EXPECT_EQ(mode->m_partyMarks.count(2000020), 0u);
    take(packets::PartyMemberLeft(2000001, "Rowan", 0));
    EXPECT_TRUE(mode->m_partyMarks.empty());
    Draw();
    for (const Drawn& d : canvas.drawn) EXPECT_NE(d.argb, corwenColour);
    // The session is global, so the party must not reach later tests.
    g_session.ClearPartyList();
}
