#include "effects_frame_scene.h"

#include <cmath>
#include <utility>

#include "actors/able_to_make_effect.h"
#include "actors/launched_effect.h"
#include "actors/sprite_quad.h"
#include "effects/classic/qvn_effect.h"
#include "effects/no_str_clips.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"
#include "files/formats/gat_res.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "shell/math/math3d.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"
#include "world_frame_scene.h"

namespace worldbench {
namespace {

// A master that stands still and is never drawn: the effects follow it.
class StillMaster final : public CAbleToMakeEffect {
public:
    void Render(const C3dMatrix&) override {}
};

constexpr float kCell = 5.0f;

} // namespace

// What the classic effects and their primitives need of the game, as the
// client gives it, over the bench map and its renderer.
struct EffectCrowd::Neighbours final : IClassicEffectGame, IPrimRenderer, IPrimScene {
    Neighbours(const BenchMap& m, CRenderer& r) : map(m), renderer(r) {}

    // IClassicEffectGame
    int FrameTicks() override { return 1; }
    bool AddWorldObject(CGameObject* object) override
    {
        objects.push_back(object);
        return true;
    }
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    uint32_t OwnAccountId() override { return 0; }
    void PlayWave(const std::string&, float, float, float) override {}
    CTexture* GetTexture(const std::string& name) override
    {
        CTexture* texture = g_texMgr ? g_texMgr->GetTexture(name.c_str(), false) : nullptr;
        return texture ? texture : &g_defaultTexture;
    }
    C3dVector PlayerPosition() override { return {0, GroundHeight(0, 0), 0}; }
    std::string HitWaveName(int) override { return {}; }
    std::string WorldName() override { return {}; }

    // IPrimRenderer
    void ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) override
    {
        renderer.ProjectVertex(point, view, out);
    }
    void AddTriangle(RenderTriangle* triangle, unsigned flags) override { renderer.AddTriangle(triangle, flags); }

    // IPrimScene: the bench map's fixed camera looks north and down.
    float CameraLongitude() override { return 0; }
    float CameraLatitude() override { return -45.0f; }
    float GroundHeight(float x, float z) override
    {
        CWorld* world = map.World();
        return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
    }
    C3dVector ListenerPos() override { return PlayerPosition(); }
    bool ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                      float* depth) override
    {
        C3dVector inCamera;
        inCamera.Transform(point, view);
        if (!(inCamera.z > 0)) return false;
        renderer.ProjectPoint(point, view, x, y, rhw);
        *depth = inCamera.z;
        return true;
    }
    float ScreenScale(float rhw) override { return renderer.GetScreenScale(rhw); }
    float BillboardDepthFactor() override { return g_viewCotFactor; }
    int ScreenWidth() override { return renderer.m_width; }
    int ScreenHeight() override { return renderer.m_height; }
    void DrawSpriteClip(const SpriteQuad& quad, const uint32_t* palette, unsigned flags) override
    {
        DrawSpriteQuad(renderer, quad, palette, flags, 0, 0);
    }
    bool CellAt(float x, float z, int32_t* cellX, int32_t* cellZ) override
    {
        CWorld* world = map.World();
        if (!world || !world->m_attr) return false;
        *cellX = int32_t(std::floor(x / kCell + float(world->m_attr->m_width / 2)));
        *cellZ = int32_t(std::floor(z / kCell + float(world->m_attr->m_height / 2)));
        return true;
    }
    void DrawCellDecal(const C3dMatrix& view, int32_t cellX, int32_t cellZ, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override
    {
        CWorld* world = map.World();
        if (world && world->m_ground) world->m_ground->DrawCellDecal(view, cellX, cellZ, argb, texture, uv);
    }

    // One effect of the mix's `slot`-th id on its master; false when none
    // was made.
    bool LaunchOn(size_t slot)
    {
        StillMaster& master = *masters[slot];
        const int id = Mix()[slot % Mix().size()];
        CLaunchedEffect* effect = shell::Need<IActorEffects>().NewEffect(&master, id, C3dVector{});
        if (!effect) return false;
        effects[slot] = effect;
        return true;
    }

    const BenchMap& map;
    CRenderer& renderer;
    NoStrClips clips;  // the mix plays no clip
    shell::ScopedInstall<IClassicEffectGame> installGame{this};
    shell::ScopedInstall<IPrimRenderer> installRenderer{this};
    shell::ScopedInstall<IPrimScene> installScene{this};
    shell::ScopedInstall<IStrClipScreen> installClips{&clips};
    std::vector<std::unique_ptr<StillMaster>> masters;
    std::vector<CLaunchedEffect*> effects;  // by master
    std::list<CGameObject*> objects;        // the primitives, in launch order
};

