/*
 * Throws one or more groups of particles from m_pos towards m_targetPos and steps them until they
 * fade. Init picks the group count, then sets up each particle by effect id: a ThrowLook row gives
 * its looks and speed, and AimAtTarget turns the speed into a heading and a flight length.
 * OnProcess moves the particles in list order, which matters because each copy starts from what
 * the particle before it left in the shared m_trail fields. The target and the launch value are
 * read during setup, so they must be in place before Init.
 */
#include "effects/classes/throw_item_effect.h"

#include <algorithm>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
// A target nearer than this counts as reached: no direction to fly in.
constexpr float kArrivedDistance = 0.01f;
// Share of the flight after which fading starts, a little past the arrival at 1: a flight of 26
// steps moves on through age 27 (1.04) and fades from age 28 (1.08).
constexpr float kFlightEnd = 1.05f;

// The data's names, in its code page.
#define QV_ITEM_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\"
constexpr const char* kKunai = CThrowItemEffect::kKunaiPicture;
constexpr const char* kStone = QV_ITEM_FOLDER "\xB5\xB9.bmp";
constexpr const char* kEmptyBottle = QV_ITEM_FOLDER "\xBA\xF3\xBA\xB4.bmp";
constexpr const char* kPotionBottle = QV_ITEM_FOLDER "\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp";
constexpr const char* kFireFlask = QV_ITEM_FOLDER "\xC8\xAD\xBF\xB0\xBA\xB4.bmp";
constexpr const char* kBerserkPotion = QV_ITEM_FOLDER "\xB9\xF6\xBC\xAD\xC5\xA9\xC6\xF7\xBC\xC7.bmp";
constexpr const char* kVenomKnife = QV_ITEM_FOLDER "\xBA\xA3\xB3\xD1\xB3\xAA\xC0\xCC\xC7\xC1.bmp";
constexpr const char* kThrowingStar = QV_ITEM_FOLDER "\xBC\xF6\xB8\xAE\xB0\xCB.bmp";
constexpr const char* kWindStar = QV_ITEM_FOLDER "\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp";
constexpr const char* kSporeBomb = QV_ITEM_FOLDER "\xC6\xF8\xC5\xBA\xB9\xF6\xBC\xB8\xC6\xF7\xC0\xDA.bmp";
constexpr const char* kAcidFlask = QV_ITEM_FOLDER "\xBF\xB0\xBB\xEA\xBA\xB4.bmp";
#undef QV_ITEM_FOLDER
constexpr const char* kCoin = "effect\\coin_a.bmp";

// The energy orbs' pictures by kind 1..4; null for any other kind.
const char* OrbPicture(int kind)
{
    switch (kind) {
    case 1: return "effect\\WaterOrb.bmp";
    case 2: return "effect\\StoneOrb.bmp";
    case 3: return "effect\\FireOrb.bmp";
    case 4: return "effect\\LightningOrb.bmp";
    default: return nullptr;
    }
}

} // namespace

CThrowItemEffect::~CThrowItemEffect() { ReleaseParticles(); }

void CThrowItemEffect::Init()
{
    if (m_effectId == 981) m_groupCount = 8;
    if (m_effectId == 982) m_groupCount = 10;
    int kind = 0, count = 0;
    // For 989 each orb held becomes a group of one particle, at most 20 of them; a count of 0
    // throws nothing, and a failed query leaves the default counts.
    if (m_effectId == 989 && shell::Need<IEffectScene>().GetEnergyOrbs(m_ownerId, kind, count)) {
        m_groupCount = std::clamp(count, 0, kMaxGroups);
        m_groupSize = 1;
    }
    // Each group is stored in one run with index 0 first, because StepThrown lets the higher
    // indexes follow on from the particle handled just before.
    for (int g = 0; g < m_groupCount; ++g) {
        for (int b = 0; b < m_groupSize; ++b) {
            CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!p) continue;
            p->m_type = m_effectId;
            p->m_index = b;
            // The group number must be set before the setup call, as the heading of 981 is worked
            // out from it.
            p->m_state = g;
            p->m_kind = 1;
            SetupThrownParticle(*p);
            m_particles.push_back(p);
        }
    }
}

