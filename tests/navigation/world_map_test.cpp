// The world map: its marks of the player and the party, its hover and
// clicks through the window manager, the floor lists, the search field, the
// world combo; the service arrows and airships of the hovered map; and what
// each pass draws. Two worlds: the first holds the airships' stops, a field
// of service maps and two dungeons (nine and ten floors), the second one
// map of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "navigation/move_map_service_info.h"
#include "navigation/world_map_wnd.h"
#include "session/session.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/combo_box_wnd.h"
#include "fake_navi_neighbours.h"
#include "render/recording_fixture.h"
#include "render/texture.h"
#include "ui/fixed_width_fonts.h"
#include "ui/pointer.h"
#include "windows/manager_window_services.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

constexpr const char* kPlayer = "Rowan Fieldmarch";

// What a pass queued and painted, as the canvas was asked.
struct RecordingCanvas final : IWorldMapCanvas {
    struct QuadCall {
        std::string texture;
        uint32_t argb;
        MapPoint c[4];
    };
    struct RectCall {
        int x, y, w, h;
        uint32_t argb;
        std::string texture;
    };
    void Quad(const MapPoint (&c)[4], const std::string& texture, bool, uint32_t argb) override {
        quads.push_back({texture, argb, {c[0], c[1], c[2], c[3]}});
    }
    void FillRect(int x, int y, int w, int h, uint32_t argb) override { fills.push_back({x, y, w, h, argb, ""}); }
    void TexturedRect(int x, int y, int w, int h, uint32_t argb, const std::string& texture) override {
        pictures.push_back({x, y, w, h, argb, texture});
    }
    void WorldPicture(CTexture*, int x, int y, int w, int h) override { world.push_back({x, y, w, h, 0, ""}); }
    bool TextureSize(const std::string&, int& w, int& h) override {
        w = h = 16;
        return true;
    }
    bool SpriteFrame(CSprRes*, CActRes*, int, float, float, float, int32_t (&)[4]) override { return false; }
    CSprRes* Sprite(const std::string&) override { return nullptr; }
    CActRes* Action(const std::string&) override { return nullptr; }
    void SurfaceBox(int x, int y, int w, int h, uint32_t colour) override { boxes.push_back({x, y, w, h, colour, ""}); }
    void SurfaceText(int, int, const std::string& text, uint32_t, uint32_t, int, bool) override { texts.push_back(text); }
    std::string MapDisplayName(const std::string& map) override { return "name of " + map; }
    uint32_t NowMs() override { return now; }

    // The calls whose texture name ends so, in order.
    template <class Call>
    static std::vector<const Call*> Ending(const std::vector<Call>& calls, const std::string& ending) {
        std::vector<const Call*> out;
        for (const Call& call : calls)
            if (call.texture.ends_with(ending)) out.push_back(&call);
        return out;
    }
    std::vector<const QuadCall*> QuadsOf(const std::string& ending) const { return Ending(quads, ending); }
    std::vector<const RectCall*> PicturesOf(const std::string& ending) const { return Ending(pictures, ending); }
    void Clear() {
        quads.clear();
        fills.clear();
        pictures.clear();
        world.clear();
        boxes.clear();
        texts.clear();
    }

    std::vector<QuadCall> quads;
    std::vector<RectCall> fills, pictures, world, boxes;
    std::vector<std::string> texts;
    uint32_t now = 0;
};

std::unique_ptr<WORLDVIEW_MAPRECT> Map(const char* name, int l, int t, int r, int b, const char* label1 = "",
                                       const char* label2 = "") {
    auto map = std::make_unique<WORLDVIEW_MAPRECT>();
    map->rect = {l, t, r, b, 0};
    map->m_mapName = name;
    map->m_label1 = label1;
    map->m_label2 = label2;
    return map;
}

