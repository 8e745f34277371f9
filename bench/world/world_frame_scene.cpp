/*
 * Builds a map's files in memory, lets a real CWorld load them and queues the ground and models
 * for a renderer. The large map is computed here, packed by the writers and parsed again by the
 * readers; the sample map's files arrive as bytes and only its model is made here. Load stores
 * every parsed resource by name in Neighbours, which then answers the world's requests, so it has
 * to outlive the world. QueueFrame draws from what a successful Load left behind.
 * InstallBenchTextures stands apart and makes pictures from texture names, so no image files are
 * read.
 */
#include "actors/world_object_kinds.h"
#include "effects/actor_effects.h"
#include "effects/world_effects.h"
#include "world_frame_scene.h"

#include <cmath>

#include "actors/actor_neighbours.h"
#include "actors/game_object.h"
#include "actors/world_player_fakes.h"
#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsm_res.h"
#include "files/formats/rsw_res.h"
#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"
#include "models/rsm_writer.h"
#include "render/reader_textures.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "sample-world/sample_map.h"
#include "world/c3d_object.h"
#include "world/ground/ground_mesh.h"
#include "world/weather_ground_scene.h"

namespace worldbench {
namespace {

constexpr const char* kLargeMap = "fenmoor_test.rsw";
constexpr int kLargeSize = 64;  // tiles a side
// World units per tile. The attribute grid has two cells per tile side, which is why CellToWorld
// below steps by 5.
constexpr float kTile = 10.0f;

// A tower of `sides` faces a ring, `rings` rings high, with a roof cone;
// two textures alternate by ring.
models::RsmModel Tower(int sides, int rings)
{
    models::RsmNode node;
    node.name = "tower";
    node.textures = {0, 1};
    constexpr float kRadius = 6.0f, kRing = 5.0f;
    // Rings 0 to `rings` inclusive give one row of vertices more than there are bands of wall.
    // Height grows towards negative y, since up is -y in this world. Each vertex gets one texture
    // vertex at the same index, so the faces can use the same triple for both.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const float a = float(s) * 6.2831853f / float(sides);
            node.vertices.push_back({kRadius * std::cos(a), -kRing * float(r), kRadius * std::sin(a)});
            node.texVertices.push_back({0xFFFFFFFF, float(s) / float(sides), float(r % 2)});
        }
    // The modulo closes the ring: with 16 sides, at(2, 16) is 32, the first vertex of ring 2, and
    // not 48, the first of ring 3.
    const auto at = [sides](int r, int s) { return uint16_t(r * sides + (s % sides)); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const uint16_t texture = uint16_t(r % 2);
            // Each wall panel is two triangles sharing the diagonal from (r, s + 1) to (r + 1, s).
            node.faces.push_back({{at(r, s), at(r, s + 1), at(r + 1, s)}, {at(r, s), at(r, s + 1), at(r + 1, s)},
                                  texture, 0, 0});
            node.faces.push_back({{at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)},
                                  {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)}, texture, 0, 0});
        }
    // Taken before the push, so it is the index the apex is about to get: Tower(16, 6) has 7 * 16
    // = 112 ring vertices and its apex is 112. Indices are 16 bits wide, which limits sides *
    // (rings + 1).
    const uint16_t apex = uint16_t(node.vertices.size());
    node.vertices.push_back({0, -kRing * float(rings) - 8.0f, 0});
    node.texVertices.push_back({0xFFFFFFFF, 0.5f, 0});
    for (int s = 0; s < sides; ++s)
        node.faces.push_back({{at(rings, s), at(rings, s + 1), apex}, {at(rings, s), at(rings, s + 1), apex}, 1, 1, 0});
    models::RsmModel model;
    model.shadeType = 2;
    model.textures = {"fenmoor\\plank.bmp", "fenmoor\\thatch.bmp"};
    model.mainNode = node.name;
    model.nodes = {node};
    return model;
}

// Depends on the corner's coordinates alone, so tiles meeting at a corner get the same height.
// Positive is down: the pond term adds up to 12 at (40, 24) and fades to 0 ten tiles away. At that
// centre the sum is about 13.65, which rounds to the quarter step 13.75, below the water level of
// 6.
float LargeHeight(int x, int z)
{
    const float dx = float(x - 40), dz = float(z - 24);
    const float pond = std::max(0.0f, 10.0f - std::sqrt(dx * dx + dz * dz)) * 1.2f;
    return std::round((4.0f * std::sin(float(x) * 0.21f) + 3.0f * std::cos(float(z) * 0.17f) + pond) * 4.0f) / 4.0f;
}