void CThrowItemEffect::PlaceAtStart(CParticle& p, float lift) const
{
    p.m_offset = C3dVector{m_pos.x, m_pos.y - lift, m_pos.z};
}

void CThrowItemEffect::SpeedByDistance(CParticle& p)
{
    // Aiming first fills the distance word the speed is taken from: a distance of 50 gives a speed
    // of 2. The flight length found here still rests on the old speed, and SetupThrownParticle
    // aims again to replace it.
    AimAtTarget(p);
    p.m_speed = p.m_userData.f[kDistanceWord] / 25.0f;
}

// Picks picture and look by effect id. Where the look has no picture of its own, the texture is
// set beforehand and ApplyLook leaves it alone. An id without a case gets no look but is still
// aimed.
void CThrowItemEffect::SetupThrownParticle(CParticle& p)
{
    const int bottleKind = m_launchValue == -1 ? 1 : m_launchValue;
    switch (m_effectId) {
    case 298: SetupEmptyBottle(p); break;
    case 299: p.SetTexture(kPotionBottle), SetupBottle(p, bottleKind); break;
    case 308: SetupStone(p); break;
    case 539: p.SetTexture(kFireFlask), SetupFlask(p), m_startDelay = 5; break;
    case 541: p.SetTexture(kBerserkPotion), SetupBottle(p, bottleKind); break;
    case 600: p.SetTexture(kVenomKnife), SetupBlade(p); break;
    case 613: p.SetTexture(kThrowingStar), SetupBlade(p); break;
    case 614: p.SetTexture(kKunai), SetupBlade(p); break;
    case 615: p.SetTexture(kWindStar), SetupBlade(p); break;
    case 616: p.SetTexture(kCoin), SetupBlade(p); break;
    case 914: p.SetTexture(kSporeBomb), SetupBottle(p, bottleKind); break;
    case 980: p.SetTexture(kAcidFlask), SetupFlask(p), m_startDelay = 10; break;
    case 981:
    case 983: SetupKunai(p); break;  // the fire kunai shows the kunai picture
    case 982: SetupCoin(p); break;
    case 989: {
        int kind = 0, count = 0;
        if (!shell::Need<IEffectScene>().GetEnergyOrbs(m_ownerId, kind, count)) break;
        if (const char* picture = OrbPicture(kind)) p.SetTexture(picture);
        SetupOrb(p);
        break;
    }
    default: break;
    }
    // Aimed last, since the flight length needs the final speed and SetupKunai may have moved the
    // target.
    AimAtTarget(p);
}

// What a setup gives the effect (arc, lifetime) and the particle; -1 keeps
// the arc, a colour channel or the blend, a null picture the caller's, and
// the speed kByDistance is a 25th of the distance.
struct ThrowLook {
    static constexpr float kByDistance = -1.0f;
    float arc;
    int lifetime;
    const char* picture;
    float scale;
    int red, green, blue;
    float angle;
    float speed;
    float lift;
    int destBlend;
};

namespace {

constexpr int kInv = CParticle::kBlendInvSrcAlpha;
constexpr float kDist = ThrowLook::kByDistance;
// The values are arc, lifetime, picture, scale, red, green, blue, angle, speed, lift and blend. A
// blade thus bows 1 unit at most, lives 200 steps and flies 3 units a step.
constexpr ThrowLook kBlade{1.0f, 200, nullptr, 2.0f, 255, 200, 255, 330.0f, 3.0f, 8.0f, kInv};
constexpr ThrowLook kKunaiLook{1.0f, 200, kKunai, 3.0f, 255, 200, 255, 330.0f, 1.5f, 8.0f, kInv};
constexpr ThrowLook kCoinLook{10.0f, 200, kCoin, 2.5f, 255, 200, 0, 330.0f, 2.0f, 8.0f, kInv};
// An arc of -1 leaves m_arcHeight at its value, 0 by default, so the orbs fly without a bow.
constexpr ThrowLook kOrb{-1.0f, 200, nullptr, 2.0f, -1, -1, -1, 330.0f, 1.5f, 15.0f, -1};
constexpr ThrowLook kStoneLook{10.0f, 300, kStone, 1.0f, 255, 255, 255, 0.0f, 2.0f, 8.0f, kInv};
constexpr ThrowLook kEmptyBottleLook{30.0f, 300, kEmptyBottle, 1.5f, 135, 255, 135, 0.0f, kDist, 8.0f, kInv};
constexpr ThrowLook kBottle{30.0f, 300, nullptr, 1.5f, -1, -1, -1, 0.0f, kDist, 8.0f, kInv};
constexpr ThrowLook kFlask{1.0f, 300, nullptr, 1.5f, 255, 255, 255, 0.0f, kDist, 8.0f, kInv};

} // namespace

