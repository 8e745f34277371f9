/*
 * Creates and positions small sprites by a kind number and passes messages between them and their
 * actor. The kind has to be set first, because placing, digits, attaching and throwing all branch
 * on it; a throw also needs the position that placing or attaching gave. The actor is held by bare
 * pointer: a detach clears it, and the destructor reports the end only while it is set.
 */
#include "actors/msg_effect.h"

#include <cmath>

#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"

namespace {

// "이팩트\숫자": the sheet of the ten digits.
constexpr const char* kDigitSpr = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda.spr";
constexpr const char* kDigitAct = "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda.act";
constexpr uint32_t kBigMarkColor = 0xFFFF0000u, kGreyTextColor = 0xFFAAAAAAu;
constexpr float kBehind = 5.0f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr int kPlayOnceMode = 1, kLoopMode = 0, kMotionKind = 4;

bool OneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

} // namespace

CMsgEffect::CMsgEffect()
{
    m_baseAction = m_action = m_motion = 0;
    m_depthBias = -1;
    m_screenSpace = 1;
}

CMsgEffect::~CMsgEffect()
{
    if (CGameActor* actor = m_actor) {
        // Cleared before the actor is told, so this object no longer refers to it during that
        // call. An actor that goes first must detach, or this pointer would outlive it.
        m_actor = nullptr;
        actor->SendMsg(this, kMsgEnded);
    }
}

void CMsgEffect::Render(const C3dMatrix& view)
{
    if (m_drawn) CRenderObject::Render(view);
}

int CMsgEffect::SendMsg(CGameObject* sender, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                        intptr_t par4)
{
    switch (message) {
    case kMsgOwner:
        m_ownerId = int32_t(par1);
        SetUpKind(int(par2));
        return 0;
    case kMsgPlace:
        Place(reinterpret_cast<const float*>(par1), reinterpret_cast<const MSG_EFFECT_SPRITES*>(par2), int(par3));
        return 0;
    case kMsgDigit:
        PlaceDigit(reinterpret_cast<const float*>(par1), int(par2), int(par3));
        return 0;
    case kMsgAttach:
        AttachTo(sender);
        return 0;
    case kMsgThrow:
        Throw(reinterpret_cast<const float*>(par1));
        return 0;
    case kMsgDetach:
        m_actor = nullptr;
        // Digits, rising texts and status marks finish by themselves.
        if (!OneOf(m_kind, {6, 13, 14, 15, 16, 17, 21, 22, 25})) m_remove = 1;
        return 0;
    case kMsgRemove:
        m_remove = 1;
        return 0;
    default:
        return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    }
}

void CMsgEffect::SetUpKind(int kind)
{
    m_kind = kind;
    auto groundFollower = [this](float shadow) {
        m_shadowScale = shadow;
        m_screenSpace = 0;
        m_depthBias = 0;
        m_shadowVisible = 1;
    };
    switch (kind) {
    case 3:
    case 31: groundFollower(1.0f); break;
    case 27: groundFollower(2.0f); break;
    case 4: SetColor(127, 255, 0, 0); break;
    case 7: SetColor(127, -1, -1, -1); [[fallthrough]];
    case 5:
    case 6:
        m_screenSpace = 0;
        m_depthBias = 5;
        break;
    case 18:
        m_screenSpace = 0;
        m_depthBias = 0;
        break;
    default: break;
    }
}

