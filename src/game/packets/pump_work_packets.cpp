/*
 * Maps fifteen small packet ids to handlers that decode fields at fixed offsets and pass them
 * straight on: to actors and the mode as messages, or into the session, the mode's packet state
 * and the guild and score globals. Register binds the table once, and the class itself holds only
 * the context reference. The two stop packets meet in StopActorAt and the three action packets in
 * Act, so a change there affects every layout. Field offsets start at 2, behind the 16-bit packet
 * id.
 */
#include "game/packets/pump_work_packets.h"

#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/game_neighbours.h"
#include "game/guild_rights.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packet_unpack.h"
#include "net/net_alerts.h"
#include "render/overlays.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

// Starts with every bit set, so all tabs count as open until packet 0x014E brings a mask.
int32_t g_guildMenuMask = -1;
// This id and the three rights below are written together by OnGuildRights and stay zero until
// then.
int32_t g_myGuildId = 0;
int32_t g_guildCanInvite = 0;
int32_t g_guildCanExpel = 0;
int32_t g_isGuildMaster = 0;

namespace game {

namespace {

enum ActorMessage { kAction = 11, kStopAt = 19 };
// Act drops an action with this damage before it looks up any actor.
constexpr int kIgnoredDamage = -30000;
// Stands in for a motion time of zero, so the motion still gets a length.
constexpr int32_t kDefaultMotionMs = 1440;
constexpr uint32_t kNoticeColour = 0x0000FF;  // red

} // namespace

void PumpWorkPackets::Register(CPacketPump& pump) {
    // A new packet needs a row here as well as its method. The table is static, so it stays valid
    // after Register returns.
    static constexpr PacketRoute<PumpWorkPackets> kRoutes[] = {
        {0x0088, &PumpWorkPackets::OnActorStopAt},          // 0x0088
        {0x08CD, &PumpWorkPackets::OnActorStopAtV2},        // 0x08CD
        {0x008A, &PumpWorkPackets::OnActorAction},          // 0x008A
        {0x02E1, &PumpWorkPackets::OnActorActionWide},      // 0x02E1
        {0x08C8, &PumpWorkPackets::OnActorActionFlagged},   // 0x08C8
        {0x0093, &PumpWorkPackets::OnServerWaitOver},       // 0x0093
        {0x0107, &PumpWorkPackets::OnPartyMemberPosition},  // 0x0107
        {0x0120, &PumpWorkPackets::OnSkillObjectRemoved},   // 0x0120
        {0x013A, &PumpWorkPackets::OnAttackRange},          // 0x013A
        {0x014E, &PumpWorkPackets::OnGuildMenuMask},        // 0x014E
        {0x016C, &PumpWorkPackets::OnGuildRights},          // 0x016C
        {0x01C7, &PumpWorkPackets::OnNoEncryption},         // 0x01C7
        {0x02DE, &PumpWorkPackets::OnBattlegroundScores},   // 0x02DE
        {0x083D, &PumpWorkPackets::OnStoreSearchPosition},  // 0x083D
        {0x09BD, &PumpWorkPackets::OnBargainSaleClosed},    // 0x09BD
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// A stop for an actor that is not found is dropped without a trace.
void PumpWorkPackets::StopActorAt(int32_t id, int32_t x, int32_t y, int32_t flag) {
    if (CAbleToMakeEffect* actor = m_context.mode.FindPacketActor(uint32_t(id), false))
        actor->SendMsg(nullptr, kStopAt, x, y, 0, flag);
}

void PumpWorkPackets::OnActorStopAt(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // The cell coordinates are read unsigned and then widened, so they cannot turn negative.
    StopActorAt(r.I32(2), r.U16(6), r.U16(8), 0);
}

void PumpWorkPackets::OnActorStopAtV2(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    StopActorAt(r.I32(2), r.U16(6), r.U16(8), 1);
}

void PumpWorkPackets::OnActorAction(const uint8_t* packet, int length) { Act(0x008A, packet, length); }
void PumpWorkPackets::OnActorActionWide(const uint8_t* packet, int length) { Act(0x02E1, packet, length); }
void PumpWorkPackets::OnActorActionFlagged(const uint8_t* packet, int length) { Act(0x08C8, packet, length); }

// UnpackActorAction turns the three layouts into one set of arguments, so everything after it is
// independent of the packet id. The action record is filled first, then the source actor is looked
// up and sent the record.
void PumpWorkPackets::Act(uint16_t id, const uint8_t* packet, int length) {
    const ActorActionArgs args = UnpackActorAction(id, packet, length);
    if (args.damage == kIgnoredDamage) return;
    // Zero-filled, so a field not set below reaches the actor as 0.
    ACTOR_ACTION_INFO action{};
    action.damage = args.damage;
    action.secondDamage = args.secondDamage;
    action.action = args.action;
    action.targetId = args.targetId;
    action.serverTime = args.serverTime;
    action.count = int16_t(args.count);
    // Set by hand because the zero fill would otherwise name cell 0, 0.
    action.cellX = action.cellY = -1;
    // The source's time gets the default for any action: 0 becomes 1440, while 500 stays 500.
    action.attackMotion = args.sourceMotionTime == 0 ? kDefaultMotionMs : int32_t(args.sourceMotionTime);
    action.damageMotion = int32_t(args.targetMotionTime);
    // The target's time gets the default only for actions other than 0 and 4. With a time of 0,
    // action 8 ends up with 1440 but action 0 keeps 0.
    if (action.damageMotion == 0 && args.action != 0 && args.action != 4) action.damageMotion = kDefaultMotionMs;
    action.flag = args.flag != 0 ? 1 : 0;

    CAbleToMakeEffect* source = m_context.mode.FindPacketActor(args.sourceId, false);
    // Only the source must exist; the target travels on as an id and is not looked up here.
    if (!source) return;
    // The lookup returns a wider base type, so the cast may give null. Such an object skips the
    // talk but still gets the action message.
    auto* actor = dynamic_cast<CGameActor*>(source);
    // Talk needs an actor in state 0 that turns to a new target. If m_targetId is 5, an action 0
    // on target 9 talks, while one on target 5 does not; actions 1, 2 and 3 do not talk either.
    const bool talks = actor && actor->m_state == 0 && int32_t(args.targetId) != actor->m_targetId &&
                       args.action != 1 && args.action != 2 && args.action != 3;
    if (talks) m_context.mode.TalkOnAttack(*actor, int32_t(args.sourceId));
    // The record lives on this stack frame, so the receiver must copy whatever it needs after the
    // call returns.
    source->SendMsg(nullptr, kAction, reinterpret_cast<intptr_t>(&action));
}

// The packet's arrival is the whole signal; its bytes are not read.
void PumpWorkPackets::OnServerWaitOver(const uint8_t*, int) { m_context.state.m_mapLeavePending = 0; }

void PumpWorkPackets::OnPartyMemberPosition(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Unlike the stop packets, the position is read signed, so negative values pass through
    // unchanged.
    m_context.mode.SendMsg(mode_msg::kPartyMark, r.I32(2), r.I16(6), r.I16(8), 0);
}

void PumpWorkPackets::OnSkillObjectRemoved(const uint8_t* packet, int length) {
    // Without a world there is nothing to remove from, and the packet is dropped.
    if (CWorld* world = m_context.mode.World()) world->RemoveSkill(PacketReader(packet, length).I32(2));
}

void PumpWorkPackets::OnAttackRange(const uint8_t* packet, int length) {
    g_session.m_attackRange = PacketReader(packet, length).I16(2);
}

// The tabs the player may open, for the guild window too.
void PumpWorkPackets::OnGuildMenuMask(const uint8_t* packet, int length) {
    // The mask is kept twice, here and in the guild record, so both must be updated together.
    g_guildMenuMask = PacketReader(packet, length).I32(2);
    ApplyGuildTabMask(g_guildInfo, packet, size_t(length));
}

void PumpWorkPackets::OnGuildRights(const uint8_t* packet, int length) {
    const GuildRightsArgs guild = UnpackGuildRights(packet, length);
    // The globals are set before the world check below, so the rights hold even when no player
    // object exists yet.
    g_myGuildId = int32_t(guild.guildId);
    g_guildCanInvite = guild.canInvite;
    g_guildCanExpel = guild.canExpel;
    g_isGuildMaster = guild.isMaster;
    // The guild record the guild key and the guild windows read.
    ApplyGuildRights(g_guildInfo, packet, size_t(length));
    CWorld* world = m_context.mode.World();
    // The player needs the guild id and emblem version as a pair, and is skipped while the world
    // or player is missing.
    if (world && world->m_player) world->m_player->SetGuildInfo(int32_t(guild.guildId), int32_t(guild.emblemVersion));
}

// A chat line and a log entry: a modal box would stall every frame.
void PumpWorkPackets::OnNoEncryption(const uint8_t*, int) {
    NetLog("the zone server asks for no packet encryption");
    m_context.windows.AddChatLine("No Packet Encryption !!!", kNoticeColour);
}

void PumpWorkPackets::OnBattlegroundScores(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    g_session.m_battlegroundScores[0] = r.I16(2);
    g_session.m_battlegroundScores[1] = r.I16(4);
    // The score overlay of a battleground map draws these.
    g_battleScoreA = g_session.m_battlegroundScores[0];
    // The session and the overlay globals hold the same two scores; changing one pair alone would
    // make them disagree.
    g_battleScoreB = g_session.m_battlegroundScores[1];
}

void PumpWorkPackets::OnStoreSearchPosition(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    g_session.m_storeSearchPos[0] = r.I16(2);
    g_session.m_storeSearchPos[1] = r.I16(4);
}

void PumpWorkPackets::OnBargainSaleClosed(const uint8_t*, int) {
    m_context.windows.CloseWindow(window_ids::kBargainSaleWnd);
}

} // namespace game
