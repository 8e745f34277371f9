/*
 * Fills the table of maps and warp cells from script lines, then moves the user between maps when
 * a walk ends on such a cell. AddMapGrid has to come first, since it sets the lineMap that
 * ReadWarpLine stamps on each warp. During play TakeDueWarp looks up the user's cell among the
 * current map's warps and leaves the switch of map, grid and route to ArriveOnMap; DueWarp turns
 * the result into packet bytes.
 */
#include "testserver/zone_warp.h"

#include <algorithm>

#include "net/map_file_name.h"
#include "packets/character_packets_map.h"
#include "testserver/script_words.h"
#include "testserver/zone_moves.h"

namespace testserver {

std::string AddMapGrid(ZoneMaps& maps, const std::string& name, std::shared_ptr<ZoneGrid> grid) {
    if (maps.grids.count(name)) return "map " + name + " has a grid line already";
    maps.grids[name] = std::move(grid);
    maps.lineMap = name;
    if (maps.current.empty()) maps.current = name;
    return {};
}

std::string ReadWarpLine(const std::vector<std::string>& w, ZoneMaps& maps) {
    constexpr const char* kUsage = "expected: warp <x> <y> <map> <x> <y> [server <n>]";
    const auto cell = [&](size_t i) {
        const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
        return v && *v <= 1023 ? v : std::nullopt;
    };
    // The word count is tested first, so w[3] and the cells read below exist: 6 words without a
    // server, 8 with one.
    if ((w.size() != 6 && w.size() != 8) || !cell(1) || !cell(2) || !cell(4) || !cell(5)) return kUsage;
    int server = 0;
    if (w.size() == 8) {
        const auto n = Number(w[7]);
        if (w[6] != "server" || !n || *n < 1 || *n > 9) return kUsage;
        server = int(*n);
    }
    if (maps.lineMap.empty()) return "a grid line must come before warp";
    // The name goes to the client as a file name: a plain map name, room for ".gat".
    if (w[3].size() > 12 || !net::IsSafeMapName(w[3])) return "warp: " + w[3] + " is not a plain map name";
    // The map is compared too, so the same cell on another map may hold its own warp.
    const auto at = [&](const ZoneWarp& warp) {
        return warp.fromMap == maps.lineMap && warp.x == int(*cell(1)) && warp.y == int(*cell(2));
    };
    if (std::any_of(maps.warps.begin(), maps.warps.end(), at)) return "a warp stands on that cell already";
    maps.warps.push_back({maps.lineMap, int(*cell(1)), int(*cell(2)), w[3], int(*cell(4)), int(*cell(5)), server});
    return {};
}

bool OnCurrentMap(const ZoneMaps& maps, const std::string& lineMap) {
    return lineMap.empty() || lineMap == maps.current;
}

std::optional<std::vector<uint8_t>> DueWarp(ZoneMoves& m, uint32_t tick, int& playerX, int& playerY) {
    const auto warp = TakeDueWarp(m, tick, playerX, playerY);
    if (!warp) return std::nullopt;
    return packets::MapChange(warp->toMap + ".gat", warp->toX, warp->toY);
}

// A map without a grid leaves the grid null. Clearing the route keeps the finished walk from
// counting again, or a target cell that is itself a warp would move the user on at once.
void ArriveOnMap(ZoneMoves& m, const std::string& map) {
    m.maps.current = map;
    const auto grid = m.maps.grids.find(map);
    m.grid = grid != m.maps.grids.end() ? grid->second : nullptr;
    m.userRoute = CPathInfo{};
}

std::optional<ZoneWarp> TakeDueWarp(ZoneMoves& m, uint32_t tick, int& playerX, int& playerY) {
    ZoneMaps& maps = m.maps;
    // The signed difference holds when the tick wraps: with an end of 0xFFFFFFF0 and a tick of
    // 0x10 it is 32, so the walk has ended.
    if (m.userRoute.m_steps.empty() || int32_t(tick - m.userRoute.GetEndTime()) < 0) return std::nullopt;
    const auto warp = std::find_if(maps.warps.begin(), maps.warps.end(), [&](const ZoneWarp& w) {
        return w.fromMap == maps.current && w.x == playerX && w.y == playerY;
    });
    if (warp == maps.warps.end()) return std::nullopt;
    const ZoneWarp taken = *warp;
    ArriveOnMap(m, taken.toMap);
    playerX = taken.toX, playerY = taken.toY;
    ++maps.warpsSent;
    return taken;
}

} // namespace testserver