// Fills 64 single values, then 64 interleaved triples, 256 bytes in all. The first value stays
// within 96 to 255, so it fits a byte. The single values repeat after 160 seeds, but the triples
// do not repeat with them: for p = 0, seeds 0 and 160 give 0 and 32 in the first triple. All 256
// seeds used therefore give different lightmaps.
maps::Lightmap Shade(int seed)
{
    maps::Lightmap lm{};
    for (int p = 0; p < 64; ++p) {
        lm[size_t(p)] = uint8_t(96 + (p * 7 + seed * 13) % 160);
        lm[size_t(64 + 3 * p)] = uint8_t((seed * 5 + p) % 48);
        lm[size_t(65 + 3 * p)] = uint8_t((seed * 3) % 40);
        lm[size_t(66 + 3 * p)] = uint8_t(p % 24);
    }
    return lm;
}

maps::GndData LargeGround()
{
    maps::GndData g;
    g.width = g.height = kLargeSize;
    g.zoom = kTile;
    g.textures = {"fenmoor\\grass.bmp", "fenmoor\\mud.bmp", "fenmoor\\stone.bmp", "fenmoor\\reed.bmp"};
    // A surface per tile, with one of 256 lightmaps.
    for (int i = 0; i < 256; ++i) maps::AddPackedLightmap(g, Shade(i));
    for (uint32_t z = 0; z < g.height; ++z)
        for (uint32_t x = 0; x < g.width; ++x) {
            maps::GndSurface s;
            const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
            std::copy(uv, uv + 8, s.uv);
            // Patches of 8 x 8 tiles share a texture, changing along both axes: tile (8, 8) gives
            // 1 + 1 = 2, the stone.
            s.textureIndex = uint16_t((x / 8 + z / 8) % 4);
            // Stays below the 256 lightmaps added above. Tiles next to each other in a row are 7
            // apart, so they never share one.
            s.lightmapIndex = uint16_t((x * 7 + z * 3) % 256);
            g.surfaces.push_back(s);
            maps::GndCell cell;
            // Corners run (x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1). The far ones are
            // computed exactly as the next tile computes its near ones, so the surface has no
            // cracks.
            cell.heights[0] = LargeHeight(int(x), int(z));
            cell.heights[1] = LargeHeight(int(x) + 1, int(z));
            cell.heights[2] = LargeHeight(int(x), int(z) + 1);
            cell.heights[3] = LargeHeight(int(x) + 1, int(z) + 1);
            // Holds because one surface is pushed per cell in the same row order: tile (3, 2) uses
            // surface 2 * 64 + 3 = 131.
            cell.surfaces[0] = int32_t(z * g.width + x);
            g.cells.push_back(cell);
        }
    return g;
}

maps::RswData LargeWorld()
{
    maps::RswData w;
    // These two names, and the model file below, must match the names Load stores the resources
    // under, or GetRes finds nothing.
    w.groundFile = "fenmoor_test.gnd";
    w.attrFile = "fenmoor_test.gat";
    w.waterLevel = 6.0f;
    w.waterType = 1;
    w.waveHeight = 0.5f;
    w.waterAnimSpeed = 3;
    const int half = kLargeSize * int(kTile) / 2;
    w.groundLimits[0] = -half;
    w.groundLimits[1] = half;
    w.groundLimits[2] = -half;
    w.groundLimits[3] = half;
    // Eight by eight towers over the map.
    for (int i = 0; i < 64; ++i) {
        maps::RswObject tower;
        tower.type = 1;
        tower.model.name = "tower" + std::to_string(i);
        tower.model.modelFile = "fenmoor\\tower.rsm";
        tower.model.nodeName = "tower";
        // Centres run from -280 to 280 in steps of 80, leaving 40 units to the map's edge at 320.
        // Tower 9 stands at (-200, -200).
        tower.model.position[0] = float(i % 8) * 80.0f - 280.0f;
        tower.model.position[2] = float(i / 8) * 80.0f - 280.0f;
        tower.model.rotation[1] = float(i * 23 % 360);
        w.objects.push_back(tower);
    }
    return w;
}

} // namespace

