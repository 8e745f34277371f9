/*
 * Runs effects described by data: the effect id selects a row from a sorted table, and the row's
 * blocks run in order at every step. A block first checks its frame window, then does one thing to
 * the effect or its master, such as a sound, a tint, a flag, a turn, a clip step or a routine
 * call. A block that returns false ends the effect, and the blocks after it do not run. The flags
 * live on the master and OnProcess clears them once it was drawn, so blocks set them again on
 * later frames.
 */
#include "effects/classic/recipe_blocks.h"

#include <algorithm>

#include "actors/game_actor.h"
#include "actors/pc_copies.h"
#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/str_behaviours.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/project_rand.h"
#include "shell/math/math3d.h"

namespace {

using Op = RecipeBlock::Op;
using Field = RecipeBlock::Field;

constexpr float kFullTurn = 360;
constexpr int kShade = 256;
// The falling sound: 5 above the master at frame 0, one lower each frame,
// and 50 below it after frame 50.
constexpr int kDropLastFrame = 50;
constexpr float kDropFloor = -50;
// The flying kick: action state and motion at frame 5, standing at 35.
constexpr int kKickFrom = 5, kKickUntil = 35;
constexpr int kKickState = 27, kStandState = 2;
// A player character's first health bit keeps its colour.
constexpr uint32_t kHealthBit = 0x1;
// The look-alike beside the master: 5 behind its facing, grey, alpha 100.
constexpr float kCopyDistance = 5;

// Both ends of the window count. The phase comes from the effect's frame, not from the window's
// start: with from 10, period 4 and phases 0 to 1, frame 10 has phase 2 and is skipped, while 12
// and 13 run.
bool InFrames(const RecipeBlock& block, int frame)
{
    if (frame < block.from || frame > block.to) return false;
    if (block.period <= 0) return true;
    const int phase = frame % block.period;
    return phase >= block.phaseLo && phase <= block.phaseHi;
}

// A master that is not a game actor reports no health bits.
uint32_t HealthState(const CRenderObject& master)
{
    const auto* actor = dynamic_cast<const CGameActor*>(&master);
    return actor ? actor->m_healthState : 0;
}

C3dVector MasterPosition(const CRenderObject& master)
{
    return {master.m_position[0], master.m_position[1], master.m_position[2]};
}

void PlayAtEffect(const CQvnEffect& effect, const char* name, float height)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    const C3dVector player = game.PlayerPosition();
    game.PlayWave(name, effect.m_pos.x - player.x, height, effect.m_pos.z - player.z);
}

void SetBitsWhenClear(CRenderObject& master, uint32_t bits) { master.m_fxFlags |= bits; }

// The byte fields keep only the low eight bits, so 300 is stored as 44; Param is a signed 16-bit
// value and can hold negatives.
void WriteField(CRenderObject& master, Field field, int value)
{
    switch (field) {
    case Field::None:
        break;
    case Field::First:
        master.m_shrinkStep = uint8_t(value);
        break;
    case Field::Third:
        master.m_fxThird = uint8_t(value);
        break;
    case Field::Fourth:
        master.m_fxFourth = uint8_t(value);
        break;
    case Field::Fifth:
        master.m_fxFifth = uint8_t(value);
        break;
    case Field::Param:
        master.m_fxStep = int16_t(value);
        break;
    }
}

// Integer arithmetic, cut toward zero: scale 3, offset 10 and divisor 2 at frame 5 give 25 / 2 =
// 12. A zero divisor counts as 1.
int MarkValue(const RecipeBlock& block, int frame)
{
    return (block.scale * frame + block.offset) / (block.divisor == 0 ? 1 : block.divisor);
}

