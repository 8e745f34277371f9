// The skill requests: a skill chosen in a list or on the shortcut bar
// (113) is aimed or, when it targets its caster, used at once; a skill used
// on an actor (69), on a cell (70) or on a cell with a text (131) goes to
// the server; and the shout over a caster (86).
#include "game/skill_requests.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "actors/player.h"
#include "data/lua/skill_info.h"
#include "game/game_neighbours.h"
#include "game/game_chat_neighbours.h"
#include "game/mode_messages.h"
#include "replay/replay_recorder.h"
#include "platform/core/clock.h"
#include "session/effect_state_bits.h"
#include "session/session.h"
#include "text/word_filter.h"
#include "ui/manager/window_id.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

constexpr uint16_t kSkillOnActor = 0x08A1, kSkillOnCell = 0x088C, kSkillWithText = 0x0838, kTameRequest = 0x01E5,
                   kPseudo20001Request = 0x01F9, kClientEvent = 0x08AE;
// Target kinds of a skill record and the aiming mode each starts.
constexpr struct {
    int32_t kind, mode;
} kAimModes[] = {{1, 2}, {2, 1}, {8, 3}, {16, 4}, {32, 5}};
constexpr int32_t kSelfTarget = 4;
// Skills that open a window instead of going to the server.
constexpr int32_t kTameSkill = 10000, kTameRequestSkill = 20000, kPseudoSkill20001 = 20001, kCollectSkill = 40000;
constexpr int kWndSetTarget = 80;
constexpr int32_t kCartChangeSkill = 154, kInspectSkill = 93;
constexpr int kCartChangeJobLevel = 40;
constexpr int kSitting = 6;
// The replay keeps the taming skill's use as client event 905.
constexpr int kRecording = 2;
constexpr uint16_t kSkillUseEvent = 905, kSkillUseEventBytes = 22;
// Texts: the skill lock, the forbidden word, the cart skill's refusals and
// the partner shout.
constexpr int kTextSkillLocked = 1886, kTextBadWord = 50, kTextCartBlocked = 1462, kTextCartJobLevel = 202,
              kTextNoCart = 660, kTextPartnerShout = 759;
constexpr uint32_t kRed = 0x0000FF, kPseudoLineColour = 0x6E96FF;
constexpr int kSkillDisplay = 10;
// The text a ground skill carries: 80 bytes, the last one the zero.
constexpr size_t kSkillTextField = 80;
// Casts that shout nothing.
constexpr int32_t kSilentSkills[] = {389, 2290, 2342, 318, 326, 492};
constexpr int32_t kPartnerSkills[] = {334, 335};
constexpr int32_t kCallPartnerSkill = 336;

void Put(uint8_t* at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) at[i] = uint8_t(value >> (8 * i));
}

template <size_t N> bool Lists(const int32_t (&list)[N], int32_t value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool IsCompanionSkill(int32_t skillId) { return CSession::IsHomunSkill(skillId) || CSession::IsMerSkill(skillId); }

// The caster of a skill on itself: the homunculus, the mercenary or the
// user's character.
int32_t SelfTarget(int32_t skillId) {
    if (CSession::IsHomunSkill(skillId)) return g_session.m_homunId;
    if (CSession::IsMerSkill(skillId)) return g_session.m_merId;
    return g_session.m_aid;
}

// The given level, else the learned one, else the one of an item's skill.
int32_t SkillLevel(int32_t skillId, int32_t level) {
    if (level) return level;
    if (const int32_t learned = g_session.GetSkillInfo(skillId).m_level) return learned;
    const SKILL_INFO extra = g_session.FindExtraSkill(skillId);
    return extra.m_skillId == -1 ? 0 : extra.m_level;
}

void SendIdRequest(game::IPacketMode& mode, uint16_t id, int32_t targetId) {
    uint8_t packet[6] = {};
    Put(packet, id, 2);
    Put(packet + 2, uint32_t(targetId), 4);
    mode.SendPacket(packet, sizeof packet);
}

} // namespace

