// Small notices that make an actor show something: the hit of a skill
// (0x0114, 0x0115), a recovered amount (0x013D), classic effects by kind or
// with a number (0x019B, 0x0284, 0x01EA), spirit spheres (0x01D0, 0x01E1,
// 0x0440), a frozen pair of actors (0x01D1), a raw actor record (0x08B3), a
// position (0x08D2), energy orbs (0x08CF), a hit-point gauge (0x0977) and
// the answers of two result windows (0x01A0, 0x08B6).
#include <algorithm>
#include <cstring>
#include <limits>

#include "actors/actor_skill_records.h"
#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "actors/skills/skill.h"
#include "game/packets/skill_notice_packets.h"
#include "game/packets/skill_hits.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "shell/math/math3d.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {

enum ModeMessage { kShout = 86 };
// These numbers are the contract with the actors' SendMsg. The arguments after the number differ
// from message to message, so a handler must keep the argument order its message expects.
enum ActorMessage { kRawRecord = 7, kSkillHit = 37, kRisingNumber = 88, kRemoveEffect = 109, kPosNotice = 144, kHpGauge = 145 };
enum EffectMessage { kAimMsg = 14 };
constexpr int kRisingNumberKind = 114;
constexpr int kHpKind = 5, kSpKind = 7;
constexpr int kHpEffect = 331, kSpEffect = 332;
constexpr uint32_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
// The wire's kind is the index: kind 2 gives effect 155, and kind 4 finds 0 and shows nothing.
// OnActorEffectKind checks against the array's size, so adding an entry at the end is enough to
// accept one more kind.
constexpr int kEffectOfKind[] = {371, 158, 155, 154, 0, 305, 306, 338, 337, 582};  // 0: none
constexpr int kSphereEffect = 228, kJob4038SphereEffect = 504, kJob24SphereEffect = 629;
constexpr uint32_t kHiddenBits = 0x2 | 0x4;
constexpr int kEffect347 = 347;
constexpr int kUiResult = 80;
constexpr size_t kRawRecordSize = 256;
constexpr int kFreezeAction = 96, kFreezeMotion = 4;
constexpr uint32_t kFreezeMs = 99999999;

struct NumberColour {
    int effectId;
    uint32_t colour;
};
// Effects that bring a rising number, each with the number's colour. An effect missing from this
// table is still launched by OnActorEffectNumber, only without a number.
constexpr NumberColour kNumberColours[] = {
    {331, 0xFF00FF00}, {657, 0xFF00FF00}, {332, 0xFF0000FF}, {658, 0xFF0000FF}, {659, 0xFFFF0000},
    {660, 0xFFFF00FF}, {661, 0xFF000000}, {662, 0xFFFFFFFF}, {663, 0xFFFFFF00}, {664, 0xFFFF55B1},
};

intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

