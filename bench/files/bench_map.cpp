// Loading a map of realistic size: its world through the resource manager,
// then the ground and attribute grid the world names (loose files, the cache
// emptied after each run), against reading the same three files with plain
// reads and handing them to the same parsers. Run in the release preset; the
// ratio of BM_MapLoadResMgr to BM_MapParseDirect is the figure to watch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/file_mgr.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsw_res.h"
#include "files/res_mgr.h"
#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "platform/core/fs.h"
#include "files/formats/world_light.h"

namespace {

// Builds a synthetic world, ground and attribute grid in memory, writes them once to a temporary
// folder and times two ways of loading them. Both benchmarks fetch the folder through Folder()
// before their loop starts, so generating the data stays out of the measured time. A pass has to
// load the world first, because its m_groundFile and m_attrFile name the other two files. It then
// compares model, lightmap and cell counts with these constants, so a partial load ends the run
// with an error instead of a misleadingly short time.
constexpr int kCells = 300;
// Surfaces store their lightmap index in 16 bits, so this count has to stay within 65,536.
constexpr int kLightmaps = 2000;
constexpr int kModels = 1000;

class LightSink : public IWorldLight {
public:
    void SetWorldLight(const float*, const float*) override { ++m_calls; }
    int m_calls = 0;
};

// A cell's right corners use x + 1, the same arguments as its neighbour's left corners, so
// adjacent cells meet without steps.
float Height(int x, int z) { return 5.0f * std::sin(float(x) * 0.1f) + 3.0f * std::cos(float(z) * 0.07f); }

std::vector<uint8_t> MakeWorld() {
    maps::RswData w;
    w.groundFile = "benchfield.gnd";
    w.attrFile = "benchfield.gat";
    // With 300 cells the limits come to -750 and 750: five units a cell, halved around the origin.
    w.groundLimits[0] = w.groundLimits[2] = -kCells * 5 / 2;
    w.groundLimits[1] = w.groundLimits[3] = kCells * 5 / 2;
    for (int i = 0; i < kModels; ++i) {
        maps::RswObject o;
        o.model.name = "prop" + std::to_string(i);
        o.model.modelFile = "bench\\prop" + std::to_string(i % 40) + ".rsm";
        // Integer division below starts a new row after every 100 models: i = 250 gives x = 50 * 7
        // - 350 = 0 and z = 2 * 70 - 350 = -210.
        o.model.position[0] = float(i % 100) * 7.0f - 350.0f;
        o.model.position[2] = float(i / 100) * 70.0f - 350.0f;
        w.objects.push_back(o);
        // Adds 50 sounds and 50 effects, 1,100 objects in all; the benchmarks' check counts the
        // 1,000 models alone.
        if (i % 20 == 0) {
            maps::RswObject sound;
            sound.type = 3;
            sound.sound.waveFile = "bench\\wind.wav";
            w.objects.push_back(sound);
            maps::RswObject effect;
            effect.type = 4;
            effect.effect.kind = 44;
            w.objects.push_back(effect);
        }
    }
    return maps::WriteRsw(w);
}

std::vector<uint8_t> MakeGround() {
    maps::GndData g;
    g.width = g.height = kCells;
    for (int i = 0; i < 40; ++i) g.textures.push_back("bench\\ground_" + std::to_string(i) + ".bmp");
    for (int i = 0; i < kLightmaps; ++i) {
        maps::Lightmap lm{};
        // The cast wraps at 256, so lightmap 256 repeats the bytes of lightmap 0; the benchmarks
        // still expect all 2,000 to be counted.
        for (size_t t = 0; t < lm.size(); ++t) lm[t] = uint8_t(t * 3 + size_t(i));
        maps::AddPackedLightmap(g, lm);
    }
    g.surfaces.resize(size_t(kCells) * kCells);
    for (size_t i = 0; i < g.surfaces.size(); ++i) {
        g.surfaces[i].textureIndex = uint16_t(i % 40);
        g.surfaces[i].lightmapIndex = uint16_t(i % kLightmaps);
    }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            maps::GndCell cell;
            cell.heights[0] = Height(x, z);
            cell.heights[1] = Height(x + 1, z);
            cell.heights[2] = Height(x, z + 1);
            cell.heights[3] = Height(x + 1, z + 1);
            // Surfaces and cells both run row by row, so a cell points at the surface of its own
            // index. Cell (2, 1) takes surface 302, with texture 302 % 40 = 22 and lightmap 302.
            cell.surfaces[0] = z * kCells + x;
            g.cells.push_back(cell);
        }
    return maps::WriteGnd(g);
}

