// The skill-use table: what a successful skill use shows, by skill id. Rows
// are written in the vocabulary of skill_use_table.h; sound names are the
// game data's own (code page 949).
#include "game/packets/skill_use_table.h"

#include <algorithm>
#include <map>

namespace game::skill_use {
namespace {

// Written unsigned because the value, 4278190335, does not fit in an int32_t. NumberLevel and
// NumberRaw cast it, and the stored number is then -16776961 with the same 32 bits, so the reader
// has to treat it as a bit pattern and not as a quantity.
constexpr uint32_t kBlue = 0xFF0000FFu;

// The helpers from here down perform nothing: each returns one Step as plain data, which is acted
// on later for every use that reaches its row. The fields are filled by position: operation,
// actor, number, second number, sound name, motion values. A helper that needs a late field must
// therefore spell out the ones before it, even when they mean nothing to it.
Step On(Who who, int n) { return {Op::Launch, who, n}; }
// S, T and O fix the actor, so a row reads as a list of effects. Launching on an absent actor
// leaves no effect in hand, which lets a row with Need::None, such as 8002 with S(456) and T(456),
// name both ends of a skill without knowing that both are in sight.
Step S(int n) { return On(Who::Source, n); }
Step T(int n) { return On(Who::Target, n); }
Step O(int n) { return On(Who::Object, n); }
// An aim applies to the effect in hand, which each launch replaces, so it must come straight after
// the launch it belongs to. Row 2477 runs S(886), S(913), AimAt(kT), and the aim reaches 913, not
// 886; its later S(439) needs an AimAt of its own.
Step AimAt(Who who) { return {Op::AimAt, who}; }
// Bound to the last launch in the same way as AimAt. In the row of skill 445, T(503) is aimed
// before T(424) is launched; moved to the end of the row, the aim would go to 424 instead.
Step AimAtId(Who who) { return {Op::AimAtId, who}; }
// Who::Source is written here only to reach the number field. The step concerns the effect in
// hand, so it must follow a launch: row 2054 keeps it under the same condition as T(833), because
// with that launch skipped the row would have put no effect in hand.
Step AimValue(int n) { return {Op::AimValue, Who::Source, n}; }
// Mind the order: both numbers come first and the actor last, the reverse of Remove and the
// conditions. Row 5010 places it second under an IfLacks that covers two steps, so it is skipped
// together with S(1081) when the source already carries that effect.
Step LevelAt(int a, int b, Who who) { return {Op::LevelAt, who, a, b}; }
// Usually paired with a launch of the same number, as in Remove(kS, 130), S(130), so that repeated
// uses renew the effect and do not pile up copies. The removal has to come first; after the launch
// it could take away the new effect.
Step Remove(Who who, int n) { return {Op::Remove, who, n}; }
// For effects that may have piled up on an actor. Rows 426 and 2564 launch first and clear
// afterwards, which is harmless there because the numbers differ: 446 is launched, 445 or 1072 is
// removed.
Step RemoveAll(Who who, int n) { return {Op::RemoveAll, who, n}; }
// Names that are not plain ASCII are written as byte escapes, so they do not depend on the
// encoding of the source file. A hex escape swallows every hex digit after it, so a name with a
// letter from a to f or a digit right after an escape must be split into two adjacent literals.
// Folder separators need the doubled backslash.
Step Wav(const char* name) { return {Op::Wave, Who::Source, 0, 0, name}; }
// The height travels in the number field, so it is a whole number. The rows using it, 420, 470 and
// 493, pass -150, -50 and -100.
Step WavAbove(int y, const char* name) { return {Op::WaveAbove, Who::Source, y, 0, name}; }
// Unlike Wav, this depends on an actor being there, so its rows require that same actor: 16 asks
// for the target, 5002 and 5012 for the source.
Step WavAt(Who who, const char* name) { return {Op::WaveAt, who, 0, 0, name}; }
Step Shake() { return {Op::Shake}; }
// The eight values are passed on in the order written. A braced list with more than eight does not
// compile, but a shorter one does and is filled up with zeros, so count them when adding a row.
Step Motion(std::array<int32_t, 8> m) { return {Op::Motion, Who::Source, 0, 0, nullptr, m}; }
// Used in row 270 only, where it stands directly before the Motion step.
Step MotionDelay(int ticks) { return {Op::MotionDelay, Who::Source, ticks}; }
// Carries the limited level, which lies between 1 and 10 except for skill 9. That skill is the one
// using this step, so its number can go above 10 but never below 1.
Step NumberLevel(uint32_t colour) { return {Op::NumberLevel, Who::Target, 0, int32_t(colour)}; }
// Carries the level as received. Skill 335 needs this form: a received 250 would be held to 10 by
// the limited level, and NumberLevel would then give 10.
Step NumberRaw(uint32_t colour) { return {Op::NumberRaw, Who::Target, 0, int32_t(colour)}; }
Step Mark(Who who) { return {Op::Mark, who}; }
Step Emotion(int n) { return {Op::Emotion, Who::Source, n}; }
Step Message(int n) { return {Op::ActorMsg, Who::Source, n}; }
// The number comes first and the actor last, so that it reads as an effect at a place. No row aims
// after this step.
Step Spawn(int n, Who at) { return {Op::Spawn, at, n}; }
// Rows are built once and shared by all uses, so a value that changes with the level cannot be
// written in as a number. Row 231 passes kLevelValue in its place, while rows 446 and 2481 pass a
// fixed 4.
Step ToTarget(int n, int value) { return {Op::ToTarget, Who::Source, n, value}; }
// Rows 2218 to 2221 give the number they have just launched, so the two numbers must be changed
// together.
Step Unpair(int n) { return {Op::Unpair, Who::Source, n}; }
Step TintRed() { return {Op::TintRed}; }
// The conditions keep the count of following steps they govern in the second number field; a step
// added inside that run needs a higher count. Row 2017 uses If(kT, 4) to cover a shake, a sound
// and two effects: the shake and the sound name no actor, so without the condition they would
// happen with no target in sight.
Step If(Who who, int steps) { return {Op::IfPresent, who, 0, steps}; }
// Together with IfLacks on the same effect this forms an if and else. In row 411, a source
// carrying 443 gets 444. Otherwise the second branch is tried, and 442 is added only if it is not
// there yet.
Step IfHas(Who who, int n, int steps) { return {Op::IfHas, who, n, steps}; }
// A condition inside the governed run counts as a step itself. Row 411 has IfLacks(kS, 443, 2)
// over IfLacks(kS, 442, 1) and S(442): with a count of 1, a source that carries 443 but not 442
// would still get 442.
Step IfLacks(Who who, int n, int steps) { return {Op::IfLacks, who, n, steps}; }
// Steps placed before it stay unconditional. Row 318 gives its Motion first, so that applies to
// every source, and only S(295) depends on the check.
Step IfPlayer(int steps) { return {Op::IfPlayer, Who::Source, 0, steps}; }
// Row 54 launches T(77) before this check, so just the second effect, 140, depends on it.
Step IfPcJob(Who who, int steps) { return {Op::IfPcJob, who, 0, steps}; }
// Both arguments are plain integers and easily swapped: the type comes first, the count second.
// IfServiceType(0, 1) in row 71 means type 0 and one governed step; reversed it would ask for type
// 1 and govern nothing.
Step IfServiceType(int type, int steps) { return {Op::IfServiceType, Who::Source, type, steps}; }

// A target effect that follows up on one launched: e = who n; e <- 14 (at's position).
std::vector<Step> Aimed(Who who, int n, Who at) { return {On(who, n), AimAt(at)}; }

// Builds a row without steps that is handed to code of its own through PlaySpecial. The function
// shares its name with the type Special, yet Special::Healing in the table still finds the type,
// since a name before :: is looked up among types and namespaces and skips functions.
Row Special(std::vector<uint16_t> skills, Need need, Special special) { return {std::move(skills), need, {}, special}; }

// Rows whose only step is one effect on the source (skill ids, effect).
const std::pair<std::vector<uint16_t>, int> kOnSource[] = {
    {{7}, 17}, {{8}, 11}, {{31}, 39}, {{32}, 40}, {{33}, 41}, {{45}, 153}, {{73, 8238}, 112}, {{74, 8222}, 76},
    {{75}, 75}, {{81}, 62}, {{111, 459}, 98}, {{114}, 104}, {{142, 2016}, 309}, {{155}, 311}, {{157}, 169},
    {{162}, 174}, {{163}, 177}, {{164}, 173}, {{165}, 175}, {{166}, 179}, {{167}, 178}, {{168}, 172}, {{169}, 176},
    {{173, 724, 2267, 8016}, 183}, {{196}, 215}, {{201}, 214}, {{205}, 213}, {{214}, 276}, {{252}, 252},
    {{255}, 251}, {{257, 8219}, 222}, {{262}, 253}, {{276}, 244}, {{350, 506}, 456}, {{373}, 383}, {{378}, 493},
    {{380}, 386}, {{383}, 389}, {{384}, 390}, {{390}, 392}, {{403}, 505}, {{406}, 409}, {{413}, 435}, {{475}, 496},
    {{504}, 625}, {{505, 517}, 626}, {{516}, 637}, {{539}, 636}, {{541}, 622}, {{578}, 220}, {{716, 717}, 1032},
    {{718}, 1033}, {{719}, 25}, {{721}, 1053}, {{1002}, 599}, {{2003}, 441}, {{2027}, 771}, {{2036}, 837},
    {{2046}, 725}, {{2209}, 799}, {{2262}, 777}, {{2268}, 779}, {{2325}, 910}, {{2461}, 934},
    {{2494, 2495, 2496, 2497}, 911}, {{2561}, 637}, {{5005}, 1044}, {{5008}, 1046}, {{5011}, 1047}, {{5014}, 1042},
    {{8004}, 505}, {{8008}, 571}, {{8010, 8011}, 564}, {{8026}, 961}, {{8039}, 962},
};

// Rows whose only step is one effect on the target.
const std::pair<std::vector<uint16_t>, int> kOnTarget[] = {
    {{6}, 67}, {{29, 690, 8240}, 37}, {{30}, 38}, {{34, 689, 8239}, 42}, {{35}, 66}, {{50}, 18}, {{53}, 21},
    {{66}, 84}, {{67}, 88}, {{68}, 86}, {{72}, 78}, {{76, 2057}, 87}, {{78}, 85}, {{88}, 28}, {{108}, 101},
    {{112}, 103}, {{138, 141}, 125}, {{139}, 126}, {{215, 343}, 269}, {{216}, 270}, {{217}, 271}, {{218}, 272},
    {{234, 235, 236, 237}, 300}, {{256}, 248}, {{277}, 234}, {{280, 1018}, 255}, {{281, 1008}, 256},
    {{282, 1019}, 257}, {{283, 1017}, 258}, {{289}, 235}, {{342}, 453}, {{402}, 403}, {{408}, 408}, {{536}, 635},
    {{693}, 699}, {{694}, 91}, {{1005}, 602}, {{2041}, 42}, {{2042}, 37}, {{2045}, 112}, {{2052}, 753},
    {{2201}, 802}, {{2207}, 797}, {{2275}, 785}, {{5009}, 1043},
};

// Rows whose only step is a sound at the listener.
const std::pair<uint16_t, const char*> kSoundOnly[] = {
    {306, "effect\\\xc0\xda\xc0\xe5\xb0\xa1.wav"}, {307, "effect\\\xb1\xe8\xbc\xad\xb9\xe6\xb5\xb7.wav"}, {308, "effect\\\xbf\xb5\xbf\xf8\xc0\xc7 \xc8\xa5\xb5\xb7.wav"},
    {309, "effect\\\xc0\xfc\xc0\xe5\xc0\xc7.wav"}, {310, "effect\\\xb4\xcf\xba\xa7\xb7\xee\xb0\xd5\xc0\xc7 \xb9\xdd\xc1\xf6.wav"}, {311, "effect\\\xb7\xce\xc5\xb0.wav"},
    {312, "effect\\\xbd\xc9\xbf\xac\xbc\xd3\xc0\xb8\xb7\xce.wav"}, {313, "effect\\\xba\xd2\xbb\xe7\xbd\xc5.wav"}, {320, "effect\\\xbc\xae\xbe\xe7\xc0\xc7 \xbe\xee\xbd\xd8\xbd\xc5.wav"},
    {321, "effect\\\xba\xea\xb6\xf3\xb1\xe2\xc0\xc7 \xbd\xc3.wav"}, {322, "effect\\\xc0\xcc\xb5\xd0\xc0\xc7 \xbb\xe7\xb0\xfa.wav"}, {327, "effect\\\xc8\xef\xbe\xf3\xb0\xc5\xb8\xb2.wav"},
    {328, "effect\\\xb3\xaa\xb8\xa6\xc0\xd8\xc1\xf6\xb8\xbb\xbe\xc6\xbf\xe4.wav"}, {329, "effect\\\xc7\xe0\xbf\xee\xc0\xc7.wav"}, {330, "effect\\\xb4\xe7\xbd\xc5\xc0\xbb \xc0\xa7\xc7\xd1 \xbc\xad\xba\xf1\xbd\xba.wav"},
    {488, "effect\\\xc7\xec\xb8\xa3\xb8\xf0\xb5\xe5\xc0\xc7 \xc1\xf6\xc6\xce\xc0\xcc.wav"}, {500, "effect\\\xc7\xc3\xb8\xb3.wav"}, {508, "effect\\\xc5\xa9\xb7\xa1\xc4\xbf.wav"},
    {527, "effect\\\xb4\xd9\xb4\xd9\xb9\xcc\xb5\xda\xc1\xfd\xb1\xe2.wav"}, {2240, "wolf_attack.wav"}, {2241, "wolf_stand.wav"},
    {2285, "effect\\reproduce.wav"}, {2286, "effect\\autoshadow.wav"}, {2290, "effect\\invisibility.wav"},
    {2482, "effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav"},
};

// Short names for steps that take an actor as an argument; S and T already imply theirs.
constexpr Who kS = Who::Source, kT = Who::Target;

// Gathers all rows in one list: those written out below first, then the one-step rows expanded
// from the three short lists. The order matters when a skill id occurs twice, because FindRow
// keeps the earliest row.
std::vector<Row> Table() {
    // A row holds its skill ids, the actors that must be present, and its steps in playing order.
    // The requirement is checked before any step runs, so it should name the actors without which
    // the row makes no sense. The row starting with skill 12 has no steps at all, which still
    // makes its skills known to FindRow.
    std::vector<Row> rows = {
        {{9}, Need::Target, {NumberLevel(kBlue)}},
        {{12, 15, 18, 24, 264, 319, 601, 2222, 2223, 2224, 2229, 2304, 2562}, Need::None, {}},
        {{16}, Need::Target, {T(23), WavAt(kT, "_stonecurse.wav")}},
        Special({28, 334, 729, 2043, 2051, 8001}, Need::Target, Special::Healing),
        {{54}, Need::Target, {T(77), IfPcJob(kT, 1), T(140)}},
        {{60, 495}, Need::Source, {Remove(kS, 130), S(130)}},
        Special({61}, Need::Source, Special::Skill61),
        {{71}, Need::Target, {IfServiceType(0, 1), T(136)}},
        {{113, 486}, Need::Source, {Remove(kS, 128), S(128)}},
        {{124}, Need::None, {O(100)}},
        Special({131}, Need::Source, Special::Skill131),
        Special({175}, Need::Source, Special::Skill175),
        Special({211}, Need::Target, Special::Skill211),
        {{231}, Need::None, {ToTarget(299, kLevelValue)}},
        {{249, 356, 8204, 8220}, Need::Source, {Message(126)}},
        {{258}, Need::Source, {Remove(kS, 250), S(250)}},
        {{268}, Need::Source, {Wav("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"), Shake(), Remove(kS, 254), S(254), S(261),
                                Motion({96, 0, 0, 96, 0, 1, 20, 0})}},
        {{269}, Need::Source, {Motion({96, 3, 3, 96, 3, 1, 3000, 0})}},
        {{270}, Need::Source, {Shake(), Wav("effect\\mon_\xc6\xf8\xb1\xe2.wav"), Remove(kS, 203), S(203), S(261),
                                MotionDelay(30), Motion({96, 1, 2, 96, 2, 1, 1000, 0})}},
        {{318}, Need::Source, {Motion({96, 4, 5, 96, 4, 1, 1800, 1}), IfPlayer(1), S(295)}},
        {{326}, Need::Source, {Motion({96, 0, 0, 96, 0, 1, 1200, 0}), IfPlayer(1), S(296)}},
        {{335}, Need::Target, {T(253), NumberRaw(kBlue)}},
        {{349}, Need::Source, {Wav("effect\\mon_\xc6\xf8\xb1\xe2.wav"), S(455)}},
        {{355}, Need::Source, {Remove(kS, 367), S(367), Remove(kS, 474), S(474), Motion({32, 0, 5, 32, 5, 1, 1000, 0}),
                                Wav("effect\\\xbf\xc0\xb6\xf3 \xba\xed\xb7\xb9\xc0\xcc\xb5\xe5.wav")}},
        {{357}, Need::Source, {Remove(kS, 369), S(369)}},
        {{359, 360, 8206}, Need::Source, {Remove(kS, 368), S(368), Shake(), Wav("effect\\\xb9\xf6\xbc\xad\xc5\xa9.wav")}},
        {{361, 691}, Need::Target, {T(375), T(440)}},
        {{364}, Need::Both, {Motion({88, 0, 3, 88, 3, 1, 1000, 0}), S(378), AimAt(kT), T(379)}},
        {{366}, Need::Target, {Remove(kT, 382), T(382), Wav("effect\\\xb8\xb6\xb9\xfd\xb7\xc2 \xc1\xf5\xc6\xf8.wav")}},
        {{374}, Need::Both, {S(384), AimAtId(kT), S(385), T(385), S(407), T(407)}},
        {{375}, Need::Target, {T(406), T(380)}},
        {{387}, Need::Source, {Wav("effect\\EF_IncAgility.wav"), S(391)}},
        {{389}, Need::Source, {Mark(kS)}},
        {{395}, Need::None, {IfLacks(kS, 394, 1), S(394), Wav("effect\\\xb4\xde\xba\xfb.wav")}},
        {{396}, Need::Both, {S(395), AimAtId(kT), S(396), T(396)}},
        {{411}, Need::Source, {IfHas(kS, 443, 1), S(444), IfLacks(kS, 443, 2), IfLacks(kS, 442, 1), S(442)}},
        {{420}, Need::None, {WavAbove(-150, "effect\\T_\xb3\xab\xb9\xfd.wav")}},
        Special({425}, Need::Source, Special::Skill425),
        {{426}, Need::Source, {S(446), RemoveAll(kS, 445)}},
        {{428, 429, 430}, Need::Both, {Remove(kS, 418), S(418), Remove(kS, 544), S(544), S(572)}},
        {{431, 432, 433}, Need::Source, {Remove(kS, 488), S(488), S(543)}},
        {{434}, Need::Target, {Wav("effect\\T_\xb5\xee\xb7\xcf.wav"), Remove(kT, 543), T(543)}},
        {{444}, Need::Source, {Wav("effect\\T_\xba\xaf\xbd\xc5.wav"), Shake()}},
        {{445, 447, 448, 449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 460, 461, 494, 572, 573, 574, 575},
         Need::Target, {T(503), AimAtId(kT), Remove(kT, 424), T(424)}},
        {{446}, Need::Both, {ToTarget(541, 4), T(220)}},
        {{462}, Need::Target, {Wav("effect\\priest_resurrection.wav"), T(543), T(590)}},
        {{463}, Need::Target, {Wav("effect\\T_\xba\xb8\xc1\xb6\xb8\xb6\xb9\xfd.wav"), T(543)}},
        {{464}, Need::Target, {Wav("effect\\T_\xc4\xa1\xc0\xd7.wav"), T(542)}},
        {{465}, Need::Target, {Wav("effect\\T_\xb8\xb6\xb9\xfd\xb9\xdd\xbb\xe7.wav"), Remove(kT, 419), T(419), T(542)}},
        {{470}, Need::Target, {WavAbove(-50, "effect\\T_\xbd\xb4\xbf\xf4.wav"), Remove(kT, 420), T(420), T(589)}},
        {{471}, Need::Target, {Wav("effect\\T_\xb0\xf8\xb0\xdd\xb7\xc2.wav"), Remove(kT, 427), T(427)}},
        {{472}, Need::Target, {Wav("effect\\T_\xb9\xe6\xbe\xee\xc7\xfc.wav"), Shake(), Remove(kT, 254), T(254), T(261)}},
        {{476}, Need::Target, Aimed(kT, 495, kT)},
        {{479}, Need::Target, {T(300), T(500)}},
        {{482}, Need::Target, {T(521), Wav("effect\\\xb8\xb6\xb9\xfd\xb7\xc2 \xc1\xf5\xc6\xf8.wav")}},
        {{487}, Need::None, {S(500), Wav("effect\\yv_sogezudukamap.wav")}},
        {{489}, Need::Target, {Wav("effect\\priest_slowpoison.wav"), T(500)}},
        {{493}, Need::None, {WavAbove(-100, "effect\\T_\xc7\xc7\xb8\xb5.wav")}},
        {{513}, Need::Target, Aimed(kT, 627, kT)},
        {{555}, Need::None, {Mark(kS), Mark(kT), T(344)}},
        {{692}, Need::Source, {Wav("effect\\2008cat.wav")}},
        {{695}, Need::Source, {Wav("dream_device_edq.wav")}},
        {{698}, Need::Source, {Wav("effect\\wewish.wav"), S(717)}},
        {{707, 2011}, Need::Source, {S(441), S(749), Wav("effect\\ef_spiritdart.wav")}},
        Special({720, 2204}, Need::Both, Special::Ring720),
        {{722}, Need::Both, Aimed(kT, 1052, kS)},
        {{730}, Need::Source, {S(886), Wav("effect\\ZT_TIFUMOVONEME.wav")}},
        {{735, 2492}, Need::Source, {S(886), Shake(), Wav("effect\\G\xc7\xcf\xbf\xef\xb8\xb5\xbf\xc0\xba\xea\xb8\xb8\xb5\xe5\xb6\xf3\xb0\xed\xb6\xf3.wav")}},
        {{738, 2021}, Need::Target, {T(768), Wav("effect\\\xbc\xf6\xb5\xd0.wav")}},
        {{1010}, Need::Both, {Motion({96, 4, 5, 96, 4, 1, 1800, 1}), Wav("amon_ra_die01.wav"), S(606), AimAt(kT)}},
        {{1011}, Need::Both, {Emotion(30), Wav("effect\\vallentine.wav"), S(607), AimAt(kT)}},
        {{1013}, Need::Source, {Wav("effect\\ef_entry.wav")}},
        {{2001, 2014}, Need::Source, {S(756), Wav("effect\\\xb4\xd1\xc0\xda_\xb4\xf8\xc1\xf6\xb1\xe2.wav")}},
        {{2009}, Need::Source, {Shake(), S(731), Wav("dragon_h.wav")}},
        {{2013}, Need::Source, {S(538), Wav("_heal_effect.wav")}},
        {{2015, 2018}, Need::Source, {S(756), S(441)}},
        {{2017}, Need::None, {S(17), If(kT, 4), Shake(), Wav("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"), T(263), T(330)}},
        {{2019}, Need::Source, {S(538), Wav("effect\\\xc8\xed\xb1\xe2.wav")}},
        {{2020}, Need::Both, {S(538), S(441), T(538), T(441)}},
        {{2026}, Need::Target, {T(21), T(768)}},
        {{2028}, Need::Source, {S(768), Wav("effect\\t_\xb3\xab\xb9\xfd.wav")}},
        {{2029}, Need::Source, {Shake(), Wav("effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"), S(263), S(330)}},
        {{2035}, Need::Source, {Wav("effect\\HALLUCINATIONWALK.wav")}},
        {{2039}, Need::Target, {Wav("effect\\YK_tepelti.wav"), T(441)}},
        {{2047, 2048}, Need::Target, {T(66), Wav("drevosen.wav")}},
        {{2050}, Need::Target, {Wav("effect\\YK_zumurnofa.wav"), T(719)}},
        {{2053}, Need::Source, {Wav("effect\\\xb9\xd9\xbd\xc7\xb8\xae\xc4\xab.wav")}},
        {{2054}, Need::Target, {Wav("effect\\YK_nunefokade.wav"), IfLacks(kT, 833, 2), T(833), AimValue(2)}},
        {{2205}, Need::Target, {T(729), T(466)}},
        {{2206}, Need::Source, {Wav("effect\\qx_fintersifebonvo.wav")}},
        {{2217}, Need::Both, Aimed(kS, 804, kT)},
        {{2218}, Need::None, {T(970), Unpair(970), AimAt(kT)}},
        {{2219}, Need::None, {T(971), Unpair(971), AimAt(kT)}},
        {{2220}, Need::None, {T(972), Unpair(972), AimAt(kT)}},
        {{2221}, Need::None, {T(973), Unpair(973), AimAt(kT)}},
        {{2230}, Need::Both, Aimed(kS, 751, kT)},
        {{2263}, Need::Source, {Wav("effect\\HOVERING.wav"), S(543), S(778)}},
        {{2264}, Need::Source, {Wav("effect\\F_SIDESLIDE.wav"), S(778)}},
        {{2265}, Need::Source, {Wav("effect\\B_SIDESLIDE.wav"), S(778)}},
        {{2269}, Need::Source, {Wav("effect\\ef_decagility.wav"), S(543)}},
        {{2273}, Need::Source, {Wav("effect\\mon_\xb1\xdd\xb0\xad\xba\xd2\xb1\xab.wav"), S(782)}},
        {{2274}, Need::Source, {Wav("effect\\t_\xb5\xee\xb7\xcf.wav"), S(500)}},
        Special({2287}, Need::None, Special::Skill2287),
        {{2289}, Need::Source, {Wav("effect\\bodypaint.wav"), S(811)}},
        {{2291}, Need::Source, {Wav("effect\\deadlyinfect.wav"), S(812)}},
        {{2292}, Need::Target, {Wav("effect\\enervation.wav"), T(813)}},
        {{2293}, Need::Target, {Wav("effect\\groomy.wav"), T(814)}},
        {{2294}, Need::Target, {Wav("effect\\ignorance.wav"), T(815)}},
        {{2295}, Need::Target, {Wav("effect\\laziness.wav"), T(816)}},
        {{2296}, Need::Target, {Wav("effect\\unlucky.wav"), T(817)}},
        {{2297}, Need::Target, {Wav("effect\\weakness.wav"), T(818)}},
        {{2298}, Need::Target, Aimed(kT, 820, kT)},
        {{2311, 2313}, Need::Source, {S(886), Wav("effect\\XV_LOVANKIPELUNU.wav")}},
        {{2315}, Need::Source, {S(886), Wav("effect\\XV_VIRAFIGALRU.wav")}},
        {{2318}, Need::Source, {S(908), Wav("effect\\XV_SENIKALE.wav")}},
        {{2333}, Need::Source, {S(886), Wav("effect\\ZT_BAKIBILILUFAT.wav")}},
        {{2334}, Need::Source, {S(886), Motion({96, 3, 3, 96, 3, 1, 3000, 0}), Wav("effect\\ZT_TIFUMOVONEME.wav")}},
        {{2335}, Need::Source, {S(886), Wav("effect\\ZT_PELOBOLARESES.wav")}},
        {{2337}, Need::Source, {S(435), S(886), Wav("effect\\ZT_GAKOTILO.wav")}},
        {{2338}, Need::Source, {S(886), Wav("effect\\ZT_BUDORALIZUDIF.wav")}},
        {{2341}, Need::Both, {S(886), T(886), Wav("effect\\ZT_ZEKOSIMOBIGEM.wav")}},
        {{2342}, Need::Both, {S(886), S(892), AimAt(kT), Wav("effect\\ZT_BAKIBILILUFAT.wav")}},
        {{2345}, Need::Both, {S(886), T(886), Wav("_heal_effect.wav")}},
        {{2346}, Need::Both, {S(886), T(886), Wav("effect\\\xbc\xbc\xc5\xa9\xb8\xae\xc6\xc4\xc0\xcc\xbd\xba.wav")}},
        {{2347}, Need::Source, {S(886), Wav("effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav")}},
        {{2348}, Need::Source, {S(886), Wav("effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav")}},
        {{2350}, Need::Target, {T(847), Wav("effect\\\xbd\xba\xc0\xae\xb4\xed\xbd\xba.wav")}},
        {{2351}, Need::Target, {T(847), Wav("effect\\\xbf\xac\xc0\xce\xb5\xe9\xc0\xbb\xc0\xa7\xc7\xd1\xbd\xc9\xc6\xf7\xb4\xcf.wav")}},
        {{2352}, Need::Target, {T(847), Wav("effect\\YK_gutke.wav")}},
        {{2381}, Need::Target, {T(848), Wav("effect\\\xc7\xb3\xc2\xf7\xb8\xa6\xc7\xe2\xc7\xd8\xb5\xb9\xb0\xdd.wav")}},
        {{2382}, Need::Target, {T(848), Wav("effect\\\xb8\xde\xbe\xc6\xb8\xae\xc0\xc7\xb3\xeb\xb7\xa1.wav")}},
        {{2383}, Need::Both, {T(849), AimAtId(kT), S(849), AimAtId(kS), Wav("effect\\\xc7\xcf\xb8\xf0\xb3\xaa\xc0\xcc\xc1\xee.wav")}},
        {{2420}, Need::Target, {Wav("effect\\\xbc\xbc\xc0\xcc\xb7\xbb\xc0\xc7\xb8\xf1\xbc\xd2\xb8\xae.wav")}},
        {{2421}, Need::Target, {T(861), T(853), Wav("effect\\\xbb\xe7\xb8\xc1\xc0\xc7\xb0\xf1\xc2\xa5\xb1\xe2\xbf\xa1\xbc\xad.wav")}},
        {{2422}, Need::None, {T(969), Wav("effect\\\xbe\xc8\xbd\xc4\xc0\xc7\xc0\xda\xc0\xe5\xb0\xa1.wav")}},
        {{2423}, Need::Target, {T(861), Wav("effect\\\xbc\xf8\xc8\xaf\xc7\xcf\xb4\xc2\xc0\xda\xbf\xac\xc0\xc7\xbc\xd2\xb8\xae.wav")}},
        {{2424}, Need::Target, {T(862), Wav("effect\\YK_tepelti.wav")}},
        {{2425}, Need::Target, {T(864), Wav("effect\\YK_zumurnofa.wav")}},
        {{2427}, Need::Target, {T(868), Wav("effect\\\xb8\xb6\xb3\xaa\xc0\xc7\xb3\xeb\xb7\xa1.wav")}},
        {{2428}, Need::Target, {T(866), Wav("effect\\\xbf\xf6\xb1\xd7\xbf\xcd\xc7\xd4\xb2\xb2\xc3\xe3\xc0\xbb.wav")}},
        {{2430}, Need::Target, {T(870), Wav("effect\\\xbb\xf5\xc5\xcd\xb5\xa5\xc0\xcc\xb3\xaa\xc0\xcc\xc6\xae\xc7\xc7\xb9\xf6.wav")}},
        {{2431}, Need::Target, {T(872), Wav("effect\\ZT_PELOBOLARESES.wav")}},
        {{2432}, Need::Target, {T(874), Wav("effect\\\xb8\xe1\xb7\xce\xb5\xf0\xbf\xc0\xba\xea\xbd\xcc\xc5\xa9.wav")}},
        {{2433}, Need::Target, {T(876), Wav("effect\\\xba\xf1\xbf\xe6\xb5\xe5\xbf\xc0\xba\xea\xbf\xf6\xc5\xa9\xb6\xf3\xc0\xcc.wav")}},
        {{2434}, Need::Target, {T(878), Wav("effect\\\xbe\xf0\xb8\xae\xb9\xcc\xc6\xbc\xb5\xe5\xc7\xe3\xb9\xd6\xba\xb8\xc0\xcc\xbd\xba.wav")}},
        {{2445}, Need::Source, {S(886), S(441), Wav("effect\\S\xbd\xba\xc6\xe7\xc7\xc7\xbd\xba\xc6\xae.wav"), Wav("effect\\S\xc6\xc4\xc0\xcc\xbe\xee\xbf\xf6\xc5\xa9.wav"),
                                 Wav("effect\\S\xc0\xcf\xb7\xba\xc6\xae\xb8\xaf\xbf\xf6\xc5\xa9.wav")}},
        {{2451}, Need::Source, {Wav("effect\\S\xbd\xba\xc6\xae\xb6\xf3\xc0\xcc\xc5\xb7.wav"), S(886), S(441)}},
        {{2455}, Need::Target, {T(886), T(441), Wav("effect\\S\xc6\xf7\xc0\xcc\xc1\xf0\xb9\xf6\xbd\xba\xc5\xcd.wav"), T(931), AimAtId(kT)}},
        {{2476}, Need::Source, {S(435), S(886)}},
        {{2477}, Need::Both, {S(886), S(913), AimAt(kT), Wav("effect\\G\xc4\xab\xc6\xae\xc4\xb3\xb3\xed.wav"), S(439), AimAt(kT)}},
        {{2478}, Need::Source, {Wav("effect\\G\xc4\xab\xc6\xae\xba\xce\xbd\xba\xc6\xae.wav"), S(391)}},
        {{2480}, Need::Both, {Wav("effect\\S\xb9\xd9\xc5\xa8\xc0\xcd\xbd\xba\xc6\xae\xb8\xb2.wav"), T(216), AimAt(kS)}},
        {{2481}, Need::None, {Wav("effect\\G\xbd\xba\xc6\xf7\xbe\xee\xc0\xcd\xbd\xba\xc7\xc3\xb7\xce\xc1\xaf.wav"), ToTarget(914, 4)}},
        {{2493}, Need::Both, {S(886), S(439), AimAt(kT), Wav("effect\\G\xbd\xba\xc6\xf7\xbe\xee\xc0\xcd\xbd\xba\xc7\xc3\xb7\xce\xc1\xaf.wav")}},
        {{2515}, Need::Target, {T(859), T(88)}},
        {{2517}, Need::Source, {S(886), S(894), Wav("effect\\ZT_VATMUSEPIVOTA.wav")}},
        {{2553}, Need::Target, {Spawn(1063, kT)}},
        {{2559}, Need::Target, {Spawn(1076, kT)}},
        {{2563}, Need::Source, {Spawn(1077, kS)}},
        {{2564}, Need::Source, {S(446), RemoveAll(kS, 1072)}},
        {{2565}, Need::Source, {S(637), Spawn(435, kS)}},
        {{2568}, Need::Source, {TintRed(), S(44)}},
        {{2573}, Need::None, {Spawn(1074, Who::Object)}},
        {{5002}, Need::Source, {WavAt(kS, "effect\\vq_guborom.wav")}},
        Special({5007}, Need::Source, Special::Skill5007),
        {{5010}, Need::Source, {IfLacks(kS, 1081, 2), S(1081), LevelAt(65535, 1058, kS)}},
        {{5012}, Need::Source, {WavAt(kS, "effect\\Qx_Favatnetbam_Denovon.wav")}},
        {{8002}, Need::None, {S(456), T(456)}},
        {{8005}, Need::None, {Wav("effect\\h_castling.wav"), S(570), T(570)}},
        {{8006}, Need::None, {Wav("effect\\h_defence.wav"), S(569), T(569)}},
    };
    // Each entry becomes one row that answers to all its ids: {73, 8238} with 112 gives a single
    // row with S(112) for both skills. The requirement matches the actor the effect goes on.
    for (const auto& [skills, effect] : kOnSource) rows.push_back({skills, Need::Source, {S(effect)}});
    for (const auto& [skills, effect] : kOnTarget) rows.push_back({skills, Need::Target, {T(effect)}});
    // The inner braces around the id make a list holding that one id, not a list of that length.
    // No actor is required, as the sound is tied to none.
    for (const auto& [skill, wave] : kSoundOnly) rows.push_back({{skill}, Need::None, {Wav(wave)}});
    return rows;
}

} // namespace

// Built on the first call and constant afterwards. The vector is never resized or moved again, so
// pointers to its rows stay valid for the rest of the program, and the index in FindRow relies on
// that.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = Table();
    return rows;
}

// Returns null for an id without a row, including negative ids and those above 65535, which no row
// can hold. A skill such as 12, whose row has no steps, gives a valid pointer instead, so callers
// can tell a skill that shows nothing from one that is not listed.
const Row* FindRow(int skillId) {
    // The index is filled once, on the first lookup, and calls Rows() while doing so. The rows are
    // thus complete before the index is, and are destroyed after it. Since emplace leaves an
    // existing key alone, a full row written for skill 7 would win over its entry in kOnSource.
    static const std::map<int, const Row*> bySkill = [] {
        std::map<int, const Row*> index;
        for (const Row& row : Rows())
            for (uint16_t skill : row.skills) index.emplace(skill, &row);
        return index;
    }();
    const auto found = bySkill.find(skillId);
    return found == bySkill.end() ? nullptr : found->second;
}

} // namespace game::skill_use
