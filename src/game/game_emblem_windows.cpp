// The small windows that follow an actor's head: its guild emblem and its
// word display. Administrators' actors get none; while the user is no
// administrator, hidden actors get none either.
#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "session/session.h"
#include "ui/balloon/ui_actor_markers.h"

namespace {

// Effect-state bits 1, 2 and 6: the actor is hidden, cloaked or sneaking.
constexpr uint32_t kHiddenStates = 1u << 1 | 1u << 2 | 1u << 6;

bool MayShowMarker(game::IGameNameServices& names, const CGameActor& actor) {
    if (names.IsAdminAid(int32_t(actor.m_id))) return false;
    return names.IsAdminAid(g_session.m_aid) || (actor.m_effectState & kHiddenStates) == 0;
}

} // namespace

void CGameMode::AttachEmblemWnd(CGameActor& actor, int32_t guildId, int32_t emblemVersion) {
    if (guildId == 0 || actor.m_emblemWnd || !MayShowMarker(m_names, actor)) return;
    auto* window = new UIEmblemWnd;
    window->SendMsg(nullptr, UIActorMarker::kMsgSetActor, intptr_t(actor.m_id), guildId, emblemVersion);
    m_names.AddWindow(window);
    actor.m_emblemWnd = window;
}

void CGameMode::AttachWordDisplayWnd(CGameActor& actor) {
    if (actor.m_wordWnd || !MayShowMarker(m_names, actor)) return;
    auto* window = new UIWordDisplayWnd;
    window->SendMsg(nullptr, UIActorMarker::kMsgSetActor, intptr_t(actor.m_id));
    m_names.AddWindow(window);
    actor.m_wordWnd = window;
}
