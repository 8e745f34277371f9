// The routines the effect recipes call, by name and index.
#include <iterator>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/routines/bolt_bands.h"
#include "effects/classic/routines/arrow_routines.h"
#include "effects/classic/routines/actor_glows.h"
#include "effects/classic/routines/beam_auras.h"
#include "effects/classic/routines/blade_waves.h"
#include "effects/classic/routines/cast_ring_routines.h"
#include "effects/classic/routines/column_beams.h"
#include "effects/classic/routines/copy_routines.h"
#include "effects/classic/routines/cross_wing_vines.h"
#include "effects/classic/routines/explosion_routines.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/ground_rings.h"
#include "effects/classic/routines/heal_ring_circles.h"
#include "effects/classic/routines/orbit_light_routines.h"
#include "effects/classic/routines/pillar_markers.h"
#include "effects/classic/routines/ring_band_sets.h"
#include "effects/classic/routines/ring_launchers.h"
#include "effects/classic/routines/shrinking_rings.h"
#include "effects/classic/routines/spike_walls.h"
#include "effects/classic/routines/festival_effects.h"
#include "effects/classic/routines/particle_bursts.h"
#include "effects/classic/routines/petal_spirits.h"
#include "effects/classic/routines/picture_launchers.h"
#include "effects/classic/routines/sparkle_motes.h"
#include "effects/classic/routines/shockwave_rays.h"
#include "effects/classic/routines/drifting_fields.h"
#include "effects/classic/routines/sound_line_after_images.h"
#include "effects/classic/routines/scattered_bursts.h"
#include "effects/classic/routines/target_shots.h"
#include "effects/classic/routines/textured_effects.h"
#include "effects/classic/routines/sprite_motes.h"
#include "effects/classic/routines/skill_sprites.h"
#include "effects/classic/routines/sprite_summons.h"
#include "effects/classic/routines/sprite_volleys.h"
#include "effects/classic/routines/thrown_sprites.h"
#include "effects/classic/routines/sprite_weather.h"
#include "effects/classic/str_behaviours.h"
#include "effects/classic/tables/recipe_routines.h"
#include "effects/classic/tables/str_cues.h"