// The two worlds, at screen pixels (800 x 600), pictures not loaded.
void FillWorlds(CWorldViewData& v) {
    v = CWorldViewData();
    auto first = std::make_unique<WORLDVIEW_WORLD>();
    first->m_name = "Verdance";
    first->AddMapRect(101, "Verdance Fields", Map("pelk.rsw", 100, 100, 200, 160, "Reed Beetle", "Lv 9"));
    first->AddMapRect(101, "", Map("ostiva.rsw", 300, 100, 400, 160));
    first->AddMapRect(101, "", Map("ke_fild12.rsw", 200, 250, 300, 310));
    first->AddMapRect(101, "", Map("hadrimos.rsw", 450, 100, 550, 160));
    first->AddMapRect(101, "", Map("pastrimelle.rsw", 450, 250, 550, 310));
    first->AddMapRect(101, "", Map("dorva.rsw", 600, 100, 700, 160));
    first->AddMapRect(102, "East Shore", Map("sunfold.rsw", 700, 380, 790, 440));
    for (int floor = 1; floor <= 9; ++floor)
        first->AddMapRect(1, "Mirefen Deep",
                          Map(("mire_" + std::to_string(floor) + ".rsw").c_str(), 100, 330, 160, 380,
                              ("Floor " + std::to_string(floor)).c_str()));
    for (int floor = 1; floor <= 10; ++floor)
        first->AddMapRect(2, "Old Well",
                          Map(("well_" + std::to_string(floor) + ".rsw").c_str(), 300, 330, 360, 380,
                              ("Level " + std::to_string(floor)).c_str()));
    v.m_worlds.push_back(std::move(first));
    auto second = std::make_unique<WORLDVIEW_WORLD>();
    second->m_name = "Far Reach";
    second->AddMapRect(101, "Far Fields", Map("frost.rsw", 100, 100, 200, 160));
    v.m_worlds.push_back(std::move(second));
    v.m_dungeonColor = 0x80102030;
    v.m_dungeonSelectColor = 0x405060;
    v.m_dungeonAlpha = 0x80FFFFFF;
    v.m_runColor = 0x60FF0000;
    v.m_selectBoxColor = 0x4000FF00;
}

MEMBER_INFO Member(const char* name, const char* map, int found = 1, int state = 0) {
    MEMBER_INFO m;
    m.m_isFound = found;
    m.m_name = name;
    m.m_mapName = map;
    m.m_state = state;
    return m;
}

WORLDVIEW_MARK Hover(const CWorldViewData& v, const char* name) {
    WORLDVIEW_MARK mark;
    mark.m_mapName = name;
    if (const WORLDVIEW_MAPRECT* map = v.m_worlds[0]->FindMapRect(name)) mark.mapRect = map->rect;
    return mark;
}

