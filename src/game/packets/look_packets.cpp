// What is drawn on and over actors: look changes (0x00C3, 0x01D7), the
// state words (0x0119, 0x0229), a monster's new class (0x01B0), the mark
// value (0x01AB), guild emblems (0x01B4), team (0x02DD) and font (0x02EF),
// combo timing (0x01D2), vending and buying-shop titles (0x0131/0x0132,
// 0x0814/0x0816), others' hit points (0x0A0E, 0x02E0, 0x0106, 0x080E) and
// the party and guild members' minimap marks (0x02DF, 0x01EB, 0x01EC).
// Packets naming the user's own character also write the session's copy,
// which the character windows read.
#include <algorithm>
#include <cstring>
#include <string>

#include "game/packets/look_packets.h"

#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "actors/skills/skill.h"
#include "actors/player.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

enum ActorMessage {
    kHitPoints = 34, kStateWords = 43, kSkillJob = 47, kShopTitleOff = 54, kShopTitle = 55, kStoreTitle = 141,
    kStoreTitleOff = 142,
};
constexpr int kEquipStateChanged = 60, kPartyMemberChanged = 6;
constexpr int kMarkValueParam = 4;
constexpr int kTitleBytes = 80, kMapNameBytes = 16;

// Look types of 0x00C3 and 0x01D7.
enum LookType {
    kJob = 0, kHead = 1, kWeapon = 2, kAccessory1 = 3, kAccessory2 = 4, kAccessory3 = 5, kHeadPalette = 6,
    kBodyPalette = 7, kShield = 8, kLookValue9 = 9, kClearHeadgear = 11, kRobe = 12,
};

// The session field and the sprite operation of the look types that only
// store the value and set one layer (types 3 to 7).
struct PlainLook {
    int type;
    int32_t CSession::*field;
    void (CGameActor::*apply)(int);
};
constexpr PlainLook kPlainLooks[] = {
    {kAccessory1, &CSession::m_accessory1, &CGameActor::SetAccessory1Sprite},
    {kAccessory2, &CSession::m_accessory2, &CGameActor::SetAccessory2Sprite},
    {kAccessory3, &CSession::m_accessory3, &CGameActor::SetAccessory3Sprite},
    {kHeadPalette, &CSession::m_headPalette, &CGameActor::SetHeadPalette},
    {kBodyPalette, &CSession::m_bodyPalette, &CGameActor::SetBodyPalette},
};

const PlainLook* FindPlainLook(int type) {
    for (const PlainLook& look : kPlainLooks)
        if (look.type == type) return &look;
    return nullptr;
}

// The jobs whose body palette follows the session's (the mounted 4001..4007).
bool IsPaletteKeptJob(int32_t job) { return job >= 4001 && job <= 4007; }

// Jobs that carry a whole 32-bit weapon pair.
bool IsPairWeaponJob(int job) {
    constexpr int kJobs[] = {12, 4013, 4035, 4059, 4065, 4101};
    return std::find(std::begin(kJobs), std::end(kJobs), job) != std::end(kJobs);
}

// A shield item (the weapon-class table has no class for it).
bool IsNotWeapon(int32_t itemId) { return CSession::GetWeaponClass(itemId) == -1; }

// The sprite work common to both look packets after the session's share.
void ApplyJobLook(CGameActor& actor, int32_t job) {
    actor.SetJob(job);
    actor.UpdateImfName();
    actor.UpdateHeadPaletteName();
    actor.UpdateBodyPaletteName();
}

void ApplyHeadLook(CGameActor& actor, int32_t head) {
    actor.SetHeadSprite(head);
    actor.UpdateImfName();
    actor.UpdateHeadPaletteName();
}

void ClearHeadgear(CGameActor& actor) {
    actor.SetAccessory1Sprite(0);
    actor.SetAccessory2Sprite(0);
    actor.SetAccessory3Sprite(0);
    actor.SetRobe(0, 0);
}

// The user's copy of a look from 0x00C3.
void StoreLook8(int type, int32_t value) {
    CSession& s = g_session;
    if (type == kJob) {
        if (s.m_bodyPalette < 2) s.m_bodyPalette = 0;
        s.SetJob(value);
    } else if (type == kHead) {
        s.m_head = value;
    } else if (type == kWeapon) {
        s.m_weapon = value;
    } else if (type == kShield) {
        s.m_shield = value;
    } else if (const PlainLook* look = FindPlainLook(type)) {
        s.*(look->field) = value;
    }
}

