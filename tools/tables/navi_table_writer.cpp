/*
 * Turns the row structs into Lua source: tables as plain data, and fixed functions that read or
 * hand out those tables. The two sides meet only by the tables' global names and by column
 * position, so a column added or moved in a writer must be moved in the Lua function that reads it
 * as well. The tables are looked up when a function is called, not when its file loads, so the
 * files of a set may load in either order as long as all are loaded before the first call. The
 * public functions return pairs of file name and source and write nothing to disk.
 */
#include "navi_table_writer.h"

#include <cstdio>

namespace tables {
namespace {

// Makes a Lua string literal of the bytes. Quotes and backslashes get a backslash and control
// bytes a decimal escape; bytes from 0x80 pass unchanged, so multi-byte text keeps its encoding.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    // The bytes are taken as unsigned because, where char is signed, those from 0x80 would be
    // negative and fall into the control branch below.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            // Lua reads up to three digits after the backslash, so all three are written. A line
            // feed before the digit 5 becomes \0105, read as byte 10 and then "5"; without the
            // padding it would be \105, the letter "i".
            std::snprintf(escaped, sizeof escaped, "\\%03u", unsigned(c));
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string N(int v) { return std::to_string(v); }

// The eight columns come without braces, so that a link row can append its destination to them.
// Their order is the one the Lua function Object returns.
std::string ObjectRow(const NaviObjectRow& r)
{
    return Quote(r.map) + ", " + N(r.id) + ", " + N(r.type) + ", " + N(r.job) + ", " + Quote(r.name) + ", " +
           Quote(r.sprite) + ", " + N(r.x) + ", " + N(r.y);
}

std::string ObjectTable(const char* name, const std::vector<NaviObjectRow>& rows)
{
    std::string lua = std::string(name) + " = {\n";
    for (const NaviObjectRow& r : rows)
        lua += "  { " + ObjectRow(r) + " },\n";
    return lua + "}\n";
}

// Blocks under 1, 4, 7, ...; each entry's passes end with its end mark.
std::string DistanceTable(const char* name, const std::vector<NaviDistanceBlock>& blocks, const std::string& endMark)
{
    std::string lua = std::string(name) + " = {\n";
    // The keys are written out because they leave gaps: the third block stands under 1 + 2 * 3 =
    // 7, and a query for 2 or 3 finds no block.
    int k = 1;
    for (const NaviDistanceBlock& block : blocks) {
        lua += "  [" + N(k) + "] = { map = " + Quote(block.map) + ", entries = {\n";
        for (const NaviDistanceEntry& entry : block.entries) {
            lua += "    { id = " + N(entry.id) + ", passes = {";
            for (const NaviPassRow& pass : entry.passes)
                lua += " { " + Quote(pass.tag) + ", " + N(pass.id) + ", " + N(pass.distance) + " },";
            // The end mark is one more element after the passes. An entry with two passes answers
            // it at n = 3 and nothing at n = 4; an entry without passes answers it at n = 1.
            lua += " " + endMark + " } },\n";
        }
        lua += "  } },\n";
        k += 3;
    }
    return lua + "}\n";
}

// The query functions over the tables; a missing row answers nothing.
constexpr const char* kQueries = R"(-- The navigation queries, row by row over the tables.
local function Row(t, i) return t and t[i] end
function queryNavi_MapInfo(i) local r = Row(NaviMaps, i) if r then return r[1], r[2], r[3], r[4], r[5] end end
local function Object(t, i) local r = Row(t, i) if r then return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8] end end
function queryNavi_NpcInfo(i) return Object(NaviNpcs, i) end
function queryNavi_MobInfo(i) return Object(NaviMobs, i) end
function queryNavi_LinkInfo(i)
  local r = Row(NaviLinks, i)
  if r then return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11] end
end
local function Block(t, k) local b = Row(t, k) if b then return b.map, #b.entries end end
local function Entry(t, k, j) local b = Row(t, k) return b and b.entries[j] end
local function Pass(t, k, j, n)
  local e = Entry(t, k, j)
  local p = e and e.passes[n]
  if p then return p[1], p[2], p[3] end
end
function queryNavi_Distance_Map(k) return Block(NaviLinkDistances, k) end
function queryNavi_Distance_Link(k, j) local e = Entry(NaviLinkDistances, k, j) if e then return e.id end end
function queryNavi_Distance_Pass(k, j, n) return Pass(NaviLinkDistances, k, j, n) end
function queryNavi_NpcDistance_Map(k) return Block(NaviNpcDistances, k) end
function queryNavi_NpcDistance_Link(k, j) local e = Entry(NaviNpcDistances, k, j) if e then return e.id end end
function queryNavi_NpcDistance_Pass(k, j, n) return Pass(NaviNpcDistances, k, j, n) end
function queryNavi_Scroll(i)
  local r = Row(NaviScrolls, i)
  if r then return r[1], r[2], r[3], r[4], r[5], r[6] end
  return "NULL", 0, 0, "NULL", 0, 0
