/*
 * Runs effects that act on the master, the sound or the game mode and launch no primitive of their
 * own. The two after-image entries share one helper and differ only in tint and period, while the
 * other two act on frame 0 alone. The helper stores its tint in the effect's position, so that
 * field holds no place while it runs.
 */
#include "effects/classic/routines/sound_line_after_images.h"

#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/copy_routines.h"
#include "effects/classic/str_behaviours.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/log.h"
#include "shell/log_once.h"

namespace {

// The frame at which the count starts again, so the period goes on.
constexpr int kRestartFrame = 9998;
constexpr int kLoggedIds = 2000;

constexpr StrWave kMagicRodWave[] = {{0, "effect\\sage_magic rod.wav"}};

void AfterImages(CQvnEffect& effect, int red, int green, int blue, int period)
{
    effect.m_pos = {float(red), float(green), float(blue)};
    if (effect.m_master) effect.m_master->SetColor(-1, red, green, blue);
    // The reset comes before the period test, so the restart step itself leaves a copy: with
    // period 20 the copy of frame 9980 is followed by one 18 steps later.
    if (effect.m_frame == kRestartFrame) effect.m_frame = 0;
    if (effect.m_frame % period != 0) return;
    if (qvn::TintedAfterImage(effect, int(effect.m_pos.x), int(effect.m_pos.y), int(effect.m_pos.z))) return;
    static LogOnce reported(kLoggedIds);
    if (reported.First(effect.m_effectId))
        platform::LogLine("effect " + std::to_string(effect.m_effectId) +
                          ": after-images copy only a player character; this master gets none");
}

} // namespace

void PlayMagicRodSound(CQvnEffect& effect) { PlayCuedWaves(effect, kMagicRodWave, true); }

void SayRandomLine(CQvnEffect& effect, int kind)
{
    if (effect.m_frame != 0) return;
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    const CRenderObject* master = effect.m_master;
    if (!master || master->m_isPc != 1 || master->m_id != game.OwnAccountId()) return;
    game.SendModeMsg(IClassicEffectGame::kCannedLine, kind, 0, 0);
}

void ProcessBlueAfterImages(CQvnEffect& effect) { AfterImages(effect, 155, 155, 255, 20); }

void ProcessPaleAfterImages(CQvnEffect& effect) { AfterImages(effect, 225, 225, 255, 10); }
