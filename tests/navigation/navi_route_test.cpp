// The route finder's request half: requests and the route search, the
// guidance along a route with its ground arrows, and the goal search with
// its results buffer, over three written maps joined by warps and a scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fake_navi_neighbours.h"
#include "navigation/navi_guidance.h"
#include "navigation/navi_route.h"
#include "replay/tagged_record.h"
#include "shell/math/math3d.h"

namespace {

using navitest::FakeNaviNeighbours;
using navitest::MakeGrid;

// Three maps: the meadow (24 x 24, a closed cell at (20, 20)) with an east
// warp to the hollow (16 x 12), which has a west warp back and a north warp
// to the mill (20 x 20, closed from the meadow's side but by the scroll);
// NPCs on the meadow and the mill, monsters on the hollow; the scroll sets
// the player down on the mill.
struct Fixture {
    // The maps own the warps and NPCs, and the plain pointers kept here look into them. They hold
    // only until the tables are cleared.
    Fixture() {
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(0, 5001, "meadow", "Meadow", 24, 24));
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(1, 5001, "hollow", "Hollow", 16, 12));
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(2, 0, "mill", "Mill", 20, 20));
        meadow = navi.m_maps[0].get();
        hollow = navi.m_maps[1].get();
        mill = navi.m_maps[2].get();
        east = AddLink(meadow, 130001, 23, 10, hollow, 2, 6);
        west = AddLink(hollow, 130002, 0, 6, meadow, 22, 10);
        north = AddLink(hollow, 130003, 8, 11, mill, 10, 1);
        // A pass names a next link and the walk to it from where this one sets the player down.
        // The east warp lands at (2, 6): 2 cells from the west warp at (0, 6), and 6 from the
        // north one at (8, 11), a diagonal step counting as one.
        east->AddExitPass({west, 2});
        east->AddExitPass({north, 6});
        west->AddExitPass({east, 1});
        north->m_destMap = mill;
        meadow->AddNpc(std::make_unique<CNavi_Object>(101, 90, "Lantern Keeper", "keeper", 15, 8, meadow));
        meadow->AddNpc(std::make_unique<CNavi_Object>(101, 91, "Brannock Tew", "pedlar", 4, 15, meadow));
        mill->AddNpc(std::make_unique<CNavi_Object>(101, 93, "Hadra Quell", "miller", 10, 6, mill));
        // The id packs two numbers, 2 in the high half and 1102 in the low one; a request for this
        // kind of monster gives 1102.
        hollow->AddMob(std::make_unique<CNavi_Object>(300, 2 * 65536 + 1102, "Reed Beetle", "REED_BEETLE", 9,
                                                      0x020102, hollow));
        // The scroll starts from no map and no cell, so it is kept in the route finder's own list
        // and not among a map's links.
        auto scroll = std::make_unique<CNavi_Link>(400, 601, "Mill Leaf", "", 0, 0, nullptr, mill, 12, 12);
        scroll->m_player = &navi;
        leaf = scroll.get();
        navi.m_scrolls.push_back(std::move(scroll));
        // The miller's passes say what the last stretch costs after each link that arrives on the
        // mill. The 9 and 3 are chosen numbers, not the distances on the grid.
        mill->FindNpc(0, false)->AddPass({north, 9});
        mill->FindNpc(0, false)->AddPass({leaf, 3});
        // The source keeps this fixture's address and reads the map name when asked, so a later
        // Stand is seen and a Fixture must not be copied or moved.
        navi.SetCurrentMapNameSource([this] { return env.worldMap; });
        env.grids["meadow"] = MakeGrid(24, 24, {{20, 20}});
        env.grids["hollow"] = MakeGrid(16, 12);
        env.grids["mill"] = MakeGrid(20, 20);
        env.aliases["meadow_old"] = "meadow";
        Stand("meadow", 5, 10);
    }
    // The plain pointer is taken before the map becomes the owner, since link is empty after the
    // move.
    CNavi_Link* AddLink(CNavi_Map* from, int id, int x, int y, CNavi_Map* to, int dx, int dy) {
        auto link = std::make_unique<CNavi_Link>(200, 45, "Warp", "", x, y, from, to, dx, dy);
        link->SetId(id);
        CNavi_Link* raw = link.get();
        from->AddLink(std::move(link));
        return raw;
    }
    // Changes the world only. The route finder takes notice when a test calls NavigateTo,
    // ResumeGuidance or another of its methods.
    void Stand(const std::string& map, int x, int y) {
        env.worldMap = map;
        env.playerX = x;
        env.playerY = y;
    }
    // The kinds used here: 0 a cell, 1 a whole map, 2 the NPC at the cell, 3 a monster kind given
    // by its id. Unless told otherwise a request is quiet, so it does not ask for the navigation
    // window.
    static NAVI_REQUEST Request(const std::string& map, int kind, int x, int y, int options = 5, int quiet = 1,
                                int id = 1002) {
        NAVI_REQUEST r;
        r.m_mapName = map;
        r.m_type = kind;
        r.m_flags = options;
        r.m_flagByte = uint8_t(quiet);
        r.m_x = x;
        r.m_y = y;
        r.m_id = id;
        return r;
    }
    std::string LastLine() const { return env.chat.empty() ? "" : env.chat.back(); }

    // Declared before navi, so the neighbours are installed when the route finder is built and
    // still there when it goes.
    FakeNaviNeighbours env;
    CNavi navi;
    CNavi_Map *meadow, *hollow, *mill;
    CNavi_Link *east, *west, *north, *leaf;
};

// --- Requests and the route search ---

