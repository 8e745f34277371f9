// The master's draw-effect sequences, each transcribed once from the
// effect list.
#include "effects/classic/tables/master_fx_sequences.h"

namespace {

using Target = MasterFxStep::Target;
using Form = MasterTint::Form;

// With no window given, a step runs from frame 0 to INT_MAX, so the bit is asked for as long as
// the effect lasts. Target::None means no value goes with it.
constexpr MasterFxStep kFlag8[] = {{.flag = 0x8}};
constexpr MasterFxStep kFlag4[] = {{.flag = 0x4}};
constexpr MasterFxStep kFlag2[] = {{.flag = 0x2}};
constexpr MasterFxStep kFlag200[] = {{.flag = 0x200}};
// Two steps, so that each bit is tested and set on its own.
constexpr MasterFxStep kFlags1And8[] = {{.flag = 0x1}, {.flag = 0x8}};
// Both ends count, which makes 31 frames. Effect 380 pairs this with kRandomTint30To60, so the two
// windows have to change together.
constexpr MasterFxStep kFlag1From30To60[] = {{.from = 30, .to = 60, .flag = 0x1}};
constexpr MasterFxStep kFlag1From40To70[] = {{.from = 40, .to = 70, .flag = 0x1}};
// Frames 30..50 whose remainder by 10 is at most 4.
constexpr MasterFxStep kFlag1Blinking[] = {{.from = 30, .to = 50, .flag = 0x1, .period = 10, .phase = 4}};
// Ends at 29 like kBlinkTint, so effect 392 stops asking for the bit and the colour at the same
// frame.
constexpr MasterFxStep kFlag8To29[] = {{.to = 29, .flag = 0x8}};
// The offset cancels the start frame, so the value counts from 0 at frame 17 to 33 at frame 50.
constexpr MasterFxStep kSquash[] = {{.from = 17, .to = 50, .flag = 0x20, .target = Target::Param, .offset = -17}};
// The value is twice the frame: 0, 2, 4 and so on up to 34 at frame 17.
constexpr MasterFxStep kSpinFast[] = {{.to = 17, .flag = 0x40, .target = Target::Param, .scale = 2}};
constexpr MasterFxStep kHop[] = {{.from = 30, .flag = 0x80, .target = Target::Param, .offset = -30}};
// The value follows the frame up to 14. From frame 15 the step can still set the bit but no longer
// writes a value.
constexpr MasterFxStep kFlash[] = {{.flag = 0x100, .target = Target::Param, .valueUntil = 14}};
constexpr MasterFxStep kShrink[] = {{.flag = 0x10, .target = Target::FirstByte, .valueUntil = 45}};
// A scale of 0 drops the frame from the sum, so 45 is written from the first frame: the value
// kShrink only reaches at frame 45.
constexpr MasterFxStep kShrunk[] = {{.flag = 0x10, .target = Target::FirstByte, .scale = 0, .offset = 45, .valueUntil = 45}};
constexpr MasterFxStep kGrow[] = {{.flag = 0x400, .target = Target::SecondByte, .valueUntil = 45}};
constexpr MasterFxStep kGrown[] = {{.flag = 0x400, .target = Target::SecondByte, .scale = 0, .offset = 45, .valueUntil = 45}};
// The value is 0 at frame 30 and grows by one a frame. Without everyFrame it would be written only
// in frames that find the bit clear.
constexpr MasterFxStep kSpread[] = {{.from = 30, .flag = 0x1000, .target = Target::Param, .offset = -30, .everyFrame = true}};
constexpr MasterFxStep kJitter[] = {{.flag = 0x2000, .target = Target::Param}};
// The value starts at 50 and stops at 199, written at frame 149.
constexpr MasterFxStep kAfterImage[] = {{.flag = 0x800, .target = Target::Param, .offset = 50, .valueUntil = 149}};
// The offset is one short of the start frame, so the first value is 1, not 0.
constexpr MasterFxStep kDodgeStep[] = {{.from = 36, .flag = 0x10000, .target = Target::Param, .offset = -35}};
constexpr MasterFxStep kSpin[] = {{.from = 14, .to = 49, .flag = 0x40, .target = Target::Param, .offset = -14}};

// The spark burst's orange flash, the spreading rings' marks and colours.
constexpr MasterFxStep kFlag8From10To20[] = {{.from = 10, .to = 20, .flag = 0x8}};
// The 0x1000 value grows with the frame and has no end, while the other two bits stop at frame 30
// together with the tints used beside them.
constexpr MasterFxStep kRingMarks[] = {{.flag = 0x1000, .target = Target::Param, .everyFrame = true},
                                       {.to = 30, .flag = 0x1},
                                       {.to = 30, .flag = 0x8}};
// The even frames 6..40.
constexpr MasterFxStep kFlag1EvenFrom6To40[] = {{.from = 6, .to = 40, .flag = 0x1, .period = 2, .phase = 0}};
// Frames 10..34 whose remainder by 4 is at most 1.
constexpr MasterFxStep kRingFlicker[] = {{.from = 10, .to = 34, .flag = 0x1, .period = 4, .phase = 1},
                                         {.from = 10, .to = 34, .flag = 0x8, .period = 4, .phase = 1}};

constexpr MasterTint kPinkTint[] = {{.red = 255, .green = 89, .blue = 182}};
// Red and green are 205 less the frame, so ending at 200 leaves them at 5 and keeps them from
// going below zero.
constexpr MasterTint kFallingTint[] = {{.to = 200, .form = Form::Falling}};
constexpr MasterTint kRandomTint30To60[] = {{.from = 30, .to = 60, .form = Form::Random}};
constexpr MasterTint kRandomTintTo60[] = {{.to = 60, .form = Form::Random}};
constexpr MasterTint kAmberTint[] = {{.from = 40, .to = 70, .red = 200, .green = 150, .blue = 50}};
// Frames 0 to 2 give 100 grey, 3 to 5 give 250, and so on; the last bright run is 27 to 29.
constexpr MasterTint kBlinkTint[] = {{.to = 29, .form = Form::Blink}};

constexpr MasterTint kOrangeTint10To20[] = {{.from = 10, .to = 20, .red = 255, .green = 120, .blue = 50}};
constexpr MasterTint kBlueBlink6To40[] = {{.from = 6, .to = 40, .form = Form::EvenFrames, .red = 0, .green = 0, .blue = 255}};
constexpr MasterTint kBlueTintTo30[] = {{.to = 30, .red = 0, .green = 0, .blue = 255}};
constexpr MasterTint kRedTintTo30[] = {{.to = 30, .red = 255, .green = 0, .blue = 0}};
constexpr MasterTint kYellowTintTo30[] = {{.to = 30, .red = 255, .green = 255, .blue = 0}};
constexpr MasterTint kBrownTintTo30[] = {{.to = 30, .red = 80, .green = 40, .blue = 0}};

constexpr StrWave kMagicCrashWaves[] = {{25, "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav"}};
constexpr StrWave kProvokeWaves[] = {{25, "effect\\brasteil_provoke.wav"}};
constexpr StrWave kKyrieWaves[] = {{0, "effect\\kyrie_guard.wav"}};
constexpr StrWave kDownStrikeWaves[] = {{5, "effect\\T_\xb3\xbb\xb7\xc1\xc2\xef\xb1\xe2.wav"}};
constexpr StrWave kHitWaves[] = {{17, "effect\\EF_hit2.wav"}, {25, "effect\\EF_hit4.wav"}};
// The literal is split before the 2 because a hex escape takes every hex digit that follows;
// joined, the digit would become part of the escape.
constexpr StrWave kDodgeWaves[] = {{30, "effect\\T_\xc8\xb8\xc7\xc7" "2.wav"}};
constexpr StrWave kTurnKickWaves[] = {{5, "effect\\T_\xb5\xb9\xb7\xc1\xc2\xf7\xb1\xe2.wav"}};

// The rows are not in id order (376 follows 474), so they can only be searched one by one. Each
// span points into the arrays above, which live as long as the program, and several rows may share
// one array.
constexpr MasterFxSequence kSequences[] = {
    {.effectId = 375, .steps = kFlag8},
    {.effectId = 379, .tints = kFallingTint},
    {.effectId = 380, .waves = kMagicCrashWaves, .steps = kFlag1From30To60, .tints = kRandomTint30To60, .shakeAt = 30},
    {.effectId = 382, .steps = kFlag4},
    {.effectId = 385, .steps = kFlag1From40To70, .tints = kAmberTint},
    {.effectId = 387, .steps = kFlag1Blinking, .shakeAt = 30, .turnFrom = 30, .turnTo = 54, .turnBy = 30},
    {.effectId = 392, .waves = kKyrieWaves, .steps = kFlag8To29, .tints = kBlinkTint, .playsClip = true},
    {.effectId = 396, .steps = kFlags1And8, .tints = kPinkTint},
    {.effectId = 403, .waves = kProvokeWaves, .tints = kRandomTintTo60},
    {.effectId = 413, .waves = kDownStrikeWaves, .steps = kSquash},
    {.effectId = 414, .steps = kSpinFast},
    {.effectId = 415, .waves = kHitWaves, .steps = kHop},
    {.effectId = 417, .steps = kFlash},
    {.effectId = 419, .steps = kFlag200},
    {.effectId = 420, .steps = kShrink},
    {.effectId = 421, .steps = kShrunk},
    {.effectId = 422, .steps = kGrow},
    {.effectId = 423, .steps = kGrown},
    {.effectId = 425, .steps = kSpread},
    {.effectId = 426, .steps = kJitter},
    {.effectId = 427, .steps = kAfterImage},
    {.effectId = 445, .waves = kDodgeWaves, .steps = kDodgeStep},
    {.effectId = 458, .steps = kJitter},
    {.effectId = 466, .waves = kTurnKickWaves, .steps = kSpin},
    {.effectId = 474, .steps = kFlag2},
    {.effectId = 376, .steps = kFlag8From10To20, .tints = kOrangeTint10To20},
    {.effectId = 799, .steps = kFlag1EvenFrom6To40, .tints = kBlueBlink6To40},
    {.effectId = 886, .steps = kRingMarks, .tints = kBlueTintTo30},
    {.effectId = 934, .steps = kRingFlicker},
    {.effectId = 936, .steps = kRingMarks, .tints = kRedTintTo30},
    {.effectId = 937, .steps = kRingMarks, .tints = kYellowTintTo30},
    {.effectId = 938, .steps = kRingMarks, .tints = kBrownTintTo30},
};

} // namespace

// The result points into the static table, so it stays valid and must not be freed.
const MasterFxSequence* FindMasterFxSequence(int effectId)
{
    // The first matching row wins; a second row with the same id would never be reached.
    for (const MasterFxSequence& sequence : kSequences)
        if (sequence.effectId == effectId) return &sequence;
    return nullptr;
}
