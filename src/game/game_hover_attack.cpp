// The attack or the aimed skill on an actor, the overweight check that
// stops both, the aimed skill's level beside the object under the pointer,
// and the name balloon of whatever the pointer rests on.
#include <algorithm>

#include "actors/player.h"
#include "actors/able_to_make_effect.h"
#include "actors/ground_item.h"
#include "game/game_pointer_rules.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "session/session.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "world/world.h"

namespace {

// Skills cast whatever the load: 10000 always, 40000 also when overweight.
constexpr int32_t kAlwaysCastSkill = 10000, kOverweightCastSkill = 40000;
// Counted in whole percent of the maximum weight, and the limit itself already refuses.
constexpr int32_t kOverweightPercent = 90;
constexpr int kOverweightText = 307;
constexpr uint32_t kRed = 255;
constexpr int kWarpJob = 45, kCompanionTargetSkill = 231;
constexpr int kFirstLabelledMonster = 1001, kLastLabelledMonster = 3998;
enum PickKind { kItem = 1, kCompanion = 4 };
constexpr uint32_t kItemNameColour = 0x95EFFF;

} // namespace

void CGameMode::AttackOrUseSkillOn(int32_t id, int continuous) {
    // The order of the tests shows in the chat: skill 10000 skips IsOverweight and stays quiet,
    // while 40000 passes through it, so an overweight player gets the chat line and the cast still
    // goes out.
    if (m_skillUseId != kAlwaysCastSkill && IsOverweight() && m_skillUseId != kOverweightCastSkill) return;
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return;
    if (m_skillUseMode == 0) {
        player->SendMsg(nullptr, kMsgAttack, id, continuous);
    } else if (game::IsAimingAtActor(m_skillUseMode)) {
        // The skill and its level travel as two messages, the level second, as for the ground
        // skill.
        player->SendMsg(nullptr, kMsgSkillOnActor, id, m_skillUseId);
        player->SendMsg(nullptr, kMsgSkillLevel, m_skillUseLevel);
    }
}

void CGameMode::UseAimedSkillOn(int32_t id) {
    if (m_isPlayerDead) return;
    // Mode 4 accepts the user's own character, mode 2 only others, and the rest do nothing. The
    // continuous flag has no effect here because just the plain attack of mode 0 reads it.
    if (m_skillUseMode == 4 || (m_skillUseMode == 2 && id != g_session.m_aid)) AttackOrUseSkillOn(id, 1);
}

// Every refused click says so in the chat.
bool CGameMode::IsOverweight() {
    // At least 1, so a maximum weight of zero cannot cause a division by zero.
    const int64_t maximum = std::max<int64_t>(g_session.m_maxWeight, 1);
    // Division rounds down: 899 of 1000 gives 89 and passes, 900 gives 90 and is refused. The
    // 64-bit product cannot overflow for 32-bit weights.
    if (int64_t(g_session.m_weight) * 100 / maximum < kOverweightPercent) return false;
    m_windows.ShowChatWindow();
    m_windows.AddChatLine(m_client.MsgStr(kOverweightText), kRed);
    return true;
}

void CGameMode::UpdatePointerLabel(const PICK_RECORD* pick, int r) {
    // Cleared first, so each early return below leaves no offset from an earlier object.
    m_cursorOffsetX = m_cursorOffsetY = 0;
    if (r != 0) return;
    // Called before the pick is tested, so the session hears about aiming even with nothing under
    // the pointer.
    g_session.UpdateMonsterSnap(game::IsAimingAtActor(m_skillUseMode));
    if (!pick) return;
    const game::InputOptions options = m_input.Options();
    const bool companionTarget =
        m_skillUseId == kCompanionTargetSkill && CSession::IsHomunJob(pick->job) && pick->kind == kCompanion;
    // Both ends of the job range are included, and the option must be on.
    const bool monster = options.monsterLabel && pick->job >= kFirstLabelledMonster && pick->job <= kLastLabelledMonster;
    const bool item = options.itemLabel && pick->kind == kItem;
    if (!companionTarget && !monster && !item) return;
    // The offset runs from the pointer to the middle of the object's rectangle: edges at 100 and
    // 140 with the pointer at 110 give 120 - 110 = 10.
    m_cursorOffsetX = (pick->left + pick->right) / 2 - float(m_mouse.x);
    m_cursorOffsetY = (pick->top + pick->bottom) / 2 - float(m_mouse.y);
}

// An administrator with "/copyname" on gets the name of a character under
// the pointer in the whisper window.
void CGameMode::ShowHoverName(int32_t id) {
    if (id == 0) return;
    // Stored before the lookup, so the id is kept even when no balloon follows, as for job 45.
    m_hoverActorId = id;
    if (CGameActor* actor = FindActor(id)) {
        if (actor->GetJob() == kWarpJob) return;
        m_nameBalloonStale = 0;
        ShowActorNameBalloon(actor);
        if (m_copyNameOn && actor->m_isPc && CSession::IsPlayerJob(actor->GetJob()) &&
            m_names.IsAdminAid(g_session.m_aid))
            m_input.SetWhisperName(GetActorNameById(id));
        return;
    }
    // Reached only when FindActor did not return the user's own character, which is then taken
    // from the world directly.
    if (id == g_session.m_aid && m_world) {
        m_nameBalloonStale = 0;
        ShowActorNameBalloon(dynamic_cast<CGameActor*>(static_cast<CAbleToMakeEffect*>(m_world->m_player)));
        return;
    }
    CItem* item = m_world ? m_world->GetItemById(id) : nullptr;
    if (!item) return;
    CreateNameBalloon(m_nameBalloon);
    // Without a balloon there is nothing to fill, and the stale counter stays as it was.
    if (!m_nameBalloon) return;
    m_nameBalloonStale = 0;
    m_nameBalloon->SetIcon("");
    m_nameBalloon->SetNameInfo(ActorNameInfo{item->m_label, "", "", ""}, false);
    m_nameBalloon->m_textColor = kItemNameColour;
    m_nameBalloon->m_outlineColor = 0;
    PlaceNameBalloon(*m_nameBalloon, item);
}
