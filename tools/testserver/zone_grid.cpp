/*
 * Loads a map's attribute grid from bytes or from the sample world's files, and runs the path
 * finder over it to give timed walking routes.
 */
#include "testserver/zone_grid.h"

#include "sample-world/sample_map.h"

namespace testserver {

std::shared_ptr<ZoneGrid> ZoneGrid::Read(const std::vector<uint8_t>& bytes) {
    auto grid = std::make_shared<ZoneGrid>();
    // An unsupported version "succeeds" with no cells: no grid either way.
    if (!grid->m_attr.ReadFrom(bytes.data(), bytes.size()) || grid->m_attr.m_cells.empty()) return nullptr;
    return grid;
}

std::shared_ptr<ZoneGrid> ZoneGrid::SampleMap(const std::string& name) {
    // The whole archive name is compared, folder and extension included.
    const std::string wanted = "data\\" + name + ".gat";
    for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles())
        if (file.archiveName == wanted) return Read(file.bytes);
    return nullptr;
}

bool ZoneGrid::Route(int fromX, int fromY, int toX, int toY, uint32_t tick, int msPerCell, CPathInfo& out) {
    out = CPathInfo{};
    if (m_finder.FindPath(tick, fromX, fromY, 8, 8, toX, toY, msPerCell, out)) return true;
    // Emptied again so that nothing a failed search wrote reaches the caller.
    out = CPathInfo{};
    return false;
}

} // namespace testserver
