/*
 * Launches animated sprites for skills, choosing files, timing, colour and action by a variant
 * number. Most variants are rows of one table, built and sorted on first use and then searched;
 * the chosen row is laid over a set of default values on a new flying sprite. The remaining
 * launchers set up their sprites by hand, and some attach the sprite to a fixed point or pick its
 * action by how the target lies relative to the camera. Throughout, the sprite files are set
 * before an action is started, and the segment history is filled after both.
 */
#include "effects/classic/routines/skill_sprites.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_scene.h"

namespace {

using routine::RandBelow;

// The same bit is used in two places, the primitive's flags and its render flags; setting one does
// not set the other.
constexpr uint32_t kOwnColours = 0x200;
constexpr uint32_t kHoldLastMotion = 0x800;
// The launch's render flags with the clips' own colours.
constexpr int kOwnColourRenderFlags = 0x201;
constexpr int kPlainRenderFlags = 1;
// Two separate values that happen to match: variant 30 is the one that launches on frame 30
// instead of frame 0.
constexpr int kLateVariant = 30, kLateFrame = 30;

constexpr const char* kFireworkWave = "effect\\itempokjuk.wav";

// How a row picks its action.
enum class Pick : uint8_t {
    None,      // no action set: the act's first
    Fixed,     // `action`
    Parity,    // `action` when a fresh draw is even, else `other`
    Quarter,   // by the target's quarter: quarters[0..3]
    AnyOfEight,
};

// Where a row's wave plays.
enum class WaveAt : uint8_t { Effect, Listener };

// One variant's settings. A row starts from these defaults and the small helpers below change what
// differs, so a default altered here reaches every row that does not override it.
struct SkillSpriteRow {
    // The search key. It has to be unique, since a lookup returns a single row and the sort does
    // not keep equal keys in a set order.
    int variant;
    // Only the pointer is kept, and the table lives until the program ends, so this and the wave
    // must point at string literals or something equally lasting.
    const char* stem;  // in the effects' sprite folder, or a monster's
    bool monster = false;
    // A spread of 0 means no draw at all; otherwise the delay gains 0 to spread - 1.
    int delay = 2;
    int delaySpread = 0;  // delay + rand() % spread
    uint8_t loop = 0;
    float height = 0;
    int renderFlags = kOwnColourRenderFlags;
    Pick pick = Pick::None;
    int action = 0, other = 0;
    int quarters[4] = {};
    // Read only when the row picks an action.
    int motionKind = routine::kSpriteMotionKind;
    const char* wave = nullptr;
    WaveAt waveAt = WaveAt::Effect;
    // Rows that drop the clips' own colours (m_flags 0) and may set their
    // own alpha (base + rand() % spread, -1: kept), size (base + step x
    // rand() % count, 0: kept) and colour (-1: kept).
    bool plain = false;
    int alpha = -1, alphaSpread = 0;
    float size = 0, sizeStep = 0;
    int sizeCount = 0;
    // Red alone decides: if it is below 0 none of the three is applied, so a row must set them
    // together.
    int red = -1, green = -1, blue = -1;
};

// The helpers from here on take a row by value and return the changed copy, which lets them be
// nested in one expression. The innermost runs first, so an outer helper overwrites what an inner
// one set.
SkillSpriteRow Row(int variant, const char* stem, int delay = 2, uint8_t loop = 0)
{
    SkillSpriteRow row{variant, stem};
    row.delay = delay;
    row.loop = loop;
    return row;
}
// Action 0 chosen here is not the same as no choice: it makes the launcher start the action
// explicitly, while a row without a pick skips that call.
SkillSpriteRow Acting(SkillSpriteRow row, int action = 0)
{
    row.pick = Pick::Fixed;
    row.action = action;
    return row;
}
SkillSpriteRow Standing(SkillSpriteRow row, float height, int renderFlags)
{
    row.height = height;
    row.renderFlags = renderFlags;
    return row;
}
SkillSpriteRow EitherOf(SkillSpriteRow row, int even, int odd)
{
    row.pick = Pick::Parity;
    row.action = even;
    row.other = odd;
    return row;
}
// The four actions are in the order of TargetQuarter's results, 0 to 3.
SkillSpriteRow ByQuarter(SkillSpriteRow row, int a, int b, int c, int d)
{
    row.pick = Pick::Quarter;
    row.quarters[0] = a, row.quarters[1] = b, row.quarters[2] = c, row.quarters[3] = d;
    return row;
}
SkillSpriteRow Sounding(SkillSpriteRow row, const char* wave, WaveAt at = WaveAt::Effect)
{
    row.wave = wave;
    row.waveAt = at;
    return row;
}
SkillSpriteRow Monster(SkillSpriteRow row)
{
    row.monster = true;
    return row;
}
// A monster picture in its own colour and size, blended (flags 5), looping.
SkillSpriteRow Tinted(SkillSpriteRow row, int alpha, int alphaSpread, float size, float sizeStep, int sizeCount,
                      int red, int green, int blue)
{
    // Overwrites height, render flags and, on the next line, looping, so values for these given to
    // an inner helper are lost. Set them on the result instead.
    row = Standing(row, -1, routine::kBlendedRenderFlags);
    row.loop = 1;
    row.plain = true;
    row.alpha = alpha, row.alphaSpread = alphaSpread;
    row.size = size, row.sizeStep = sizeStep, row.sizeCount = sizeCount;
    row.red = red, row.green = green, row.blue = blue;
    return row;
}

// Gathers the rows in any convenient order, since they are sorted at the end. A new variant can be
// added anywhere as long as its number is not taken.
std::vector<SkillSpriteRow> BuildRows()
{
    // Variants 21 to 25 in order. The names are raw bytes and must stay exactly as they are; a hex
    // escape also swallows any hex digits that follow it, so text beginning with a digit or a
    // letter from a to f cannot simply be appended.
    constexpr const char* kSpears[] = {
        "\xb6\xf3\xc0\xcc\xc6\xae\xb4\xd7\xbd\xba\xc7\xc7\xbe\xee",  // lightning spear
        "\xba\xed\xb6\xf3\xc0\xce\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee",  // blind spear
        "\xc6\xf7\xc0\xcc\xc1\xf0\xbd\xba\xc7\xc7\xbe\xee",          // poison spear
        "\xc7\xc1\xb8\xae\xc2\xa1\xbd\xba\xc7\xc7\xbe\xee",          // freezing spear
        "\xc7\xc3\xb7\xb9\xbe\xee\xbd\xba\xc7\xc7\xbe\xee",          // flare spear
    };
    // Variants 32 to 36 in order; moving an entry changes which variant shows it.
    constexpr const char* kFireworks[] = {
        "\xc6\xf8\xc1\xd7_\xb7\xaf\xba\xea",
        "\xc6\xf8\xc1\xd7_\xc8\xad\xc0\xcc\xc6\xae\xb5\xa5\xc0\xcc",
        "\xc6\xf8\xc1\xd7_\xb9\xdf\xb7\xbb\xc5\xb8\xc0\xce",
        "\xc6\xf8\xc1\xd7_\xbb\xfd\xc0\xcf",
        "\xc6\xf8\xc1\xd7_\xc5\xa9\xb8\xae\xbd\xba\xb8\xb6\xbd\xba",
    };
    // The traps of variants 50..54 in order.
    constexpr const char* kTraps[] = {
        "\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6",
        "\xb4\xe3\xc8\xb2\xbb\xf6\xc6\xae\xb7\xa6",
        "\xbe\xcf\xc3\xbb\xbb\xf6\xc6\xae\xb7\xa6",
        "\xc0\xda\xc8\xab\xbb\xf6\xc6\xae\xb7\xa6",
        "\xc3\xbb\xb7\xcf\xbb\xf6\xc6\xae\xb7\xa6",
    };
    // The element pictures of variants 70..81 in order.
    constexpr const char* kElements[] = {
        "\xb0\xc5\xbd\xba\xc6\xae",
        "\xba\xed\xb7\xa1\xbd\xba\xc6\xae",
        "\xbe\xc6\xc4\xed\xbe\xc6\xc7\xc3\xb7\xb9\xc0\xcc",
        "\xbe\xf7\xc8\xf7\xb9\xfa",
        "\xbf\xcd\xc0\xcf\xb5\xe5\xbd\xba\xc5\xe8",
        "\xc4\xa5\xb8\xae\xbf\xa1\xbe\xee",
        "\xc4\xbf\xc1\xee\xb5\xe5\xbc\xd2\xc0\xcf",
        "\xc4\xf0\xb7\xaf",
        "\xc6\xae\xb7\xce\xc7\xc8",
        "\xc6\xc4\xc0\xcc\xb7\xce\xc5\xd7\xc5\xa9\xb4\xd0",
        "\xc6\xe4\xc6\xae\xb7\xd1\xb7\xce\xc1\xf6",
        "\xc8\xf7\xc5\xcd",
    };
    // Variants 2 to 6 in order.
    constexpr const char* kSmallPictures[] = {"item_thunder", "item_cloud", "item_curse", "item_zzz", "item_rain"};

    std::vector<SkillSpriteRow> rows = {
        Row(0, "\xc4\xb3\xbd\xbd\xb8\xb5"),
        Sounding(Row(1, "\xba\xed\xb7\xaf\xb5\xe5\xb7\xaf\xbd\xba\xc6\xae"), "effect\\h_blood_lust.wav"),
        ByQuarter(Row(8, "m_ef02", 4), 0, 3, 2, 1),
        Row(9, "m_ef03", 4),
        Row(10, "m_ef04", 4, 1),
        Row(11, "m_ef05", 4),
        Row(12, "m_ef06", 4),
        Row(13, "m_ef07", 4),
        Row(14, "\xc7\xd5\xb0\xdd_"),
        EitherOf(Row(15, "\xb1\xd7\xb8\xb2\xc0\xda\xba\xa3\xb1\xe2", 4), 4, 0),
        Acting(Standing(Row(16, "\xb4\xd9\xb4\xd9\xb9\xcc", 6), -6, kPlainRenderFlags)),
        EitherOf(Row(17, "\xbe\xc8\xb0\xb3\xba\xa3\xb1\xe2", 4), 2, 0),
        Acting(Standing(Row(18, "\xc0\xcf\xbc\xb6"), -6, kOwnColourRenderFlags)),
        Acting(Row(20, "\xb5\xa5\xbd\xba\xc6\xe4\xb6\xf3\xb5\xb5", 4)),
        Acting(Row(26, "\xb7\xa1\xc7\xc7\xb5\xe5\xbb\xfe\xbf\xf6", 4)),
        Acting(Row(27, "\xb8\xc5\xc1\xf6\xc4\xc3\xba\xd2\xb8\xb4")),
        ByQuarter(Row(28, "\xbd\xba\xc7\xc1\xb7\xb9\xb5\xe5", 4), 0, 6, 4, 2),
        Acting(Row(29, "\xc6\xae\xb7\xa1\xc5\xb7")),
        Acting(Row(kLateVariant, "\xc6\xae\xb8\xae\xc7\xc3\xbe\xd7\xbc\xc7")),
        Acting(Row(31, "\xbe\xee\xbd\xba\xc4\xf9\xc0\xcc\xc5\xa9", 4)),
        Acting(Row(37, "mobile_ef04", 4)),
        Sounding(Acting(Row(38, "mashofa", 4)), "effect\\t_\xbf\xa1\xb3\xca\xc1\xf6\xb9\xe6\xc3\xe2.wav", WaveAt::Listener),
        Sounding(Acting(Row(39, "soule", 4)), "effect\\\xb8\xc5\xc1\xf7 \xc5\xa9\xb7\xa1\xbd\xac.wav", WaveAt::Listener),
        EitherOf(Monster(Standing(Row(60, "kulve", 4), -8, kOwnColourRenderFlags)), 0, 7),
        Row(82, "silent_brz", 4, 1),
        Row(83, "magma_flow", 4),
        Standing(Row(84, "icemine", 10, 1), -1, kPlainRenderFlags),
        Acting(Standing(Row(85, "icemine_", 10), -1, kPlainRenderFlags)),
        Row(86, "VY_NUDONAFEZALO_KUNVO", 4),
        Row(87, "wideweb", 4),
        Row(88, "burnt", 4, 1),
    };
    // The fire hit: its own wave, a slower delay, drawn in the primitive's
    // colour at alpha 220.
    SkillSpriteRow fireHit = Sounding(Row(7, "m_ef01", 3), "effect\\ef_firehit.wav");
    fireHit.plain = true;
    fireHit.alpha = 220;
    rows.push_back(fireHit);
    for (int i = 0; i < 5; ++i) rows.push_back(Row(2 + i, kSmallPictures[i]));
    SkillSpriteRow flames = Acting(Standing(Row(19, "\xc8\xad\xbf\xb0\xc1\xf8", 3, 1), -1, kPlainRenderFlags));
    // Together with the base delay of 3 this gives 3 to 7, drawn once per launch.
    flames.delaySpread = 5;
    rows.push_back(flames);
    for (int i = 0; i < 5; ++i) rows.push_back(Acting(Standing(Row(21 + i, kSpears[i], 2, 1), -1, kPlainRenderFlags)));
    for (int i = 0; i < 5; ++i)
        rows.push_back(Sounding(Acting(Row(32 + i, kFireworks[i], 4)), kFireworkWave, WaveAt::Listener));
    for (int i = 0; i < 5; ++i) rows.push_back(Acting(Standing(Row(50 + i, kTraps[i], 2, 1), -1, kPlainRenderFlags)));
    // Each tree differs: alpha 70 to 140, size 0.40 to 0.80 in steps of 0.04, and with the spread
    // below a delay of 8 to 10.
    SkillSpriteRow tree = Tinted(Monster(Row(61, "Ancient_tree", 8)), 70, 71, 0.40f, 0.04f, 11, 85, 255, 85);
    tree.delaySpread = 3;
    tree.pick = Pick::AnyOfEight;
    rows.push_back(tree);
    // With a size count of 0 the size is exactly 0.7, and a spread of 0 keeps alpha at 255; the
    // action is all that varies.
    SkillSpriteRow bullet = Tinted(Monster(Row(63, "mavka_bullet", 6)), 255, 0, 0.7f, 0, 0, 155, 255, 155);
    bullet.pick = Pick::AnyOfEight;
    rows.push_back(bullet);
    rows.push_back(Acting(Tinted(Monster(Row(64, "breeze", 3)), 205, 0, 2.5f, 0, 0, 155, 155, 155)));
    // The same picture as variant 64, but with action 4 and a shorter delay.
    rows.push_back(Acting(Tinted(Monster(Row(65, "breeze", 2)), 205, 0, 2.5f, 0, 0, 155, 155, 155), 4));
    for (int i = 0; i < 12; ++i) rows.push_back(Row(70 + i, kElements[i], 2, 1));
    // The second icemine plays its action as motion kind 10.
    for (SkillSpriteRow& row : rows)
        if (row.variant == 85) row.motionKind = 10;
    // FindRow's binary search depends on this order; without it existing variants could be missed.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.variant < b.variant; });
    return rows;
}

// Gives null for a number that has no row. For 62 the search stops at 63, the first row not below
// it, and the comparison then rejects it.
const SkillSpriteRow* FindRow(int variant)
{
    // Built on the first call and not changed afterwards, so the returned pointers stay valid.
    static const std::vector<SkillSpriteRow> rows = BuildRows();
    const auto found = std::lower_bound(rows.begin(), rows.end(), variant,
                                        [](const SkillSpriteRow& row, int v) { return row.variant < v; });
    return found != rows.end() && found->variant == variant ? &*found : nullptr;
}

// Returns the path without adding an extension. The monster folder constant is joined directly to
// the stem, so it has to bring its own separator.
std::string StemPath(const char* stem, bool monster)
{
    return monster ? std::string(qvn::kMonsterSpriteFolder) + stem : qvn::SpriteBase(stem);
}

void PlayWave(const CQvnEffect& effect, const char* wave, WaveAt at)
{
    if (at == WaveAt::Listener) qvn::UnpositionedSoundCue(wave);
    else routine::PlayRoutineWave(effect, wave);
}

// Random picks are drawn afresh on each call, and the quarter is read from the camera at that
// moment, so the action is settled at launch and does not turn with the camera later.
int PickAction(const CQvnEffect& effect, const SkillSpriteRow& row)
{
    switch (row.pick) {
    case Pick::Fixed: return row.action;
    case Pick::Parity: return RandBelow(2) == 0 ? row.action : row.other;
    case Pick::Quarter: return row.quarters[TargetQuarter(effect)];
    case Pick::AnyOfEight: return RandBelow(8);
    case Pick::None: break;
    }
    return 0;
}

// A sprite primitive of kind 51 following or standing, its first layer on.
CEffectPrim& LaunchPlacedSprite(CQvnEffect& effect, float size)
{
    // The caller still has to give it files, a delay and an alpha, and may replace the plain
    // render flags set here.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kPlacedSprite, effect.m_lifetime);
    prim.m_renderFlags = kPlainRenderFlags;
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_scale = 0;
    prim.m_size = size;
    return prim;
}

// Each caller does this last, leaving the first layer as the single active one.
void LayersAfterTheFirstOff(CEffectPrim& prim)
{
    for (int k = 1; k < 4; ++k) prim.m_layer[k].m_active = 0;
}

} // namespace

