// The skill lists of the player, the companions and the guild, whole or one
// skill at a time (a skill's data changed, a skill learned, a skill an item
// grants for one use); the skills' cool-downs and the clock-wipe timers of
// the buttons that hold them; the effect of a
// production or refining result on the user's character, damaged equipment
// and a special item gone to a player.
#include <algorithm>
#include <iterator>

#include "game/packets/skill_list_packets.h"

#include "actors/player.h"
#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

constexpr int kActorRemoveEffect = 109;
constexpr int kTrackedSkill = 336;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
constexpr int kDamagedDisplay = 12;
constexpr int kOwnDamagedMsg = 1300, kMemberWeaponMsg = 1302, kMemberArmourMsg = 1303;
constexpr int kSpecialItemBefore = 143, kSpecialItemAfter = 144;

// The effect of each production result and whether a running one of the
// same id goes first.
struct ProductionEffect {
    int effectId;
    bool removeFirst;
};
constexpr ProductionEffect kProductionEffects[] = {
    {154, false}, {155, false}, {305, true}, {306, true}, {1015, true}, {1016, true}, {1017, true}, {1018, true},
};

// The numbers of a skill entry (0x07E1, 0x0111, 0x0147); the upgradable
// flag follows at `upgradableAt`.
void ReadSkillNumbers(const PacketReader& r, int upgradableAt, SKILL_INFO& skill) {
    skill.m_skillId = r.U16(2);
    skill.m_type = int32_t(r.U32(4));
    skill.m_level = r.I16(8);
    skill.m_spCost = r.I16(10);
    skill.m_attackRange = r.I16(12);
    skill.m_upgradable = r.U8(upgradableAt);
}

// The record of a learned or granted skill (0x0111, 0x0147); the skill
// table names it.
SKILL_INFO LearnedSkill(const PacketReader& r) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    ReadSkillNumbers(r, 38, skill);
    skill.m_name = KeepSkillName(GetSkillIdName(skill.m_skillId));
    return skill;
}

// The whole lists: entries of 37 bytes after the header.
constexpr int kSkillEntrySize = 37, kListHeader = 4, kGuildListHeader = 6;
constexpr int kFirstGuildSkill = 10000, kLastGuildSkill = 10016, kLastPlayerSkill = 5300;
// The cool-down lists: entries of 6 (id, delay) or 10 bytes (id, total,
// remaining) after the length.
constexpr int kDelayEntrySize = 6, kDelayTotalEntrySize = 10;

// The entries a list of `size`-byte records after `header` bytes holds
// whole: a last entry cut short is not read.
int EntryCount(int length, int header, int size) { return length > header ? (length - header) / size : 0; }

SKILL_INFO ListedSkill(const PacketReader& r, int at) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = r.U16(at);
    skill.m_type = int32_t(r.U32(at + 2));
    skill.m_level = r.I16(at + 6);
    skill.m_spCost = r.I16(at + 8);
    skill.m_attackRange = r.I16(at + 10);
    skill.m_upgradable = r.U8(at + 36);
    skill.m_name = KeepSkillName(GetSkillIdName(skill.m_skillId));
    return skill;
}

bool IsListedSkillId(int id) {
    return (id >= 1 && id <= kLastPlayerSkill) || CSession::IsHomunSkill(id) || CSession::IsMerSkill(id);
}

bool HasCooldown(int skillId) {
    const auto& list = g_session.m_skillCooldownList;
    return std::any_of(list.begin(), list.end(), [skillId](const SKILL_COOLDOWN& c) { return c.m_skillId == skillId; });
}

// A timer over a button: its place and size, started `now`; the button's
// window draws it.
SKILL_COOLTIMER TimerOver(const SKILL_SLOT& slot, uint32_t length, uint32_t now, uint32_t offset) {
    SKILL_COOLTIMER timer;
    timer.m_x = slot.m_x;
    timer.m_y = slot.m_y;
    timer.m_width = slot.m_width;
    timer.m_height = slot.m_height;
    timer.m_length = length;
    timer.m_start = now;
    timer.m_offset = offset;
    return timer;
}

} // namespace

