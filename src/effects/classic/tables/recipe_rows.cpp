// The recipe rows of the mid-range (300..373) and high-range (491..1082)
// effect ids, transcribed once from the effect list: one row per id, its
// blocks in the order they run. Ids without a recipe have an empty row.
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

#include "actors/render_object.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/routines/angel_sprites.h"
#include "effects/classic/routines/band_cases.h"
#include "effects/classic/routines/ground_marks.h"
#include "effects/classic/routines/missile_routines.h"
#include "effects/classic/routines/festival_effects.h"
#include "effects/classic/routines/particle_bursts.h"
#include "effects/classic/routines/petal_spirits.h"
#include "effects/classic/routines/sparkle_motes.h"
#include "effects/classic/routines/trail_arcs.h"
#include "effects/classic/routines/target_shots.h"
#include "effects/classic/tables/recipe_routines.h"

namespace {

using Op = RecipeBlock::Op;
using F = RecipeBlock::Field;
using R = RecipeRoutineId;
using Seq = std::vector<RecipeBlock>;

// The open upper end, used both as the last frame of a window and as the limit of a final Spin
// band. As the largest int it lets a step that starts at some frame run on with no stop of its
// own, as in W(201, kOpen, ...).
constexpr int kOpen = INT_MAX;

// The root of the other builders: just the op is set, and the other fields keep the defaults
// RecipeBlock gives them. A builder therefore has to write each field its op depends on, and a new
// field with a sensible default needs no change here.
RecipeBlock B(Op op)
{
    RecipeBlock b{op};
    return b;
}
// The window from..to (inclusive) of any block.
RecipeBlock W(int from, int to, RecipeBlock b)
{
    // The window is overwritten, not narrowed, so with nested calls the outermost W wins.
    // CueEvery, Drop and the later patch of row 723 rely on this to widen a cue that Wave has
    // pinned to one frame.
    b.from = from;
    b.to = to;
    return b;
}
// A one-frame window: both inclusive ends are the same frame, so At(44, Shake()) shakes at frame
// 44 and at no other.
RecipeBlock At(int frame, RecipeBlock b) { return W(frame, frame, b); }
// Of the window, the frames whose remainder by `period` is lo..hi.
RecipeBlock Every(int period, int lo, int hi, RecipeBlock b)
{
    // The window fields stay untouched, so Every and W can be nested in either order. Both
    // remainder bounds are inclusive: Every(5, 0, 1, ...) in row 805 picks frames 0, 1, 5, 6, 10,
    // 11 and so on. The remainder is that of the frame itself, not of its distance from the start
    // of the window.
    b.period = period;
    b.phaseLo = lo;
    b.phaseHi = hi;
    return b;
}
// Even and Odd split a window between two steps with no frame shared or left out. Row 602 uses the
// pair from frame 21: the odd frames 21, 23, .. restore the colour and the even frames 22, 24, ..
// tint it, which gives the flicker.
RecipeBlock Even(RecipeBlock b) { return Every(2, 0, 0, b); }
RecipeBlock Odd(RecipeBlock b) { return Every(2, 1, 1, b); }

// The shared builder behind the cue functions, which differ from one another in their op. The
// block is pinned to a single frame, so a repeating cue must put its own W around the result,
// never inside it.
RecipeBlock Wave(Op op, const char* wave, int frame, float height = 0)
{
    RecipeBlock b = At(frame, B(op));
    // The callers pass string literals or constants that point at them. These live as long as the
    // program, so the block can hold on to the name without owning it; a pointer into a temporary
    // string would not do here.
    b.text = wave;
    // The height travels in the general value field, the one StrStep uses for its y and ToMaster
    // for its message number, so its meaning depends on the op. Row 503 is the one that passes a
    // height here, -50 for its cue at frame 145.
    b.value = height;
    return b;
}
// A cue at one frame with height 0. To play it over a range, wrap it again with W, or use CueEvery
// for a regular beat.
RecipeBlock Cue(const char* wave, int frame) { return Wave(Op::Cue, wave, frame); }
// A cue at first, first + every, .. last.
RecipeBlock CueEvery(const char* wave, int first, int last, int every)
{
    // The remainder is taken from the frame counted from 0, so it has to be first % every for the
    // beat to start at `first`. With (1, 31, 10) the remainder is 1 and the window 1..31, which
    // gives frames 1, 11, 21 and 31. W goes outside Wave because Wave has already set a one-frame
    // window. `every` must not be zero, since it divides.
    return Every(every, first % every, first % every, W(first, last, Wave(Op::Cue, wave, first)));
}
// Rows that have their own Follow block pair it with this op rather than with Cue, for example
// 503, 723 and the clips 727 and 728.
RecipeBlock CueNoFollow(const char* wave, int frame) { return Wave(Op::CueWithoutFollow, wave, frame); }
RecipeBlock Listener(const char* wave, int frame) { return Wave(Op::ListenerCue, wave, frame); }
RecipeBlock Drop(const char* wave, int first, int last, int every)
{
    // The same beat as CueEvery with a different op. Drop(kFlyingKick, 5, 65, 15) has remainder 5
    // and so falls on frames 5, 20, 35, 50 and 65, five times in all.
    return Every(every, first % every, first % every, W(first, last, Wave(Op::DropCue, wave, first)));
}
// No window is set here, so the step has the default one of RecipeBlock. Rows that want it at a
// single frame wrap it, as 894 does with At(3, Follow()) and 908 with At(0, Follow()).
RecipeBlock Follow() { return B(Op::Follow); }

// Fills the three colour channels and leaves the op to say how the colour is put on. Tint,
// MarkedTint, LockedTint and Blink all come through here, so they share one channel order and one
// set of fields.
RecipeBlock Coloured(Op op, int r, int g, int b)
{
    RecipeBlock out = B(op);
    out.r = r, out.g = g, out.b = b;
    return out;
}
RecipeBlock Tint(int r, int g, int b) { return Coloured(Op::Tint, r, g, b); }
// The same colour data as Tint under another op, so the two are not interchangeable in a row. Hold
// builds on this one, and row 1065 uses it directly with no window.
RecipeBlock MarkedTint(int r, int g, int b) { return Coloured(Op::MarkedTint, r, g, b); }
// The counterpart of the tints in the flickering rows. It carries no colour, and in rows 602, 812,
// 832 and 943 it takes the odd frames while the tint takes the even ones.
RecipeBlock Restore() { return B(Op::Restore); }
RecipeBlock Blink(int from, int to, int r, int g, int b, bool plus8 = false)
{
    // The window belongs to the block from the start, since a blink is described by its span as
    // much as by its colour. Wrapping the result in another W would replace from and to.
    RecipeBlock out = W(from, to, Coloured(Op::Blink, r, g, b));
    out.plus8 = plus8;
    return out;
}
// Marked tint on every frame of the window.
RecipeBlock Hold(int from, int to, int r, int g, int b) { return W(from, to, MarkedTint(r, g, b)); }
// Several bits may be given at once, as in Bits(0x8 | 0x1) of row 832. They go into the same field
// that a mark uses for its single bit, but the op here carries no value with them.
RecipeBlock Bits(uint32_t bits)
{
    RecipeBlock b = B(Op::SetBits);
    b.bit = bits;
    return b;
}
// The value (scale * frame + offset) / divisor into the bit's field.
RecipeBlock MarkOp(Op op, uint32_t bit, F field, int scale, int offset, int divisor)
{
    // A falling value needs a negative scale and an offset that brings it to its end. Row 540 has
    // scale -3 and offset 45 over frames 0..15: 45 at frame 0, 30 at frame 5 and 0 at frame 15.
    // Without the right window the result would go below zero from frame 16 on. The divisor must
    // not be zero.
    RecipeBlock b = B(op);
    b.bit = bit;
    b.field = field;
    b.scale = scale, b.offset = offset, b.divisor = divisor;
    return b;
}
// With the default divisor of 1 the value is just scale * frame + offset. A scale of 0 makes it
// constant: Mark(0x4000, F::Fourth, 0, 20) gives 20 at every frame of its window.
RecipeBlock Mark(uint32_t bit, F field, int scale, int offset, int divisor = 1)
{
    return MarkOp(Op::Mark, bit, field, scale, offset, divisor);
}
// Takes the same value arguments as Mark and differs in the op alone. Rows 548 and 549 use it with
// scale 3 over frames 0..16, so the value climbs 0, 3, 6, .. 48.
RecipeBlock Force(uint32_t bit, F field, int scale, int offset, int divisor = 1)
{
    return MarkOp(Op::Force, bit, field, scale, offset, divisor);
}
// Bands of (frame limit, step); `states` the action states allowed.
RecipeBlock Spin(std::initializer_list<std::pair<int, int>> bands, uint32_t states = 0, bool wrapAtFull = false)
{
    // Bands go in the order they are written, so the limits should rise from left to right, with
    // kOpen last if the turning has no end. In row 501 they read 16, 31, 41, kOpen with steps 12,
    // 18, 24, 48, a turn that gets faster.
    RecipeBlock b = B(Op::Spin);
    for (const auto& [limit, step] : bands) {
        // bandCount is both the write position and, at the end, the length. The array does not
        // grow, so a list must fit in the room RecipeBlock gives it; the longest one here is the
        // seven bands of row 890.
        b.bands[b.bandCount][0] = limit;
        b.bands[b.bandCount][1] = step;
        ++b.bandCount;
    }
    // A bit mask with one bit for each state number: 1u << 0 in row 501 stands for state 0, and
    // row 775 has the same bands but adds 1u << 2 for state 2.
    b.spinStates = states;
    b.wrapAtFull = wrapAtFull;
    return b;
}
// A bare step, so the rows give it its timing: At for one shake, or Every inside a window for a
// series. W(0, 99, Every(5, 0, 0, Shake())) of row 563 shakes at frames 0, 5, .. 95, twenty times.
RecipeBlock Shake() { return B(Op::Shake); }
// `ends` is the one thing that separates StrKept from StrEnd, while y is the same value for both.
// Choosing the wrong one changes when the effect is over, not how the clip is placed.
RecipeBlock StrStep(bool ends, float y = -80)
{
    RecipeBlock b = B(Op::StrStep);
    b.ends = ends;
    b.value = y;
    return b;
}
// For rows where the clip should not decide the end of the effect. Most of its uses take the
// default height of -80.
RecipeBlock StrKept(float y = -80) { return StrStep(false, y); }
// For rows where the end of the clip counts as an end. Rows 1040, 1050 and 1057 move the clip by
// passing 40, -25 and -5 in place of the default.
RecipeBlock StrEnd(float y = -80) { return StrStep(true, y); }
// The one builder for launcher calls, with an optional texture or sound name and numeric
// arguments. The meaning of each argument belongs to the routine, so a changed order or a missing
// number is not caught by the compiler.
RecipeBlock Call(R routine, const char* text = nullptr, std::initializer_list<double> args = {})
{
    RecipeBlock b = B(Op::Call);
    b.routine = int(routine);
    // A call counts toward the end of the effect unless told otherwise. Ignored() clears the flag
    // afterwards, so it has to be wrapped around the finished call.
    b.ends = true;
    b.text = text;
    // Arguments are stored in order from slot 0, and argCount follows them. Loop names its slot by
    // the same numbering. The list must fit the block's argument array, as there is no bounds
    // check; the calls here pass at most three.
    for (double a : args) b.args[b.argCount++] = a;
    return b;
}
// Lets a row leave out the name when it has just numbers to pass. An argument such as {0} could
// also be read as a null name, but C++ prefers the conversion to an initializer_list, so it
// arrives here as one number.
RecipeBlock Call(R routine, std::initializer_list<double> args) { return Call(routine, nullptr, args); }
// Repeats a single block. For a group whose members must alternate, use Rep instead: Rep(2, {a,
// b}) gives a, b, a, b, whereas X(2, a) followed by X(2, b) stands for a, a, b, b.
RecipeBlock X(int n, RecipeBlock b)
{
    b.repeat = n;
    return b;
}
// The call once for each i = first, first + step, .. last, i in argument
// `slot`.
RecipeBlock Loop(int slot, int first, int last, int step, RecipeBlock b)
{
    // The number already written in that slot is a placeholder for i, so the call must list at
    // least slot + 1 arguments. Row 829 loops over slot 1 with {1, 0}: argument 0 stays 1 while
    // argument 1 becomes 0, 120 and 240.
    b.loopSlot = slot;
    // `last` is included. Loop(0, 0, 36, 9, ...) in row 346 makes five calls, with 0, 9, 18, 27
    // and 36. The step has to be positive for the loop to reach its end.
    b.loopFirst = first, b.loopLast = last, b.loopStep = step;
    return b;
}
// The case the client already runs for the id.
RecipeBlock Case(bool (*run)(CQvnEffect&))
{
    // For routines that do not fit the name-and-numbers form of Call. The block keeps a plain
    // function pointer, so what is passed must be a free function or a template instance, not a
    // lambda with captures. Unlike Call, this does not set `ends`.
    RecipeBlock b = B(Op::Case);
    b.run = run;
    return b;
}
// The case is looked up while the table is being built, not when the effect runs. The id given
// here is repeated from the row's own id, so both must be changed together when a row is copied.
RecipeBlock Band(int id) { return Case(BandCase(id)); }
RecipeBlock ToMaster(int message, std::initializer_list<double> args)
{
    RecipeBlock b = B(Op::MasterMessage);
    // The message number shares the float value field. Small whole numbers such as 88 and 109 are
    // held exactly there.
    b.value = float(message);
    // Arguments are doubles, which hold any 32-bit whole number exactly. That matters for the
    // colours such as 0xFFFF0000u in rows 652 to 654, which a float could not be trusted to keep
    // in general.
    for (double a : args) b.args[b.argCount++] = a;
    return b;
}
// The group repeated n times in one frame.
Seq Rep(int n, const Seq& group)
{
    // The group is copied out in full, so the result is a flat list: four times a pair gives eight
    // blocks. A count of zero or less gives an empty list.
    Seq out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), group.begin(), group.end());
    return out;
}
// Makes one row out of ready-made sequences and single blocks. A Seq such as kColumns cannot stand
// among blocks inside a brace list, so the loose blocks get braces of their own and all parts are
// appended in the order given.
Seq Join(std::initializer_list<Seq> parts)
{
    Seq out;
    for (const Seq& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The owning form of a row. The blocks are held by value here, and the rows handed out later refer
// to these vectors, so this data has to outlive them.
struct RowData {
    int id;
    Seq blocks;
};

// The cases of the ground marks, the angels, the fire-ball trio and the
// flaring ring.
bool WarpColumn(CQvnEffect& e) { return LaunchWarpColumn(e, "effect\\Magic_Violet.tga", 0), true; }
// The comma operator throws away whatever the launcher gives back and yields true. This and its
// neighbours bind the texture and numbers, so that the result has the bool (CQvnEffect&) form
// Case() takes.
bool WarpRings(CQvnEffect& e) { return LaunchWarpRings(e, "effect\\ring_purple.tga"), true; }
bool LeftPrint(CQvnEffect& e) { return LaunchFootprint(e, "effect\\foot_l_b.tga", 0), true; }
bool RightPrint(CQvnEffect& e) { return LaunchFootprint(e, "effect\\foot_r_b.tga", 0), true; }
bool Angel(CQvnEffect& e)
{
    // Launches four sprites in one run, variants 0 to 3 in that order.
    for (int variant : {0, 1, 2, 3}) LaunchAngelSprite(e, variant);
    return true;
}
bool FestiveAngel(CQvnEffect& e)
{
    // Variant 11 goes before variant 10. The order is that of the launches, so keep it when
    // changing this case.
    LaunchAngelSprite(e, 11);
    LaunchAngelSprite(e, 10);
    return true;
}
bool FireBallTrio(CQvnEffect& e) { return qvn::TripleFireBall(e, 0), true; }
bool FlareRing(CQvnEffect& e) { return e.LaunchFlareRing("effect\\ring_black.tga", 33), true; }

// Names used by several rows are kept here once. The escaped bytes are text in the client's code
// page and must stay byte for byte as they are, since they name files; saving them as readable
// text in another encoding would give different names.
constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";
constexpr const char* kTigerStrike = "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav";
constexpr const char* kFlyingKick = "effect\\T_\xb3\xaf\xb6\xf3\xc2\xf7\xb1\xe2.wav";
constexpr const char* kWind = "effect\\270\xb9\xd9\xb6\xf7.tga";
constexpr const char* kAlphaCenter = "effect\\alpha_center.tga";
constexpr const char* kWhite02 = "effect\\white02.bmp";
constexpr const char* kWhiteLight = "effect\\whitelight.tga";
constexpr const char* kHeal = "_heal_effect.wav";
constexpr const char* kBlast = "effect\\explosive_1_128.bmp";
constexpr const char* kPressure = "effect\\\xc7\xc1\xb7\xb9\xbc\xc5.wav";
constexpr const char* kSonic = "effect\\\xb1\xe2\xb0\xf8\xc6\xf7.wav";
constexpr const char* kDragonFist = "effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav";

// The most common one-number call. The cast is needed because putting a non-constant int into a
// braced list of doubles is a narrowing conversion, which C++ rejects.
RecipeBlock Sprite(int index) { return Call(R::LaunchSkillSprite, {double(index)}); }
RecipeBlock Card(const char* texture, int variant) { return Call(R::LaunchFacingSprite, texture, {double(variant)}); }
// Size comes first and variant second in the argument slots. Rows such as 495 mix sizes in one
// ring of pictures, 5.0 for the shield and 9.0 for the sword.
RecipeBlock Orbit(const char* texture, double size, int variant)
{
    return Call(R::LaunchPictureBurst, texture, {size, double(variant)});
}
// A call whose end is ignored.
RecipeBlock Ignored(RecipeBlock b)
{
    // Undoes the flag that Call sets. It works on a copy, so the block passed in by value is not
    // changed for others. Row 883 uses it for its glass wall, while the tree and the ripple ring
    // in that row keep their say in the end.
    b.ends = false;
    return b;
}
// Used in row 812 after the flicker: frames 6 to 60 switch between black and the restored colour,
// and from frame 61 this tint takes over with an open end.
RecipeBlock LockedTint(int r, int g, int b) { return Coloured(Op::LockedTint, r, g, b); }
// A mark or force with no value, or with a fixed one.
RecipeBlock MarkOnly(uint32_t bit) { return Mark(bit, F::None, 0, 0); }

// Ids 300 to 373 come from two places: the literal list skips from 348 to 357, and the loop at the
// end fills 349 to 356. The rows therefore leave here out of id order, which is fine because the
// whole table is sorted later.
std::vector<RowData> MidRows()
{
    // Steps that belong together repeat the same window by hand. In row 303 the bits and the tint
    // both have 20..120, and the shake and its sound both have frame 44; if one is moved, its
    // partner must move too. An empty list is a real entry, so the id is still found in the table.
    std::vector<RowData> rows = {
        {300, {Cue("apocalips_attack.wav", 0), Call(R::LaunchShockwaveCross, {30}), Call(R::LaunchShockwaveCross, {60})}},
        {301, {Call(R::ProcessFireworkSound)}},
        {302, {Call(R::LaunchDemonstrationSprite)}},
        {303,
         {Call(R::LaunchAimedSlashes, {0}), Call(R::LaunchAimedSlashes, {1}), At(44, Shake()), Cue("effect\\\xbf\xac\xc1\xd6\xba\xd8\xb0\xdd.wav", 44),
          W(20, 120, Bits(0x8)), W(20, 120, Tint(255, 255, 150))}},
        {304, {Case(WarpColumn)}},
        {305, {Cue("effect\\p_success.wav", 0), StrEnd()}},
        {306, {Cue("effect\\p_failed.wav", 0), StrEnd()}},
        {307, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {0})}},
        // The thrown items (308, 539, 541, 600, 613..616, 914) are made by the
        // newer family, which owns those ids: their rows here hold nothing.
        {308, {}},
        {309, {Call(R::LaunchHealSparkle)}},
        {310, {X(20, Call(R::LaunchThunderSparks))}},
        {311, {Cue("effect\\\xb0\xed\xbc\xba\xb9\xe6\xb0\xa1.wav", 0), StrEnd()}},
        {312, {Call(R::LaunchHealRing, "effect\\alpha_down.tga", {0})}},
        {313, {Call(R::LaunchHealCircle, "effect\\ring_white.tga", {0})}},
        {314, {Case(WarpRings)}},
        {315, {Call(R::ProcessGlassWallRing, "effect\\alpha_down.tga")}},
        {316, {Call(R::LaunchReadyPortal)}},
        {317, {Call(R::LaunchMagicCircle, {0})}},
        {318, {Band(318)}},
        {319, {Band(319)}},
        {320, {Call(R::LaunchHealRing, "effect\\alpha_down.tga", {1})}},
        {321, {Call(R::ProcessConvergingRings, "effect\\ring_blue.tga")}},
        {322, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {1})}},
        {323, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {2})}},
        {324, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {10})}},
        {325, {Call(R::LaunchHealCircle, "effect\\ring_white.tga", {1})}},
        {326, {Case(LeftPrint)}},
        {327, {Case(RightPrint)}},
        {328, {Call(R::LaunchPictureRuneCircle, {0})}},
        {329, {Call(R::LaunchShotRings)}},
        {330, {Band(330)}},
        {331, {Call(R::LaunchPokSparks, kWhite02, {0})}},
        {332, {Call(R::LaunchPokSparks, kWhite02, {1})}},
        {333, {Call(R::ProcessMapleLeaves)}},
        {334, {Call(R::LaunchAuraGlow, {0})}},
        {335, {Call(R::LaunchShellGlow, {0})}},
        {336, {Call(R::LaunchGuardShield, "effect\\guardK.tga", {0})}},
        {337, {Band(337)}},
        {338, {Case(Angel)}},
        {339, {Call(R::LaunchFlareRings, "effect\\ring_yellow.tga")}},
        {340, {Call(R::LaunchLateGlow, kWhite02)}},
        {341, {Call(R::LaunchMagicCircle, {3})}},
        {342, {Band(342)}},
        {343, {Band(343)}},
        {344, {Call(R::LaunchPortalRings)}},
        {345, {Call(R::LaunchWings, "effect\\wing003.bmp")}},
        {346, {Loop(0, 0, 36, 9, Call(R::LaunchIvyRing, "effect\\blue_ivy.bmp", {0, 0}))}},
        {347, {X(50, Call(R::LaunchFallingConfetti, kWhite02, {0}))}},
        {348, {Card("effect\\thunder_center.bmp", 0), X(80, Call(R::LaunchSpinningSpark, kWhite02))}},
        {357, {}},
        {358, {Call(R::LaunchSpiritSwarm, {0})}},
        {359, {Call(R::LaunchSpiritSwarm, {1})}},
        {360, {Call(R::LaunchSpiritSwarm, {2})}},
        {361,
         {Cue(kSonic, 20), W(0, 10, Bits(0x1)), W(0, 10, Tint(255, 0, 255)), Call(R::LaunchSonicWave, {0})}},
        {362, {Call(R::LaunchSpiritMotes, {1})}},
        {363, {Call(R::LaunchValentineSprite, {0})}},
        {364, {Call(R::LaunchValentineSprite, {1})}},
        {365,
         {Cue(kPressure, 3), Call(R::LaunchFallingItem, "effect\\cross_old.bmp", {0}),
          Call(R::SpawnFlashBillboard, kBlast, {-28, 0})}},
        {366,
         {Cue("effect\\\xbc\xbc\xc5\xa9\xb8\xae\xc6\xc4\xc0\xcc\xbd\xba.wav", 22), Loop(0, 0, 4, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 0})),
          W(20, 40, Bits(0x8)), W(20, 40, Tint(255, 200, 200))}},
        {367, {Call(R::LaunchWhiteYellowCastRings)}},
        {368, {Bits(0x1), Tint(255, 100, 100)}},
        {369, {CueNoFollow("effect\\knight_twohandquicken.wav", 0), Tint(255, 255, 160), StrKept()}},
        {370, {Call(R::LaunchOverheadIcon, "effect\\cross_old.bmp", {9})}},
        {371, {StrEnd()}},
        {372, {StrEnd()}},
        {373, {Call(R::ChimneySmokePuff)}},
    };
    // The scrolling strips with their rising motes: (a, b, c, motes).
    constexpr int kStrips[8][4] = {{0, 0, 0, 40}, {1, 0, 0, 40}, {0, 1, 0, 20}, {1, 1, 0, 20},
                                   {0, 0, 1, 40}, {1, 0, 1, 40}, {0, 1, 1, 20}, {1, 1, 1, 20}};
    // For i = 2 the strip is {0, 1, 0, 20}, so id 351 gets one waterfall with arguments 0, 1, 0
    // and twenty shard clusters with 0, 1. The third number goes to the waterfall alone and the
    // fourth is the repeat count. The bound 8 must match the size of kStrips.
    for (int i = 0; i < 8; ++i) {
        const int* s = kStrips[i];
        rows.push_back({349 + i,
                        {Call(R::LaunchWaterfall, "", {double(s[0]), double(s[1]), double(s[2])}),
                         X(s[3], Call(R::LaunchShardCluster, {double(s[0]), double(s[1])}))}});
    }
    return rows;
}