void Spin(CRenderObject& master, const RecipeBlock& block, int frame)
{
    // The mask holds one bit per action state, and zero allows every state. The range test keeps
    // the shift within 32 bits.
    if (block.spinStates != 0) {
        const int state = master.m_state;
        if (state < 0 || state >= 32 || (block.spinStates & (1u << state)) == 0) return;
    }
    int step = 0;
    // The first band whose limit lies above the frame wins, so limits must ascend. With bands {10,
    // 4} and {20, 8}, frame 9 turns by 4, frame 10 by 8, and frame 20 not at all.
    for (int i = 0; i < block.bandCount && i < 8; ++i)
        if (frame < block.bands[i][0]) {
            step = block.bands[i][1];
            break;
        }
    master.m_rotation += float(step);
    // wrapAtFull decides whether exactly 360 becomes 0 or stays. Only one turn is taken off, and
    // negative angles are not wrapped.
    if (block.wrapAtFull ? master.m_rotation >= kFullTurn : master.m_rotation > kFullTurn) master.m_rotation -= kFullTurn;
}

// An unknown routine index does nothing and lets the effect go on. The counter handed to the
// routine depends on the loop kind: a level loop alternates, so level 3 passes 0, 1, 0; a slot
// loop passes loopFirst to loopLast inclusive; otherwise it is 0.
bool Call(CQvnEffect& effect, const RecipeBlock& block)
{
    const auto routines = RecipeRoutines();
    if (block.routine < 0 || size_t(block.routine) >= routines.size()) return true;
    const RecipeRoutine& routine = routines[size_t(block.routine)];
    bool goesOn = true;
    // A false result is remembered but does not cut the remaining runs short.
    auto once = [&](int counter) {
        for (int n = 0; n < block.repeat; ++n)
            if (!routine.run(effect, block, counter)) goesOn = false;
    };
    if (block.levelLoop) {
        for (int i = 0; i < effect.m_level; ++i) once(i % 2);
    } else if (block.loopSlot >= 0 && block.loopStep > 0) {
        for (int i = block.loopFirst; i <= block.loopLast; i += block.loopStep) once(i);
    } else {
        once(0);
    }
    // A false result ends the effect only when both the routine and the block allow it.
    return goesOn || !(routine.ends && block.ends);
}

// A look-alike of a player-character master, placed beside it and handed
// to the world.
void HalluCopy(const CQvnEffect& effect)
{
    const auto* pc = dynamic_cast<const CPc*>(effect.m_master);
    if (!pc) return;
    auto copy = std::make_unique<CHalluPC2>(*pc);
    // The facing is cut to whole degrees before the offset is worked out; at facing 0 the copy
    // stands 5 further along z.
    const int facing = int(pc->m_rotation);
    copy->m_position[0] = pc->m_position[0] - kCopyDistance * SinDeg(facing);
    copy->m_position[1] = pc->m_position[1];
    copy->m_position[2] = pc->m_position[2] + kCopyDistance * CosDeg(facing);
    copy->SetColor(100, 192, 192, 192);
    // Ownership passes to the world only if it accepts the copy; otherwise the unique_ptr deletes
    // it.
    if (shell::Need<IClassicEffectGame>().AddWorldObject(copy.get())) copy.release();
}

} // namespace

