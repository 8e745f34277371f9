/*
 * Launches effects for a game object and keeps the classic ones in m_effects until they end or are
 * detached. LaunchEffect decides whether an id may appear and whether the effect manager or this
 * object tracks it; SendMsg turns messages into launches, removals and values passed on. m_beam1
 * and m_beam2 point at entries of the same list, so code that drops an entry must also clear a
 * beam pointer to it. An effect that ends by itself reports back with kEffectEnded, which takes it
 * off the list.
 */
#include "actors/able_to_make_effect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/actor_neighbours.h"
#include "actors/launched_effect.h"

namespace {
// kEffectEnded arrives from an effect, kDetach and kSetValue are sent to effects, and kForward is
// both received and passed on. The others are requests to this object.
enum EffectMessage {
    kEffectEnded = 23,
    kDetach = 24,
    kSetValue = 80,
    kStopBeam1 = 84,
    kBeam1 = 85,
    kBeam2 = 86,
    kStopBeam2 = 87,
    kRemoveEffect = 109,
    kQueryEffect = 120,
    kForward = 143,
};
constexpr int kMarkedEffect = 127;
constexpr int kPlayerOnlyEffect = 166;
constexpr int kLastOptionalId = 60000;
constexpr float kDegToRad = 3.14159265f / 180.0f;

constexpr std::array<int, 32> kAlwaysLaunched = {35,  36,  60,  114, 137, 138, 154, 155, 159, 160,
                                                 164, 295, 296, 334, 338, 357, 371, 419, 424, 426,
                                                 445, 446, 449, 542, 544, 548, 549, 582, 655, 656,
                                                 718, 1072};
} // namespace

// Ids accepted here skip both the effect option and the id range check in LaunchEffect. 480 passes
// by the range, 1072 by the table, and 485 is in neither.
bool IsAlwaysLaunchedEffect(int id)
{
    if (id >= 475 && id <= 484) return true;
    return std::find(kAlwaysLaunched.begin(), kAlwaysLaunched.end(), id) != kAlwaysLaunched.end();
}

// The effects are not deleted here; each is told to detach from this object before the list is
// emptied.
CAbleToMakeEffect::~CAbleToMakeEffect()
{
    for (CLaunchedEffect* effect : m_effects)
        if (effect) effect->SendEffectMsg(this, kDetach);
    m_effects.clear();
    m_beam1 = m_beam2 = nullptr;
}

// Null does not always mean that nothing appeared: an effect made by the manager also gives null,
// so it can never become a beam or an entry of m_effects.
CLaunchedEffect* CAbleToMakeEffect::LaunchEffect(int id, float x, float y, float z, float angle)
{
    // Set ahead of the checks, so the mark stays even when the launch is then refused.
    if (id == kMarkedEffect) m_extra[2] = 1;
    if (!IsAlwaysLaunchedEffect(id)) {
        const bool optionOn = shell::Need<IActorNeighbours>().IsEffectOptionOn();
        if (!optionOn || id < 0 || id > kLastOptionalId) return nullptr;
    }
    if (id == kPlayerOnlyEffect && !m_isPc) return nullptr;
    // An id of the effect manager's is made there, owned by this object; it
    // is no classic effect, so there is nothing to hand back.
    IActorEffects& effects = shell::Need<IActorEffects>();
    if (effects.HasEffectType(id)) {
        effects.SpawnEffect(int(m_id), id, m_position[0], m_position[1], m_position[2], 0, -1);
        return nullptr;
    }

    // The angle is cut to whole degrees and turns the offset about the vertical axis: x 0, z 5 at
    // 90.7 is taken as 90 and gives about x -5, z 0, with y unchanged.
    const float radians = float(int(angle)) * kDegToRad;
    const float s = std::sin(radians), c = std::cos(radians);
    CLaunchedEffect* effect = effects.NewEffect(this, id, C3dVector{c * x - s * z, y, s * x + c * z});
    if (!effect) return nullptr;
    // Listed before it enters the world, so that an end reported during that call finds its entry.
    m_effects.push_back(effect);
    if (shell::Need<IActorNeighbours>().AddWorldObject(effect)) return effect;
    // Without a world the effect was deleted at once: it is no longer ours,
    // whether or not its end reached this object.
    std::erase(m_effects, effect);
    return nullptr;
}

CLaunchedEffect* CAbleToMakeEffect::FindEffect(int id) const
{
    for (CLaunchedEffect* effect : m_effects)
        if (effect && effect->GetType() == id) return effect;
    return nullptr;
}

