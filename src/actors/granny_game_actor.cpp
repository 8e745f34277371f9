/*
 * Drives a skinned model through an actor's life: SetJobLook loads the model and picks a drawing
 * mode, SetAction swaps the animation, OnProcess runs the state and the turning, and Render moves
 * the clock, draws and registers the pick box. The controls in m_controls belong to the model's
 * current instance, so they are freed before that instance is replaced. SetJobLook has to come
 * before SetAction, because without a loaded instance Play returns null. ProcessMotion and
 * AdvanceClock can both end an attack, and m_animIndex tells them whether it is still playing.
 */
#include "actors/granny_game_actor.h"

#include <algorithm>
#include <iterator>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/sprite_draw_neighbours.h"
#include "files/formats/emblem_res.h"
#include "files/formats/gr2_res.h"
#include "files/pixel_kind.h"
#include "files/reader_textures.h"
#include "render/renderer.h"

namespace {

constexpr int kAttackAnimation = 2;
constexpr int kAttackState = 2;
constexpr int kPlayOnce = 1;
constexpr int kEffectMesh = 28, kEffectVertex = 64, kMeshEffect = 373;
constexpr int kEmblemMesh = 1;
constexpr float kLargeModelSize = 30.0f;
constexpr float kTurnStep = 6.0f;
constexpr int kTurnDeadZone = 12;
// The scene's light, a point in camera space taken into the world.
const C3dVector kLightPoint{0, -1000, 0};
const uint32_t kNoId = uint32_t(-1);

uint32_t NowMs() { return shell::Need<IActorNeighbours>().NowMs(); }

C3dVector ToWorld(const C3dVector& cameraPoint, const C3dMatrix& view)
{
    C3dMatrix inverse;
    inverse.SetInverse(view);
    C3dVector out;
    out.Transform(cameraPoint, inverse);
    return out;
}

} // namespace

C3dGrannyGameActor::C3dGrannyGameActor(std::string modelName) : m_modelName(std::move(modelName)) {}

C3dGrannyGameActor::~C3dGrannyGameActor()
{
    // Free needs the live instance, so the controls go before m_model is destroyed; the texture is
    // deleted only if one was made and the texture service still exists.
    for (skinned::Control*& control : m_controls) m_model.Free(control);
    if (m_emblemTexture)
        if (IReaderTextures* textures = ReaderTextures()) textures->DeleteTexture(m_emblemTexture);
}

int C3dGrannyGameActor::AnimationOfAction(int action)
{
    switch (action) {
    case 8: return 1;
    case 24: return 5;
    case 32: return 11;
    case 40: return 12;
    case 48: return 4;
    case 64: return 3;
    case 80:
    case 88: return 2;
    default: return 0;
    }
}

// Reloads the model for the new job. The controls must be freed before Load, which drops the
// instance they belong to and would leave the pointers dangling. The job then decides the mode:
// the two large jobs, the guild flag, or normal.
void C3dGrannyGameActor::SetJobLook(int job, int sex, int)
{
    SetJob(job);
    SetSex(sex);
    // A new instance: the old one's controls go with it.
    for (skinned::Control*& control : m_controls) m_model.Free(control);
    m_model.Load(m_modelName, NowMs());
    if (job == kLargeJobs[0] || job == kLargeJobs[1]) {
        m_grannyMode = kLarge;
        // The radii are written to the shared resource, not to this instance, so other users of
        // the same model see them too.
        if (C3dGrannyModelRes* res = m_model.Res()) res->m_radius1 = res->m_radius2 = kLargeModelSize;
    } else if (job == kGuildFlagJob) {
        m_grannyMode = kGuildFlag;
        m_emblemName = shell::Need<IGameActorNeighbours>().MakeEmblemFileName(m_guildId, m_emblemVersion);
        RequestEmblemIfMissing();
    } else {
        m_grannyMode = kNormal;
    }
}

