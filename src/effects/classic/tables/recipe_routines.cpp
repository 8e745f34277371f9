// The routines the effect recipes call: the ones the client runs, and for
// each one not built yet the work that builds it (the pending list's
// "routine" section holds the same).
#include <iterator>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/routines/bolt_bands.h"
#include "effects/classic/routines/arrow_routines.h"
#include "effects/classic/routines/beam_auras.h"
#include "effects/classic/routines/cast_ring_routines.h"
#include "effects/classic/routines/copy_routines.h"
#include "effects/classic/routines/explosion_routines.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/orbit_light_routines.h"
#include "effects/classic/routines/pillar_markers.h"
#include "effects/classic/routines/ring_launchers.h"
#include "effects/classic/routines/spike_walls.h"
#include "effects/classic/routines/sprite_motes.h"
#include "effects/classic/routines/sprite_weather.h"
#include "effects/classic/str_behaviours.h"
#include "effects/classic/tables/recipe_routines.h"
#include "effects/classic/tables/str_cues.h"

namespace {

constexpr const char* kProjectiles = "Projectile and ground effect families";
constexpr const char* kHighRange = "High-range effect routines";
constexpr const char* kSkillSprites = "Skill sprites, thrown sprites, summons and volleys";
constexpr const char* kGroundRings = "Ground rings, columns and ring-band sets";
constexpr const char* kLaterOne =
    "Later effects I: bursts, picture launchers, petals, trail arcs, feathers, festival effects, sparkles";
constexpr const char* kLaterTwo = "Later effects II: healing rings, blades, footprints and vines, glows, shrinking rings";
constexpr const char* kLaterThree = "Later effects III: shots, spheres and fields, sound and after-image effects, ray stars";
constexpr const char* kLaterFour = "Later effects IV: textured effects, scattered bursts, and every effect id played";
constexpr const char* kActorHeight = "the actors' effect height of an actor";

int Arg(const RecipeBlock& call, int slot, int counter)
{
    return call.loopSlot == slot ? counter : int(call.args[slot]);
}

bool Cloak(CQvnEffect& e, const RecipeBlock&, int) { return qvn::Cloaking(e, 0); }
bool SightDim(CQvnEffect& e, const RecipeBlock&, int) { return qvn::SightDim(e, 0); }
bool SpinDisc(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchSpinDisc(e, c.text, Arg(c, 0, i)), true; }
bool MagicCircle(CQvnEffect& e, const RecipeBlock& c, int i)
{
    return LaunchTurningMagicCircle(e, c.text, Arg(c, 0, i)), true;
}
bool Flash(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchBlastFlash(e, c.text, Arg(c, 0, i), Arg(c, 1, i)), true; }
bool Storm(CQvnEffect& e, const RecipeBlock& c, int i) { return LaunchStormBand(e, c.text, Arg(c, 0, i)), true; }
// The clip-and-sound routines: their cue by the routine's own name.
template <const char* Name>
bool SoundCue(CQvnEffect& e, const RecipeBlock&, int)
{
    const StrCue* cue = FindSoundCue(Name);
    return cue && PlayStrCue(e, *cue);
}
bool NoOffset(CQvnEffect& e, const RecipeBlock&, int) { return PlayStrCue(e, kStrStepNoOffset); }
bool Looping(CQvnEffect& e, const RecipeBlock&, int) { return PlayStrCue(e, kStrStepLooping); }
bool RunIcePath(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::IcePath(e, Arg(c, 0, i)); }
bool RunWaterBallRings(CQvnEffect& e, const RecipeBlock&, int) { return qvn::WaterBallRings(e, 0); }
bool EarthSpike(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::EarthSpike(e, Arg(c, 0, i)); }
bool StoneWall(CQvnEffect& e, const RecipeBlock&, int) { return qvn::StoneWall(e, 0); }
bool ThunderStorm(CQvnEffect& e, const RecipeBlock&, int) { return qvn::ThunderStorm(e, 0); }
bool ChimneySmoke(CQvnEffect& e, const RecipeBlock&, int) { return qvn::ChimneySmokePuff(e, 0); }
bool Pillar(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::ColorPillar(e, Arg(c, 0, i)); }
bool Mist(CQvnEffect& e, const RecipeBlock&, int) { return qvn::PoisonMist(e, 0); }
bool Sparkle(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::PoisonSparkle(e, Arg(c, 0, i)); }
bool Stack(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::RingStack(e, Arg(c, 0, i)); }
bool Seekers(CQvnEffect& e, const RecipeBlock& c, int i) { return qvn::SeekingSparks(e, Arg(c, 0, i)); }
// The copies of the master and the halo orbs.
template <bool (*Run)(CQvnEffect&, int)>
bool HighRangeRoutine(CQvnEffect& e, const RecipeBlock&, int)
{
    return Run(e, 0);
}

constexpr char kStrSoundConcentration[] = "StrSoundConcentration";
constexpr char kStrSoundCrashEarth[] = "StrSoundCrashEarth";
constexpr char kStrSoundElementalShield[] = "StrSoundElementalShield";
constexpr char kStrSoundFividebetfa[] = "StrSoundFividebetfa";
constexpr char kStrSoundNurAlver[] = "StrSoundNurAlver";
constexpr char kStrSoundVitbuRulfo[] = "StrSoundVitbuRulfo";
constexpr char kStrSoundZessNopotult[] = "StrSoundZessNopotult";
constexpr char kStrSoundZotegasaPukefa[] = "StrSoundZotegasaPukefa";

constexpr RecipeRoutine kRoutines[] = {
    {"ChimneySmokePuff", nullptr, ChimneySmoke},
    {"Cloaking", nullptr, Cloak},
    {"ColorPillar", nullptr, Pillar},
    {"EarthSpike", nullptr, EarthSpike},
    {"FireworkSoundLoop", kLaterOne, nullptr},
    {"GetEffectYOffset", kActorHeight, nullptr},
    {"Hallu2Copies", nullptr, HighRangeRoutine<qvn::Hallu2Copies>},
    {"HalluCopies", nullptr, HighRangeRoutine<qvn::HalluCopies>},
    {"HalluCopyOnce", nullptr, HighRangeRoutine<qvn::HalluCopyOnce>},
    {"HalluTrail", nullptr, HighRangeRoutine<qvn::HalluTrail>},
    {"IcePath", nullptr, RunIcePath},
    {"KitatSunez", nullptr, HighRangeRoutine<qvn::KitatSunez>},
    {"LaunchSpriteByIndex", kSkillSprites, nullptr},
    {"PoisonMist", nullptr, Mist},
    {"PoisonSparkle", nullptr, Sparkle},
    {"ProcessGlassWall", kLaterTwo, nullptr, true},
    {"ProcessStrLoopingB", nullptr, Looping},
    {"ProcessStrNoOffset", nullptr, NoOffset, true},
    {"RingStack", nullptr, Stack},
    {"SeekingSparks", nullptr, Seekers},
    {"SightDim", nullptr, SightDim},
    {"SpawnBladeFans", kLaterTwo, nullptr},
    {"SpawnBlurCopy", kLaterThree, nullptr},
    {"SpawnBlurCopyB", kLaterThree, nullptr},
    {"SpawnBoomerangItem", kSkillSprites, nullptr},
    {"SpawnBrighteningGlow", kLaterTwo, nullptr},
    {"SpawnBubbleKind146", kGroundRings, nullptr},
    {"SpawnBubbleKind158", kGroundRings, nullptr},
    {"SpawnBubbleTop", kGroundRings, nullptr},
    {"SpawnBurstColumnPair", kLaterTwo, nullptr},
    {"SpawnBurstSpoke", kLaterOne, nullptr},
    {"SpawnCardPrim", kSkillSprites, nullptr},
    {"SpawnCenterBeam", kSkillSprites, nullptr},
    {"SpawnCenterBeamB", kSkillSprites, nullptr},
    {"SpawnCharEffectSprite", kSkillSprites, nullptr},
    {"SpawnCirclingSprite", kLaterOne, nullptr},
    {"SpawnCloudPuff", kGroundRings, nullptr},
    {"SpawnCloudTarget", kGroundRings, nullptr},
    {"SpawnConfineSprite", kSkillSprites, nullptr},
    {"SpawnDimGlow", kLaterTwo, nullptr},
    {"SpawnDrainBurst", kLaterFour, nullptr},
    {"SpawnDustCloud", kSkillSprites, nullptr},
    {"SpawnEarthSpikeRow", kGroundRings, nullptr},
    {"SpawnElecSparkle", kLaterThree, nullptr},
    {"SpawnElementBolt", kLaterThree, nullptr},
    {"SpawnEventSprite", kSkillSprites, nullptr},
    {"SpawnFallingFlakeB", kLaterOne, nullptr},
    {"SpawnFireBallVolley", kSkillSprites, nullptr},
    {"SpawnFireBallVolleyB", kSkillSprites, nullptr},
    {"SpawnFlashBillboard", nullptr, Flash},
    {"SpawnFogStar", kLaterThree, nullptr},
    {"SpawnFreezeShard", kLaterFour, nullptr},
    {"SpawnGemSpell", kSkillSprites, nullptr},
    {"SpawnGuardShield", kGroundRings, nullptr},
    {"SpawnHitCloud", kLaterFour, nullptr},
    {"SpawnHitCloudB", kLaterFour, nullptr},
    {"SpawnItemIconRise", kLaterOne, nullptr},
    {"SpawnItemIconShower", kLaterOne, nullptr},
    {"SpawnKind103", nullptr, Storm},
    {"SpawnKind109", kLaterOne, nullptr},
    {"SpawnKind111", kLaterOne, nullptr},
    {"SpawnKind113", kGroundRings, nullptr},
    {"SpawnKind115", kLaterTwo, nullptr},
    {"SpawnKind119Wind", kLaterTwo, nullptr},
    {"SpawnKind120", kLaterTwo, nullptr},
    {"SpawnKind122", kLaterTwo, nullptr},
    {"SpawnKind125", kLaterTwo, nullptr},
    {"SpawnKind126Wind", kLaterTwo, nullptr},
    {"SpawnKind129", kLaterOne, nullptr},
    {"SpawnKind130", kLaterOne, nullptr},
    {"SpawnKind131", kLaterOne, nullptr},
    {"SpawnKind132Pair", kLaterFour, nullptr},
    {"SpawnKind136", kLaterThree, nullptr},
    {"SpawnKind137Ring", kGroundRings, nullptr},
    {"SpawnKind137RingB", kGroundRings, nullptr},
    {"SpawnKind139", kGroundRings, nullptr},
    {"SpawnKind141", kLaterFour, nullptr},
    {"SpawnKind143Frames", kLaterFour, nullptr},
    {"SpawnKind145", kLaterFour, nullptr},
    {"SpawnKind147", kLaterFour, nullptr},
    {"SpawnKind148", kLaterFour, nullptr},
    {"SpawnKind149", kGroundRings, nullptr},
    {"SpawnKind151", kLaterFour, nullptr},
    {"SpawnKind154", kLaterFour, nullptr},
    {"SpawnKind155", kLaterFour, nullptr},
    {"SpawnKind156", kLaterFour, nullptr},
    {"SpawnKind157", kLaterFour, nullptr},
    {"SpawnKind159", kLaterFour, nullptr},
    {"SpawnKind160", kLaterTwo, nullptr},
    {"SpawnKind161", kGroundRings, nullptr},
    {"SpawnKind162", kLaterThree, nullptr},
    {"SpawnKind163", kLaterThree, nullptr},
    {"SpawnKind164", kLaterThree, nullptr},
    {"SpawnKind165", kLaterThree, nullptr},
    {"SpawnKind166", kLaterThree, nullptr},
    {"SpawnKind170", kLaterFour, nullptr},
    {"SpawnKind29Set", kLaterOne, nullptr},
    {"SpawnKind39", nullptr, SpinDisc},
    {"SpawnKind44", kLaterOne, nullptr},
    {"SpawnKind60Wall", kGroundRings, nullptr},
    {"SpawnKind73", kLaterTwo, nullptr},
    {"SpawnKind90", kGroundRings, nullptr},
    {"SpawnLineStreak", kLaterTwo, nullptr},
    {"SpawnLineStreakB", kLaterFour, nullptr},
    {"SpawnLineStreakC", kLaterFour, nullptr},
    {"SpawnMagicCircle", nullptr, MagicCircle},
    {"SpawnMagicTarget", kLaterTwo, nullptr},
    {"SpawnMavkaSprite", kSkillSprites, nullptr},
    {"SpawnMeteorComet", kGroundRings, nullptr},
    {"SpawnMeteorStorm", kLaterFour, nullptr},
    {"SpawnMonsterEfSprite", kSkillSprites, nullptr},
    {"SpawnMonsterSprite", kSkillSprites, nullptr},
    {"SpawnOrbitIcon", kLaterOne, nullptr},
    {"SpawnPillarSegment", kLaterOne, nullptr},
    {"SpawnPlacedSprite", kSkillSprites, nullptr},
    {"SpawnPoisonFog", kLaterTwo, nullptr},
    {"SpawnPokBurst", kLaterOne, nullptr},
    {"SpawnPowerAura", kGroundRings, nullptr},
    {"SpawnQuickFlash", kLaterOne, nullptr},
    {"SpawnRedVioletRings", kLaterTwo, nullptr},
    {"SpawnRepeatingRings", kGroundRings, nullptr},
    {"SpawnRisingMotes", kLaterOne, nullptr},
    {"SpawnRocketPunch", kSkillSprites, nullptr},
    {"SpawnRocketPunchB", kSkillSprites, nullptr},
    {"SpawnSakuraArrow", kLaterOne, nullptr},
    {"SpawnScrollingStrip", kGroundRings, nullptr},
    {"SpawnShieldBoomerang", kSkillSprites, nullptr},
    {"SpawnShrinkingCylinders", kLaterTwo, nullptr},
    {"SpawnSlowFlash", kLaterTwo, nullptr},
    {"SpawnSlowGlow", kSkillSprites, nullptr},
    {"SpawnSnowBurst", kLaterThree, nullptr},
    {"SpawnSnowFlake", kSkillSprites, nullptr},
    {"SpawnSonicWave", kLaterTwo, nullptr},
    {"SpawnSoulChangeBeam", kLaterThree, nullptr},
    {"SpawnSoulLetters", kLaterOne, nullptr},
    {"SpawnSparkFountain", kLaterOne, nullptr},
    {"SpawnSpike", kSkillSprites, nullptr},
    {"SpawnSpinBand", kLaterTwo, nullptr},
    {"SpawnSpriteSet46", kSkillSprites, nullptr},
    {"SpawnThrownIcon", kSkillSprites, nullptr},
    {"SpawnThrownItem", kSkillSprites, nullptr},
    {"SpawnThunderBall", kLaterOne, nullptr},
    {"SpawnThunderParticle", kLaterThree, nullptr},
    {"SpawnTorchFlame", kSkillSprites, nullptr},
    {"SpawnTubeToPoint", kLaterThree, nullptr},
    {"SpawnWaterColumn", kLaterFour, nullptr},
    {"SpawnWaterfall", kGroundRings, nullptr},
    {"SpawnWaveWallsB", kLaterTwo, nullptr},
    {"SpawnWaveWallsD", kLaterTwo, nullptr},
    {"SpawnWaveWallsE", kLaterTwo, nullptr},
    {"SpawnWaveWallsF", kGroundRings, nullptr},
    {"SpawnWaveWallsG", kLaterTwo, nullptr, true},
    {"SpawnWeddingSparkle", kLaterOne, nullptr},
    {"SpawnWhiteRingWall", kLaterTwo, nullptr},
    {"SpawnWhiteRingWallB", kGroundRings, nullptr},
    {"SpawnWhiteStreak", kLaterOne, nullptr},
    {"StartAsuraCast", kLaterTwo, nullptr},
    {"StartCastRingBlack", kLaterTwo, nullptr},
    {"StartCastRingBlue", kLaterTwo, nullptr},
    {"StartCastRingWhite", kGroundRings, nullptr},
    {"StartCloakFade", kSkillSprites, nullptr},
    {"StoneWall", nullptr, StoneWall},
    {"StrSoundConcentration", nullptr, SoundCue<kStrSoundConcentration>, true},
    {"StrSoundCrashEarth", nullptr, SoundCue<kStrSoundCrashEarth>, true},
    {"StrSoundElementalShield", nullptr, SoundCue<kStrSoundElementalShield>, true},
    {"StrSoundFividebetfa", nullptr, SoundCue<kStrSoundFividebetfa>, true},
    {"StrSoundNurAlver", nullptr, SoundCue<kStrSoundNurAlver>, true},
    {"StrSoundVitbuRulfo", nullptr, SoundCue<kStrSoundVitbuRulfo>, true},
    {"StrSoundZessNopotult", nullptr, SoundCue<kStrSoundZessNopotult>, true},
    {"StrSoundZotegasaPukefa", nullptr, SoundCue<kStrSoundZotegasaPukefa>, true},
    {"ThunderStorm", nullptr, ThunderStorm},
    {"WaterBallRings", nullptr, RunWaterBallRings},
    {"YellowAura", nullptr, HighRangeRoutine<qvn::YellowAura>, true},
};
static_assert(std::size(kRoutines) == size_t(RecipeRoutineId::Count));

} // namespace

std::span<const RecipeRoutine> RecipeRoutines() { return kRoutines; }