// The sum held within 32 signed bits.
int32_t Added(int32_t value, int64_t amount) {
    // Adding in 64 bits keeps the sum itself from overflowing: 2147483647 plus 10 is 2147483657
    // here, and the clamp brings it back to 2147483647.
    const int64_t sum = int64_t(value) + amount;
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Kind 5 adds to HP, kind 7 to SP; a changed value refreshes the displays.
void AddToHpSp(int kind, int64_t amount) {
    // Any kind but 5 lands on SP, so callers must let through only 5 and 7. OnRecovery filters the
    // kind first, and OnActorEffectNumber derives it from the effect id.
    int32_t& value = kind == kHpKind ? g_session.m_hp : g_session.m_sp;
    const int32_t before = value;
    value = Added(value, amount);
    if (value != before) g_session.RefreshHpSpDisplay();
}

int SphereEffectOf(const CGameActor& actor) {
    const int job = actor.GetJob();
    return job == 4038 ? kJob4038SphereEffect : job == 24 ? kJob24SphereEffect : kSphereEffect;
}

// One of the two bits is enough to count as hidden.
bool IsHidden(const CGameActor& actor) { return (actor.m_effectState & kHiddenBits) != 0; }

void ShowSpheres(CGameActor& actor, int effectId, int count) {
    CLaunchedEffect* effect = actor.LaunchEffect(effectId, 0, 0, 0, 0);
    if (!effect) return;
    // The count travels as the first value of a vector passed by address. The vector lives on the
    // stack, so it is valid only until this function returns.
    const C3dVector values{float(count), 0, 0};
    effect->SendEffectMsg(&actor, kAimMsg, P(&values));
}

void RemoveEffect(CGameActor& actor, int effectId) { actor.SendMsg(nullptr, kRemoveEffect, effectId); }

// The actor of a sphere notice, while effects are shown.
CGameActor* SphereActor(const game::IPacketMode& mode, uint32_t id) {
    // With effects switched off the sphere handlers get no actor and do nothing at all, removal
    // included. The cast also turns a missing actor, or one that is not a CGameActor, into null,
    // so callers need just one check.
    if (g_session.m_isEffectOn == 0) return nullptr;
    return dynamic_cast<CGameActor*>(mode.FindPacketActor(id, false));
}

// The spheres go and `count` of them come anew; not for id 0, nor for a
// hidden actor (whose spheres go once more), nor when `keepShown` holds
// and spheres are still there.
void ReplaceSpheres(CGameActor& actor, uint32_t id, int effectId, int count, bool keepShown) {
    // This removal is sent on every path, also for id 0 and with keepShown set. HasEffect below is
    // asked after it, so keepShown matters only when the effect is still there once the message
    // has been handled.
    RemoveEffect(actor, effectId);
    if (id == 0) return;
    if (IsHidden(actor)) RemoveEffect(actor, effectId);
    else if (!keepShown || !actor.HasEffect(effectId)) ShowSpheres(actor, effectId, count);
}

} // namespace

namespace game {

void SkillNoticePackets::Register(CPacketPump& pump) {
    // A new notice needs a row here as well as its handler, since the pump reaches the handlers
    // through these routes. The table is static and so outlives the call.
    static constexpr PacketRoute<SkillNoticePackets> kRoutes[] = {
        {0x0114, &SkillNoticePackets::OnSkillDamage},        // 0x0114
        {0x0115, &SkillNoticePackets::OnSkillDamageAt},      // 0x0115
        {0x013D, &SkillNoticePackets::OnRecovery},           // 0x013D
        {0x019B, &SkillNoticePackets::OnActorEffectKind},    // 0x019B
        {0x0284, &SkillNoticePackets::OnActorEffectNumber},  // 0x0284
        {0x01D0, &SkillNoticePackets::OnSpiritSpheres},      // 0x01D0
        {0x01E1, &SkillNoticePackets::OnSpiritSpheresAdd},   // 0x01E1
        {0x0440, &SkillNoticePackets::OnSpiritSpheresKeep},  // 0x0440
        {0x01D1, &SkillNoticePackets::OnActorPairFreeze},    // 0x01D1
        {0x01EA, &SkillNoticePackets::OnActorEffect347},     // 0x01EA
        {0x08B3, &SkillNoticePackets::OnActorRawRecord},     // 0x08B3
        {0x08D2, &SkillNoticePackets::OnActorPosNotice},     // 0x08D2
        {0x08CF, &SkillNoticePackets::OnEnergyOrbs},         // 0x08CF
        {0x0977, &SkillNoticePackets::OnActorHp},            // 0x0977
        {0x01A0, &SkillNoticePackets::OnPetTamingResult},    // 0x01A0
        {0x08B6, &SkillNoticePackets::OnWindow196Result},    // 0x08B6
    };
    RegisterRoutes(pump, m_context, kRoutes);
}


void SkillNoticePackets::OnSkillDamage(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // The values fill the record by position, so their order must follow its members and not the
    // packet. The two -1 take the places where 0x0115 brings two values of its own.
    const SKILL_ACTION_INFO info{r.U16(2), r.I16(24), r.U8(30), r.I32(8),  r.I32(12), r.I16(26),
                                 r.I16(28), -1,       -1,       r.I32(16), r.I32(20)};
    // The hit is handed over first because this call yields the source that acting it out needs.
    // Without a source the last argument is false.
    CGameActor* source = HandSkillHit(m_context, info, r.U32(4));
    ActOutSkillHit(m_context, info.skillId, info.level, source, source != nullptr);
}

void SkillNoticePackets::OnSkillDamageAt(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // Two more 16-bit values at 24 and 26 push the later fields on by four bytes: what 0x0114 has
    // at 24, 26, 28 and 30 stands here at 28, 30, 32 and 34.
    const SKILL_ACTION_INFO info{r.U16(2),  r.I16(28), r.U8(34),  r.I32(8),  r.I32(12), r.I16(30),
                                 r.I16(32), r.I16(24), r.I16(26), r.I32(16), r.I32(20)};
    CGameActor* source = HandSkillHit(m_context, info, r.U32(4));
    ActOutSkillHit(m_context, info.skillId, info.level, source, source != nullptr);
}

void SkillNoticePackets::OnRecovery(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const int kind = r.I16(2);
    const int32_t amount = r.I16(4);
    if (kind != kHpKind && kind != kSpKind) return;
    // The session's value changes before the player is looked up, so HP and SP stay right even
    // while there is no world or player to show it on. Kind 5 with amount 120 adds 120 HP, then
    // shows a green 120 and effect 331; kind 7 would add SP and show blue and effect 332.
    AddToHpSp(kind, amount);
    CPlayer* player = World() ? World()->m_player : nullptr;
    if (!player) return;
    player->SendMsg(nullptr, kRisingNumber, amount, intptr_t(kind == kHpKind ? kGreen : kBlue), kRisingNumberKind, 0);
    player->LaunchEffect(kind == kHpKind ? kHpEffect : kSpEffect, 0, 0, 0, 0);
}

void SkillNoticePackets::OnActorEffectKind(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const uint32_t kind = r.U32(6);
    // The size test must come before the array is read. The kind is unsigned, so a wire value of
    // -1 becomes a huge number and is turned away too.
    if (kind >= std::size(kEffectOfKind) || kEffectOfKind[kind] == 0) return;
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), true)) actor->LaunchEffect(kEffectOfKind[kind], 0, 0, 0, 0);
}

