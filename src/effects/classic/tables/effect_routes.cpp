// The route of every classic effect id, transcribed once from the effect
// list: ids 0..299 and 374..490 row by row; the mid range (300..373) and
// the high range (491..1082) run their recipes (recipe_rows.cpp), but for
// the ids the newer family owns.
#include "effects/classic/tables/effect_routes.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/arrow_routines.h"
#include "effects/classic/routines/drifting_fields.h"
#include "effects/classic/routines/band_cases.h"
#include "effects/classic/routines/actor_glows.h"
#include "effects/classic/routines/beam_auras.h"
#include "effects/classic/routines/blade_waves.h"
#include "effects/classic/routines/banner_routines.h"
#include "effects/classic/routines/ground_marks.h"
#include "effects/classic/routines/cast_ring_routines.h"
#include "effects/classic/routines/column_beams.h"
#include "effects/classic/routines/copy_routines.h"
#include "effects/classic/routines/cross_wing_vines.h"
#include "effects/classic/routines/explosion_routines.h"
#include "effects/classic/routines/heal_ring_circles.h"
#include "effects/classic/routines/heal_routines.h"
#include "effects/classic/routines/hit_routines.h"
#include "effects/classic/routines/marker_routines.h"
#include "effects/classic/routines/missile_routines.h"
#include "effects/classic/routines/orbit_light_routines.h"
#include "effects/classic/routines/pillar_markers.h"
#include "effects/classic/routines/portal_routines.h"
#include "effects/classic/routines/ring_launchers.h"
#include "effects/classic/routines/shrinking_rings.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/classic/routines/screen_glows.h"
#include "effects/classic/routines/shard_fields.h"
#include "effects/classic/routines/skill_sprites.h"
#include "effects/classic/routines/sound_line_after_images.h"
#include "effects/classic/routines/spike_walls.h"
#include "effects/classic/routines/sprite_motes.h"
#include "effects/classic/routines/sprite_weather.h"
#include "effects/classic/routines/status_icon_column.h"
#include "effects/classic/routines/thrown_sprites.h"
#include "effects/classic/routines/thunder_flash_routines.h"
#include "effects/classic/routines/wedge_bursts.h"
#include "effects/classic/tables/str_cues.h"