bool Near(MapPoint a, MapPoint b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

class WorldMapTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    WorldMapTest() {
        FillWorlds(g_worldViewData);
        CDidezMoveMapServiceInfo::Instance().Clear();
        g_session.SetPlayerName(kPlayer);
        g_session.m_partyList.clear();
        g_navi.ClearTables();
        g_navi.m_maps.push_back(std::make_unique<CNavi_Map>(0, 5001, "pelk", "Pelk Harbour", 24, 24));
        g_navi.m_maps.push_back(std::make_unique<CNavi_Map>(1, 5001, "sunfold", "Sunfold", 24, 24));
        g_navi.m_maps.push_back(std::make_unique<CNavi_Map>(2, 5001, "mire_2", "Mirefen Deep 2", 24, 24));
        g_navi.SetCurrentMapNameSource([this] { return env.worldMap; });
        env.worldMap = "pelk";
        g_navi.m_docked = 1;
        g_navi.ClearResults();
        services.screenWidth = 800;
        services.screenHeight = 600;
        mgr.SetScreenSize(800, 600);
        RegisterComboBoxWnd();
        RegisterWorldMapWnd([this] { return world; });
    }
    ~WorldMapTest() override {
        mgr.DestroyAllWindows();
        UnregisterWorldMapWnd();
        UnregisterComboBoxWnd();
        g_navi.ClearTables();
        g_navi.ClearResults();
        g_navi.SetCurrentMapNameSource(nullptr);
        CDidezMoveMapServiceInfo::Instance().Clear();
        g_worldViewData = CWorldViewData();
    }
    UIQoMapWnd& Open() {
        auto* map = dynamic_cast<UIQoMapWnd*>(mgr.OpenWindowById(UIQoMapWnd::kWindowId));
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // The marks of the window as (map, names) pairs.
    static std::vector<std::pair<std::string, std::vector<std::string>>> Marks(const UIQoMapWnd& map) {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const WORLDVIEW_MARK& m : map.m_partyMarks)
            out.push_back({m.m_mapName, std::vector<std::string>(m.m_texts.begin(), m.m_texts.end())});
        return out;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    navitest::FakeNaviNeighbours env;
    UIWindowMgr mgr;
    windows_test::ManagerWindowServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    Pointer pointer{mgr};
    std::string world = "pelk.rsw";
};

// --- The window ---

TEST_F(WorldMapTest, PartyMarksTable) {
    using Marks_ = std::vector<std::pair<std::string, std::vector<std::string>>>;
    struct Case {
        const char* what;
        std::vector<MEMBER_INFO> party;
        Marks_ marks;
    };
    const Case cases[] = {
        {"without a party the player's own map", {}, {{"pelk.rsw", {kPlayer}}}},
        {"two on one map make one mark; off line, not found and nowhere known make none",
         {Member("Corwen Ashby", "pelk.rsw"), Member(kPlayer, "pelk.rsw"), Member("Tamsin Weir", "frost.rsw"),
          Member("Elsie Marrow", "ostiva.rsw", 1, 1), Member("Brannoc Vell", "ostiva.rsw", 0),
          Member("Wenna Thistlecombe", "nowhere.rsw")},
         {{"pelk.rsw", {"Corwen Ashby", kPlayer}}, {"frost.rsw", {"Tamsin Weir"}}}},
    };
    for (const Case& c : cases) {
        g_session.m_partyList.assign(c.party.begin(), c.party.end());
        UIQoMapWnd& map = Open();
        EXPECT_EQ(Marks(map), c.marks) << c.what;
        // The party changed: the marks are made again from the list.
        g_session.m_partyList.clear();
        map.SendMsg(nullptr, UIQoMapWnd::kMsgPartyChanged);
        EXPECT_EQ(Marks(map), (Marks_{{"pelk.rsw", {kPlayer}}})) << c.what;
        mgr.CloseWindowById(UIQoMapWnd::kWindowId);
        mgr.DestroyAllWindows();
    }
}

// The pointer over a map's border hovers nothing; inside it hovers the map;
// a click there asks the route finder for the map (its name without ".rsw")
// and the found map follows.
TEST_F(WorldMapTest, HoverIsStrictlyInsideAndAClickSearchesTheMap) {
    UIQoMapWnd& map = Open();
    struct Case {
        int x, y;
        const char* hovered;  // "" for none
    };
    for (const Case c : {Case{100, 130, ""}, Case{150, 100, ""}, Case{200, 130, ""}, Case{101, 130, "pelk.rsw"},
                         Case{750, 420, "sunfold.rsw"}, Case{20, 20, ""}}) {
        pointer.MoveTo(c.x, c.y);
        EXPECT_EQ(map.m_hoverMap ? map.m_hoverMap->m_mapName : "", c.hovered) << c.x << ", " << c.y;
    }
    pointer.ClickAt(750, 420);
    EXPECT_EQ(g_navi.GetShownMapName(), "sunfold");
    EXPECT_EQ(g_worldViewData.m_found.m_mapName, "sunfold.rsw");
    EXPECT_EQ(g_navi.m_docked, 0);
}

// A click on a dungeon lists its floors: 16 pixels a line up to nine, 160
// for more; a choice searches that floor's map, one outside the list nothing.
TEST_F(WorldMapTest, DungeonFloorListsAndTheirChoice) {
    UIQoMapWnd& map = Open();
    struct Case {
        int x, y;
        size_t floors;
        int height;
    };
    for (const Case c : {Case{130, 350, 9, 144}, Case{330, 350, 10, 160}}) {
        pointer.ClickAt(c.x, c.y);
        UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
        ASSERT_NE(list, nullptr) << c.floors;
        EXPECT_EQ(map.m_floorNames.size(), c.floors);
        EXPECT_EQ(list->m_h, c.height);
        EXPECT_EQ(list->m_x, c.x + 2);
        EXPECT_EQ(list->m_y, c.y + 1);
    }
    for (const auto& [count, height] : {std::pair{1, 16}, std::pair{9, 144}, std::pair{10, 160}, std::pair{40, 160}})
        EXPECT_EQ(UIQoMapWnd::FloorListHeight(count), height) << count;
    pointer.ClickAt(130, 350);
    map.SendMsg(mgr.FindWindowById(window_ids::kComboBoxWnd), UIQoMapWnd::kMsgChoice, 9);  // past the list
    EXPECT_EQ(g_navi.GetShownMapName(), "");
    map.SendMsg(mgr.FindWindowById(window_ids::kComboBoxWnd), UIQoMapWnd::kMsgChoice, 1);
    EXPECT_EQ(g_navi.GetShownMapName(), "mire_2");
    // A right click closes the list.
    pointer.ClickAt(130, 350);
    ASSERT_NE(mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
    pointer.RightClickAt(600, 550);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
}

// Enter in an empty field is the frame's; with words it searches quietly.
// Names of four characters or fewer go to the route finder whole.
TEST_F(WorldMapTest, SearchFieldAndMapStems) {
    UIQoMapWnd& map = Open();
    ASSERT_NE(map.m_searchEdit, nullptr);
    EXPECT_EQ(map.m_searchEdit->m_x, 131);  // no navigation window: the controls show
    map.SendMsg(map.m_searchEdit, UIWindow::kMsgEnter);
    EXPECT_EQ(g_navi.ResultCount(), 0);
    map.m_searchEdit->SetText("Sunfold");
    map.SendMsg(map.m_searchEdit, UIWindow::kMsgEnter);
    EXPECT_EQ(g_navi.GetShownMapName(), "sunfold");
    EXPECT_EQ(g_navi.m_quiet, 1);
    EXPECT_EQ(g_worldViewData.m_monsterMarks.size(), 1u);
    struct Case {
        const char* name;
        const char* stem;
    };
    for (const Case c : {Case{"pelk.rsw", "pelk"}, Case{"a.rsw", "a"}, Case{".rsw", ".rsw"}, Case{"ab", "ab"},
                         Case{"", ""}})
        EXPECT_EQ(UIQoMapWnd::MapStem(c.name), c.stem) << c.name;
}

// The combo box only changes the world drawn: the first world's party mark
// stays and its face comes back with its world; a choice past the worlds
// is ignored.
TEST_F(WorldMapTest, SwitchingWorldsKeepsTheOtherWorldsMarks) {
    UIQoMapWnd& map = Open();
    RecordingCanvas canvas;
    auto faces = [&] {
        canvas.Clear();
        map.DrawOverlay(canvas);
        return canvas.PicturesOf("wv_face1.bmp").size();
    };
    EXPECT_EQ(faces(), 1u);
    for (intptr_t choice : {intptr_t(1), intptr_t(5), intptr_t(-1)}) map.SendMsg(map.m_worldCombo, UIQoMapWnd::kMsgChoice, choice);
    EXPECT_EQ(g_worldViewData.m_currentWorld, 1);
    EXPECT_EQ(faces(), 0u);
    EXPECT_EQ(map.m_partyMarks.size(), 1u);
    map.SendMsg(map.m_worldCombo, UIQoMapWnd::kMsgChoice, 0);
    EXPECT_EQ(faces(), 1u);
}

// --- Service arrows and airships ---

TEST_F(WorldMapTest, ServiceArrowsTable) {
    CDidezMoveMapServiceInfo& lists = CDidezMoveMapServiceInfo::Instance();
    for (const char* to : {"ostiva.rsw", "ke_fild12.rsw", "ostiva.rsw", "nowhere.rsw"}) lists.AddServiceMap("pelk.rsw", to);
    lists.AddServiceMap("pelk.rsw", "frost.rsw");  // only the second world has it: no arrow
    lists.AddServiceMap("hadrimos.rsw", "dorva.rsw");
    CMoveMapServiceArrows arrows;
    const WORLDVIEW_MARK pelk = Hover(g_worldViewData, "pelk.rsw"), hadrimos = Hover(g_worldViewData, "hadrimos.rsw");
    const WORLDVIEW_MARK field = Hover(g_worldViewData, "sunfold.rsw");
    struct Step {
        const WORLDVIEW_MARK* hover;
        float dt;
        float progress;
        size_t arrows, heads, boxes;
    };
    const Step steps[] = {
        {&pelk, 0.0f, 0.0f, 3, 3, 2},      // a listed twice: two arrows, one box; a name no world holds: none
        {&pelk, 0.5f, 0.5f, 3, 3, 2},
        {&pelk, 0.7f, 1.0f, 3, 0, 2},      // full length, no heads
        {&pelk, 0.4f, 1.0f, 3, 0, 2},      // staying keeps it
        {&hadrimos, 0.0f, 0.0f, 1, 1, 1},  // another service map starts again
        {&field, 0.3f, 0.0f, 0, 0, 0},     // no service: nothing, the progress kept
        {nullptr, 0.3f, 0.0f, 0, 0, 0},
    };
    int32_t sprite[4] = {1, 2, 3, 4};
    for (const Step& s : steps) {
        arrows.Update(s.hover, s.dt, g_worldViewData);
        RecordingCanvas canvas;
        arrows.Draw(canvas, s.hover, 0, sprite);
        EXPECT_FLOAT_EQ(arrows.m_progress, s.progress) << s.hover;
        EXPECT_EQ(canvas.QuadsOf("mapArrow_body.bmp").size(), s.arrows);
        EXPECT_EQ(canvas.QuadsOf("mapArrow_head.bmp").size(), s.heads);
        EXPECT_EQ(canvas.boxes.size(), s.boxes);
        EXPECT_EQ(sprite[0] | sprite[1] | sprite[2] | sprite[3], 0);
    }
    // The arrow into "ostiva.rsw" leaves the source's right edge and ends at
    // 80 % of the destination's top edge, full grown.
    arrows.Update(&pelk, 1.0f, g_worldViewData);
    RecordingCanvas canvas;
    arrows.Draw(canvas, &pelk, 0, sprite);
    const auto bodies = canvas.QuadsOf("mapArrow_body.bmp");
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_TRUE(Near(bodies[0]->c[0], {200, 130})) << bodies[0]->c[0].x << ", " << bodies[0]->c[0].y;
    EXPECT_TRUE(Near(bodies[0]->c[2], {380, 100})) << bodies[0]->c[2].x << ", " << bodies[0]->c[2].y;
    // The other arrow is clipped to the edges of both maps.
    const MapPoint a = bodies[1]->c[0], b = bodies[1]->c[2];
    EXPECT_GE(a.y, 160.0f);
    EXPECT_LE(b.y, 250.0f);
}

// Each opening runs the data's fill again; the lists hold its destinations
// once, beside what start-up listed, however often the map opens.
TEST_F(WorldMapTest, ReopeningFillsTheServiceListsOnce) {
    CDidezMoveMapServiceInfo& lists = CDidezMoveMapServiceInfo::Instance();
    lists.AddServiceMap("ostiva.rsw", "pelk.rsw");  // listed at start-up
    shell::ScopedInstall<IMoveMapServiceLists> hosted{&lists};
    windows_test::LuaStubs lua;
    ASSERT_TRUE(lua.Define("function ReadDidezMoveMapServiceInfo() AddItmeTodidezServiceMapList('pelk.rsw', "
                           "'ostiva.rsw') AddItmeTodidezServiceMapList('pelk.rsw', 'ostiva.rsw') end "
                           "function ReadDidezMiniMapPosInfo() AddItmeToExceptionMiniMapPosList('pelk.rsw', 1, 2) end"));
    for (int opening = 0; opening < 3; ++opening) {
        Open();
        EXPECT_EQ(lists.m_serviceMapLists["pelk.rsw"].size(), 2u) << opening;  // the data list it twice
        EXPECT_EQ(lists.m_serviceMapLists["ostiva.rsw"].size(), 1u) << opening;
        EXPECT_EQ(lists.m_exceptionMiniMapPos.size(), 1u) << opening;
        mgr.CloseWindowById(UIQoMapWnd::kWindowId);
        mgr.DestroyAllWindows();
    }
    lua.bridge.Close();
}

// The arrows grow with the overlay's clock: 0, half and whole at 0, 500 and
// 1000 ms after the first pass.
TEST_F(WorldMapTest, ArrowsGrowWithTheOverlayClock) {
    CDidezMoveMapServiceInfo::Instance().AddServiceMap("pelk.rsw", "ostiva.rsw");
    UIQoMapWnd& map = Open();
    pointer.MoveTo(150, 130);
    ASSERT_NE(map.m_hoverMap, nullptr);
    RecordingCanvas canvas;
    canvas.now = 40000;
    for (const auto& [now, progress] : {std::pair{40000u, 0.0f}, std::pair{40500u, 0.5f}, std::pair{41000u, 1.0f}}) {
        canvas.now = now;
        canvas.Clear();
        map.DrawOverlay(canvas);
        EXPECT_FLOAT_EQ(map.m_moveMapService->m_progress, progress) << now;
        EXPECT_EQ(canvas.QuadsOf("mapArrow_head.bmp").size(), progress < 1 ? 1u : 0u) << now;
    }
}

TEST_F(WorldMapTest, AirshipRoutesTable) {
    // The stops are the first world's, whichever world is shown.
    g_worldViewData.m_currentWorld = 1;
    struct Case {
        const char* hovered;
        size_t stops1, stops0;  // 0: the route is not shown
    };
    for (const Case c : {Case{"pelk.rsw", 7, 4}, Case{"hadrimos.rsw", 7, 0}, Case{"ostiva.rsw", 0, 4},
                         Case{"sunfold.rsw", 0, 0}}) {
        CFlyingShipRouteInfo one(1), zero(0);
        const WORLDVIEW_MARK hover = Hover(g_worldViewData, c.hovered);
        EXPECT_EQ(one.UpdateRoute(&hover, g_worldViewData), c.stops1 > 0) << c.hovered;
        EXPECT_EQ(zero.UpdateRoute(&hover, g_worldViewData), c.stops0 > 0) << c.hovered;
        EXPECT_EQ(one.m_stops.size(), c.stops1) << c.hovered;
        EXPECT_EQ(zero.m_stops.size(), c.stops0) << c.hovered;
    }
    // Route 0 from ostiva: ostiva, pelk, ke_fild12, ostiva. The ship flies
    // 200 pixels a second; after the last leg it starts again, and says so.
    CFlyingShipRouteInfo route(0);
    const WORLDVIEW_MARK ostiva = Hover(g_worldViewData, "ostiva.rsw");
    ASSERT_TRUE(route.UpdateRoute(&ostiva, g_worldViewData));
    std::vector<int> legs;
    int restarts = 0;
    for (int i = 0; i < 40; ++i) {
        if (route.Animate(0.25f)) ++restarts;
        if (legs.empty() || legs.back() != route.m_leg) legs.push_back(route.m_leg);
    }
    EXPECT_EQ(std::vector<int>(legs.begin(), legs.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_GE(restarts, 1);
    EXPECT_EQ(route.m_pathColour, move_map::kPathColour);
    RecordingCanvas canvas;
    route.Draw(canvas, &ostiva);
    EXPECT_EQ(canvas.QuadsOf("wv_Airf3.bmp").size(), 3u);                   // a line a leg
    EXPECT_EQ(canvas.boxes.size(), 2u);                                      // the stops but the hovered one
    EXPECT_EQ(canvas.QuadsOf("wv_airplen32.bmp").size(), route.m_legProgress < 1 ? 1u : 0u);
    // Leaving the route's maps resets it; a route of one found stop does nothing.
    EXPECT_FALSE(route.UpdateRoute(nullptr, g_worldViewData));
    EXPECT_EQ(route.m_leg, 0);
    EXPECT_FALSE(route.m_active);
    CFlyingShipRouteInfo lonely(0);
    lonely.m_stops = {MakeMark("pelk.rsw", {100, 100, 200, 160, 0})};
    EXPECT_FALSE(lonely.Animate(1.0f));
    RecordingCanvas none;
    lonely.Draw(none, nullptr);
    EXPECT_TRUE(none.quads.empty());
}

// The trail: dots of 16 pixels with gaps of 8 from the leg's start, only
// those within 100 pixels of the ship, brighter towards it.
TEST_F(WorldMapTest, AirshipTrailAndShip) {
    const auto half = move_map::MakeShip({0, 0}, {400, 0}, 0.5f);
    ASSERT_FALSE(half.dots.empty());
    for (size_t i = 0; i < half.dots.size(); ++i) {
        EXPECT_EQ(half.dots[i].argb >> 24, std::min<uint32_t>(0xFF, 0x33 * uint32_t(i + 1)));
        EXPECT_LT(std::abs(half.dots[i].corners[0].x - 200), 100.0f);
    }
    EXPECT_TRUE(half.hasShip);
    EXPECT_FALSE(move_map::MakeShip({0, 0}, {400, 0}, 1.0f).hasShip);
    EXPECT_TRUE(move_map::MakeShip({0, 0}, {400, 0}, 0.01f).dots.empty());  // the first dot not yet flown
    EXPECT_TRUE(move_map::MakeShip({5, 5}, {5, 5}, 0.5f).dots.empty());     // a leg of no length
}

// --- Drawing ---

TEST_F(WorldMapTest, OverlayDrawingTable) {
    UIQoMapWnd& map = Open();
    RecordingCanvas canvas;
    auto pass = [&] {
        canvas.Clear();
        map.DrawOverlay(canvas);
    };
    // The world picture under the title bar.
    pass();
    ASSERT_EQ(canvas.world.size(), 1u);
    EXPECT_EQ(canvas.world[0].y, 17);
    EXPECT_EQ(canvas.world[0].h, 600 - 17);
    // Route marks: a line only between two marks of the shown world.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> marks;  // world, map
        size_t lines;
    };
    const Case cases[] = {
        {"both in the world", {{0, "pelk.rsw"}, {0, "ostiva.rsw"}}, 1},
        {"the one before in another world", {{1, "frost.rsw"}, {0, "ostiva.rsw"}}, 0},
        {"three in the world", {{0, "pelk.rsw"}, {0, "ostiva.rsw"}, {0, "dorva.rsw"}}, 2},
    };
    for (const Case& c : cases) {
        g_worldViewData.m_mapMarks.clear();
        for (const auto& [w, name] : c.marks) {
            WORLDVIEW_MARK mark;
            mark.m_world = w;
            mark.m_mapName = name;
            mark.mapRect = g_worldViewData.m_worlds[size_t(w)]->FindMapRect(name)->rect;
            g_worldViewData.m_mapMarks.push_back(mark);
        }
        pass();
        EXPECT_EQ(canvas.QuadsOf("wv_Airf2.bmp").size(), c.lines) << c.what;
    }
    // A hovered dungeon: its line at alpha 0xFF in the selection colour, its
    // pictures in white; the other dungeon keeps the data's colours.
    pointer.MoveTo(130, 350);
    ASSERT_NE(map.m_hoverMap, nullptr);
    pass();
    std::vector<uint32_t> lines;
    for (const auto& q : canvas.quads)
        if (q.texture.empty()) lines.push_back(q.argb);
    EXPECT_EQ(lines, (std::vector<uint32_t>{0xFF405060, 0x80102030}));
    const auto positions = canvas.PicturesOf("wv_dunPos.bmp");
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0]->argb, 0xFFFFFFFFu);
    EXPECT_EQ(positions[1]->argb, 0x80FFFFFFu);
}

TEST_F(WorldMapTest, SurfaceDrawingTable) {
    g_session.m_partyList = {Member("Corwen Ashby", "sunfold.rsw"), Member(kPlayer, "sunfold.rsw")};
    world = "sunfold.rsw";
    UIQoMapWnd& map = Open();
    auto drawn = [&] {
        fonts.runs.clear();
        map.OnDraw();
        return fonts.RunColours();
    };
    // Labels off: no field labels; on: the first map's label and level.
    EXPECT_EQ(drawn().count(u"Reed Beetle"), 0u);
    std::string why;
    ASSERT_TRUE(pointer.Click(*map.m_monsterCheck, &why)) << why;
    EXPECT_TRUE(map.m_showMonsters);
    EXPECT_EQ(drawn().count(u"Reed Beetle"), 1u);
    EXPECT_EQ(drawn().count(u"Lv 9"), 1u);
    // A map near the right edge puts its preview to its left (left - 140).
    pointer.MoveTo(750, 420);
    ASSERT_NE(map.m_hoverMap, nullptr);
    drawn();
    ASSERT_NE(map.m_previewRect, nullptr);
    EXPECT_EQ(map.m_previewRect->x, 700 - 140);
    EXPECT_EQ(map.m_previewRect->y, 390);
    EXPECT_NE(map.m_previewTexture.find("map\\sunfold.bmp"), std::string::npos);
    // The party tooltip lists both names, the player's own in its colour.
    ASSERT_NE(map.m_hoverPartyMark, nullptr);
    const auto colours = drawn();
    ASSERT_NE(map.m_partyTipRect, nullptr);
    EXPECT_EQ(colours.at(u"Rowan Fieldmarch") & 0xFFFFFF, 0x8080F0u);
    EXPECT_EQ(colours.at(u"Corwen Ashby") & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace

// --- On the recording GPU ---

namespace {

class WorldMapRecordingTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        shell::Install<IWindowServices>(&services);
        // One world on a 256 x 256 screen: the airship's three stops in a
        // field, a dungeon with one floor; its picture made here.
        g_worldViewData = CWorldViewData();
        auto world = std::make_unique<WORLDVIEW_WORLD>();
        world->m_name = "Verdance";
        world->AddMapRect(101, "Fields", Map("ostiva.rsw", 150, 40, 230, 90));
        world->AddMapRect(101, "", Map("pelk.rsw", 20, 40, 100, 90));
        world->AddMapRect(101, "", Map("ke_fild12.rsw", 80, 120, 160, 170));
        world->AddMapRect(1, "Mirefen Deep", Map("mire_1.rsw", 30, 200, 70, 240, "Floor 1"));
        world->m_areas.back()->rect = {20, 190, 120, 250, 0};
        picture = std::make_unique<CTexture>(32, 32, 0);
        world->m_picture = {picture.get(), 32, 32};
        g_worldViewData.m_worlds.push_back(std::move(world));
        g_worldViewData.m_dungeonAlpha = 0x80FFFFFF;
    }
    // The route's two maps, as the route finder's marks leave them.
    static void MarkRoute() {
        for (const char* name : {"pelk.rsw", "ostiva.rsw"}) {
            WORLDVIEW_MARK mark;
            mark.m_mapName = name;
            mark.mapRect = g_worldViewData.m_worlds[0]->FindMapRect(name)->rect;
            g_worldViewData.m_mapMarks.push_back(mark);
        }
    }
    void TearDown() override {
        g_worldViewData = CWorldViewData();
        shell::Install<IWindowServices>(nullptr);
    }
    // Whether a queued screen quad has a corner at (x, y) (within a pixel)
    // in that colour, with a texture whose name ends so ("" any).
    bool Drawn(MapPoint at, uint32_t diffuse, const std::string& texture = "") const {
        for (const auto& [key, prim] : r->m_lateBlendList) {
            const std::string name = prim->m_texture ? prim->m_texture->m_name : "";
            if (!name.ends_with(texture)) continue;
            for (int i = 0; i < prim->m_vertexCount; ++i) {
                const D3DTLVERTEX& v = prim->m_vertices[i];
                if (std::abs(v.x - at.x) <= 1 && std::abs(v.y - at.y) <= 1 && v.diffuse == diffuse) return true;
            }
        }
        return false;
    }

    FakeWindowServices services;
    std::unique_ptr<CTexture> picture;
};

TEST_F(WorldMapRecordingTest, TheOverlayReachesTheRenderer) {
    services.screenWidth = services.screenHeight = 256;
    UIQoMapWnd map([] { return std::string("pelk.rsw"); });
    g_worldViewData.m_scaled = true;  // the rectangles are the screen's already
    map.Create(256, 256);
    g_worldViewData.m_worlds[0]->m_picture = {picture.get(), 32, 32};
    MarkRoute();
    map.m_hoverMap = std::make_unique<WORLDVIEW_MARK>(Hover(g_worldViewData, "ostiva.rsw"));
    map.DrawOverlay(*MakeRendererCanvas(map));
    // The world picture under the title bar, to the screen's corner.
    EXPECT_TRUE(Drawn({0, 17}, 0xFFFFFFFF));
    EXPECT_TRUE(Drawn({256, 256}, 0xFFFFFFFF));
    // The dungeon's area box (its picture over the area, in the data's alpha).
    EXPECT_TRUE(Drawn({20, 190}, 0x80FFFFFF, "wv_dunPos.bmp"));
    EXPECT_TRUE(Drawn({120, 250}, 0x80FFFFFF, "wv_dunPos.bmp"));
    // The route's line between the two marks' centres, 5 pixels to a side.
    for (const MapPoint end : {MapPoint{60, 65 + 5}, MapPoint{60, 65 - 5}, MapPoint{190, 65 + 5}, MapPoint{190, 65 - 5}})
        EXPECT_TRUE(Drawn(end, 0x99FFFFFF, "wv_Airf2.bmp")) << end.x << ", " << end.y;
    // The airship at the start of its first leg, from ostiva towards pelk.
    const auto ship = move_map::MakeShip({190, 65}, {60, 65}, 0.0f);
    ASSERT_TRUE(ship.hasShip);
    for (const MapPoint& corner : ship.ship)
        EXPECT_TRUE(Drawn(corner, 0xFFFFFFFF, "wv_airplen32.bmp")) << corner.x << ", " << corner.y;
    // And the renderer draws them.
    const size_t queued = r->m_lateBlendList.size();
    ASSERT_TRUE(r->DrawScene());
    EXPECT_GE(gpu->Draws().size(), queued);
}

} // namespace