// Null sprites keep the files already set, and a null position still shows the object and starts
// its action, but leaves its place alone.
void CMsgEffect::Place(const float* position, const MSG_EFFECT_SPRITES* sprites, int action)
{
    m_visible = 1;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
    if (sprites) {
        SetSprName(sprites->sprName);
        SetActName(sprites->actName);
    }
    // 1000 is a request, not an action number: it becomes action 10 in a loop, while other actions
    // play once.
    if (action == kBigMarkAction) {
        SetAction(10, kMotionKind, kLoopMode);
        m_state = kBigMarkState;
        m_color = kBigMarkColor;
    } else {
        SetAction(action, kMotionKind, kPlayOnceMode);
    }
    if (!position) return;
    // Up is toward smaller y, so the lift is subtracted: y 0 with lift 12 gives -12, which is also
    // kept as the start height.
    auto placeRaised = [&](float lift) {
        m_position[0] = position[0];
        m_position[1] = position[1] - lift;
        m_position[2] = position[2];
        m_startY = m_position[1];
    };
    switch (m_kind) {
    case 3:
    case 27:
    // These take x and z from the actor when AttachTo runs.
    case 31: break;
    case 6:
        for (int i = 0; i < 3; ++i) m_position[i] = position[i];
        break;
    case 11:
    case 12:
        m_motion = 1;
        // Takes back the flag set at the top, so these two kinds start hidden.
        m_visible = 0;
        break;
    case 13:
        placeRaised(12);
        m_startX = m_position[0];
        m_scale = m_startScale = 5.0f;
        m_motion = 0;
        m_depthBias = -5;
        break;
    case 15:
    case 25:
        placeRaised(12);
        m_motion = 1;
        m_depthBias = -5;
        m_color = kGreyTextColor;
        m_scale = m_startScale = 3.0f;
        break;
    case 19:
        placeRaised(12);
        m_motion = 0;
        m_depthBias = -5;
        break;
    case 24:
        placeRaised(2);
        m_scale = m_startScale = 1.0f;
        m_motion = 0;
        m_depthBias = -5;
        break;
    default:
        placeRaised(20);
        break;
    }
}

// Only kinds 14, 16, 21, 22 and 114 become digits; kind 13 just takes a new start x, and other
// kinds ignore the message. Kind 22 starts 27 above the position, the other digits 12.
void CMsgEffect::PlaceDigit(const float* position, int digit, int value)
{
    const bool flying = OneOf(m_kind, {14, 16, 21, 22});
    if (!position) return;
    if (flying || m_kind == 114) {
        SetSprName(kDigitSpr);
        SetActName(kDigitAct);
        m_baseAction = m_action = 0;
        const float lift = m_kind == 22 ? 15.0f : 0.0f;
        m_position[0] = position[0];
        m_position[1] = position[1] - (lift + 12.0f);
        m_position[2] = position[2];
        m_startY = m_position[1];
        if (m_kind == 114) m_startX = m_position[0];
    } else {
        if (m_kind == 13) m_startX = position[0];
        return;
    }
    // The motion number is the digit itself; a value outside 0 to 9 shows motion 0.
    m_motion = digit >= 0 && digit <= 9 ? digit : 0;
    m_visible = 1;
    m_scale = m_startScale = 5.0f;
    m_xShift = value;
    m_value = value;
    m_depthBias = -2;
    m_motionStartTime = shell::Need<IActorNeighbours>().NowMs();
}

void CMsgEffect::AttachTo(CGameObject* sender)
{
    // A sender that is no game actor leaves the pointer null, and no end is reported to it later.
    m_actor = dynamic_cast<CGameActor*>(sender);
    if (!m_actor) return;
    const float* at = m_actor->m_position;
    if (OneOf(m_kind, {3, 18, 27, 31})) {
        const float radians = float(int(m_actor->m_rotation)) * kDegToRad;
        // Rotation 0 puts the sprite 5 further along z, rotation 90 puts it 5 lower on x. The
        // height is not touched.
        m_position[0] = at[0] - std::sin(radians) * kBehind;
        m_position[2] = at[2] + std::cos(radians) * kBehind;
    } else if (m_kind == 6) {
        for (int i = 0; i < 3; ++i) m_position[i] = at[i];
    }
}

// The falcon and the wolves leap at a target a tenth of the way per step.
void CMsgEffect::Throw(const float* target)
{
    if (!target || !OneOf(m_kind, {18, 27, 31})) return;
    // The share is worked out once from the current position: a target 30 away on x gives 3 per
    // step.
    for (int i = 0; i < 3; ++i) m_base[i] = (target[i] - m_position[i]) / 10.0f;
    m_moving = 1;
    // Each leap counts its steps from the start, the falcon's as well: one
    // counting on from an earlier leap would end at its first step.
    m_counter = 0;
    if (m_kind == 18) m_animate = 0;
}