namespace game {

bool SkillRequests::IsSkillLockedOut(int32_t skillId) const {
    const CWorld* world = m_context.mode.World();
    const CPlayer* player = world ? world->m_player : nullptr;
    return player && player->m_skillLocked && !IsCompanionSkill(skillId);
}

bool SkillRequests::OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    switch (msg) {
    case mode_msg::kChooseSkill:
        if (a1) ChooseSkill(*reinterpret_cast<const SKILL_INFO*>(a1), int32_t(a2), a3);
        return true;
    case mode_msg::kSkillOnActor: UseSkillOnActor(int32_t(a1), int32_t(a2), int32_t(a3), a4); return true;
    case mode_msg::kSkillOnCell:
        if (a1) UseSkillOnCell(*reinterpret_cast<const int32_t(*)[4]>(a1));
        return true;
    case mode_msg::kSkillWithText:
        if (a1) UseSkillWithText(*reinterpret_cast<const game::GroundSkillText*>(a1));
        return true;
    case mode_msg::kCastShout: ShoutSkillCast(int32_t(a1), reinterpret_cast<CGameObject*>(a2), int32_t(a3)); return true;
    default: return false;
    }
}

void SkillRequests::ChooseSkill(const SKILL_INFO& skill, int32_t level, intptr_t sourceWnd) {
    if (shell::Need<IReplayRecorder>().IsPlaying()) return;
    if (!sourceWnd && IsSkillLockedOut(skill.m_skillId)) {
        m_context.windows.AddChatLine(m_context.client.MsgStr(kTextSkillLocked), kRed);
        return;
    }
    if (skill.m_type == kSelfTarget) {
        m_context.mode.SendMsg(mode_msg::kSkillOnActor, skill.m_skillId, SelfTarget(skill.m_skillId), level, sourceWnd);
        m_context.mode.SendMsg(mode_msg::kAimSkill, 0);
        return;
    }
    for (const auto& aim : kAimModes)
        if (aim.kind == skill.m_type) m_context.mode.SendMsg(mode_msg::kAimSkill, aim.mode, reinterpret_cast<intptr_t>(&skill), level);
}

void SkillRequests::UseSkillOnActor(int32_t skillId, int32_t targetId, int32_t level, intptr_t sourceWnd) {
    if (m_context.windows.HasWindow(window_ids::kCollectionWnd)) return;
    if (!sourceWnd && IsSkillLockedOut(skillId)) {
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, m_context.client.MsgStr(kTextSkillLocked), kRed, kSkillDisplay);
        return;
    }
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() == kRecording && skillId == kTameSkill) {
        uint8_t record[kSkillUseEventBytes] = {};
        Put(record, kClientEvent, 2);
        Put(record + 2, kSkillUseEvent, 2);
        Put(record + 4, kSkillUseEventBytes, 2);
        Put(record + 6, mode_msg::kSkillOnActor, 4);
        Put(record + 10, uint32_t(skillId), 4);
        Put(record + 14, uint32_t(targetId), 4);
        Put(record + 18, uint32_t(level), 4);
        replay.WritePacket(int(sizeof record), record, IReplayRecorder::kPacketRecord, 0);
    }
    switch (skillId) {
    case kTameSkill: case kCollectSkill: {
        if (targetId == g_session.m_aid) return;
        const int window = skillId == kTameSkill ? window_ids::kPetTamingWnd : window_ids::kCollectionWnd;
        m_context.windows.OpenWindow(window);
        m_context.windows.SendWindowMsg(window, kWndSetTarget, 0, targetId);  // (0, the target): a result has a = 1
        return;
    }
    case kTameRequestSkill: SendIdRequest(m_context.mode, kTameRequest, targetId); return;
    case kPseudoSkill20001:
        m_context.windows.AddChatLine("[ (val1 == 20001) ]", kPseudoLineColour);
        SendIdRequest(m_context.mode, kPseudo20001Request, targetId);
        return;
    default: break;
    }
    if (m_context.windows.HasWindow(window_ids::kVendingMyShopWnd)) return;
    level = SkillLevel(skillId, level);
    const CWorld* world = m_context.mode.World();
    const CPlayer* player = world ? world->m_player : nullptr;
    if (!IsCompanionSkill(skillId) && player && player->m_state == kSitting) return;
    if (m_context.windows.HasWindow(window_ids::kChatRoomWnd)) return;
    if (skillId == kCartChangeSkill) {
        const uint32_t effectState = player ? player->m_effectState : uint32_t(g_session.m_effectState);
        const int refusal = IsEffectStateBit22(effectState)                 ? kTextCartBlocked
                          : g_session.m_jobLevel < kCartChangeJobLevel      ? kTextCartJobLevel
                          : g_session.m_cartType < 1                        ? kTextNoCart
                                                                            : 0;
        if (refusal) {
            m_context.chat.ChatUiMessage(ui_msg::kChatLine, m_context.client.MsgStr(refusal), kRed, kSkillDisplay);
            return;
        }
        m_context.windows.OpenWindow(window_ids::kCartChoiceWnd);
    }
    uint8_t packet[10] = {};
    Put(packet, kSkillOnActor, 2);
    Put(packet + 2, uint32_t(level), 2);
    Put(packet + 4, uint32_t(skillId), 2);
    Put(packet + 6, uint32_t(targetId), 4);
    m_context.mode.SendPacket(packet, sizeof packet);
    if (skillId == kInspectSkill) g_session.m_skill93Target = targetId;
}