EffectCrowd::EffectCrowd(const BenchMap& map, CRenderer& renderer)
    : m_neighbours(std::make_unique<Neighbours>(map, renderer))
{
    BuildTrigTables();
}

EffectCrowd::~EffectCrowd()
{
    Neighbours& n = *m_neighbours;
    // The effects first: they let go of their primitives, which go next.
    for (CLaunchedEffect*& effect : n.effects) delete std::exchange(effect, nullptr);
    for (CGameObject* object : n.objects) delete object;
    n.objects.clear();
}

const std::vector<int>& EffectCrowd::Mix()
{
    // Ice sticks, a water column, sparks, a water swirl, a counter, a
    // cross-fading square, a music note, a glowing tree, thrown shards, line
    // strokes, a V of rays with note streams, roaming notes, falling
    // flashes, ice rings, needles of light, impact clouds, a healing ring, a
    // ray star, ring bands and a magic circle.
    static const std::vector<int> kMix = {811, 821, 331, 838, 758, 839, 860, 883, 836, 893,
                                          854, 969, 857, 861, 882, 892, 312, 895, 397, 650};
    return kMix;
}

bool EffectCrowd::Launch(int count)
{
    Neighbours& n = *m_neighbours;
    CWorld* world = n.map.World();
    if (!world || !world->m_attr || count <= 0) return false;
    // A grid of masters over the map, 20 a row.
    constexpr int kPerRow = 20;
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float width = float(world->m_attr->m_width) * kCell, depth = float(world->m_attr->m_height) * kCell;
    for (int i = 0; i < count; ++i) {
        auto master = std::make_unique<StillMaster>();
        master->m_position[0] = (float(i % kPerRow) + 0.5f) * width / float(kPerRow) - width / 2;
        master->m_position[2] = (float(i / kPerRow) + 0.5f) * depth / float(rows) - depth / 2;
        master->m_position[1] = n.GroundHeight(master->m_position[0], master->m_position[2]);
        n.masters.push_back(std::move(master));
        n.effects.push_back(nullptr);
        if (!n.LaunchOn(n.masters.size() - 1)) return false;
    }
    return true;
}

void EffectCrowd::Step()
{
    Neighbours& n = *m_neighbours;
    for (size_t slot = 0; slot < n.effects.size(); ++slot) {
        CLaunchedEffect*& effect = n.effects[slot];
        if (effect && effect->OnProcess()) continue;
        delete std::exchange(effect, nullptr);
        n.LaunchOn(slot);
    }
    for (auto it = n.objects.begin(); it != n.objects.end();) {
        if ((*it)->OnProcess()) {
            ++it;
        } else {
            delete *it;
            it = n.objects.erase(it);
        }
    }
}

void EffectCrowd::Queue() const
{
    const Neighbours& n = *m_neighbours;
    const C3dMatrix& view = n.map.View();
    for (CLaunchedEffect* effect : n.effects)
        if (effect) effect->Render(view);
    for (CGameObject* object : n.objects) object->Render(view);
}

size_t EffectCrowd::EffectCount() const
{
    size_t count = 0;
    for (const CLaunchedEffect* effect : m_neighbours->effects) count += effect != nullptr;
    return count;
}

size_t EffectCrowd::PrimitiveCount() const { return m_neighbours->objects.size(); }

} // namespace worldbench
