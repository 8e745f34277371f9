// The navigation graph, its tables read from writer-made scripts through the
// client's data Lua state, the world-view data, and the route finder's
// empty start.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/lua/lua_bridge.h"
#include "navi_table_writer.h"
#include "navigation/navi_route.h"
#include "navigation/world_view_data.h"
#include "shell/pending_routes.h"

namespace {

using datatest::BoxRecorder;
using datatest::TempWorkDir;

// A fresh CNavi has no maps, scrolls, target or route. It does already have a sized path-finder
// grid and its grid picture names, of which only the first, 0, and the last, 7, are compared.
TEST(NaviRouteFinderTest, StartsEmptyWithItsEightGridPictures) {
    const CNavi navi;
    EXPECT_TRUE(navi.m_maps.empty());
    EXPECT_TRUE(navi.m_scrolls.empty());
    EXPECT_EQ(navi.m_target.object, nullptr);
    EXPECT_TRUE(navi.m_route.empty());
    EXPECT_EQ(navi.GetGuideState(), 0);
    EXPECT_TRUE(navi.m_pathFinder.IsGridSized());
    // The user-interface folder's name in the data's code page.
    const std::string folder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA";
    EXPECT_EQ(navi.m_gridTextures[0], folder + "\\navigation_interface\\Navi_grid_0.tga");
    EXPECT_EQ(navi.m_gridTextures[7], folder + "\\navigation_interface\\Navi_grid_7.tga");

    const CWorldViewData view;
    EXPECT_TRUE(view.m_worlds.empty());
    EXPECT_TRUE(view.m_mapMarks.empty());
    EXPECT_TRUE(view.m_monsterMarks.empty());
}

// --- The graph ---

// The small world: a town with a tool dealer and a cellar, a field with two
// monster spawns.
struct SmallGraph {
    // The members declared further down are built before this body runs, so the maps exist when
    // objects are added. Each object keeps the address of the map it stands in, which ties those
    // pointers to this one SmallGraph: a copy's objects would not point at the copy's maps.
    SmallGraph()
    {
        town.AddNpc(std::make_unique<CNavi_Object>(101, 50, "Tool Dealer", "dealer", 10, 12, &town));
        town.AddNpc(std::make_unique<CNavi_Object>(101, 51, "Mill Keeper", "keeper", 20, 5, &town));
        town.AddNpc(std::make_unique<CNavi_Object>(101, 52, "Lamp Lighter", "lighter", 3, 3, &town));
        // The third NPC, at position 2, gets id 3. With three NPCs, position 3 is out of range
        // while id 3 exists, so the same number tells the two lookup modes of FindNpc apart.
        town.FindNpc(2, false)->SetId(3);
        cellar.AddNpc(std::make_unique<CNavi_Object>(101, 53, "Cellar Guard", "guard", 1, 1, &cellar));
        // The word packs the spawn count above the job: 5 * 65536 + 1042 = 328722, whose high half
        // is 5 and low half 1042. The sprites "ABC" here and "abc" on the next monster differ only
        // in case, which the sprite search relies on.
        field.AddMob(std::make_unique<CNavi_Object>(300, 5 * 65536 + 1042, "Reed Toad", "ABC", 10, 0x010203, &field));
        field.AddMob(std::make_unique<CNavi_Object>(301, 1043, "Marsh King", "abc", 20, 0, &field));
        cellar.AddMob(std::make_unique<CNavi_Object>(300, 1044, "Cellar Rat", "rat", 10, 0, &cellar));
    }
    CNavi_Map town{0, 5001, "zidorizo", "PRONTERRE", 100, 100};
    // The name ends in "_in", which keeps the map itself out of search results while its NPCs and
    // monsters can still be found.
    CNavi_Map cellar{1, 0, "town_in", "Town Cellar", 20, 20};
    CNavi_Map field{2, 5001, "field01", "Reed Field", 200, 200};
};

// Flattens results to names in their found order, so comparing with an expected list also checks
// the order. The kind must be read before the cast: only kind 1 holds a CNavi_Map, and the other
// results are read as CNavi_Object. Maps get a "map " prefix so they can't be mistaken for an
// object of the same name.
std::vector<std::string> Names(const NaviResults& results)
{
    std::vector<std::string> names;
    for (const NAVI_SEARCH_RESULT& r : results) {
        if (r.kind == 1)
            names.push_back(std::string("map ") + static_cast<const CNavi_Map*>(r.object)->GetName());
        else
            names.push_back(static_cast<const CNavi_Object*>(r.object)->GetName());
    }
    return names;
}

TEST(NaviGraphTest, PackedMonsterWordsAndTypesAndIds)
{
    // 328722 in full. The monster types 300 and 301 read it as job 1042 and count 5, while the NPC
    // type 101 gives the whole word back as its job.
    const int word = 5 * 65536 + 1042;
    const CNavi_Object monster(300, word, "Toad", "", 10, 0, nullptr);
    const CNavi_Object boss(301, word, "King", "", 10, 0, nullptr);
    const CNavi_Object npc(101, word, "Npc", "", 0, 0, nullptr);
    const CNavi_Link link(300, word, "Link", "", 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(monster.GetJob(), 1042);
    EXPECT_EQ(monster.GetCount(), 5);
    EXPECT_EQ(boss.GetJob(), 1042);
    EXPECT_EQ(npc.GetJob(), word);
    EXPECT_EQ(link.GetJob(), word);  // a link's job word is never masked

    struct TypeCase {
        int given, stored;
    };
    // A link keeps a type from 200 to 206 and turns the others tried here into 200: 150 lies below
    // the range, 207 just past it, and even 400, the type scrolls carry, is not accepted through
    // SetType. A plain object stays at 101 for all five inputs.
    for (const TypeCase c : {TypeCase{150, 200}, {200, 200}, {206, 206}, {207, 200}, {400, 200}}) {
        CNavi_Link l;
        l.SetType(c.given);
        EXPECT_EQ(l.GetType(), c.stored) << c.given;
        CNavi_Object o;
        o.SetType(c.given);
        EXPECT_EQ(o.GetType(), 101) << c.given;
    }

    CNavi_Object o;
    // A refused id must leave the old one in place: 13000 returns false and GetId still answers
    // 12000.
    EXPECT_TRUE(o.SetId(12000));
    EXPECT_FALSE(o.SetId(13000));
    EXPECT_EQ(o.GetId(), 12000);
    CNavi_Map map{0, 0, "m", "M", 1, 1};
    // Adding null is refused with false instead of storing an empty entry that later walks over
    // the map would meet.
    EXPECT_FALSE(map.AddNpc(nullptr));
    EXPECT_FALSE(map.AddLink(nullptr));
}

TEST(NaviGraphTest, CollectsByKindLevelSpriteAndWords)
{
    SmallGraph g;
    struct Case {
        const char* what;
        std::function<void(NaviResults&)> collect;
        std::vector<std::string> expected;
    };
    // Each case runs one or two collect calls on the shared graph, which the lambdas hold by
    // reference. Kind 0 takes maps and objects, kind 1 only maps, and kind 3 gives the field's
    // monsters without its map. A reversed level range such as 20 to 10 finds nothing. Words match
    // regardless of case: "PRON" fits PRONTERRE and "tool" narrows the town to Tool Dealer.
    const Case cases[] = {
        {"all of the town", [&](NaviResults& r) { g.town.CollectByKind(0, r); },
         {"map zidorizo", "Tool Dealer", "Mill Keeper", "Lamp Lighter"}},
        {"an _in map's objects but never the map", [&](NaviResults& r) { g.cellar.CollectByKind(0, r); },
         {"Cellar Guard", "Cellar Rat"}},
        {"maps only", [&](NaviResults& r) { g.cellar.CollectByKind(1, r); g.field.CollectByKind(1, r); },
         {"map field01"}},
        {"level 10 to 10", [&](NaviResults& r) { g.field.CollectMobsByLevel(10, 10, r); }, {"Reed Toad"}},
        {"level 20 to 10", [&](NaviResults& r) { g.field.CollectMobsByLevel(20, 10, r); }, {}},
        {"sprite, case kept", [&](NaviResults& r) { g.field.CollectMobsBySprite("ABC", r); }, {"Reed Toad"}},
        {"a map word and an NPC word", [&](NaviResults& r) { g.town.CollectByWords(0, {"PRON", "tool"}, r); },
         {"Tool Dealer"}},
        {"a map word alone", [&](NaviResults& r) { g.town.CollectByWords(0, {"pronterre"}, r); },
         {"map zidorizo", "Tool Dealer", "Mill Keeper", "Lamp Lighter"}},
        {"no words", [&](NaviResults& r) { g.cellar.CollectByWords(0, {}, r); g.field.CollectByWords(3, {}, r); },
         {"Cellar Guard", "Cellar Rat", "Reed Toad", "Marsh King"}},
        {"an NPC word on an _in map", [&](NaviResults& r) { g.cellar.CollectByWords(1, {"cellar"}, r); }, {}},
    };
    for (const Case& c : cases) {
        // The collectors append to what they are given, as the two-map cases show, so each case
        // needs its own empty list.
        NaviResults results;
        c.collect(results);
        EXPECT_EQ(Names(results), c.expected) << c.what;
        // A collected result carries no position or text yet: x and y hold -1 and the text is
        // empty.
        for (const NAVI_SEARCH_RESULT& r : results)
            EXPECT_TRUE(r.x == -1 && r.y == -1 && r.text.empty()) << c.what;
    }
}

TEST(NaviGraphTest, FindsNpcsByPositionAndIdAndScrollsFollowThePlayer)
{
    SmallGraph g;
    // The flag picks the meaning of the number: false reads it as a position, true as an id.
    // Positions past the end or below zero give null.
    EXPECT_EQ(g.town.FindNpc(3, false), nullptr);  // three NPCs: positions 0..2
    ASSERT_NE(g.town.FindNpc(3, true), nullptr);
    EXPECT_STREQ(g.town.FindNpc(3, true)->GetName(), "Lamp Lighter");
    EXPECT_STREQ(g.town.FindNpc(1, false)->GetName(), "Mill Keeper");
    EXPECT_EQ(g.town.FindNpc(-1, false), nullptr);
    EXPECT_STREQ(g.town.FindNpcAt(20, 5)->GetName(), "Mill Keeper");
    // Reed Toad's stored word is 328722, so finding it by 1042 shows that the lookup compares the
    // unpacked job, not the raw word.
    EXPECT_STREQ(g.field.FindMobByJob(1042)->GetName(), "Reed Toad");

    CNavi navi;
    // The maps are held by unique_ptr, so the raw map pointer given to the scroll below stays good
    // even if the vector grows.
    navi.m_maps.push_back(std::make_unique<CNavi_Map>(0, 0, "zidorizo", "Town", 10, 10));
    navi.m_maps.push_back(std::make_unique<CNavi_Map>(1, 0, "field01", "Field", 10, 10));
    std::string playerMap = "zidorizo";
    // The source captures the string by reference, so assigning playerMap moves the player without
    // another call on navi. Calls that ask for the current map must happen while playerMap is
    // alive.
    navi.SetCurrentMapNameSource([&] { return playerMap; });
    // A scroll is built with a null map of its own. Once m_player is set, GetMap answers with the
    // map the player is on now, looked up by name, and with null when no loaded map has that name.
    CNavi_Link scroll(400, 0, "Return Scroll", "", 0, 0, nullptr, navi.m_maps[1].get(), 5, 5);
    scroll.m_player = &navi;
    EXPECT_EQ(scroll.GetMap(), navi.m_maps[0].get());
    playerMap = "field01";
    EXPECT_EQ(scroll.GetMap(), navi.m_maps[1].get());
    playerMap = "elsewhere";
    EXPECT_EQ(scroll.GetMap(), nullptr);
    EXPECT_EQ(navi.FindMap("Zidorizo"), nullptr);  // case matters
}

// --- The tables, read through the data Lua state ---

// The small world's tables: three maps, two warps between the first two,
// NPCs, two monster spawns and a scroll.
tables::NaviTableSet SmallWorld()
{
    // The set mixes good rows with rows that must be dropped. "nowhere" is never listed as a map,
    // yet an NPC, a link and a scroll name it, and the NPC and scroll rows are followed by good
    // ones to show that loading goes on.
    tables::NaviTableSet set;
    set.maps = {{"meadow", "Meadow", 5001, 40, 30}, {"hollow", "Hollow", 5001, 30, 30}, {"mill", "Mill", 0, 20, 20}};
    set.npcs = {{"meadow", 11001, 101, 90, "Lantern Keeper", "keeper", 12, 10},
                {"hollow", 11002, 101, 91, "Ferryman", "ferry", 5, 5},
                {"nowhere", 11003, 101, 92, "Lost One", "lost", 1, 1},
                {"mill", 11004, 101, 93, "Miller", "miller", 8, 8}};
    // 3 * 65536 + 1101 packs a count of 3 over job 1101, while the plain 1102 leaves the count
    // half at zero.
    set.mobs = {{"meadow", 12001, 300, 3 * 65536 + 1101, "Mossback Toad", "TOAD", 7, 0x0203},
                {"hollow", 12002, 301, 1102, "Hollow King", "KING", 20, 0}};
    set.links = {{{"meadow", 13001, 200, 45, "East Warp", "", 23, 10}, "hollow", 2, 15},
                 {{"hollow", 13002, 200, 45, "West Warp", "", 1, 15}, "meadow", 22, 10},
                 {{"meadow", 13003, 200, 45, "To Nowhere", "", 3, 3}, "nowhere", 1, 1}};
    // Of link 13001's three passes only the "E" one can resolve. 13002 belongs to hollow, so the
    // "P" row, which looks in the link's own map meadow, finds nothing, and "X" is not a known
    // tag.
    set.linkDistances = {{"meadow", {{13001, {{"E", 13002, 14}, {"P", 13002, 9}, {"X", 13001, 1}}}}},
                         {"hollow", {{13002, {{"E", 13001, 12}}}}}};
    // The Ferryman's passes cover both ways of naming a target: a map name with a link id, and an
    // empty map name with a scroll id.
    set.npcDistances = {{"hollow", {{11002, {{"meadow", 13001, 20}, {"", 14001, 30}}}}}};
    // The scroll literally called "NULL" has a loaded destination and must be kept, so the name
    // alone must not decide whether a row is dropped.
    set.scrolls = {{"Return Leaf", 14001, 601, "meadow", 12, 12, {{13001, 11}}},
                   {"Leaf To Nowhere", 14002, 602, "nowhere", 1, 1, {}},
                   {"NULL", 14003, 603, "hollow", 4, 4, {}}};
    return set;
}

class NaviTablesTest : public ::testing::Test {
protected:
    // The Lua state has to be open before Load runs any script. gtest builds a new fixture for
    // each TEST_F, so tables and maps don't leak from one test to the next.
    NaviTablesTest() { lua.Open(); }

    // Writes the set's eight scripts (extra Lua after the last) and loads
    // them as start-up does.
    void Load(const tables::NaviTableSet& set, const std::string& extra = "", bool firstFails = false)
    {
        // The scripts come back in the order they must run. The extra Lua goes on the end of the
        // last one because a later definition of a global function replaces an earlier one, which
        // lets a test override any query.
        auto scripts = tables::WriteNaviScripts(set, "_krpri");
        scripts.back().second += extra;
        // Replacing the whole source with a raising chunk makes LoadFile return false for the
        // first script.
        if (firstFails)
            scripts.front().second = "error('broken')";
        bool first = true;
        for (const auto& [stem, source] : scripts) {
            dir.Write("data/LuaFiles514/Lua Files/Navigation/" + stem + ".lua", source);
            // LoadFile takes the path with backslashes and without the data folder or the .lua
            // ending, unlike the path the file was just written to. Only the first script's result
            // is acted on.
            const bool ran = lua.LoadFile(("Lua Files\\Navigation\\" + stem).c_str(), true, false);
            if (first && !ran)
                return;  // start-up runs no other file and reads nothing
            first = false;
        }
        navi.LoadTables(lua);
    }

    TempWorkDir dir;
    BoxRecorder shown;
    CLuaBridge lua;
    CNavi navi;
};

TEST_F(NaviTablesTest, TheSmallWorldLoadsWithItsPassesAndDropsWhatNamesNoMap)
{
    Load(SmallWorld());
    ASSERT_EQ(navi.m_maps.size(), 3u);
    CNavi_Map* meadow = navi.FindMap("meadow");
    CNavi_Map* hollow = navi.FindMap("hollow");
    // Later lines dereference both pointers, so the test must stop here if either map is absent.
    ASSERT_TRUE(meadow && hollow);
    EXPECT_EQ(navi.m_maps[2]->m_index, 2);
    EXPECT_EQ(meadow->NpcCount(), 1);
    EXPECT_EQ(navi.FindMap("mill")->NpcCount(), 1);  // the row naming no map was dropped, the next kept
    EXPECT_EQ(meadow->FindMob(0, false)->GetCount(), 3);
    EXPECT_EQ(meadow->LinkCount(), 1);  // the link to an unloaded map is dropped

    // East Warp shows how the tags sort passes: "E" entries go to m_exitPasses, measured from the
    // far side, and "P" entries would go to m_passes. The one exit pass points at the hollow link
    // object itself, not at a copy.
    CNavi_Link* east = meadow->FindLink(13001, true);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->GetDestMap(), hollow);
    ASSERT_EQ(east->m_exitPasses.size(), 1u);
    EXPECT_EQ(east->m_exitPasses[0].target, hollow->FindLink(13002, true));
    EXPECT_EQ(east->m_exitPasses[0].distance, 14);
    EXPECT_EQ(east->PassCount(), 0);  // "P" naming another map's link, and tag "X": ignored

    CNavi_Object* ferryman = hollow->FindNpc(11002, true);
    ASSERT_EQ(ferryman->PassCount(), 2);
    EXPECT_EQ(ferryman->m_passes[0].target, east);
    EXPECT_EQ(ferryman->m_passes[1].target, navi.FindScroll(14001, true));  // an empty map names a scroll

    ASSERT_EQ(navi.m_scrolls.size(), 2u);  // the scroll to an unloaded map is dropped
    EXPECT_STREQ(navi.FindScroll(1, false)->GetName(), "NULL");  // a real destination keeps it
    EXPECT_EQ(navi.FindScroll(2, false), nullptr);
    CNavi_Link* leaf = navi.FindScroll(14001, true);
    EXPECT_EQ(leaf->GetType(), 400);
    EXPECT_EQ(leaf->GetJob(), 601);
    // A scroll's passes resolve against its destination map, so link 13001 is found in meadow.
    ASSERT_EQ(leaf->m_exitPasses.size(), 1u);
    EXPECT_EQ(leaf->m_exitPasses[0].target, east);
    EXPECT_EQ(navi.m_currentMap, nullptr);  // no map of the start map's name
    // Dropping rows that name no map is silent: no message box is shown.
    EXPECT_TRUE(shown.boxes.empty());

    // The counts hold what was kept, not what was read: 3 of 4 NPC rows, 2 of 3 links and 2 of 3
    // scrolls.
    const CNaviTables::Counts& c = navi.LoadedCounts();
    EXPECT_EQ(c.maps, 3);
    EXPECT_EQ(c.npcs, 3);
    EXPECT_EQ(c.links, 2);
    EXPECT_EQ(c.scrolls, 2);
}

TEST_F(NaviTablesTest, BoundsEndMarksAndBrokenQueries)
{
    struct Case {
        const char* what;
        std::function<void(tables::NaviTableSet&, std::string&)> make;
        std::function<void(CNavi&)> check;
    };
    // Names count up from map1, so every row is distinct and none can be lost as a duplicate.
    auto mapRows = [](int n) {
        std::vector<tables::NaviMapRow> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({"map" + std::to_string(i), "Map", 0, 10, 10});
        return rows;
    };
    // Each case changes the row set, the extra Lua or both, then checks the loaded graph. The
    // upper bounds are exclusive: 2000 maps load 1999 and 200 scrolls load 199. The raising map
    // query must stay the last case, because the box checked after the loop is the one it leaves.
    const Case cases[] = {
        {"2000 map rows load 1999", [&](auto& set, auto&) { set.maps = mapRows(2000); },
         [](CNavi& n) { EXPECT_EQ(n.m_maps.size(), 1999u); }},
        {"200 scrolls load 199",
         [&](auto& set, auto&) {
             set.scrolls.clear();
             for (int i = 0; i < 200; ++i)
                 set.scrolls.push_back({"Leaf", 15000 + i, 0, "meadow", 1, 1, {}});
         },
         [](CNavi& n) { EXPECT_EQ(n.m_scrolls.size(), 199u); }},
        {"blocks 1, 4 and 7 only",
         [&](auto&, std::string& extra) {
             // This override notes every index it is asked for and answers with a map only below
             // 10, so the returned nil at 10 ends the walk.
             extra = "Asked = {}\nfunction queryNavi_Distance_Map(k) Asked[#Asked + 1] = k\n"
                     "  if k < 10 then return 'meadow', 0 end end\n";
         },
         [&](CNavi&) {
             // 3 * i - 2 gives 1, 4, 7 and 10: blocks are three apart, and 10 is the asking that
             // meets the end. A fifth entry is missing, which GetTableNumber reports as -1.
             for (int i : {1, 2, 3, 4})
                 EXPECT_EQ(lua.GetTableNumber("Asked", 0, i), 3 * i - 2) << i;
             EXPECT_EQ(lua.GetTableNumber("Asked", 0, 5), -1);
         }},
        {"a pass query that always raises ends its loop",
         [&](auto&, std::string& extra) {
             extra = "function queryNavi_Distance_Pass() error('broken pass') end\n"
                     "function queryNavi_NpcDistance_Pass() error('broken pass') end\n"
                     "function queryNavi_Scroll_Pass() error('broken pass') end\n";
         },
         [](CNavi& n) {
             // A raise has to count as the end of the list. The link and the scrolls stay loaded,
             // only without passes.
             EXPECT_EQ(n.FindMap("meadow")->FindLink(13001, true)->m_exitPasses.size(), 0u);
             EXPECT_EQ(n.m_scrolls.size(), 2u);
         }},
        {"a pass query that never ends stops at its bound",
         [&](auto&, std::string& extra) { extra = "function queryNavi_Distance_Pass() return 'E', 13002, 1 end\n"; },
         [](CNavi& n) {
             EXPECT_EQ(n.FindMap("meadow")->FindLink(13001, true)->m_exitPasses.size(),
                       size_t(CNaviTables::kMaxPasses));
         }},
        {"a nil scroll name is skipped",
         [&](auto&, std::string& extra) {
             // The local keeps the generated function before the global is replaced, so the other
             // indexes still get real rows. Skipping index 1 loses Return Leaf, and Leaf To
             // Nowhere is dropped anyway, which leaves one scroll.
             extra = "local real = queryNavi_Scroll\n"
                     "function queryNavi_Scroll(i) if i == 1 then return nil, 1, 0, 'meadow', 1, 1 end "
                     "return real(i) end\n";
         },
         [](CNavi& n) {
             // An ASSERT inside a lambda returns only from that lambda, so a failure here skips
             // this check but the remaining cases still run.
             ASSERT_EQ(n.m_scrolls.size(), 1u);
             EXPECT_STREQ(n.m_scrolls[0]->GetName(), "NULL");
         }},
        {"long names are cut at 99 bytes, never inside a character, and still found",
         [&](auto& set, auto&) {
             // The name is 2 + 60 * 2 = 122 bytes. After "AB" and 48 two-byte characters it stands
             // at 98, and byte 99 would be half a character, so the cut falls at 98. The NPC row
             // names its map by the same long name and must be cut alike to find it.
             std::string longName = "AB";
             for (int i = 0; i < 60; ++i)
                 longName += "\xB0\xA1";
             set.maps.push_back({longName, longName, 0, 10, 10});
             set.npcs.push_back({longName, 11009, 101, 90, longName, "", 1, 1});
         },
         [](CNavi& n) {
             ASSERT_EQ(n.m_maps.size(), 4u);
             const CNavi_Map& map = *n.m_maps[3];
             EXPECT_EQ(map.GetNameLength(), 98u);
             ASSERT_EQ(map.NpcCount(), 1);
             EXPECT_EQ(std::string(map.FindNpc(0, false)->GetName()).size(), 98u);
         }},
        {"a map query that raises ends the maps with one box",
         [&](auto&, std::string& extra) {
             extra = "local real = queryNavi_MapInfo\n"
                     "function queryNavi_MapInfo(i) if i == 2 then error('bad row') end return real(i) end\n";
         },
         [](CNavi& n) { EXPECT_EQ(n.m_maps.size(), 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture's navi and Lua state. Every load must therefore replace the
        // previous graph, and an override from an earlier case lasts until the newly written
        // scripts define that function again.
        tables::NaviTableSet set = SmallWorld();
        std::string extra;
        c.make(set, extra);
        const auto start = std::chrono::steady_clock::now();
        Load(set, extra);
        // The limit is tested once Load has returned and includes writing the scripts, so it
        // catches loads that are slow, such as the 2000 maps or the pass query that runs to its
        // bound.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        c.check(navi);
    }
    // The raising map query's own box, then the loader's.
    ASSERT_GE(shown.boxes.size(), 1u);
    // Boxes pile up over all the cases, so only the last one is compared. Its closing 2 is the
    // index of the map row whose query raised.
    EXPECT_EQ(shown.boxes.back().text, "Map \xB7\xE7\xBE\xC6 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0 2");
}

// The failing script makes Load return before LoadTables, so navi keeps its starting state.
TEST_F(NaviTablesTest, AFailingFirstFileLeavesTheGraphEmpty)
{
    Load(SmallWorld(), "", true);
    EXPECT_TRUE(navi.m_maps.empty());
    EXPECT_TRUE(navi.m_scrolls.empty());
}

// --- The world view ---

TEST(WorldViewDataTest, HitTestsMarksIconsSizesAndScaling)
{
    WORLDVIEW_RECT rect{10, 10, 20, 20, 0};
    // The edges don't count as inside: x = 10 lies on the left edge and y = 20 on the bottom one,
    // while 11, 19 is just within.
    EXPECT_FALSE(rect.Contains(10, 15));
    EXPECT_FALSE(rect.Contains(15, 20));
    EXPECT_TRUE(rect.Contains(11, 19));

    CWorldViewData view;
    auto world = std::make_unique<WORLDVIEW_WORLD>();
    auto map = [](const char* name, WORLDVIEW_RECT r) {
        auto m = std::make_unique<WORLDVIEW_MAPRECT>();
        m->m_mapName = name;
        m->rect = r;
        return m;
    };
    // Areas are made in the order their numbers first appear, so 99 becomes index 0 and 100 index
    // 1. The name cave01 is put under both on purpose, for the lookup by name further down.
    world->AddMapRect(99, "cave01", map("cave01", {100, 100, 150, 150, 0}));
    world->AddMapRect(99, "cave02", map("cave02", {200, 200, 250, 250, 0}));
    world->AddMapRect(100, "field01", map("field01", {100, 40, 200, 80, 0}));
    world->AddMapRect(100, "cave01", map("cave01", {300, 300, 350, 350, 0}));
    view.m_worlds.push_back(std::move(world));
    const WORLDVIEW_WORLD& w = *view.m_worlds[0];

    EXPECT_EQ(w.m_areas[0]->rect, (WORLDVIEW_RECT{100, 100, 250, 250, 0}));  // widened round its maps
    EXPECT_EQ(w.FindAreaAt(120, 120), 0);
    EXPECT_EQ(w.FindDungeonAreaAt(120, 120), 0);
    EXPECT_EQ(w.FindDungeonAreaAt(180, 180), -1);  // inside the widened dungeon, outside its first map
    EXPECT_EQ(w.FindDungeonAreaAt(150, 60), -1);
    EXPECT_EQ(w.FindAreaAt(150, 60), 1);

    EXPECT_TRUE(view.FindMap("field01"));  // area 100 is a field
    // A successful FindMap leaves its match in m_found, so read it before the next search.
    EXPECT_EQ(view.m_found.mapRect, (WORLDVIEW_RECT{100, 40, 200, 80, 0}));
    EXPECT_FALSE(view.FindMap("cave02"));  // area 99 is a dungeon
    // The search stops at the first area holding the name. The cave01 under area 100 would qualify
    // as a field map but is never reached.
    EXPECT_FALSE(view.FindMap("cave01"));  // its first match is a dungeon's
    EXPECT_FALSE(view.FindMap(nullptr));
    EXPECT_TRUE(view.AddMapMark("field01"));
    EXPECT_TRUE(view.AddMapMark("field01"));
    // Marking the same map twice succeeds both times but keeps a single mark.
    EXPECT_EQ(view.GetMapMarkCount(), 1);
    EXPECT_FALSE(view.AddMapMark("cave02"));

    for (int weight : {3, 10000, 7})
        EXPECT_TRUE(view.AddMonsterMark("field01", weight));
    ASSERT_EQ(view.GetMonsterMarkCount(), 1);
    // The weights 3, 10000 and 7 give 10007, not 10010: the 10000 displaces the 3 gathered before
    // it, and the later 7 is added on top.
    EXPECT_EQ(view.m_monsterMarks[0].m_count, 10007);
    int icon = 0;
    ASSERT_NE(view.GetMonsterMarkRect(&icon, 0, true), nullptr);
    // A count of 10000 exactly has icon 10, but the mixed count 10007 gets icon 12.
    EXPECT_EQ(icon, 12);
    view.m_currentWorld = 1;
    EXPECT_EQ(view.GetMonsterMarkRect(&icon, 0, true), nullptr);  // another world's mark

    struct IconCase {
        int count, icon;
    };
    // The counts sit on both sides of each step: 4 and 5, 19 and 20, 49 and 50, 99 and 100. A step
    // moved by one would fail here.
    for (const IconCase c : {IconCase{0, 0}, {4, 1}, {5, 2}, {19, 2}, {20, 3}, {49, 3}, {50, 4}, {99, 4}, {100, 5},
                             {10000, 10}})
        EXPECT_EQ(CWorldViewData::IconOfCount(c.count), c.icon) << c.count;
    struct SizeCase {
        int width, level;
    };
    // The second argument is the level to fall back on: 640 matches no step and returns the 7
    // passed in. The steps include their upper width, so 800 is still level 1 and 801 is level 2.
    for (const SizeCase c : {SizeCase{640, 7}, {800, 1}, {801, 2}, {1024, 2}, {1025, 3}})
        EXPECT_EQ(CWorldViewData::SizeLevelOf(c.width, 7), c.level) << c.width;

    view.PrepareForScreen(1024, 768, [](const std::string&) { return WORLDVIEW_PICTURE{nullptr, 512, 400}; });
    EXPECT_EQ(view.m_sizeLevel, 2);
    // Across, 1024 / 512 doubles 100 and 200 to 200 and 400. Down, both values fit y * 1.875 + 17:
    // 40 becomes 75 + 17 = 92 and 80 becomes 150 + 17 = 167. The rectangle is changed in place, so
    // w sees it.
    EXPECT_EQ(w.m_areas[1]->m_maps[0]->rect, (WORLDVIEW_RECT{200, 92, 400, 167, 0}));
    // Preparing again for the same screen must not scale the stored rectangles again, or x would
    // run from 400 to 800.
    view.PrepareForScreen(1024, 768, [](const std::string&) { return WORLDVIEW_PICTURE{nullptr, 512, 400}; });
    EXPECT_EQ(w.m_areas[1]->m_maps[0]->rect, (WORLDVIEW_RECT{200, 92, 400, 167, 0}));  // scaled once
}

TEST(WorldViewDataTest, LoadsWorldsFieldsAndStylesFromWrittenScripts)
{
    TempWorkDir dir;
    BoxRecorder shown;
    CLuaBridge lua;
    lua.Open();
    tables::WorldViewWorld world{"Tarnwick", "worldview\\tarnwick.bmp", {}, {}};
    world.maps = {{1, "cave01", 10, 10, 20, 20, "Cave", "Lv 5"},
                  {100, "field01", 30, 30, 60, 60, "Field", "Lv 1"},
                  {100, "unknown01", 60, 60, 70, 70, "", ""}};
    // The row for area 100 supplies a name and bounds of its own. Area 7 has no maps, so its row
    // adds no area and the count below stays at two.
    world.fields = {{100, 25, 25, 80, 80, "Green Fields", "Fields"}, {7, 0, 0, 1, 1, "No Such", "Area"}};
    for (const auto& [stem, source] : tables::WriteWorldViewScripts({world}))
        dir.Write("data/LuaFiles514/Lua Files/worldviewdata/" + stem + ".lua", source);
    CWorldViewData view;
    // The callback tells the loader whether a map name is known. Refusing unknown01 drops that map
    // without failing the load.
    ASSERT_TRUE(view.LoadWorldViewData(lua, [](const std::string& name) { return name != "unknown01"; }));
    ASSERT_EQ(view.m_worlds.size(), 1u);
    const WORLDVIEW_WORLD& w = *view.m_worlds[0];
    EXPECT_EQ(w.m_pictureName, "worldview\\tarnwick.bmp");
    ASSERT_EQ(w.m_areas.size(), 2u);
    EXPECT_EQ(w.m_areas[0]->m_name, "cave01");  // no field row: named after its first map
    EXPECT_EQ(w.m_areas[1]->m_name, "Green Fields");
    // The bounds come from the field row, not from the maps: field01 alone would give 30, 30 to
    // 60, 60.
    EXPECT_EQ(w.m_areas[1]->rect, (WORLDVIEW_RECT{25, 25, 80, 80, 0}));
    EXPECT_EQ(w.m_areas[1]->m_maps.size(), 1u);  // the map the name table lacks stays out
    EXPECT_EQ(view.m_dungeonColor, 0x60283C78u);
    EXPECT_EQ(view.m_dungeonAlpha, 0x60FFFFFFu);
    EXPECT_EQ(view.m_mobColor, 0xC8F0FFu);
    EXPECT_EQ(view.m_searchColor[0], 0xC8FFC83Cu);
    EXPECT_EQ(view.m_searchColor[10], 0xDC50A0FFu);
    EXPECT_EQ(view.m_searchColor[11], view.m_searchColor[1]);
    EXPECT_EQ(view.m_mobLvFontSize[3], 12);
    EXPECT_TRUE(shown.boxes.empty());
}

}  // namespace