void CThrowItemEffect::ApplyLook(CParticle& p, const ThrowLook& look)
{
    if (look.arc >= 0) m_arcHeight = look.arc;
    m_lifetime = look.lifetime;
    if (look.picture) p.SetTexture(look.picture);
    p.m_scale = look.scale;
    p.SetColor(look.red, look.green, look.blue);
    p.m_angle = look.angle;
    if (look.speed == ThrowLook::kByDistance) SpeedByDistance(p);
    else p.m_speed = look.speed;
    PlaceAtStart(p, look.lift);
    if (look.destBlend >= 0) p.m_destBlend = look.destBlend;
}

void CThrowItemEffect::SetupBlade(CParticle& p) { ApplyLook(p, kBlade); }

void CThrowItemEffect::SetupKunai(CParticle& p)
{
    ApplyLook(p, kKunaiLook);
    // Without a target id the aim point is put 8 units along -x, which gives the star of 981 a
    // heading to spread from. At speed 1.5 the flight takes 6 steps, as 6 * 1.5 is the first
    // product above 8.
    if (m_targetId == 0) m_targetPos = C3dVector{m_pos.x - 8.0f, m_pos.y, m_pos.z};
}

void CThrowItemEffect::SetupCoin(CParticle& p) { ApplyLook(p, kCoinLook); }
void CThrowItemEffect::SetupOrb(CParticle& p) { ApplyLook(p, kOrb); }
void CThrowItemEffect::SetupStone(CParticle& p) { ApplyLook(p, kStoneLook); }
void CThrowItemEffect::SetupEmptyBottle(CParticle& p) { ApplyLook(p, kEmptyBottleLook); }
void CThrowItemEffect::SetupFlask(CParticle& p) { ApplyLook(p, kFlask); }

void CThrowItemEffect::SetupBottle(CParticle& p, int kind)
{
    // The shared look leaves the colour alone, so the kind sets it below; a kind outside 1 to 6
    // keeps the colour the particle had.
    ApplyLook(p, kBottle);
    switch (kind) {
    case 1: p.SetColor(255, 135, 135); break;
    case 2: p.SetColor(255, 205, 135); break;
    case 3: p.SetColor(255, 255, 135); break;
    case 4: p.SetColor(255, 255, 255); break;
    case 5: p.SetColor(135, 135, 255); break;
    case 6:
        p.SetColor(255, 255, 255);
        p.m_destBlend = CParticle::kBlendOne;
        break;
    default: break;
    }
}

void CThrowItemEffect::AimAtTarget(CParticle& p)
{
    const float dx = m_targetPos.x - p.m_pos.x;
    const float dz = m_targetPos.z - p.m_pos.z;
    m_heightDiff = m_targetPos.y - p.m_pos.y;
    int heading = int(AngleDeg(dx, dz));
    // The groups of 981 share the circle evenly: 360 / 8 is 45, so group 3 flies 135 degrees off
    // the target's heading.
    if (m_effectId == 981 && m_groupCount > 0) heading += 360 / m_groupCount * p.m_state;
    p.m_userData.i[kHeadingWord] = heading % 360;
    const float distance = FloatSqrt(dx * dx + dz * dz);
    p.m_userData.f[kDistanceWord] = distance;
    // Finds the first step count whose path is longer than the distance: 50 at speed 2 gives 26,
    // as 25 * 2 is not above 50. If no count below 100 fits, as at speed 0, the former one stays.
    for (int i = 0; i < 100; ++i) {
        if (float(i) * p.m_speed > distance) {
            m_flightSteps = i;
            break;
        }
    }
}

