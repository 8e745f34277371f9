// The player's skill lists one skill at a time (a skill's data changed, a
// skill learned, a skill an item grants for one use), the effect of a
// production or refining result on the user's character, damaged equipment
// and a special item gone to a player.
#include <iterator>

#include "actors/player.h"
#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"

namespace {

using game::PacketReader;

constexpr int kModeChooseSkill = 113;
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

} // namespace

void CGameMode::RegisterSkillListHandlers() {
    m_pump.On(0x07E1, [](const uint8_t* p, int n) {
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
    });
    m_pump.On(0x0111, [](const uint8_t* p, int n) {
        const SKILL_INFO skill = LearnedSkill(PacketReader(p, n));
        g_session.NoteSkillLevelRise(skill);
        if (skill.m_skillId == kTrackedSkill) g_session.m_hasSkill336 = 1;
        g_session.AddPlayerSkill(skill, true);
        g_session.RefreshSkillWnds();
    });
    m_pump.On(0x0147, [this](const uint8_t* p, int n) {
        const SKILL_INFO skill = LearnedSkill(PacketReader(p, n));
        g_session.SetExtraSkill(skill);
        SendMsg(kModeChooseSkill, reinterpret_cast<intptr_t>(&skill), skill.m_level, 1);
    });
    m_pump.On(0x018F, [this](const uint8_t* p, int n) { OnProductionResult(PacketReader(p, n).U16(2)); });
    m_pump.On(0x02BB, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        OnEquipmentDamaged(r.U16(2), r.I32(4));
    });
    m_pump.On(0x010A, [this](const uint8_t* p, int n) {
        ITEM_INFO item;
        item.SetItemId(PacketReader(p, n).U16(2));
        ShowChatLine(m_client.MsgStr(kSpecialItemBefore) + item.GetDisplayName() + m_client.MsgStr(kSpecialItemAfter),
                     kYellow, true);
    });
}

void CGameMode::OnProductionResult(int result) {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player || result < 0 || result >= int(std::size(kProductionEffects))) return;
    const ProductionEffect& effect = kProductionEffects[result];
    if (effect.removeFirst && player->HasEffect(effect.effectId))
        player->SendMsg(nullptr, kActorRemoveEffect, effect.effectId);
    player->LaunchEffect(effect.effectId, 0, 0, 0, 0);
}

void CGameMode::OnEquipmentDamaged(uint32_t location, int32_t accountId) {
    if (location == 0) return;
    std::string line;
    if (accountId == g_session.m_aid) {
        int slots[3];
        CSession::GetEquipSlotsByLocation(int32_t(location), slots);
        const ITEM_INFO item = slots[0] >= 0 ? g_session.GetEquipSlotItem(slots[0]) : ITEM_INFO();
        if (item.GetItemId() != 0)
            line = text::CheckedFormat(m_client.MsgStr(kOwnDamagedMsg), {item.GetDisplayName()});
    } else if (const MEMBER_INFO member = g_session.FindPartyMember(accountId); accountId != 0 && member.m_aid == accountId) {
        if (location == 2 || location == 32)
            line = text::CheckedFormat(m_client.MsgStr(kMemberWeaponMsg), {member.m_name});
        else if (location == 16)
            line = text::CheckedFormat(m_client.MsgStr(kMemberArmourMsg), {member.m_name});
    }
    if (!line.empty()) ShowChatLine(line, kRed, true, kDamagedDisplay);
}
