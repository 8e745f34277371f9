// Mode messages of the player's gauge (41), skill aiming (72, 93, 94), the
// music switch (90) and the actor menu's entry kinds (24).
#include <algorithm>
#include <cstring>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "data/lua/skill_info.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

// Describes the skill being aimed at the moment: AimSkill derives it from the skill's id, while
// AimServerSkill and the end-of-aiming message put it back to 0.
int32_t g_isShiftInvertedTarget = 0;

namespace {

// The left offset is in plain screen pixels; the drop is multiplied by the player's two scales
// before use.
constexpr int kGaugeLeft = 30, kGaugeDrop = 12;
constexpr int kTextPetQuestion = 601, kTextFriendMark = 102;
constexpr uint16_t kBlockWhisper = 0x00CF, kMenuRequest = 0x02D6, kAdminRequest = 0x07F5;
constexpr size_t kNameField = 24;
constexpr int32_t kAimAtOthers = 2;  // the aiming mode of a skill for another actor
constexpr uint32_t kCopiedColour = 0x64FFFF;

// The player's learned level of a skill; 0 when not learned.
int32_t LearnedLevel(int32_t skillId) {
    // The first record with the id decides. StepAimLevel relies on 0 for an unlearned skill to
    // stop early.
    for (const SKILL_INFO& skill : g_session.m_skillList)
        if (skill.m_skillId == skillId) return skill.m_level;
    return 0;
}

// Writes the low byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

} // namespace

// The pointer itself is the on/off state, so it must be nulled after the delete, or the next
// toggle would delete the same window again.
void CGameMode::TogglePlayerGauge() {
    if (m_playerGauge) {
        m_support.DeleteWindow(m_playerGauge);
        m_playerGauge = nullptr;
        return;
    }
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    // Without a player the pointer stays null, so the next toggle tries to create the gauge again.
    if (!player) return;
    const int x = player->m_screenX - kGaugeLeft;
    // The drop grows with the drawn size of the character: scales of 1.5 and 1.0 give 12 * 1.5 =
    // 18 pixels below its screen position.
    const int y = int(float(kGaugeDrop) * player->m_screenScale * player->m_scale) + player->m_screenY;
    m_playerGauge = m_support.CreatePlayerGauge(x, y);
}

void CGameMode::ToggleMusic() {
    if (m_support.IsMusicOn()) m_support.PlayDefaultMusic();
    else m_support.StopMusic();
}

// Not while the collection or the player's own shop is open. The level is
// the chosen one for a skill used by level, else the learned one.
void CGameMode::AimSkill(int32_t mode, const SKILL_INFO* skill, int32_t level) {
    // Leaves before any field changes, so a skill already being aimed stays as it was.
    if (m_windows.HasWindow(window_ids::kCollectionWnd) || m_windows.HasWindow(window_ids::kVendingMyShopWnd)) return;
    // Set ahead of the null check: a message without a skill changes the mode alone and keeps the
    // id, level and range.
    m_skillUseMode = mode;
    if (!skill) return;
    m_skillUseId = skill->m_skillId;
    m_skillUseAttr = skill->m_attackRange;
    m_skillUseLevel = IsLevelUseSkill(skill->m_skillId) ? level : LearnedLevel(skill->m_skillId);
    g_isShiftInvertedTarget = IsShiftInvertedTargetSkill(skill->m_skillId) ? 1 : 0;
}

// A skill the server hands over is aimed at another actor, at the level it
// names, whatever the user has learned.
void CGameMode::AimServerSkill(int32_t skillId, int32_t level) {
    // Fills the same fields as AimSkill but has no skill record to read, hence the range of 0 and
    // the cleared shift flag, which would otherwise carry over from the skill aimed before.
    m_skillUseMode = kAimAtOthers;
    m_skillUseId = skillId;
    m_skillUseAttr = 0;
    m_skillUseLevel = level;
    g_isShiftInvertedTarget = 0;
}

// Only for an aimed skill used by level that the player has learned; kept
// within 1 and the learned level.
void CGameMode::StepAimLevel(int32_t step) {
    if (!IsLevelUseSkill(m_skillUseId)) return;
    const int32_t learned = LearnedLevel(m_skillUseId);
    // std::clamp needs its low bound not above its high one, so a learned level of 0 must not
    // reach the call below.
    if (learned < 1) return;
    // With 5 learned and 4 chosen, a step of 3 gives 7 and is cut to 5; a step of -10 ends at 1.
    m_skillUseLevel = std::clamp(m_skillUseLevel + step, 1, learned);
}

// A name of 25 bytes or more sends nothing: it would not fit the field
// with its end.
void CGameMode::SendWhisperBlock(const std::string& name, bool allow) {
    m_whisperSettingPending = 1;
    m_ignoreTargetName = name;
    if (name.size() > kNameField) return;
    // Two bytes of id, 24 of name and one flag make 27. The bytes not listed start as zero, which
    // pads a shorter name.
    uint8_t packet[27] = {uint8_t(kBlockWhisper), uint8_t(kBlockWhisper >> 8)};
    std::memcpy(packet + 2, name.data(), name.size());
    packet[26] = allow ? 1 : 0;
    SendPacket(packet, sizeof packet);
}

