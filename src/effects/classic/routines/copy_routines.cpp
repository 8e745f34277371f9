#include "effects/classic/routines/copy_routines.h"

#include <cmath>
#include <memory>
#include <optional>

#include "actors/pc.h"
#include "actors/pc_copies.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/prim_neighbours.h"

namespace qvn {

namespace {

// The frame at which the count starts again.
constexpr int kRestartFrame = 9998;
// The effect lifetimes that ask for a copy on every frame.
constexpr int kBlurEveryFrameLife = 30, kHalluEveryFrameLife = 41, kHallu2EveryFrameLife = 30;
// The colour's red value that makes BlurCopies flicker, and the one that
// gives a fixed pale yellow.
constexpr float kFlicker = -1, kPaleYellow = -2;
// The master's action states in which it makes no after-image (standing,
// sitting, fallen and the like).
constexpr int kStillStates[] = {0, 6, 10, 11, 13};
// The copy's tint message: red, green and blue.
constexpr int kCopyTintMsg = CPcCopy::kMsgTint;
// The trail's yellow.
constexpr int kTrailRed = 200, kTrailGreen = 200, kTrailBlue = 0;
// Below this distance the trail point counts as on the master.
constexpr float kOnMaster = 1e-4f;

// A colour value as a whole number (truncated); one outside the range of a
// whole number counts as 0.
int Whole(float v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9f) return 0;
    return int(v);
}

// A tint byte and a colour value mixed: their sum halved.
int Mix(int tint, float value) { return (tint + Whole(value)) >> 1; }

struct Rgb {
    int red, green, blue;
};

// The master's body tint (the beam aura's, kept from its start to its end
// message), when it carries one.
std::optional<Rgb> BodyTint(const CRenderObject& master)
{
    if (!master.m_colorLocked || master.m_tintColor[0] == 0) return std::nullopt;
    return Rgb{master.m_tintColor[1], master.m_tintColor[2], master.m_tintColor[3]};
}

void Colour(CRenderObject& object, const Rgb& rgb) { object.SetColor(-1, rgb.red, rgb.green, rgb.blue); }

// A new copy of the master; null when the master is no player character.
template <class Copy>
std::unique_ptr<Copy> CopyOfMaster(const CQvnEffect& effect)
{
    const auto* pc = dynamic_cast<const CPc*>(effect.m_master);
    return pc ? std::make_unique<Copy>(*pc) : nullptr;
}

// The world owns what it takes; a copy no world takes is dropped.
void HandToWorld(std::unique_ptr<CPcCopy> copy)
{
    if (copy && shell::Need<IClassicEffectGame>().AddWorldObject(copy.get())) copy.release();
}

// A copy coloured by the mix of the master's tint and the effect's colour.
template <class Copy>
void MixedCopy(const CQvnEffect& effect, const Rgb& mixed)
{
    std::unique_ptr<Copy> copy = CopyOfMaster<Copy>(effect);
    if (!copy) return;
    Colour(*copy, mixed);
    HandToWorld(std::move(copy));
}

// A copy told the colour (red, green, blue) by the effect.
template <class Copy>
void TintedCopy(CQvnEffect& effect, int red, int green, int blue)
{
    std::unique_ptr<Copy> copy = CopyOfMaster<Copy>(effect);
    if (!copy) return;
    copy->SendMsg(&effect, kCopyTintMsg, red, green, blue, 0);
    HandToWorld(std::move(copy));
}

Rgb EffectColour(const CQvnEffect& effect)
{
    return {Whole(effect.m_pos.x), Whole(effect.m_pos.y), Whole(effect.m_pos.z)};
}

// When the copies come: every `every`-th frame, on every frame when the
// effect's lifetime is `everyFrameLife` (0: never), or on frame 0 alone.
struct Rhythm {
    int every;
    int everyFrameLife;
    bool once;
};

bool CopyFrame(const CQvnEffect& effect, const Rhythm& rhythm, bool untinted)
{
    if (rhythm.once) return effect.m_frame == 0;
    if (untinted && rhythm.everyFrameLife && effect.m_lifetime == rhythm.everyFrameLife) return true;
    return routine::EveryNthFrame(effect, rhythm.every);
}

// The look-alike routines: the master tinted each frame and a copy on the
// rhythm's frames.
template <class Copy>
bool LookAlikes(CQvnEffect& effect, const Rhythm& rhythm)
{
    CRenderObject& master = *effect.m_master;
    const C3dVector c = effect.m_pos;
    if (const std::optional<Rgb> tint = BodyTint(master)) {
        const Rgb mixed{Mix(tint->red, c.x), Mix(tint->green, c.y), Mix(tint->blue, c.z)};
        Colour(master, mixed);
        if (effect.m_frame == kRestartFrame) effect.m_frame = 0;
        if (CopyFrame(effect, rhythm, false)) MixedCopy<Copy>(effect, mixed);
        return true;
    }
    const Rgb colour = EffectColour(effect);
    Colour(master, colour);
    if (effect.m_frame == kRestartFrame) effect.m_frame = 0;
    if (CopyFrame(effect, rhythm, true)) TintedCopy<Copy>(effect, colour.red, colour.green, colour.blue);
    return true;
}

bool IsStill(int state)
{
    for (int s : kStillStates)
        if (s == state) return true;
    return false;
}

} // namespace