// The five draw-effect sequences of the low table that write the third to
// fifth bytes, and the flying kick.
std::vector<RowData> SequenceRows()
{
    // Neighbouring windows meet without a gap, so one mark holds at each frame. In 424 the value
    // follows the frame up to 200 and stays at 200 from 201 on. In 449 it follows the frame to 50,
    // after which the bit goes on without a value. In 446 the second mark gives frame + 11, so 11
    // at frame 0 and 35 at frame 24.
    return {
        {424, {W(0, 200, Mark(0x800, F::Third, 1, 0)), W(201, kOpen, Mark(0x800, F::Third, 0, 200))}},
        {442, {Mark(0x8000, F::Fifth, 1, 0)}},
        {446, {Mark(0x20000, F::Fourth, 1, 0), W(0, 24, Mark(0x40, F::Param, 1, 11))}},
        {449, {W(0, 50, Mark(0x4000, F::Fourth, 1, 0)), W(51, kOpen, MarkOnly(0x4000))}},
        {457, {Cue(kFlyingKick, 5), B(Op::KickMotion)}},
    };
}

// The low table's cloud columns, slash fan and storm bands with the tints,
// waves and turns of the master that go with them.
std::vector<RowData> CloudSlashRows()
{
    // Five rows differ mainly in this variant number, so the texture and routine are written once.
    const auto storm = [](int variant) { return Call(R::SpawnKind103, "effect\\storm2.tga", {double(variant)}); };
    // The pair of columns that follows the storm in rows 459, 460, 461, 464 and 465. It is copied
    // into each by Join, so a change here reaches all five.
    const Seq kColumns = {Call(R::LaunchCloudColumn, {2}), Call(R::LaunchCloudColumn, {3})};
    // Row 409 launches eight fans, with 0, 45, .. 315 in slot 0; stopping at 315 keeps 360 from
    // doubling the one at 0. In row 459 the spin band itself is open, and the window 0..50 around
    // it is what stops the turning.
    return {
        {389,
         {Call(R::LaunchCloudColumn, {0}), Cue("effect\\\xc0\xa9\xb5\xe5\xbf\xf6\xc5\xa9.wav", 0),
          Hold(5, 25, 220, 250, 220)}},
        {402, {Call(R::LaunchCloudColumn, {1}), Hold(5, 65, 250, 250, 200)}},
        {409,
         {Cue("effect\\\xb8\xde\xc5\xd7\xbf\xc0 \xbe\xee\xbd\xe4\xc6\xae.wav", 0), Hold(0, 10, 255, 0, 255),
          Loop(0, 0, 315, 45, Call(R::LaunchSlashFan, {0}))}},
        {459, Join({{storm(1)}, kColumns, {W(0, 50, Spin({{kOpen, 14}}))}})},
        {460, Join({{Cue("ice_titan_attack.wav", 5), storm(6)}, kColumns})},
        {461, Join({{storm(3)}, kColumns})},
        {464, Join({{Cue("effect\\REVERBERATION.wav", 0), storm(11)}, kColumns})},
        {465, Join({{storm(2)}, kColumns})},
    };
}