// Frees the controls of all animations first, so the one started here is the only one this actor
// holds. Action 80, for example, maps to index 2, which becomes both the state and the playing
// animation.
void C3dGrannyGameActor::SetAction(int action, int, int playMode)
{
    const int index = AnimationOfAction(action);
    m_state = index;
    m_animIndex = index;
    for (skinned::Control*& control : m_controls) m_model.Free(control);
    m_model.ResetAnimClock();
    // A loop count of 0 means endless, and DurationLeft then reports a very large value, so a
    // looping attack is not ended by the duration tests below.
    m_controls[index] = m_model.Play(index, nullptr, playMode == kPlayOnce ? 1 : 0);
}

// Changes the playing index but leaves m_state and the attack's control alone. Since callers test
// m_animIndex first, an attack that has ended starts the stand once and not on each later frame.
// Passing the held control lets Play reactivate it.
void C3dGrannyGameActor::BackToStand()
{
    m_animIndex = 0;
    m_controls[0] = m_model.Play(0, m_controls[0], 0);
}

void C3dGrannyGameActor::AdvanceClock(float divisor, bool endAttack)
{
    // The clock moves first, so the time left is measured at the new clock and an attack ending in
    // this frame is noticed now.
    m_model.Advance(NowMs(), divisor);
    const skinned::Control* attack = m_controls[kAttackAnimation];
    if (endAttack && m_animIndex == kAttackAnimation && attack && m_model.DurationLeft(*attack) <= 0) BackToStand();
}

void C3dGrannyGameActor::ProcessMotion()
{
    m_holdMotion = m_state != kAttackState;
    // The negated comparisons also send a NaN factor back here, and the lower bound keeps zero out
    // of the division in Advance. A factor of 0.5 turns 20 ms into 2 x 0.02 / 0.5 = 0.08 s of
    // animation. Advance notes the time of the call, so the next Render counts only what passes
    // after it.
    if (m_state != kAttackState || !(m_attackSpeedFactor < 1.0f) || !(m_attackSpeedFactor > 0.0f)) return;
    // A faster attack: an extra clock step at the attack's speed.
    m_model.Advance(NowMs(), m_attackSpeedFactor);
    const skinned::Control* attack = m_controls[kAttackAnimation];
    if (m_animIndex == kAttackAnimation && attack && m_model.DurationLeft(*attack) <= 0) {
        BackToStand();
        // Back at 1 the test above fails, so the extra clock step stops until a new factor below 1
        // is set.
        m_attackSpeedFactor = 1.0f;
    }
}

bool C3dGrannyGameActor::OnProcess()
{
    ProcessMotion();
    ProcessStatusGlows();
    ProcessDelayedMsgs();
    UpdateBalloons();
    // The result is kept until after Turn, which thus works from the rotation as the state step
    // left it.
    const bool keep = ProcessState();
    Turn();
    return keep;
}

// Six degrees per step toward the facing the rotation asks for, the short
// way, until within the dead zone.
void C3dGrannyGameActor::Turn()
{
    if (m_rotation > 360.0f) m_rotation = float(int(m_rotation) % 360);
    // The first step takes the facing directly, so a new actor does not swing round from 0. A
    // rotation of 270 gives -90, which the next step wraps to 270.
    if (m_firstFacing) {
        m_facing = 180.0f - m_rotation;
        m_firstFacing = 0;
        return;
    }
    if (m_facing > 360.0f) m_facing = float(int(m_facing) % 360);
    if (m_facing < 0.0f) m_facing += 360.0f;
    // c is how far the facing lies past its target, in 0..359. With rotation 90 the target is 90:
    // a facing of 0 gives -90 + 360 = 270 and turns up by 6, a facing of 170 gives 80 and turns
    // down by 6. The dead zone covers only the side past the target, so from below the turn goes
    // on until the target is reached.
    int c = int(m_facing - float(int(180.0f - float(int(m_rotation))))) % 360;
    if (c < 0) c += 360;
    if (c > kTurnDeadZone) m_facing += c > 179 ? kTurnStep : -kTurnStep;
}