// The world's neighbours over the files read in memory, and the game
// objects' few needs (the player the load creates, with the tests' fakes
// for its session neighbours and the client's actor effects).
struct BenchMap::Neighbours final : IWorldNeighbours, IWorldOwner, IActorNeighbours {
    // IWorldNeighbours
    CRes* GetRes(const std::string& name) override
    {
        // The name must match exactly, case and backslashes included. The map keeps ownership: the
        // pointer handed out stays good while the entry does, as PurgeUnused and ReleaseRes free
        // nothing.
        auto found = resources.find(name);
        return found == resources.end() ? nullptr : found->second.get();
    }
    void PurgeUnused() override {}
    // Collected rather than shown; Load treats any text here as a failed load.
    void ErrorMsgBox(const std::string& text) override { errors += text + "\n"; }
    void SetDirectionalLight(const C3dVector&, const float[3], const float[3]) override {}
    void ShowLoadingProgress(int) override {}
    bool IsSoundOn() override { return false; }
    int32_t GetAccountId() override { return 1; }
    void ReleaseRes(const std::string&) override {}
    IGroundScene& GroundScene() override { return scene; }
    IWorldObjectKinds& ObjectKinds() override { return objectKinds; }
    IWorldEffects& Effects() override { return effects; }
    ActorWorldObjectKinds objectKinds;
    EffectMgrWorldEffects effects;
    // IWorldOwner
    intptr_t SendMsg(int message, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        // Points into mapName itself, so mapName must be set before the world asks and left
        // unchanged while the answer is in use.
        return message == kMsgCurrentWorldFile ? reinterpret_cast<intptr_t>(mapName.c_str()) : 0;
    }
    void SetMapBounds(const int32_t[4]) override {}
    void CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) override
    {
        x = float(cellX) * 5.0f;
        z = float(cellY) * 5.0f;
    }
    void GetEntryCell(int32_t& cellX, int32_t& cellY) override { cellX = cellY = 0; }
    // IActorNeighbours
    uint32_t NowMs() override { return 0; }
    bool GetCameraLongitude(float& longitude) override
    {
        longitude = 0;
        return false;
    }
    bool GetReplayDelayFactor(float&) override { return false; }
    bool GetReplayTimeScale(float&) override { return false; }
    // The clock stands at 0, so nothing timed through this object advances between frames.
    uint32_t HitClockMs() override { return NowMs(); }
    bool IsEffectOptionOn() override { return false; }
    std::string GetDefaultJobName() override { return "none"; }
    void PlayWave(const std::string&, float, float, float, float, float, float) override {}
    bool GetPlayerPosition(float position[3]) override
    {
        position[0] = position[1] = position[2] = 0;
        return false;
    }
    bool AddWorldObject(CGameObject* object) override;
    int32_t GetPlayerId() override { return 1; }
    bool GetWorldActorPosition(int32_t, float[3]) override { return false; }

    template <class Res> bool Add(const std::string& name, std::unique_ptr<Res> res, bool ok)
    {
        // A resource that failed to parse is freed here with its pointer and never stored. A
        // repeated name replaces the earlier resource.
        if (!ok) return false;
        resources[name] = std::move(res);
        return true;
    }
    bool AddWorld(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        auto res = std::make_unique<C3dWorldRes>(light);
        // Parsed in a statement of its own because the call below moves `res` away; reading
        // through it among the same arguments could find it already null.
        const bool ok = res->ReadFrom(bytes.data(), bytes.size());
        return Add(name, std::move(res), ok);
    }
    bool AddGround(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        auto res = std::make_unique<CGndRes>();
        const bool ok = res->ReadFrom(bytes);
        return Add(name, std::move(res), ok);
    }
    bool AddGrid(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        auto res = std::make_unique<C3dAttr>();
        const bool ok = res->ReadFrom(bytes.data(), bytes.size());
        return Add(name, std::move(res), ok);
    }
    bool AddModel(const std::string& name, const models::RsmModel& model)
    {
        const std::vector<uint8_t> bytes = models::WriteRsm(model);
        auto res = std::make_unique<C3dModelRes>();
        const bool ok = res->ReadFrom(bytes.data(), bytes.size());
        return Add(name, std::move(res), ok);
    }

    std::map<std::string, std::unique_ptr<CRes>> resources;
    std::string mapName;
    std::string errors;
    CWeatherMgr light;
    bool blind = false;
    // Must stay below `light` and `blind`: members are initialised in declaration order and the
    // scene is made from both.
    CWeatherGroundScene scene{light, blind};
    WorldPlayerFakes playerFakes;
    EffectMgrActorEffects actorEffects;
    // Declared after actorEffects, so it is destroyed before the object it points to.
    shell::ScopedInstall<IActorEffects> installActorEffects{&actorEffects};
};

// The player's effects are not launched here: nothing is added.
bool BenchMap::Neighbours::AddWorldObject(CGameObject* object)
{
    // Ownership arrives with the call, so a refused object is freed here and the caller must not
    // touch it after the false.
    delete object;
    return false;
}

// The slot holds a plain pointer and the destructor empties it, so only one BenchMap should be
// alive at a time.
BenchMap::BenchMap() : m_neighbours(std::make_unique<Neighbours>()) { shell::Install<IActorNeighbours>(m_neighbours.get()); }

