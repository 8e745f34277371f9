/*
 * Maps effect ids to what they do in one processed frame. BandCase finds the id's row in a sorted
 * table and hands back its function, which the caller runs with the effect. A case mostly calls
 * launchers with fixed textures and variants; some also cue a wave through Cue or run the master's
 * tint sequence through MasterFx. The cases keep no state of their own, so whatever must last
 * between frames lives in the effect or in what was launched.
 */
#include "effects/classic/routines/band_cases.h"

#include <algorithm>

#include "effects/classic/master_fx.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/bolt_bands.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/ring_band_effects.h"
#include "effects/classic/str_behaviours.h"
#include "effects/classic/tables/master_fx_sequences.h"
#include "effects/prim/prim_neighbours.h"

namespace {

constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kRingRed = "effect\\ring_red.tga";
constexpr const char* kRingWhite = "effect\\ring_white.tga";
constexpr const char* kRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kMagicGreen = "effect\\magic_green.tga";
constexpr const char* kGlowPair = "effect\\pikapika2.bmp";
constexpr const char* kBlast = "effect\\explosive_1_128.bmp";
constexpr const char* kEmpShock = "effect\\emp shock.tga";
constexpr const char* kTwirl = "effect\\twirl.bmp";

// Waves cued at a frame, the effect first moving to its master.
constexpr StrWave kBeginSpellWaves[] = {{0, "effect\\EF_BeginSpell.wav"}};
// The literal is split so that the digit 1 is not read as part of the hex escape before it.
constexpr StrWave kSoundOneWaves[] = {{0, "effect\\T_\xc8\xbf\xb0\xfa\xc0\xbd" "1.wav"}};
constexpr StrWave kElectricWaves[] = {{25, "effect\\T_\xc0\xfc\xb1\xe2.wav"}};
constexpr StrWave kMagneticWaves[] = {{5, "effect\\MAGNETICFIELD.wav"}};

// Each table entry names its own frame, so a case can call this on every processed frame without a
// test. The fixed true asks for the move to the master that goes with the wave.
void Cue(CQvnEffect& effect, std::span<const StrWave> waves)
{
    PlayCuedWaves(effect, waves, true);
}

// The draw effects and tints an id sets on its master this frame.
void MasterFx(CQvnEffect& effect)
{
    // The lookup uses the id stored in the effect, not the row the case was found under, so the
    // two must agree. An id without a sequence leaves the master as it is.
    if (const MasterFxSequence* sequence = FindMasterFxSequence(effect.m_effectId))
        RunMasterFxSequence(effect, *sequence);
}

// The six thunder balls of effect 799, flashing one after another.
struct ThunderBall {
    const char* texture;
    // Handed unchanged to LaunchBlastFlash. The balls are 4 apart: the first has -10 and the sixth
    // -10 - 4 * 5 = -30. This spacing is what staggers the flashes.
    int delay;
};
constexpr ThunderBall kThunderBalls[] = {
    {"effect\\thunder_ball_0001.bmp", -10}, {"effect\\thunder_ball_0002.bmp", -14},
    {"effect\\thunder_ball_0003.bmp", -18}, {"effect\\thunder_ball_0004.bmp", -22},
    {"effect\\thunder_ball_0005.bmp", -26}, {"effect\\thunder_ball_0006.bmp", -30},
};

// A spreading ring under a master its sequence marks and tints.
bool MarkedSpread(CQvnEffect& effect, const char* texture, int variant)
{
    // The sequence runs on every call, before the ring. It needs a row for each id that comes
    // through here: 886, 934, 936, 937 and 938.
    MasterFx(effect);
    LaunchSpreadRing(effect, texture, variant);
    return true;
}

// Every case, ascending by id. Captureless lambdas: each is the id's
// behaviour for one processed frame.
constexpr RoutineCase kCases[] = {
    {200, [](CQvnEffect& e) { return LaunchTripleRing(e, kRingBlue, 0), true; }},
    {201, [](CQvnEffect& e) { return LaunchCrossedGlowLoop(e, kGlowPair, 0), true; }},
    {222, [](CQvnEffect& e) { return LaunchQuadRingBands(e, "effect\\ring_black.tga"), true; }},
    {223, [](CQvnEffect& e) { return LaunchSpreadRing(e, kRingWhite, 2), true; }},
    {225, [](CQvnEffect& e) { return LaunchSpreadRing(e, kRingRed, 0), true; }},
    {236, [](CQvnEffect& e) { return LaunchSpreadRing(e, kRingBlue, 0), true; }},
    {237, [](CQvnEffect& e) { return LaunchSpreadRing(e, kMagicGreen, 0), true; }},
    {238, [](CQvnEffect& e) { return LaunchSpreadRing(e, kRingWhite, 0), true; }},
    {239, [](CQvnEffect& e) { return LaunchPulseRing(e, kRingRed, 0), true; }},
    {240, [](CQvnEffect& e) { return LaunchPulseRing(e, kRingBlue, 0), true; }},
    {241, [](CQvnEffect& e) { return LaunchPulseRing(e, kMagicGreen, 0), true; }},
    {242, [](CQvnEffect& e) { return LaunchSpinDisc(e, "effect\\aaa copy.bmp", 1), true; }},
    {248,
     [](CQvnEffect& e) {
         // The ring call comes first, so it is made even on the frame where the clip ends. This is
         // the only case that can return false: it passes on the clip's own result, while the
         // others always return true.
         LaunchSlowBandRing(e, kRingYellow);
         return e.ProcessStrAnimation(0, -80, 0);
     }},
    {252, [](CQvnEffect& e) { return LaunchQuadRingBands(e, kRingYellow), true; }},
    {261, [](CQvnEffect& e) { return LaunchSlowSpreadRing(e, kRingYellow, 0), true; }},
    {263, [](CQvnEffect& e) { return LaunchSpreadRing(e, kRingYellow, 1), true; }},
    {280, [](CQvnEffect& e) { return LaunchWobbleBand(e, kTwirl, 8), true; }},
    {285, [](CQvnEffect& e) { return LaunchWobbleBand(e, kTwirl, 4), true; }},
    {318, [](CQvnEffect& e) { return LaunchPulseDisc(e, kRingRed, 0), true; }},
    {319, [](CQvnEffect& e) { return LaunchPulseDisc(e, "effect\\alpha_down.tga", 1), true; }},
    {330, [](CQvnEffect& e) { return LaunchSparkBurst(e, 0), true; }},
    {337,
     [](CQvnEffect& e) {
         // No frame test here: both calls are made on every processed frame, and the timing is
         // left to the launcher.
         LaunchGreenBurstRing(e, 0);
         LaunchGreenBurstRing(e, 45);
         return true;
     }},
    {342, [](CQvnEffect& e) { return LaunchSpellCastRing(e, kRingRed), true; }},
    {343,
     [](CQvnEffect& e) {
         // Limits the wave and all the rings to frame 0. The cue runs before the loop, so the
         // effect has been moved to its master when the rings are launched, one for each entry of
         // kHeartRingOffsets.
         if (e.m_frame != 0) return true;
         Cue(e, kBeginSpellWaves);
         for (const RingOffset& at : kHeartRingOffsets) LaunchOffsetRing(e, kRingRed, at.x, at.z);
         return true;
     }},
    {376,
     [](CQvnEffect& e) {
         // The sparks come before the master's sequence here, the reverse of the order in
         // MarkedSpread.
         LaunchSparkBurst(e, 2);
         MasterFx(e);
         return true;
     }},
    {397, [](CQvnEffect& e) { return LaunchTripleRing(e, kRingBlue, 0), true; }},
    {398, [](CQvnEffect& e) { return LaunchCrossedGlowLoop(e, kGlowPair, 0), true; }},
    {404, [](CQvnEffect& e) { return LaunchSpinDisc(e, "effect\\spiderweb.tga", 2), true; }},
    {405, [](CQvnEffect& e) { return LaunchPulseDisc(e, kRingWhite, 2), true; }},
    {410, [](CQvnEffect& e) { return LaunchViewFacingDisc(e, "effect\\alpha_center.tga"), true; }},
    {429, [](CQvnEffect& e) { return LaunchLateBoltBurst(e, 3), true; }},
    {430, [](CQvnEffect& e) { return LaunchBoltToTarget(e, 3), true; }},
    {431, [](CQvnEffect& e) { return LaunchBoltBurst(e, 3), true; }},
    {432,
     [](CQvnEffect& e) {
         // The wave waits for frame 25 by its table entry, while the two fans are called on every
         // frame and differ only in their last argument, 0 and 180.
         Cue(e, kElectricWaves);
         LaunchArcFanLate(e, 0, 0);
         LaunchArcFanLate(e, 0, 180);
         return true;
     }},
    {433,
     [](CQvnEffect& e) {
         LaunchArcToTarget(e, 0);
         LaunchArcToTarget(e, 0);
         return true;
     }},
    {434, [](CQvnEffect& e) { return LaunchBoltBurst(e, 1), true; }},
    {444,
     [](CQvnEffect& e) {
         Cue(e, kSoundOneWaves);
         LaunchBlueBurstRingSlow(e, 0);
         LaunchBlueBurstRingSlow(e, 45);
         return true;
     }},
    {517, [](CQvnEffect& e) { return LaunchFadeInDisc(e, "effect\\white02.bmp"), true; }},
    {564, [](CQvnEffect& e) { return LaunchSpellCastRing(e, kRingRed), true; }},
    {590,
     [](CQvnEffect& e) {
         // Both rings belong to frame 15 alone. Returning true on the other frames keeps the
         // effect running until then and afterwards.
         if (e.m_frame != 15) return true;
         LaunchBlueBurstRing(e, 0);
         LaunchBlueBurstRing(e, 45);
         return true;
     }},
    {620, [](CQvnEffect& e) { return LaunchPulseRing(e, kRingBlue, 14), true; }},
    {650,
     [](CQvnEffect& e) {
         // Four launchers share this id and are called in this order on every processed frame;
         // each decides for itself when to act.
         LaunchTurningMagicCircle(e, "effect\\mjin2.tga", 0);
         LaunchTurningMagicCircle(e, "effect\\mjin.tga", 1);
         LaunchCrossedGlow(e, kGlowPair);
         LaunchTripleRingSteady(e, kRingBlue);
         return true;
     }},
    {671, [](CQvnEffect& e) { return LaunchSpinDisc(e, "effect\\hanmoon1.tga", 3), true; }},
    {672, [](CQvnEffect& e) { return LaunchSpinDisc(e, "effect\\hanmoon2.tga", 3), true; }},
    {679, [](CQvnEffect& e) { return LaunchTripleRing(e, kRingWhite, 1), true; }},
    {680, [](CQvnEffect& e) { return LaunchCrossedGlowLoop(e, kGlowPair, 1), true; }},
    {687,
     [](CQvnEffect& e) {
         // The middle picture takes variant 14 and the two around it 4. Id 688 repeats this
         // pattern with its own three pictures, so a change of variants here does not reach it.
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-1.bmp", 4);
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-2.bmp", 14);
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-3.bmp", 4);
         return true;
     }},
    {688,
     [](CQvnEffect& e) {
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-1.bmp", 4);
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-2.bmp", 14);
         LaunchTurningMagicCircle(e, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "2-3.bmp", 4);
         return true;
     }},
    {757, [](CQvnEffect& e) { return LaunchShockRings(e, kEmpShock, 0), true; }},
    {773, [](CQvnEffect& e) { return LaunchSpreadRing(e, "effect\\ring_purple.tga", 1), true; }},
    {781,
     [](CQvnEffect& e) {
         Cue(e, kMagneticWaves);
         LaunchArcFanEarly(e, 0, 0);
         LaunchArcFanEarly(e, 0, 180);
         return true;
     }},
    {783, [](CQvnEffect& e) { return LaunchWobbleBand(e, "effect\\slash01.tga", 8), true; }},
    {784,
     [](CQvnEffect& e) {
         LaunchWobbleBand(e, "effect\\\xbd\xe3\xb4\xf5\xbd\xba\xc5\xe8\xc6\xc4\xc6\xbc\xc5\xac.tga", 8);
         return true;
     }},
    {799,
     [](CQvnEffect& e) {
         // Played directly and not through Cue, so this wave does not move the effect to its
         // master.
         if (e.m_frame == 6) shell::Need<IClassicEffectGame>().PlayWave("effect\\qx_levapi.wav", 0, 0, 0);
         MasterFx(e);
         // All six balls are called on every frame with the same last argument; only the texture
         // and the delay set them apart.
         for (const ThunderBall& ball : kThunderBalls) LaunchBlastFlash(e, ball.texture, ball.delay, 3);
         return true;
     }},
    {834,
     [](CQvnEffect& e) {
         // The same pair as id 337, written out again, so a change to one has to be repeated in
         // the other.
         LaunchGreenBurstRing(e, 0);
         LaunchGreenBurstRing(e, 45);
         return true;
     }},
    {881,
     [](CQvnEffect& e) {
         LaunchCrossedGlowLoop(e, kEmpShock, 2);
         LaunchCrossedGlowLoop(e, "effect\\cir0002.bmp", 3);
         return true;
     }},
    {886, [](CQvnEffect& e) { return MarkedSpread(e, kRingBlue, 3); }},
    {887, [](CQvnEffect& e) { return LaunchSparkBurst(e, 8), true; }},
    {888,
     [](CQvnEffect& e) {
         // The same 0 and 180 pair as ids 432 and 781, but through another launcher and without a
         // wave.
         LaunchArcFanMid(e, 0, 0);
         LaunchArcFanMid(e, 0, 180);
         return true;
     }},
    {894, [](CQvnEffect& e) { return LaunchBlastFlash(e, kBlast, 0, 4), true; }},
    {905, [](CQvnEffect& e) { return LaunchBlastFlash(e, kBlast, 0, 10), true; }},
    {934, [](CQvnEffect& e) { return MarkedSpread(e, kRingWhite, 4); }},
    {936, [](CQvnEffect& e) { return MarkedSpread(e, kRingRed, 4); }},
    {937, [](CQvnEffect& e) { return MarkedSpread(e, kRingYellow, 4); }},
    {938, [](CQvnEffect& e) { return MarkedSpread(e, "effect\\ring_brown.tga", 4); }},
    {939, [](CQvnEffect& e) { return LaunchNestedPulseRings(e, kRingBlue, 0), true; }},
};

} // namespace

// The view stays valid for the whole run, since the table is a constant with static lifetime.
std::span<const RoutineCase> BandRoutineCases() { return kCases; }

// Gives the function for an id, or null when the table has no row for it, so callers must test the
// result before calling it.
bool (*BandCase(int effectId))(CQvnEffect& effect)
{
    // The binary search needs the rows ascending by id. A row out of order may never be found, and
    // of two rows with one id only the first would be used.
    const auto found = std::lower_bound(std::begin(kCases), std::end(kCases), effectId,
                                        [](const RoutineCase& c, int id) { return c.effectId < id; });
    // lower_bound gives the first row not below the id, so equality must still be checked: 224
    // lands on the row of 225 and yields null. The end test comes first because an id above 939
    // leaves no row to read.
    return found != std::end(kCases) && found->effectId == effectId ? found->run : nullptr;
}
