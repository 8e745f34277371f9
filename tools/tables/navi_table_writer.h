#pragma once
// Writers of the navigation data scripts (the eight files of a region set)
// and of the world-view scripts (its five files): the tables as Lua data,
// and the query functions the client calls row by row over them, with the
// end marks the client stops at.
#include <string>
#include <utility>
#include <vector>

namespace tables {

struct NaviMapRow {
    std::string name, displayName;
    int kind = 0, width = 0, height = 0;
};
struct NaviObjectRow {
    std::string map;
    int id = 0, type = 0, job = 0;
    std::string name, sprite;
    int x = 0, y = 0;
};
struct NaviLinkRow {
    NaviObjectRow at;
    std::string destMap;
    int destX = 0, destY = 0;
};
// A pass: for a link, tag "P" (a link of its own map) or "E" (a link of its
// destination map); for an NPC, the tag is the map of the link (empty: a
// scroll).
struct NaviPassRow {
    std::string tag;
    int id = 0, distance = 0;
};
struct NaviDistanceEntry {
    int id = 0;  // the link's or the NPC's
    std::vector<NaviPassRow> passes;
};
struct NaviDistanceBlock {
    std::string map;
    std::vector<NaviDistanceEntry> entries;
};
struct NaviScrollRow {
    std::string name;
    int id = 0, job = 0;
    std::string destMap;
    int destX = 0, destY = 0;
    std::vector<std::pair<int, int>> passes;  // link id of the destination map, distance
};
struct NaviTableSet {
    std::vector<NaviMapRow> maps;
    std::vector<NaviObjectRow> npcs, mobs;
    std::vector<NaviLinkRow> links;
    std::vector<NaviDistanceBlock> linkDistances, npcDistances;  // blocks 1, 4, 7, ...
    std::vector<NaviScrollRow> scrolls;
};

// File name under "Lua Files/Navigation/" without its ending, and the Lua
// source, for the region suffix ("_krpri", "_krTir", "_krLoc").
std::vector<std::pair<std::string, std::string>> WriteNaviScripts(const NaviTableSet& set, const std::string& suffix);

struct WorldViewMapRow {
    int area = 0;
    std::string map;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string label1, label2;
};
struct WorldViewFieldRow {
    int area = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string name, name2;
};
struct WorldViewWorld {
    std::string name, picture;  // the picture under the interface folder
    std::vector<WorldViewMapRow> maps;
    std::vector<WorldViewFieldRow> fields;
};

// File name under "Lua Files/worldviewdata/" without its ending, and the
// Lua source; the styles are the defaults of a readable map.
std::vector<std::pair<std::string, std::string>> WriteWorldViewScripts(const std::vector<WorldViewWorld>& worlds);

// The teleport services' destinations (source map file name, destinations
// in order) and the mini-map offsets (map file name, x, y) the world map
// asks for each time it opens.
struct MoveMapServiceRow {
    std::string source;
    std::vector<std::string> destinations;
};
struct MiniMapOffsetRow {
    std::string map;
    double x = 0, y = 0;
};
// File name under "Lua Files/DataInfo/" without its ending, and the Lua
// source: the list and the functions that hand it to the client.
std::vector<std::pair<std::string, std::string>> WriteMoveMapServiceScripts(
    const std::vector<MoveMapServiceRow>& services, const std::vector<MiniMapOffsetRow>& offsets);

}  // namespace tables
