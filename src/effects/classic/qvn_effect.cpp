/*
 * Keeps the ties between a classic effect, its master object and the primitives it launches.
 * Either side can go first, so each tells the other by message to drop its pointer: the destructor
 * informs master and primitives, and SendEffectMsg hears from them. That same entry takes target,
 * level, lifetime and other settings, with numbers and pointers both carried in intptr_t.
 */
#include "effects/classic/qvn_effect.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actors/render_object.h"
#include "effects/prim/effect_prim.h"
#include "files/formats/ezeffect_res.h"
#include "effects/prim/prim_neighbours.h"

namespace {

enum EffectMessage {
    kMsgEffectGone = 23,  // to the master
    kMsgDetach = 24,
    kMsgChildren = 25,
    kMsgTarget = 14,
    kMsgValue = 44,
    kMsgParams = 46,
    kMsgLifetime = 80,
    kMsgPrimState = 143,
};

// Message 44 with the first value 0xFFFF or 0xFFFE: a colour or marker by
// effect id, kept in the position of the after-image effects.
struct ColourRow {
    int first;
    int id;
    C3dVector colour;
};
constexpr ColourRow kColourRows[] = {
    {0xFFFF, 128, {250, 150, 150}}, {0xFFFF, 130, {200, 200, 0}},   {0xFFFF, 250, {200, 200, 0}},
    {0xFFFF, 169, {180, 180, 250}}, {0xFFFF, 243, {250, 250, 250}}, {0xFFFF, 792, {250, 250, 250}},
    {0xFFFF, 824, {250, 250, 250}}, {0xFFFF, 925, {250, 250, 250}}, {0xFFFE, 128, {-1, -1, -1}},
    {0xFFFE, 130, {-2, -2, -2}},
};
constexpr int kLifetimeFromValue = 243;
constexpr int kTargetForFrames = 1058;
constexpr int kTargetFrames = 20;
// Message 143 reaches the element bolts' last primitive only.
constexpr int kFirstBoltId = 735, kLastBoltId = 738;

} // namespace

CQvnEffect::~CQvnEffect()
{
    // Detaching comes first because m_prims also lists the unplaced primitives; deleting them
    // earlier would send the message to freed objects. Primitives the world took are not deleted
    // here.
    DetachChildren();
    for (CEffectPrim* prim : m_unplaced) delete prim;
    // m_master is already null when the message goes out, so nothing done in answer finds the
    // master through this effect.
    if (CRenderObject* master = std::exchange(m_master, nullptr)) master->SendMsg(this, kMsgEffectGone);
    if (m_strRes) m_strRes->Unlock();
}

void CQvnEffect::DetachChildren()
{
    for (CEffectPrim* prim : m_prims) prim->SendEffectMsg(this, kMsgDetach, 0, 0, 0);
    m_prims.clear();
    m_lastPrim = nullptr;
}

CEffectPrim* CQvnEffect::LaunchEffectPrim(int kind, float dx, float dy, float dz)
{
    auto* prim = new CEffectPrim;
    prim->SetUp(this, kind, dx, dy, dz);
    m_prims.push_back(prim);
    // A primitive the world refuses is noted here, so that the destructor deletes it.
    if (!shell::Need<IClassicEffectGame>().AddWorldObject(prim)) m_unplaced.push_back(prim);
    return prim;
}

void CQvnEffect::SetTint(int red, int green, int blue)
{
    m_tintRed = red;
    m_tintGreen = green;
    m_tintBlue = blue;
}

int CQvnEffect::SendEffectMsg(void* sender, int message, intptr_t p1, intptr_t p2, intptr_t p3)
{
    switch (message) {
    case kMsgTarget:
        // A null pointer leaves that vector as it was.
        if (p1) m_targetPos = *reinterpret_cast<const C3dVector*>(p1);
        if (p2) m_targetDir = *reinterpret_cast<const C3dVector*>(p2);
        break;
    case kMsgDetach:
        // With m_master null the destructor sends the master no message.
        m_master = nullptr;
        break;
    case kMsgChildren:
        // A non-zero p1 detaches the whole list; with 0 the sender is the one child that leaves.
        if (p1 != 0) {
            DetachChildren();
        } else if (sender) {
            // A child going: it leaves the list (and is not told).
            m_prims.remove(static_cast<CEffectPrim*>(sender));
            if (m_lastPrim == sender) m_lastPrim = nullptr;
        }
        break;
    case kMsgValue:
        // For these two values p1 is a mark and p2 an effect id: 0xFFFF with 169 puts 180, 180,
        // 250 into m_pos. Any other p1 is a level.
        if (p1 == 0xFFFF || p1 == 0xFFFE) {
            for (const ColourRow& row : kColourRows)
                if (row.first == p1 && row.id == p2) m_pos = row.colour;
            if (p1 == 0xFFFF && p2 == kLifetimeFromValue) m_lifetime = int(p3);
            if (p1 == 0xFFFF && p2 == kTargetForFrames && p3) {
                m_targetPos = *reinterpret_cast<const C3dVector*>(p3);
                m_lifetime = kTargetFrames;
            }
        } else {
            m_level = int(std::min<intptr_t>(p1, kMaxLevel));
        }
        break;
    case kMsgParams:
        // p1 must point to at least four floats.
        if (p1) std::copy_n(reinterpret_cast<const float*>(p1), 4, m_param);
        break;
    case kMsgLifetime:
        m_lifetime = int(p1);
        break;
    case kMsgPrimState:
        // p1 holds the effect id and p2 the new state; once the last primitive has left,
        // m_lastPrim is null and the message is dropped.
        if (p1 >= kFirstBoltId && p1 <= kLastBoltId && m_lastPrim) m_lastPrim->m_state = int(p2);
        break;
    default:
        break;
    }
    return 0;
}
