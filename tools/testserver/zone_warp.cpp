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
    constexpr const char* kUsage = "expected: warp <x> <y> <map> <x> <y>";
    const auto cell = [&](size_t i) {
        const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
        return v && *v <= 1023 ? v : std::nullopt;
    };
    if (w.size() != 6 || !cell(1) || !cell(2) || !cell(4) || !cell(5)) return kUsage;
    if (maps.lineMap.empty()) return "a grid line must come before warp";
    // The name goes to the client as a file name: a plain map name, room for ".gat".
    if (w[3].size() > 12 || !net::IsSafeMapName(w[3])) return "warp: " + w[3] + " is not a plain map name";
    const auto at = [&](const ZoneWarp& warp) {
        return warp.fromMap == maps.lineMap && warp.x == int(*cell(1)) && warp.y == int(*cell(2));
    };
    if (std::any_of(maps.warps.begin(), maps.warps.end(), at)) return "a warp stands on that cell already";
    maps.warps.push_back({maps.lineMap, int(*cell(1)), int(*cell(2)), w[3], int(*cell(4)), int(*cell(5))});
    return {};
}

bool OnCurrentMap(const ZoneMaps& maps, const std::string& lineMap) {
    return lineMap.empty() || lineMap == maps.current;
}

std::optional<std::vector<uint8_t>> DueWarp(ZoneMoves& m, uint32_t tick, int& playerX, int& playerY) {
    ZoneMaps& maps = m.maps;
    if (m.userRoute.m_steps.empty() || int32_t(tick - m.userRoute.GetEndTime()) < 0) return std::nullopt;
    const auto warp = std::find_if(maps.warps.begin(), maps.warps.end(), [&](const ZoneWarp& w) {
        return w.fromMap == maps.current && w.x == playerX && w.y == playerY;
    });
    if (warp == maps.warps.end()) return std::nullopt;
    maps.current = warp->toMap;
    const auto grid = maps.grids.find(warp->toMap);
    m.grid = grid != maps.grids.end() ? grid->second : nullptr;
    m.userRoute = CPathInfo{};
    playerX = warp->toX, playerY = warp->toY;
    ++maps.warpsSent;
    return packets::MapChange(warp->toMap + ".gat", warp->toX, warp->toY);
}

} // namespace testserver