// Ids 491 to 757: a literal list, two patches to it, then loops for runs of similar rows. String
// literals that go on with a digit after an escaped byte are split, as in "\xbc" "2.bmp", because
// a hex escape swallows each hex digit that follows; joining the halves would change the name.
std::vector<RowData> HighRows()
{
    // Eight calls that alternate variants 10 and 11. Rep is used rather than X on each call, so
    // the two variants keep taking turns.
    const Seq kLineStreaks = Rep(4, {Call(R::LaunchSpeedLines, {10}), Call(R::LaunchSpeedLines, {11})});
    // Values are chosen to meet at window borders. In 544 the mark is frame / 8 up to frame 200,
    // where it reaches 25, and from 201 it is fixed at 25. In 543 it falls as 175 - frame, from 24
    // at frame 151 to 0 at frame 175. In 666 the shakes come at 0, 35 and 70, as the window
    // includes its last frame.
    std::vector<RowData> rows = {
        {491, {StrKept()}},
        {492, {StrKept()}},
        {493, {Call(R::PoisonMist), Blink(0, 80, 255, 0, 255)}},
        {494, {Call(R::LaunchBoomerang, "effect\\\xc5\xe4\xb8\xb6.bmp")}},
        {495,
         Join({{CueEvery(kTigerStrike, 1, 31, 10)},
               Rep(4, {Orbit("effect\\shield.bmp", 5.0, 0), Orbit("effect\\sword.bmp", 9.0, 0)})})},
        {496, {Call(R::LaunchBlessShield, "effect\\a01.bmp"), Blink(10, 30, 250, 250, 250)}},
        {497,
         {Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb7\xb9\xb5\xe5\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp", {1}),
          Call(R::SpawnFlashBillboard, "effect\\bbbb.bmp", {-16, 1})}},
        {498,
         {Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbf\xbb\xb7\xce\xbf\xec\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp", {2}),
          Call(R::SpawnFlashBillboard, "effect\\bbbb.bmp", {-16, 2})}},
        {499,
         {Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp", {3}),
          Call(R::SpawnFlashBillboard, "effect\\bbbb.bmp", {-16, 0})}},
        {500, {Blink(0, 30, 0, 0, 255, true)}},
        {501, {Cue(kBeginSpell, 0), Spin({{16, 12}, {31, 18}, {41, 24}, {kOpen, 48}}, 1u << 0)}},
        {502, {Cue(kBeginSpell, 0), Blink(0, 140, 250, 250, 100, true)}},
        {503,
         {Follow(), CueNoFollow("effect\\T_\xc4\xb3\xbd\xba\xc6\xc3.wav", 0), Wave(Op::CueWithoutFollow, "effect\\T_\xbf\xb5\xc8\xa5.wav", 145, -50),
          Call(R::LaunchSoulMote, kWhiteLight), Call(R::LaunchSoulLetters, {0})}},
        {504, {Call(R::LaunchSpiritSpheres, {1})}},
        {505, {CueNoFollow("effect\\priest_dorvenalis.wav", 0), Blink(10, 35, 250, 250, 100)}},
        {506, {Call(R::LaunchTargetMotes, kWhiteLight, {0})}},
        {507, {StrKept()}},
        {508, {StrKept()}},
        {509, {Call(R::LaunchValentineSprite, {2})}},
        {510, {Call(R::LaunchPictureRuneCircle, {1})}},
        {511, {}},
        {512,
         Join({kLineStreaks,
               {At(44, Shake()), Cue("effect\\\xbf\xac\xc1\xd6\xba\xd8\xb0\xdd.wav", 44), W(20, 100, Bits(0x8)), W(20, 100, Tint(255, 255, 150))}})},
        {513, {Call(R::LaunchTargetMark)}},
        {514, {Call(R::LaunchTargetRing, "effect\\ring_blue.tga")}},
        {515, {X(80, Call(R::LaunchDriftingField, {3}))}},
        {516, {X(80, Call(R::LaunchDriftingField, {4}))}},
        {517, {Band(517)}},
        {518, {Cue("effect\\wizard_fire_pillar_b.wav", 30), X(4, Call(R::LaunchLightOrbs, kWhiteLight, {0}))}},
        {519, {Call(R::LaunchValentineSprite, {3})}},
        {520, {Call(R::LaunchBoomerangVolley, "effect\\shield_boomerang.bmp")}},
        {521, {Blink(10, 50, 255, 0, 0, true)}},
        {522, {Call(R::LaunchQuakeDebris)}},
        {523, {Card("effect\\Tarot01.tga", 1)}},
        {524, {Card("effect\\Tarot02.tga", 1)}},
        {525, {Card("effect\\Tarot03.tga", 1)}},
        {526, {Card("effect\\Tarot04.tga", 1)}},
        {527, {Card("effect\\Tarot05.tga", 1)}},
        {528, {Card("effect\\Tarot06.tga", 1)}},
        {529, {Card("effect\\Tarot07.tga", 1)}},
        {530, {Card("effect\\Tarot08.tga", 1)}},
        {531, {Card("effect\\Tarot09.tga", 1)}},
        {532, {Card("effect\\Tarot10.tga", 1)}},
        {533, {Card("effect\\Tarot11.tga", 1)}},
        {534, {Card("effect\\Tarot12.tga", 1)}},
        {535, {Card("effect\\Tarot13.tga", 1)}},
        {536, {Card("effect\\Tarot14.tga", 1)}},
        {537, {At(5, Shake()), Case(FlareRing)}},
        {538, {Blink(0, 30, 0, 255, 0, true)}},
        {539, {}},
        {540, {W(0, 15, Mark(0x10, F::First, -3, 45))}},
        {541, {}},
        {542, {W(0, 150, Mark(0x4000, F::Fourth, 1, 0, 3))}},
        {543,
         {W(0, 25, Mark(0x4000, F::Fourth, 1, 0)), W(26, 150, MarkOnly(0x4000)), W(151, 175, Mark(0x4000, F::Fourth, -1, 175)),
          W(176, 199, MarkOnly(0x4000)), Call(R::LaunchSparkShower, kWhite02, {1})}},
        {544, {W(0, 200, Mark(0x40000, F::Fourth, 1, 0, 8)), W(201, kOpen, Mark(0x40000, F::Fourth, 0, 25))}},
        {545, {Call(R::LaunchValentineSprite, {4})}},
        {546, {Call(R::LaunchSparkShower, kWhite02, {2})}},
        {547, {Cue("effect\\T_\xb9\xd9\xb6\xf7\xb8\xb6\xb9\xfd.wav", 10), Call(R::LaunchWindBlade, kWind)}},
        {548, {W(0, 16, Force(0x40000, F::Fourth, 3, 0))}},
        {549, {W(0, 16, Force(0x4000, F::Fourth, 3, 0))}},
        {550, {W(31, 50, Force(0x2000, F::Param, 1, 0))}},
        {551, {Call(R::LaunchTracer, {0})}},
        {552, {Call(R::LaunchTargetBands, "effect\\ring_blue.tga")}},
        {553, {Drop(kFlyingKick, 5, 65, 15), Call(R::LaunchHomingBlade, kWind, {0}), Call(R::LaunchHomingBlade, kWind, {1})}},
        {554, {Card("effect\\freeze_a.bmp", 2)}},
        {555, {Cue("effect\\T_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav", 0), Call(R::LaunchTracer, {1})}},
        {556, {Call(R::LaunchSparkPuff, "effect\\thunder_ball_0001.bmp", {1})}},
        {557, {Call(R::LaunchWaterfallVariant, {0, 0, 0})}},
        {558, {Call(R::LaunchWaterfallVariant, {1, 0, 0})}},
        {559, {Call(R::LaunchWaterfallVariant, {0, 1, 0})}},
        {560, {Call(R::LaunchWaterfallVariant, {1, 1, 0})}},
        {561, {Call(R::LaunchRuneCircle, {0})}},
        {562, {Call(R::LaunchRuneCircle, {1})}},
        {563, {W(0, 99, Every(5, 0, 0, Shake()))}},
        {564, {Band(564)}},
        {565, {Cue("effect\\h_moonlight_1.wav", 0), StrEnd()}},
        {566, {Cue("effect\\h_moonlight_2.wav", 0), StrEnd()}},
        {567, {Cue("effect\\h_moonlight_3.wav", 0), StrEnd()}},
        {568, {Cue("levelup.wav", 0), StrEnd()}},
        {569, {StrEnd()}},
        {570, {Sprite(0)}},
        {571, {Sprite(1)}},
        {572, {Cue("effect\\T_\xb5\xfb\xb5\xed\xc7\xd1\xb8\xb6\xb9\xfd.wav", 10), Call(R::LaunchSparkShower, kWhite02, {3})}},
        {573, {X(80, Call(R::LaunchItemShower, {0}))}},
        {574, {X(80, Call(R::LaunchItemShower, {1}))}},
        {575, {X(80, Call(R::LaunchItemShower, {2}))}},
        {581, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {11})}},
        {582, {Case(FestiveAngel)}},
        {583, {Sprite(7)}},
        {584, {Cue("effect\\\xc7\xae\xb9\xf6\xbd\xba\xc5\xcd.wav", 5), Sprite(8)}},
        {590, {Band(590)}},
        {591, {}},
        {592, {X(80, Call(R::LaunchDriftingField, {5}))}},
        {599, {CueNoFollow(kBeginSpell, 5), Blink(5, 25, 250, 250, 100)}},
        {600, {}},
        {601, {Call(R::SightDim)}},
        {602,
         {Cue("effect\\ef_hit6.wav", 20), W(21, kOpen, Force(0x2000, F::Param, 1, 0)), W(21, kOpen, Even(Tint(250, 50, 50))),
          W(21, kOpen, Odd(Restore()))}},
        {603, {StrEnd()}},
        {604, {Call(R::LaunchStopSprite, {2})}},
        {605, {At(0, ToMaster(109, {604, 0, 0, 0}))}},
        {606, {Call(R::LaunchTargetSprite, {2})}},
        {607, {Call(R::LaunchTargetSprite, {1})}},
        {608, {Cue(kHeal, 45), StrEnd()}},
        {609, {Cue("caramel_die.wav", 50), StrEnd()}},
        {610, {Cue(kHeal, 0), Card("effect\\success.bmp", 3)}},
        {611, {Cue("caramel_die.wav", 0), Card("effect\\failed.bmp", 3)}},
        {612, {Sprite(14), StrKept()}},
        {613, {}},
        {614, {}},
        {615, {}},
        {616, {}},
        {617, {Call(R::ProcessBlueAfterImages)}},
        {618, {Call(R::ProcessPetalSpray), Loop(0, 0, 1, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 2}))}},
        {619, {Call(R::EarthSpike, {2})}},
        {620, {Band(620)}},
        {621, {Cue("effect\\\xc7\xb3\xc0\xce.wav", 0), Call(R::LaunchHomingFan, kWind, {0})}},
        {622, {Call(R::ThunderStorm)}},
        {623,
         Join({{Cue("effect\\\xc7\xc7\xbe\xee\xbd\xcc\xbc\xa6.wav", 28)},
               Rep(4, {Call(R::LaunchSpeedLines, {20}), Call(R::LaunchSpeedLines, {21})})})},
        {624, {Cue("effect\\t_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav", 1), Call(R::LaunchWindVolley, kWind)}},
        {625, {Every(4, 0, 0, Mark(0x4000, F::Fourth, 0, 20))}},
        {626, {Every(4, 0, 0, Mark(0x40000, F::Fourth, 0, 20))}},
        {627,
         {Cue("effect\\\xb5\xf0\xbd\xba\xbe\xcf.wav", 21), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb0\xf1\xb5\xe5\xb7\xe8\xbd\xba.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xb0\xb3\xb8\xae\xbd\xbc.bmp", 5.0, 0), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xba\xed\xbc\xa6\xb0\xc7.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xf5\xbd\xba\xc5\xa9.bmp", 5.0, 0)}},
        {628, {Cue("effect\\\xb4\xf5\xbd\xba\xc6\xae\xbc\xa6.wav", 0), Loop(0, 0, 5, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 5}))}},
        {629, {Call(R::LaunchSpiritSpheres, {3})}},
        {630, {Cue("effect\\\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2.wav", 0), Sprite(15)}},
        {631, {Sprite(16)}},
        {632, {Cue("effect\\\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2.wav", 0), Sprite(17)}},
        {633, {Cue("effect\\\xc0\xcf\xbc\xb6.wav", 0), Sprite(18)}},
        {634, {Sprite(19)}},
        {635, {Cue("effect\\\xc6\xf8\xbf\xb0\xb7\xe6.wav", 0), StrKept()}},
        {636, {Cue("effect\\\xba\xf9\xc1\xa4\xb6\xf4.wav", 0), StrKept()}},
        {637, {Cue("effect\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5.wav", 10), Sprite(20)}},
        {643, {Cue("effect\\\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6.wav", 20), Sprite(26)}},
        {644, {Cue("effect\\\xb8\xc5\xc1\xf6\xc4\xc3\xba\xed\xb8\xb4.wav", 0), Sprite(27)}},
        {645, {Sprite(28)}},
        {646, {StrKept()}},
        {647, {Sprite(29)}},
        {648, {At(25, Follow()), Listener("effect\\\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7.wav", 25), Sprite(30)}},
        {649, {StrKept()}},
        {650, {Band(650)}},
        {651,
         {Call(R::SpawnMagicCircle, "effect\\mjin2.tga", {2}), Call(R::SpawnMagicCircle, "effect\\mjin.tga", {3}),
          Loop(0, 2, 20, 2, Call(R::LaunchOrbitMotes, "effect\\mpa3.tga", {0, 0}))}},
        {652, {Cue("effect\\EF_hit2.wav", 0), At(0, ToMaster(88, {1, 0xFFFF0000u, 114, 0}))}},
        {653, {At(0, ToMaster(88, {1, 0xFFFF0000u, 114, 0}))}},
        {654, {At(0, ToMaster(88, {1, 0xFFFF00FFu, 114, 0}))}},
        {655, {W(0, 200, Mark(0x80000, F::Third, 1, 0)), W(201, kOpen, Mark(0x80000, F::Third, 0, 200))}},
        {656, {W(0, 39, Mark(0x80000, F::Third, -5, 200))}},
        {665, {Call(R::LaunchFallingSpark)}},
        {666, {Cue("effect\\earth_quake.wav", 0), Sprite(31), W(0, 70, Every(35, 0, 0, Shake()))}},
        {667, {W(0, 24, Mark(0x2, F::Third, 8, 0)), W(25, kOpen, Mark(0x2, F::Third, 0, 200))}},
        {668, {Cue("effect\\dragonfear.wav", 1), At(1, Shake()), StrKept()}},
        {669, {Cue("effect\\wideb.wav", 1), Call(R::LaunchShellGlow, {1}), StrKept()}},
        {670, {StrKept()}},
        {671, {Band(671)}},
        {672, {Band(672)}},
        {673, {Call(R::LaunchShellGlow, {2})}},
        {674, {Call(R::LaunchOverheadIcon, "effect\\curse.bmp", {6})}},
        {675, {Call(R::LaunchGuardShield, "effect\\guardK.tga", {2})}},
        {676, {Card("effect\\blast_mine##clock.bmp", 4), Cue("effect\\EF_DecAgility.wav", 10)}},
        {677, {Cue("effect\\wideb.wav", 1), StrKept()}},
        {678, {Call(R::LaunchSpiritMotes, {2})}},
        {679, {Band(679)}},
        {680, {Band(680)}},
        {681,
         {Card("effect\\\xb1\xb8\xc3\xbc" "2.bmp", 12), Card("effect\\\xb1\xb8\xc3\xbc" "3.bmp", 13), Card("effect\\\xb1\xb8\xc3\xbc" "4.bmp", 11),
          Card("effect\\\xb1\xb8\xc3\xbc" "5.bmp", 10)}},
        {687, {Band(687)}},
        {688, {Band(688)}},
        {689, {Call(R::LaunchFlipbookSprite, {0})}},
        {690, {Call(R::LaunchFlipbookSprite, {1})}},
        {691, {Call(R::LaunchFlipbookSprite, {2})}},
        {692, {Call(R::LaunchSpiritMotes, {3})}},
        {693, {Card("effect\\glow01.bmp", 14)}},
        {694, {Card("effect\\glow02.bmp", 14)}},
        {695,
         {Call(R::SpawnMagicCircle, "effect\\glow04.bmp", {5}),
          Loop(0, 2, 20, 2, Call(R::LaunchOrbitMotes, "effect\\mpa3.tga", {0, 2}))}},
        {696, {Call(R::LaunchFlipbookSprite, {3})}},
        {697, {X(80, Call(R::LaunchDriftingField, {7}))}},
        {698, {X(80, Call(R::LaunchDriftingField, {8}))}},
        {699, {StrKept()}},
        {700,
         {Card("effect\\\xb1\xb8\xc3\xbc" "12.bmp", 12), Card("effect\\\xb1\xb8\xc3\xbc" "3.bmp", 13), Card("effect\\\xb1\xb8\xc3\xbc" "14.bmp", 11),
          Card("effect\\\xb1\xb8\xc3\xbc" "15.bmp", 10)}},
        {701, {Card("effect\\glow11.bmp", 15)}},
        {702, {Card("effect\\glow12b .bmp", 14)}},
        {703, {Call(R::LaunchShortColumn, "effect\\alpha_upper.tga", {0}), Call(R::LaunchSpiritMotes, {4})}},
        {704, {StrKept()}},
        {705, {StrKept()}},
        {706, {StrKept()}},
        {707, {Sprite(37)}},
        {708, {CueNoFollow("effect\\wizard_galesweep.wav", 0), StrKept()}},
        {709, {StrKept()}},
        {710,
         {Card("effect\\b.bmp", 18), Card("effect\\glow02.bmp", 16), Card("effect\\glow02.bmp", 17),
          Call(R::LaunchSpiritMotes, {5})}},
        {711, {Call(R::LaunchWaterfallVariant, {0, 10, 10}), X(2, Call(R::LaunchSpiritMotes, {6}))}},
        {712,
         {Card("effect\\b.bmp", 18), Card("effect\\glow03.bmp", 16), Card("effect\\glow03.bmp", 17),
          Call(R::LaunchSpiritMotes, {7})}},
        {713, {Call(R::LaunchLightMotes, {0})}},
        {714, {Call(R::LaunchLightMotes, {1})}},
        {715, {Call(R::LaunchLightPillar, "effect\\ring_blue.tga", {10}), Call(R::LaunchLightPillar, "effect\\ring_blue.tga", {11})}},
        {716, {Call(R::LaunchLightPillar, "effect\\ring_blue.tga", {10}), Call(R::LaunchLightPillar, "effect\\ring_blue.tga", {11})}},
        {717, {StrEnd()}},
        {718, {Call(R::RingStack, {1}), X(3, Call(R::LaunchBeamCluster, "effect\\ring_white.tga", {11}))}},
        {719, {Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {12})}},
        {720, {Cue(kSonic, 20), Hold(0, 10, 205, 205, 0), Call(R::LaunchSonicWave, {1})}},
        {721, {StrKept()}},
        {722, {Call(R::ColorPillar, {7}), StrKept()}},
        {723, {Follow(), CueNoFollow("hundred.wav", 0), Call(R::LaunchTargetSprite, {12})}},
        {724, {Cue("effect\\qx_sizonrimolotgo.wav", 1), Call(R::ColorPillar, {8})}},
        {725, {Call(R::ColorPillar, {2})}},
        {726,
         {Cue("effect\\t_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav", 10), Call(R::LaunchFrostPicture, "effect\\freeze_a.bmp"),
          Call(R::ProcessSnowFlurry, "", {1})}},
        {729, {Sprite(38)}},
        {730, {Sprite(39)}},
        {731, {StrKept()}},
        {732, {Call(R::StoneWall)}},
        {733, {Cue(kSonic, 20), Hold(0, 10, 155, 155, 255), Call(R::LaunchSonicWave, {1})}},
        {735, {Call(R::LaunchSpiritSpheres, {10})}},
        {736, {Call(R::LaunchSpiritSpheres, {11})}},
        {737, {Call(R::LaunchSpiritSpheres, {12})}},
        {738, {Call(R::LaunchSpiritSpheres, {13})}},
        {739, {Sprite(53)}},
        {740, {Sprite(52)}},
        {741, {Sprite(51)}},
        {742, {Sprite(54)}},
        {743, {Sprite(50)}},
        {744, {Call(R::Cloaking)}},
        {749, {Follow(), StrKept()}},
        {750, {W(10, 40, Even(Bits(0x1))), W(10, 40, Tint(155, 155, 255)), Call(R::StrSoundConcentration)}},
        {751, {Case(FireBallTrio)}},
        {752, {Call(R::ProcessPaleAfterImages)}},
        {753,
         {CueNoFollow("effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav", 1), Call(R::LaunchPokSparks, kWhite02, {1}),
          Call(R::SpawnKind103, "effect\\storm2.tga", {8})}},
        {754, {Call(R::LaunchRippleRing), Call(R::ProcessGlassWallWaves, "effect\\alpha_down.tga", {0})}},
        {755, {Card("effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-3.bmp", 19)}},
        {756, {Call(R::YellowAura)}},
        {757, {Band(757)}},
    };
    // The per-frame cue "hundred.wav" of 723 plays on every frame.
    for (RowData& row : rows)
        if (row.id == 723) row.blocks[1] = W(0, kOpen, row.blocks[1]);
    // 621 repeats its wind m_level times, the counter mod 2 its variant.
    for (RowData& row : rows)
        if (row.id == 621) {
            // Blocks are picked by position: index 0 of row 621 is its sound and index 1 the fan.
            // Row 723 is patched the same way, with its cue after Follow. Putting a step in front
            // of either in the list above would make the patch hit the wrong block.
            row.blocks[1].levelLoop = true;
            // Slot 0 is where the row's {0} stands, so that number is the placeholder the counter
            // replaces.
            row.blocks[1].loopSlot = 0;
        }
    // The sprite launchers whose index follows the id.
    for (int id = 576; id <= 580; ++id) rows.push_back({id, {Sprite(id - 574)}});
    // These runs carry on the sprite numbering of the literal rows around them. 583 and 584 have 7
    // and 8, so 585 to 589 give 9 to 13, and row 612 goes on with 14.
    for (int id = 585; id <= 589; ++id) rows.push_back({id, {Sprite(id - 576)}});
    // Six rows with the same content and no sprite index: the sound at frame 0, then the clip,
    // whose end counts.
    for (int id = 593; id <= 598; ++id) rows.push_back({id, {Cue(kHeal, 0), StrEnd()}});
    // Gives sprites 21 to 25, between the 20 of row 637 and the 26 of row 643.
    for (int id = 638; id <= 642; ++id) rows.push_back({id, {Sprite(id - 617)}});
    // Empty rows for 657 to 664, so that a search for these ids finds an entry with no steps
    // rather than nothing.
    for (int id = 657; id <= 664; ++id) rows.push_back({id, {}});
    // Gives sprites 32 to 36, after the 31 of row 666 and before the 37 of row 707. The subtracted
    // number differs for each run, so it cannot be shared between the loops.
    for (int id = 682; id <= 686; ++id) rows.push_back({id, {Sprite(id - 650)}});
    // Every frame: follow the master, at frame 1 its sound, then the clip.
    constexpr std::pair<int, const char*> kFollowingClips[] = {
        {727, "crimson_r.wav"}, {728, "hell_in.wav"},     {734, "chainlight.wav"}, {745, "aimed.wav"},
        {746, "arrowstorm.wav"}, {747, "drevosen.wav"}, {748, "drevosen.wav"},
    };
    // Follow comes first in the row, so the position is dealt with before the sound and the clip.
    // The cue is limited to frame 1 while the other two blocks have no window of their own. The
    // clip is of the kept kind, so its end is not what closes the effect.
    for (const auto& [id, wave] : kFollowingClips) rows.push_back({id, {Follow(), CueNoFollow(wave, 1), StrKept()}});
    return rows;
}

