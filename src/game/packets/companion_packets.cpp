// The player's companions as the zone server reports them: the pet's values,
// status and talk, the homunculus's status, state and parameters, the
// mercenary's parameters and the companion of kind 10. The session keeps
// them for the information windows and the overhead gauges.
#include <algorithm>
#include <iterator>

#include "actors/game_actor.h"
#include "game/packets/companion_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "session/fixed_text.h"
#include "session/pet_acc_act_name.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

constexpr int kEggViewMsg = 29;
constexpr int kActorCompanionChanged = 34, kActorEmotion = 21, kActorTalk = 7;
// Pet levels from this value up mark a status meant for the item window; the real level is what
// remains after subtracting it.
constexpr int kEggLevel = 10000;
constexpr int kUnpickableClass = 100;
constexpr uint32_t kHungryPetColour = 0x3232FF, kPetTalkColour = 0xFAFAFA, kHomunHungerColour = 0x0000FF;
constexpr int kHungryPetMsg = 1188, kHomunHungerMsg = 1018;
constexpr int kPetKeeperJobFirst = 4050, kPetKeeperJobLast = 4052;
constexpr int kNameBytes = 24;
// Exact hunger values that warn, not thresholds: 5 warns, 4 does not.
constexpr int kHungerWarnings[] = {1, 5, 10};
// The mercenary's parameter types kept beside its HP and SP.
constexpr int kMerParamTypes[] = {41, 49, 53, 165, 189, 190};

// Does nothing unless the pet window is open and the session has its window manager, so handlers
// may call it freely.
void RedrawPetWnd(game::IGameWindows& windows) {
    if (windows.HasWindow(window_ids::kPetInfoWnd) && g_session.Windows()) g_session.Windows()->InvalidateWindow(window_ids::kPetInfoWnd);
}

} // namespace

