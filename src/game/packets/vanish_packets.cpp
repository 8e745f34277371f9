// An actor leaves the user's sight: it walked out of it, died, logged out or
// was teleported away. The world lets it go (a dead one plays its death
// where it stands), its names are forgotten, and the user's own death locks
// the game and opens the restart menu.
#include "game/packets/vanish_packets.h"

#include "actors/game_actor.h"
#include "actors/player.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {

enum Reason { kOutOfSight = 0, kDied = 1, kLoggedOut = 2, kTeleported = 3 };

// Actor messages.
constexpr int kActorStop = 13, kActorLeaveByDeath = 28, kActorFadeOut = 99;
constexpr int kUiMemberGone = 6;
// The quit window, the NPC dialogue and choice windows, the buy-or-sell
// choice and the NPC shop's three windows close on the user's death.
constexpr int kClosedOnDeath[] = {48, 16, 17, 25, 22, 23, 24};
constexpr int kPetDeathEvent = 3;
constexpr int kDeathBoxService = 4, kDeathMsg = 695;
constexpr int kLogOutEffect = 314, kLogOutEffectSteps = 600;
constexpr int kTeleportEffect = 304, kTeleportEffectSteps = 300;
// The effect-state bit of an actor that leaves no trace.
constexpr uint32_t kHiddenStateBit = 1u << 6;
constexpr int kCompanionKind = 9, kEmblemJob = 565;

// A dead actor whose cell mark goes with it: monsters, companions and the
// guild emblem.
bool DropsCellMarkOnDeath(const CGameActor& actor) {
    const int job = actor.GetJob();
    return (job > 1000 && job < 3999) || actor.m_actorKind == kCompanionKind || CSession::IsHomunOrMerJob(job) ||
           job == kEmblemJob;
}

} // namespace

namespace game {

void VanishPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<VanishPackets> kRoutes[] = {
        {0x0080, &VanishPackets::OnActorVanished},  // 0x0080
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void VanishPackets::OnActorVanished(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    Vanish(r.I32(2), r.U8(6));
}

void VanishPackets::RemoveVanishedActor(int32_t id) {
    CWorld* world = m_context.mode.World();
    if (world && world->RemoveActor(id)) m_context.mode.SendMsg(mode_msg::kUnmarkActorCell, id);
}

void VanishPackets::Vanish(int32_t id, int reason) {
    m_context.state.m_actorInfoCache.erase(id);
    CWorld* world = m_context.mode.World();
    CAbleToMakeEffect* actor = world ? world->GetGameActorById(id) : nullptr;
    switch (reason) {
    case kOutOfSight:
        if (actor) {
            actor->SendMsg(nullptr, kActorFadeOut);
            m_context.mode.SendMsg(mode_msg::kUnmarkActorCell, id);
        }
        RemoveVanishedActor(id);
        if (m_context.windows.HasWindow(window_ids::kMessengerGroupWnd))
            m_context.windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kUiMemberGone, window_ids::kMessengerGroupWnd, id);
        return;
    case kDied:
        if (actor) {
            CPlayer* player = world->m_player;
            if (player && player->m_pendingTargetId == id) player->m_pendingTargetId = 0;
            actor->SendMsg(nullptr, kActorLeaveByDeath);
            const auto* gameActor = dynamic_cast<const CGameActor*>(actor);
            if (gameActor && DropsCellMarkOnDeath(*gameActor)) m_context.mode.SendMsg(mode_msg::kUnmarkActorCell, id);
        }
        if (id == g_session.m_aid) OnUserDied();
        return;
    case kLoggedOut:
        if (actor) m_context.mode.LaunchEffectAtPos(actor->m_position, kLogOutEffect, kLogOutEffectSteps, 0);
        if (m_context.windows.HasWindow(window_ids::kVendorShopWnd) && m_context.state.m_viewedShopOwnerId == id) {
            m_context.mode.SendMsg(mode_msg::kCloseViewedShop);
            g_session.ClearVendorLists();
        }
        RemoveVanishedActor(id);
        return;
    case kTeleported: {
        const auto* gameActor = dynamic_cast<const CGameActor*>(actor);
        if (actor && !(gameActor && (gameActor->m_effectState & kHiddenStateBit)))
            m_context.mode.LaunchEffectAtPos(actor->m_position, kTeleportEffect, kTeleportEffectSteps, 0);
        RemoveVanishedActor(id);
        if (m_context.windows.HasWindow(window_ids::kMessengerGroupWnd))
            m_context.windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kUiMemberGone, window_ids::kMessengerGroupWnd, id);
        return;
    }
    default:
        RemoveVanishedActor(id);
    }
}

void VanishPackets::OnUserDied() {
    CWorld* world = m_context.mode.World();
    if (world && world->m_player) {
        world->m_player->SendMsg(nullptr, kActorStop);
        world->m_player->SendMsg(nullptr, kActorLeaveByDeath);
    }
    m_context.state.m_actionLocked = 1;
    m_context.state.m_isPlayerDead = 1;
    for (int window : kClosedOnDeath) m_context.windows.CloseWindow(window);
    m_context.mode.MakePetSpeak(kPetDeathEvent);
    if (m_context.client.ServiceType() == kDeathBoxService) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kDeathMsg), game::kBoxOk);
    } else if (m_context.windows.HasWindow(window_ids::kEscOptionWnd)) {
        m_context.windows.CloseWindow(window_ids::kEscOptionWnd);
    } else {
        m_context.windows.OpenWindow(window_ids::kEscOptionWnd);
    }
}

} // namespace game