// Ids 758 to 1082. The literal list holds the rows that stand alone, and the loops after it fill
// the numbered runs and the gaps. Before adding an id to the list, look through the loops as well,
// since nothing checks for an id that is given twice.
std::vector<RowData> TopRows()
{
    // Two traces for the denser rows: 803 loops 1, 31, .. 271 through slot 0, which makes ten
    // calls, while 808 stops at 121 and makes five. In 1072 the mark is frame - 10 and starts at
    // frame 11, so its first value is 1 and it does not go to zero or below.
    std::vector<RowData> rows = {
        {758, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "1.tga", {0, 0})}},
        {759, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "2.tga", {0, 0})}},
        {760, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "3.tga", {0, 0})}},
        {761, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "4.tga", {0, 0})}},
        {762, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "5.tga", {0, 0})}},
        {763, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "6.tga", {0, 0})}},
        {764, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "7.tga", {0, 0})}},
        {765, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "8.tga", {0, 0})}},
        {766, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "9.tga", {0, 0})}},
        {767, {Call(R::LaunchFacingPicture, "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd" "10.tga", {0, 0})}},
        {768, {Blink(0, 30, 255, 0, 255, true)}},
        {769,
         {Drop(kFlyingKick, 5, 65, 15), Call(R::LaunchHomingBlade, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb8\xb6\xbb\xe7\xb9\xab\xb3\xd7.bmp", {2}),
          Call(R::LaunchHomingBlade, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb8\xb6\xbb\xe7\xb9\xab\xb3\xd7.bmp", {3})}},
        {770,
         {CueEvery(kTigerStrike, 1, 31, 10), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb7\xe7\xb5\xe5\xb6\xf3\xc0\xc7\xc8\xb0.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xba\xa7\xb8\xb6\xc5\xb0\xbe\xc6\xc0\xc7\xc8\xe4\xb1\xe2.bmp", 5.0, 0), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb8\xf0\xb4\xd7\xbd\xba\xc5\xb8.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb9\xd9\xbd\xba\xc5\xb8\xb5\xe5\xbc\xd2\xb5\xe5.bmp", 5.0, 0), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdb\xb7\xb9\xc0\xcc\xba\xea.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xba\xed\xb7\xb9\xc0\xcc\xb5\xe5\xc8\xdb.bmp", 5.0, 0), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb5\xe5\xb7\xa1\xb0\xef\xbd\xbd\xb7\xb9\xc0\xcc\xbe\xee.bmp", 5.0, 0),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb9\xe8\xc6\xb2\xbe\xd7\xbd\xba.bmp", 5.0, 0)}},
        {771, {Listener("effect\\assasin_enchantpoison.wav", 1), Listener("effect\\EF_PoisonAttack.wav", 1)}},
        {772, {Call(R::PoisonSparkle, {1})}},
        {773, {Band(773)}},
        {774, {Call(R::LaunchBoomerang, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb9\xe8\xc6\xb2\xbe\xd7\xbd\xba.bmp")}},
        {775, {Cue(kBeginSpell, 0), Spin({{16, 12}, {31, 18}, {41, 24}, {kOpen, 48}}, 1u << 0 | 1u << 2)}},
        {776, {Listener("effect\\\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5.wav", 45)}},
        {777, {Blink(0, 60, 155, 155, 255, true), Call(R::ProcessSparkleQuads, {2})}},
        {778, {Call(R::ColorPillar, {3})}},
        {779, {Blink(0, 60, 155, 155, 255, true), Call(R::ProcessSparkleQuads, {3})}},
        {780, {Call(R::ColorPillar, {4})}},
        {781, {Band(781)}},
        {782, {Call(R::LaunchBlessShield, "effect\\\xbc\xba\xc3\xbc\xb0\xad\xba\xb9.tga"), Blink(10, 30, 250, 250, 0)}},
        {783, {Band(783)}},
        {784, {Band(784)}},
        {785, {Call(R::LaunchPokSparks, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbd\xba\xc6\xd0\xb3\xca.bmp", {2})}},
        {786, {Blink(10, 90, 250, 250, 250), Call(R::ColorPillar, {5}), Card("effect\\target3.bmp", 21)}},
        {787, {Call(R::LaunchTorchAtTarget, {0})}},
        {788, {Card("effect\\\xba\xa3\xb3\xf0_\xbb\xf3\xc5\xc2.bmp", 22)}},
        {789, {Card("effect\\\xba\xf9\xb0\xe1_\xbb\xf3\xc5\xc2.bmp", 22)}},
        {790, {Card("effect\\\xb9\xdf\xc8\xad_\xbb\xf3\xc5\xc2.bmp", 22)}},
        {791, {Listener("ice_titan_attack.wav", 0), Blink(6, 40, 0, 0, 255, true), X(3, Call(R::LaunchSnowDrift, {0}))}},
        {792, {Call(R::HalluCopies)}},
        {793, {Call(R::LaunchPokSparks, kWhite02, {3})}},
        {794,
         {Listener("effect\\INFRAREDSCAN.wav", 0), Call(R::LaunchElectricArcs, {0, 0}), Call(R::LaunchElectricArcs, {0, 1})}},
        {795, {Call(R::StrSoundCrashEarth)}},
        {796, {Call(R::SpawnKind103, "effect\\storm2.tga", {10}), Call(R::LaunchSpinningGlow, "effect\\white01.bmp", {0})}},
        {797, {Listener("effect\\qx_sizonrimolotgo.wav", 0), Sprite(60)}},
        {798, {X(16, Call(R::LaunchSparkleBurst, {2}))}},
        {799, {Band(799)}},
        {800, {X(3, Call(R::LaunchBeamCluster, "effect\\ring_red.tga", {3}))}},
        {801, {Call(R::IcePath, {3})}},
        {802,
         {Listener("effect\\qx_kirarrirkokos.wav", 6), Call(R::LaunchLightPillar, "effect\\alpha_down.tga", {20}),
          Call(R::LaunchLightPillar, "effect\\alpha_down.tga", {21})}},
        {803, {Loop(0, 1, 271, 30, Call(R::LaunchIconPicture, "", {0, 0}))}},
        {805,
         {Listener(kBeginSpell, 0), Every(5, 0, 1, Bits(0x1)), B(Op::RandomTint),
          Call(R::LaunchPulseRings, "effect\\ring_white.tga", {25, 0}), Call(R::LaunchPulseRings, "effect\\ring_white.tga", {45, 0})}},
        {806, {Call(R::ProcessRocketFist)}},
        {807,
         {Cue("effect\\EF_Bash.wav", 0), CueNoFollow("effect\\rog_intimidate.wav", 35),
          X(20, Call(R::LaunchSparkleBurst, {3}))}},
        {808, {Loop(0, 1, 121, 30, Call(R::LaunchIconPicture, "", {0, 2}))}},
        {809, {Call(R::ProcessCloak)}},
        {810, {CueNoFollow("effect\\triangle.wav", 25), X(10, Call(R::LaunchSparkleBurst, {4}))}},
        {811, {Call(R::LaunchIceSticks, "effect\\freezing_stick.bmp", {0})}},
        {812,
         {W(6, 60, Even(Tint(0, 0, 0))), W(6, 60, Odd(Restore())), W(61, kOpen, LockedTint(255, 128, 255)),
          Call(R::ColorPillar, {6})}},
        {819, {Call(R::LaunchLinkBeam, {2})}},
        {820,
         {CueEvery(kTigerStrike, 1, 31, 10), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb0\xa5\xbb\xf6\xb9\xdd\xc1\xf6.bmp", 5.0, 1),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdd\xb9\xdd\xc1\xf6.bmp", 5.0, 1), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xdd\xb9\xe6\xbf\xef.bmp", 5.0, 1),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb2\xc9\xb9\xdd\xc1\xf6.bmp", 5.0, 1), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb3\xb0\xc0\xba\xc6\xe6\xb4\xf8\xc6\xae.bmp", 5.0, 1),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb4\xab\xb1\xb8\xbd\xbd\xb9\xdd\xc1\xf6.bmp", 5.0, 1), Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbb\xf3\xc0\xda.bmp", 4.0, 1),
          Orbit("\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbc\xf6\xc1\xa6\xc3\xca\xc4\xdd\xb7\xbf.bmp", 5.0, 1)}},
        {821, {Call(R::LaunchWaterSplash, {0})}},
        {822, {Call(R::SpawnKind39, "effect\\twirl.bmp", {4}), Call(R::LaunchRipples, {0})}},
        {823, {MarkOnly(0x100000)}},
        {824, {Call(R::HalluCopyOnce)}},
        {825,
         {Listener("effect\\dimension.wav", 1), Call(R::LaunchRisingCloudColumn, "effect\\cloud11.tga", {13}),
          Call(R::SpawnKind39, "effect\\\xb1\xb8\xc3\xbc" "15.bmp", {4}), Call(R::LaunchRipples, {0})}},
        {826, {Call(R::LaunchBlackCastRings, {2})}},
        {827, {Call(R::LaunchTextureSwirl, "", {0, 0}), Call(R::LaunchRipples, {1})}},
        {828, {Call(R::SpawnKind39, "effect\\bbbb.bmp", {4}), Call(R::LaunchRipples, {2})}},
        {829, {Loop(1, 0, 240, 120, Call(R::LaunchTextureSwirl, "", {1, 0})), Call(R::LaunchRipples, {2})}},
        {830,
         {Listener(kBeginSpell, 1), Call(R::LaunchBubbleRings, "", {45, 1}), Call(R::LaunchBubbleRings, "", {25, 0})}},
        {831, {Call(R::LaunchTurningBands, "", {45, 0}), Call(R::LaunchSpinRingPair, "effect\\cir0002.bmp", {3})}},
        {832,
         {W(4, 52, Even(Bits(0x8 | 0x1))), W(4, 52, Even(Tint(5, 5, 255))), W(4, 52, Odd(Restore())),
          Call(R::LaunchBubbleArcs, "effect\\ring_white.tga", {0})}},
        {833, {Call(R::LaunchThunderOrbs, {3})}},
        {834, {Band(834)}},
        {835,
         Join({Rep(4, {Call(R::LaunchSpeedLines, {10}), Call(R::LaunchSpeedLines, {11})}),
               {At(44, Shake()), W(20, 100, Bits(0x8)), W(20, 100, Tint(255, 255, 150))}})},
        {837, {Call(R::LaunchBlueCastRings), Spin({{kOpen, 12}}, 0, true)}},
        {838, {Call(R::LaunchTextureSwirl, "", {2, 0})}},
        {846, {X(40, Call(R::LaunchSplashDrops, {0, 0}))}},
        {847, {Blink(4, 90, 255, 89, 182), Call(R::ProcessRisingGlowTinted, {1})}},
        {848, {Blink(4, 90, 182, 89, 255), Call(R::ProcessRisingGlowTinted, {2})}},
        {849, {Call(R::LaunchCirclingOrb, kWhiteLight, {0})}},
        {850, {Call(R::LaunchTargetMotes, kWhiteLight, {2})}},
        {851, {Call(R::ProcessMavkaSwarm, {0})}},
        {852, {Call(R::ProcessMavkaSwarm, {2})}},
        {853, {Call(R::ProcessMonsterRing, {0})}},
        {855, {}},
        {856, {Call(R::LaunchBobbingNote, "effect\\melody_a.bmp", {0})}},
        {857, {Call(R::LaunchFallingFlashes, "effect\\\xb9\xf8\xb0\xb3" "1.bmp", {0})}},
        {859, {Call(R::LaunchFacingPicture, "effect\\priest_spell.bmp", {1, 0})}},
        {860, {Call(R::LaunchBobbingNote, "effect\\melody_a.bmp", {1})}},
        {862, {Call(R::LaunchFacingPicture, "effect\\priest_spell.bmp", {2, 0})}},
        {863, {Call(R::LaunchAimedLine, "effect\\line3.tga", {2})}},
        {864, {Blink(4, 90, 182, 89, 255), Call(R::ProcessRisingGlowTinted, {2}), Call(R::ProcessRisingGlow, {6})}},
        {869,
         Join({{CueEvery(kTigerStrike, 1, 31, 10)},
               Rep(2, {Orbit("effect\\melody_a.bmp", 6.0, 1), Orbit("effect\\melody_b.bmp", 6.0, 1)})})},
        {879, {Call(R::LaunchFacingPicture, "effect\\kiss2.bmp", {2, 0})}},
        {880, {Call(R::LaunchBubbleRingsNarrow, "", {45, 1}), Call(R::LaunchBubbleRingsNarrow, "", {25, 1})}},
        {881, {Band(881)}},
        {882, {Cue("effect\\XV_TAPIFUNBAZ.wav", 10), X(40, Call(R::LaunchSphereSparks, kAlphaCenter, {0, 0}))}},
        {883,
         {Call(R::LaunchGlowingTree, "effect\\ef_epitree.tga", {30}), Call(R::LaunchRippleRing),
          Ignored(Call(R::ProcessGlassWallWaves, "effect\\alpha_down.tga", {1}))}},
        {884, {Call(R::LaunchWideRings, kWhite02)}},
        {885, {Cue(kDragonFist, 5), Loop(0, 0, 7, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 6}))}},
        {886, {Band(886)}},
        {887, {Band(887)}},
        {888, {Band(888)}},
        {889, {Cue(kDragonFist, 5), X(20, Call(R::LaunchStreakBurst, kAlphaCenter, {2}))}},
        {890, {Spin({{8, 12}, {16, 18}, {21, 24}, {26, 48}, {33, 24}, {38, 18}, {46, 12}})}},
        {891, {Call(R::ProcessFireballVolley)}},
        {892, {Call(R::LaunchImpactClouds)}},
        {893, Rep(4, {Call(R::LaunchLineStrokes, {0}), Call(R::LaunchLineStrokes, {1})})},
        {894, {At(3, Follow()), Band(894)}},
        {895, {Call(R::LaunchShockwave, kAlphaCenter, {0, 0})}},
        {896, {Call(R::LaunchShockwaveNarrow, "effect\\shockwave_c.bmp", {0, 0})}},
        {897, {Call(R::LaunchShockwaveRolling, "effect\\shockwave_c.bmp", {0, 0})}},
        {898, {Call(R::LaunchShockwaveFading, "effect\\shockwave_c.bmp", {0, 0})}},
        {899, {X(6, Call(R::LaunchBeamCluster, "effect\\ring_blue.tga", {12}))}},
        {900, {Call(R::LaunchShockwaveDouble, "effect\\shockwave_c.bmp", {0, 0})}},
        {901, {Call(R::LaunchSpriteFan, {9})}},
        {902, {Card("pe_fur1_01.bmp", 1)}},
        {903, {Call(R::LaunchTurningBands, "", {45, 10})}},
        {905, {At(3, Follow()), Band(905)}},
        {906,
         {Cue(kPressure, 3), Cue("effect\\XV_BALVODUNIDU.wav", 25), Call(R::LaunchFallingItem, "effect\\shield.bmp", {0}),
          Call(R::SpawnFlashBillboard, kBlast, {-28, 0})}},
        {907,
         Join({{Cue("effect\\XV_BOSSIPOTAKIDAS.wav", 26), Every(4, 0, 1, Bits(0x2))},
               Rep(4, {Orbit("effect\\shield.bmp", 5.0, 7), Orbit("effect\\sword.bmp", 9.0, 7)})})},
        {908, {At(0, Follow()), X(40, Call(R::LaunchSphereSparks, kAlphaCenter, {1, 0}))}},
        {909, {Cue("effect\\XV_BOMUSZA.wav", 10), X(40, Call(R::LaunchSphereSparks, kAlphaCenter, {2, 0}))}},
        {910, {Cue("effect\\XV_RUSUFUBIVAG.wav", 10), X(40, Call(R::LaunchSphereSparks, kAlphaCenter, {3, 0}))}},
        {911, {Call(R::ProcessSpellRingPair)}},
        {912, {Sprite(61)}},
        {913, {Call(R::ProcessFireballVolleyPale)}},
        {914, {}},
        {919, {Sprite(63)}},
        {920, {StrEnd()}},
        {921, {Sprite(64), Sprite(65)}},
        {922, {Call(R::ProcessMonsterRing, {13})}},
        {923, {Call(R::LaunchSpriteFan, {10})}},
        {924, {Call(R::PoisonSparkle, {1})}},
        {925, {Call(R::Hallu2Copies)}},
        {926, {Call(R::ProcessStrLoopingB)}},
        {927, {Call(R::ProcessMonsterRing, {14})}},
        {928, {Blink(6, 40, 0, 0, 255, true), X(3, Call(R::LaunchSnowDrift, {0}))}},
        {929, {Call(R::ProcessMonsterRing, {15})}},
        {930,
         {Cue(kPressure, 3), Cue("effect\\S\xc4\xda\xb8\xa3\xbd\xc3\xbe\xc8\xbd\xba\xc7\xc7\xbe\xee.wav", 22), Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbd\xba\xc7\xc7\xbe\xee.bmp", {4}),
          Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xc6\xc4\xc0\xcc\xc5\xa9.bmp", {4}),
          Call(R::LaunchFallingItem, "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xb1\xc3\xb1\xd7\xb4\xd2.bmp", {4}), Call(R::SpawnFlashBillboard, kBlast, {-28, 0})}},
        {931, {Call(R::LaunchCirclingOrb, kWhiteLight, {2}), Call(R::LaunchCirclingOrb, kWhiteLight, {1})}},
        {932, {Call(R::LaunchTargetMotes, kWhiteLight, {3})}},
        {933, {Call(R::LaunchCharEffectSprite, {0})}},
        {934, {Band(934)}},
        {935, {Call(R::ProcessRocketFistGreen)}},
        {936, {Band(936)}},
        {937, {Band(937)}},
        {938, {Band(938)}},
        {939, {Band(939)}},
        {940, {Card("effect\\\xbe\xf3\xc0\xbd\xb0\xe1\xc1\xa4\xc3\xbc" "1.tga", 22)}},
        {941, {Call(R::LaunchSpriteFan, {20})}},
        {942, {Call(R::WaterBallRings)}},
        {943,
         {W(4, 52, Even(Bits(0x8 | 0x1))), W(4, 52, Even(Tint(55, 255, 55))), W(4, 52, Odd(Restore())),
          Call(R::LaunchBubbleArcs, "effect\\ring_white.tga", {1})}},
        {944, {Listener("effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav", 1), Call(R::LaunchFallingFlashes, "effect\\stone_part.bmp", {0})}},
        {945, {X(65, Call(R::LaunchDriftingField, {9}))}},
        {946, {Call(R::LaunchLightMotes, {2})}},
        {961, {Sprite(82)}},
        {962, {Sprite(83)}},
        {963, {Tint(105, 105, 105)}},
        {969,
         {Call(R::LaunchNoteStreamWide, "effect\\melody_a.bmp", {1}), Call(R::LaunchNoteStreamWide, "effect\\melody_b.bmp", {1}),
          Call(R::LaunchNoteStreamWide, "effect\\melody_a.bmp", {1}), Call(R::LaunchNoteStreamWide, "effect\\melody_b.bmp", {1})}},
        {1003, {Mark(0x4000, F::Fourth, 0, 20)}},
        {1004, {B(Op::HalluCopy)}},
        {1015, {Cue("effect\\p_success.wav", 0), StrEnd()}},
        {1026, {Sprite(84)}},
        {1028, {Sprite(85)}},
        {1030, {Call(R::LaunchImpactCloudsWide)}},
        {1032, {Call(R::LaunchGuardShield, "effect\\guardK.tga", {3})}},
        {1037, {Tint(251, 200, 4)}},
        {1038, {X(50, Call(R::LaunchFallingConfetti, kWhite02, {1}))}},
        {1040, {StrEnd(40)}},
        {1041, {Sprite(86)}},
        {1042, {Call(R::StrSoundZessNopotult)}},
        {1043, {Call(R::StrSoundVitbuRulfo)}},
        {1044, {Call(R::StrSoundNurAlver)}},
        {1045, {X(30, Call(R::LaunchDriftingField, {5}))}},
        {1046, {Call(R::StrSoundElementalShield)}},
        {1047, {Call(R::StrSoundFividebetfa)}},
        {1048, {Call(R::ProcessStrNoOffset)}},
        {1049, {Call(R::StrSoundZotegasaPukefa)}},
        {1050, {StrEnd(-25)}},
        {1051, {Call(R::KitatSunez)}},
        {1052, {Call(R::SeekingSparks, {1})}},
        {1053, {Sprite(87)}},
        {1054, {Sprite(88)}},
        // The clip 5 above the master's effect anchor, taken at offset 0.
        {1057, {StrEnd(-5)}},
        {1065, {MarkedTint(255, 255, 255)}},
        {1072, {Cue("effect\\T_\xc8\xb8\xc7\xc7" "2.wav", 0), W(11, kOpen, Mark(0x10000, F::Param, 1, -10))}},
        {1081, {Call(R::HalluTrail)}},
        {1082, {Cue(kSonic, 20), Hold(0, 10, 0, 255, 0), Call(R::LaunchSonicWave, {2})}},
    };
    {
        // This row needs a second texture, which none of the builders takes as a parameter, so the
        // block is made first and text2 set by hand. The block must be complete before the push,
        // because the row stores a copy.
        RecipeBlock kind148 = Call(R::LaunchCrossFadeSquare, "effect\\W_Comp_00.tga", {0});
        kind148.text2 = "effect\\W_Comp_24.tga";
        rows.push_back({839, {kind148}});
    }
    // Ids 813 to 818 give variants 0 to 5. The glow's end counts, as it is a Call, while the clip
    // beside it is of the kept kind.
    for (int id = 813; id <= 818; ++id) rows.push_back({id, {Call(R::ProcessRisingGlow, {double(id - 813)}), StrKept()}});
    // Ids 840 to 845 give 3 to 8 in the second argument; the first stays 45 for all six.
    for (int id = 840; id <= 845; ++id) rows.push_back({id, {Call(R::LaunchTurningBands, "", {45, double(id - 837)})}});
    // Both ids get the same eight blocks, variants 10 and 11 in turn, four times over. They are
    // separate copies, so a later patch to one would not touch the other.
    for (int id : {836, 904})
        rows.push_back({id, Rep(4, {Call(R::LaunchThrownShards, "effect\\throw.bmp", {10}),
                                    Call(R::LaunchThrownShards, "effect\\throw.bmp", {11})})});
    // One number drives the row: v = 0 gives id 854 and v = 1 gives 858, and the same v is passed
    // to the line and to both note streams, so the three parts of a row match.
    for (int v : {0, 1}) {
        const int id = v == 0 ? 854 : 858;
        rows.push_back({id,
                        {Call(R::LaunchAimedLine, "effect\\line3.tga", {double(v)}),
                         Call(R::LaunchNoteStream, "effect\\melody_a.bmp", {double(v)}),
                         Call(R::LaunchNoteStream, "effect\\melody_b.bmp", {double(v)})}});
    }
    // The position in this list sets the variant, not the id: 861 gets 2, 865 gets 3, and so on to
    // 877 with 8. Inserting an id in the middle would shift the variants of those after it.
    constexpr int kFrozenPairs[] = {861, 865, 867, 871, 873, 875, 877};
    // The bound 7 is the length of the list above and has to change with it.
    for (int i = 0; i < 7; ++i)
        rows.push_back({kFrozenPairs[i], {Call(R::LaunchIceShards, "effect\\freeze_a.bmp", {double(i + 2)})}});
    // Paired with variants by position in the same way: 866 gets 2 and 878 gets 8. Variants 0 and
    // 13 to 15 of this routine are in the literal list, in rows 853, 922, 927 and 929.
    constexpr int kMonsters[] = {866, 868, 870, 872, 874, 876, 878};
    for (int i = 0; i < 7; ++i) rows.push_back({kMonsters[i], {Call(R::ProcessMonsterRing, {double(i + 2)})}});
    // Ids 915 to 918 give 9 to 12, which closes the range between the 8 of row 878 and the 13 of
    // row 922.
    for (int id = 915; id <= 918; ++id) rows.push_back({id, {Call(R::ProcessMonsterRing, {double(id - 906)})}});
    // Ids 947 to 958 give sprites 70 to 81, and rows 961 and 962 go on with 82 and 83.
    for (int id = 947; id <= 958; ++id) rows.push_back({id, {Sprite(id - 877)}});
    // Five ids with one recipe. The shake has period 40 in the window 0..80, so it falls on frames
    // 0, 40 and 80; the burst is called once and the beam cluster seven times in a step.
    for (int id : {804, 970, 971, 972, 973})
        rows.push_back({id,
                        {W(0, 80, Every(40, 0, 0, Shake())), Call(R::ProcessStaticBurst, {4}),
                         X(7, Call(R::LaunchBeamClusterAimed, "effect\\ring_red.tga", {10}))}});
    // Three more ids with the content of row 306: the sound at frame 0 and a clip whose end
    // counts.
    for (int id = 1016; id <= 1018; ++id) rows.push_back({id, {Cue("effect\\p_failed.wav", 0), StrEnd()}});
    // Ids of the table without a recipe, and those whose clip is the only step.
    constexpr std::pair<int, int> kWithout[] = {{968, 968},   {974, 974},   {976, 986},   {989, 1002},  {1005, 1005},
                                                {1007, 1014}, {1022, 1025}, {1027, 1027}, {1034, 1036}, {1039, 1039},
                                                {1056, 1056}, {1058, 1064}, {1066, 1071}, {1073, 1080}};
    // Both ends of a pair are included, which is why a single id is written twice, as in {968,
    // 968}, and {976, 986} makes eleven rows. The ranges leave out the ids between them, such as
    // 1003, 1004 and 1006, because those get their rows elsewhere in this function.
    for (const auto& [first, last] : kWithout)
        for (int id = first; id <= last; ++id) rows.push_back({id, {}});
    // These differ from the clip rows below in the `ends` flag alone. Moving an id from one list
    // to the other changes whether the end of its clip counts.
    for (int id : {987, 988, 1006}) rows.push_back({id, {StrKept()}});
    // Just the clip, at the default height. An id that gains a sound or a colour has to be taken
    // out of this list when it gets a row of its own, or it would be in the table twice.
    for (int id : {959, 960, 964, 965, 966, 967, 975, 1019, 1020, 1021, 1029, 1031, 1033, 1055})
        rows.push_back({id, {StrEnd()}});
    return rows;
}

// --- The low-range bursts, pictures, petals, trail arcs, festival effects
// and sparkles ---
// A routine called `N` times in one step.
template <int N, void (*Run)(CQvnEffect&)>
bool Times(CQvnEffect& e)
{
    // The count and the routine are template arguments because Case() stores a bare function
    // pointer, which has no room for data. Each pair makes its own function with the needed
    // signature, for example Times<5, LaunchTargetSparks> for row 264.
    for (int n = 0; n < N; ++n) Run(e);
    return true;
}
template <void (*Run)(CQvnEffect&)>
bool Once(CQvnEffect& e)
{
    // Turns a void routine into the bool form Case() takes, with true as the fixed answer. The
    // routine must accept the effect alone; one that needs more arguments gets a small wrapper
    // first.
    Run(e);
    return true;
}
// Binds the texture, so that the routine has the plain void (CQvnEffect&) form that Times and Once
// accept as a template argument.
void CoinBurst(CQvnEffect& e) { LaunchCoinBurst(e, "effect\\coin_a.bmp"); }
void LensStreaks(CQvnEffect& e) { LaunchLensStreaks(e, "effect\\lens2.tga", 2); }
// Variant 1 of the motes, for rows 462 and 463. MotesAndFlakes launches the same texture with
// variant 0, so the two are not interchangeable.
void WideBurstMotes(CQvnEffect& e) { LaunchBurstMotes(e, kWhiteLight, 1); }
// Thirty motes burst, then four quarters of flakes, four pictures each.
bool MotesAndFlakes(CQvnEffect& e)
{
    // The motes all go out before the first flake, in the same run.
    for (int n = 0; n < 30; ++n) LaunchBurstMotes(e, kWhiteLight, 0);
    // Four angles times four pictures make sixteen launches. The second picture stands twice in
    // the list, so each quarter gets it two times.
    for (int angle : {0, 90, 180, 270})
        for (const char* flake : {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga", "effect\\peong2.tga"})
            LaunchPopFlakes(e, flake, angle);
    return true;
}
// Frames 50..80: the master pales from (150, 150, 250) toward blue.
bool PalingTint(CQvnEffect& e)
{
    // The frame is read straight from the effect, because a Case with no window around it has to
    // do its own timing.
    const int f = e.m_frame;
    // Red and green are 250 - 2 * frame and blue stays at 250: 150 at frame 50, 120 at frame 65
    // and 90 at frame 80. The frame limits keep both channels positive. They repeat the window
    // 50..80 that row 383 gives its bits, so change them together. An effect without a master is
    // left alone.
    if (e.m_master && f >= 50 && f <= 80) e.m_master->SetColor(-1, 250 - 2 * f, 250 - 2 * f, 250);
    return true;
}
// At frame 15 the master dodges: action state 37 and its dodging motion.
bool Dodge(CQvnEffect& e)
{
    // The exact frame test makes this act at one frame, the same at which row 463 plays its sound;
    // moving one calls for moving the other. Without a master nothing is done.
    if (e.m_master && e.m_frame == 15) {
        // The state is set before the motion is started, so the master is already in it when
        // SetMotionSequence runs.
        e.m_master->m_state = 37;
        e.m_master->SetMotionSequence(96, 2, 2, 96, 2, 1, 25, 0);
    }
    return true;
}

// Rows from 163 to 473, with gaps that other functions of this table partly fill, such as 389 and
// 402 in the cloud rows. Case blocks stand here beside Call blocks, and both follow the order of
// the list.
std::vector<RowData> LaterBurstRows()
{
    // This name and the next are also spelled out in row 807, which has the same two sounds at the
    // same frames but its own sprite variant; these constants do not reach that row.
    constexpr const char* kBash = "effect\\EF_Bash.wav";
    constexpr const char* kIntimidate = "effect\\rog_intimidate.wav";
    // Shared by rows 462 and 463, which differ just in the Dodge step at the end of the second.
    constexpr const char* kDodge = "effect\\T_\xc8\xb8\xc7\xc7.wav";
    // Loop counts include both ends: 386 launches twelve circles for 0..11, 377 eight for 0..7,
    // and 399 and 400 six each for 0..5. In rows 378, 399 and 400 the bits and the tint share one
    // window and have to be moved as a pair.
    std::vector<RowData> rows = {
        {163, {Case(Once<ProcessCherryBlossoms>)}},
        {202, {Call(R::LaunchSpiritMotes, {0})}},
        {227, {Cue(kBash, 0), Cue(kIntimidate, 35), X(20, Call(R::LaunchSparkleBurst, {0}))}},
        {262, {X(20, Call(R::LaunchStreakBurst, kAlphaCenter, {0}))}},
        {264, {Case(Times<5, LaunchTargetSparks>)}},
        {266, {X(24, Call(R::LaunchStreakBurst, "effect\\lens1.tga", {1}))}},
        {274, {Cue("effect\\rog_steal coin.wav", 0), Case(Times<30, CoinBurst>)}},
        {275, {Cue("effect\\rog_back stap.wav", 20), Case(Times<20, LaunchTargetSparks>)}},
        {276, {Case(Times<20, LensStreaks>)}},
        {297, {Case(Once<LaunchFireworks>)}},
        {377,
         {Cue(kDragonFist, 5), Loop(0, 0, 7, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 2})),
          W(5, 35, Bits(0x1))}},
        {378, {Case(Once<LaunchTrailArcsToTarget>), W(55, 65, Bits(0x1)), W(55, 65, Tint(100, 100, 255))}},
        {381, {Card("effect\\thunder_center.bmp", 0), X(80, Call(R::LaunchSpinningSpark, kWhite02))}},
        {383, {Case(Once<LaunchTrailBurst>), W(50, 80, Bits(0x8)), Case(PalingTint)}},
        {386,
         {Cue("effect\\hunter_detecting.wav", 0), Loop(0, 0, 11, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 3}))}},
        {399,
         {Cue("effect\\\xc7\xec\xb5\xe5 \xc5\xa9\xb7\xaf\xbd\xac.wav", 0),
          Loop(0, 0, 5, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 4})), W(20, 50, Bits(0x8)),
          W(20, 50, Tint(255, 255, 200))}},
        {400,
         {Cue("effect\\\xba\xf1\xc6\xae \xc1\xb6\xc0\xce\xc6\xae.wav", 22),
          Loop(0, 0, 5, 1, Call(R::LaunchExpandingCircles, kAlphaCenter, {0, 5})), W(20, 50, Bits(0x8)),
          W(20, 50, Tint(255, 255, 255))}},
        {411, {Case(MotesAndFlakes)}},
        {462, {Cue(kDodge, 15), Case(Times<30, WideBurstMotes>)}},
        {463, {Cue(kDodge, 15), Case(Times<30, WideBurstMotes>), Case(Dodge)}},
    };
    // The half-moon pictures; 471 shows the seventh, 472 and 473 the fifth
    // and sixth.
    constexpr const char* kMoons[] = {"effect\\hanmoon1.tga", "effect\\hanmoon2.tga", "effect\\hanmoon3.tga",
                                      "effect\\hanmoon4.tga", "effect\\hanmoon7.tga", "effect\\hanmoon5.tga",
                                      "effect\\hanmoon6.tga"};
    // The id is 467 + i, so the order of kMoons decides which id gets which picture: i = 4 is id
    // 471 with hanmoon7, and i = 5 is 472 with hanmoon5. Sorting the list by name would mix up the
    // last three.
    for (int i = 0; i < 7; ++i) rows.push_back({467 + i, {Call(R::LaunchIconPicture, kMoons[i], {0, 0})}});
    return rows;
}
// --- end of the low-range bursts and sparkles ---