// The user's copy of a look from 0x01D7.
void StoreLook32(int type, int32_t value) {
    CSession& s = g_session;
    switch (type) {
    case kJob:
        if (s.m_bodyPalette < 2) s.m_bodyPalette = IsPaletteKeptJob(value) ? 1 : 0;
        if (value != s.m_job) s.SetJob(value);
        return;
    case kWeapon: {
        const int32_t high = int32_t(uint32_t(value) >> 16);
        if ((value & 0xFFFF) != 0 && IsNotWeapon(high)) s.m_shield = high;
        s.m_weapon = value;
        return;
    }
    case kHead: s.m_head = value; return;
    case kRobe: s.m_robe = value; return;
    case kClearHeadgear: s.m_accessory1 = s.m_accessory2 = s.m_accessory3 = s.m_robe = 0; return;
    default:
        if (const PlainLook* look = FindPlainLook(type)) s.*(look->field) = value;
        return;
    }
}

// The sprite work of 0x00C3.
void ApplyLook8(CGameActor& actor, int type, int32_t value) {
    switch (type) {
    case kJob: ApplyJobLook(actor, value); return;
    case kHead: ApplyHeadLook(actor, value); return;
    case kWeapon: actor.SetWeaponSprite(value); return;
    case kShield: actor.SetShieldSprite(value); return;
    default:
        if (const PlainLook* look = FindPlainLook(type)) (actor.*(look->apply))(value);
        return;
    }
}

// The sprite work of 0x01D7.
void ApplyLook32(CGameActor& actor, int type, int32_t value, bool isPlayer) {
    switch (type) {
    case kJob:
        actor.SetJob(value);
        if (isPlayer && IsPaletteKeptJob(value)) actor.SetBodyPalette(g_session.m_bodyPalette);
        actor.UpdateImfName();
        actor.UpdateHeadPaletteName();
        actor.UpdateBodyPaletteName();
        return;
    case kHead: ApplyHeadLook(actor, value); return;
    case kWeapon: {
        const int32_t high = int32_t(uint32_t(value) >> 16);
        actor.SetWeaponPairSprite(IsPairWeaponJob(actor.GetJob()) ? value : (value & 0xFFFF));
        if (high == 0 || IsNotWeapon(high)) actor.SetShieldSprite(high);
        return;
    }
    case kLookValue9: actor.SetLookValue9(value); return;
    case kClearHeadgear: ClearHeadgear(actor); return;
    case kRobe: actor.SetRobe(value, 0); return;
    default:
        if (const PlainLook* look = FindPlainLook(type)) (actor.*(look->apply))(value);
        return;
    }
}

bool IsUser(uint32_t id) { return int32_t(id) == g_session.m_aid; }

} // namespace