bool RunRecipeBlock(CQvnEffect& effect, const RecipeBlock& block)
{
    const int frame = effect.m_frame;
    // Outside its window, or without a master, a block does nothing and the effect continues.
    if (!InFrames(block, frame) || !effect.m_master) return true;
    CRenderObject& master = *effect.m_master;
    switch (block.op) {
    case Op::Cue:
        effect.m_pos = MasterPosition(master);
        PlayAtEffect(effect, block.text, block.value);
        break;
    case Op::CueWithoutFollow:
        // Plays from the effect's last stored position, even if the master has moved since.
        PlayAtEffect(effect, block.text, block.value);
        break;
    case Op::ListenerCue:
        shell::Need<IClassicEffectGame>().PlayWave(block.text, 0, 0, 0);
        break;
    case Op::DropCue:
        effect.m_pos = MasterPosition(master);
        // The height runs from 5 at frame 0 to -45 at frame 50, then jumps to -50.
        shell::Need<IClassicEffectGame>().PlayWave(block.text, 0, frame <= kDropLastFrame ? float(5 - frame) : kDropFloor,
                                                    0);
        break;
    case Op::Follow:
        effect.m_pos = MasterPosition(master);
        break;
    case Op::MarkedTint:
        SetBitsWhenClear(master, 0x1);
        master.SetColor(-1, block.r, block.g, block.b);
        break;
    case Op::Tint:
        master.SetColor(-1, block.r, block.g, block.b);
        break;
    case Op::Restore:
        master.SetColor(-1, 255, 255, 255);
        break;
    case Op::SetBits:
        SetBitsWhenClear(master, block.bit);
        break;
    case Op::Blink:
        if (block.plus8) SetBitsWhenClear(master, 0x8);
        if (frame % 2 == 0) {
            SetBitsWhenClear(master, 0x1);
            master.SetColor(-1, block.r, block.g, block.b);
        } else {
            master.SetColor(-1, 255, 255, 255);
        }
        break;
    case Op::RandomTint: {
        // Separate statements fix the draw order as blue, green, red; drawing inside the call's
        // arguments would leave it unspecified.
        const int blue = qv::Rand() % kShade;
        const int green = qv::Rand() % kShade;
        const int red = qv::Rand() % kShade;
        master.SetColor(-1, red, green, blue);
        break;
    }
    case Op::Mark:
        // The first block to set the bit keeps its value until the flags are cleared; Force
        // overwrites it regardless.
        if ((master.m_fxFlags & block.bit) != 0) break;
        master.m_fxFlags |= block.bit;
        WriteField(master, block.field, MarkValue(block, frame));
        break;
    case Op::Force:
        master.m_fxFlags |= block.bit;
        WriteField(master, block.field, MarkValue(block, frame));
        break;
    case Op::Spin:
        Spin(master, block, frame);
        break;
    case Op::Shake:
        shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, intptr_t(block.value), 0, 0);
        break;
    case Op::StrStep:
        // A new pass sets m_frame back to 0, and the blocks after this one in the row already see
        // that value.
        if (!effect.ProcessStrAnimation(0, block.value, 0) && block.ends) return false;
        break;
    case Op::Call:
        return Call(effect, block);
    case Op::Case:
        return !block.run || block.run(effect);
    case Op::MasterMessage:
        master.SendMsg(nullptr, int(block.value), intptr_t(int64_t(block.args[0])), intptr_t(int64_t(block.args[1])),
                       intptr_t(int64_t(block.args[2])), intptr_t(int64_t(block.args[3])));
        break;
    case Op::KickMotion:
        if (frame == kKickFrom) {
            master.m_state = kKickState;
            master.SetMotionSequence(96, 5, 5, 96, 5, 1, 25, 0);
        } else if (frame == kKickUntil && master.m_state == kKickState) {
            // Stands the master up only if it is still in the kick state, so a state set in the
            // meantime survives.
            master.m_state = kStandState;
        }
        break;
    case Op::LockedTint:
        if (master.m_isPc != 0 && (HealthState(master) & kHealthBit) != 0) {
            master.m_colorLocked = 1;
            master.SetColor(-1, block.r, block.g, block.b);
        }
        break;
    case Op::HalluCopy:
        HalluCopy(effect);
        break;
    }
    return true;
}

// An id without a row returns true, so the effect just counts its frames until its lifetime ends.
bool RunRecipe(CQvnEffect& effect)
{
    const RecipeRow* row = FindRecipe(effect.m_effectId);
    if (!row) return true;
    for (const RecipeBlock& block : row->blocks)
        if (!RunRecipeBlock(effect, block)) return false;
    return true;
}

const RecipeRow* FindRecipe(int effectId)
{
    const auto rows = RecipeRows();
    // The binary search needs the rows sorted by ascending effect id; an id between two rows lands
    // on the next one, hence the equality test below.
    const auto found = std::lower_bound(rows.begin(), rows.end(), effectId,
                                        [](const RecipeRow& row, int id) { return row.effectId < id; });
    return found != rows.end() && found->effectId == effectId ? &*found : nullptr;
}