bool BlurCopies(CQvnEffect& effect, int)
{
    CRenderObject& master = *effect.m_master;
    const C3dVector c = effect.m_pos;
    if (BodyTint(master)) return LookAlikes<CBlurPC>(effect, {5, 0, false});
    Colour(master, EffectColour(effect));
    if (effect.m_frame == kRestartFrame) effect.m_frame = 0;
    if (c.x == kFlicker) {
        const int b = routine::RandBelow(14) == 0 ? 250 : 200;
        master.SetColor(-1, 250, b, b);
        return true;
    }
    if (c.x == kPaleYellow) {
        master.SetColor(-1, 250, 250, 200);
        return true;
    }
    const bool copy = effect.m_lifetime == kBlurEveryFrameLife ||
                      (routine::EveryNthFrame(effect, 5) && !IsStill(master.m_state));
    if (copy) {
        const Rgb colour = EffectColour(effect);
        TintedCopy<CBlurPC>(effect, colour.red, colour.green, colour.blue);
    }
    return true;
}

bool HalluCopies(CQvnEffect& effect, int) { return LookAlikes<CHalluPC>(effect, {20, kHalluEveryFrameLife, false}); }

bool Hallu2Copies(CQvnEffect& effect, int) { return LookAlikes<CHalluPC2>(effect, {5, kHallu2EveryFrameLife, false}); }

bool HalluCopyOnce(CQvnEffect& effect, int) { return LookAlikes<CHalluPC>(effect, {0, 0, true}); }

bool TintedAfterImage(CQvnEffect& effect, int red, int green, int blue)
{
    if (!dynamic_cast<const CPc*>(effect.m_master)) return false;
    TintedCopy<CBlurPC>(effect, red, green, blue);
    return true;
}

bool HalluTrail(CQvnEffect& effect, int)
{
    CRenderObject& master = *effect.m_master;
    const C3dVector to{master.m_position[0] - effect.m_targetPos.x, master.m_position[1] - effect.m_targetPos.y,
                       master.m_position[2] - effect.m_targetPos.z};
    const float n = FloatSqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    master.SetColor(-1, kTrailRed, kTrailGreen, kTrailBlue);
    if (!routine::EveryNthFrame(effect, 5)) return true;
    if (std::unique_ptr<CHalluPC> copy = CopyOfMaster<CHalluPC>(effect)) {
        copy->m_position[0] = effect.m_targetPos.x;
        copy->m_position[1] = effect.m_targetPos.y;
        copy->m_position[2] = effect.m_targetPos.z;
        copy->SendMsg(&effect, kCopyTintMsg, kTrailRed, kTrailGreen, kTrailBlue, 0);
        HandToWorld(std::move(copy));
    }
    // On the master there is no direction to move in: the point stays.
    if (!(n > kOnMaster) || !std::isfinite(n)) return true;
    const float h = n / 2;
    effect.m_targetPos.x += to.x / n * h;
    effect.m_targetPos.y += to.y / n * h;
    effect.m_targetPos.z += to.z / n * h;
    return true;
}

} // namespace qvn