namespace game {

void LookPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<LookPackets> kRoutes[] = {
        {0x00C3, &LookPackets::OnLookChange},           // 0x00C3
        {0x01D7, &LookPackets::OnLookChangeWide},       // 0x01D7
        {0x0119, &LookPackets::OnStateWords},           // 0x0119
        {0x0229, &LookPackets::OnStateWordsWide},       // 0x0229
        {0x01B0, &LookPackets::OnMonsterClass},         // 0x01B0
        {0x01AB, &LookPackets::OnMarkValue},            // 0x01AB
        {0x01B4, &LookPackets::OnGuildInfo},            // 0x01B4
        {0x02DD, &LookPackets::OnTeam},                 // 0x02DD
        {0x02EF, &LookPackets::OnFont},                 // 0x02EF
        {0x01D2, &LookPackets::OnComboDelay},           // 0x01D2
        {0x0131, &LookPackets::OnShopTitle},            // 0x0131
        {0x0814, &LookPackets::OnStoreTitle},           // 0x0814
        {0x0132, &LookPackets::OnShopTitleOff},         // 0x0132
        {0x0816, &LookPackets::OnStoreTitleOff},        // 0x0816
        {0x0A0E, &LookPackets::OnHitPoints},            // 0x0A0E
        {0x02E0, &LookPackets::OnHitPointsShort},       // 0x02E0
        {0x0106, &LookPackets::OnPartyMemberHp},        // 0x0106
        {0x080E, &LookPackets::OnPartyMemberHpWide},    // 0x080E
        {0x02DF, &LookPackets::OnPartyMemberCell},      // 0x02DF
        {0x01EB, &LookPackets::OnGuildMemberCell},      // 0x01EB
        {0x01EC, &LookPackets::OnGuildMemberMap},       // 0x01EC
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

CGameActor* LookPackets::LookActor(uint32_t id, bool othersOnly) const {
    return dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(id, othersOnly));
}

// Look changes: the user's copy first, then the actor; an id without an
// actor may name a skill object, which takes a new job only.
void LookPackets::OnLookChange(const uint8_t* packet, int length) { ChangeLook(packet, length, false); }
void LookPackets::OnLookChangeWide(const uint8_t* packet, int length) { ChangeLook(packet, length, true); }

void LookPackets::ChangeLook(const uint8_t* p, int n, bool wide) {
    const PacketReader r(p, n);
    const uint32_t id = r.U32(2);
    const int type = r.U8(6);
    const int32_t value = wide ? r.I32(7) : r.U8(7);
    const bool user = IsUser(id);
    if (user) wide ? StoreLook32(type, value) : StoreLook8(type, value);
    CGameActor* actor = LookActor(id, !user);
    if (!actor) {
        CWorld* world = m_context.mode.World();
        CSkill* skill = world && !user ? world->GetSkillById(int32_t(id)) : nullptr;
        if (skill && type == kJob) skill->SendMsg(nullptr, kSkillJob, value);
        return;
    }
    if (wide) ApplyLook32(*actor, type, value, user);
    else ApplyLook8(*actor, type, value);
}

// The state words; for the user the equipment window hears of them, and
// without a cart the cart list goes.
void LookPackets::OnStateWords(const uint8_t* packet, int length) { ChangeStateWords(packet, length, false); }
void LookPackets::OnStateWordsWide(const uint8_t* packet, int length) { ChangeStateWords(packet, length, true); }

void LookPackets::ChangeStateWords(const uint8_t* p, int n, bool wide) {
    const PacketReader r(p, n);
    const uint32_t id = r.U32(2);
    ACTOR_STATE_WORDS words{r.I16(6), wide ? r.I32(10) : r.I16(10), r.I16(8), r.U8(wide ? 14 : 12)};
    const bool user = IsUser(id);
    if (user) {
        g_session.m_bodyState = words.bodyState;
        g_session.m_healthState = words.healthState;
        g_session.m_effectState = words.effectState;
        IGameWindows& windows = m_context.windows;
        if (windows.HasWindow(window_ids::kEquipWnd)) windows.SendWindowMsg(window_ids::kEquipWnd, kEquipStateChanged);
        if (g_session.m_cartType < 1) {
            g_session.ClearCartItems();
            windows.CloseWindow(window_ids::kCartWnd);
        }
    }
    if (CGameActor* actor = LookActor(id, !user))
        actor->SendMsg(nullptr, kStateWords, reinterpret_cast<intptr_t>(&words));
}

void LookPackets::OnMonsterClass(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (CGameActor* actor = LookActor(r.U32(2), true)) actor->SetJobLook(r.I32(7), 0, 0);
}

void LookPackets::OnMarkValue(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    CGameActor* actor = LookActor(r.U32(2), true);
    if (actor && r.I16(6) == kMarkValueParam) actor->SetMarkValue(r.I32(8));
}

void LookPackets::OnGuildInfo(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (CGameActor* actor = LookActor(r.U32(2), true)) actor->SetGuildInfo(r.I32(6), r.I16(10));
}

// Another actor of the user's side shows no word display; one of another
// side gets one.
void LookPackets::OnTeam(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint32_t id = r.U32(2);
    const uint8_t team = r.U8(30);
    if (IsUser(id)) {
        g_session.m_team = team;
        return;
    }
    CGameActor* actor = LookActor(id, true);
    if (!actor) return;
    actor->m_team = team;
    if (team == uint8_t(g_session.m_team)) {
        if (actor->m_wordWnd) m_context.names.QueueWindowDelete(actor->m_wordWnd);
        actor->m_wordWnd = nullptr;
    } else {
        m_context.mode.AttachWordDisplayWnd(*actor);
    }
}

void LookPackets::OnFont(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const uint32_t id = r.U32(2);
    if (IsUser(id)) g_session.m_playerFont = r.U8(6);
    else if (CGameActor* actor = LookActor(id, true)) actor->m_fontType = r.I16(6);
}

void LookPackets::OnComboDelay(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t id = r.I32(2), delay = r.I32(6);
    g_session.SetMotionByKey(id, delay);  // the actor's combo poses read it back
    if (CGameActor* actor = LookActor(uint32_t(id), false))
        actor->m_comboEndTime = uint32_t(delay) + m_context.clock.NowMs();
}

// Shop titles: the 80-byte field, whole or up to its first zero.
void LookPackets::OnShopTitle(const uint8_t* packet, int length) { ShowTitle(packet, length, kShopTitle); }
void LookPackets::OnStoreTitle(const uint8_t* packet, int length) { ShowTitle(packet, length, kStoreTitle); }
void LookPackets::OnShopTitleOff(const uint8_t* packet, int length) { HideTitle(packet, length, kShopTitleOff); }
void LookPackets::OnStoreTitleOff(const uint8_t* packet, int length) { HideTitle(packet, length, kStoreTitleOff); }

void LookPackets::ShowTitle(const uint8_t* p, int n, int message) {
    const PacketReader r(p, n);
    const std::string text = r.Text(6, kTitleBytes);
    if (CGameActor* actor = LookActor(r.U32(2), true))
        actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(text.c_str()));
}

