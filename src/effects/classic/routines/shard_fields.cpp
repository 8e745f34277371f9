#include "effects/classic/routines/shard_fields.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/reduced_effects.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/classic/routines/spike_walls.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"

namespace qvn {

namespace {

// A ground shard that also keeps its alpha and moves back 30 frames before
// its end.
constexpr uint32_t kSpikeFlags = 0x3;
// Sorted by the mean depth of the first two vertices.
constexpr int kSortByFirstEdge = 0x200;

const std::string kStone = "effect\\stone.bmp";
const std::string kIce = "effect\\ice.tga";

// The trail's step along its heading, and how near the target it stops.
constexpr float kTrailStep = 2, kArrival = 2.5f;
constexpr int kTrailEvery = 3;
// The effect's lifetime the trio stands, and the spikes' extra life.
constexpr int kTrioLifetime = 1000, kSpikeFieldExtraLife = 50;
// The waves of ice: on multiples of 29 above 30 and at most 150, all
// ending at frame 215.
constexpr int kWaveEvery = 29, kWaveAfter = 30, kWaveUntil = 150, kWavesEnd = 215;

} // namespace

bool RimeLancerTrail(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) {
        SoundCue(effect, "effect\\EF_RimeLancer.wav");
        const float facing = AngleToPoint(effect.m_pos.x, effect.m_pos.z, effect.m_targetPos.x, effect.m_targetPos.z);
        effect.m_targetDir = Turned({0, 0, kTrailStep}, AngleOnly(-facing));
        effect.m_headPos = effect.m_headPos - effect.m_targetDir;
    }
    if (effect.m_flag != 0) return true;
    if (routine::EveryNthFrame(effect, kTrailEvery)) {
        // This frame's stone is the last one.
        if (routine::GroundDistance(effect.m_pos, effect.m_targetPos) <= kArrival) effect.m_flag = 1;
        Shard s{};
        s.lifetime = 40;
        s.offset = C3dVector{0, 20, 0} + effect.m_headPos;
        s.size = float(60 + Roll(40)) / 100;
        s.height = 10;
        s.angle = float(Roll(360));
        s.pitch = float(75 + Roll(30));
        s.speed = 3;
        s.speedAccel = -2 * s.speed / float(s.lifetime);
        s.stopAge = 6;
        GroundShard(effect, s, kStone);
    }
    effect.m_headPos = effect.m_headPos - effect.m_targetDir;
    return true;
}

bool StoneTrio(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    static constexpr C3dVector kPlaces[] = {{0, 40, -12}, {12, 40, 6}, {-12, 40, 6}};
    effect.m_lifetime = kTrioLifetime;
    for (int i = 0; i < 3; ++i) {
        Shard s{};
        s.lifetime = kTrioLifetime;
        s.offset = kPlaces[i];
        s.size = 0.9f;
        s.height = 25;
        s.angle = float(720 - 120 * i);
        s.pitch = 75;
        s.speed = 3.5f;
        s.speedAccel = 0.001f;
        s.stopAge = 10;
        GroundShard(effect, s, kStone).m_renderFlags |= kSortByFirstEdge;
    }
    return true;
}

bool EarthSpikeField(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\wizard_earthspike.wav");
    shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, 0, 0, 0);
    effect.m_lifetime += kSpikeFieldExtraLife;
    for (int z = -10; z <= 10; z += 5) {
        for (int x = -10; x <= 10; x += 5) {
            Shard s{};
            s.lifetime = Roll(30) + effect.m_lifetime - 10;
            s.offset = {float(x), 10, float(z)};
            s.size = float(300 + Roll(50)) / 100;
            s.height = float(1 + Roll(60)) / 10.0f + 9;
            s.angle = float(Roll(360));
            s.pitch = float(80 + Roll(20));
            s.speed = 1;
            s.speedAccel = 0.01f;
            s.stopAge = 14;
            CEffectPrim& spike = GroundShard(effect, s, kStone);
            spike.m_flags = kSpikeFlags;
            // At age 11 it turns back and sinks a little, then stands.
            spike.m_changeFrame = 11;
            spike.m_nextSpeed = -1.2f;
            spike.m_nextSpeedAccel = 0;
            spike.m_nextVelocity = {0, -1, 0};
            spike.m_nextAccel = {0, -0.01f, 0};
            // The spikes keep their alpha to the end: no fade.
            spike.m_fadeOutFrame = -1;
        }
    }
    return true;
}

bool GaleSweep(CQvnEffect& effect, int)
{
    const int frame = effect.m_frame;
    if (frame == 0) SoundCue(effect, "effect\\wizard_galesweep.wav");
    if (g_reducedEffects == 0 && frame > kWaveAfter && frame <= kWaveUntil && frame % kWaveEvery == 0) {
        for (int n = 0; n < 2; ++n) {
            Shard s{};
            s.lifetime = kWavesEnd - frame;
            const int e = Roll(360);
            const float h = float(3 + Roll(25));
            s.offset = {SinDeg(e) * h, 20, -CosDeg(e) * h};
            s.size = float(400 + Roll(100)) / 100;
            s.height = 20;
            s.angle = float(Roll(360));
            s.pitch = 100;
            s.speed = 1.5f;
            s.speedAccel = 0;
            s.stopAge = 3;
            s.alpha = 250;
            GroundShard(effect, s, kIce);
        }
    }
    return effect.ProcessStrAnimation(0, -80, 0);
}

} // namespace qvn
