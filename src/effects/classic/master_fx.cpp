/*
 * Applies one frame of a scripted sequence to the effect's master: sounds, camera shake, turning,
 * flags with their values, tints and last the clip. The frame comes from effect.m_frame, and the
 * functions keep no state of their own; what carries over between frames sits in the master, such
 * as m_fxFlags. A second call for the same frame would therefore turn the master twice.
 */
#include "effects/classic/master_fx.h"

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/str_behaviours.h"
#include "effects/classic/tables/master_fx_sequences.h"
#include "platform/core/project_rand.h"

namespace {

constexpr float kFullTurn = 360;
constexpr int kRandomShade = 255;

void ApplyStep(CRenderObject& master, const MasterFxStep& step, int frame)
{
    if (frame < step.from || frame > step.to) return;
    // With period 4 and phase 1 the step acts on frames 0, 1, 4, 5 and so on.
    if (step.period > 0 && frame % step.period > step.phase) return;
    // Read before the flag is set, because a step without everyFrame writes its value only when it
    // raises the flag itself. Nothing here lowers a flag.
    const bool wasClear = (master.m_fxFlags & step.flag) == 0;
    master.m_fxFlags |= step.flag;
    if (step.target == MasterFxStep::Target::None || frame > step.valueUntil) return;
    if (!wasClear && !step.everyFrame) return;
    // A scale of 2 and an offset of -10 give 6 at frame 8. The byte targets keep the low eight
    // bits, so 256 becomes 0.
    const int value = step.scale * frame + step.offset;
    switch (step.target) {
    case MasterFxStep::Target::Param:
        master.m_fxStep = int16_t(value);
        break;
    case MasterFxStep::Target::FirstByte:
        master.m_shrinkStep = uint8_t(value);
        break;
    case MasterFxStep::Target::SecondByte:
        master.m_growStep = uint8_t(value);
        break;
    case MasterFxStep::Target::None:
        break;
    }
}

void ApplyTint(CRenderObject& master, const MasterTint& tint, int frame)
{
    if (frame < tint.from || frame > tint.to) return;
    switch (tint.form) {
    case MasterTint::Form::Fixed:
        master.SetColor(-1, tint.red, tint.green, tint.blue);
        break;
    case MasterTint::Form::Falling:
        master.SetColor(-1, 205 - frame, 205 - frame, 255);
        break;
    case MasterTint::Form::Blink: {
        // Frames 0 to 2 give 100 and frames 3 to 5 give 250, then it repeats.
        const int grey = frame % 6 > 2 ? 250 : 100;
        master.SetColor(-1, grey, grey, grey);
        break;
    }
    case MasterTint::Form::EvenFrames:
        if (frame % 2 == 0)
            master.SetColor(-1, tint.red, tint.green, tint.blue);
        else
            master.SetColor(-1, 255, 255, 255);
        break;
    case MasterTint::Form::Random: {
        // Drawn in separate statements, since C++ does not fix the order in which call arguments
        // are evaluated.
        const int blue = qv::Rand() % kRandomShade;
        const int green = qv::Rand() % kRandomShade;
        const int red = qv::Rand() % kRandomShade;
        master.SetColor(-1, red, green, blue);
        break;
    }
    }
}

} // namespace

void RunMasterFxSequence(CQvnEffect& effect, const MasterFxSequence& sequence)
{
    // The master must not be null here.
    CRenderObject& master = *effect.m_master;
    const int frame = effect.m_frame;
    PlayCuedWaves(effect, sequence.waves, true);
    if (frame == sequence.shakeAt) ShakeCamera();
    if (frame >= sequence.turnFrom && frame <= sequence.turnTo) {
        master.m_rotation += float(sequence.turnBy);
        // At most one turn is taken off: 350 + 20 becomes 10, while exactly 360 stays.
        if (master.m_rotation > kFullTurn) master.m_rotation -= kFullTurn;
    }
    for (const MasterFxStep& step : sequence.steps) ApplyStep(master, step, frame);
    // Where tints overlap, the later one in the list wins.
    for (const MasterTint& tint : sequence.tints) ApplyTint(master, tint, frame);
    if (sequence.playsClip) effect.ProcessStrAnimation(0, -80, 0);
}
