// An actor leaves the user's sight: it walked out of it, died, logged out or
// was teleported away. The world lets it go (a dead one plays its death
// where it stands), its names are forgotten, and the user's own death locks
// the game and opens the restart menu.
#include "actors/game_actor.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {

enum Reason { kOutOfSight = 0, kDied = 1, kLoggedOut = 2, kTeleported = 3 };

// Actor messages.
constexpr int kActorStop = 13, kActorLeaveByDeath = 28, kActorFadeOut = 99;
// Mode messages: the cell mark of an id goes, the viewed shop closes.
constexpr int kModeForgetCellMark = 13, kModeCloseViewedShop = 246;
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

void CGameMode::RegisterVanishHandlers() {
    m_pump.On(0x0080, [this](const uint8_t* p, int n) {
        const game::PacketReader r(p, n);
        OnActorVanished(r.I32(2), r.U8(6));
    });
}

void CGameMode::RemoveVanishedActor(int32_t id) {
    if (m_world && m_world->RemoveActor(id)) SendMsg(kModeForgetCellMark, id);
}

void CGameMode::OnActorVanished(int32_t id, int reason) {
    m_actorInfoCache.erase(id);
    CAbleToMakeEffect* actor = m_world ? m_world->GetGameActorById(id) : nullptr;
    switch (reason) {
    case kOutOfSight:
        if (actor) {
            actor->SendMsg(nullptr, kActorFadeOut);
            SendMsg(kModeForgetCellMark, id);
        }
        RemoveVanishedActor(id);
        if (m_windows.HasWindow(window_ids::kMessengerGroupWnd))
            m_windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kUiMemberGone, window_ids::kMessengerGroupWnd, id);
        return;
    case kDied:
        if (actor) {
            CPlayer* player = m_world->m_player;
            if (player && player->m_pendingTargetId == id) player->m_pendingTargetId = 0;
            actor->SendMsg(nullptr, kActorLeaveByDeath);
            const auto* gameActor = dynamic_cast<const CGameActor*>(actor);
            if (gameActor && DropsCellMarkOnDeath(*gameActor)) SendMsg(kModeForgetCellMark, id);
        }
        if (id == g_session.m_aid) OnUserDied();
        return;
    case kLoggedOut:
        if (actor) LaunchEffectAtPos(actor->m_position, kLogOutEffect, kLogOutEffectSteps, 0);
        if (m_windows.HasWindow(window_ids::kVendorShopWnd) && m_viewedShopOwnerId == id) {
            SendMsg(kModeCloseViewedShop);
            g_session.ClearVendorLists();
        }
        RemoveVanishedActor(id);
        return;
    case kTeleported: {
        const auto* gameActor = dynamic_cast<const CGameActor*>(actor);
        if (actor && !(gameActor && (gameActor->m_effectState & kHiddenStateBit)))
            LaunchEffectAtPos(actor->m_position, kTeleportEffect, kTeleportEffectSteps, 0);
        RemoveVanishedActor(id);
        if (m_windows.HasWindow(window_ids::kMessengerGroupWnd))
            m_windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kUiMemberGone, window_ids::kMessengerGroupWnd, id);
        return;
    }
    default:
        RemoveVanishedActor(id);
    }
}

void CGameMode::OnUserDied() {
    if (m_world && m_world->m_player) {
        m_world->m_player->SendMsg(nullptr, kActorStop);
        m_world->m_player->SendMsg(nullptr, kActorLeaveByDeath);
    }
    m_actionLocked = 1;
    m_isPlayerDead = 1;
    for (int window : kClosedOnDeath) m_windows.CloseWindow(window);
    MakePetSpeak(kPetDeathEvent);
    if (m_client.ServiceType() == kDeathBoxService) {
        m_windows.MessageBox(m_client.MsgStr(kDeathMsg), game::kBoxOk);
    } else if (m_windows.HasWindow(window_ids::kEscOptionWnd)) {
        m_windows.CloseWindow(window_ids::kEscOptionWnd);
    } else {
        m_windows.OpenWindow(window_ids::kEscOptionWnd);
    }
}