end
function queryNavi_Scroll_Pass(i, n)
  local r = Row(NaviScrolls, i)
  local p = r and r.passes[n]
  if p then return p[1], p[2] end
  return 0, 0
end
)";

}  // namespace

// The global table names do not depend on the suffix, so a second region set loaded into the same
// Lua state replaces the tables of the first.
std::vector<std::pair<std::string, std::string>> WriteNaviScripts(const NaviTableSet& set, const std::string& suffix)
{
    std::string maps = "NaviMaps = {\n";
    for (const NaviMapRow& r : set.maps)
        maps += "  { " + Quote(r.name) + ", " + Quote(r.displayName) + ", " + N(r.kind) + ", " + N(r.width) + ", " +
                N(r.height) + " },\n";
    maps += "}\n";
    std::string links = "NaviLinks = {\n";
    // Eight columns of the object and three of the destination make the eleven that
    // queryNavi_LinkInfo returns.
    for (const NaviLinkRow& r : set.links)
        links += "  { " + ObjectRow(r.at) + ", " + Quote(r.destMap) + ", " + N(r.destX) + ", " + N(r.destY) + " },\n";
    links += "}\n";
    std::string scrolls = "NaviScrolls = {\n";
    for (const NaviScrollRow& r : set.scrolls) {
        // `passes` is a named field, so it takes no position and the columns before it stay r[1]
        // to r[6].
        scrolls += "  { " + Quote(r.name) + ", " + N(r.id) + ", " + N(r.job) + ", " + Quote(r.destMap) + ", " +
                   N(r.destX) + ", " + N(r.destY) + ", passes = {";
        for (const auto& [id, distance] : r.passes)
            scrolls += " { " + N(id) + ", " + N(distance) + " },";
        // The mark equals what queryNavi_Scroll_Pass answers for a missing row, so reading past
        // the end gives 0, 0 again.
        scrolls += " { 0, 0 } } },\n";
    }
    scrolls += "}\n";
    // Only the file name changes its spelling with the suffix; the table inside is
    // NaviNpcDistances in both cases.
    const std::string npcDistance = suffix == "_krLoc" ? "Navi_npcDistance" : "Navi_NpcDistance";
    // The two distance tables differ in their end marks: the link passes end with the tag "NULL",
    // the NPC passes with an empty one. A scroll's pass has an empty tag too, so for NPCs the tag
    // alone does not tell the end.
    return {{"Navi_f" + suffix, kQueries},
            {"Navi_Map" + suffix, maps},
            {"Navi_Npc" + suffix, ObjectTable("NaviNpcs", set.npcs)},
            {"Navi_Mob" + suffix, ObjectTable("NaviMobs", set.mobs)},
            {"Navi_Link" + suffix, links},
            {"Navi_LinkDistance" + suffix, DistanceTable("NaviLinkDistances", set.linkDistances, "{ \"NULL\", 0, 0 }")},
            {npcDistance + suffix, DistanceTable("NaviNpcDistances", set.npcDistances, "{ \"\", 0, 0 }")},
            {"Navi_Scroll" + suffix, scrolls}};
}

namespace {

// queryWorld_List gives the names of a world's two tables as its second and third results, and the
// other two functions take such a name with a row number. An unknown name or row answers nothing.
constexpr const char* kWorldViewQueries = R"(-- The world-view queries over the tables.
function queryWorld_List(i)
  local w = WorldViewList[i]
  if w then return w[1], w[2], w[3], w[4] end
end
function querymaptable_load(name, j)
  local t = WorldViewMapTables[name]
  local r = t and t[j]
  if r then return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8] end
end
function queryfieldtable_load(name, j)
  local t = WorldViewFieldTables[name]
  local r = t and t[j]
  if r then return r[1], r[2], r[3], r[4], r[5], r[6], r[7] end
end
)";

// Fixed answers that read none of the tables. Only Get_Worldview_info_Sreach_Color depends on its
// argument: 9 gives 255, 200, 60 and 10 gives 80, 160, 255.
constexpr const char* kWorldViewStyles = R"(-- How the world map draws names and marks.
function Get_Worldview_info_Dungeon() return 40, 60, 120, 96 end
function Get_Worldview_info_Dungeon_FontColor() return 255, 255, 255, 0, 0, 0 end
function Get_Worldview_info_Dungeon_FontSize() return 10, 11, 12, 13 end
function Get_Worldview_info_Dungeon_SelectColor() return 255, 220, 120 end
function Get_Worldview_info_Mob_Color() return 255, 240, 200, 40, 20, 0 end
function Get_Worldview_info_Mob_font() return 10, 11, 12, 13 end
function Get_Worldview_info_MobLv_Color() return 200, 255, 200, 0, 40, 0 end
function Get_Worldview_info_MobLv_font() return 9, 10, 11, 12 end
function Get_Worldview_info_BoxLine_Color() return 40, 40, 40 end
function Get_Worldview_info_Sreach_Alpha() return 200, 200, 200, 200, 200, 200, 220 end
function Get_Worldview_info_Sreach_Color(k)
  if k >= 10 then return 80, 160, 255 end
  return 255, 200, 60