// Result is always 0 to 3, so callers can index a four-entry table with it unchecked. It depends
// on the camera's current longitude as well as on the two positions.
int TargetQuarter(const CQvnEffect& effect)
{
    int16_t toEffect = 0;
    // The vector runs from the target to the effect; swapping the operands would turn the angle by
    // half a circle and shift the quarter by two.
    VectorToAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z, &toEffect);
    const int longitude = int(shell::Need<IPrimScene>().CameraLongitude());
    // The remainder keeps the sign of a negative sum, hence the second step. A longitude of -100
    // with an angle of 30 gives -70, then 290, which is quarter 3.
    const int d = ((longitude + toEffect) % 360 + 360) % 360;
    return d / 90;
}

void LaunchSkillSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    // Done before the launch test, so an endless effect launches its sprite again in this same
    // call. Variant 30 has to wait until the restarted count reaches 30.
    if (effect.m_frame == routine::kEndlessRestartFrame) effect.m_frame = 0;
    if (effect.m_frame != (variant == kLateVariant ? kLateFrame : 0)) return;
    const SkillSpriteRow* row = FindRow(variant);
    // A variant without a row still follows the master but launches nothing.
    if (!row) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFlyingSprite, effect.m_lifetime);
    // Common starting values. Several are replaced from the row further down; the alpha speed is
    // not, so it stays 0 for every variant.
    prim.m_ownerOffset.y = 0;
    prim.m_renderFlags = kOwnColourRenderFlags;
    prim.m_flags |= kOwnColours;
    prim.m_frameDelay = 2;
    prim.m_loopFrames = 0;
    prim.m_alphaSpeed = 0;

    routine::SetSpriteFiles(prim, StemPath(row->stem, row->monster));
    // Waves at the effect sound before the sprite is set up, those at the listener after its
    // action has started.
    if (row->wave && row->waveAt == WaveAt::Effect) PlayWave(effect, row->wave, row->waveAt);
    prim.m_ownerOffset.y = row->height;
    prim.m_renderFlags = row->renderFlags;
    prim.m_loopFrames = row->loop;
    // The test keeps a spread of 0 away from the random draw, which would otherwise have an empty
    // range.
    prim.m_frameDelay = row->delay + (row->delaySpread > 0 ? RandBelow(row->delaySpread) : 0);
    // Clears every flag, not just the own-colours bit set above, including any the launch helper
    // put there.
    if (row->plain) prim.m_flags = 0;
    if (row->alpha >= 0) prim.m_alpha = float(row->alpha + (row->alphaSpread > 0 ? RandBelow(row->alphaSpread) : 0));
    // A stepped size wins over a fixed one; with neither, the primitive keeps the size it was
    // launched with.
    if (row->sizeCount > 0) prim.m_size = routine::RandStep(row->size, row->sizeStep, row->sizeCount);
    else if (row->size > 0) prim.m_size = row->size;
    if (row->red >= 0) prim.m_red = row->red, prim.m_green = row->green, prim.m_blue = row->blue;
    // Has to follow the loading of the files, since the action is chosen within them.
    if (row->pick != Pick::None) routine::StartSpriteAction(prim, PickAction(effect, *row), row->motionKind, 1);
    if (row->wave && row->waveAt == WaveAt::Listener) PlayWave(effect, row->wave, row->waveAt);
    prim.FillSegmentHistory();
}

void LaunchValentineSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, "effect\\vallentine.wav");
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFlyingSprite, effect.m_lifetime);
    prim.m_renderFlags = kPlainRenderFlags;
    prim.m_flags |= kOwnColours;
    prim.m_ownerOffset.y = 0;
    prim.m_frameDelay = 2;
    prim.m_loopFrames = 0;
    int action = 0;
    switch (variant) {
    // Variants 0 and 1 share one sprite file and differ by action, with the variant number used
    // directly as the action.
    case 0:
    case 1:
        routine::SetSpriteFiles(prim, qvn::SpriteBase("vallentine"));
        action = variant;
        break;
    case 2: routine::SetSpriteFiles(prim, qvn::SpriteBase("05vallentine")); break;
    case 3:
        routine::SetSpriteFiles(prim, qvn::SpriteBase("fast"));
        prim.m_frameDelay = 4;
        break;
    // Any variant outside 0 to 3 lands here, and this is the one case that also sets the
    // own-colours bit in the render flags.
    default:
        prim.m_renderFlags |= int(kOwnColours);
        routine::SetSpriteFiles(prim, qvn::SpriteBase("qo2effect"));
        prim.m_frameDelay = 4;
        break;
    }
    routine::StartSpriteAction(prim, action, routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
}

// Places a sprite at the target's position and picks the action that suits the camera's view of
// it. Variant 0 has its own wave, alpha and larger size, while the others differ from each other
// only in their file.
void LaunchTargetSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    if (variant == 0) routine::PlayRoutineWave(effect, "effect\\mon_\xc4\xa7\xc5\xf5\xb0\xe6.wav");
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFixedSprite, effect.m_lifetime);
    prim.m_renderFlags = kPlainRenderFlags;
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_scale = 0;
    // Read once on frame 0; nothing here updates it if the target point changes later.
    layer.m_vec[2] = effect.m_targetPos;
    if (variant == 0) {
        prim.m_alpha = 200;
        routine::SetSpriteFiles(prim, qvn::SpriteBase("\xc4\xa7\xc5\xf5\xb0\xe6_"));
        prim.m_frameDelay = 2;
        prim.m_size = 2.5f;
    } else {
        // Any variant other than 0, 1 or 2 falls through to the last name.
        const char* stem = variant == 1 ? "wink" : variant == 2 ? "fvoice" : "\xc7\xe5\xb5\xe5\xb7\xb9\xb5\xe5\xbd\xba\xc7\xc7\xbe\xee";
        routine::SetSpriteFiles(prim, qvn::SpriteBase(stem));
        prim.m_frameDelay = 6;
        prim.m_size = 1.0f;
        prim.m_loopFrames = 0;
        prim.m_flags |= kOwnColours;
    }
    prim.m_renderFlags |= int(kOwnColours);
    // Maps quarters to actions, with 0 and 2 swapped. A difference of 10 degrees is quarter 0 and
    // gives action 2, while 200 degrees is quarter 2 and gives action 0.
    constexpr int kByQuarter[4] = {2, 1, 0, 3};
    routine::StartSpriteAction(prim, kByQuarter[TargetQuarter(effect)], routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
    LayersAfterTheFirstOff(prim);
}