void SkillNoticePackets::OnActorEffectNumber(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const uint32_t id = r.U32(2);
    const int32_t effectId = r.I32(6), number = r.I32(10);
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(id, false);
    if (!actor) return;
    // Only a notice for the player's own account id changes the session's HP or SP; for other
    // actors the number is just shown. Effect 332 with number 50 on the player adds 50 SP, raises
    // a blue 50 and launches effect 332, while effect 657 raises a green number and leaves HP
    // alone.
    if (int32_t(id) == g_session.m_aid && (effectId == kHpEffect || effectId == kSpEffect))
        AddToHpSp(effectId == kHpEffect ? kHpKind : kSpKind, number);
    const auto coloured = std::find_if(std::begin(kNumberColours), std::end(kNumberColours),
                                       [effectId](const NumberColour& c) { return c.effectId == effectId; });
    if (coloured != std::end(kNumberColours))
        actor->SendMsg(nullptr, kRisingNumber, number, intptr_t(coloured->colour), kRisingNumberKind, 0);
    actor->LaunchEffect(effectId, 0, 0, 0, 0);
}

void SkillNoticePackets::OnSpiritSpheres(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    if (CGameActor* actor = SphereActor(m_context.mode, r.U32(2)))
        ReplaceSpheres(*actor, r.U32(2), SphereEffectOf(*actor), r.I16(6), false);
}

void SkillNoticePackets::OnSpiritSpheresAdd(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CGameActor* actor = SphereActor(m_context.mode, r.U32(2));
    if (!actor) return;
    const int effectId = SphereEffectOf(*actor);
    // Spheres already shown stay as they are and the packet's count is dropped, so this starts
    // spheres but never changes their number. A hidden actor loses them instead.
    if (IsHidden(*actor)) RemoveEffect(*actor, effectId);
    else if (!actor->HasEffect(effectId) && r.U32(2) != 0) ShowSpheres(*actor, effectId, r.I16(6));
}

// Always effect 228, whatever the job.
void SkillNoticePackets::OnSpiritSpheresKeep(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // The field at 8 becomes keepShown: zero replaces the spheres whatever is left of them, any
    // other value leaves spheres that are still there.
    if (CGameActor* actor = SphereActor(m_context.mode, r.U32(2)))
        ReplaceSpheres(*actor, r.U32(2), kSphereEffect, r.I16(6), r.I16(8) != 0);
}