std::vector<uint8_t> MakeGrid() {
    maps::GatData grid;
    grid.width = grid.height = kCells;
    // About one cell in eleven gets the value 1: (1, 5) does, since 7 + 15 = 22, while (1, 0) with
    // 7 does not.
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x)
            grid.cells.push_back({{Height(x, z), Height(x + 1, z), Height(x, z + 1), Height(x + 1, z + 1)},
                                  (x * 7 + z * 3) % 11 == 0 ? 1 : 0});
    return maps::WriteGat(grid);
}

struct MapFolder {
    std::string dir;
    MapFolder() {
        // mkdtemp replaces the X's in place, so the template has to be a writable array.
        char templ[] = "/tmp/qv-bench-map-XXXXXX";
        dir = mkdtemp(templ) ? templ : "/tmp";
        platform::CreateDirectories(dir + "/data");
        // The ground and grid names must match those MakeWorld stores, since both benchmarks open
        // them by the names read from the world.
        const std::pair<const char*, std::vector<uint8_t>> files[] = {
            {"benchfield.rsw", MakeWorld()}, {"benchfield.gnd", MakeGround()}, {"benchfield.gat", MakeGrid()}};
        for (const auto& [name, bytes] : files)
            platform::WriteFile(dir + "/data/" + name, bytes.data(), bytes.size());
    }
    ~MapFolder() { platform::RemoveTree(dir); }
    std::string Path(const std::string& name) const { return dir + "/data/" + name; }
};

MapFolder& Folder() {
    // Built on the first call and shared by both benchmarks; the destructor runs at program exit.
    static MapFolder folder;
    return folder;
}

// The whole file with plain reads.
std::vector<uint8_t> ReadPlain(const std::string& path) {
    // Stays empty if the file does not open and is emptied again on a short read, so a partly
    // filled buffer is not returned.
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        std::fclose(f);
    }
    return bytes;
}

void BM_MapLoadResMgr(benchmark::State& state) {
    MapFolder& folder = Folder();
    GetFileMgr().Clear();
    GetFileMgr().SetBaseFolder(folder.dir);
    LightSink light;
    // Declared before mgr, which is given their addresses, so they are destroyed after it.
    C3dWorldRes rsw(light);
    CGndRes gnd;
    C3dAttr gat;
    CResMgr mgr;
    mgr.RegisterType("rsw", "", &rsw);
    mgr.RegisterType("gnd", "", &gnd);
    mgr.RegisterType("gat", "", &gat);
    for (auto _ : state) {
        auto* world = static_cast<C3dWorldRes*>(mgr.Get("benchfield.rsw"));
        if (!world || world->m_models.size() != kModels) {
            state.SkipWithError("world did not load");
            break;
        }
        auto* ground = static_cast<CGndRes*>(mgr.Get(world->m_groundFile.c_str()));
        auto* grid = static_cast<C3dAttr*>(mgr.Get(world->m_attrFile.c_str()));
        if (!ground || !grid || ground->m_lightmapCount != kLightmaps || grid->m_width != kCells) {
            state.SkipWithError("ground or grid did not load");
            break;
        }
        benchmark::DoNotOptimize(grid->m_cells.data());
        // Counts towards the measured time, as destroying the local resources does in
        // BM_MapParseDirect.
        mgr.ReleaseAll();
    }
    // A break above skips the release inside the loop, so this one covers the failed pass.
    mgr.ReleaseAll();
    GetFileMgr().SetBaseFolder("");
}
BENCHMARK(BM_MapLoadResMgr)->Unit(benchmark::kMillisecond);

void BM_MapParseDirect(benchmark::State& state) {
    MapFolder& folder = Folder();
    LightSink light;
    for (auto _ : state) {
        C3dWorldRes world(light);
        const std::vector<uint8_t> worldBytes = ReadPlain(folder.Path("benchfield.rsw"));
        if (!world.ReadFrom(worldBytes.data(), worldBytes.size()) || world.m_models.size() != kModels) {
            state.SkipWithError("world did not load");
            break;
        }
        CGndRes ground;
        C3dAttr grid;
        const std::vector<uint8_t> gridBytes = ReadPlain(folder.Path(world.m_attrFile));
        // The order of the conditions matters: the lightmap count and grid width are read only
        // once both parsers have succeeded.
        if (!ground.ReadFrom(ReadPlain(folder.Path(world.m_groundFile))) ||
            !grid.ReadFrom(gridBytes.data(), gridBytes.size()) || ground.m_lightmapCount != kLightmaps ||
            grid.m_width != kCells) {
            state.SkipWithError("ground or grid did not load");
            break;
        }
        benchmark::DoNotOptimize(grid.m_cells.data());
    }
}
BENCHMARK(BM_MapParseDirect)->Unit(benchmark::kMillisecond);

} // namespace