// The record: skill id, cell x and y, level (0: the learned one).
void SkillRequests::UseSkillOnCell(const int32_t (&record)[4]) {
    const int32_t skillId = record[0];
    if (IsSkillLockedOut(skillId)) {
        m_context.windows.AddChatLine(m_context.client.MsgStr(kTextSkillLocked), kRed);
        return;
    }
    const int32_t level = record[3] ? record[3] : g_session.GetPlayerSkillInfo(skillId).m_level;
    uint8_t packet[10] = {};
    Put(packet, kSkillOnCell, 2);
    Put(packet + 2, uint32_t(level), 2);
    Put(packet + 4, uint32_t(skillId), 2);
    Put(packet + 6, uint32_t(record[1]), 2);
    Put(packet + 8, uint32_t(record[2]), 2);
    m_context.mode.SendPacket(packet, sizeof packet);
}

// The text is cut to its field; one with a forbidden word is not sent.
void SkillRequests::UseSkillWithText(const game::GroundSkillText& record) {
    const std::string text(record.text.c_str(), strnlen(record.text.c_str(), kSkillTextField - 1));
    if (g_badWordFilter.HasBadWord(text.c_str())) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kTextBadWord), kRed);
        return;
    }
    const int32_t level = record.level ? record.level : g_session.GetPlayerSkillInfo(record.skillId).m_level;
    uint8_t packet[10 + kSkillTextField] = {};
    Put(packet, kSkillWithText, 2);
    Put(packet + 2, uint32_t(level), 2);
    Put(packet + 4, uint32_t(record.skillId), 2);
    Put(packet + 6, uint32_t(record.x), 2);
    Put(packet + 8, uint32_t(record.y), 2);
    std::memcpy(packet + 10, text.data(), text.size());
    m_context.mode.SendPacket(packet, sizeof packet);
}

// The caster says the skill's name; the partner skills name the partner
// first, the calling skill the stored name.
void SkillRequests::ShoutSkillCast(int32_t skillId, CGameObject* actor, int32_t targetId) {
    m_lastShoutTime = m_context.clock.NowMs();
    if (skillId < 0 || targetId < 0 || !actor || Lists(kSilentSkills, skillId)) return;
    std::string text;
    if (Lists(kPartnerSkills, skillId)) {
        text = m_context.mode.GetActorNameById(targetId) + " !!  " + m_context.client.MsgStr(kTextPartnerShout);
    } else if (skillId == kCallPartnerSkill) {
        text = m_shoutName + " !!  " + GetSkillName(skillId);
        if (m_context.client.ServiceType() == 0) text += " \xA2\xBD";
    } else {
        text = GetSkillName(skillId) + " !!";
    }
    actor->SendMsg(nullptr, 7, reinterpret_cast<intptr_t>(text.c_str()));
}

} // namespace game