void CThrowItemEffect::OnProcess()
{
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        StepThrown(*p);
        ++p->m_age;
    }
}

void CThrowItemEffect::StepThrown(CParticle& p)
{
    if (m_startDelay > m_age) return;
    if (p.m_index == 0) {
        p.m_angle = float(int(p.m_angle + 45.0f) % 360);
    } else {
        // A copy takes over the offset, angle and reduced alpha of the particle before it, then
        // makes a step of its own below, so it runs one step ahead. From a lead at 255 the copies
        // get 105, 80 and 55.
        m_trailAlpha -= p.m_index == 1 ? 150 : 25;
        p.m_alpha = m_trailAlpha;
        p.m_offset = m_trailPos;
        p.m_angle = m_trailAngle;
    }
    // A flight of no steps is over at once; a target at the thrower gives
    // no direction, so nothing flies (and no 0 / 0 reaches the position).
    const float distance = p.m_userData.f[kDistanceWord];
    const float f = float(m_age) / float(std::max(m_flightSteps, 1));
    float lift = 0;
    if (f > kFlightEnd || !(distance >= kArrivedDistance)) {
        // Copies lose these 20 on top of their trail cut, so they vanish before the lead does; the
        // lower bound also lifts an alpha the cut made negative back to 0.
        p.m_alpha = std::max(p.m_alpha - 20, 0);
    } else {
        const int heading = p.m_userData.i[kHeadingWord];
        p.m_offset.x += CosDeg(heading) * p.m_speed;
        // Each step covers speed / distance of the height difference, so the item is level with
        // the target when the horizontal path is done.
        p.m_offset.y += p.m_speed / distance * m_heightDiff;
        p.m_offset.z += SinDeg(heading) * p.m_speed;
        // Half a sine over the flight: 0 at the start, the full arc at f = 0.5 and 0 again at 1.
        // It goes into the matrix and not into the offset, so it does not add up over the steps.
        lift = SinDeg(int(f * 180.0f)) * m_arcHeight;
    }
    m_trailPos = p.m_offset;
    m_trailAngle = p.m_angle;
    m_trailAlpha = p.m_alpha;
    // A particle that has faded out keeps its last matrix and no longer turns the owner.
    if (p.m_alpha < 1) return;
    C3dMatrix scale, turn, place, scaled;
    scale.MakeScale(p.m_scale, p.m_scale, 1.0f);
    turn.MakeRotateX(EffectRadians(CameraLatitudeDeg()));
    turn.RotateY(EffectRadians(p.m_angle));
    place.MakeTranslate(p.m_offset.x, p.m_offset.y - lift, p.m_offset.z);
    C3dMatrix::Multiply(scaled, scale, turn);
    C3dMatrix::Multiply(p.m_matrix, scaled, place);
    SpinOwner(p);
}

void CThrowItemEffect::SpinOwner(const CParticle& p)
{
    // Limited to the lead of group 0, so that the thrower turns 45 degrees once a step and not
    // once for each particle of the star.
    if (m_effectId != 981 || p.m_state != 0 || p.m_index != 0) return;
    if (float* rotation = shell::Need<IEffectScene>().OwnerRotation(m_ownerId))
        *rotation = float(int(*rotation + 45.0f) % 360);
}

void CThrowItemEffect::Render()
{
    // Until the first step past the start delay nothing is placed yet.
    if (m_age <= m_startDelay) return;
    for (CParticle* p : m_particles) p->Render(1, 0, 1, 0, 1, 0, 1);
}

void CThrowItemEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    // Emptying the list lets the destructor call this again without freeing a particle twice.
    m_particles.clear();
}