// --- The shots toward a target ---
std::vector<RowData> TargetShotRows()
{
    // The sharp shot's and the arrow volley's waves, in the client's code page.
    constexpr const char* kSharpShot = "effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav";
    constexpr const char* kArrowVolley = "effect\\\xbe\xd6\xb7\xce\xbf\xec \xb9\xdf\xc4\xad.wav";
    // Rows 388 and 393 have the same shape, a sound at frame 30 and one case. The cases have no
    // window here, so any timing of the shots is up to the routines themselves.
    return {
        {265, {Case(Once<LaunchIvyDart>)}},
        {388, {Cue(kSharpShot, 30), Case(Once<LaunchSharpShotRings>)}},
        {393, {Cue(kArrowVolley, 30), Case(Once<LaunchVolleyShotRings>)}},
        {412, {Case(Once<LaunchIvyTrail>)}},
    };
}
// --- end of the shots toward a target ---

// --- The low-range drifting fields ---
std::vector<RowData> DriftingFieldRows()
{
    // Variants 0 to 2 of the routine that the higher rows call with 3 to 5 and 7 to 9. The repeat
    // count is the density: row 230 launches 60 in a step and the other two 40.
    return {
        {229, {X(40, Call(R::LaunchDriftingField, {0}))}},
        {230, {X(60, Call(R::LaunchDriftingField, {1}))}},
        {233, {X(40, Call(R::LaunchDriftingField, {2}))}},
    };
}
// --- end of the low-range drifting fields ---

