// The balloon upkeep of every input pass: the hover and target balloons
// live one pass longer than the last pass that showed them, the notice and
// broadcast balloons 20 seconds from their stamp, and the two aiming
// balloons as long as a skill is aimed.
#include "actors/player.h"
#include "actors/ground_item.h"
#include "actors/skills/skill.h"
#include "data/lua/skill_info.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTimedBalloonLife = 20000;
constexpr int kAimLineBytes = 35;
constexpr uint32_t kAimTextColour = 0x32FF32;
constexpr int kAimHintMsg = 234;

// The words a few aimed skills show in place of their names.
std::string AimText(int skillId) {
    switch (skillId) {
    case 10000: return "Capture Monster";
    case 20000: return "Please Marry Me";
    case 20001: return "Be my Baby";
    case 40000: return "Capture Monster";
    default: break;
    }
    if (skillId >= 291 && skillId <= 303) return "????";
    return GetSkillName(skillId);
}

} // namespace

void CGameMode::UpdateBalloons() {
    const int W = m_names.ScreenWidth(), H = m_names.ScreenHeight();
    const uint32_t now = m_clock.NowMs();

    // The object the name balloons belong to: the player, an actor or a
    // ground item of the hover id.
    const CRenderObject* hovered = nullptr;
    if (m_world) {
        if (m_hoverActorId == g_session.m_aid) hovered = m_world->m_player;
        if (!hovered) hovered = m_world->GetGameActorById(m_hoverActorId);
        if (!hovered) hovered = m_world->GetItemById(m_hoverActorId);
    }
    const auto keepOrDrop = [&](UINameBalloonText*& balloon, int32_t& stale) {
        if (!balloon) return;
        if (stale) {
            m_names.QueueWindowDelete(balloon);
            balloon = nullptr;
            return;
        }
        stale = 1;
        if (hovered) PlaceNameBalloon(*balloon, hovered);
    };
    keepOrDrop(m_nameBalloon, m_nameBalloonStale);
    keepOrDrop(m_targetBalloon, m_targetBalloonStale);

    const auto expire = [&](auto*& balloon, uint32_t stamp) {
        if (balloon && now > stamp + kTimedBalloonLife) {
            m_names.QueueWindowDelete(balloon);
            balloon = nullptr;
        }
    };
    expire(m_noticeBalloon, m_noticeBalloonTime);
    expire(m_broadcastBalloon, m_broadcastBalloonTime);

    PlacePlayerGauge();  // small services
    if (m_skillUseMode == 0) {
        for (UITransBalloonText** balloon : {&m_aimBalloon, &m_aimHintBalloon}) {
            if (*balloon) m_names.QueueWindowDelete(*balloon);
            *balloon = nullptr;
        }
        return;
    }
    // Both aiming balloons stand centred over a 640-pixel-wide middle.
    const auto centre = [&](UITransBalloonText& balloon, int y) {
        balloon.Move((W - 640) / 2 - balloon.m_w / 2 + 320, y);
        balloon.m_textColor = kAimTextColour;
    };
    const bool made = !m_aimBalloon;
    if (made) m_aimBalloon = m_names.MakeTransBalloon(8, 8);
    if (m_aimBalloon && (made || m_skillUseId != m_aimBalloonSkillId)) {
        m_aimBalloonSkillId = m_skillUseId;
        m_aimBalloon->SetText(AimText(m_skillUseId).c_str(), kAimLineBytes);
        centre(*m_aimBalloon, H * 46 / 480);
    }
    if (!m_aimHintBalloon) {
        m_aimHintBalloon = m_names.MakeTransBalloon(8, 8);
        if (m_aimHintBalloon) {
            m_aimHintBalloon->SetText(m_client.MsgStr(kAimHintMsg).c_str(), kAimLineBytes);
            centre(*m_aimHintBalloon, H * 400 / 480);
        }
    }
}