void LookPackets::HideTitle(const uint8_t* p, int n, int message) {
    if (CGameActor* actor = LookActor(PacketReader(p, n).U32(2), true)) actor->SendMsg(nullptr, message);
}

// Hit points of others: the user's companions keep their own display.
void LookPackets::SetHitPoints(uint32_t id, int32_t hp, int32_t maxHp) {
    if (CGameActor* actor = LookActor(id, true)) actor->SendMsg(nullptr, kHitPoints, hp, maxHp);
}

void LookPackets::OnHitPoints(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!g_session.IsMyCompanionId(r.I32(2))) SetHitPoints(r.U32(2), r.I32(6), r.I32(10));
}

void LookPackets::OnHitPointsShort(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!g_session.IsMyCompanionId(r.I32(2))) SetHitPoints(r.U32(2), r.I16(30), r.I16(32));
}

// A party member's: its actor and the party window.
void LookPackets::SetMemberHitPoints(uint32_t id, int32_t hp, int32_t maxHp) {
    SetHitPoints(id, hp, maxHp);
    IGameWindows& windows = m_context.windows;
    if (windows.HasWindow(window_ids::kMessengerGroupWnd))
        windows.SendWindowMsg(window_ids::kMessengerGroupWnd, kPartyMemberChanged, window_ids::kMessengerGroupWnd,
                              intptr_t(int32_t(id)), hp, maxHp);
}

void LookPackets::OnPartyMemberHp(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!g_session.IsMyMerId(r.I32(2))) SetMemberHitPoints(r.U32(2), r.I16(6), r.I16(8));
}

void LookPackets::OnPartyMemberHpWide(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!g_session.IsMyCompanionId(r.I32(2))) SetMemberHitPoints(r.U32(2), r.I32(6), r.I32(10));
}

// Party (0x02DF) and guild members (0x01EB) on the minimap: the mark
// message and where the cell lies.
void LookPackets::OnPartyMemberCell(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!IsUser(r.U32(2))) m_context.mode.SendMsg(mode_msg::kPartyMark, r.I32(2), r.I16(32), r.I16(34));
}

void LookPackets::OnGuildMemberCell(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (!IsUser(r.U32(2))) m_context.mode.SendMsg(mode_msg::kOtherMark, r.I32(2), r.I16(6), r.I16(8));
}

// A guild member on another map loses its mark and its listing.
void LookPackets::OnGuildMemberMap(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t id = r.I32(6);
    const std::string current(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    const bool here = r.Text(10, kMapNameBytes) == current;
    if (!here) m_context.mode.SendMsg(mode_msg::kOtherUnmark, id);
    if (CGameActor* actor = LookActor(uint32_t(id), true)) actor->SetListedFlag(here ? 1 : 0);
}

} // namespace game
