// The two name balloons: the hover balloon of the actor under the pointer
// and the target balloon of the actor attacked or followed. The balloon
// upkeep places them again every pass (game_balloon_upkeep.cpp).
#include <cstdio>

#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "session/session.h"
#include "ui/balloon/ui_name_balloon_text.h"

namespace {

constexpr char kHiddenName[] = "??????";
constexpr int kServiceWithStaffColours = 12;
constexpr int32_t kFirstStaffId = 1610001, kLastStaffId = 1610010;
constexpr uint32_t kRed = 0x0000FF, kGrey = 0x9B9B9B, kStaffOutline = 0x646464;

bool IsColouredStaffId(int32_t id) {
    return id >= kFirstStaffId && id <= kLastStaffId && id != 1610005 && id != 1610008;
}

// Steps shared by both balloons: the balloon exists, holds the actor's
// texts and its emblem; false when the actor's name is not known yet.
bool FillBalloon(CGameMode& mode, game::IGameNameServices& names, UINameBalloonText*& balloon,
                 CGameActor& actor) {
    mode.CreateNameBalloon(balloon);
    if (!balloon) return false;
    const int32_t id = int32_t(actor.m_id);
    const std::array<std::string, 4> info = mode.GetActorInfo(id);
    if (info[0].empty()) return false;
    const std::string name = names.IsEnemySideActor(actor) ? kHiddenName : mode.GetActorNameById(id);
    balloon->SetNameInfo(ActorNameInfo{name, info[1], info[2], info[3]}, actor.m_isPc == 0);
    const bool guildEmblem = actor.GetGuildId() != 0 && names.ShowsGuildEmblems();
    balloon->SetIcon(guildEmblem ? g_session.MakeEmblemFileName(actor.GetGuildId(), actor.GetEmblemVersion()).c_str()
                                 : "");
    return true;
}

bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }

std::string ClanEmblemName(int emblem) {
    char name[80];
    std::snprintf(name, sizeof name, "유저인터페이스\\clan_system\\clan_emblem%02d.bmp", emblem);
    return name;
}

} // namespace

void CGameMode::ShowActorNameBalloon(CGameActor* actor) {
    if (!actor || !FillBalloon(*this, m_names, m_nameBalloon, *actor)) return;
    m_nameBalloonStale = 0;  // shown on this pass: the upkeep keeps it
    const bool guildEmblem = actor->GetGuildId() != 0 && m_names.ShowsGuildEmblems();
    if (!guildEmblem && actor->m_hasClan) m_nameBalloon->SetIcon(ClanEmblemName(actor->m_clanEmblem).c_str());
    const int32_t id = int32_t(actor->m_id);
    m_nameBalloon->m_outlineColor = 0;
    if (m_client.ServiceType() == kServiceWithStaffColours && IsColouredStaffId(id)) {
        m_nameBalloon->m_textColor = kRed;
        m_nameBalloon->m_outlineColor = kStaffOutline;
    } else {
        m_nameBalloon->m_textColor = GetNameColour(actor->m_job, id);
    }
    if (IsMonsterJob(actor->m_job) && actor->m_level > 0 && m_names.ShowsMonsterLevels()) {
        const int below = g_session.m_level - actor->m_level;
        if (below < -10) m_nameBalloon->m_textColor = kRed;
        else if (below >= 16) m_nameBalloon->m_textColor = kGrey;
    }
    PlaceNameBalloon(*m_nameBalloon, actor);
}

void CGameMode::ShowTargetNameBalloon(CGameActor* actor) {
    if (!actor || !FillBalloon(*this, m_names, m_targetBalloon, *actor)) return;
    m_targetBalloonStale = 0;
    m_targetBalloon->m_textColor = GetNameColour(actor->m_job, int32_t(actor->m_id));
    PlaceNameBalloon(*m_targetBalloon, actor);
}

// Position 1 sits above the actor, every other below; an object that is
// no actor (a ground item) always below. At most 3 pixels leave the screen.
void CGameMode::PlaceNameBalloon(UIWindow& balloon, const CRenderObject* actor) const {
    if (!actor) return;
    const int W = m_names.ScreenWidth(), H = m_names.ScreenHeight();
    const bool above = m_nameBalloonPos == 1 && dynamic_cast<const CGameActor*>(actor);
    const int offset = above ? H * -100 / 480 : H * 20 / 480;
    int x = actor->m_screenX - balloon.m_w / 2;
    int y = actor->m_screenY + int(actor->m_screenScale * float(offset));
    if (x < -2) x = -3;
    if (y < -2) y = -3;
    if (x > W - balloon.m_w + 3) x = W - balloon.m_w + 3;
    if (y > H - balloon.m_h + 3) y = H - balloon.m_h + 3;
    balloon.Move(x, y);
}
