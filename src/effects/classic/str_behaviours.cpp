/*
 * Runs one frame of a clip-driven effect from its cue. PlayStrCue first sounds the waves cued for
 * m_frame, then asks for a shake if one is due, and last advances the clip, whose result it
 * returns except for looping cues. Waves go first, and a cue with moveToMaster may change m_pos
 * before the clip step.
 */
#include "effects/classic/str_behaviours.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kFireHitKind = 3;
constexpr int kOneIn = 12;

C3dVector MasterPosition(const CRenderObject& master)
{
    return {master.m_position[0], master.m_position[1], master.m_position[2]};
}

// A wave at the effect's position, relative to the player, `height` above.
void PlayWaveHere(const CQvnEffect& effect, const std::string& name, float height)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    const C3dVector player = game.PlayerPosition();
    // Only x and z are taken relative to the player; the height goes through as given.
    game.PlayWave(name, effect.m_pos.x - player.x, height, effect.m_pos.z - player.z);
}

void PlayWaves(CQvnEffect& effect, const StrCue& cue)
{
    const int frame = effect.m_frame;
    switch (cue.special) {
    case StrCue::Special::FireHitWave:
        if (frame == 0) PlayWaveHere(effect, shell::Need<IClassicEffectGame>().HitWaveName(kFireHitKind), 0);
        return;
    case StrCue::Special::OneInTwelve:
        // The roll happens on frame 0 alone and later frames return here, so only waves cued for
        // frame 0 can sound.
        if (frame != 0 || qv::Rand() % kOneIn != 0) return;
        break;
    case StrCue::Special::AtListener:
        for (const StrWave& wave : cue.waves)
            if (wave.frame == frame) shell::Need<IClassicEffectGame>().PlayWave(wave.name, 0, 0, 0);
        return;
    default:
        break;
    }
    PlayCuedWaves(effect, cue.waves, cue.moveToMaster);
}

void ShakeAtCuedFrames(const CQvnEffect& effect, const StrCue& cue)
{
    const int frame = effect.m_frame;
    // The modulo counts from frame 0, not from shakeFrom: 7 to 20 every 5 shakes at 10, 15 and 20.
    // shakeEvery must be nonzero if the range can be reached.
    if (frame >= cue.shakeFrom && frame <= cue.shakeTo && frame % cue.shakeEvery == 0) ShakeCamera();
}

// The clip over the target point: the master stands there for the step.
bool StepAtTarget(CQvnEffect& effect, float offsetY)
{
    CRenderObject& master = *effect.m_master;
    // m_targetDir holds the master's real position during the step, so its former value is lost
    // and the step must leave it alone.
    effect.m_targetDir = MasterPosition(master);
    master.m_position[0] = effect.m_targetPos.x;
    master.m_position[1] = effect.m_targetPos.y;
    master.m_position[2] = effect.m_targetPos.z;
    const bool playing = effect.ProcessStrAnimation(0, offsetY, 0);
    master.m_position[0] = effect.m_targetDir.x;
    master.m_position[1] = effect.m_targetDir.y;
    master.m_position[2] = effect.m_targetDir.z;
    return playing;
}

} // namespace

void PlayCuedWaves(CQvnEffect& effect, std::span<const StrWave> waves, bool moveToMaster)
{
    for (const StrWave& wave : waves) {
        if (wave.frame != effect.m_frame) continue;
        if (moveToMaster && effect.m_master) effect.m_pos = MasterPosition(*effect.m_master);
        PlayWaveHere(effect, wave.name, wave.height);
    }
}

void ShakeCamera() { shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, 0, 0, 0); }

bool PlayStrCue(CQvnEffect& effect, const StrCue& cue)
{
    PlayWaves(effect, cue);
    ShakeAtCuedFrames(effect, cue);
    switch (cue.special) {
    case StrCue::Special::AtTarget:
        // Without a master the result is false and no step runs.
        return effect.m_master && StepAtTarget(effect, cue.offsetY);
    case StrCue::Special::Looping:
        if (!effect.ProcessStrAnimation(0, cue.offsetY, 0)) effect.RewindStrAnimation();
        return true;
    default:
        return effect.ProcessStrAnimation(0, cue.offsetY, 0);
    }
}
