/*
 * Plays a model's death animation once while the body fades out. Construction loads the model and
 * starts the animation; from then on each step counts frames and sets the alpha, and each render
 * advances the animation clock and draws with that alpha. The two share only m_alpha and the
 * model.
 */
#include "actors/granny_corpse3d.h"

#include <algorithm>

#include "actors/actor_neighbours.h"
#include "actors/sprite_draw_neighbours.h"
#include "render/renderer.h"

namespace {
// The light of the corpse, a point in camera space taken into the world.
const C3dVector kLightPoint{0, -300, 0};
} // namespace

CGrannyCorpse3d::CGrannyCorpse3d(std::string modelName) : m_modelName(std::move(modelName)) { Init(); }

// Freed in the body because m_model, which holds the instance the control belongs to, is destroyed
// only afterwards.
CGrannyCorpse3d::~CGrannyCorpse3d() { m_model.Free(m_control); }

void CGrannyCorpse3d::Init()
{
    m_model.Load(m_modelName, shell::Need<IActorNeighbours>().NowMs());
    m_frameCount = 0;
    m_control = m_model.Play(kDeathAnimation, nullptr, 1);
}

bool CGrannyCorpse3d::OnProcess()
{
    const int frame = m_frameCount;
    // Frame 356 gives 600 - 356 = 244, so the alpha drops from 255 to 244 in one step before
    // falling by one.
    if (frame >= kFadeStart) m_alpha = uint8_t(std::max(0, kLastFrame - frame));
    m_frameCount = frame + 1;
    return frame <= kLastFrame;
}

void CGrannyCorpse3d::Render(const C3dMatrix& view)
{
    m_model.Advance(shell::Need<IActorNeighbours>().NowMs());
    if (!m_model.Loaded()) return;
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const C3dMatrix world =
        GrannyModelMatrix(m_modelName, m_facing, {m_position[0], m_position[1], m_position[2]});
    C3dMatrix inverse;
    inverse.SetInverse(view);
    C3dVector light;
    light.Transform(kLightPoint, inverse);
    light.Normalize();
    const uint8_t alpha = m_alpha;
    m_model.Draw(*renderer, world, view, light, [alpha](float lit) { return GrannyGrey(lit, 100, 155, alpha); });
}