namespace {

using Kind = EffectRoute::Kind;

// A routine given its fixed argument. The effect goes on whatever the
// routine answers, unless `EndsOnFalse`.
template <bool (*Run)(CQvnEffect&, int), int Arg, bool EndsOnFalse = false>
bool WithArg(CQvnEffect& effect) {
    // The routine is called into a named value before any test, so it runs in both forms of the
    // template. Folding the call into the return as the right-hand side of "!EndsOnFalse ||" would
    // short-circuit, and a route without EndsOnFalse would then never run its routine.
    const bool goesOn = Run(effect, Arg);
    // With EndsOnFalse left at false the second half is true, so WithArg<qvn::HitSparks, 0>
    // answers true even when HitSparks answers false. With WithArg<qvn::CoinScatter, 0, true> the
    // second half is false and the routine's own answer comes through. The rows that pass true
    // here (10, 13, 40, 86, 89, 170, 183, 218, 219 and 220) also carry true in the flag after
    // their args, so the two have to be changed together.
    return goesOn || !EndsOnFalse;
}


// The short sequences that move the effect to its master before a wave.
constexpr StrWave kOverthrustWaves[] = {{0, "effect\\black_overthrust.wav"}};
// The name is spelled as raw bytes, so it stays the same whatever encoding this source is saved
// in. A hex escape takes in every hex digit that follows it, so a byte must not be followed
// directly by a plain 0-9, a-f or A-F; here each escape is followed by another escape or by the
// dot.
constexpr StrWave kBerenWaves[] = {{0, "effect\\\xba\xa3\xb7\xbb\xbd\xc3\xc5\xb8\xbf\xc0.wav"}};
constexpr StrWave kHealWaves[] = {{0, "_heal_effect.wav", -80}};
// BreathHealCircle below passes the same wave name and the same -80 to PlayRoutineWave itself,
// because id 253 runs a routine and not a cue. A change to this sound has to be made in both
// places.
constexpr StrWave kBreathWaves[] = {{0, "effect\\\xc8\xed\xb1\xe2.wav", -80}};
constexpr StrWave kSpellBreakWaves[] = {{0, "effect\\sage_spell breake.wav"}};
constexpr StrWave kHolyCrossWaves[] = {{0, "effect\\cru_holy cross.wav"}};
constexpr StrWave kWindHitWaves[] = {{10, "_enemy_hit_wind1.wav", -150}};
constexpr StrWave kTigerStrikeWaves[] = {{6, "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav"}};
constexpr StrWave kLinkedBlowWaves[] = {{0, "effect\\mon_\xbf\xac\xc8\xaf.wav"}};

// The cue refers to the wave array and the routes keep the address of the cue, so both stand at
// namespace scope and live as long as the program. Designated initialisers must follow the order
// in which StrCue declares its members, and the members not named here keep their defaults.
constexpr StrCue kOverthrustCue{.waves = kOverthrustWaves, .moveToMaster = true};
constexpr StrCue kBerenCue{.waves = kBerenWaves, .moveToMaster = true};
// One cue object serves several ids: this one is used by 204 to 207 and by 210, while
// kBreathWaveCue serves 208, 209 and 211. Editing it therefore changes all of those effects at
// once; an id that is to differ needs a cue of its own and a split of its row.
constexpr StrCue kHealWaveCue{.waves = kHealWaves, .moveToMaster = true};
constexpr StrCue kBreathWaveCue{.waves = kBreathWaves, .moveToMaster = true};
constexpr StrCue kSpellBreakCue{.waves = kSpellBreakWaves, .moveToMaster = true};
// Unlike its neighbours this cue does not set moveToMaster; it selects the AtListener special case
// instead. Only id 245 uses it.
constexpr StrCue kHolyCrossCue{.waves = kHolyCrossWaves, .special = StrCue::Special::AtListener};
constexpr StrCue kWindHitCue{.waves = kWindHitWaves, .moveToMaster = true};
constexpr StrCue kTigerStrikeCue{.waves = kTigerStrikeWaves, .moveToMaster = true};
constexpr StrCue kLinkedBlowCue{.waves = kLinkedBlowWaves, .moveToMaster = true};

// A route whose case runs per-type routines.
constexpr EffectRoute RoutineRow(int id, const char* routine, const char* args, bool (*step)(CQvnEffect&))
{
    // The values are given by position, so they depend on the order in which EffectRoute declares
    // its fields. The id fills both ends of the range, and the flag after args is fixed at false
    // with no cue. A case that needs the flag true, such as 248, or one route for a span of ids
    // has to be written out in braces instead.
    return {id, id, Kind::Routine, routine, args, false, nullptr, 0, step};
}

// An id the newer family owns (launching makes its effect there).
constexpr EffectRoute Newer(int id, const char* routine, const char* args)
{
    // No step or cue is given, so the remaining fields keep their defaults, and the row serves to
    // say who owns the id. Spans owned by the newer family, 613 to 616 and 735 to 738, are written
    // out in braces because this helper covers a single id.
    return {id, id, Kind::NewerFamily, routine, args};
}

// The cases of the thrown, falling and facing pictures and the skill
// sprites.
bool ShieldBoomerang(CQvnEffect& e) { return LaunchBoomerang(e, "effect\\shield_boomerang.bmp"), true; }
// The comma form used by these cases calls the launcher, drops whatever it answers and returns
// true, so the launcher cannot end the effect through this step. The args text in row 416 is a
// plain string that nothing here ties to this call; when the texture changes, both need the edit.
bool AimedShock(CQvnEffect& e) { return LaunchAimedShock(e, "effect\\emp shock.tga"), true; }
bool SafeLineSparks(CQvnEffect& e) { return LaunchRisingSparks(e, "effect\\safeline.bmp", 0), true; }
// The 0 is handed on as the variant, and row 453 repeats it as text.
bool StopSign(CQvnEffect& e) { return LaunchStopSprite(e, 0), true; }
template <int Variant>
bool TargetSprite(CQvnEffect& e)
{
    // Variant is fixed at compile time, so each value gives a separate function with the plain
    // bool(CQvnEffect&) shape that a route can store. The table uses variant 0, for id 267.
    return LaunchTargetSprite(e, Variant), true;
}
// A string literal cannot be a template argument, but the address of an array with static storage
// can. That is why the icon names below are constexpr char arrays and not const char* constants. A
// new icon needs an array of its own before a row can name it.
template <const char* Texture, int Variant>
bool OverheadIcon(CQvnEffect& e)
{
    // The texture and the variant are chosen independently. The two melody pictures share variant
    // 0 (ids 286 and 291), while kNoIcon is used with 2, 5 and 8 (ids 281, 284 and 288), which
    // makes three separate functions.
    return LaunchOverheadIcon(e, Texture, Variant), true;
}
// Variants 2, 5 and 8 draw pictures of their own sets.
constexpr char kNoIcon[] = "", kSleepIcon[] = "effect\\zz.bmp", kPocketIcon[] = "effect\\pocket.bmp",
               kTwirlIcon[] = "effect\\twirl.bmp", kLowNoteIcon[] = "effect\\melody_b.bmp",
               kAppleIcon[] = "effect\\idun_apple.bmp", kHighNoteIcon[] = "effect\\melody_a.bmp",
               kKissIcon[] = "effect\\kiss.bmp";

// The cases of the sound and chat-line effects: the magic rod's clip plays
// 80 units over the master, then its sound.
bool MagicRod(CQvnEffect& e)
{
    // The answer is dropped on purpose of the flow below: ProcessStrAnimation answers false when
    // it has no clip to play, and the sound step has to run in that case too.
    e.ProcessStrAnimation(0, -80, 0);
    // This is called on every run of the step, with no test of m_frame here, unlike the cases
    // below that guard PlayRoutineWave themselves. Any choice of the moment for the sound
    // therefore has to be made inside PlayMagicRodSound.
    PlayMagicRodSound(e);
    return true;
}
// Inside this template Kind is the integer argument and hides the Kind alias for EffectRoute::Kind
// declared at the top of the namespace. An enumerator such as Kind::Routine cannot be named in
// this body.
template <int Kind>
bool SayLine(CQvnEffect& e)
{
    // The table uses both values: id 295 runs SayLine<1> and id 296 runs SayLine<0>, so the number
    // runs against the order of the ids.
    return SayRandomLine(e, Kind), true;
}

// The cases of the ring-band launchers.
bool LightPillarsBlue(CQvnEffect& e) { return e.LaunchLightPillars("effect\\ring_blue.tga", 0), true; }
// The last argument, not the texture, tells this case from the blue one above, since both pass
// ring_blue.tga. Ids 231, 247, 259 and 260 take the values 0, 1, 2 and 3 in that order.
// LaunchLightPillars is a member of the effect; the free function LaunchLightPillar used by
// SinkingPillars is a different routine with its own variants.
bool LightPillarsWide(CQvnEffect& e) { return e.LaunchLightPillars("effect\\ring_blue.tga", 1), true; }
bool LightPillarsGreen(CQvnEffect& e) { return e.LaunchLightPillars("effect\\magic_green.tga", 2), true; }
bool LightPillarsRed(CQvnEffect& e) { return e.LaunchLightPillars("effect\\ring_red.tga", 3), true; }
// Id 488 needs two rings for one effect, so the step makes two launches that differ only in the
// last argument, 0 and then 1. The id is also listed in kEveryFrameIds, so this step belongs to
// those processed in frames without a tick.
bool TwinRings(CQvnEffect& e)
{
    e.LaunchTwinRing("effect\\ring_blue.tga", 4, 0);
    e.LaunchTwinRing("effect\\ring_blue.tga", 4, 1);
    return true;
}

// The cases of the footprints and the spark fountains.
template <const char* Texture, int Variant>
bool Footprint(CQvnEffect& e)
{
    // The texture comes in as a template argument, so it must be one of the constexpr arrays such
    // as those below. Ids 447 and 448 both use variant 1 and differ only in the left or right
    // print.
    return LaunchFootprint(e, Texture, Variant), true;
}
constexpr char kLeftPrintLarge[] = "effect\\foot_l2.tga", kRightPrintLarge[] = "effect\\foot_r2.tga";
// The fountains share one launcher and differ in its two numbers: 1, 0 here for id 203, then 2, 1
// for id 455 and 4, 0 for id 254. Of these, 203 and 254 are in kEveryFrameIds and 455 is not, so a
// fountain copied to a new id does not bring its timing along.
bool SparkFountain(CQvnEffect& e) { return LaunchSparkFountain(e, 1, 0), true; }
// The cases of the columns, beams, bars and pillars.
template <int Count, int Style>
bool LowSparkFountain(CQvnEffect& e)
{
    // Count stays 2 in all the rows that use this template; the style alone changes, with <2, 2>
    // for id 418, <2, 1> for id 485 and <2, 0> for id 486. Only 418 of the three is processed in
    // every frame.
    return LaunchSparkFountainLow(e, Count, Style), true;
}
bool RedSparkFountain(CQvnEffect& e) { return LaunchSparkFountain(e, 2, 1), true; }
// This one calls a Process routine and not a Launch routine, yet it follows the same rule as its
// neighbours: the answer is dropped and id 456 goes on.
bool SparkleGlints(CQvnEffect& e) { return ProcessSparkleQuads(e, 0), true; }
bool CloudArcs(CQvnEffect& e) { return LaunchCloudArcs(e), true; }
// Id 232 launches its link without a wave of its own, whereas the thin and wide links below play
// kSoulChange before they launch theirs.
bool CloudLink(CQvnEffect& e) { return LaunchLinkBeam(e, 0), true; }
// ThinLink and WideLink share this name, so changing it alters the sound of ids 384 and 395
// together. It is a pointer and not an array because it is passed as an ordinary argument and
// never as a template argument.
constexpr const char* kSoulChange = "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav";
bool ThinLink(CQvnEffect& e)
{
    // The step runs again as the effect goes on, so the test on m_frame holds the wave back to the
    // frame numbered 0. Without it the sound would be started again on each later run. Anything
    // that sets m_frame back to 0, as RewindStrAnimation does, makes the wave due again.
    if (e.m_frame == 0) routine::PlayRoutineWave(e, kSoulChange);
    return LaunchLinkBeamThin(e), true;
}
bool WideLink(CQvnEffect& e)
{
    // The test covers the wave alone. The launcher below it is called on each run of the step, so
    // whatever timing the beam needs has to be kept inside LaunchLinkBeamWide.
    if (e.m_frame == 0) routine::PlayRoutineWave(e, kSoulChange);
    return LaunchLinkBeamWide(e), true;
}
// Texture and variant are independent here too: ring_red.tga is used with variant 1 for id 287 and
// with variant 0 for id 290. Ids 277, 292 and 294 take blue with 0, green with 2 and safeline with
// 4, so the variants in use are not a run without gaps.
template <const char* Texture, int Variant>
bool BarCross(CQvnEffect& e)
{
    return LaunchBarCross(e, Texture, Variant), true;
}
// These are arrays so that they can be template arguments for BarCross. Some cases above spell the
// same file names as literals, so renaming a texture here does not rename it there.
constexpr char kBarBlue[] = "effect\\ring_blue.tga", kBarRed[] = "effect\\ring_red.tga",
               kBarGreen[] = "effect\\magic_green.tga", kBarSafe[] = "effect\\safeline.bmp";
// Id 374 is made of two pillars from the same texture, with variants 0 and 1. Both launches are
// made on each run of the step, and neither depends on the answer of the other.
bool SinkingPillars(CQvnEffect& e)
{
    LaunchLightPillar(e, "effect\\alpha_down.tga", 0);
    LaunchLightPillar(e, "effect\\alpha_down.tga", 1);
    return true;
}

// Row 254 says "with its wave" because the sound belongs to this case and not to the launcher: the
// other two users of LaunchSparkFountain, ids 203 and 455, pass through the same routine without
// this wave.
bool WideSparkFountain(CQvnEffect& e)
{
    LaunchSparkFountain(e, 4, 0);
    // The launch above is made on every run, while the wave is limited to frame 0. The order is
    // the reverse of the link cases, which play first and launch afterwards.
    if (e.m_frame == 0) routine::PlayRoutineWave(e, "effect\\mon_\xb1\xdd\xb0\xad\xba\xd2\xb1\xab.wav");
    return true;
}

// The cases of the healing circles, vines, halos, speed lines, glows and
// cast circles.
template <int Variant>
bool GrandCross(CQvnEffect& e)
{
    // The cross takes a fixed 0 and then the variant, and the flash below takes the variant alone.
    // GrandCross<0> for id 226 therefore calls LaunchGrandCross(e, 0, 0) and LaunchCrossFlash(e,
    // 0), and GrandCross<1> for id 450 calls them with 0, 1 and with 1. Keeping one template
    // parameter for both makes sure that the cross and its flash cannot be given different
    // variants.
    LaunchGrandCross(e, 0, Variant);
    LaunchCrossFlash(e, Variant);
    return true;
}
bool BreathHealCircle(CQvnEffect& e)
{
    // Following the master comes before the wave and the launch, the same order that the
    // moveToMaster cues keep. It is repeated on each run and not only at frame 0, so the effect
    // keeps up with a master that moves.
    routine::FollowMaster(e);
    if (e.m_frame == 0) routine::PlayRoutineWave(e, "effect\\\xc8\xed\xb1\xe2.wav", -80);
    return LaunchHealCircle(e, "effect\\ring_blue.tga", 2), true;
}
// Five angles in steps of 9, from 0 to 36, shared by the ivy ring and the ivy spiral. The rows of
// ids 394 and 408 describe them as "0..36 by 9", so adding an angle or changing the step also
// calls for an edit of both texts.
constexpr int kIvyAngles[] = {0, 9, 18, 27, 36};
constexpr const char* kFireIvy = "effect\\fire_ivy.bmp";
bool FireIvyRing(CQvnEffect& e)
{
    // One run makes five launches, which differ only in the angle: 0, 9, 18, 27 and 36, each with
    // the fixed last argument 1. The array sets the number of launches, so an entry added there
    // adds a piece to the ring without a change here.
    for (int angle : kIvyAngles) LaunchIvyRing(e, kFireIvy, angle, 1);
    return true;
}
bool FireIvySpiral(CQvnEffect& e)
{
    routine::FollowMaster(e);
    // Unlike the ring, the spiral plays a sound. The test stands outside the loop over the angles,
    // so the five strands share a single wave at frame 0; inside the loop it would ask for five.
    if (e.m_frame == 0) routine::PlayRoutineWave(e, "effect\\EF_Blessing.wav");
    // The spiral launcher takes no last number, while the ring launcher gets a 1 there. The two
    // cases share the texture and the angles and nothing more.
    for (int angle : kIvyAngles) LaunchIvySpiral(e, kFireIvy, angle);
    return true;
}
// Both back glows use this constant, so ids 436 and 437 keep the same glow and differ only by the
// halo.
constexpr const char* kWhiteGlow = "effect\\white02.bmp";
bool BackGlow(CQvnEffect& e) { return LaunchBackGlow(e, kWhiteGlow), true; }
bool BackGlowHalo(CQvnEffect& e)
{
    // The glow is launched before the halo, and id 437 goes on whatever the two calls answer. The
    // single-glow case above is not called from here, so a change to one has to be repeated in the
    // other when they are meant to match.
    LaunchBackGlow(e, kWhiteGlow);
    LaunchBackHalo(e, "effect\\ring_blue.tga");
    return true;
}
bool CloudPulseHalo(CQvnEffect& e)
{
    // This comes first so that the effect has followed its master before the wave and the halo are
    // asked for. Id 438 is in kEveryFrameIds, so the following is also done in frames without a
    // tick.
    routine::FollowMaster(e);
    if (e.m_frame == 0) routine::PlayRoutineWave(e, "effect\\T_\xb8\xb6\xb9\xfd\xb9\xdd\xbb\xe7.wav");
    return LaunchPulseHalo(e, "effect\\cloud11.tga"), true;
}
bool SpeedLinePairs(CQvnEffect& e)
{
    // Four rounds of variant 0 followed by variant 1 make eight launches for each run of the step.
    // The index is not passed on, so the four rounds are given the same arguments, and any
    // difference between the pairs has to come from inside LaunchSpeedLines.
    for (int pair = 0; pair < 4; ++pair) {
        LaunchSpeedLines(e, 0);
        LaunchSpeedLines(e, 1);
    }
    return true;
}
bool BlueCastRings(CQvnEffect& e) { return LaunchBlueCastRings(e), true; }
// The black rings take a number and the blue ones do not. Ids 441 and 454, which use these two
// cases, are both processed in every frame.
bool BlackCastRings(CQvnEffect& e) { return LaunchBlackCastRings(e, 0), true; }
// Ids 475 to 484 run levels 1 to 10, so the level is the id less 474: id 475 gives 1 and id 484
// gives 10. Nothing calculates this; each row names its own level, and a row that is moved or
// copied has to be given the right one by hand.
template <int Level>
bool AuraGlow(CQvnEffect& e)
{
    return LaunchAuraGlow(e, Level), true;
}
// Id 487 has one texture and so needs no template. Id 222 uses the same ring_black.tga, but
// through BandCase(222) and another launcher, so the two do not change together.
bool BlackExpandingRings(CQvnEffect& e) { return LaunchExpandingRings(e, "effect\\ring_black.tga"), true; }

// Builds the table on the first call and hands out the same one afterwards. Because the vector is
// local to the function, FindSoundCue is first called when a route is asked for and not while the
// globals of this file are being set up. The language makes this first construction happen once,
// even if several threads arrive together.
const std::vector<EffectRoute>& Routes()
{
    // FindEffectRoute relies on the order of these rows: they rise by first id, and each row
    // starts at the id after the last one of the row before. The first row starts at INT_MIN and
    // the last ends at INT_MAX, so every int falls in exactly one row. To give an id inside a span
    // its own route, split the span as 300..307, 308 and 309..373 do. Sound rows spell the cue's
    // name twice, once as the routine text and once for FindSoundCue, and the second one selects
    // the cue.
    static const std::vector<EffectRoute> routes = {
        {INT_MIN, -1, Kind::Invalid},
        {0, 0, Kind::Routine, "HitSparks", nullptr, false, nullptr, 0, WithArg<qvn::HitSparks, 0>},
        {1, 1, Kind::Routine, "HitLensRing", "0", false, nullptr, 0, WithArg<qvn::HitLensRing, 0>},
        {2, 2, Kind::Routine, "HitFlashBurst", nullptr, false, nullptr, 0, WithArg<qvn::HitFlashBurst, 0>},
        {3, 3, Kind::Routine, "HitFlashSmall", nullptr, false, nullptr, 0, WithArg<qvn::HitFlashSmall, 0>},
        {4, 4, Kind::Routine, "HitCrossLarge", nullptr, false, nullptr, 0, WithArg<qvn::HitCrossLarge, 0>},
        {5, 5, Kind::Routine, "HitCrossSmall", nullptr, false, nullptr, 0, WithArg<qvn::HitCrossSmall, 0>},
        {6, 6, Kind::Routine, "DoubleBlueRing", nullptr, false, nullptr, 0, WithArg<qvn::DoubleBlueRing, 0>},
        {7, 7, Kind::Routine, "Heal", nullptr, false, nullptr, 0, WithArg<qvn::Heal, 0>},
        {8, 8, Kind::Routine, "YellowRingAura", nullptr, false, nullptr, 0, WithArg<qvn::YellowRingAura, 0>},
        {9, 9, Kind::Routine, "YellowPillarAura", nullptr, false, nullptr, 0, WithArg<qvn::YellowPillarAura, 0>},
        {10, 10, Kind::Routine, "CoinScatter", nullptr, true, nullptr, 0, WithArg<qvn::CoinScatter, 0, true>},
        {11, 11, Kind::Routine, "Endure", nullptr, false, nullptr, 0, WithArg<qvn::Endure, 0>},
        {12, 12, Kind::Routine, "BeginSpellYellowPair", nullptr, false, nullptr, 0, WithArg<qvn::BeginSpell, 0>},
        {13, 13, Kind::Routine, "GlassWall", nullptr, true, nullptr, 0, WithArg<qvn::GlassWall, 0, true>},
        {14, 14, Kind::Routine, "HealLarge", nullptr, false, nullptr, 0, WithArg<qvn::HealLarge, 0>},
        {15, 15, Kind::Routine, "SpiritDart", "0", false, nullptr, 0, WithArg<qvn::SpiritDart, 0>},
        {16, 16, Kind::Routine, "Bash", nullptr, false, nullptr, 0, WithArg<qvn::Bash, 0>},
        {17, 17, Kind::Routine, "MagnumBreak", nullptr, false, nullptr, 0, WithArg<qvn::MagnumBreak, 0>},
        {18, 18, Kind::Routine, "Steal", nullptr, false, nullptr, 0, WithArg<qvn::Steal, 0>},
        {19, 19, Kind::Invalid},
        {20, 20, Kind::Routine, "PoisonSparkle", "0", false, nullptr, 0, WithArg<qvn::PoisonSparkle, 0>},
        {21, 21, Kind::Routine, "Detoxication", nullptr, false, nullptr, 0, WithArg<qvn::Detoxication, 0>},
        {22, 22, Kind::Routine, "Sight", nullptr, false, nullptr, 0, WithArg<qvn::Sight, 0>},
        {23, 23, Kind::Str, "ProcessStrStoneCurse", nullptr, true, &kStrStep, 0},
        {24, 24, Kind::Routine, "FireBall", nullptr, false, nullptr, 0, WithArg<qvn::FireBall, 0>},
        {25, 25, Kind::Str, "ProcessStrFireWall", nullptr, true, &kStrStep, 0},
        {26, 26, Kind::Routine, "IceArrow", nullptr, false, nullptr, 0, WithArg<qvn::IceArrow, 0>},
        {27, 27, Kind::Routine, "IcePath", "0", false, nullptr, 0, WithArg<qvn::IcePath, 0>},
        {28, 28, Kind::Routine, "RimeLancer", nullptr, false, nullptr, 0, WithArg<qvn::RimeLancer, 0>},
        {29, 29, Kind::Str, "ProcessStrLightning", nullptr, true, &kStrStep, 0},
        {30, 30, Kind::Str, "StrSoundThunderStorm", nullptr, true, FindSoundCue("StrSoundThunderStorm"), 0},
        {31, 31, Kind::Routine, "FireArrow", nullptr, false, nullptr, 0, WithArg<qvn::FireArrow, 0>},
        {32, 32, Kind::Routine, "EmberPulse", nullptr, false, nullptr, 0, WithArg<qvn::EmberPulse, 0>},
        {33, 33, Kind::Routine, "OrbitSparkle", nullptr, false, nullptr, 0, WithArg<qvn::OrbitSparkle, 0>},
        {34, 34, Kind::Routine, "Teleportation", nullptr, false, nullptr, 0, WithArg<qvn::Teleportation, 0>},
        {35, 35, Kind::Routine, "ReadyPortal", nullptr, false, nullptr, 0, WithArg<qvn::ReadyPortal, 0>},
        {36, 36, Kind::Routine, "PortalRings", nullptr, false, nullptr, 0, WithArg<qvn::PortalRings, 0>},
        {37, 37, Kind::Routine, "IncAgility", nullptr, false, nullptr, 0, WithArg<qvn::IncAgility, 0>},
        {38, 38, Kind::Routine, "DecAgility", nullptr, false, nullptr, 0, WithArg<qvn::DecAgility, 0>},
        {39, 39, Kind::Routine, "Aqua", nullptr, false, nullptr, 0, WithArg<qvn::Aqua, 0>},
        {40, 40, Kind::Routine, "PeraskBash", nullptr, true, nullptr, 0, WithArg<qvn::PeraskBash, 0, true>},
        {41, 41, Kind::Str, "StrSoundAngelus", nullptr, true, FindSoundCue("StrSoundAngelus"), 0},
        {42, 42, Kind::Routine, "Blessing", nullptr, false, nullptr, 0, WithArg<qvn::Blessing, 0>},
        {43, 43, Kind::Routine, "IncAgiDex", nullptr, false, nullptr, 0, WithArg<qvn::IncAgiDex, 0>},
        Newer(44, "ChimneySmoke", nullptr),
        {45, 45, Kind::Routine, "FloatingMote", nullptr, false, nullptr, 0, WithArg<qvn::FloatingMote, 0>},
        {46, 46, Kind::Routine, "Sandstorm", nullptr, false, nullptr, 0, WithArg<qvn::Sandstorm, 0>},
        {47, 47, Kind::Routine, "Torch", nullptr, false, nullptr, 0, WithArg<qvn::Torch, 0>},
        {48, 48, Kind::Routine, "Pond", nullptr, false, nullptr, 0, WithArg<qvn::Pond, 0>},
        {49, 49, Kind::Str, "StrSoundFireHit", nullptr, true, FindSoundCue("StrSoundFireHit"), 0},
        {50, 50, Kind::Routine, "FireRing", nullptr, false, nullptr, 0, WithArg<qvn::FireRing, 0>},
        {51, 51, Kind::Routine, "IceBurst", nullptr, false, nullptr, 0, WithArg<qvn::IceBurst, 0>},
        {52, 52, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {53, 53, Kind::Routine, "PoisonHit", nullptr, false, nullptr, 0, WithArg<qvn::PoisonHit, 0>},
        {54, 54, Kind::Routine, "BeginSpellBlue", nullptr, false, nullptr, 1, WithArg<qvn::BeginSpell, 1>},
        {55, 55, Kind::Routine, "BeginSpellYellow", nullptr, false, nullptr, 2, WithArg<qvn::BeginSpell, 2>},
        {56, 56, Kind::Routine, "BeginSpellGreen", nullptr, false, nullptr, 3, WithArg<qvn::BeginSpell, 3>},
        {57, 57, Kind::Routine, "BeginSpellYellowPlain", nullptr, false, nullptr, 4, WithArg<qvn::BeginSpell, 4>},
        {58, 58, Kind::Routine, "BeginSpellWhitePair", nullptr, false, nullptr, 5, WithArg<qvn::BeginSpell, 5>},
        {59, 59, Kind::Routine, "BeginSpellViolet", nullptr, false, nullptr, 6, WithArg<qvn::BeginSpell, 6>},
        {60, 60, Kind::Routine, "LockOn", nullptr, false, nullptr, 0, WithArg<qvn::LockOn, 0>},
        {61, 61, Kind::Routine, "LoopingAura", nullptr, false, nullptr, 0, WithArg<qvn::LoopingAura, 0>},
        {62, 62, Kind::Routine, "GlareCutter", nullptr, false, nullptr, 0, WithArg<qvn::GlareCutter, 0>},
        {63, 63, Kind::Routine, "BigExplosion", nullptr, false, nullptr, 0, WithArg<qvn::BigExplosion, 0>},
        {64, 64, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {65, 65, Kind::Str, "StrSoundTolvask", nullptr, true, FindSoundCue("StrSoundTolvask"), 0},
        {66, 66, Kind::Str, "StrSoundCure", nullptr, true, FindSoundCue("StrSoundCure"), 0},
        {67, 67, Kind::Str, "StrSoundProvoke", nullptr, true, FindSoundCue("StrSoundProvoke"), 0},
        {68, 68, Kind::Str, "StrSoundMvp", nullptr, true, FindSoundCue("StrSoundMvp"), 0},
        {69, 69, Kind::Str, "StrSoundSkidTrap", nullptr, true, FindSoundCue("StrSoundSkidTrap"), 0},
        {70, 70, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {71, 71, Kind::Routine, "SlowSpiral", nullptr, false, nullptr, 0, WithArg<qvn::SlowSpiral, 0>},
        {72, 72, Kind::Routine, "ShrinkingSpiral", nullptr, false, nullptr, 0, WithArg<qvn::ShrinkingSpiral, 0>},
        {73, 73, Kind::Routine, "SpinningRings", nullptr, false, nullptr, 0, WithArg<qvn::SpinningRings, 0>},
        {74, 74, Kind::Routine, "IceWall", nullptr, false, nullptr, 0, WithArg<qvn::IceWall, 0>},
        {75, 75, Kind::Str, "StrSoundGloria", nullptr, true, FindSoundCue("StrSoundGloria"), 0},
        {76, 76, Kind::Str, "StrSoundMagnificat", nullptr, true, FindSoundCue("StrSoundMagnificat"), 0},
        {77, 77, Kind::Str, "StrSoundResurrection", nullptr, true, FindSoundCue("StrSoundResurrection"), 0},
        {78, 78, Kind::Str, "StrSoundRecovery", nullptr, true, FindSoundCue("StrSoundRecovery"), 0},
        {79, 79, Kind::Routine, "EarthSpike", "0", false, nullptr, 0, WithArg<qvn::EarthSpike, 0>},
        {80, 80, Kind::Routine, "SpearThrow", nullptr, false, nullptr, 0, WithArg<qvn::SpearThrow, 0>},
        {81, 81, Kind::Routine, "RepeatedSlash", nullptr, false, nullptr, 0, WithArg<qvn::RepeatedSlash, 0>},
        {82, 82, Kind::Routine, "DelayedBash", nullptr, false, nullptr, 0, WithArg<qvn::DelayedBash, 0>},
        {83, 83, Kind::Str, "StrSoundSanctuary", nullptr, true, FindSoundCue("StrSoundSanctuary"), 0},
        {84, 84, Kind::Str, "StrSoundVesolanti", nullptr, true, FindSoundCue("StrSoundVesolanti"), 0},
        {85, 85, Kind::Str, "StrSoundMorVastila", nullptr, true, FindSoundCue("StrSoundMorVastila"), 0},
        {86, 86, Kind::Routine, "Ostelvia", nullptr, true, nullptr, 0, WithArg<qvn::Ostelvia, 0, true>},
        {87, 87, Kind::Str, "StrSoundSelKorani", nullptr, true, FindSoundCue("StrSoundSelKorani"), 0},
        {88, 88, Kind::Str, "StrSoundDorvenalis", nullptr, true, FindSoundCue("StrSoundDorvenalis"), 0},
        {89, 89, Kind::Routine, "GaleSweep", nullptr, true, nullptr, 0, WithArg<qvn::GaleSweep, 0, true>},
        {90, 90, Kind::Str, "StrSoundLord", nullptr, true, FindSoundCue("StrSoundLord"), 0},
        {91, 91, Kind::Str, "StrSoundCarvonetha", nullptr, true, FindSoundCue("StrSoundCarvonetha"), 0},
        {92, 92, Kind::Str, "StrSoundMeteor", nullptr, true, FindSoundCue("StrSoundMeteor"), 0},
        {93, 93, Kind::Routine, "ShockWaveTrap", "0", false, nullptr, 0, WithArg<qvn::ShockWaveTrap, 0>},
        {94, 94, Kind::Routine, "ThunderBlast", "0", false, nullptr, 0, WithArg<qvn::ThunderBlast, 0>},
        {95, 95, Kind::Str, "StrSoundQuagmire", nullptr, true, FindSoundCue("StrSoundQuagmire"), 0},
        {96, 96, Kind::Str, "StrSoundFirePillar", nullptr, true, FindSoundCue("StrSoundFirePillar"), 0},
        {97, 97, Kind::Str, "StrSoundFirePillarBomb", nullptr, true, FindSoundCue("StrSoundFirePillarBomb"), 0},
        {98, 98, Kind::Routine, "AdrenalineRush", nullptr, false, nullptr, 0, WithArg<qvn::AdrenalineRush, 0>},
        {99, 99, Kind::Routine, "Flasher", nullptr, false, nullptr, 0, WithArg<qvn::Flasher, 0>},
        {100, 100, Kind::Routine, "RemoveTrap", nullptr, false, nullptr, 0, WithArg<qvn::RemoveTrap, 0>},
        {101, 101, Kind::Str, "StrSoundRepairWeapon", nullptr, true, FindSoundCue("StrSoundRepairWeapon"), 0},
        {102, 102, Kind::Str, "StrSoundCrashEarth", nullptr, true, FindSoundCue("StrSoundCrashEarth"), 0},
        {103, 103, Kind::Str, "StrSoundWeaponPerfection", nullptr, true, FindSoundCue("StrSoundWeaponPerfection"), 0},
        {104, 104, Kind::Str, "StrSoundMaximizePower", nullptr, true, FindSoundCue("StrSoundMaximizePower"), 0},
        {105, 105, Kind::None},
        {106, 106, Kind::Str, "StrSoundBlastMine", nullptr, true, FindSoundCue("StrSoundBlastMine"), 0},
        {107, 107, Kind::Str, "StrSoundClaymore", nullptr, true, FindSoundCue("StrSoundClaymore"), 0},
        {108, 108, Kind::Str, "StrSoundFreezing", nullptr, true, FindSoundCue("StrSoundFreezing"), 0},
        {109, 110, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {111, 111, Kind::Str, "StrSoundSpring", nullptr, true, FindSoundCue("StrSoundSpring"), 0},
        {112, 112, Kind::Str, "StrSoundKyrie", nullptr, true, FindSoundCue("StrSoundKyrie"), 0},
        {113, 113, Kind::Str, "StrSoundMagnus", nullptr, true, FindSoundCue("StrSoundMagnus"), 0},
        {114, 114, Kind::Routine, "VioletWall", nullptr, false, nullptr, 0, WithArg<qvn::VioletWall, 0>},
        {115, 115, Kind::Routine, "TalonDive", nullptr, false, nullptr, 0, WithArg<qvn::TalonDive, 0>},
        {116, 116, Kind::Routine, "WaterSplash", nullptr, false, nullptr, 0, WithArg<qvn::WaterSplash, 0>},
        {117, 117, Kind::Routine, "WaterBall", nullptr, false, nullptr, 0, WithArg<qvn::WaterBall, 0>},
        {118, 118, Kind::Routine, "FireIvy", nullptr, false, nullptr, 0, WithArg<qvn::FireIvy, 0>},
        {119, 119, Kind::Routine, "ColorPillar", "0", false, nullptr, 0, WithArg<qvn::ColorPillar, 0>},
        {120, 120, Kind::Routine, "Cloaking", nullptr, false, nullptr, 0, WithArg<qvn::Cloaking, 0>},
        {121, 121, Kind::Routine, "StoneCurseGlow", nullptr, false, nullptr, 0, WithArg<qvn::StoneCurseGlow, 0>},
        {122, 122, Kind::Routine, "SonicBlowSlash", nullptr, false, nullptr, 0, WithArg<qvn::SonicBlowSlash, 0>},
        {123, 123, Kind::Routine, "RimeLancerTrail", nullptr, false, nullptr, 0, WithArg<qvn::RimeLancerTrail, 0>},
        {124, 124, Kind::Str, "StrSoundVenomDust", nullptr, true, FindSoundCue("StrSoundVenomDust"), 0},
        {125, 125, Kind::Routine, "PoisonSparkle", "0", false, nullptr, 0, WithArg<qvn::PoisonSparkle, 0>},
        {126, 126, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {127, 127, Kind::Str, "StrSoundPoisonReact", nullptr, true, FindSoundCue("StrSoundPoisonReact"), 0},
        {128, 128, Kind::Routine, "OverthrustGlow", nullptr, false, nullptr, 0, WithArg<qvn::OverthrustGlow, 0>},
        {129, 129, Kind::Str, "StrSoundVenomSplasher", nullptr, true, FindSoundCue("StrSoundVenomSplasher"), 0},
        {130, 130, Kind::Str, "StrSoundTwoHand", nullptr, false, FindSoundCue("StrSoundTwoHand"), 0},
        {131, 131, Kind::Str, "StrSoundAutoCounter", nullptr, true, FindSoundCue("StrSoundAutoCounter"), 0},
        {132, 132, Kind::Routine, "StoneTrio", nullptr, false, nullptr, 0, WithArg<qvn::StoneTrio, 0>},
        {133, 133, Kind::Str, "ProcessStrFreeze", nullptr, true, &kStrStep, 0},
        {134, 134, Kind::Str, "ProcessStrFreezed", nullptr, true, &kStrStep, 0},
        {135, 135, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {136, 136, Kind::Str, "sequence", nullptr, false, &kStrStep, 0},
        {137, 137, Kind::Routine, "GreenWall", nullptr, false, nullptr, 0, WithArg<qvn::GreenWall, 0>},
        {138, 138, Kind::Routine, "RingStack", "0", false, nullptr, 0, WithArg<qvn::RingStack, 0>},
        {139, 139, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {140, 140, Kind::Routine, "YellowRingPulse", nullptr, false, nullptr, 0, WithArg<qvn::YellowRingPulse, 0>},
        {141, 141, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {142, 142, Kind::Routine, "EarthSpikeField", nullptr, false, nullptr, 0, WithArg<qvn::EarthSpikeField, 0>},
        {143, 144, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {145, 145, Kind::Str, "ProcessStrLooping", nullptr, true, &kStrStepLooping, 0},
        {146, 152, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {153, 153, Kind::Str, "StrSoundConcentration", nullptr, true, FindSoundCue("StrSoundConcentration"), 0},
        {154, 154, Kind::Str, "StrSoundRefineSuccess", nullptr, true, FindSoundCue("StrSoundRefineSuccess"), 0},
        {155, 155, Kind::Str, "StrSoundRefineFailed", nullptr, true, FindSoundCue("StrSoundRefineFailed"), 0},
        {156, 158, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {159, 159, Kind::Routine, "LockOnMarker", nullptr, false, nullptr, 0, WithArg<qvn::LockOnMarker, 0>},
        {160, 160, Kind::Routine, "PartyMarker", nullptr, false, nullptr, 0, WithArg<qvn::PartyMarker, 0>},
        {161, 161, Kind::None},
        {162, 162, Kind::Routine, "Snowfall", nullptr, false, nullptr, 0, WithArg<qvn::Snowfall, 0>},
        {163, 163, Kind::Recipe, "ProcessCherryBlossoms"},
        {164, 164, Kind::Routine, "StatusIconColumn", nullptr, false, nullptr, 0, WithArg<qvn::StatusIconColumn, 0>},
        {165, 165, Kind::Routine, "ChristmasSprite", nullptr, false, nullptr, 0, WithArg<qvn::ChristmasSprite, 0>},
        {166, 166, Kind::Routine, "BlurCopies", nullptr, false, nullptr, 0, WithArg<qvn::BlurCopies, 0>},
        {167, 169, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {170, 170, Kind::Routine, "MagnumBreakLoop", nullptr, true, nullptr, 0, WithArg<qvn::MagnumBreakLoop, 0, true>},
        {171, 171, Kind::Routine, "DustPuffs", nullptr, false, nullptr, 0, WithArg<qvn::DustPuffs, 0>},
        {172, 172, Kind::Routine, "GroundRingBlack", nullptr, false, nullptr, 0, WithArg<qvn::GroundRing, 0>},
        {173, 173, Kind::Routine, "GroundRingRed", nullptr, false, nullptr, 1, WithArg<qvn::GroundRing, 1>},
        {174, 174, Kind::Routine, "GroundRingBlue", nullptr, false, nullptr, 2, WithArg<qvn::GroundRing, 2>},
        {175, 175, Kind::Routine, "GroundRingYellow", nullptr, false, nullptr, 3, WithArg<qvn::GroundRing, 3>},
        {176, 176, Kind::Routine, "GroundRingJadu", nullptr, false, nullptr, 4, WithArg<qvn::GroundRing, 4>},
        {177, 177, Kind::Routine, "GroundRingBrown", nullptr, false, nullptr, 5, WithArg<qvn::GroundRing, 5>},
        {178, 178, Kind::Routine, "GroundRingWhite", nullptr, false, nullptr, 6, WithArg<qvn::GroundRing, 6>},
        {179, 179, Kind::Routine, "GroundRingPurple", nullptr, false, nullptr, 7, WithArg<qvn::GroundRing, 7>},
        {180, 180, Kind::Routine, "RingAndSparks", nullptr, false, nullptr, 0, WithArg<qvn::RingAndSparks, 0>},
        {181, 182, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {183, 183, Kind::Routine, "LensShake", nullptr, true, nullptr, 0, WithArg<qvn::LensShake, 0, true>},
        {184, 184, Kind::Routine, "RingAndSparks", nullptr, false, nullptr, 0, WithArg<qvn::RingAndSparks, 0>},
        {185, 185, Kind::Str, "ProcessStrAtTarget", nullptr, true, &kStrStepAtTarget, 0},
        {186, 194, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {195, 195, Kind::Str, "ProcessStrStoneCurse", nullptr, true, &kStrStep, 0},
        {196, 196, Kind::Routine, "CurseMarker", nullptr, false, nullptr, 0, WithArg<qvn::CurseMarker, 0>},
        {197, 197, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {198, 198, Kind::None},
        {199, 199, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        RoutineRow(200, "LaunchTripleRing", "\"effect\\ring_blue.tga\", 0", BandCase(200)),
        RoutineRow(201, "LaunchCrossedGlowLoop", "\"effect\\pikapika2.bmp\", 0", BandCase(201)),
        {202, 202, Kind::Recipe, "LaunchSpiritMotes"},
        RoutineRow(203, "LaunchSparkFountain", "1, 0", SparkFountain),
        {204, 207, Kind::Str, "sequence", nullptr, true, &kHealWaveCue, 0},
        {208, 209, Kind::Str, "sequence", nullptr, true, &kBreathWaveCue, 0},
        {210, 210, Kind::Str, "sequence", nullptr, true, &kHealWaveCue, 0},
        {211, 211, Kind::Str, "sequence", nullptr, true, &kBreathWaveCue, 0},
        {212, 212, Kind::Routine, "DarkBreath", nullptr, false, nullptr, 0, WithArg<qvn::DarkBreath, 0>},
        {213, 214, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {215, 215, Kind::Routine, "RayBurst", nullptr, false, nullptr, 0, WithArg<qvn::RayBurst, 0>},
        {216, 216, Kind::Routine, "SeekingSparks", "3", false, nullptr, 0, WithArg<qvn::SeekingSparks, 3>},
        {217, 217, Kind::Routine, "SeekingSparksBlue", nullptr, false, nullptr, 0, WithArg<qvn::SeekingSparksBlue, 0>},
        {218, 218, Kind::Routine, "Concentration", nullptr, true, nullptr, 0, WithArg<qvn::Concentration, 0, true>},
        {219, 219, Kind::Routine, "ConcentrationLate", nullptr, true, nullptr, 0, WithArg<qvn::ConcentrationLate, 0, true>},
        {220, 220, Kind::Routine, "RedAura", nullptr, true, nullptr, 0, WithArg<qvn::RedAura, 0, true>},
        {221, 221, Kind::Routine, "RisingRing", "1, 50", false, nullptr, 0, WithArg<qvn::RisingRingEveryFrame, 0>},
        RoutineRow(222, "LaunchQuadRingBands", "\"effect\\ring_black.tga\"", BandCase(222)),
        RoutineRow(223, "LaunchSpreadRing", "\"effect\\ring_white.tga\", 2", BandCase(223)),
        RoutineRow(224, "LaunchCloudArcs", nullptr, CloudArcs),
        RoutineRow(225, "LaunchSpreadRing", "\"effect\\ring_red.tga\", 0", BandCase(225)),
        RoutineRow(226, "LaunchGrandCross", "0, 0 with LaunchCrossFlash 0", GrandCross<0>),
        {227, 227, Kind::Recipe, "sequence"},
        Newer(228, "LaunchSpiritSpheres", "0"),
        {229, 230, Kind::Recipe, "sequence"},
        RoutineRow(231, "LaunchLightPillars", "\"effect\\ring_blue.tga\", 0", LightPillarsBlue),
        RoutineRow(232, "LaunchLinkBeam", "0", CloudLink),
        {233, 233, Kind::Recipe, "sequence"},
        {234, 234, Kind::Str, "sequence", nullptr, true, &kSpellBreakCue, 0},
        {235, 235, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        RoutineRow(236, "LaunchSpreadRing", "\"effect\\ring_blue.tga\", 0", BandCase(236)),
        RoutineRow(237, "LaunchSpreadRing", "\"effect\\magic_green.tga\", 0", BandCase(237)),
        RoutineRow(238, "LaunchSpreadRing", "\"effect\\ring_white.tga\", 0", BandCase(238)),
        RoutineRow(239, "LaunchPulseRing", "\"effect\\ring_red.tga\", 0", BandCase(239)),
        RoutineRow(240, "LaunchPulseRing", "\"effect\\ring_blue.tga\", 0", BandCase(240)),
        RoutineRow(241, "LaunchPulseRing", "\"effect\\magic_green.tga\", 0", BandCase(241)),
        RoutineRow(242, "LaunchSpinDisc", "\"effect\\aaa copy.bmp\", 1", BandCase(242)),
        {243, 243, Kind::Invalid},
        RoutineRow(244, "PlayMagicRodSound", "after the clip", MagicRod),
        {245, 245, Kind::Str, "sequence", nullptr, true, &kHolyCrossCue, 0},
        {246, 246, Kind::Str, "ProcessStrNoOffsetB", nullptr, true, &kStrStepNoOffset, 0},
        RoutineRow(247, "LaunchLightPillars", "\"effect\\ring_blue.tga\", 1", LightPillarsWide),
        // The clip step after the ring ends the effect with the clip.
        {248, 248, Kind::Routine, "LaunchSlowBandRing", "\"effect\\ring_yellow.tga\", then the clip", true, nullptr, 0,
         BandCase(248)},
        RoutineRow(249, "LaunchBoomerang", "\"effect\\shield_boomerang.bmp\"", ShieldBoomerang),
        {250, 250, Kind::Str, "StrSoundTwoHand", nullptr, false, FindSoundCue("StrSoundTwoHand"), 0},
        {251, 251, Kind::Str, "sequence", nullptr, true, &kStrStepLow, 0},
        RoutineRow(252, "LaunchQuadRingBands", "\"effect\\ring_yellow.tga\"", BandCase(252)),
        RoutineRow(253, "LaunchHealCircle", "\"effect\\ring_blue.tga\", 2", BreathHealCircle),
        RoutineRow(254, "LaunchSparkFountain", "4, 0, with its wave", WideSparkFountain),
        {255, 258, Kind::Str, "sequence", nullptr, true, &kWindHitCue, 0},
        RoutineRow(259, "LaunchLightPillars", "\"effect\\magic_green.tga\", 2", LightPillarsGreen),
        RoutineRow(260, "LaunchLightPillars", "\"effect\\ring_red.tga\", 3", LightPillarsRed),
        RoutineRow(261, "LaunchSlowSpreadRing", "\"effect\\ring_yellow.tga\", 0", BandCase(261)),
        {262, 262, Kind::Recipe, "sequence"},
        RoutineRow(263, "LaunchSpreadRing", "\"effect\\ring_yellow.tga\", 1", BandCase(263)),
        {264, 264, Kind::Recipe, "sequence"},
        {265, 265, Kind::Recipe, "LaunchIvyDart"},
        {266, 266, Kind::Recipe, "sequence"},
        RoutineRow(267, "LaunchTargetSprite", "0", TargetSprite<0>),
        {268, 268, Kind::Str, "ProcessStrDefault", nullptr, true, &kStrStep, 0},
        {269, 272, Kind::Str, "sequence", nullptr, true, &kTigerStrikeCue, 0},
        {273, 273, Kind::Str, "sequence", nullptr, true, &kLinkedBlowCue, 0},
        {274, 276, Kind::Recipe, "sequence"},
        RoutineRow(277, "LaunchBarCross", "\"effect\\ring_blue.tga\", 0", BarCross<kBarBlue, 0>),
        RoutineRow(278, "LaunchOverheadIcon", "\"effect\\zz.bmp\", 1", OverheadIcon<kSleepIcon, 1>),
        RoutineRow(279, "LaunchOverheadIcon", "\"effect\\pocket.bmp\", 3", OverheadIcon<kPocketIcon, 3>),
        RoutineRow(280, "LaunchWobbleBand", "\"effect\\twirl.bmp\", 8", BandCase(280)),
        RoutineRow(281, "LaunchOverheadIcon", "an empty name, 2", OverheadIcon<kNoIcon, 2>),
        RoutineRow(282, "LaunchOverheadIcon", "\"effect\\twirl.bmp\", 7", OverheadIcon<kTwirlIcon, 7>),
        RoutineRow(283, "LaunchRisingSparks", "\"effect\\safeline.bmp\", 0", SafeLineSparks),
        RoutineRow(284, "LaunchOverheadIcon", "an empty name, 5", OverheadIcon<kNoIcon, 5>),
        RoutineRow(285, "LaunchWobbleBand", "\"effect\\twirl.bmp\", 4", BandCase(285)),
        RoutineRow(286, "LaunchOverheadIcon", "\"effect\\melody_b.bmp\", 0", OverheadIcon<kLowNoteIcon, 0>),
        RoutineRow(287, "LaunchBarCross", "\"effect\\ring_red.tga\", 1", BarCross<kBarRed, 1>),
        RoutineRow(288, "LaunchOverheadIcon", "an empty name, 8", OverheadIcon<kNoIcon, 8>),
        RoutineRow(289, "LaunchOverheadIcon", "\"effect\\idun_apple.bmp\", 6", OverheadIcon<kAppleIcon, 6>),
        RoutineRow(290, "LaunchBarCross", "\"effect\\ring_red.tga\", 0", BarCross<kBarRed, 0>),
        RoutineRow(291, "LaunchOverheadIcon", "\"effect\\melody_a.bmp\", 0", OverheadIcon<kHighNoteIcon, 0>),
        RoutineRow(292, "LaunchBarCross", "\"effect\\magic_green.tga\", 2", BarCross<kBarGreen, 2>),
        RoutineRow(293, "LaunchOverheadIcon", "\"effect\\kiss.bmp\", 4", OverheadIcon<kKissIcon, 4>),
        RoutineRow(294, "LaunchBarCross", "\"effect\\safeline.bmp\", 4", BarCross<kBarSafe, 4>),
        RoutineRow(295, "SayRandomLine", "1", SayLine<1>),
        RoutineRow(296, "SayRandomLine", "0", SayLine<0>),
        {297, 297, Kind::Recipe, "LaunchFireworks"},
        Newer(298, "LaunchThrownItem", "\"유저인터페이스\\item\\빈병.bmp\", 0"),
        Newer(299, "LaunchThrownItem", "\"유저인터페이스\\item\\빈포션병.bmp\", 1"),
        {300, 307, Kind::Recipe, "ProcessMid"},
        Newer(308, "LaunchThrownItem", "\"유저인터페이스\\item\\돌.bmp\", 2"),
        {309, 373, Kind::Recipe, "ProcessMid"},
        RoutineRow(374, "LaunchLightPillar", "\"effect\\alpha_down.tga\", 0 and 1", SinkingPillars),
        {375, 375, Kind::MasterFx, "sequence"},
        RoutineRow(376, "LaunchSparkBurst", "2, with its master sequence", BandCase(376)),
        {377, 378, Kind::Recipe, "sequence"},
        {379, 379, Kind::MasterFx, "sequence"},
        {380, 380, Kind::MasterFx, "sequence"},
        {381, 381, Kind::Recipe, "sequence"},
        {382, 382, Kind::MasterFx, "sequence"},
        {383, 383, Kind::Recipe, "sequence"},
        RoutineRow(384, "LaunchLinkBeamThin", nullptr, ThinLink),
        {385, 385, Kind::MasterFx, "sequence"},
        {386, 386, Kind::Recipe, "sequence"},
        {387, 387, Kind::MasterFx, "sequence"},
        {388, 388, Kind::Recipe, "sequence"},
        {389, 389, Kind::Recipe, "LaunchCloudColumn", "0"},
        {390, 390, Kind::Str, "sequence", nullptr, false, &kOverthrustCue, 0},
        {391, 391, Kind::Str, "sequence", nullptr, false, &kStrStep, 0},
        {392, 392, Kind::MasterFx, "sequence"},
        {393, 393, Kind::Recipe, "sequence"},
        RoutineRow(394, "LaunchIvyRing", "\"effect\\fire_ivy.bmp\", 0..36 by 9, 1", FireIvyRing),
        RoutineRow(395, "LaunchLinkBeamWide", nullptr, WideLink),
        {396, 396, Kind::MasterFx, "sequence"},
        RoutineRow(397, "LaunchTripleRing", "\"effect\\ring_blue.tga\", 0", BandCase(397)),
        RoutineRow(398, "LaunchCrossedGlowLoop", "\"effect\\pikapika2.bmp\", 0", BandCase(398)),
        {399, 399, Kind::Recipe, "sequence"},
        {400, 400, Kind::Recipe, "sequence"},
        {401, 401, Kind::Routine, "LensRingPulses", nullptr, false, nullptr, 0, WithArg<qvn::LensRingPulses, 0>},
        {402, 402, Kind::Recipe, "LaunchCloudColumn", "1"},
        {403, 403, Kind::MasterFx, "sequence"},
        RoutineRow(404, "LaunchSpinDisc", "\"effect\\spiderweb.tga\", 2", BandCase(404)),
        RoutineRow(405, "LaunchPulseDisc", "\"effect\\ring_white.tga\", 2", BandCase(405)),
        {406, 407, Kind::Str, "sequence", nullptr, false, &kStrStep, 0},
        RoutineRow(408, "LaunchIvySpiral", "\"effect\\fire_ivy.bmp\", 0..36 by 9", FireIvySpiral),
        {409, 409, Kind::Recipe, "LaunchSlashFan", "0..315 by 45"},
        RoutineRow(410, "LaunchViewFacingDisc", "\"effect\\alpha_center.tga\"", BandCase(410)),
        {411, 411, Kind::Recipe, "sequence"},
        {412, 412, Kind::Recipe, "LaunchIvyTrail"},
        {413, 413, Kind::MasterFx, "sequence"},
        {414, 414, Kind::MasterFx, "sequence"},
        {415, 415, Kind::MasterFx, "sequence"},
        RoutineRow(416, "LaunchAimedShock", "\"effect\\emp shock.tga\"", AimedShock),
        {417, 417, Kind::MasterFx, "sequence"},
        RoutineRow(418, "LaunchSparkFountainLow", "2, 2", LowSparkFountain<2, 2>),
        {419, 419, Kind::MasterFx, "sequence"},
        {420, 420, Kind::MasterFx, "sequence"},
        {421, 421, Kind::MasterFx, "sequence"},
        {422, 422, Kind::MasterFx, "sequence"},
        {423, 423, Kind::MasterFx, "sequence"},
        {424, 424, Kind::Recipe, "sequence"},
        {425, 425, Kind::MasterFx, "sequence"},
        {426, 426, Kind::MasterFx, "sequence"},
        {427, 427, Kind::MasterFx, "sequence"},
        // The bolt burst of variant 0 opens no frame window: it launches
        // nothing, so only the frames count.
        {428, 428, Kind::None},
        RoutineRow(429, "LaunchLateBoltBurst", "3", BandCase(429)),
        RoutineRow(430, "LaunchBoltToTarget", "3", BandCase(430)),
        RoutineRow(431, "LaunchBoltBurst", "3", BandCase(431)),
        RoutineRow(432, "LaunchArcFanLate", "0, 0 and 0, 180", BandCase(432)),
        RoutineRow(433, "LaunchArcToTarget", "0, twice", BandCase(433)),
        RoutineRow(434, "LaunchBoltBurst", "1", BandCase(434)),
        Newer(435, "LaunchStormBand", "with SpawnRaisedRingsB"),
        RoutineRow(436, "LaunchBackGlow", "\"effect\\white02.bmp\"", BackGlow),
        RoutineRow(437, "LaunchBackGlow", "\"effect\\white02.bmp\" with LaunchBackHalo", BackGlowHalo),
        RoutineRow(438, "LaunchPulseHalo", "\"effect\\cloud11.tga\"", CloudPulseHalo),
        RoutineRow(439, "LaunchSpeedLines", "0 and 1, four times", SpeedLinePairs),
        {440, 440, Kind::Str, "sequence", nullptr, false, &kBerenCue, 0},
        RoutineRow(441, "LaunchBlueCastRings", nullptr, BlueCastRings),
        {442, 442, Kind::Recipe, "sequence"},
        {443, 443, Kind::None},
        RoutineRow(444, "LaunchBlueBurstRingSlow", "0 and 45", BandCase(444)),
        {445, 445, Kind::MasterFx, "sequence"},
        {446, 446, Kind::Recipe, "sequence"},
        RoutineRow(447, "LaunchFootprint", "\"effect\\foot_l2.tga\", 1", Footprint<kLeftPrintLarge, 1>),
        RoutineRow(448, "LaunchFootprint", "\"effect\\foot_r2.tga\", 1", Footprint<kRightPrintLarge, 1>),
        {449, 449, Kind::Recipe, "sequence"},
        RoutineRow(450, "LaunchGrandCross", "0, 1 with LaunchCrossFlash 1", GrandCross<1>),
        {451, 451, Kind::Routine, "SpiritDart", "1", false, nullptr, 1, WithArg<qvn::SpiritDart, 1>},
        {452, 452, Kind::Routine, "ThunderBlast", "1", false, nullptr, 1, WithArg<qvn::ThunderBlast, 1>},
        RoutineRow(453, "LaunchStopSprite", "0", StopSign),
        RoutineRow(454, "LaunchBlackCastRings", "0", BlackCastRings),
        RoutineRow(455, "LaunchSparkFountain", "2, 1", RedSparkFountain),
        RoutineRow(456, "ProcessSparkleQuads", "0", SparkleGlints),
        {457, 457, Kind::Recipe, "sequence"},
        {458, 458, Kind::MasterFx, "sequence"},
        {459, 461, Kind::Recipe, "LaunchStormBand", "with LaunchCloudColumn 2 and 3"},
        {462, 463, Kind::Recipe, "sequence"},
        {464, 465, Kind::Recipe, "LaunchStormBand", "with LaunchCloudColumn 2 and 3"},
        {466, 466, Kind::MasterFx, "sequence"},
        {467, 467, Kind::Recipe, "LaunchIconPicture"},
        {468, 468, Kind::Recipe, "LaunchIconPicture"},
        {469, 469, Kind::Recipe, "LaunchIconPicture"},
        {470, 470, Kind::Recipe, "LaunchIconPicture"},
        {471, 471, Kind::Recipe, "LaunchIconPicture"},
        {472, 472, Kind::Recipe, "LaunchIconPicture"},
        {473, 473, Kind::Recipe, "LaunchIconPicture"},
        {474, 474, Kind::MasterFx, "sequence"},
        RoutineRow(475, "LaunchAuraGlow", "1", AuraGlow<1>),
        RoutineRow(476, "LaunchAuraGlow", "2", AuraGlow<2>),
        RoutineRow(477, "LaunchAuraGlow", "3", AuraGlow<3>),
        RoutineRow(478, "LaunchAuraGlow", "4", AuraGlow<4>),
        RoutineRow(479, "LaunchAuraGlow", "5", AuraGlow<5>),
        RoutineRow(480, "LaunchAuraGlow", "6", AuraGlow<6>),
        RoutineRow(481, "LaunchAuraGlow", "7", AuraGlow<7>),
        RoutineRow(482, "LaunchAuraGlow", "8", AuraGlow<8>),
        RoutineRow(483, "LaunchAuraGlow", "9", AuraGlow<9>),
        RoutineRow(484, "LaunchAuraGlow", "10", AuraGlow<10>),
        RoutineRow(485, "LaunchSparkFountainLow", "2, 1", LowSparkFountain<2, 1>),
        RoutineRow(486, "LaunchSparkFountainLow", "2, 0", LowSparkFountain<2, 0>),
        RoutineRow(487, "LaunchExpandingRings", "\"effect\\ring_black.tga\"", BlackExpandingRings),
        RoutineRow(488, "LaunchTwinRing", "\"effect\\ring_blue.tga\", 4, 0 and 1", TwinRings),
        {489, 490, Kind::None},
        {491, 538, Kind::Recipe, "ProcessHigh"},
        Newer(539, "LaunchThrownItem", "two fire and acid bottles"),
        {540, 540, Kind::Recipe, "ProcessHigh"},
        Newer(541, "LaunchThrownItem", "a berserk potion"),
        {542, 599, Kind::Recipe, "ProcessHigh"},
        Newer(600, "LaunchThrownItem", "a venom knife"),
        {601, 612, Kind::Recipe, "ProcessHigh"},
        {613, 616, Kind::NewerFamily, "LaunchThrownItem", "throwing stars, knives and coins"},
        {617, 734, Kind::Recipe, "ProcessHigh"},
        {735, 738, Kind::NewerFamily, "LaunchSpiritSpheres", "10 to 13"},
        {739, 913, Kind::Recipe, "ProcessHigh"},
        Newer(914, "LaunchThrownItem", "a bomb mushroom spore"),
        {915, 1082, Kind::Recipe, "ProcessHigh"},
        // Past the high table: counted frames, and past the main table no
        // effect at all.
        {1083, 1087, Kind::None},
        {1088, INT_MAX, Kind::Invalid},
    };
    // The reference is to the static vector, which is const and does not grow after it is built.
    // References and spans taken from it therefore stay valid while the program runs.
    return routes;
}

// Processed in every frame, also in frames without a tick.
constexpr int kEveryFrameIds[] = {
    25,  37,  49,  51,  52,  53,  147, 152, 200, 201, 202, 203, 228, 254, 312, 313, 320, 325, 328, 362,
    397, 398, 418, 436, 437, 438, 441, 454, 467, 468, 469, 470, 471, 472, 473, 488, 489, 490, 503, 504,
    506, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532, 533, 534, 535, 536, 590, 603, 629, 678, 679,
    680, 755, 757, 788, 789, 790, 826, 833, 837, 850, 861, 865, 867, 871, 873, 875, 877, 881, 911, 920,
    932, 940,
};

} // namespace

// The span looks straight into the table and copies nothing. It includes the two open-ended
// Invalid rows, so a caller that loops from first to last of every row would walk almost the whole
// range of int; clamp the ids before such a loop.
std::span<const EffectRoute> EffectRoutes() { return Routes(); }

// Finds the row by binary search on the first id of each span, and answers for any int. An id that
// no effect uses gets a row of kind Invalid, not a null or an error, so callers have to look at
// the kind before they use the step or the cue, which such rows do not set.
const EffectRoute& FindEffectRoute(int effectId)
{
    // Held by reference, so a lookup does not copy the table. On the very first lookup this line
    // also pays for building it.
    const std::vector<EffectRoute>& routes = Routes();
    // This finds the first row that starts after the id, so the row wanted is the one before it.
    // For id 150 the search stops at the row of 153, and the row before it covers 146 to 152. For
    // id 1500 no row starts later, so the result is the end of the vector. The comparison takes
    // the id first and the row second, as std::upper_bound requires.
    const auto after = std::upper_bound(routes.begin(), routes.end(), effectId,
                                        [](int id, const EffectRoute& route) { return id < route.first; });
    // Stepping back one is valid for every id, because the first row starts at INT_MIN and no id
    // is smaller, so the search cannot stop at the beginning: id -5 stops at the row of 0 and
    // steps back to the row ending at -1. The last field is not checked here. If the row of 443
    // were removed, that id would silently get the route of 442.
    return *(after - 1);
}

// The answer goes by id and not by route, since ids that share a row can differ: 146 to 152 have
// one route, but only 147 and 152 are in the list. The list also cuts across the kinds, with a
// clip route at 25, a recipe at 202, a newer-family id at 228 and a None row at 489. A new route
// is not processed in every frame until its id is added there.
bool IsEveryFrameEffect(int effectId)
{
    // The binary search needs kEveryFrameIds in rising order; an id put in out of order can be
    // missed, and can hide others, without any error. Ids outside the list, including negative
    // ones, simply answer false: for 150 the search narrows to the gap between 147 and 152 and
    // finds nothing.
    return std::binary_search(std::begin(kEveryFrameIds), std::end(kEveryFrameIds), effectId);
}
