// One numeric parameter of the user's character changed (0x00B0): the value
// goes to the session and the windows showing it are redrawn; a few
// parameters add what the user sees and hears: the level-up sound, effect
// and notices, the weight warnings, and the pet's line when its owner is
// hurt or levels up.
#include "game/packets/player_param_packets.h"

#include "actors/player.h"
#include "game/game_move_services.h"
#include "game/game_neighbours.h"
#include "replay/replay_recorder.h"
#include "platform/core/project_rand.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "text/checked_format.h"
#include "game/packet_reader.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {

using Info = CSession::PlayerInfo;

constexpr int kHurtEvent = 2, kLevelUpEvent = 6;
constexpr int kHurtPercent = 25, kPetTalkChance = 50;
constexpr int kStatusPointsMsg = 35, kGroupHpMsg = 6;
constexpr int kActorForbidSkills = 21, kForbidSkillsArg = 34, kActorAllowSkills = 118;
constexpr uint32_t kCyan = 0x00FFFF, kRed = 0x0000FF, kYellow = 0xFFFF00;
constexpr int kWeightDisplay = 7;
constexpr int kSkillsForbiddenText = 664, kSkillsAllowedText = 665, kLowValueText = 858;
constexpr int kHalfLoadText = 306, kHeavyLoadText = 307, kBelowHalfText = 308, kBelowHeavyText = 309;
constexpr int32_t kLowValueLimit = -60;
// ChangeParam ignores higher types, so a new case above this number needs the limit raised as
// well.
constexpr int kLastParamType = 60;

// Whole percent of the limit, in 64 bits: the server's values times 100
// leave 32 bits.
int64_t Percent(int64_t value, int64_t limit) { return value * 100 / (limit < 1 ? 1 : limit); }

// The level-up effect of the drawn job.
int LevelUpEffect(int job) {
    // The first test that holds decides: job 4047 gets 582 and job 4051 gets 338, unless the
    // novice test has already taken them.
    if (IsAnyTalveNoviceJob(job)) return 338;
    if (job >= 4046 && job <= 4049) return 582;
    if (job >= 4050 && job <= 4052) return 338;
    return 371;
}

// The recorder is asked anew on each call, so a replay that starts or stops is noticed at the next
// notice.
bool ReplayPlaying() { return shell::Need<IReplayRecorder>().IsPlaying(); }

} // namespace