namespace game {

void SkillListPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<SkillListPackets> kRoutes[] = {
        {0x010F, &SkillListPackets::OnPlayerSkillList},       // 0x010F
        {0x0235, &SkillListPackets::OnHomunSkillList},        // 0x0235
        {0x029D, &SkillListPackets::OnMerSkillList},          // 0x029D
        {0x0162, &SkillListPackets::OnGuildSkillList},        // 0x0162
        {0x043D, &SkillListPackets::OnSkillDelay},            // 0x043D
        {0x043E, &SkillListPackets::OnSkillDelayList},        // 0x043E
        {0x0985, &SkillListPackets::OnSkillDelayListTotal},   // 0x0985
        {0x07E1, &SkillListPackets::OnSkillChanged},          // 0x07E1
        {0x0111, &SkillListPackets::OnSkillLearned},          // 0x0111
        {0x0147, &SkillListPackets::OnItemSkill},             // 0x0147
        {0x018F, &SkillListPackets::OnProductionResult},      // 0x018F
        {0x02BB, &SkillListPackets::OnEquipmentDamaged},      // 0x02BB
        {0x010A, &SkillListPackets::OnSpecialItemGone},       // 0x010A
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void SkillListPackets::OnPlayerSkillList(const uint8_t* packet, int length) { OnSkillList(0x010F, packet, length); }
void SkillListPackets::OnHomunSkillList(const uint8_t* packet, int length) { OnSkillList(0x0235, packet, length); }
void SkillListPackets::OnMerSkillList(const uint8_t* packet, int length) { OnSkillList(0x029D, packet, length); }

void SkillListPackets::OnSkillDelay(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    StartSkillDelay(r.U16(2), r.U32(4));
}

void SkillListPackets::OnSkillDelayList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint32_t now = m_context.mode.SkillClockNow();
    for (int i = 0, count = EntryCount(n, kListHeader, kDelayEntrySize); i < count; ++i) {
        const int at = kListHeader + i * kDelayEntrySize;
        SKILL_COOLDOWN record;
        record.m_skillId = r.U16(at);
        record.m_duration = r.U32(at + 2);
        record.m_endTime = now + record.m_duration;
        g_session.m_skillCooldownList.push_back(record);
    }
}

void SkillListPackets::OnSkillChanged(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    SKILL_INFO skill = g_session.GetSkillInfo(r.U16(2));
    ReadSkillNumbers(r, 14, skill);
    g_session.UpdateSkillLevelMap(skill);
    if (CSession::IsHomunSkill(skill.m_skillId)) {
        g_session.AddHomunSkill(skill, true);
        g_session.RefreshHomunSkillWnds();
    } else if (CSession::IsMerSkill(skill.m_skillId)) {
        g_session.AddMerSkill(skill, true);
        g_session.RefreshMerSkillWnds();
    } else {
        g_session.AddPlayerSkillWithType(skill, true);
        g_session.RefreshSkillWnds();
    }
}

void SkillListPackets::OnSkillLearned(const uint8_t* p, int n) {
    const SKILL_INFO skill = LearnedSkill(PacketReader(p, n));
    g_session.NoteSkillLevelRise(skill);
    if (skill.m_skillId == kTrackedSkill) g_session.m_hasSkill336 = 1;
    g_session.AddPlayerSkill(skill, true);
    g_session.RefreshSkillWnds();
}

void SkillListPackets::OnItemSkill(const uint8_t* p, int n) {
    const SKILL_INFO skill = LearnedSkill(PacketReader(p, n));
    g_session.SetExtraSkill(skill);
    m_context.mode.SendMsg(mode_msg::kChooseSkill, reinterpret_cast<intptr_t>(&skill), skill.m_level, 1);
}

void SkillListPackets::OnProductionResult(const uint8_t* p, int n) { ShowProductionResult(PacketReader(p, n).U16(2)); }

void SkillListPackets::OnEquipmentDamaged(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    ShowEquipmentDamaged(r.U16(2), r.I32(4));
}

void SkillListPackets::OnSpecialItemGone(const uint8_t* p, int n) {
    ITEM_INFO item;
    item.SetItemId(PacketReader(p, n).U16(2));
    IGameClient& client = m_context.client;
    m_context.mode.ShowChatLine(client.MsgStr(kSpecialItemBefore) + item.GetDisplayName() + client.MsgStr(kSpecialItemAfter),
                                kYellow, true);
}

void SkillListPackets::ShowProductionResult(int result) {
    CWorld* world = m_context.mode.World();
    CPlayer* player = world ? world->m_player : nullptr;
    if (!player || result < 0 || result >= int(std::size(kProductionEffects))) return;
    const ProductionEffect& effect = kProductionEffects[result];
    if (effect.removeFirst && player->HasEffect(effect.effectId))
        player->SendMsg(nullptr, kActorRemoveEffect, effect.effectId);
    player->LaunchEffect(effect.effectId, 0, 0, 0, 0);
}

void SkillListPackets::ShowEquipmentDamaged(uint32_t location, int32_t accountId) {
    if (location == 0) return;
    std::string line;
    if (accountId == g_session.m_aid) {
        int slots[3];
        CSession::GetEquipSlotsByLocation(int32_t(location), slots);
        const ITEM_INFO item = slots[0] >= 0 ? g_session.GetEquipSlotItem(slots[0]) : ITEM_INFO();
        if (item.GetItemId() != 0)
            line = text::CheckedFormat(m_context.client.MsgStr(kOwnDamagedMsg), {item.GetDisplayName()});
    } else if (const MEMBER_INFO member = g_session.FindPartyMember(accountId); accountId != 0 && member.m_aid == accountId) {
        if (location == 2 || location == 32)
            line = text::CheckedFormat(m_context.client.MsgStr(kMemberWeaponMsg), {member.m_name});
        else if (location == 16)
            line = text::CheckedFormat(m_context.client.MsgStr(kMemberArmourMsg), {member.m_name});
    }
    if (!line.empty()) m_context.mode.ShowChatLine(line, kRed, true, kDamagedDisplay);
}

// One member for the player's, the homunculus's and the mercenary's list.
void SkillListPackets::OnSkillList(uint16_t id, const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    if (id == 0x010F) {
        g_session.m_skillList.clear();
        g_session.UpdateInheritJob();
    } else if (id == 0x0235) {
        g_session.m_homunSkillList.clear();
    } else {
        g_session.m_merSkillList.clear();
    }
    for (int i = 0, count = EntryCount(length, kListHeader, kSkillEntrySize); i < count; ++i) {
        SKILL_INFO skill = ListedSkill(r, kListHeader + i * kSkillEntrySize);
        if (!IsListedSkillId(skill.m_skillId)) continue;
        g_session.UpdateSkillLevelMap(skill);
        if (id == 0x010F) g_session.AddPlayerSkill(skill, false);
        else if (id == 0x0235) g_session.AddHomunSkill(skill, false);
        else g_session.AddMerSkill(skill, false);
    }
    if (id == 0x010F) g_session.RefreshSkillWnds();
    else if (id == 0x0235) g_session.RefreshHomunSkillWnds();
    else g_session.RefreshMerSkillWnds();
}

void SkillListPackets::OnGuildSkillList(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    g_session.m_guildSkillList.clear();
    for (int i = 0, count = EntryCount(length, kGuildListHeader, kSkillEntrySize); i < count; ++i) {
        const SKILL_INFO skill = ListedSkill(r, kGuildListHeader + i * kSkillEntrySize);
        if (skill.m_skillId >= kFirstGuildSkill && skill.m_skillId <= kLastGuildSkill) g_session.AddGuildSkill(skill);
    }
    g_session.m_guildSkillPoints = r.U16(4);
    g_session.RedrawPlayerInfoWnds();
    if (m_context.windows.HasWindow(window_ids::kGuildSkillPageWnd)) m_context.windows.SendWindowMsg(window_ids::kGuildSkillPageWnd, window_msg::kReread);
}

// The first button that holds the skill gets the timer, and the skill its
// record; a skill that already waits gets nothing new.
void SkillListPackets::StartSkillDelay(int skillId, uint32_t delay) {
    if (HasCooldown(skillId)) return;
    const uint32_t now = m_context.mode.SkillClockNow();
    SKILL_COOLDOWN record;
    record.m_skillId = skillId;
    record.m_endTime = now + delay;
    record.m_duration = delay;
    for (const SKILL_SLOT& slot : g_session.m_shortcutSkillSlots) {
        if (slot.m_skillId != skillId) continue;
        record.m_shortcutTimers.push_back(TimerOver(slot, delay, now, 0));
        g_session.m_skillCooldownList.push_back(record);
        return;
    }
    for (const SKILL_SLOT& slot : g_session.m_quickSlotSkillSlots) {
        if (slot.m_skillId != skillId) continue;
        record.m_quickSlotTimers.push_back(TimerOver(slot, delay, now, 0));
        g_session.m_skillCooldownList.push_back(record);
        return;
    }
}

// The whole list anew: every button that holds a skill gets a timer with
// the part already gone (never below 0).
void SkillListPackets::OnSkillDelayListTotal(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const uint32_t now = m_context.mode.SkillClockNow();
    g_session.m_skillCooldownList.clear();
    for (int i = 0, count = EntryCount(length, kListHeader, kDelayTotalEntrySize); i < count; ++i) {
        const int at = kListHeader + i * kDelayTotalEntrySize;
        SKILL_COOLDOWN record;
        record.m_skillId = r.U16(at);
        record.m_duration = r.U32(at + 2);
        const uint32_t remaining = r.U32(at + 6);
        record.m_endTime = now + remaining;
        const uint32_t elapsed = remaining < record.m_duration ? record.m_duration - remaining : 0;
        for (const SKILL_SLOT& slot : g_session.m_shortcutSkillSlots)
            if (slot.m_skillId == record.m_skillId)
                record.m_shortcutTimers.push_back(TimerOver(slot, record.m_duration, now, elapsed));
        for (const SKILL_SLOT& slot : g_session.m_quickSlotSkillSlots)
            if (slot.m_skillId == record.m_skillId)
                record.m_quickSlotTimers.push_back(TimerOver(slot, record.m_duration, now, elapsed));
        g_session.m_skillCooldownList.push_back(record);
    }
}

} // namespace game