TEST(NaviRouteTest, RequestsTable) {
    // The route length counts links: it is 0 for a refused request and also for an accepted goal
    // on the player's own map, which needs no warp.
    struct Case {
        const char* what;
        NAVI_REQUEST request;
        bool accepted;
        std::string line;  // the last chat line, "" for none
        int routeLength;
    };
    // Lines starting with "Navigation >:" are text 2315 with another message in its %s. The fake
    // has no text for those messages, so the number shows which one was said.
    const Case cases[] = {
        {"kind 4 is refused silently", Fixture::Request("hollow", 4, 5, 6), false, "", 0},
        {"kind 5 is refused silently", Fixture::Request("hollow", 5, 5, 6), false, "", 0},
        {"a map not in the tables says nothing", Fixture::Request("nowhere", 0, 5, 6), false, "", 0},
        {"an alias is taken under the table's name", Fixture::Request("meadow_old", 0, 8, 10), true,
         "Navigation >: msg2313", 0},
        {"an unwalkable goal cell on another map", Fixture::Request("meadow", 0, 20, 20), false,
         "Navigation >: msg2297", 0},
        {"a goal cell outside the other map's grid", Fixture::Request("mill", 0, 25, 3), false,
         "Navigation >: msg2297", 0},
        {"within one cell on the own map", Fixture::Request("meadow", 0, 6, 11), true, "Navigation >: msg2314", 0},
        {"an NPC that is not there", Fixture::Request("meadow", 2, 1, 1), false, "Navigation >: msg2300", 0},
        {"a cell on the next map: one warp", Fixture::Request("hollow", 0, 5, 6), true,
         "take the warp", 1},
        {"an NPC two maps away", Fixture::Request("mill", 2, 10, 6), true, "take the warp", 2},
        {"a monster kind of the next map", Fixture::Request("hollow", 3, 0, 0, 5, 1, 1102), true,
         "take the warp", 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The row's name decides where the player stands, so the two strings must stay equal. From
        // the meadow, (20, 20) would be a goal on the player's own map and the row would no longer
        // test a goal elsewhere.
        f.env.worldMap = c.what == std::string("an unwalkable goal cell on another map") ? "hollow" : "meadow";
        if (f.env.worldMap == "hollow") f.Stand("hollow", 3, 6);
        EXPECT_EQ(f.navi.NavigateTo(c.request), c.accepted) << c.what;
        EXPECT_EQ(f.LastLine(), c.line) << c.what;
        EXPECT_EQ(f.navi.RouteLength(), c.routeLength) << c.what;
        for (uint32_t colour : f.env.colours) EXPECT_EQ(colour, 0x62B0FFu) << c.what;
    }
}

TEST(NaviRouteTest, AcceptedRequestsSetTheGoalAndOptionsAndStartGuiding) {
    Fixture f;
    ASSERT_TRUE(f.navi.NavigateTo(Fixture::Request("meadow_old", 0, 8, 10, 7, 0)));
    EXPECT_EQ(f.navi.m_target.object, f.meadow);
    EXPECT_EQ(f.navi.m_targetText, "meadow");
    // The guide states seen in these tests: 0 no guidance, 1 arrived, 2 under way.
    EXPECT_EQ(f.navi.m_guideState, 2);
    EXPECT_TRUE(f.navi.IsFinalLeg());
    EXPECT_EQ(f.navi.m_listPage, 1);
    EXPECT_EQ(f.env.opens, 1);  // not quiet: the navigation window is asked for
    EXPECT_TRUE(f.navi.m_useZelk && f.navi.m_useScroll && f.navi.m_usePlane);

    // A quiet request never asks for the window; one within a cell sets up
    // no guidance.
    Fixture g;
    ASSERT_TRUE(g.navi.NavigateTo(Fixture::Request("meadow", 0, 6, 11)));
    EXPECT_EQ(g.navi.m_guideState, 0);
    EXPECT_EQ(g.env.opens, 0);

    // An NPC's goal text names it; the route leads over the hollow to the mill.
    Fixture h;
    ASSERT_TRUE(h.navi.NavigateTo(Fixture::Request("mill", 2, 10, 6)));
    EXPECT_EQ(h.navi.m_targetText, "mill Hadra Quell");
    ASSERT_EQ(h.navi.RouteLength(), 2);
    EXPECT_EQ(h.navi.GetRouteLink(0), h.east);
    EXPECT_EQ(h.navi.GetRouteLink(1), h.north);
    // Row 10 from column 5 to column 23 makes the 19, the player's own cell included; the whole is
    // 34.
    EXPECT_EQ(h.navi.GetRouteCost(), 19 + 6 + 9);  // the 19 path cells to the warp, the hollow's pass, the NPC's

    // Tables read again take the route with the old graph: nothing points
    // into it afterwards.
    h.navi.ClearTables();
    EXPECT_EQ(h.navi.RouteLength(), 0);
    EXPECT_EQ(h.navi.m_goalMap, nullptr);
    EXPECT_EQ(h.navi.m_target.object, nullptr);
    EXPECT_EQ(h.navi.GetGuideState(), 0);
    // Entering a map resumes guidance whether or not there is a goal, so with the tables gone it
    // must lay no path.
    h.navi.ResumeGuidance();
    EXPECT_TRUE(h.navi.m_path.m_steps.empty());
}

// The search among routes: fewest links, then the shortest walk, then the
// one found first.
TEST(NaviRouteTest, SearchPrefersFewestLinksThenDistanceThenOrder) {
    struct Case {
        const char* what;
        int firstStart, secondStart;  // walking distances to two warps to the goal map
        bool scroll;
        int expectedFirst;  // 0 the first warp, 1 the second, 2 the scroll
    };
    // By the passes set below, the first row compares 9 + 6 + 2 = 17 with 4 + 6 + 2 = 12. The
    // second has 12 on both sides. In the third the scroll costs 1 + 30 = 31 against 9 for either
    // warp route and still wins, having one link where they have two.
    const Case cases[] = {
        {"the shorter walk wins", 9, 4, false, 1},
        {"equal walks: the one found first", 4, 4, false, 0},
        {"the scroll counts as distance 1 and starts every route", 1, 1, true, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        CNavi_Link* second = f.AddLink(f.meadow, 130009, 0, 10, f.hollow, 3, 3);
        f.navi.m_goalMap = f.mill;
        // Two warps into the hollow, then the hollow's north warp; the scroll
        // arrives at once.
        second->AddExitPass({f.north, 6});
        // Start and goal passes are written by hand, so the search runs on chosen distances and no
        // walk over a grid enters into it.
        f.navi.m_startPasses = {{f.east, c.firstStart}, {second, c.secondStart}};
        f.navi.m_goalPasses = {{f.north, 2}, {f.leaf, 30}};
        std::vector<CNavi_Link*> route;
        const int cost = f.navi.SearchRoute(route, false, true, c.scroll, true, 0);
        ASSERT_FALSE(route.empty()) << c.what;
        const CNavi_Link* expected = c.expectedFirst == 0 ? f.east : c.expectedFirst == 1 ? second : f.leaf;
        EXPECT_EQ(route.front(), expected) << c.what;
        EXPECT_EQ(route.size(), c.expectedFirst == 2 ? 1u : 2u) << c.what;
        EXPECT_GT(cost, 0) << c.what;
        // A search must leave nothing of itself behind. The levels are marked on the links of the
        // graph, so one that stayed above 0 would be there when the next search starts.
        EXPECT_EQ(f.navi.m_bestCost, CNavi::kNoCost) << c.what;
        EXPECT_TRUE(f.navi.m_frontier.empty()) << c.what;
        for (const auto& map : f.navi.m_maps)
            for (const auto& link : map->m_links) EXPECT_EQ(link->m_searchLevel, 0) << c.what;
    }
}

// A chain of maps one warp apart: 99 links are found, 100 are not.
TEST(NaviRouteTest, RoutesOfAHundredLinksAreNotFound) {
    // A chain of n links needs n + 1 maps, hence the loop that runs up to and including links.
    for (const int links : {99, 100}) {
        CNavi navi;
        std::vector<CNavi_Link*> chain;
        for (int i = 0; i <= links; ++i)
            navi.m_maps.push_back(std::make_unique<CNavi_Map>(i, 0, "m" + std::to_string(i), "M", 10, 10));
        for (int i = 0; i < links; ++i) {
            auto link = std::make_unique<CNavi_Link>(200, 0, "w", "", 1, 1, navi.m_maps[size_t(i)].get(),
                                                     navi.m_maps[size_t(i + 1)].get(), 2, 2);
            chain.push_back(link.get());
            navi.m_maps[size_t(i)]->AddLink(std::move(link));
        }
        // Each warp leads to the next one at distance 1. The last has no exit pass, as it arrives
        // on the goal map.
        for (int i = 0; i + 1 < links; ++i) chain[size_t(i)]->AddExitPass({chain[size_t(i + 1)], 1});
        navi.m_goalMap = navi.m_maps.back().get();
        navi.m_startPasses = {{chain[0], 1}};
        std::vector<CNavi_Link*> route;
        // No goal passes are set: with true as the second argument, reaching the goal map ends the
        // route.
        const int cost = navi.SearchRoute(route, true, false, false, false, 0);
        EXPECT_EQ(route.size(), links == 99 ? 99u : 0u) << links;
        // The first walk and the 98 passes between 99 links cost 1 each, which makes 99. A cost of
        // 0 with an empty route means that nothing was found.
        EXPECT_EQ(cost, links == 99 ? 99 : 0) << links;
    }
}

TEST(NaviRouteTest, ServiceTypesFollowTheOptions) {
    struct Case {
        int type;
        bool zelk, plane;
        int transport;
        bool found;
    };
    // Type 204 follows the zelk option and 205 the plane option. Type 202 is refused with
    // transport 1 and taken with 2, 203 is taken with 1, and 201 is taken with all of them off.
    const Case cases[] = {{204, false, true, 0, false}, {204, true, false, 0, true}, {205, true, false, 0, false},
                          {205, false, true, 0, true},  {202, true, false, 1, false}, {202, true, false, 2, true},
                          {203, true, false, 1, true},  {201, false, false, 0, true}};
    for (const Case& c : cases) {
        Fixture f;
        f.east->m_type = c.type;
        f.navi.m_goalMap = f.hollow;
        // The east warp is the only way to start, so a refused type leaves no route at all. Its
        // distance of 3 keeps the cost of a found route from being 0.
        f.navi.m_startPasses = {{f.east, 3}};
        std::vector<CNavi_Link*> route;
        EXPECT_EQ(f.navi.SearchRoute(route, true, c.zelk, false, c.plane, c.transport) != 0, c.found) << c.type;
    }
}

// --- Guidance ---

TEST(NaviGuidanceTest, GroundArrowsTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> path;
        int playerX, playerY;
        std::vector<int> arrowCells;  // indexes of the path cells drawn
        bool recomputed;
    };
    const std::vector<std::pair<int, int>> five = {{5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}};
    // Ten cells still count as near. From (17, 10) the cells at columns 5 and 6 are 12 and 11 away
    // and are left out, column 7 is exactly 10 away and is drawn, and column 9 is the last cell.
    // From (5, 21) the whole path is 11 rows away, so a new one is made.
    const Case cases[] = {
        {"one cell draws nothing", {{5, 10}}, 5, 10, {}, false},
        {"two cells draw nothing", {{5, 10}, {6, 10}}, 20, 20, {}, false},
        {"first and last cells never", five, 5, 10, {1, 2, 3}, false},
        {"cells beyond ten are not drawn", five, 17, 10, {2, 3}, false},
        {"eleven cells off the path: recomputed", five, 5, 21, {}, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        // No request is made here, so the world is bound and the path switched on by hand before
        // anything can be drawn.
        f.navi.BindWorld();
        f.navi.m_showPath = 1;
        for (const auto& [x, y] : c.path) f.navi.m_path.m_steps.push_back({x, y, 6, 0});
        f.env.playerX = c.playerX;
        f.env.playerY = c.playerY;
        f.navi.DrawGroundPath(C3dMatrix{});
        std::vector<int> drawn;
        // Turns each overlay back into an index of the path as written. An overlay on any other
        // cell, such as one of a new path, adds nothing to the list.
        for (const navitest::Overlay& o : f.env.overlays)
            for (size_t i = 0; i < c.path.size(); ++i)
                if (c.path[i] == std::make_pair(o.x, o.y)) drawn.push_back(int(i));
        EXPECT_EQ(drawn, c.arrowCells) << c.what;
        const PATH_STEP& first = f.navi.m_path.m_steps.front();
        const bool changed = f.navi.m_path.m_steps.size() != c.path.size() || first.x != c.path[0].first ||
                             first.y != c.path[0].second;
        EXPECT_EQ(changed, c.recomputed) << c.what;
        // The new path starts where the player stands and still leads to the old end at column 9.
        if (c.recomputed) EXPECT_TRUE(first.x == c.playerX && first.y == c.playerY) << c.what;
        if (c.recomputed) EXPECT_EQ(f.navi.m_path.m_steps.back().x, 9) << c.what;
    }
}

// A walk across the meadow to its east warp: every arrow is the texture of
// its cell's direction, one in ten bright as the clock runs.
TEST(NaviGuidanceTest, ArrowsAcrossTheMeadowCarryTheirDirectionAndColour) {
    Fixture f;
    // The warp at (23, 10) is 9 columns and 7 rows away, so the path needs diagonal and straight
    // steps and more than one picture is tried.
    f.Stand("meadow", 14, 3);
    ASSERT_TRUE(f.navi.NavigateTo(Fixture::Request("hollow", 0, 5, 6)));
    ASSERT_GE(f.navi.m_path.m_steps.size(), 3u);
    EXPECT_EQ(f.navi.m_path.m_steps.back().x, 23);
    f.env.now = 1234;  // the bright arrow on cells 2, 12, ...
    f.navi.DrawGroundPath(C3dMatrix{});
    ASSERT_FALSE(f.env.overlays.empty());
    const std::string prefix = CNavi::kGridPrefix;
    for (size_t i = 0; i < f.env.overlays.size(); ++i) {
        const navitest::Overlay& o = f.env.overlays[i];
        // Overlay i belongs to path cell i + 1 because the first cell gets no arrow. The pairing
        // holds only while no cell between is left out, which is so here: the path's end is within
        // ten cells of the player.
        const PATH_STEP& cell = f.navi.m_path.m_steps[i + 1];
        EXPECT_EQ(o.x, cell.x);
        EXPECT_EQ(o.texture, prefix + std::to_string(cell.dir) + ".tga");
        EXPECT_EQ(o.argb, (i + 1) % 10 == 2 ? navi::kBrightArrow : navi::kDimArrow) << i;
    }
    // The eight pictures, one per direction.
    for (int dir = 0; dir < 8; ++dir)
        EXPECT_EQ(f.navi.m_gridTextures[size_t(dir)], prefix + std::to_string(dir) + ".tga");
}

TEST(NaviGuidanceTest, ArrivalAndStepsTable) {
    // Final-leg arrival counts within 7 cells on both axes.
    struct Arrival {
        int x, y;
        bool arrived;
    };
    // The goal is (8, 10). (15, 17) and (1, 3) are 7 off on both axes and count as there; (16, 10)
    // and (8, 18) are 8 off on one axis, which is enough to fail.
    for (const Arrival a : {Arrival{15, 17, true}, {1, 3, true}, {16, 10, false}, {8, 18, false}}) {
        Fixture f;
        ASSERT_TRUE(f.navi.NavigateTo(Fixture::Request("meadow", 0, 8, 10, 5, 0)));
        // The cell is handed over directly; the player's cell in the fake stays at (5, 10).
        f.navi.OnPlayerMoved(a.x, a.y);
        EXPECT_EQ(f.navi.GetGuideState(), a.arrived ? 1 : 2) << a.x << "," << a.y;
        EXPECT_EQ(f.navi.IsFinalLeg(), !a.arrived) << a.x << "," << a.y;
    }

    // Reaching the goal map of a map or a monster goal finishes at once.
    struct MapGoal {
        NAVI_REQUEST request;
        std::string line;
    };
    for (const MapGoal& g : {MapGoal{Fixture::Request("hollow", 1, 0, 0, 5, 0), "Navigation >: msg2309"},
                             MapGoal{Fixture::Request("hollow", 3, 0, 0, 5, 0, 1102), "Navigation >: msg2311"}}) {
        Fixture f;
        ASSERT_TRUE(f.navi.NavigateTo(g.request));
        EXPECT_EQ(f.navi.GetStep(), 0);
        // The player comes out of the east warp. The new world is bound first, then guidance is
        // resumed, and it is the resuming that notices the goal map.
        f.Stand("hollow", 2, 6);
        f.navi.BindWorld();
        f.navi.ResumeGuidance();
        EXPECT_EQ(f.LastLine(), g.line);
        EXPECT_EQ(f.navi.GetGuideState(), 1);
        // Arrival drops the route as well, so nothing is left to follow.
        EXPECT_EQ(f.navi.RouteLength(), 0);
    }

    // A map goal on the player's own map is reached at once too.
    Fixture own;
    EXPECT_TRUE(own.navi.NavigateTo(Fixture::Request("meadow", 1, 0, 0, 5, 0)));
    EXPECT_EQ(own.LastLine(), "Navigation >: msg2309");

    // Standing on the arrival cell of link 0 picks step 1.
    Fixture on;
    ASSERT_TRUE(on.navi.NavigateTo(Fixture::Request("mill", 2, 10, 6)));
    on.Stand("hollow", 2, 6);
    on.navi.ResumeGuidance();
    // Link 0 is behind the player, so the next thing to reach is link 1, the hollow's north warp,
    // shown as a result of kind 6.
    EXPECT_EQ(on.navi.GetStep(), 1);
    EXPECT_EQ(on.navi.m_shown.kind, 6);
    EXPECT_EQ(on.navi.m_shown.object, on.north);
    // The notice is not the last line: one more is said after it, so it is looked for one place
    // back.
    EXPECT_EQ(on.env.chat[on.env.chat.size() - 2], "Navigation >: msg2308");
}

TEST(NaviGuidanceTest, AScrollFirstRouteWithNoWalkableLinkStillGivesStepZero) {
    Fixture f;
    // The player walled in on the meadow: no warp can be walked to.
    f.env.grids["meadow"] = MakeGrid(24, 24, {{4, 9}, {5, 9}, {6, 9}, {4, 10}, {6, 10}, {4, 11}, {5, 11}, {6, 11}});
    // Goal and route are written in directly, so the test starts at StartGuidance and does not
    // depend on what a search would choose.
    f.navi.m_target = NAVI_SEARCH_RESULT::Make(1, f.mill);
    f.navi.m_goalMap = f.mill;
    f.navi.m_route = {f.leaf};
    // The scroll is used where the player stands, so guidance can begin without a path. It is
    // under way at step 0 with no arrows to show.
    EXPECT_EQ(f.navi.StartGuidance(), CNavi::kUseItem);
    EXPECT_EQ(f.navi.GetStep(), 0);
    EXPECT_FALSE(f.navi.m_showPath);
    EXPECT_EQ(f.navi.GetGuideState(), 2);
}

TEST(NaviGuidanceTest, PicturePointsAreNeverRepeated) {
    Fixture f;
    f.meadow->m_width = 252;  // half a pixel a cell on the 126-pixel picture
    f.meadow->m_height = 252;
    f.navi.BindWorld();
    // Ten cells at half a pixel each fall on pixels 0, 0, 1, 1, 2, 2, 3, 3, 4, 4. With the repeats
    // left out, five points remain.
    ASSERT_TRUE(f.navi.FindWalkPath(0, 0, 9, 0, true));
    EXPECT_EQ(f.navi.m_path.m_steps.size(), 10u);
    ASSERT_EQ(f.navi.m_minimapPath.size(), 5u);
    // The picture's y runs downward, so map row 0 lies at its bottom edge, 126.
    EXPECT_EQ(f.navi.m_minimapPath[1], (CNavi::Point{1, 126}));

    // The longer side fills the square and the shorter one is centred: 126 / 40 = 3.15 pixels a
    // cell, and half of the 10 spare cells is 15.75, cut to 15. The tall map below gets the same
    // offset on x.
    const CNavi::Fit wide = CNavi::FitMapToSquare(40, 30, 126);
    EXPECT_DOUBLE_EQ(wide.scale, 126.0 / 40);
    EXPECT_EQ(wide.offsetY, int32_t(10 * 0.5 * 126.0 / 40));
    EXPECT_EQ(CNavi::FitMapToSquare(30, 40, 126).offsetX, int32_t(10 * 0.5 * 126.0 / 40));
}

// --- Goal search and goal view ---

TEST(NaviSearchTest, QueriesTable) {
    struct Case {
        const char* text;
        bool searched;
        std::vector<std::string> names;
    };
    // Words match a part of a name whatever the case, and a map's name brings its NPCs after it. A
    // "$$DB" query needs exactly one name after it. A level range written backwards is still a
    // search, one that finds nothing, while a blank text is no search at all.
    const Case cases[] = {
        {"$$lv10~", true, {"Reed Beetle"}},       // levels 10.. 199: the beetle is 9, none
        {"$$lv9", true, {"Reed Beetle"}},
        {"$$lv30~20", true, {}},
        {"$$DB", true, {}},
        {"$$DB REED_BEETLE", true, {"Reed Beetle"}},
        {"$$DB REED_BEETLE x", true, {}},
        {"   ", false, {}},
        {"", false, {}},
        {"lantern", true, {"Lantern Keeper"}},
        {"MEADOW", true, {"map meadow", "Lantern Keeper", "Brannock Tew"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The monster's level is kept in m_x. For the open range from 10 it is raised to 12, which
        // is why that row finds the beetle; in the other rows it is 9.
        f.hollow->m_mobs[0]->m_x = std::string(c.text) == "$$lv10~" ? 12 : 9;
        NaviResults results;
        EXPECT_EQ(f.navi.SearchObjects(c.text, 0, results), c.searched) << c.text;
        std::vector<std::string> names;
        // The object's type follows from the kind, so the cast must too: kind 1 points to a map,
        // and the other results found here to NPCs or monsters.
        for (const NAVI_SEARCH_RESULT& r : results)
            names.push_back(r.kind == 1 ? "map " + static_cast<const CNavi_Map*>(r.object)->m_name
                                        : static_cast<const CNavi_Object*>(r.object)->m_name);
        EXPECT_EQ(names, c.names) << c.text;
    }

    // The level words the query leaves.
    Fixture f;
    struct Level {
        std::string word;
        int kind;
        std::vector<std::string> words;
    };
    // The words are rewritten in place only when the range is good: an open end becomes 199 and a
    // single level becomes both ends. A backward range, one from 0 or one without a number gives
    // kind 0 and leaves the word as typed.
    for (const Level& l : {Level{"$$lv10~", 3, {"10", "199"}}, {"$$lv50", 3, {"50", "50"}}, {"$$lv30~20", 0, {"$$lv30~20"}},
                           {"$$lv0~5", 0, {"$$lv0~5"}}, {"$$lv", 0, {"$$lv"}}, {"$$all", 2, {"$$all"}}}) {
        std::vector<std::string> words = {l.word};
        EXPECT_EQ(CNavi::ClassifyQuery(words), l.kind) << l.word;
        EXPECT_EQ(words, l.words) << l.word;
    }
}

TEST(NaviSearchTest, LabelsTargetTextAndTheShownGoal) {
    // 22 characters in brackets: 11, 11 and 1, the last with its bracket.
    const std::vector<std::string> lines = navi::WrapLabel("abcdefghijklmnopqrstuv");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[abcdefghij");
    EXPECT_EQ(lines[1], "klmnopqrstu");
    EXPECT_EQ(lines[2], "v]");
    // At 11 characters a line, 99 fill nine lines exactly.
    EXPECT_EQ(navi::WrapLabel(std::string(300, 'a')).size(), 9u);  // at most 99 characters

    Fixture f;
    f.navi.m_target = NAVI_SEARCH_RESULT::Make(1, f.hollow);
    std::string text;
    ASSERT_TRUE(f.navi.GetTargetText(text, 8));
    EXPECT_EQ(text, "hollow");
    f.navi.m_target = NAVI_SEARCH_RESULT::Make(0, f.meadow);
    f.navi.m_goalX = 12;
    f.navi.m_goalY = 345;
    ASSERT_TRUE(f.navi.GetTargetText(text, 8));  // "meadow 12 345" is 13 bytes
    // The limit of 8 leaves seven bytes of text, four letters and the three dots, with one over
    // for the terminating zero.
    EXPECT_EQ(text, "mead...");
    f.navi.m_target = NAVI_SEARCH_RESULT::Make(6, f.east);
    // A warp is something to pass through and not a goal, so it has no goal text.
    EXPECT_FALSE(f.navi.GetTargetText(text, 8));

    // A map result gets the map's picture and a marker; a monster its labels.
    f.navi.m_results.push_back({0, f.meadow, 12, 12, " home"});
    ASSERT_TRUE(f.navi.ShowResult(0));
    EXPECT_EQ(f.navi.m_pictureMode, 1);
    // The meadow is 24 cells wide on a picture of 126 pixels: 12 * 126 / 24 = 63. Counted from the
    // bottom, the y comes to 126 - 63 = 63 as well.
    EXPECT_EQ(f.navi.m_markerX, 63);
    EXPECT_EQ(f.navi.m_markerY, 63);
    EXPECT_NE(f.env.pictures.back().find("map\\meadow.bmp"), std::string::npos);
    f.navi.m_results.push_back(NAVI_SEARCH_RESULT::Make(3, f.hollow->m_mobs[0].get()));
    // With no picture loading, the last one asked for is the substitute.
    f.env.pictureLoads = false;
    ASSERT_TRUE(f.navi.ShowResult(1));
    EXPECT_EQ(f.navi.m_pictureMode, 2);
    EXPECT_NE(f.env.pictures.back().find("NoImage.bmp"), std::string::npos);
    std::vector<std::string> labels;
    for (const NAVI_LABEL& l : f.navi.m_labels) labels.push_back(l.text);
    // With its brackets the name has 13 characters, so it breaks after 11. The texts the fake
    // lacks show by number.
    EXPECT_EQ(labels, (std::vector<std::string>{"[Reed Beetl", "e]", "Level:9", "msg2264", "msg2277", "msg2273",
                                                "Spread: msg2453", "[Hollow]"}));
    // Only results 0 and 1 exist; an index past the end is refused.
    EXPECT_FALSE(f.navi.ShowResult(2));
}

TEST(NaviSearchTest, SavedPointsBufferTable) {
    Fixture f;
    // The words are a map, its cell as x/y, then free text. Each word of the text is joined on
    // with a space before it, so a text that is not empty starts with one.
    ASSERT_TRUE(f.navi.AddUserPoint({"meadow", "12/12", "by", "the", "well"}));
    ASSERT_TRUE(f.navi.AddUserPoint({"hollow", "3/4"}));
    EXPECT_FALSE(f.navi.AddUserPoint({"nowhere", "3/4"}));
    EXPECT_FALSE(f.navi.AddUserPoint({"meadow", "3-4"}));
    EXPECT_FALSE(f.navi.AddUserPoint({"meadow"}));
    EXPECT_EQ(f.navi.m_results[0].text, " by the well");
    const std::vector<uint8_t> saved = f.navi.SaveResults();
    // A count of 4 bytes, then 36 for each point: kind 4, map name 20, x, y and text length 4
    // each, followed by the text. The first point's text has 12 bytes and the second has none, 88
    // in all.
    ASSERT_EQ(saved.size(), 4 + (36 + 12) + 36u);

    std::vector<uint8_t> unknown = saved;
    unknown[4 + 4] = 'X';  // the first point's map is not in the tables
    std::vector<uint8_t> lyingCount = saved;
    lyingCount[0] = 0xFF, lyingCount[1] = 0xFF, lyingCount[2] = 0xFF, lyingCount[3] = 0x7F;
    std::vector<uint8_t> npcKind = saved;
    npcKind[4] = 2;  // the first point says it is an NPC: its object would be read as one
    std::vector<uint8_t> lyingText = saved;
    // The text length lies 32 bytes into a point; 200 reaches past the end of the 88 bytes.
    lyingText[4 + 32] = 200;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loaded;
        std::vector<std::string> maps;  // the results after
    };
    // A point that cannot be used is dropped and the rest are loaded. Bytes that do not add up are
    // refused as a whole, and the mill put in before each load must then still be there.
    const Case cases[] = {
        {"both points", saved, true, {"meadow", "hollow"}},
        {"a point on an unknown map is dropped", unknown, true, {"hollow"}},
        {"a point of another kind than a map is dropped", npcKind, true, {"hollow"}},
        {"cut short", std::vector<uint8_t>(saved.begin(), saved.end() - 1), false, {"mill"}},
        {"a count of 0x7FFFFFFF", lyingCount, false, {"mill"}},
        {"a text longer than the buffer", lyingText, false, {"mill"}},
        {"empty", {}, false, {"mill"}},
        {"no points", {0, 0, 0, 0}, true, {}},
    };
    for (const Case& c : cases) {
        f.navi.m_results = {NAVI_SEARCH_RESULT::Make(1, f.mill)};
        EXPECT_EQ(f.navi.LoadResults(c.bytes.data(), c.bytes.size()), c.loaded) << c.what;
        std::vector<std::string> maps;
        for (const NAVI_SEARCH_RESULT& r : f.navi.m_results) maps.push_back(CNavi::ResultMap(r)->m_name);
        EXPECT_EQ(maps, c.maps) << c.what;
    }
    f.navi.LoadResults(saved.data(), saved.size());
    EXPECT_EQ(f.navi.m_results[0].x, 12);
    EXPECT_EQ(f.navi.m_results[0].text, " by the well");

    // A map name of 20 bytes or more is cut to fit its field.
    const std::vector<uint8_t> longName = navi::WriteSavedPoints({{0, std::string(25, 'n'), 1, 2, ""}});
    std::vector<navi::SavedPoint> back;
    ASSERT_TRUE(navi::ReadSavedPoints(longName.data(), longName.size(), back));
    EXPECT_EQ(back[0].mapName, std::string(19, 'n'));
}

TEST(NaviSearchTest, ASearchShowsItsFirstResultAndAsksForTheList) {
    Fixture f;
    EXPECT_FALSE(f.navi.Search("x", 5, 0));
    ASSERT_TRUE(f.navi.Search("$$DB REED_BEETLE", 3, 0));
    EXPECT_EQ(f.navi.ResultCount(), 1);
    EXPECT_EQ(f.navi.m_shown.kind, 3);
    // The first result is shown but not made the goal, so there is no goal text yet.
    EXPECT_TRUE(f.navi.m_targetText.empty());
    EXPECT_EQ(f.env.opens, 1);
    EXPECT_EQ(f.env.commands, std::vector<int>{CNavi::kShowResultList});
    int weight = 0;
    EXPECT_EQ(f.navi.GetResultMapName(0, weight), "hollow");
    EXPECT_EQ(weight, 2);
    // A new request empties the results.
    ASSERT_TRUE(f.navi.NavigateTo(Fixture::Request("hollow", 0, 5, 6)));
    EXPECT_EQ(f.navi.ResultCount(), 0);
}

// --- Replay: the guidance state and the request records ---

// The tags of a snapshot list, in order.
std::vector<int> TagsOf(const std::vector<uint8_t>& list) {
    std::vector<int> tags;
    ReadTaggedRecordList(list, 8000, [&tags](const TaggedRecord& r) { tags.push_back(r.header.tag); });
    return tags;
}

bool HasTag(const std::vector<uint8_t>& list, int tag) {
    const std::vector<int> tags = TagsOf(list);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A list written by one route finder and read by another over the same
// tables: what it refers to is found again by name and cell.
TEST(NaviSnapshotTest, RouteRecordsTable) {
    // The check gets the list besides the playing side, since some rows ask whether a record was
    // written at all.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> setUp;   // the recording side
        std::function<void(Fixture&)> before;  // the playing side, before the restore
        std::function<void(Fixture&, const std::vector<uint8_t>&)> check;
    };
    const auto none = [](Fixture&) {};
    const Case cases[] = {
        {"a scroll-first route comes back without the scroll, the rest in order",
         [](Fixture& f) { f.navi.m_route = {f.leaf, f.east, f.north}; }, none,
         [](Fixture& f, const std::vector<uint8_t>&) {
             EXPECT_EQ(f.navi.m_route, (std::vector<CNavi_Link*>{f.east, f.north}));
         }},
        {"a saved point comes back as a map result without its cell or text",
         [](Fixture& f) { f.navi.m_results = {{0, f.mill, 7, 8, " by the weir"}, NAVI_SEARCH_RESULT::Make(2, nullptr)}; },
         none,
         [](Fixture& f, const std::vector<uint8_t>&) {
             // Two results were recorded. The one without an object cannot be found again and is
             // left out, so the count must be known before result 0 is read.
             ASSERT_EQ(f.navi.ResultCount(), 1);
             const NAVI_SEARCH_RESULT r = f.navi.GetResult(0);
             EXPECT_EQ(r.kind, 0);
             EXPECT_EQ(r.object, f.mill);
             EXPECT_EQ(r.x, -1);
             EXPECT_EQ(r.y, -1);
             EXPECT_EQ(r.text, "");
         }},
        {"NPC and monster goals are found again; a map not in the tables gives the empty goal",
         [](Fixture& f) {
             f.navi.m_target = NAVI_SEARCH_RESULT::Make(2, f.mill->FindNpc(0, false));
             f.navi.m_shown = NAVI_SEARCH_RESULT::Make(3, f.hollow->FindMob(0, false));
             f.navi.m_results = {NAVI_SEARCH_RESULT::Make(1, f.hollow)};
         },
         [](Fixture& f) { f.navi.m_maps[1]->m_name = "hollow_gone"; },
         [](Fixture& f, const std::vector<uint8_t>&) {
             EXPECT_EQ(f.navi.m_target.kind, 2);
             EXPECT_EQ(f.navi.m_target.object, f.mill->FindNpc(0, false));
             // The shown goal is a single field and becomes empty when its map is gone, whereas in
             // the result list below the entry disappears altogether.
             EXPECT_EQ(f.navi.m_shown.object, nullptr);  // its map went
             EXPECT_EQ(f.navi.ResultCount(), 0);
         }},
        {"without a ground path of 2 cells there is no path record and the goal point stays",
         [](Fixture& f) {
             f.navi.m_target = NAVI_SEARCH_RESULT::Make(0, f.hollow);
             f.navi.m_path.m_steps = {PATH_STEP{}};
             f.navi.m_path.m_steps[0].x = 5;
         },
         [](Fixture& f) {
             f.navi.m_goalMap = f.meadow;
             f.navi.m_goalX = 3;
             f.navi.m_goalY = 4;
         },
         [](Fixture& f, const std::vector<uint8_t>& list) {
             EXPECT_FALSE(HasTag(list, 8021));
             // The goal point travels with the path record, so without one the playing side keeps
             // the point it had.
             EXPECT_EQ(f.navi.m_goalMap, f.meadow);
             EXPECT_EQ(f.navi.m_goalX, 3);
             EXPECT_EQ(f.navi.m_goalY, 4);
         }},
        {"a ground path of 2 cells gives a cell goal its last cell",
         [](Fixture& f) {
             f.navi.m_target = NAVI_SEARCH_RESULT::Make(0, f.hollow);
             f.navi.m_path.m_steps.resize(2);
             f.navi.m_path.m_steps[1].x = 5;
             f.navi.m_path.m_steps[1].y = 6;
         },
         none,
         [](Fixture& f, const std::vector<uint8_t>& list) {
             EXPECT_TRUE(HasTag(list, 8021));
             EXPECT_EQ(f.navi.m_goalMap, f.hollow);
             EXPECT_EQ(f.navi.m_goalX, 5);
             EXPECT_EQ(f.navi.m_goalY, 6);
         }},
        {"a route longer than any search finds keeps its first 100 links; a text past 259 bytes is dropped",
         [](Fixture& f) {
             f.navi.m_route.assign(120, f.east);
             f.navi.m_targetText.assign(300, 't');
         },
         none,
         [](Fixture& f, const std::vector<uint8_t>&) {
             EXPECT_EQ(f.navi.RouteLength(), 100);
             EXPECT_EQ(f.navi.m_targetText, "");
         }},
        {"the three option flags, the transport kind and the window's fields come back",
         [](Fixture& f) {
             f.navi.m_useZelk = 1;
             f.navi.m_useScroll = 0;
             f.navi.m_usePlane = 1;
             f.navi.m_transportKind = 2;
             f.navi.m_docked = 1;
             f.navi.m_listPage = 1;
             f.navi.m_searchScope = 3;
             f.navi.m_targetText = "mill Hadra Quell";
         },
         [](Fixture& f) { f.navi.m_useScroll = 1; },
         [](Fixture& f, const std::vector<uint8_t>& list) {
             EXPECT_EQ(TagsOf(list).front(), 8002);
             EXPECT_EQ(f.navi.m_useZelk, 1);
             // The playing side had this at 1 beforehand, so the 0 can only have come from the
             // list.
             EXPECT_EQ(f.navi.m_useScroll, 0);
             EXPECT_EQ(f.navi.m_usePlane, 1);
             EXPECT_EQ(f.navi.m_transportKind, 2);
             EXPECT_EQ(f.navi.m_docked, 1);
             EXPECT_EQ(f.navi.m_listPage, 1);
             EXPECT_EQ(f.navi.m_searchScope, 3);
             EXPECT_EQ(f.navi.m_targetText, "mill Hadra Quell");
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> list;
        {
            // The recording side must be gone before the playing side is built: its destructor
            // empties the neighbours' place and would otherwise take away the new one. It also
            // frees its graph, so what is restored has to be found in the new tables.
            Fixture from;
            c.setUp(from);
            list = from.navi.GetSnapshotData();
        }
        Fixture to;
        to.env.windowOpen = true;
        c.before(to);
        EXPECT_EQ(to.navi.ApplySnapshot(list.data(), list.size()), int(list.size())) << c.what;
        EXPECT_EQ(to.env.closes, 1) << c.what;  // the navigation window closes first
        c.check(to, list);
    }
}

TEST(NaviSnapshotTest, OnlyAWholeListResumesTheGuidance) {
    std::vector<uint8_t> list;
    {
        Fixture from;
        ASSERT_TRUE(from.navi.NavigateTo(Fixture::Request("hollow", 0, 5, 6)));
        ASSERT_EQ(from.navi.GetGuideState(), 2);
        list = from.navi.GetSnapshotData();
    }
    // The offsets at which each record ends.
    std::vector<size_t> ends;
    // Each record's data points into the list, so its offset plus the data's length is where the
    // record ends. The closing record is not handed to the callback but is part of what was
    // consumed.
    const size_t whole = ReadTaggedRecordList(list, 8000, [&](const TaggedRecord& r) {
                             ends.push_back(size_t(r.data - list.data()) + r.header.length);
                         }).consumed;
    ASSERT_EQ(whole, list.size());
    ASSERT_EQ(TagsOf(list).back(), 8021);
    struct Case {
        const char* what;
        size_t size;
        int read;
        bool guiding;
    };
    // The size read stops at the last whole record: a cut in the closing record still counts the
    // path record, and a cut in the path record ends one earlier. Without even an opening record
    // the answer is -1.
    const Case cases[] = {
        {"the whole list", list.size(), int(list.size()), true},
        {"the closing record cut", list.size() - 3, int(ends.back()), false},
        {"the path record cut inside", ends.back() - 5, int(ends[ends.size() - 2]), false},
        {"no opening record", 3, -1, false},
    };
    for (const Case& c : cases) {
        Fixture to;
        // Left at 2 so that a list cut short has something to undo: it must end at 0 and not go on
        // with the old guidance.
        to.navi.m_guideState = 2;  // what an earlier request left
        EXPECT_EQ(to.navi.ApplySnapshot(list.data(), c.size), c.read) << c.what;
        EXPECT_EQ(to.navi.GetGuideState(), c.guiding ? 2 : 0) << c.what;
        EXPECT_EQ(!to.env.chat.empty(), c.guiding) << c.what;
        // The map entry's resume takes up nothing either.
        to.navi.ResumeGuidance();
        EXPECT_EQ(to.navi.m_path.m_steps.empty(), !c.guiding) << c.what;
        if (!c.guiding) continue;
        EXPECT_EQ(to.navi.m_route, std::vector<CNavi_Link*>{to.east}) << c.what;
        EXPECT_EQ(to.navi.GetStep(), 0) << c.what;
        EXPECT_EQ(to.LastLine(), "take the warp") << c.what;
        EXPECT_EQ(to.navi.m_goalMap, to.hollow) << c.what;
    }
}

// Each accepted request is recorded while the recorder records, its map
// name in a 30-byte field with its terminating zero.
TEST(NaviSnapshotTest, RequestRecordsTable) {
    // The field holds 30 bytes, so 29 characters and the zero fill it exactly and 30 characters
    // are one too many.
    const std::string name29(29, 'g'), name30(30, 'h'), name40(40, 'k');
    struct Case {
        const char* what;
        std::string map;
        bool recording;
        int kind;
        size_t records;  // of the two requests made
        bool logged;
    };
    const Case cases[] = {
        {"a request on the meadow", "meadow", true, 0, 2, false},
        {"a 29-byte map name is kept whole", name29, true, 0, 2, false},
        {"a 30-byte one has no room for its zero: not recorded", name30, true, 0, 0, true},
        {"a 40-byte one is not recorded, and said once", name40, true, 0, 0, true},
        {"nothing while the recorder does not record", "meadow", false, 0, 0, false},
        {"a refused request is not recorded", "meadow", true, 4, 0, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.map != "meadow") {
            // The long name has to be in the tables with a grid of its own, or the request would
            // be refused before any recording.
            f.navi.m_maps.push_back(std::make_unique<CNavi_Map>(3, 0, c.map, "Long", 16, 16));
            f.env.grids[c.map] = MakeGrid(16, 16);
        }
        f.Stand(c.map, 5, 5);
        f.env.recording = c.recording;
        // From (5, 5) the goal (9, 8) is more than a cell away, so guidance starts. The request is
        // made twice to show that good ones are recorded each time, while the note about a long
        // name is logged only once.
        for (int i = 0; i < 2; ++i) f.navi.NavigateTo(Fixture::Request(c.map, c.kind, 9, 8, 6, 1, 1002));
        ASSERT_EQ(f.env.records.size(), c.records) << c.what;
        size_t notes = 0;
        for (const std::string& line : f.env.log) notes += line.find("not recorded") != std::string::npos;
        EXPECT_EQ(notes, c.logged ? 1u : 0u) << c.what;
        if (c.records == 0) continue;
        const std::vector<uint8_t>& r = f.env.records[0];
        ASSERT_EQ(r.size(), 54u) << c.what;
        // Puts a number together from its bytes, lowest first.
        const auto at = [&r](size_t i, int width) {
            uint32_t v = 0;
            for (int k = 0; k < width; ++k) v |= uint32_t(r[i + size_t(k)]) << (8 * k);
            return v;
        };
        // The 54 bytes are three 2-byte numbers, the 30-byte name from 6 to 35, the kind at 36,
        // the options at 40, the quiet byte at 41, then x, y and id of 4 bytes each.
        EXPECT_EQ(at(0, 2), 0x08AEu) << c.what;
        EXPECT_EQ(at(2, 2), 910u) << c.what;
        EXPECT_EQ(at(4, 2), 54u) << c.what;
        // Read up to its zero, so the 29-byte name also proves that the zero is inside the field.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 6)), c.map) << c.what;
        EXPECT_EQ(at(36, 4), 0u) << c.what;
        EXPECT_EQ(r[40], 6) << c.what;
        EXPECT_EQ(r[41], 1) << c.what;
        EXPECT_EQ(at(42, 4), 9u) << c.what;
        EXPECT_EQ(at(46, 4), 8u) << c.what;
        EXPECT_EQ(at(50, 4), 1002u) << c.what;
    }
}

}  // namespace