namespace game {

// Shared with the status packets, hence outside the class. The message carries no values, so
// callers store the new ones before they call this.
void RefreshStatusWindow(IGameWindows& windows) {
    if (windows.HasWindow(window_ids::kStatusWnd)) windows.SendWindowMsg(window_ids::kStatusWnd, kStatusPointsMsg);
}

void PlayerParamPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<PlayerParamPackets> kRoutes[] = {
        {0x00B0, &PlayerParamPackets::OnParamChange},  // 0x00B0
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void PlayerParamPackets::OnParamChange(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // The type is read unsigned, so ChangeParam needs to test only the upper bound.
    ChangeParam(r.U16(2), r.I32(4));
}

void PlayerParamPackets::OpenLevelNotice(int windowId) {
    // During a replay neither the window nor the layout is touched, while the caller's sound,
    // effect and stored values still happen.
    if (ReplayPlaying()) return;
    m_context.windows.OpenWindow(windowId);
    // The layout is applied after the notice has been opened, and skipped while the session has no
    // windows object.
    if (g_session.Windows()) g_session.Windows()->ApplyBasicInfoLayout();
}

void PlayerParamPackets::ChangeParam(int type, int32_t value) {
    if (type > kLastParamType) return;
    CWorld* world = m_context.mode.World();
    // Null when there is no world or no player in it. The cases below then still store their
    // values and leave out only what needs the actor.
    CPlayer* player = world ? world->m_player : nullptr;
    switch (type) {
    case 0:
        // An unchanged value ends here without a store.
        if (value != g_session.m_sv0) g_session.SetPlayerInfo(Info::Sv0, value);
        return;
    case 3: return g_session.SetPlayerInfo(Info::Sv3, value);
    case 4: {
        // Zero counts as allowed. For -3 the text receives 3; the negation is done in 64 bits
        // because the lowest 32-bit value has no positive counterpart.
        const bool forbidden = value < 0;
        const std::string line = forbidden
            ? text::CheckedFormat(m_context.client.MsgStr(kSkillsForbiddenText), {-int64_t(value)})
            : m_context.client.MsgStr(kSkillsAllowedText);
        if (player) {
            if (forbidden) player->SendMsg(nullptr, kActorForbidSkills, kForbidSkillsArg);
            else player->SendMsg(nullptr, kActorAllowSkills);
        }
        m_context.mode.ShowChatLine(line, kCyan, false);
        return g_session.SetPlayerInfo(Info::Sv4, value);
    }
    case 5: {
        const int32_t maxHp = g_session.m_maxHp;
        // The new HP is measured against the stored maximum, and the test is skipped until that is
        // at least 1. Percent drops the fraction: 249 of 1000 gives 24 and counts as hurt, 250
        // gives 25 and does not.
        if (maxHp >= 1 && Percent(value, maxHp) < kHurtPercent) {
            int petJob = 0;
            // The random number is drawn only when a pet is present, and about half the draws let
            // it speak. petJob is merely the output the call asks for.
            if (shell::Need<game::IGameMoveServices>().GetPetInWorld(petJob) && qv::Rand() % 100 < kPetTalkChance)
                m_context.mode.MakePetSpeak(kHurtEvent);
        }
        return g_session.SetHp(value);
    }
    case 6:
        // Stored before the group window is told, so the new maximum is already in the session
        // when the message arrives.
        g_session.SetMaxHp(value);
        if (m_context.windows.HasWindow(window_ids::kMessengerGroupWnd))
            m_context.windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kGroupHpMsg, window_ids::kMessengerGroupWnd, g_session.m_aid);
        return;
    case 7: return g_session.SetSp(value);
    case 8: return g_session.SetMaxSp(value);
    case 9:
        g_session.SetPlayerInfo(Info::StatusPoint, value);
        return RefreshStatusWindow(m_context.windows);
    case 11: return OnLevelUp(value);
    case 12:
        g_session.SetPlayerInfo(Info::SkillPoint, value);
        return g_session.RefreshSkillWnds();
    case 13: case 14: case 15: case 16: case 17: case 18:
        // Types 13 to 18 become indexes 0 to 5.
        return g_session.SetPlayerInfo(Info::Stat, value, type - 13);
    case 24: case 25: return OnWeightChange(type, value);
    // Lies inside the range 41 to 54 handled by the default case, but has a field of its own and
    // must be caught here.
    case 53: return g_session.SetPlayerInfo(Info::AttackDelay, value);
    case 55: return OnJobLevelUp(value);
    case 60:
        // Nothing is stored for this type. The limit itself is still quiet: -60 shows no text, -61
        // does.
        if (value < kLowValueLimit) m_context.mode.ShowMsgLine(kLowValueText, kCyan, 0, false);
        return;
    default:
        // Passes the type itself as the index, not an offset from 41 as the statistics would have
        // it.
        if (type >= 41 && type <= 54) g_session.SetPlayerInfo(Info::StatusVariable, value, type);
        return;
    }
}

void PlayerParamPackets::OnLevelUp(int32_t level) {
    g_session.SetPlayerInfo(Info::Level, level);
    CWorld* world = m_context.mode.World();
    CPlayer* player = world ? world->m_player : nullptr;
    // The actor keeps its own 16-bit copy of the level, which has to follow the session's.
    if (player) player->m_level = int16_t(level);
    shell::Need<game::IGameMoveServices>().PlayWave("levelup.wav", 0, 0, 0, 250, 40, 1.0f);
    if (player) player->LaunchEffect(LevelUpEffect(g_session.GetDisplayJob()), 0, 0, 0, 0);
    // No chance is rolled here, unlike the line spoken when the owner is hurt.
    m_context.mode.MakePetSpeak(kLevelUpEvent);
    OpenLevelNotice(window_ids::kLevelUpWnd);
    if (player) {
        // Taken down and put up again only after the new level is in both the session and the
        // actor.
        player->RemoveMaxLevelAura();
        player->ShowMaxLevelAura();
    }
}

void PlayerParamPackets::OnJobLevelUp(int32_t level) {
    g_session.SetPlayerInfo(Info::JobLevel, level);
    CWorld* world = m_context.mode.World();
    // Job level 50 still gets 158; 337 begins at 51.
    if (CPlayer* player = world ? world->m_player : nullptr) player->LaunchEffect(level <= 50 ? 158 : 337, 0, 0, 0, 0);
    OpenLevelNotice(window_ids::kJobLevelUpWnd);
}

// Weight and its limit come in tenths. A warning is shown when the load
// crosses half or nine tenths of the limit.
void PlayerParamPackets::OnWeightChange(int type, int32_t value) {
    // Whole division drops the last digit: 12345 is stored as 1234.
    const int32_t stored = value / 10;
    // Both old values are copied before either is overwritten, because the old percentage decides
    // whether a mark was crossed.
    const int64_t weight = g_session.m_weight, limit = g_session.m_maxWeight;
    const int64_t old = Percent(weight, limit);
    int64_t now = 0;
    if (type == 24) {
        g_session.m_weight = stored;
        g_session.RedrawPlayerInfoWnds();
        // Without a limit there is no percentage to compare, yet the weight has already been
        // stored and drawn.
        if (limit == 0) return;
        now = Percent(stored, limit);
        if (now > old) {
            // With a limit of 2000, going from 990 to 1010 moves 49 to 50 and shows the first
            // text. A jump from 980 to 1800 moves 49 to 90 and shows both.
            if (old < 50 && now >= 50) m_context.mode.ShowMsgLine(kHalfLoadText, kRed, kWeightDisplay, true);
            if (old < 90 && now >= 90) m_context.mode.ShowMsgLine(kHeavyLoadText, kRed, kWeightDisplay, true);
            return;
        }
    } else {
        g_session.m_maxWeight = stored;
        g_session.RedrawPlayerInfoWnds();
        // A lower or equal limit brings no text; only a raised one can ease the load. With 1000
        // carried, a limit going from 2000 to 2400 moves 50 to 41 and shows the below-half text.
        if (limit == 0 || stored <= limit) return;
        now = Percent(weight, stored);
    }
    if (now >= old) return;
    // The two tests are independent, so a fall from 95 to 40 percent shows both lines.
    if (now < 50 && old >= 50) m_context.mode.ShowMsgLine(kBelowHalfText, kYellow, kWeightDisplay, true);
    if (now < 90 && old >= 90) m_context.mode.ShowMsgLine(kBelowHeavyText, kYellow, kWeightDisplay, true);
}

} // namespace game
