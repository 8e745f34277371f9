// Writes the seed inputs of the map fuzzers with the project's own writers:
// world files of every version with each kind of object (and objects of a
// type without a record), grounds with plain and packed lightmaps, and
// attribute grids of each version.
// Usage: make_map_seeds <folder>; the seeds go into <folder>/rsw,
// <folder>/gnd and <folder>/gat.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "platform/core/fs.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_map_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

maps::RswData World(uint8_t major, uint8_t minor) {
    maps::RswData w;
    w.major = major;
    w.minor = minor;
    w.groundFile = "seed.gnd";
    w.attrFile = "seed.gat";
    w.groundLimits[0] = -20;
    w.groundLimits[1] = 20;
    maps::RswObject model, light, sound, effect;
    model.model.modelFile = "seed\\hut.rsm";
    model.model.animSpeed = 250;
    light.type = 2;
    light.raw.assign(108, 7);
    sound.type = 3;
    sound.sound.waveFile = "seed.wav";
    effect.type = 4;
    effect.effect.kind = 3;
    w.objects = {model, light, sound, effect};
    if (major == 2 && minor == 1) w.quadTree = maps::MakeQuadTree(-20, 20, -20, 20, 0, 5);
    return w;
}

maps::GndData Ground(uint8_t minor) {
    maps::GndData g;
    g.minor = minor;
    g.width = 2;
    g.height = 2;
    g.textures = {"seed.bmp"};
    maps::Lightmap lm{};
    for (size_t i = 0; i < lm.size(); ++i) lm[i] = uint8_t(i * 5);
    if (minor == 7)
        g.lightmaps = {lm, lm};
    else
        maps::AddPackedLightmap(g, lm);
    g.surfaces.resize(2);
    g.cells.resize(4);
    g.cells[0].surfaces[0] = 1;
    return g;
}

// A 3 x 3 terrain of slopes and steps with tops and sides on every cube,
// some surfaces naming textures and lightmaps the file does not have.
maps::GndData Terrain() {
    maps::GndData g;
    g.minor = 7;
    g.width = 3;
    g.height = 3;
    g.textures = {"seed.bmp", "seed2.bmp"};
    maps::Lightmap lm{};
    for (size_t i = 0; i < lm.size(); ++i) lm[i] = uint8_t(i * 3);
    g.lightmaps = {lm, lm};
    for (uint16_t i = 0; i < 6; ++i) {
        maps::GndSurface s;
        s.textureIndex = i % 3;
        s.lightmapIndex = i % 3 == 2 ? 7 : i % 2;
        g.surfaces.push_back(s);
    }
    for (int i = 0; i < 9; ++i) {
        maps::GndCell cell;
        for (int k = 0; k < 4; ++k) cell.heights[k] = float((i * 7 + k * 3) % 11) - 5.0f;
        cell.surfaces[0] = i % 4 == 3 ? -1 : i % 6;
        cell.surfaces[1] = (i + 1) % 6;
        cell.surfaces[2] = i % 5 == 4 ? 9 : (i + 2) % 6;
        g.cells.push_back(cell);
    }
    return g;
}

maps::GatData Grid(uint8_t minor) {
    maps::GatData grid;
    grid.minor = minor;
    grid.width = 3;
    grid.height = 2;
    for (int i = 0; i < 6; ++i) grid.cells.push_back({{float(i), float(-i), 2, 3}, i % 6});
    return grid;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_map_seeds <folder>\n");
        return 2;
    }
    const std::string rsw = std::string(argv[1]) + "/rsw";
    const std::string gnd = std::string(argv[1]) + "/gnd";
    const std::string gat = std::string(argv[1]) + "/gat";
    if (!platform::CreateDirectories(rsw) || !platform::CreateDirectories(gnd) || !platform::CreateDirectories(gat))
        return 1;
    bool ok = true;
    const std::pair<int, int> worlds[] = {{1, 2}, {1, 3}, {1, 5}, {1, 8}, {1, 9}, {2, 0}, {2, 1}};
    for (auto [major, minor] : worlds)
        ok &= Save(rsw + "/v" + std::to_string(major) + std::to_string(minor) + ".rsw",
                   maps::WriteRsw(World(uint8_t(major), uint8_t(minor))));
    // Objects of a type without a record between the known ones, then the tree.
    maps::RswData odd = World(2, 1);
    maps::RswObject unknown;
    unknown.type = 9;
    odd.objects.insert(odd.objects.begin() + 1, unknown);
    odd.objects.push_back(unknown);
    ok &= Save(rsw + "/v21-unknown-objects.rsw", maps::WriteRsw(odd));
    for (uint8_t minor : {7, 8, 9})
        ok &= Save(gnd + "/v1" + std::to_string(minor) + ".gnd", maps::WriteGnd(Ground(minor)));
    ok &= Save(gnd + "/terrain.gnd", maps::WriteGnd(Terrain()));
    for (uint8_t minor : {0, 1, 2})
        ok &= Save(gat + "/v1" + std::to_string(minor) + ".gat", maps::WriteGat(Grid(minor)));
    return ok ? 0 : 1;
}