// Compares addresses without following the pointer, so it can be asked about an effect that may be
// gone.
bool CAbleToMakeEffect::HasEffectObject(const CLaunchedEffect* effect) const
{
    return std::find(m_effects.begin(), m_effects.end(), effect) != m_effects.end();
}

void CAbleToMakeEffect::OnEffectEnded(CGameObject* sender)
{
    if (!sender) return;
    auto found = std::find(m_effects.begin(), m_effects.end(), sender);
    if (found == m_effects.end()) return;
    // The beams are cleared first because erasing invalidates the iterator they are compared
    // through.
    if (m_beam1 == *found) m_beam1 = nullptr;
    if (m_beam2 == *found) m_beam2 = nullptr;
    m_effects.erase(found);
}

// Takes the member itself by reference so that it ends up null. The effect is messaged only while
// it is still listed; otherwise the pointer is just dropped.
void CAbleToMakeEffect::StopBeam(CLaunchedEffect*& beam)
{
    if (!beam) return;
    auto found = std::find(m_effects.begin(), m_effects.end(), beam);
    if (found != m_effects.end()) {
        beam->SendEffectMsg(this, kDetach);
        m_effects.erase(found);
    }
    beam = nullptr;
}

// Detaches one effect per call, the earliest launched of that type; a second one of the same type
// stays. Null entries met on the way are swept out.
void CAbleToMakeEffect::RemoveFirstOfType(int id)
{
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (!*it) {
            it = m_effects.erase(it);
            continue;
        }
        if ((*it)->GetType() == id) {
            (*it)->SendEffectMsg(this, kDetach);
            if (m_beam1 == *it) m_beam1 = nullptr;
            if (m_beam2 == *it) m_beam2 = nullptr;
            m_effects.erase(it);
            return;
        }
        ++it;
    }
}

int CAbleToMakeEffect::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t, intptr_t)
{
    switch (message) {
    case kEffectEnded:
        OnEffectEnded(sender);
        break;
    case kStopBeam1:
        StopBeam(m_beam1);
        break;
    case kBeam1:
        if (!m_beam1) m_beam1 = LaunchEffect(int(par1), 0, 0, 0, 0);
        // A positive id removes the first effect of that type and launches it anew, so repeating
        // the message restarts the beam. With a beam running, an id of zero or below only updates
        // its value.
        if (m_beam1 && par1 > 0) {
            RemoveFirstOfType(int(par1));
            m_beam1 = LaunchEffect(int(par1), 0, 0, 0, 0);
        }
        if (m_beam1) m_beam1->SendEffectMsg(this, kSetValue, par2);
        break;
    case kBeam2:
        // Unlike the first beam, a running second beam is kept whatever id comes, and only its
        // value changes.
        if (!m_beam2) m_beam2 = LaunchEffect(int(par1), 0, 0, 0, 0);
        if (m_beam2) m_beam2->SendEffectMsg(this, kSetValue, par2);
        break;
    case kStopBeam2:
        StopBeam(m_beam2);
        break;
    case kRemoveEffect: {
        IActorEffects& effects = shell::Need<IActorEffects>();
        // The manager's effects are removed by the sender's id, or 0 when the sender is no render
        // object. Without a sender, the object's own list is searched instead.
        if (effects.HasEffectType(int(par1)) && sender) {
            auto* owner = dynamic_cast<CRenderObject*>(sender);
            effects.RemoveEffect(owner ? int(owner->m_id) : 0, int(par1));
        } else {
            RemoveFirstOfType(int(par1));
        }
        break;
    }
    // The answer goes back through the pointer in par1: the id becomes -1 if such an effect is
    // listed and is left as it was if not. The return value is 0 either way.
    case kQueryEffect: {
        auto* id = reinterpret_cast<int*>(par1);
        if (!id) break;
        for (auto it = m_effects.begin(); it != m_effects.end();) {
            if (!*it) {
                it = m_effects.erase(it);
                continue;
            }
            if ((*it)->GetType() == *id) {
                *id = -1;
                break;
            }
            ++it;
        }
        break;
    }
    // Reaches every listed effect of the type, not just the first.
    case kForward:
        for (auto it = m_effects.begin(); it != m_effects.end();) {
            if (!*it) {
                it = m_effects.erase(it);
                continue;
            }
            if ((*it)->GetType() == int(par1)) (*it)->SendEffectMsg(this, kForward, par1, par2);
            ++it;
        }
        break;
    default:
        break;
    }
    return 0;
}