void LaunchDemonstrationSprite(CQvnEffect& effect)
{
    // Tested before following, unlike in the other launchers, so the effect takes up the master's
    // place on frame 0 and this routine does not move it again.
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = LaunchPlacedSprite(effect, 1.2f);
    PrimLayer& layer = prim.m_layer[0];
    // Must come after the follow above, which updates the effect's position. The next line raises
    // the point by one unit, as y grows downward.
    layer.m_vec[2] = effect.m_pos;
    layer.m_vec[2].y -= 1;
    layer.m_bytes[4] = 0;
    prim.m_alpha = 200;
    routine::SetSpriteFiles(prim, qvn::SpriteBase("\xb5\xa5\xb8\xf3\xbd\xba\xc6\xae\xb7\xb9\xc0\xcc\xbc\xc7"));
    prim.m_frameDelay = 4;
    routine::StartSpriteAction(prim, 0, routine::kSpriteMotionKind, 0);
    prim.FillSegmentHistory();
    LayersAfterTheFirstOff(prim);
}

// Variant 2 shows a fainter, slower picture and starts no action, leaving the file's first; every
// other variant shows the stop picture with action 0.
void LaunchStopSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPlacedSprite(effect, 1.0f);
    prim.m_renderFlags = kOwnColourRenderFlags;
    // Set to 1 with no position given, where the demonstration sprite sets 0 and supplies a fixed
    // point in the layer.
    prim.m_layer[0].m_bytes[4] = 1;
    if (variant == 2) {
        prim.m_alpha = 100;
        routine::SetSpriteFiles(prim, qvn::SpriteBase("cconfine"));
        prim.m_frameDelay = 12;
        prim.m_loopFrames = 0;
        // Assigned rather than added, so whatever flags the launch had set are dropped.
        prim.m_flags = kHoldLastMotion;
    } else {
        prim.m_alpha = 200;
        routine::SetSpriteFiles(prim, qvn::SpriteBase("\xbd\xba\xc5\xe9"));
        prim.m_frameDelay = 4;
        routine::StartSpriteAction(prim, 0, routine::kSpriteMotionKind, 0);
    }
    prim.FillSegmentHistory();
    LayersAfterTheFirstOff(prim);
}
