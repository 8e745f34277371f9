#pragma once
// The zone server's map grid: a map's attribute grid read by the client's
// own reader, and the routes the client's own path finder takes over it.
// Walks the server sends (the user's and the wandering actors') are routes
// the client can walk too: the same grid, the same finder, the same bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/gat_res.h"
#include "world/path/path_finder.h"
#include "world/path/path_info.h"

namespace testserver {

class ZoneGrid {
public:
    // The grid of the bytes of a grid file; nothing when they do not read
    // (an old or unsupported version, or too few cells).
    static std::shared_ptr<ZoneGrid> Read(const std::vector<uint8_t>& bytes);
    // The grid of the sample world's map `name` (without extension), as the
    // sample world's writer makes it; nothing for any other name.
    static std::shared_ptr<ZoneGrid> SampleMap(const std::string& name);

    int Width() const { return m_attr.m_width; }
    int Height() const { return m_attr.m_height; }
    // Inside the grid and not a closed cell.
    bool Walkable(int x, int y) const { return m_attr.IsPassable(x, y); }
    // The client's route between two cells, timed from `tick` at
    // `msPerCell`. False (and `out` emptied) when the cells are the same,
    // the goal cannot be reached, or the route is beyond the finder's bounds.
    bool Route(int fromX, int fromY, int toX, int toY, uint32_t tick, int msPerCell, CPathInfo& out);

    ZoneGrid() { m_finder.SetAttr(&m_attr); }
    ZoneGrid(const ZoneGrid&) = delete;
    ZoneGrid& operator=(const ZoneGrid&) = delete;

private:
    C3dAttr m_attr;
    CPathFinder m_finder;
};

} // namespace testserver