void SkillNoticePackets::OnActorPairFreeze(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    CAbleToMakeEffect* a = m_context.mode.FindPacketActor(r.U32(2), false);
    CAbleToMakeEffect* b = m_context.mode.FindPacketActor(r.U32(6), false);
    // Freezing needs both actors and changes neither if one is missing. The two are held
    // differently: the first by a very long motion, the second by its freeze flag.
    if (r.U32(10) != 0) {
        if (!a || !b) return;
        a->SetMotionSequence(kFreezeAction, kFreezeMotion, kFreezeMotion, kFreezeAction, kFreezeMotion, 1, kFreezeMs, 0);
        a->m_colorLocked = 1;
        a->SetColor(-1, 64, 64, 64);
        b->m_freezeMotion = 1;
        b->m_colorLocked = 1;
        b->SetColor(-1, 64, 64, 64);
        return;
    }
    // Releasing treats each actor by itself, so one that is still found gets its motion and colour
    // back even when its partner is gone.
    if (a) {
        // The same sequence as in the freeze, with the time cut from 99999999 to 1.
        a->SetMotionSequence(kFreezeAction, kFreezeMotion, kFreezeMotion, kFreezeAction, kFreezeMotion, 1, 1, 0);
        a->m_colorLocked = 0;
        a->SetColor(-1, 255, 255, 255);
    }
    if (b) {
        b->m_freezeMotion = 0;
        b->m_colorLocked = 0;
        b->SetColor(-1, 255, 255, 255);
    }
}

void SkillNoticePackets::OnActorEffect347(const uint8_t* packet, int length) {
    if (g_session.m_isEffectOn == 0) return;
    const uint32_t id = game::PacketReader(packet, length).U32(2);
    if (id == 0) return;
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(id, false)) actor->LaunchEffect(kEffect347, 0, 0, 0, 0);
}

// The record holds 256 bytes; a longer one is cut there. The actor reads
// it as a text, so a zero always follows it.
void SkillNoticePackets::OnActorRawRecord(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // The smaller of the declared and the received length counts, so the copy cannot read past the
    // packet. The record starts at byte 8, and leaving at 8 or less keeps the subtraction below
    // from wrapping round as a size_t. A length of 20 copies 12 bytes; 300 would give 292 and is
    // cut to 256.
    const int declared = std::min<int>(r.U16(2), length);
    if (declared <= 8) return;
    CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(4), false);
    if (!actor) return;
    uint8_t record[kRawRecordSize + 1] = {};
    std::memcpy(record, packet + 8, std::min(size_t(declared - 8), kRawRecordSize));
    // The actor gets the address of a local buffer, which is gone once this handler returns.
    actor->SendMsg(nullptr, kRawRecord, P(record));
}

void SkillNoticePackets::OnActorPosNotice(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), false))
        actor->SendMsg(nullptr, kPosNotice, r.I16(6), r.I16(8));
}

void SkillNoticePackets::OnEnergyOrbs(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // The orbs belong to CGameActor, so the cast drops any other kind of actor that carries the
    // id.
    if (auto* actor = dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(r.U32(2), false)))
        actor->SetElementOrb(r.I16(6), r.I16(8));
}

void SkillNoticePackets::OnActorHp(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), true))
        actor->SendMsg(nullptr, kHpGauge, r.I32(6), r.I32(10), 0, 0);
}

void SkillNoticePackets::OnPetTamingResult(const uint8_t* packet, int length) {
    // The window knows the answer as 7 or 3: any nonzero byte gives 7, zero gives 3. Nothing is
    // sent while the window is not there.
    if (m_context.windows.HasWindow(window_ids::kPetTamingWnd))
        m_context.windows.SendWindowMsg(window_ids::kPetTamingWnd, kUiResult, 1, game::PacketReader(packet, length).U8(2) ? 7 : 3);
}

void SkillNoticePackets::OnWindow196Result(const uint8_t* packet, int length) {
    // The same mapping to 7 or 3 as for pet taming, sent to another window.
    if (m_context.windows.HasWindow(window_ids::kCollectionWnd))
        m_context.windows.SendWindowMsg(window_ids::kCollectionWnd, kUiResult, 1, game::PacketReader(packet, length).U8(2) ? 7 : 3);
}

} // namespace game
