#pragma once
// The zone script's maps and warps:
//   grid <map>                           the walks on <map> follow its grid
//   warp <x> <y> <map> <x> <y> [server <n>]
//                                        a warp cell of the map above
// The first grid line's map is where the user starts. The warp, appear and
// wander lines after a grid line belong to its map: once the user's walk
// ends on a warp cell of the map they are on, the server moves them (0x0091
// with the map's file name) to the target cell of the target map, whose
// grid then routes the walks; only the actors of the map the user is on
// appear and wander. With "server <n>" the target map is run by zone server
// <n> of the same world: the user is sent there (0x0092 with that server's
// address) and logs in on it; the walk back may bring them here again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testserver/zone_grid.h"

namespace testserver {

struct ZoneWarp {
    std::string fromMap;
    int x = 0, y = 0;
    std::string toMap;
    int toX = 0, toY = 0;
    int server = 0;  // the zone server that runs the target map; 0: this one
};

struct ZoneMaps {
    std::map<std::string, std::shared_ptr<ZoneGrid>> grids;  // by map name
    std::string current;  // the map the user is on (the first grid line's at the start)
    std::string lineMap;  // the map of the last grid line read: later lines belong to it
    std::vector<ZoneWarp> warps;
    int warpsSent = 0;
};

// Takes a grid line's map and grid: the first becomes the user's map.
// The fault, or an empty text.
std::string AddMapGrid(ZoneMaps& maps, const std::string& name, std::shared_ptr<ZoneGrid> grid);
// Takes a warp line (its words, "warp" first); the fault, or an empty text.
std::string ReadWarpLine(const std::vector<std::string>& words, ZoneMaps& maps);
// True when a line of map `lineMap` (empty: of every map) acts on the map the user is on.
bool OnCurrentMap(const ZoneMaps& maps, const std::string& lineMap);

struct ZoneMoves;
// The map change due at `tick`: the user walked (since the last move) onto
// a warp cell of their map and the walk has ended. The user then stands on
// the target cell of the target map, whose grid routes the next walks.
std::optional<std::vector<uint8_t>> DueWarp(ZoneMoves& moves, uint32_t tick, int& playerX, int& playerY);
// As DueWarp, the warp taken whatever server runs its map (the caller
// writes the packet).
std::optional<ZoneWarp> TakeDueWarp(ZoneMoves& moves, uint32_t tick, int& playerX, int& playerY);
// The user arrives from another zone server on a cell of `map`: its grid
// routes the walks from there.
void ArriveOnMap(ZoneMoves& moves, const std::string& map);

} // namespace testserver
