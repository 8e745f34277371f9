#pragma once
// The maps the world-frame benchmarks draw: the sample map with a writer
// model in the place of its windmill, and a larger writer map of 64 x 64
// tiles with lightmaps, a pond and a grid of models. Each is loaded by a
// real world from files read in memory; a frame queues every tile through
// RenderWithWater and every model through Render from a fixed view.
#include <map>
#include <memory>
#include <string>

#include "shell/math/math3d.h"
#include "world/weather_mgr.h"
#include "world/world.h"
#include "world/world_neighbours.h"

class CRenderer;
class CRes;

namespace worldbench {

enum class MapKind { Sample, Large };

class BenchMap {
public:
    BenchMap();
    ~BenchMap();
    BenchMap(const BenchMap&) = delete;
    BenchMap& operator=(const BenchMap&) = delete;

    // Reads the map's files and loads the world; false with `error` set.
    bool Load(MapKind kind, std::string* error);
    // Queues the frame into the renderer (its lists must be empty).
    void QueueFrame(CRenderer& renderer) const;
    size_t ModelCount() const;
    int TileCount() const;
    // The fixed view the frame is seen through, and the loaded world (null
    // before Load).
    const C3dMatrix& View() const { return m_view; }
    CWorld* World() const { return m_world.get(); }

private:
    struct Neighbours;
    std::unique_ptr<Neighbours> m_neighbours;
    std::unique_ptr<CWorld> m_world;
    C3dMatrix m_view;
};

// Every texture the maps name, as solid 32 x 32 pictures with a pattern.
void InstallBenchTextures();

} // namespace worldbench
