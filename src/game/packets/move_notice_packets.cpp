// Notices over actors and skill objects: a skill object talks (0x0191) or
// gets message 119 (0x01AC), rank notices of a ranking map (0x019A),
// devotion links (0x01CF) and progress bars (0x02F0, 0x09D1, 0x02F2).
#include <algorithm>
#include <cstring>

#include "game/packets/move_notice_packets.h"

#include "actors/game_actor.h"
#include "actors/skills/skill.h"
#include "actors/player.h"
#include "actors/launched_effect.h"
#include "game/game_move_services.h"
#include "game/game_neighbours.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"

namespace {

// Numbers for SendMsg on actors and skill objects. Those of EffectMessage go to SendEffectMsg on a
// launched effect, so the two sets are not interchangeable.
enum ActorMessage {
    kSpeech = 7, kProgress = 82, kEndGauge = 83, kRemoveEffect = 109, kRank = 114, kSkillObjectMsg = 119,
};
enum EffectMessage { kEffectPoints = 14, kEffectValue = 44 };
constexpr int kRankEffect = 159, kDevotionEffect = 232;
constexpr int kDevotionLinks = 5;
constexpr int kTopRanks = 10;
constexpr int kEnteredTopText = 582, kLeftTopText = 583;
constexpr uint32_t kRankColour = 0x00FFFF;
constexpr int kSeesHiddenRight = 7;
constexpr int kTalkOffset = 6, kTalkBytes = 80;
// Both ends are included, so the range covers 15 jobs.
constexpr int kFirstTalkingJob = 139, kLastTalkingJob = 153;

// Seconds of a bar as milliseconds, wrapping as the 32-bit field does.
intptr_t Milliseconds(uint32_t seconds) { return int32_t(seconds * 1000u); }

// The job of a skill object, when it carries one; -1 otherwise.
int SkillObjectJob(const CGameObject* object) {
    // The cast of a null pointer gives null, so a missing object also yields -1 and callers need
    // not test first.
    const auto* actor = dynamic_cast<const CGameActor*>(object);
    return actor ? actor->m_job : -1;
}

} // namespace