end
function Get_Worldview_info_Run() return 255, 120, 40, 128 end
function Get_Worldview_info_Run_fontColor() return 255, 255, 255, 0, 0, 0 end
function Get_Worldview_info_Run_font() return 10, 11, 12, 13 end
function Get_Worldview_info_SelectBox_Color() return 255, 255, 255, 64 end
)";

}  // namespace

std::vector<std::pair<std::string, std::string>> WriteWorldViewScripts(const std::vector<WorldViewWorld>& worlds)
{
    // Both outer tables are created at the top of the text, because the assignments added for each
    // world index into them.
    std::string list = "WorldViewList = {\n", tablesLua = "WorldViewMapTables = {}\nWorldViewFieldTables = {}\n";
    int n = 0;
    for (const WorldViewWorld& w : worlds) {
        // The table names come from a counter and not from the world's name, so two worlds of the
        // same name keep separate tables. The first world gets "maps1" and "fields1".
        ++n;
        const std::string mapTable = "maps" + N(n), fieldTable = "fields" + N(n);
        list += "  { " + Quote(w.name) + ", " + Quote(mapTable) + ", " + Quote(fieldTable) + ", " + Quote(w.picture) +
                " },\n";
        tablesLua += "WorldViewMapTables[" + Quote(mapTable) + "] = {\n";
        for (const WorldViewMapRow& r : w.maps)
            tablesLua += "  { " + N(r.area) + ", " + Quote(r.map) + ", " + N(r.left) + ", " + N(r.top) + ", " +
                         N(r.right) + ", " + N(r.bottom) + ", " + Quote(r.label1) + ", " + Quote(r.label2) + " },\n";
        // Closes the map table and opens the field table of the same world; a world without maps
        // or fields still gets empty tables, so its queries answer nothing.
        tablesLua += "}\nWorldViewFieldTables[" + Quote(fieldTable) + "] = {\n";
        for (const WorldViewFieldRow& r : w.fields)
            tablesLua += "  { " + N(r.area) + ", " + N(r.left) + ", " + N(r.top) + ", " + N(r.right) + ", " +
                         N(r.bottom) + ", " + Quote(r.name) + ", " + Quote(r.name2) + " },\n";
        tablesLua += "}\n";
    }
    list += "}\n";
    return {{"worldviewdata_Language", "-- The world view's texts are those of the tables.\n"},
            {"worldviewdata_list", list},
            {"worldviewdata_table", tablesLua},
            {"worldviewdata_f", kWorldViewQueries},
            {"worldviewdata_Info", kWorldViewStyles}};
}

std::vector<std::pair<std::string, std::string>> WriteMoveMapServiceScripts(
    const std::vector<MoveMapServiceRow>& services, const std::vector<MiniMapOffsetRow>& offsets)
{
    std::string list = "MoveMapServiceList = {\n";
    for (const MoveMapServiceRow& row : services) {
        // The destinations form a nested list in the second column, which the reading function
        // walks as row[2]; without destinations it is empty and that source adds nothing.
        list += "  { " + Quote(row.source) + ", {";
        for (const std::string& destination : row.destinations) list += " " + Quote(destination) + ",";
        list += " } },\n";
    }
    list += "}\nMiniMapOffsetList = {\n";
    // The offsets are doubles and go through std::to_string, which writes 0.5 as 0.500000; N takes
    // an int and would cut it to 0.
    for (const MiniMapOffsetRow& row : offsets)
        list += "  { " + Quote(row.map) + ", " + std::to_string(row.x) + ", " + std::to_string(row.y) + " },\n";
    list += "}\n";
    // These functions push the rows out instead of answering queries: each call goes through the
    // whole list and passes every row to a global function that must exist by then.
    const std::string functions =
        "function ReadDidezMoveMapServiceInfo()\n"
        "  for _, row in ipairs(MoveMapServiceList) do\n"
        "    for _, destination in ipairs(row[2]) do AddItmeTodidezServiceMapList(row[1], destination) end\n"
        "  end\n"
        "end\n"
        "function ReadDidezMiniMapPosInfo()\n"
        "  for _, row in ipairs(MiniMapOffsetList) do AddItmeToExceptionMiniMapPosList(row[1], row[2], row[3]) end\n"
        "end\n";
    return {{"DidezMoveMapServiceList", list}, {"DidezMoveMapServiceList_F", functions}};
}

}  // namespace tables