void C3dGrannyGameActor::Render(const C3dMatrix& view)
{
    // The clock moves even when the next test skips the drawing; Advance itself does nothing
    // without an instance.
    AdvanceClock(1.0f, true);
    if (m_id == kNoId || !m_model.Loaded()) return;
    RenderModel(view, m_grannyMode == kGuildFlag);
}

void C3dGrannyGameActor::RenderModel(const C3dMatrix& view, bool guildFlag)
{
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const C3dVector position{m_position[0], m_position[1], m_position[2]};
    // Models other than flags are drawn two units off in x and z, while the screen point below is
    // projected from the unshifted position.
    const C3dVector placed = guildFlag ? position : C3dVector{position.x - 2, position.y, position.z - 2};
    const C3dMatrix world = GrannyModelMatrix(m_modelName, m_facing, placed);
    float screenX = 0, screenY = 0, rhw = 0;
    renderer->ProjectPoint(position, view, &screenX, &screenY, &rhw);

    GrannyModelInstance::MeshHooks hooks;
    C3dVector light;
    std::function<uint32_t(float)> shade;
    const uint8_t alpha = m_alpha;
    if (guildFlag) {
        light.Transform(renderer->m_viewDir, view);
        shade = [alpha](float lit) { return GrannyGrey(lit, 100, 155, alpha); };
        // Only the emblem mesh is replaced; a null emblem texture makes the draw skip that mesh.
        hooks.texture = [this](int mesh, CTexture* own) { return mesh == kEmblemMesh ? GetEmblemTexture() : own; };
    } else {
        light = ToWorld(kLightPoint, view);
        // Unlit vertices get 127 and fully lit ones 255; the flag's rule above runs from 155 to
        // 255.
        shade = [alpha](float lit) { return GrannyGrey(lit, 128, 255 - 128, alpha); };
        if (GetJob() == kLargeJobs[0])
            hooks.vertices = [this](int mesh, const skinned::VertexPNT332* v, int count) {
                // The vertex at index 64 is read next, so the mesh needs at least 65 vertices.
                if (mesh != kEffectMesh || count <= kEffectVertex) return;
                const float* at = v[kEffectVertex].position;
                LaunchEffect(kMeshEffect, at[0], at[1], at[2], -m_facing);
            };
    }
    m_model.Draw(*renderer, world, view, light, shade, hooks);

    const GrannyScreen screen{renderer->m_focalX, renderer->m_focalY, renderer->m_centerX,
                              renderer->m_centerY, renderer->m_width,  renderer->m_height};
    GrannyScreenRect rect;
    // The camera-space origin taken into the world is the eye's position. Res() is not null here,
    // as Render has checked that the model is loaded. Without a rectangle only the screen position
    // is updated and no pick box is registered.
    if (m_model.Res()->GetScreenRect(rect, screen, view, world, ToWorld({0, 0, 0}, view))) {
        const int box[4] = {int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)};
        RegisterPickBox(box, int(screenX), int(screenY));
    } else {
        SetScreenPos(screenX, screenY);
    }
}

CTexture* C3dGrannyGameActor::GetEmblemTexture()
{
    if (m_emblemTexture) return m_emblemTexture;
    IReaderTextures* textures = ReaderTextures();
    if (!textures) return nullptr;
    constexpr int kSide = CEmblemRes::kSide;
    // Starts at zero, so a missing emblem, or a resource of another type, still yields a texture;
    // it is then kept and the emblem is not looked up again.
    uint32_t pixels[kSide * kSide] = {};
    auto* emblem = m_emblemName.empty()
                       ? nullptr
                       : dynamic_cast<CEmblemRes*>(shell::Need<IActorNeighbours>().GetRes(m_emblemName));
    if (emblem)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = emblem->m_bitmap.GetColor(x, y);
    m_emblemTexture = textures->CreateTextureFromPixels(kSide, kSide, pixels, kPixelArgb1555, false);
    return m_emblemTexture;
}

void C3dGrannyGameActor::MakeCorpse()
{
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->MakeGrannyCorpse(m_position, m_facing, m_modelName);
}