namespace game {

// Ties each packet number to its handler. Most handlers store values in the session first and then
// tell windows or the actor, so that whatever reads the session on that signal finds the new
// values.
void CompanionPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<CompanionPackets> kRoutes[] = {
        {0x01A4, &CompanionPackets::OnPetValue},           // 0x01A4
        {0x01A2, &CompanionPackets::OnPetStatus},          // 0x01A2
        {0x01AA, &CompanionPackets::OnPetTalk},            // 0x01AA
        {0x022E, &CompanionPackets::OnHomunStatusOld},     // 0x022E
        {0x09F7, &CompanionPackets::OnHomunStatusWide},    // 0x09F7
        {0x0230, &CompanionPackets::OnHomunState},         // 0x0230
        {0x07DB, &CompanionPackets::OnHomunValue},         // 0x07DB
        {0x02A2, &CompanionPackets::OnMercenaryValue},     // 0x02A2
        {0x081D, &CompanionPackets::OnSpiritStatus},       // 0x081D
        {0x081E, &CompanionPackets::OnSpiritValue},        // 0x081E
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void CompanionPackets::OnHomunStatusOld(const uint8_t* p, int n) {
    OnHomunStatus(p, n, false);
}

void CompanionPackets::OnHomunStatusWide(const uint8_t* p, int n) {
    OnHomunStatus(p, n, true);
}

// Updates one value by its type number. Unknown types change nothing, though the window is still
// invalidated.
void CompanionPackets::OnHomunValue(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t value = r.I32(4);
    switch (r.U16(2)) {
    case 5: g_session.m_homunHp = value; break;
    case 7: g_session.m_homunSp = value; break;
    case 1: g_session.m_homunValues[2] = value; break;  // experience
    default: break;
    }
    g_session.InvalidateHomunInfoWnd();

}

void CompanionPackets::OnMercenaryValue(const uint8_t* p, int n) {
    // Values that arrive while the player's mercenary is not in sight are dropped, not kept for
    // later.
    if (!g_session.m_myMercenaryInSight) return;
    const PacketReader r(p, n);
    const int type = r.U16(2);
    const int32_t value = r.I32(4);
    switch (type) {
    case 5: g_session.m_merHp = value; break;
    case 6: g_session.m_merMaxHp = value; break;
    case 7: g_session.m_merSp = value; break;
    case 8: g_session.m_merMaxSp = value; break;
    default:
        // The position in the table is the slot in m_merParams: type 53 stands third and goes to
        // slot 2. Reordering the table would move the stored values, and a new type needs a slot
        // of its own.
        if (const auto* at = std::find(std::begin(kMerParamTypes), std::end(kMerParamTypes), type);
            at != std::end(kMerParamTypes))
            g_session.m_merParams[at - std::begin(kMerParamTypes)] = value;
        break;
    }
    g_session.InvalidateMerInfoWnd();

}

void CompanionPackets::OnSpiritStatus(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_spiritId = r.I32(2);
    // In both pairs slot 0 is the current value and slot 1 the maximum, matching types 5 to 8 in
    // OnSpiritValue.
    g_session.m_companion4Hp[0] = r.I32(6);
    g_session.m_companion4Hp[1] = r.I32(10);
    g_session.m_companion4Sp[0] = r.I32(14);
    g_session.m_companion4Sp[1] = r.I32(18);
    // The id and values are stored before the lookup, which uses the new id. If the actor is not
    // in sight, the values simply stay in the session.
    if (CGameActor* actor = m_context.mode.FindActor(g_session.m_spiritId)) actor->SendMsg(nullptr, kActorCompanionChanged);

}

void CompanionPackets::OnSpiritValue(const uint8_t* p, int n) {
    // An id of -1 means there is no such companion, so the value has no owner.
    if (g_session.m_spiritId == -1) return;
    const PacketReader r(p, n);
    const int32_t value = r.I32(4);
    switch (r.U16(2)) {
    case 5: g_session.m_companion4Hp[0] = value; break;
    case 6: g_session.m_companion4Hp[1] = value; break;
    case 7: g_session.m_companion4Sp[0] = value; break;
    case 8: g_session.m_companion4Sp[1] = value; break;
    default: break;
    }
    if (CGameActor* actor = m_context.mode.FindActor(g_session.m_spiritId)) actor->SendMsg(nullptr, kActorCompanionChanged);

}


void CompanionPackets::OnPetValue(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t id = r.I32(3);
    const int32_t value = r.I32(7);
    // This may be null when the pet is out of sight; each case below decides what can still be
    // stored without it.
    CGameActor* pet = m_context.mode.FindActor(id);
    // The job is read from the actor, so the stored one stays as it was when the pet is not found.
    const auto notePet = [pet] {
        if (!pet) return;
        g_session.m_petJob = pet->GetJob();
        pet->SendMsg(nullptr, kActorCompanionChanged);
    };
    switch (r.U8(2)) {
    case 0:
        g_session.m_petId = id;
        notePet();
        break;
    case 1: {
        g_session.m_petIntimacy = value;
        // Only the job is noted here; the actor is not sent the companion message that cases 0 and
        // 2 send.
        if (pet) g_session.m_petJob = pet->GetJob();
        RedrawPetWnd(m_context.windows);
        const int job = g_session.m_job;
        // The hungry line needs one of jobs 4050 to 4052, the new intimacy below 100 and the last
        // stored fullness below 30. With intimacy 80 and fullness 20 it is shown; with fullness 30
        // it is not. A fullness packet alone does not trigger it.
        if (job >= kPetKeeperJobFirst && job <= kPetKeeperJobLast && value < 100 && g_session.m_petFullness < 30)
            m_context.mode.ShowMsgLine(kHungryPetMsg, kHungryPetColour, 0, false);
        break;
    }
    case 2:
        // The old value must be saved before the next line overwrites it.
        g_session.m_petPrevFullness = g_session.m_petFullness;
        g_session.m_petFullness = value;
        notePet();
        RedrawPetWnd(m_context.windows);
        break;
    case 3:
        if (pet) {
            // A value of 0 means no accessory and puts the body sprite of the pet's job back;
            // other values choose the action file through the Lua bridge.
            if (value != 0) {
                pet->SetActName(GetPetAccActName(g_session.m_luaBridge, value));
                g_session.m_petAccessory = value;
            } else {
                g_session.m_petAccessory = 0;
                pet->SetBodySprite(pet->GetJob());
            }
        }
        // The packet can name a pet other than the player's; the window is redrawn only for the
        // player's own.
        if (id == g_session.m_petId) RedrawPetWnd(m_context.windows);
        break;
    case 4:
        if (pet) {
            pet->m_pickTag = value;
            pet->SetState(0, 1);
        }
        break;
    case 5:
        if (pet) pet->m_objectClass = kUnpickableClass;
        break;
    default: break;
    }
}

void CompanionPackets::OnPetStatus(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // The name is read within its field: 24 bytes without a zero are 24 characters.
    const std::string name = r.Text(2, kNameBytes);
    const int nameChanged = r.U8(26), level = r.I16(27), fullness = r.I16(29), intimacy = r.I16(31);
    const int accessory = r.U16(33);
    g_session.m_petJob = r.I16(35);
    // A level of 10005 shows level 5 in the item window. The return keeps the values of the
    // player's own pet below, such as its name, fullness and intimacy, untouched. If the window
    // cannot be opened, nothing is sent.
    if (level >= kEggLevel) {
        if (!m_context.windows.OpenWindow(window_ids::kItemInfoWnd)) return;
        m_context.windows.SendWindowMsg(window_ids::kItemInfoWnd, kEggViewMsg, level - kEggLevel, fullness, intimacy, accessory);
        return;
    }
    SetFixedText(g_session.m_petName, name.c_str());
    // Saved before the new fullness replaces it, as in OnPetValue.
    g_session.m_petPrevFullness = g_session.m_petFullness;
    g_session.m_petFullness = fullness;
    g_session.m_petIntimacy = intimacy;
    g_session.m_petAccessory = accessory;
    RedrawPetWnd(m_context.windows);
    g_session.m_petNameFlag = nameChanged;
    g_session.m_petLevel = level;
}

void CompanionPackets::OnPetTalk(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t id = r.I32(2);
    const int32_t value = r.I32(6);
    CGameActor* pet = m_context.mode.FindActor(id);
    if (!pet) return;
    // The last decimal digit tells what the value means. With 2 the rest is an emotion number: 52
    // plays emotion 5 and produces no talk.
    if (value % 10 == 2) {
        pet->SendMsg(nullptr, kActorEmotion, value / 10);
        return;
    }
    // The other digits choose the text: 1234 gives the arguments 1, 3 and 2, in that order, and
    // the final 4 is left for the flag below.
    const std::string talk = g_session.GetPetTalkText(value / 1000, value / 10 % 10, value / 100 % 10);
    if (talk.empty()) return;
    // The subtraction binds before the comparison, so the flag is false only when the last digit
    // is 1: 1231 gives false, 1230 gives true.
    const std::string line = g_session.MakeTalkLine(talk, m_context.mode.GetActorNameById(id), id, 1 - value % 10 != 0);
    if (line.empty()) return;
    // The actor gets a pointer into this local string, which ends with the handler. The balloon
    // comes before the talk switches, which hide only the chat line.
    pet->SendMsg(nullptr, kActorTalk, reinterpret_cast<intptr_t>(line.c_str()));
    if (g_session.m_isNoTalkMsg != 1 && g_session.m_isNoTalkMsg2 != 1) m_context.mode.ShowChatLine(line, kPetTalkColour, false);
}

// 0x022E and 0x09F7: the wide form has 32-bit hit points.
void CompanionPackets::OnHomunStatus(const uint8_t* packet, int length, bool wide) {
    const PacketReader r(packet, length);
    // The two hit point fields grow from two to four bytes each in the wide form, so every field
    // after them moves by 4. SP is at 55 in the old form and at 59 in the wide one.
    const int shift = wide ? 4 : 0;
    // The name is read within its field: 24 bytes without a zero are 24 characters.
    SetFixedText(g_session.m_homunName, r.Text(2, kNameBytes).c_str());
    g_session.m_homunIntimacy = r.I16(31);
    g_session.m_homunAccessory = r.U16(33);
    g_session.m_homunState = r.U8(26);
    // Eight 16-bit values at bytes 35 to 50, directly before the hit points at 51.
    for (int i = 0; i < 8; ++i) g_session.m_homunInfo[i] = r.I16(35 + 2 * i);
    g_session.m_homunLevel = r.I16(27);
    g_session.SetHomunHp(wide ? r.I32(51) : r.I16(51));
    g_session.SetHomunMaxHp(wide ? r.I32(55) : r.I16(53));
    g_session.SetHomunSp(r.I16(55 + shift));
    g_session.SetHomunMaxSp(r.I16(57 + shift));
    g_session.SetHomunValue(2, r.I32(59 + shift));  // experience
    g_session.SetHomunValue(3, r.I32(63 + shift));  // next experience
    const int hunger = r.I16(29);
    g_session.m_homunHunger = hunger;
    g_session.InvalidateHomunInfoWnd();
    g_session.SetPlayerInfo(CSession::PlayerInfo::HomunSkillPoint, r.I16(67 + shift));
    g_session.RedrawPlayerInfoWnds();
    g_session.m_homunRange = r.I16(69 + shift);
    // An open skill window is told to reread after the skill points and range have been stored.
    if (m_context.windows.HasWindow(window_ids::kHomunSkillWnd)) m_context.windows.SendWindowMsg(window_ids::kHomunSkillWnd, window_msg::kReread);
    const bool warns = std::find(std::begin(kHungerWarnings), std::end(kHungerWarnings), hunger) !=
                       std::end(kHungerWarnings);
    // The same hunger is not announced twice in a row. The values 10, 9, 10 warn once, since 9
    // leaves the remembered 10 in place, while 10, 5, 10 warns three times.
    if (warns && hunger != g_session.m_homunHungerWarned) {
        m_context.mode.ShowMsgLine(kHomunHungerMsg, kHomunHungerColour, 0, false);
        g_session.m_homunHungerWarned = hunger;
    }
}

void CompanionPackets::OnHomunState(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int32_t id = r.I32(4);
    const int32_t value = r.I32(8);
    CGameActor* homun = m_context.mode.FindActor(id);
    // As with the pet, an actor out of sight leaves the stored job unchanged.
    const auto noteJob = [homun] {
        if (homun) g_session.m_homunJob = homun->GetJob();
    };
    switch (r.U8(3)) {
    case 0:
        // The id is kept even when the actor is not found yet. The in-sight mark is only ever set
        // here, not cleared.
        g_session.m_homunId = id;
        if (homun) {
            g_session.m_myHomunInSight = 1;
            noteJob();
        }
        break;
    case 1:
        g_session.m_homunIntimacy = value;
        noteJob();
        g_session.InvalidateHomunInfoWnd();
        break;
    case 2:
        // Only the stored hunger changes; the warning line belongs to the full status in
        // OnHomunStatus.
        g_session.m_homunHunger = value;
        noteJob();
        g_session.InvalidateHomunInfoWnd();
        break;
    case 3:
        if (homun) {
            // A nonzero accessory is only recorded and leaves the sprite alone, unlike the pet's;
            // 0 restores the body sprite of the job.
            if (value != 0) {
                g_session.m_homunAccessory = value;
            } else {
                g_session.m_homunAccessory = 0;
                homun->SetBodySprite(homun->GetJob());
            }
        }
        // The window shows the player's own homunculus, so a packet about another one does not
        // redraw it.
        if (g_session.IsMyHomunId(id)) g_session.InvalidateHomunInfoWnd();
        break;
    default: break;
    }
}

} // namespace game