// Every row, sorted by id, with spans into the table's own storage.
struct Table {
    // Owns the blocks of the whole table. It must not change once the rows below are made, since
    // they refer to the block storage of these vectors.
    std::vector<RowData> data;
    // The form handed out, one entry for each of `data` in the same order. Moving a Table keeps
    // these views good, because a moved vector takes its buffer along; a copied Table would have
    // rows that still point into the one it was copied from.
    std::vector<RecipeRow> rows;
};

const Table& TheTable()
{
    // Built on the first call and kept until the program ends. C++ makes the initialization of a
    // local static run once even when several threads arrive together. Building on demand also
    // means that the BandCase lookups are not made during static initialization unless someone
    // asks for the table then.
    static const Table table = [] {
        Table t;
        // A new group of rows shows up in the table when its function is added to this list. The
        // functions need the same signature, since the loop takes them as pointers of one type.
        // Their order here does not matter, and each result lives until its inner loop has moved
        // the rows out.
        for (auto* part : {&MidRows, &SequenceRows, &CloudSlashRows, &HighRows, &TopRows, &LaterBurstRows, &TargetShotRows, &DriftingFieldRows})
            for (RowData& row : part()) t.data.push_back(std::move(row));
        // Needed because the functions deliver their ids in mixed order. std::sort does not keep
        // equal elements in their old order, so an id must be given once in the whole table; with
        // two rows for one id, it would not be settled which comes first.
        std::sort(t.data.begin(), t.data.end(), [](const RowData& a, const RowData& b) { return a.id < b.id; });
        // Comes after the sort, so that the entries follow the sorted order, and after the last
        // push, so that the views are taken from the finished data. An empty row gives an entry
        // with no blocks.
        for (const RowData& row : t.data) t.rows.push_back({row.id, row.blocks});
        return t;
    }();
    return table;
}

} // namespace

// The span points into the static table, so it can be kept for the life of the program and costs
// no copy. The entries ascend by id, which allows a binary search, but the ids have gaps, so an id
// cannot serve as an index.
std::span<const RecipeRow> RecipeRows() { return TheTable().rows; }