namespace game {

void MoveNoticePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MoveNoticePackets> kRoutes[] = {
        {0x0191, &MoveNoticePackets::OnSkillObjectTalk},       // 0x0191
        {0x01AC, &MoveNoticePackets::OnSkillObjectNotice},     // 0x01AC
        {0x019A, &MoveNoticePackets::OnRankNotice},            // 0x019A
        {0x01CF, &MoveNoticePackets::OnDevotionLinks},         // 0x01CF
        {0x02F0, &MoveNoticePackets::OnProgressBar},           // 0x02F0
        {0x09D1, &MoveNoticePackets::OnActorProgressBar},      // 0x09D1
        {0x02F2, &MoveNoticePackets::OnProgressBarEnd},        // 0x02F2
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// The 80-byte text is read within the packet and within its 80 bytes: a
// text without a terminating zero ends there.
void MoveNoticePackets::OnSkillObjectTalk(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    CWorld* world = m_context.mode.World();
    CGameObject* object = world ? world->GetSkillById(r.I32(2)) : nullptr;
    if (!object) return;
    // One byte longer than the field and filled with zeros, so the text ends in a zero even when
    // all 80 bytes are used.
    char text[kTalkBytes + 1] = {};
    // A packet of 30 bytes leaves 24 bytes of text; one shorter than 6 gives 0 instead of a
    // negative size.
    const int available = std::clamp(length - kTalkOffset, 0, kTalkBytes);
    if (available > 0) std::memcpy(text, packet + kTalkOffset, size_t(available));
    // The text lives in this call's frame, so the pointer is good only until SendMsg returns.
    object->SendMsg(nullptr, kSpeech, reinterpret_cast<intptr_t>(text));
}

void MoveNoticePackets::OnSkillObjectNotice(const uint8_t* packet, int length) {
    CWorld* world = m_context.mode.World();
    CGameObject* object = world ? world->GetSkillById(PacketReader(packet, length).I32(2)) : nullptr;
    const int job = SkillObjectJob(object);
    // An object that is no actor has job -1, which falls outside the range, so it gets no message.
    if (object && job >= kFirstTalkingJob && job <= kLastTalkingJob) object->SendMsg(nullptr, kSkillObjectMsg);
}

void MoveNoticePackets::OnRankNotice(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    IGameMoveServices& services = shell::Need<IGameMoveServices>();
    if (!services.IsRankMap()) return;
    const int32_t id = r.I32(2);
    const int32_t rank = r.I32(6), count = r.I32(10);
    CGameActor* actor = nullptr;
    // The user's own rank is compared with the old one and stored; for another actor the rank is
    // only shown. Both branches then meet at the display steps below.
    if (id == g_session.m_aid) {
        CWorld* world = m_context.mode.World();
        CPlayer* player = world ? world->m_player : nullptr;
        if (!player) return;
        // Read before m_pkRank is overwritten further down; the time, the chat lines and the sound
        // all depend on the change from old to new.
        const int32_t old = player->m_pkRank;
        // Holds the time since when the user has been first. Reaching rank 1 stamps it, a repeated
        // rank 1 keeps the earlier time, and any other rank clears it.
        if (rank != 1) g_session.m_rankOneSince = 0;
        else if (old != 1) g_session.m_rankOneSince = m_context.clock.NowMs();
        if (rank != old) {
            const std::string name = g_session.GetPlayerName();
            // Only crossing the border at 10 writes a line: from 12 to 8 the user enters, from 8
            // to 12 the user leaves. From 8 to 5 no line appears, but the sound below still plays.
            if (old > kTopRanks && rank <= kTopRanks)
                m_context.windows.AddChatLine(text::CheckedFormat(m_context.client.MsgStr(kEnteredTopText), {name, rank}), kRankColour);
            else if (old <= kTopRanks && rank > kTopRanks)
                m_context.windows.AddChatLine(text::CheckedFormat(m_context.client.MsgStr(kLeftTopText), {name, rank}), kRankColour);
            services.PlayWave("effect\\number_change.wav", player->m_position[0], 0, player->m_position[2], 250, 40,
                              1.0f);
        }
        // Stored even when the rank stayed the same, since the total can change alone.
        player->m_pkRankTotal = count;
        player->m_pkRank = rank;
        actor = player;
    } else {
        actor = dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(uint32_t(id), true));
        // Bits 1, 2 and 6 make the mask 0x46. An actor with any of them set is skipped, so that a
        // rank mark does not give away its place.
        constexpr uint32_t kHidingBits = (1u << 1) | (1u << 2) | (1u << 6);
        if (!actor || (actor->m_effectState & kHidingBits)) return;
    }
    // Covers both branches. The user's own rank and total are already stored at this point; only
    // the display is held back.
    if (m_context.names.IsAdminAid(int32_t(actor->m_id)) && !m_context.names.HasAdminRight(kSeesHiddenRight)) return;
    actor->SendMsg(nullptr, kRank, count, rank);
    // The old mark goes before a new one is launched, so marks do not pile up, and an actor that
    // falls to rank 11 is left without one.
    actor->SendMsg(nullptr, kRemoveEffect, kRankEffect);
    if (rank <= kTopRanks)
        if (CLaunchedEffect* effect = actor->LaunchEffect(kRankEffect, 0, 0, 0, 0))
            effect->SendEffectMsg(actor, kEffectValue, rank);
}

void MoveNoticePackets::OnDevotionLinks(const uint8_t* packet, int length) {
    // With effects switched off the packet is dropped whole, so links already shown are not
    // removed here either.
    if (g_session.m_isEffectOn == 0) return;
    const PacketReader r(packet, length);
    const uint32_t sourceId = r.U32(2);
    CAbleToMakeEffect* source = m_context.mode.FindPacketActor(sourceId, false);
    if (!source) return;
    // The packet replaces the whole set of links, so the removal is sent once for each of the five
    // possible ones. All removals come before the first launch; in a shared loop a later removal
    // could hit a link just made.
    for (int i = 0; i < kDevotionLinks; ++i) source->SendMsg(nullptr, kRemoveEffect, kDevotionEffect);
    for (int i = 0; i < kDevotionLinks; ++i) {
        // The five target ids lie at offsets 6, 10, 14, 18 and 22.
        const uint32_t targetId = r.U32(6 + 4 * i);
        // An id of 0 is an empty slot; the slots after it are still read.
        if (targetId == 0) continue;
        CLaunchedEffect* effect = source->LaunchEffect(kDevotionEffect, 0, 0, 0, 0);
        if (!effect) continue;
        // Source and target travel as ids, not positions, in an array that is good only until
        // SendEffectMsg returns.
        const float link[3] = {float(sourceId), float(targetId), 0.0f};
        effect->SendEffectMsg(source, kEffectPoints, reinterpret_cast<intptr_t>(link));
    }
}

void MoveNoticePackets::OnProgressBar(const uint8_t* packet, int length) {
    CWorld* world = m_context.mode.World();
    if (!world || !world->m_player) return;
    // The seconds lie at offset 6, so a value of 5 sends 5000. The bar is shown on the user's own
    // player, whatever the packet holds elsewhere.
    world->m_player->SendMsg(nullptr, kProgress, Milliseconds(PacketReader(packet, length).U32(6)));
    g_session.m_packetByte = 1;
}

void MoveNoticePackets::OnActorProgressBar(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // This layout names the actor at offset 2 and keeps the seconds at offset 10, not at 6 as in
    // OnProgressBar.
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(r.U32(2), true)) actor->SendMsg(nullptr, kProgress, Milliseconds(r.U32(10)));
}

// Reads nothing from the packet: it ends the bar of the user's own player, and bars over other
// actors are left alone.
void MoveNoticePackets::OnProgressBarEnd(const uint8_t*, int) {
    CWorld* world = m_context.mode.World();
    if (world && world->m_player) world->m_player->SendMsg(nullptr, kEndGauge);
}

} // namespace game
