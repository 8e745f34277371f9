// The sound-cue steps, each wave at its frame, transcribed from the effect
// list; the clip step follows the waves.
#include "effects/classic/tables/str_cues.h"

#include <cstring>

// The header's extern declarations give these const objects external linkage; without that include
// they would be private to this file and other users would fail to link. Members left out keep
// StrCue's defaults.
const StrCue kStrStep{};
const StrCue kStrStepNoOffset{.offsetY = 0};
// Negative offsetY moves the clip up the screen: -20 puts it 20 pixels above the master, where 0
// leaves it at the master's own position.
const StrCue kStrStepLow{.offsetY = -20};
const StrCue kStrStepLooping{.special = StrCue::Special::Looping};
const StrCue kStrStepAtTarget{.special = StrCue::Special::AtTarget};

namespace {

// Each entry gives the frame, then the wave path; the doubled backslash in the source is a single
// one in the string. Longer arrays list their entries in rising frame order, with equal frames
// side by side. The arrays have static storage, so a cue that refers to one stays valid for the
// whole run.
constexpr StrWave kStrSoundThunderStormWaves[] = {{0, "effect\\magician_thunderstorm.wav"}};
constexpr StrWave kStrSoundAngelusWaves[] = {{0, "effect\\EF_Angelus.wav"}};
constexpr StrWave kStrSoundTolvaskWaves[] = {{0, "effect\\thief_tolvask.wav"}};
constexpr StrWave kStrSoundCureWaves[] = {{0, "effect\\Acolyte_cure.wav"}};
// The same wave is cued twice, at frames 5 and 30, so a path does not identify a single entry.
constexpr StrWave kStrSoundProvokeWaves[] = {{5, "effect\\brasteil_provoke.wav"},
    {30, "effect\\brasteil_provoke.wav"}};
constexpr StrWave kStrSoundMvpWaves[] = {{0, "effect\\st_mvp.wav"}};
constexpr StrWave kStrSoundSkidTrapWaves[] = {{0, "effect\\hunter_skidtrap.wav"}};
constexpr StrWave kStrSoundGloriaWaves[] = {{0, "effect\\priest_gloria.wav"}};
constexpr StrWave kStrSoundMagnificatWaves[] = {{0, "effect\\priest_magnificat.wav"}};
constexpr StrWave kStrSoundResurrectionWaves[] = {{0, "effect\\priest_resurrection.wav"}};
constexpr StrWave kStrSoundRecoveryWaves[] = {{0, "effect\\priest_recovery.wav"}};
constexpr StrWave kStrSoundSanctuaryWaves[] = {{0, "effect\\priest_sanctuary.wav"}};
constexpr StrWave kStrSoundVesolantiWaves[] = {{60, "effect\\priest_vesolanti.wav"}};
constexpr StrWave kStrSoundMorVastilaWaves[] = {{15, "effect\\priest_morvastila.wav"}};
// The gaps between these cues are 20, 15, 25 and 10 frames, which no single start and interval
// could express.
constexpr StrWave kStrSoundSelKoraniWaves[] = {{0, "effect\\priest_selkorani.wav"},
    {20, "effect\\priest_selkorani.wav"},
    {35, "effect\\priest_selkorani.wav"},
    {60, "effect\\priest_selkorani.wav"},
    {70, "effect\\priest_selkorani.wav"}};
constexpr StrWave kStrSoundDorvenalisWaves[] = {{0, "effect\\priest_dorvenalis.wav"}};
// Frame 0 holds two entries with different waves, so a search that stopped at the first entry for
// a frame would drop the second sound. The last wave is at 200, while this cue's shake range runs
// on to 299.
constexpr StrWave kStrSoundLordWaves[] = {{0, "effect\\wizard_meteo.wav"},
    {0, "effect\\hunter_blastmine.wav"},
    {10, "effect\\hunter_blastmine.wav"},
    {20, "effect\\wizard_meteo.wav"},
    {50, "effect\\wizard_meteo.wav"},
    {80, "effect\\wizard_meteo.wav"},
    {100, "effect\\wizard_meteo.wav"},
    {130, "effect\\wizard_meteo.wav"},
    {140, "effect\\wizard_meteo.wav"},
    {180, "effect\\wizard_meteo.wav"},
    {200, "effect\\wizard_meteo.wav"}};
constexpr StrWave kStrSoundCarvonethaWaves[] = {{0, "effect\\priest_carvonetha.wav"}};
constexpr StrWave kStrSoundMeteorWaves[] = {{0, "effect\\wizard_meteor.wav"}};
constexpr StrWave kStrSoundQuagmireWaves[] = {{0, "effect\\wizard_quagmire.wav", -100}};
constexpr StrWave kStrSoundFirePillarWaves[] = {{75, "effect\\wizard_fire_pillar_a.wav"}};
constexpr StrWave kStrSoundFirePillarBombWaves[] = {{0, "effect\\wizard_fire_pillar_b.wav"}};
constexpr StrWave kStrSoundRepairWeaponWaves[] = {{20, "effect\\black_weapon_repair_a.wav"},
    {55, "effect\\black_weapon_repair_a.wav"}};
// Uses the same wave as the fire pillar bomb, but 30 frames in. The table row puts this cue's
// shake at 35, five frames after the sound, so moving one without the other changes that gap.
constexpr StrWave kStrSoundCrashEarthWaves[] = {{30, "effect\\wizard_fire_pillar_b.wav"}};
constexpr StrWave kStrSoundWeaponPerfectionWaves[] = {{0, "effect\\black_weapon_perfection.wav"}};
constexpr StrWave kStrSoundMaximizePowerWaves[] = {{0, "effect\\black_maximize_power_circle.wav"},
    {40, "effect\\black_maximize_power_sword.wav"},
    {47, "effect\\black_maximize_power_sword.wav"},
    {65, "effect\\black_maximize_power_sword_bic.wav"}};
constexpr StrWave kStrSoundBlastMineWaves[] = {{20, "effect\\hunter_blastmine.wav"}};
constexpr StrWave kStrSoundClaymoreWaves[] = {{0, "effect\\hunter_claymoretrap.wav"}};
constexpr StrWave kStrSoundFreezingWaves[] = {{0, "effect\\hunter_freezingtrap.wav"}};
constexpr StrWave kStrSoundSpringWaves[] = {{0, "effect\\hunter_springtrap.wav"}};
constexpr StrWave kStrSoundKyrieWaves[] = {{0, "effect\\priest_kyrie_eleison_b.wav"},
    {15, "effect\\priest_kyrie_eleison_a.wav"}};
constexpr StrWave kStrSoundMagnusWaves[] = {{0, "effect\\priest_magnus.wav"}};
// Venom dust and poison react name the same wave file through separate arrays, so changing the
// frame or path of one leaves the other as it was.
constexpr StrWave kStrSoundVenomDustWaves[] = {{0, "effect\\assasin_poisonreact.wav"}};
constexpr StrWave kStrSoundPoisonReactWaves[] = {{0, "effect\\assasin_poisonreact.wav"}};
constexpr StrWave kStrSoundVenomSplasherWaves[] = {{10, "effect\\assasin_venomsplasher.wav"}};
constexpr StrWave kStrSoundTwoHandWaves[] = {{0, "effect\\knight_twohandquicken.wav"}};
constexpr StrWave kStrSoundAutoCounterWaves[] = {{0, "effect\\knight_autocounter.wav"}};
constexpr StrWave kStrSoundConcentrationWaves[] = {{0, "effect\\yv_sogezudukamap.wav"}};
constexpr StrWave kStrSoundRefineSuccessWaves[] = {{15, "effect\\bs_refinesuccess.wav"}};
constexpr StrWave kStrSoundRefineFailedWaves[] = {{5, "effect\\bs_refinefailed.wav"}};
constexpr StrWave kStrSoundZessNopotultWaves[] = {{0, "effect\\uvo_zess_nopotult.wav"}};
constexpr StrWave kStrSoundVitbuRulfoWaves[] = {{0, "effect\\zt_vitburulfo.wav"}};
constexpr StrWave kStrSoundNurAlverWaves[] = {{0, "effect\\vy_nuralver.wav"}};
constexpr StrWave kStrSoundElementalShieldWaves[] = {{0, "effect\\qz_kakuzenes_rutobo.wav"}};
constexpr StrWave kStrSoundFividebetfaWaves[] = {{0, "effect\\yk_fividebetfa.wav"}};
constexpr StrWave kStrSoundZotegasaPukefaWaves[] = {{0, "effect\\zj_zotegasapukefa.wav"}};

// Holds the cue by value, so the table itself owns the object whose address the lookup hands out.
struct NamedCue {
    const char* routine;
    StrCue cue;
};
// Designated initialisers must follow StrCue's member order, so waves comes before the shake
// members and special. For StrSoundLord, counting from 50 in steps of 50 gives 50, 100, 150, 200
// and 250; 300 lies past the end at 299. Equal shakeFrom and shakeTo, such as 40 and 40, name a
// single frame. StrSoundFireHit lists no waves and sets only special, so a cue that is found may
// still have none.
const NamedCue kSoundCues[] = {
    {"StrSoundThunderStorm", {.waves = kStrSoundThunderStormWaves}},
    {"StrSoundAngelus", {.waves = kStrSoundAngelusWaves}},
    {"StrSoundTolvask", {.waves = kStrSoundTolvaskWaves}},
    {"StrSoundCure", {.waves = kStrSoundCureWaves}},
    {"StrSoundProvoke", {.waves = kStrSoundProvokeWaves}},
    {"StrSoundMvp", {.waves = kStrSoundMvpWaves}},
    {"StrSoundSkidTrap", {.waves = kStrSoundSkidTrapWaves}},
    {"StrSoundGloria", {.waves = kStrSoundGloriaWaves}},
    {"StrSoundMagnificat", {.waves = kStrSoundMagnificatWaves}},
    {"StrSoundResurrection", {.waves = kStrSoundResurrectionWaves}},
    {"StrSoundRecovery", {.waves = kStrSoundRecoveryWaves}},
    {"StrSoundSanctuary", {.waves = kStrSoundSanctuaryWaves}},
    {"StrSoundVesolanti", {.waves = kStrSoundVesolantiWaves}},
    {"StrSoundMorVastila", {.waves = kStrSoundMorVastilaWaves}},
    {"StrSoundSelKorani", {.waves = kStrSoundSelKoraniWaves}},
    {"StrSoundDorvenalis", {.waves = kStrSoundDorvenalisWaves}},
    {"StrSoundLord", {.waves = kStrSoundLordWaves, .shakeFrom = 50, .shakeTo = 299, .shakeEvery = 50}},
    {"StrSoundCarvonetha", {.waves = kStrSoundCarvonethaWaves}},
    {"StrSoundMeteor", {.waves = kStrSoundMeteorWaves, .shakeFrom = 40, .shakeTo = 40}},
    {"StrSoundQuagmire", {.waves = kStrSoundQuagmireWaves, .special = StrCue::Special::OneInTwelve}},
    {"StrSoundFirePillar", {.waves = kStrSoundFirePillarWaves}},
    {"StrSoundFirePillarBomb", {.waves = kStrSoundFirePillarBombWaves}},
    {"StrSoundRepairWeapon", {.waves = kStrSoundRepairWeaponWaves}},
    {"StrSoundCrashEarth", {.waves = kStrSoundCrashEarthWaves, .shakeFrom = 35, .shakeTo = 35}},
    {"StrSoundWeaponPerfection", {.waves = kStrSoundWeaponPerfectionWaves}},
    {"StrSoundMaximizePower", {.waves = kStrSoundMaximizePowerWaves}},
    {"StrSoundBlastMine", {.waves = kStrSoundBlastMineWaves}},
    {"StrSoundClaymore", {.waves = kStrSoundClaymoreWaves}},
    {"StrSoundFreezing", {.waves = kStrSoundFreezingWaves}},
    {"StrSoundSpring", {.waves = kStrSoundSpringWaves}},
    {"StrSoundKyrie", {.waves = kStrSoundKyrieWaves}},
    {"StrSoundMagnus", {.waves = kStrSoundMagnusWaves}},
    {"StrSoundVenomDust", {.waves = kStrSoundVenomDustWaves}},
    {"StrSoundPoisonReact", {.waves = kStrSoundPoisonReactWaves}},
    {"StrSoundVenomSplasher", {.waves = kStrSoundVenomSplasherWaves}},
    {"StrSoundTwoHand", {.waves = kStrSoundTwoHandWaves}},
    {"StrSoundAutoCounter", {.waves = kStrSoundAutoCounterWaves}},
    {"StrSoundConcentration", {.waves = kStrSoundConcentrationWaves}},
    {"StrSoundRefineSuccess", {.waves = kStrSoundRefineSuccessWaves}},
    {"StrSoundRefineFailed", {.waves = kStrSoundRefineFailedWaves}},
    {"StrSoundZessNopotult", {.waves = kStrSoundZessNopotultWaves}},
    {"StrSoundVitbuRulfo", {.waves = kStrSoundVitbuRulfoWaves}},
    {"StrSoundNurAlver", {.waves = kStrSoundNurAlverWaves}},
    {"StrSoundElementalShield", {.waves = kStrSoundElementalShieldWaves}},
    {"StrSoundFividebetfa", {.waves = kStrSoundFividebetfaWaves}},
    {"StrSoundZotegasaPukefa", {.waves = kStrSoundZotegasaPukefaWaves}},
    {"StrSoundFireHit", {.special = StrCue::Special::FireHitWave}},
};

} // namespace

// Scans the table from the top and returns the first row that matches, so a duplicate name further
// down would never be reached. The routine argument must not be null, since strcmp reads through
// it. The result points into the table: it lasts as long as the program and the caller must not
// free it.
const StrCue* FindSoundCue(const char* routine)
{
    // The text is compared, not the pointers, and the whole name must match, case included:
    // "StrSoundCure" is found in the fourth row, "StrSoundcure" in none. The loop variable has to
    // be a reference, because the address of a copy's cue would dangle after the return.
    for (const NamedCue& named : kSoundCues)
        if (std::strcmp(named.routine, routine) == 0) return &named.cue;
    return nullptr;
}