namespace {

// Reads one argument of a call, putting the loop counter in place of the stored value when the
// slot is the call's loop slot. With loopSlot 1, stored arguments 4 and 9 and a counter of 3, slot
// 0 gives 4 and slot 1 gives 3; the 9 is not read. The slot is not checked, so it has to lie
// inside args.
int Arg(const RecipeBlock& call, int slot, int counter)
{
    // A loopSlot that equals none of the slots a wrapper asks for leaves its arguments as stored,
    // and the counter then has no effect on them.
    return call.loopSlot == slot ? counter : int(call.args[slot]);
}

// Every wrapper here has the same three parameters so that its address fits a table row. This one
// leaves the block and counter unnamed because the routine takes a fixed 0, so a recipe cannot
// vary it. The routine's own result is handed back.
bool Cloak(CQvnEffect& e, const RecipeBlock&, int) { return qvn::Cloaking(e, 0); }
// The qvn:: prefix is needed: inside this wrapper the plain name finds the wrapper itself, whose
// three parameters do not fit the call.
bool SightDim(CQvnEffect& e, const RecipeBlock&, int) { return qvn::SightDim(e, 0); }
// The comma form runs the launcher, drops whatever it returns and yields true, so a wrapper
// written this way never reports false. It also works for launchers that return nothing.
bool SpinDisc(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpinDisc(e, c.text, Arg(c, 0, i)), true; }
// Reached through the row "SpawnMagicCircle". The row "LaunchMagicCircle" goes to
// FramedMagicCircle instead, which calls another routine and takes no text.
bool MagicCircle(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // The text is passed as the block holds it, without the Text helper that turns a null into an
    // empty string.
    return LaunchTurningMagicCircle(e, c.text, Arg(c, 0, i)), true;
}
// Two slots are read, but a block names a single loop slot, so at most one of them follows the
// counter while the other keeps its stored value.
bool Flash(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBlastFlash(e, c.text, Arg(c, 0, i), Arg(c, 1, i)), true; }
// Reached through the row "SpawnKind103", so a search for the wrapper's name will not lead to the
// recipes that use it.
bool Storm(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchStormBand(e, c.text, Arg(c, 0, i)), true; }
// The clip-and-sound routines: their cue by the routine's own name.
template <const char* Name>
bool SoundCue(CQvnEffect& e, const RecipeBlock&, int)
{
    // The lookup is by string at each call, so the constant given as Name has to match the cue's
    // name exactly.
    const StrCue* cue = FindSoundCue(Name);
    // A name without a cue gives false before anything is played; otherwise the result is that of
    // the clip step. These rows set the third table field, so both cases count as a false result
    // of the call.
    return cue && PlayStrCue(e, *cue);
}
// The cue is a fixed one and not looked up, so neither the block's text nor its arguments change
// how the clip plays.
bool NoOffset(CQvnEffect& e, const RecipeBlock&, int) { return PlayStrCue(e, kStrStepNoOffset); }
// Hands back the clip step's result like NoOffset, but its table row does not set the third field.
bool Looping(CQvnEffect& e, const RecipeBlock&, int) { return PlayStrCue(e, kStrStepLooping); }
// Slot 0 picks the routine's argument, and the routine's own result is returned, not a constant
// true as with the launchers.
bool RunIcePath(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::IcePath(e, Arg(c, 0, i)); }
// The argument is fixed at 0, so a loop over this call repeats it unchanged.
bool RunWaterBallRings(CQvnEffect& e, const RecipeBlock&, int) { return qvn::WaterBallRings(e, 0); }
bool EarthSpike(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::EarthSpike(e, Arg(c, 0, i)); }
bool StoneWall(CQvnEffect& e, const RecipeBlock&, int) { return qvn::StoneWall(e, 0); }
bool ThunderStorm(CQvnEffect& e, const RecipeBlock&, int) { return qvn::ThunderStorm(e, 0); }
bool ChimneySmoke(CQvnEffect& e, const RecipeBlock&, int) { return qvn::ChimneySmokePuff(e, 0); }
// The table calls this "ColorPillar". It is a different routine from LightPillar below, which
// takes a text as well.
bool Pillar(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::ColorPillar(e, Arg(c, 0, i)); }
bool Mist(CQvnEffect& e, const RecipeBlock&, int) { return qvn::PoisonMist(e, 0); }
bool Sparkle(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::PoisonSparkle(e, Arg(c, 0, i)); }
bool Stack(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::RingStack(e, Arg(c, 0, i)); }
bool Seekers(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::SeekingSparks(e, Arg(c, 0, i)); }
// The copies of the master and the halo orbs.
template <bool (*Run)(CQvnEffect&, int)>
bool HighRangeRoutine(CQvnEffect& e, const RecipeBlock&, int)
{
    // The routine comes in as a template argument, so each one gets its own plain function whose
    // address can stand in the table. Its result is handed back, and that matters for YellowAura,
    // the one row of this kind that sets the third field.
    return Run(e, 0);
}

// The ground rings, columns and ring-band sets: the call's text and
// arguments as the routine takes them.
const char* Text(const RecipeBlock& c) { return c.text ? c.text : ""; }
// From here on the launchers mostly return true whatever happens, so a recipe cannot learn from
// the result whether something was launched.
bool BubbleArcs(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBubbleArcs(e, Arg(c, 0, i)), true; }
bool BubbleRingsNarrow(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // Slot 0 goes first and slot 1 second, the same order as in BubbleRings, so a recipe can
    // change from one routine to the other without moving its arguments.
    return LaunchBubbleRingsNarrow(e, Arg(c, 0, i), Arg(c, 1, i)), true;
}
bool BubbleRings(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBubbleRings(e, Arg(c, 0, i), Arg(c, 1, i)), true; }
// Reached through "LaunchRisingCloudColumn". The row "LaunchCloudColumn" belongs to CloudBands
// further down, which takes no text, so the two must not be swapped.
bool CloudColumn(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // Text replaces a missing text with an empty string, so the launcher is never given a null
    // pointer from the block.
    return LaunchRisingCloudColumn(e, Text(c), Arg(c, 0, i)), true;
}
bool LinkBeam(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchLinkBeam(e, Arg(c, 0, i)), true; }
bool QuakeDebris(CQvnEffect& e, const RecipeBlock&, int) { return LaunchQuakeDebris(e), true; }
bool GuardShield(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchGuardShield(e, Text(c), Arg(c, 0, i)), true; }
// Only the text is used. In a loop, each pass makes the same call, because the counter reaches a
// routine only through Arg.
bool TargetRing(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchTargetRing(e, Text(c)), true; }
bool BeamCluster(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBeamCluster(e, Text(c), Arg(c, 0, i)), true; }
// Takes its text and slot exactly as BeamCluster does; the routine's name in the recipe is the
// only thing that tells the two apart.
bool BeamClusterAimed(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchBeamClusterAimed(e, Text(c), Arg(c, 0, i)), true;
}
bool PulseRings(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // The text stands between the two numbers here, unlike in most wrappers. Slot 0 is the number
    // before it and slot 1 the one after it.
    return LaunchPulseRings(e, Arg(c, 0, i), Text(c), Arg(c, 1, i)), true;
}
// Reads slot 1, not slot 0. A value or loop counter put in slot 0 has no effect on this call.
bool TurningBands(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchTurningBands(e, Arg(c, 1, i)), true; }
bool SpinRingPair(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchSpinRingPair(e, Text(c)), true; }
bool WideRings(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchWideRings(e, Text(c)), true; }
bool LightPillar(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchLightPillar(e, Text(c), Arg(c, 0, i)), true; }
bool TargetBands(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchTargetBands(e, Text(c)), true; }
bool BlessShield(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchBlessShield(e, Text(c)), true; }
bool ReadyPortal(CQvnEffect& e, const RecipeBlock&, int) { return LaunchReadyPortal(e), true; }
// Uses three slots, more than the other wrappers, so args needs at least three entries. With
// loopSlot 2, for example, the first two numbers stay fixed while the third takes the counter.
bool Waterfall(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchWaterfall(e, Arg(c, 0, i), Arg(c, 1, i), Arg(c, 2, i)), true;
}
bool WaterfallVariant(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // Same slots in the same order as Waterfall, so the two stay interchangeable in a recipe as
    // long as both wrappers are changed together.
    return LaunchWaterfallVariant(e, Arg(c, 0, i), Arg(c, 1, i), Arg(c, 2, i)), true;
}
bool PortalRings(CQvnEffect& e, const RecipeBlock&, int) { return LaunchPortalRings(e), true; }
bool Ripples(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchRipples(e, Arg(c, 0, i)), true; }
// Some routines here are named Process and some Launch, but the name does not decide the result:
// this one is followed by true like the launchers, while GlassWallRing hands its result back.
bool SpellRingPair(CQvnEffect& e, const RecipeBlock&, int) { return ProcessSpellRingPair(e), true; }
bool ShortColumn(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchShortColumn(e, Text(c), Arg(c, 0, i)), true; }
bool RippleRing(CQvnEffect& e, const RecipeBlock&, int) { return LaunchRippleRing(e), true; }

// The skill sprites, thrown and falling pictures, summons and volleys.
bool SkillSprite(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSkillSprite(e, Arg(c, 0, i)), true; }
// The number goes through without a range check here, so which values are valid is up to the
// routine.
bool Valentine(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchValentineSprite(e, Arg(c, 0, i)), true; }
bool TargetSprite(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchTargetSprite(e, Arg(c, 0, i)), true; }
bool Demonstration(CQvnEffect& e, const RecipeBlock&, int) { return LaunchDemonstrationSprite(e), true; }
bool StopSprite(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchStopSprite(e, Arg(c, 0, i)), true; }
bool Boomerang(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchBoomerang(e, Text(c)), true; }
// Takes the text alone, like Boomerang, so the size of the volley cannot be set from the block.
bool BoomerangVolley(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchBoomerangVolley(e, Text(c)), true; }
bool FallingItem(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchFallingItem(e, Text(c), Arg(c, 0, i)), true; }
bool HealSparkle(CQvnEffect& e, const RecipeBlock&, int) { return LaunchHealSparkle(e), true; }
bool OverheadIcon(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchOverheadIcon(e, Text(c), Arg(c, 0, i)), true; }
bool TorchAtTarget(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchTorchAtTarget(e, Arg(c, 0, i)), true; }
bool SnowDrift(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSnowDrift(e, Arg(c, 0, i)), true; }
bool Flipbook(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchFlipbookSprite(e, Arg(c, 0, i)), true; }
// Text first, then slot 0: the common order for launchers that take both. PulseRings, ThrownShards
// and AimedLine depart from it.
bool FacingSprite(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchFacingSprite(e, Text(c), Arg(c, 0, i)), true; }
bool MonsterRing(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessMonsterRing(e, Arg(c, 0, i)), true; }
bool MavkaSwarm(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessMavkaSwarm(e, Arg(c, 0, i)), true; }
bool CharEffect(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchCharEffectSprite(e, Arg(c, 0, i)), true; }
bool SpriteFan(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpriteFan(e, Arg(c, 0, i)), true; }
// Neither text nor arguments are read. The green form is a separate routine with its own row, so
// the colour is chosen by name and not by an argument.
bool Fist(CQvnEffect& e, const RecipeBlock&, int) { return ProcessRocketFist(e), true; }
bool FistGreen(CQvnEffect& e, const RecipeBlock&, int) { return ProcessRocketFistGreen(e), true; }
bool Fireballs(CQvnEffect& e, const RecipeBlock&, int) { return ProcessFireballVolley(e), true; }
bool FireballsPale(CQvnEffect& e, const RecipeBlock&, int) { return ProcessFireballVolleyPale(e), true; }
// Glow and GlowTinted read the same slot and differ only in the routine, which the recipe picks by
// its row name.
bool Glow(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessRisingGlow(e, Arg(c, 0, i)), true; }
bool GlowTinted(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessRisingGlowTinted(e, Arg(c, 0, i)), true; }
// Reached through "ProcessCloak". The similar row "Cloaking" leads to Cloak at the top, which
// hands back its routine's result, while this one gives true.
bool CloakDark(CQvnEffect& e, const RecipeBlock&, int) { return ProcessCloak(e), true; }

// The bursts, pictures, petals, festival effects and sparkles: the call's
// text and arguments as the routine takes them.
bool SparkleBurst(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSparkleBurst(e, Arg(c, 0, i)), true; }
bool PictureBurst(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // Slot 0 is read straight from args and converted to float, so it does not pass through int as
    // it would in Arg. It also means a loop counter cannot replace it: with loopSlot 0 the stored
    // value is still used. Slot 1 follows the counter as usual.
    return LaunchPictureBurst(e, Text(c), float(c.args[0]), Arg(c, 1, i)), true;
}
bool StreakBurst(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchStreakBurst(e, Text(c), Arg(c, 0, i)), true; }
bool ThunderSparks(CQvnEffect& e, const RecipeBlock&, int) { return LaunchThunderSparks(e), true; }
bool SparkShower(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSparkShower(e, Arg(c, 0, i)), true; }
bool SparkPuff(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSparkPuff(e, Text(c), Arg(c, 0, i)), true; }
bool IconPicture(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // With loopSlot 1 and a stored slot 0 of 5, passes with counters 0, 1 and 2 hand over the
    // pairs 5 and 0, 5 and 1, 5 and 2.
    return LaunchIconPicture(e, Text(c), Arg(c, 0, i), Arg(c, 1, i)), true;
}
bool FrostPicture(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchFrostPicture(e, Text(c)), true; }
bool SoulLetters(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSoulLetters(e, Arg(c, 0, i)), true; }
bool MapleLeaves(CQvnEffect& e, const RecipeBlock&, int) { return ProcessMapleLeaves(e), true; }
bool PetalSpray(CQvnEffect& e, const RecipeBlock&, int) { return ProcessPetalSpray(e), true; }
bool SpiritSwarm(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpiritSwarm(e, Arg(c, 0, i)), true; }
bool ItemShower(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchItemShower(e, Arg(c, 0, i)), true; }
bool FireworkSound(CQvnEffect& e, const RecipeBlock&, int) { return ProcessFireworkSound(e), true; }
bool FallingConfetti(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // The number becomes a yes or no: 0 is false and any other value, negative ones included, is
    // true. A loop counter in this slot therefore gives false at 0 and true for the rest.
    return LaunchFallingConfetti(e, Text(c), Arg(c, 0, i) != 0), true;
}
bool SpinningSpark(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchSpinningSpark(e, Text(c)), true; }
bool ShardCluster(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // Both slots are switches. Stored values 1 and 0 turn the first on and the second off, and 2
    // would mean the same as 1.
    return LaunchShardCluster(e, Arg(c, 0, i) != 0, Arg(c, 1, i) != 0), true;
}
// Shares its shape with OrbitMotes: text, slot 0, slot 1. The order of the two numbers matters,
// and nothing catches a swap since both are int.
bool ExpandingCircles(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchExpandingCircles(e, Text(c), Arg(c, 0, i), Arg(c, 1, i)), true;
}
bool OrbitMotes(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchOrbitMotes(e, Text(c), Arg(c, 0, i), Arg(c, 1, i)), true;
}
bool SpiritMotes(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpiritMotes(e, Arg(c, 0, i)), true; }
bool LightMotes(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchLightMotes(e, Arg(c, 0, i)), true; }
bool TargetMotes(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchTargetMotes(e, Text(c), Arg(c, 0, i)), true; }
bool SoulMote(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchSoulMote(e, Text(c)), true; }

// The healing rings, blades, footprints and vines, glows and shrinking
// rings: the call's text and arguments as the routine takes them.
bool HealRing(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchHealRing(e, Text(c), Arg(c, 0, i)), true; }
bool HealCircle(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchHealCircle(e, Text(c), Arg(c, 0, i)), true; }
// The row is "LaunchCloudColumn", after the routine called. The wrapper has another name because
// CloudColumn is already taken by the rising column above.
bool CloudBands(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchCloudColumn(e, Arg(c, 0, i)), true; }
// The row "LaunchMagicCircle" ends here and "SpawnMagicCircle" ends at MagicCircle. Only the
// latter passes a text, so a text on this call is ignored.
bool FramedMagicCircle(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchMagicCircle(e, Arg(c, 0, i)), true; }
// Has a counterpart in PictureRuneCircle, with the same slot but another routine and its own row.
bool RuneCircle(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchRuneCircle(e, Arg(c, 0, i)), true; }
bool ShockwaveCross(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchShockwaveCross(e, Arg(c, 0, i)), true; }
bool AimedSlashes(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchAimedSlashes(e, Arg(c, 0, i)), true; }
bool SpeedLines(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpeedLines(e, Arg(c, 0, i)), true; }
bool SonicWave(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSonicWave(e, Arg(c, 0, i)), true; }
bool SlashFan(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSlashFan(e, Arg(c, 0, i)), true; }
bool WindBlade(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchWindBlade(e, Text(c)), true; }
bool WindVolley(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchWindVolley(e, Text(c)), true; }
// Homing blades take a number from slot 0 besides the text, while WindBlade and WindVolley take
// the text alone and ignore args.
bool HomingBlade(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchHomingBlade(e, Text(c), Arg(c, 0, i)), true; }
bool HomingFan(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchHomingFan(e, Text(c), Arg(c, 0, i)), true; }
bool Tracer(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchTracer(e, Arg(c, 0, i)), true; }
bool TargetMark(CQvnEffect& e, const RecipeBlock&, int) { return LaunchTargetMark(e), true; }
bool Wings(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchWings(e, Text(c)), true; }
// Slots 0 and 1 follow the text. Looping over slot 0 varies the first number while the second
// stays as stored.
bool IvyRing(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchIvyRing(e, Text(c), Arg(c, 0, i), Arg(c, 1, i)), true; }
bool LightOrbs(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchLightOrbs(e, Text(c)), true; }
bool LateGlow(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchLateGlow(e, Text(c)), true; }
bool AuraGlow(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchAuraGlow(e, Arg(c, 0, i)), true; }
bool ShellGlow(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchShellGlow(e, Arg(c, 0, i)), true; }
bool ConvergingRings(CQvnEffect& e, const RecipeBlock& c, int) { return ProcessConvergingRings(e, Text(c)), true; }
// The routine's own result is returned, without the trailing true. Adding it would hide a false,
// which this row passes on with its third field set.
bool GlassWallRing(CQvnEffect& e, const RecipeBlock& c, int) { return ProcessGlassWallRing(e, Text(c)); }
// Like GlassWallRing, the result is kept and the row is flagged; here slot 0, or the counter in
// its place, goes along with the text.
bool GlassWallWaves(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessGlassWallWaves(e, Text(c), Arg(c, 0, i)); }
bool FlareRings(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchFlareRings(e, Text(c)), true; }
bool BlueCast(CQvnEffect& e, const RecipeBlock&, int) { return LaunchBlueCastRings(e), true; }
// Of the cast ring wrappers in this group, this is the one that takes a number. The blue and the
// white and yellow ones ignore the block.
bool BlackCast(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBlackCastRings(e, Arg(c, 0, i)), true; }
bool WhiteYellowCast(CQvnEffect& e, const RecipeBlock&, int) { return LaunchWhiteYellowCastRings(e), true; }
bool PictureRuneCircle(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchPictureRuneCircle(e, Arg(c, 0, i)), true; }

// The spheres round the master and the fields round the user.
bool SpiritSpheres(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpiritSpheres(e, Arg(c, 0, i)), true; }
bool FallingSpark(CQvnEffect& e, const RecipeBlock&, int) { return LaunchFallingSpark(e), true; }
bool DriftingField(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchDriftingField(e, Arg(c, 0, i)), true; }
bool BlueAfterImages(CQvnEffect& e, const RecipeBlock&, int) { return ProcessBlueAfterImages(e), true; }
bool PaleAfterImages(CQvnEffect& e, const RecipeBlock&, int) { return ProcessPaleAfterImages(e), true; }
bool SparkleQuads(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessSparkleQuads(e, Arg(c, 0, i)), true; }
// Reads slot 1 and leaves slot 0 unused, as TurningBands does. A recipe that loops over this call
// has to name slot 1 as its loop slot for the counter to arrive.
bool ElectricArcs(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchElectricArcs(e, Arg(c, 1, i)), true; }
bool SpinningGlow(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchSpinningGlow(e, Text(c)), true; }
bool SnowFlurry(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessSnowFlurry(e, Arg(c, 0, i)), true; }

// The rings along an arrow's line.
bool ShotRings(CQvnEffect& e, const RecipeBlock&, int) { return LaunchShotRings(e), true; }

// The shockwave ray stars: the texture the call names.
template <void (*Run)(CQvnEffect&, std::string_view)>
bool ShockwaveCall(CQvnEffect& e, const RecipeBlock& c, int)
{
    // Run takes a string_view, and building one from a null pointer is undefined behaviour, so the
    // text must go through Text first. An absent text arrives as an empty view.
    return Run(e, Text(c)), true;
}

// The textured and animated-texture effects: the call's text (and second
// text) and arguments as the routine takes them.
bool StaticBurst(CQvnEffect& e, const RecipeBlock& c, int i) { return ProcessStaticBurst(e, Arg(c, 0, i)), true; }
bool IceSticks(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchIceSticks(e, Text(c), Arg(c, 0, i)), true; }
bool WaterSplash(CQvnEffect& e, const RecipeBlock&, int) { return LaunchWaterSplash(e), true; }
bool PokSparks(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchPokSparks(e, Text(c), Arg(c, 0, i)), true; }
bool TextureSwirl(CQvnEffect& e, const RecipeBlock& c, int i)
{
    // No text is read here; the block supplies only the two numbers, in slot order.
    return LaunchTextureSwirl(e, Arg(c, 0, i), Arg(c, 1, i)), true;
}
bool FacingPicture(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchFacingPicture(e, Text(c), Arg(c, 0, i)), true;
}
bool CrossFadeSquare(CQvnEffect& e, const RecipeBlock& c, int)
{
    // The second text gets the same null guard as the first, written out because Text only looks
    // at the first. A block with one text therefore hands over an empty second string.
    return LaunchCrossFadeSquare(e, Text(c), c.text2 ? c.text2 : ""), true;
}
bool CirclingOrb(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchCirclingOrb(e, Text(c), Arg(c, 0, i)), true; }
bool BobbingNote(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBobbingNote(e, Text(c), Arg(c, 0, i)), true; }
bool GlowingTree(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchGlowingTree(e, Text(c), Arg(c, 0, i)), true; }

// The scattered bursts and aimed strokes: the call's text and first
// argument as the routine takes them.
bool ThunderOrbs(CQvnEffect& e, const RecipeBlock&, int) { return LaunchThunderOrbs(e), true; }
// The number comes before the text in this routine, the reverse of most launchers, and AimedLine
// does the same.
bool ThrownShards(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchThrownShards(e, Arg(c, 0, i), Text(c)), true; }
bool LineStrokes(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchLineStrokes(e, Arg(c, 0, i)), true; }
bool SplashDrops(CQvnEffect& e, const RecipeBlock&, int) { return LaunchSplashDrops(e), true; }
bool AimedLine(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchAimedLine(e, Arg(c, 0, i), Text(c)), true; }
bool NoteStream(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchNoteStream(e, Text(c), Arg(c, 0, i)), true; }
// Same inputs as NoteStream. The wide form is a routine of its own, so changing one does not
// change the other.
bool NoteStreamWide(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchNoteStreamWide(e, Text(c), Arg(c, 0, i)), true;
}
bool FallingFlashes(CQvnEffect& e, const RecipeBlock& c, int) { return LaunchFallingFlashes(e, Text(c)), true; }
bool IceShards(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchIceShards(e, Text(c), Arg(c, 0, i)), true; }
bool SphereSparks(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSphereSparks(e, Text(c), Arg(c, 0, i)), true; }
// The normal and wide clouds both ignore the block, so the row name is the only choice a recipe
// has between them.
bool ImpactClouds(CQvnEffect& e, const RecipeBlock&, int) { return LaunchImpactClouds(e), true; }
bool ImpactCloudsWide(CQvnEffect& e, const RecipeBlock&, int) { return LaunchImpactCloudsWide(e), true; }

// These names are arrays and not plain literals because a string literal cannot be a template
// argument, while an array with static storage can. Each must be spelled like the cue name that
// FindSoundCue knows; a wrong letter still compiles and shows up only as a false result at run
// time.
constexpr char kStrSoundConcentration[] = "StrSoundConcentration";
constexpr char kStrSoundCrashEarth[] = "StrSoundCrashEarth";
constexpr char kStrSoundElementalShield[] = "StrSoundElementalShield";
constexpr char kStrSoundFividebetfa[] = "StrSoundFividebetfa";
constexpr char kStrSoundNurAlver[] = "StrSoundNurAlver";
constexpr char kStrSoundVitbuRulfo[] = "StrSoundVitbuRulfo";
constexpr char kStrSoundZessNopotult[] = "StrSoundZessNopotult";
constexpr char kStrSoundZotegasaPukefa[] = "StrSoundZotegasaPukefa";

// Ties the name a recipe writes to the wrapper that unpacks its block. The names do not always
// resemble the wrappers, and the rows are not in alphabetical order, so a binary search by name
// would fail. The third field is set only on rows whose wrapper can return false, but not on all
// of those: Looping and IcePath, for example, leave it out. A new launcher needs a wrapper above,
// a row here and an id in RecipeRoutineId.
constexpr RecipeRoutine kRoutines[] = {
    {"ChimneySmokePuff", ChimneySmoke},
    {"Cloaking", Cloak},
    {"ColorPillar", Pillar},
    {"EarthSpike", EarthSpike},
    {"ProcessFireworkSound", FireworkSound},
    {"Hallu2Copies", HighRangeRoutine<qvn::Hallu2Copies>},
    {"HalluCopies", HighRangeRoutine<qvn::HalluCopies>},
    {"HalluCopyOnce", HighRangeRoutine<qvn::HalluCopyOnce>},
    {"HalluTrail", HighRangeRoutine<qvn::HalluTrail>},
    {"IcePath", RunIcePath},
    {"KitatSunez", HighRangeRoutine<qvn::KitatSunez>},
    {"LaunchSkillSprite", SkillSprite},
    {"PoisonMist", Mist},
    {"PoisonSparkle", Sparkle},
    {"ProcessGlassWallWaves", GlassWallWaves, true},
    {"ProcessStrLoopingB", Looping},
    {"ProcessStrNoOffset", NoOffset, true},
    {"RingStack", Stack},
    {"SeekingSparks", Seekers},
    {"SightDim", SightDim},
    {"LaunchWings", Wings},
    {"ProcessBlueAfterImages", BlueAfterImages},
    {"ProcessPaleAfterImages", PaleAfterImages},
    {"LaunchBoomerang", Boomerang},
    {"LaunchAuraGlow", AuraGlow},
    {"LaunchBubbleArcs", BubbleArcs},
    {"LaunchBubbleRingsNarrow", BubbleRingsNarrow},
    {"LaunchBubbleRings", BubbleRings},
    {"LaunchWhiteYellowCastRings", WhiteYellowCast},
    {"LaunchExpandingCircles", ExpandingCircles},
    {"LaunchFacingSprite", FacingSprite},
    {"ProcessRisingGlow", Glow},
    {"ProcessRisingGlowTinted", GlowTinted},
    {"LaunchCharEffectSprite", CharEffect},
    {"LaunchSpiritSwarm", SpiritSwarm},
    {"LaunchRisingCloudColumn", CloudColumn},
    {"LaunchLinkBeam", LinkBeam},
    {"LaunchStopSprite", StopSprite},
    {"LaunchLateGlow", LateGlow},
    {"LaunchPokSparks", PokSparks},
    {"LaunchFlipbookSprite", Flipbook},
    {"LaunchQuakeDebris", QuakeDebris},
    {"LaunchElectricArcs", ElectricArcs},
    {"LaunchSpiritSpheres", SpiritSpheres},
    {"LaunchValentineSprite", Valentine},
    {"ProcessMapleLeaves", MapleLeaves},
    {"ProcessFireballVolley", Fireballs},
    {"ProcessFireballVolleyPale", FireballsPale},
    {"SpawnFlashBillboard", Flash},
    {"LaunchDriftingField", DriftingField},
    {"LaunchSplashDrops", SplashDrops},
    {"LaunchOverheadIcon", OverheadIcon},
    {"LaunchGuardShield", GuardShield},
    {"LaunchImpactClouds", ImpactClouds},
    {"LaunchImpactCloudsWide", ImpactCloudsWide},
    {"LaunchIconPicture", IconPicture},
    {"LaunchItemShower", ItemShower},
    {"SpawnKind103", Storm},
    {"LaunchSoulMote", SoulMote},
    {"LaunchTargetMotes", TargetMotes},
    {"LaunchTargetRing", TargetRing},
    {"LaunchLightOrbs", LightOrbs},
    {"LaunchWindBlade", WindBlade},
    {"LaunchTracer", Tracer},
    {"LaunchHomingBlade", HomingBlade},
    {"LaunchHomingFan", HomingFan},
    {"LaunchWindVolley", WindVolley},
    {"LaunchShortColumn", ShortColumn},
    {"LaunchLightMotes", LightMotes},
    {"LaunchFrostPicture", FrostPicture},
    {"LaunchIceShards", IceShards},
    {"LaunchSpinningGlow", SpinningGlow},
    {"LaunchBeamCluster", BeamCluster},
    {"LaunchBeamClusterAimed", BeamClusterAimed},
    {"LaunchPulseRings", PulseRings},
    {"LaunchIceSticks", IceSticks},
    {"LaunchTextureSwirl", TextureSwirl},
    {"LaunchThunderOrbs", ThunderOrbs},
    {"LaunchFacingPicture", FacingPicture},
    {"LaunchCrossFadeSquare", CrossFadeSquare},
    {"LaunchTurningBands", TurningBands},
    {"LaunchCirclingOrb", CirclingOrb},
    {"LaunchAimedLine", AimedLine},
    {"LaunchNoteStream", NoteStream},
    {"LaunchBobbingNote", BobbingNote},
    {"LaunchFallingFlashes", FallingFlashes},
    {"LaunchSphereSparks", SphereSparks},
    {"LaunchGlowingTree", GlowingTree},
    {"LaunchSpinRingPair", SpinRingPair},
    {"LaunchShockwave", ShockwaveCall<::LaunchShockwave>},
    {"LaunchShockwaveNarrow", ShockwaveCall<::LaunchShockwaveNarrow>},
    {"LaunchShockwaveRolling", ShockwaveCall<::LaunchShockwaveRolling>},
    {"LaunchShockwaveFading", ShockwaveCall<::LaunchShockwaveFading>},
    {"LaunchShockwaveDouble", ShockwaveCall<::LaunchShockwaveDouble>},
    {"LaunchNoteStreamWide", NoteStreamWide},
    {"LaunchSpiritMotes", SpiritMotes},
    {"SpawnKind39", SpinDisc},
    {"LaunchStreakBurst", StreakBurst},
    {"LaunchWideRings", WideRings},
    {"LaunchFlareRings", FlareRings},
    {"LaunchLightPillar", LightPillar},
    {"LaunchSpeedLines", SpeedLines},
    {"LaunchThrownShards", ThrownShards},
    {"LaunchLineStrokes", LineStrokes},
    {"SpawnMagicCircle", MagicCircle},
    {"LaunchTargetMark", TargetMark},
    {"ProcessMavkaSwarm", MavkaSwarm},
    {"LaunchTargetBands", TargetBands},
    {"ProcessStaticBurst", StaticBurst},
    {"LaunchSpriteFan", SpriteFan},
    {"ProcessMonsterRing", MonsterRing},
    {"LaunchPictureBurst", PictureBurst},
    {"LaunchOrbitMotes", OrbitMotes},
    {"LaunchDemonstrationSprite", Demonstration},
    {"LaunchShellGlow", ShellGlow},
    {"LaunchSparkShower", SparkShower},
    {"LaunchBlessShield", BlessShield},
    {"LaunchShockwaveCross", ShockwaveCross},
    {"LaunchRuneCircle", RuneCircle},
    {"LaunchReadyPortal", ReadyPortal},
    {"LaunchShardCluster", ShardCluster},
    {"ProcessRocketFist", Fist},
    {"ProcessRocketFistGreen", FistGreen},
    {"ProcessPetalSpray", PetalSpray},
    {"LaunchWaterfall", Waterfall},
    {"LaunchBoomerangVolley", BoomerangVolley},
    {"ProcessConvergingRings", ConvergingRings},
    {"LaunchAimedSlashes", AimedSlashes},
    {"LaunchHealSparkle", HealSparkle},
    {"ProcessSnowFlurry", SnowFlurry},
    {"LaunchSnowDrift", SnowDrift},
    {"LaunchSonicWave", SonicWave},
    {"ProcessSparkleQuads", SparkleQuads},
    {"LaunchSoulLetters", SoulLetters},
    {"LaunchThunderSparks", ThunderSparks},
    {"LaunchSpinningSpark", SpinningSpark},
    {"LaunchIvyRing", IvyRing},
    {"LaunchTargetSprite", TargetSprite},
    {"LaunchFallingItem", FallingItem},
    {"LaunchSparkPuff", SparkPuff},
    {"LaunchFallingSpark", FallingSpark},
    {"LaunchTorchAtTarget", TorchAtTarget},
    {"LaunchShotRings", ShotRings},
    {"LaunchWaterSplash", WaterSplash},
    {"LaunchWaterfallVariant", WaterfallVariant},
    {"LaunchHealRing", HealRing},
    {"LaunchHealCircle", HealCircle},
    {"LaunchMagicCircle", FramedMagicCircle},
    {"LaunchPortalRings", PortalRings},
    {"ProcessGlassWallRing", GlassWallRing, true},
    {"LaunchFallingConfetti", FallingConfetti},
    {"LaunchRippleRing", RippleRing},
    {"LaunchRipples", Ripples},
    {"LaunchSparkleBurst", SparkleBurst},
    {"LaunchPictureRuneCircle", PictureRuneCircle},
    {"LaunchBlackCastRings", BlackCast},
    {"LaunchBlueCastRings", BlueCast},
    {"ProcessSpellRingPair", SpellRingPair},
    {"ProcessCloak", CloakDark},
    {"StoneWall", StoneWall},
    {"StrSoundConcentration", SoundCue<kStrSoundConcentration>, true},
    {"StrSoundCrashEarth", SoundCue<kStrSoundCrashEarth>, true},
    {"StrSoundElementalShield", SoundCue<kStrSoundElementalShield>, true},
    {"StrSoundFividebetfa", SoundCue<kStrSoundFividebetfa>, true},
    {"StrSoundNurAlver", SoundCue<kStrSoundNurAlver>, true},
    {"StrSoundVitbuRulfo", SoundCue<kStrSoundVitbuRulfo>, true},
    {"StrSoundZessNopotult", SoundCue<kStrSoundZessNopotult>, true},
    {"StrSoundZotegasaPukefa", SoundCue<kStrSoundZotegasaPukefa>, true},
    {"ThunderStorm", ThunderStorm},
    {"WaterBallRings", RunWaterBallRings},
    {"YellowAura", HighRangeRoutine<qvn::YellowAura>, true},
    {"LaunchCloudColumn", CloudBands},
    {"LaunchSlashFan", SlashFan},
};
// Stops the build when a row is added or removed without its id. It compares only the counts, so
// two rows in swapped places would still pass; keep the order in step with the ids by hand
// wherever rows are reached by index.
static_assert(std::size(kRoutines) == size_t(RecipeRoutineId::Count));

} // namespace

// Gives a view of the static table and copies nothing, so it is cheap to call and stays valid for
// the whole run. The rows are constant and cannot be changed through it.
std::span<const RecipeRoutine> RecipeRoutines() { return kRoutines; }