BenchMap::~BenchMap()
{
    // The world is unloaded and freed while its neighbours still exist and are still installed;
    // only then is the slot cleared. m_world is null when Load stopped before making it.
    if (m_world) m_world->Unload();
    m_world.reset();
    shell::Install<IActorNeighbours>(nullptr);
}

bool BenchMap::Load(MapKind kind, std::string* error)
{
    Neighbours& n = *m_neighbours;
    // Once this turns false, the && chains below skip the remaining files.
    bool ok = true;
    if (kind == MapKind::Sample) {
        for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles()) {
            // Drops the first folder: "a\b.rsw" becomes "b.rsw". Without a backslash, find gives
            // npos, npos + 1 wraps to 0 and the whole name is kept.
            const std::string name = file.archiveName.substr(file.archiveName.find('\\') + 1);
            if (name.ends_with(".rsw")) ok = ok && n.AddWorld(name, file.bytes);
            else if (name.ends_with(".gat")) ok = ok && n.AddGrid(name, file.bytes);
            else ok = ok && n.AddGround(name, file.bytes);
        }
        // Stored under the windmill's file name, so a request for that model gets this tower.
        ok = ok && n.AddModel("tarnwick\\windmill.rsm", Tower(16, 6));
        n.mapName = std::string(sampleworld::kSampleMapName) + ".rsw";
        // The eye's negative y puts it above the map, and the up vector is -y to match.
        m_view.MakeLookAt({0, -110, -120}, {0, 0, 0}, {0, -1, 0});
    } else {
        maps::GatData grid;
        // Two cells per tile side, 128 x 128 in all, left at their default values.
        grid.width = grid.height = kLargeSize * 2;
        grid.cells.resize(size_t(grid.width) * grid.height);
        ok = n.AddWorld(kLargeMap, maps::WriteRsw(LargeWorld())) &&
             n.AddGround("fenmoor_test.gnd", maps::WriteGnd(LargeGround())) &&
             n.AddGrid("fenmoor_test.gat", maps::WriteGat(grid)) && n.AddModel("fenmoor\\tower.rsm", Tower(24, 8));
        n.mapName = kLargeMap;
        m_view.MakeLookAt({0, -420, -470}, {0, 0, -40}, {0, -1, 0});
    }
    if (!ok) {
        *error = "a map file could not be read";
        return false;
    }
    m_world = std::make_unique<CWorld>(n);
    // Owner and map name are both in place before Load, so questions asked during loading have an
    // answer.
    m_world->m_owner = &n;
    m_world->Load();
    // On failure the world is kept, so World() is not null and the destructor still unloads it.
    // The error text is never emptied, so use one Load per object.
    if (!n.errors.empty() || !m_world->m_ground) {
        *error = "the map did not load: " + n.errors;
        return false;
    }
    return true;
}

void BenchMap::QueueFrame(CRenderer& renderer) const
{
    ++renderer.m_frameCount;
    C3dGround15& ground = *m_world->m_ground;
    // The tile bounds are inclusive, hence the - 1: the large map covers 0 to 63 on each axis.
    // m_ground is dereferenced unchecked, so Load must have returned true.
    ground.RenderWithWater(m_view, 0, 0, ground.m_width - 1, ground.m_height - 1, false);
    for (const auto& model : m_world->m_models) model->Render(m_view, 1, 0);
}

size_t BenchMap::ModelCount() const { return m_world ? m_world->m_models.size() : 0; }

int BenchMap::TileCount() const
{
    // Gives 0 without a world or ground, and 64 * 64 = 4096 for the large map.
    return m_world && m_world->m_ground ? m_world->m_ground->m_width * m_world->m_ground->m_height : 0;
}

void InstallBenchTextures()
{
    shell::Install<IReaderTextures>(&TexMgrReaderTextures());  // the model readers' textures
    g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
        // Hashes the name byte by byte, so a texture keeps its colour from run to run.
        uint32_t seed = 2166136261u;
        for (const char* c = name; *c; ++c) seed = (seed ^ uint8_t(*c)) * 16777619u;
        out.width = out.height = 32;
        out.pixels.resize(32 * 32);
        // A bright colour of the name, with a light stripe pattern.
        const uint32_t base = 0xFF404040u | ((seed >> 8) & 0x9F9F9Fu);
        // No channel carries into the next: the base is at most 0x40 + 0x9F = 0xDF, and the
        // pattern adds at most 0x1F, giving 0xFE. A row advances i * 5 by 160, a multiple of 32,
        // so all rows are alike and the stripes are vertical.
        for (int i = 0; i < 32 * 32; ++i) out.pixels[size_t(i)] = base + uint32_t((i * 5) & 0x1F) * 0x010101u;
        return true;
    });
}

} // namespace worldbench
