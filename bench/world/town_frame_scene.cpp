#include "town_frame_scene.h"

#include <vector>

#include "actors/fake_actor_neighbours.h"
#include "actors/fake_game_actor_neighbours.h"
#include "actors/fake_sprite_draw_neighbours.h"
#include "actors/pc_fixture.h"
#include "actors/recording_actor_game_mode.h"
#include "files/formats/gat_res.h"
#include "render/projection.h"
#include "world/world.h"
#include "world_frame_scene.h"

namespace worldbench {
namespace {

// What a slot held when the crowd came, put back when it goes: the test
// neighbours below empty their slots when they go, and the map's own
// neighbours are still needed after the crowd.
template <class I>
class Keep {
public:
    Keep() : m_held(shell::Install<I>(nullptr)) { shell::Install<I>(m_held); }
    ~Keep() { shell::Install<I>(m_held); }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    I* m_held;
};

constexpr float kCell = 5.0f;

} // namespace

struct PlayerCrowd::Neighbours {
    Neighbours(const BenchMap& m, CRenderer& r) : map(m)
    {
        draw.renderer = &r;
        // The view factors the client's camera publishes, at its distance.
        draw.factors.depthScale = g_viewDepthScale;
        draw.factors.depthBias = g_viewDepthBias;
        draw.factors.tanFactor = g_viewTanFactor;
        draw.factors.cotFactor = g_viewCotFactor;
        pc.AddImf("imf\\1_1.imf", false);
    }
    ~Neighbours()
    {
        for (CPc* one : crowd) delete one;
    }

    // Declared first, so that they put the slots back last.
    Keep<IActorNeighbours> keepActors;
    Keep<IActorEffects> keepEffects;
    Keep<IStrClipScreen> keepClips;
    Keep<IClassicEffectGame> keepEffectGame;
    Keep<IGameActorNeighbours> keepGameActors;
    Keep<IActorGameMode> keepGameMode;
    Keep<IPcNeighbours> keepPcs;
    Keep<ISpriteDrawNeighbours> keepDraw;

    const BenchMap& map;
    FakeActorNeighbours res;
    FakeGameActorNeighbours session;
    RecordingActorGameMode mode;
    FakePcNeighbours pc{res};
    FakeSpriteDrawNeighbours draw;
    std::vector<CPc*> crowd;
};

PlayerCrowd::PlayerCrowd(const BenchMap& map, CRenderer& renderer)
    : m_neighbours(std::make_unique<Neighbours>(map, renderer))
{
}

PlayerCrowd::~PlayerCrowd() = default;

bool PlayerCrowd::Place(int count)
{
    Neighbours& n = *m_neighbours;
    CWorld* world = n.map.World();
    if (!world || !world->m_attr || count <= 0) return false;
    n.mode.heights = world->m_attr;
    // A grid of characters, 20 a row, between the effects' masters.
    constexpr int kPerRow = 20;
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float width = float(world->m_attr->m_width) * kCell, depth = float(world->m_attr->m_height) * kCell;
    for (int i = 0; i < count; ++i) {
        auto* one = new CPc;
        one->m_id = 150001 + i;
        one->m_shadowVisible = 0;
        // Body, head, three accessories and a weapon; every eighth one with a shield.
        one->SetLook(1, 1, 5, 2, 11, 12, 13, i % 8 == 0 ? 2105 : 0, 0, 0);
        one->m_position[0] = float(i % kPerRow) * width / float(kPerRow) - width / 2;
        one->m_position[2] = float(i / kPerRow) * depth / float(rows) - depth / 2;
        one->m_position[1] = world->m_attr->GetHeight(one->m_position[0], one->m_position[2]);
        one->m_baseAction = 0;
        one->m_action = i % 8;  // standing, facing each direction in turn
        one->m_motion = 0;
        n.crowd.push_back(one);
    }
    return true;
}

void PlayerCrowd::Queue() const
{
    const C3dMatrix& view = m_neighbours->map.View();
    for (CPc* one : m_neighbours->crowd) one->Render(view);
}

void PlayerCrowd::ForgetNotes()
{
    Neighbours& n = *m_neighbours;
    n.res.requested.clear();
    n.mode.picks.clear();
    n.mode.messages.clear();
    n.pc.robeQuestions.clear();
}

size_t PlayerCrowd::Count() const { return m_neighbours->crowd.size(); }

} // namespace worldbench