// Carries out one entry of the actor menu, as picked by OnMenuChoice. Most kinds act on the
// target's id or its cached name; kinds 11 and 21 use m_menuTargetName instead, because the
// message that offers them stores a name and no id.
void CGameMode::RunMenuKind(int kind) {
    const int32_t id = m_menuTargetId;
    const auto cached = m_actorNameCache.find(id);
    // A copy, so the pointer handed to SendMsg stays valid even if the cache changes meanwhile. An
    // id that is not cached gives an empty name.
    const std::string name = cached != m_actorNameCache.end() ? cached->second : std::string();
    const auto text = [](const std::string& s) { return reinterpret_cast<intptr_t>(s.c_str()); };
    const auto toggle = [this](int window) {
        if (m_windows.HasWindow(window)) m_windows.CloseWindow(window);
        else m_windows.OpenWindow(window);
    };
    const auto askYes = [this] { return m_windows.MessageBox(m_client.MsgStr(kTextPetQuestion), game::kBoxYesNo); };
    // An id that is not among the world's actors counts as no player, so kind 20 passes an empty
    // code and kind 57 does nothing.
    const auto isPlayerActor = [this, id] {
        if (!m_world) return false;
        for (const CAbleToMakeEffect* actor : m_world->m_actors)
            if (actor && int32_t(actor->m_id) == id) return actor->m_isPc != 0;
        return false;
    };
    // Six bytes: the packet id, then the target's id, both low byte first.
    const auto sendIdPacket = [this, id](uint16_t packetId) {
        uint8_t packet[6] = {uint8_t(packetId), uint8_t(packetId >> 8)};
        PutU32(packet + 2, uint32_t(id));
        SendPacket(packet, sizeof packet);
    };
    const auto& ignored = g_session.GetIgnoredWhisperNames();

    switch (kind) {
    case 4:
        if (!m_support.IsPlayerVending()) SendMsg(mode_msg::kTradeRequest, id);
        return;
    case 5: SendMsg(mode_msg::kPartyInvite, text(name)); return;
    case 10: m_support.SendNameRequest(name); return;
    case 11: m_support.SendFriendRequest(m_menuTargetName); return;
    case 12:
        SendWhisperBlock(name, false);
        // The packet goes out each time, but the name enters the local list just once.
        if (std::find(ignored.begin(), ignored.end(), name) == ignored.end()) g_session.AddIgnoredWhisperName(name);
        return;
    case 13:
        SendWhisperBlock(name, true);
        g_session.RemoveIgnoredWhisperName(name);
        return;
    case 20: {
        // Friend is tested before guild member, so someone who is both gets the friend mark.
        const std::string mark = m_support.IsFriend(name) ? m_client.MsgStr(kTextFriendMark)
                                 : m_support.IsGuildMember(name) ? std::string("GuildMember")
                                                                 : std::string();
        const std::string code = isPlayerActor() ? m_support.IdCodeText(id) : std::string();
        m_support.StartWhisperTo(name, mark, code);
        return;
    }
    case 21: m_support.SendNameRequest(m_menuTargetName); return;
    case 22: SendMsg(mode_msg::kGuildInvite, id); return;
    case 23:
        if (m_support.IsYellowAccount(g_session.m_aid)) m_support.OpenCommandWindow(80, 151, 389, 81, 1);
        return;
    case 24:
        if (m_support.IsAdminAccount(g_session.m_aid)) m_support.OpenCommandWindow(80, 152, 390, 81, 1);
        return;
    case 25: SendMsg(mode_msg::kAllianceRequest, id); return;
    case 26: SendMsg(125, id); return;
    case 28: SendMsg(14, id); return;
    case 29:
        if (askYes() == game::kAnswerYes) SendMsg(mode_msg::kPetCommand, 1);
        return;
    case 30: SendMsg(mode_msg::kPetCommand, 2); return;
    case 31:
        // Besides sending its request, this kind closes the pet window that kind 33 toggles.
        SendMsg(mode_msg::kPetCommand, 3);
        m_support.ReturnPetToEgg();
        m_windows.CloseWindow(window_ids::kPetInfoWnd);
        return;
    case 32: SendMsg(mode_msg::kPetCommand, 4); return;
    case 33:
        // The request goes out on closing the window as well as on opening it; kinds 37 and 40
        // work the same way.
        SendMsg(mode_msg::kPetCommand, 0);
        toggle(window_ids::kPetInfoWnd);
        return;
    case 34: m_support.CopyToClipboard(m_menuTargetName + " : " + std::to_string(id) + " (GID)"); return;
    case 35:
        // The window is opened first so that it is there to receive the id in the message that
        // follows.
        m_windows.OpenWindow(window_ids::kProhibitListWnd);
        m_windows.SendWindowMsg(window_ids::kProhibitListWnd, 34, id);
        return;
    case 36: SendMsg(180, id); return;
    case 37:
        SendMsg(mode_msg::kHomunCommand, 0);
        toggle(window_ids::kHomunInfoWnd);
        return;
    case 38:
        if (askYes() == game::kAnswerYes) SendMsg(mode_msg::kHomunCommand, 1);
        return;
    case 39:
    case 41: {
        // Both kinds send the same record and differ only in the first argument, 0 for 39 and 1
        // for 41.
        static constexpr int32_t kAiRecord[6] = {9, 0, 0, 0, 0, 0};
        m_support.SendCompanionAiMessage(kind == 39 ? 0 : 1, kAiRecord);
        return;
    }
    case 40:
        SendMsg(mode_msg::kMercenaryCommand, 1);
        toggle(window_ids::kMercenaryInfoWnd);
        return;
    case 42: sendIdPacket(kMenuRequest); return;
    case 44:
        // The check is on the user's own account, not on the menu's target.
        if (m_support.IsAdminAccount(g_session.m_aid)) sendIdPacket(kAdminRequest);
        return;
    case 57:
        if (!isPlayerActor()) return;
        m_support.CopyToClipboard(m_support.IdCodeText(id));
        m_windows.ShowChatWindow();
        m_windows.AddChatLine("C-Code copied to clipboard", kCopiedColour);
        return;
    default: return;
    }
}
