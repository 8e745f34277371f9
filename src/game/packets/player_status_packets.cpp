// The user's statistics and combat values, 32-bit parameters, the results
// of taking equipment off, ammunition, rental items running out, the
// setting that shows the equipment to others and the shortcut-bar slots.
// Each store redraws the windows that show the player's values.
#include <algorithm>
#include <utility>

#include "game/packets/player_status_packets.h"

#include "data/items/item_tables.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/packets/player_param_packets.h"
#include "game/packet_reader.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using Info = CSession::PlayerInfo;
using game::PacketReader;

constexpr uint32_t kCyan = 0xFFFF, kOffCyan = 65335, kRed = 255, kPale = 0xFFFF64,
                   kShownColour = 0x64FFFF;
constexpr int kEquipShownMsg = 60;
// Subtracted from the clock when an answer arrives, so the stored request time already lies a full
// delay in the past.
constexpr int kReqDelayMs = 2000;
// A slot is one byte of kind, four of id and two of count. The 38 are the 36 ordinary slots and
// the two extra ones.
constexpr int kSlotBytes = 7, kAllSlots = 38;

// The combat values 41..54 in the packets' order.
constexpr int kFirstCombat = 41, kCombatCount = 14;

// Stores a statistic (13..18), its raise cost (32..37), a combat value
// (41..54) or the job level (55) and redraws; false for any other type.
bool StoreStatusParam(int type, int32_t value) {
    // Statistics and raise costs are turned into indexes 0 to 5, so types 15 and 34 both become 2,
    // for the same statistic. Combat values keep their type as the index. The test for 53 must
    // stay ahead of the range test, which would otherwise take it as an ordinary combat value.
    if (type >= 13 && type <= 18) g_session.SetPlayerInfo(Info::Stat, value, type - 13);
    else if (type >= 32 && type <= 37) g_session.SetPlayerInfo(Info::StatRaiseValue, value, type - 32);
    else if (type == 53) g_session.SetPlayerInfo(Info::AttackDelay, value);
    else if (type >= kFirstCombat && type <= 54) g_session.SetPlayerInfo(Info::StatusVariable, value, type);
    else if (type == 55) g_session.SetPlayerInfo(Info::JobLevel, value);
    else return false;
    return true;
}

// The identified name of an item id ("" when the table has none).
std::string ItemName(uint16_t id) {
    const char* name = GetItemTableEntry(int32_t(id)).m_identifiedName;
    // A null pointer must not reach the std::string constructor, so it is replaced by an empty
    // text here.
    return name ? name : "";
}

} // namespace

namespace game {

void PlayerStatusPackets::Register(CPacketPump& pump) {
    // Two packet numbers share OnShortcutSlots, which works out the number of slots from the
    // length. The three take-off packets keep separate handlers because their layouts or their
    // meaning of success differ.
    static constexpr PacketRoute<PlayerStatusPackets> kRoutes[] = {
        {0x00B1, &PlayerStatusPackets::OnLongParam},          // 0x00B1
        {0x00BC, &PlayerStatusPackets::OnStatRaiseAnswer},    // 0x00BC
        {0x00BD, &PlayerStatusPackets::OnStatusList},         // 0x00BD
        {0x00BE, &PlayerStatusPackets::OnStatRaiseCost},      // 0x00BE
        {0x0141, &PlayerStatusPackets::OnStatBonus},          // 0x0141
        {0x0214, &PlayerStatusPackets::OnStatusLines},        // 0x0214
        {0x013B, &PlayerStatusPackets::OnAmmoFailure},        // 0x013B
        {0x013C, &PlayerStatusPackets::OnAmmoEquipped},       // 0x013C
        {0x07FA, &PlayerStatusPackets::OnItemRemoved},        // 0x07FA
        {0x0298, &PlayerStatusPackets::OnRentalTimeLeft},     // 0x0298
        {0x0299, &PlayerStatusPackets::OnRentalEnded},        // 0x0299
        {0x02B9, &PlayerStatusPackets::OnShortcutSlots},      // 0x02B9
        {0x07D9, &PlayerStatusPackets::OnShortcutSlots},      // 0x07D9
        {0x00AC, &PlayerStatusPackets::OnTakeOffAnswer},      // 0x00AC
        {0x08D1, &PlayerStatusPackets::OnTakeOffResult},      // 0x08D1
        {0x099A, &PlayerStatusPackets::OnTakeOffResultWide},  // 0x099A
        {0x02D9, &PlayerStatusPackets::OnEquipShownSetting},  // 0x02D9
        {0x02DA, &PlayerStatusPackets::OnEquipShownAnswer},   // 0x02DA
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Take-off results: 0x00AC answers success, the two others a result (0 taken off).
void PlayerStatusPackets::OnTakeOffAnswer(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Here a nonzero byte means success, which the last argument tells TakeOff.
    TakeOff(r.U16(4), r.U8(6), true);
}

void PlayerStatusPackets::OnTakeOffResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    TakeOff(r.U16(4), r.U8(6), false);
}

void PlayerStatusPackets::OnTakeOffResultWide(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The location is 32 bits wide in this packet, which moves the result from offset 6 to 8.
    TakeOff(r.U32(4), r.U8(8), false);
}

// This packet holds the setting as 32 bits at offset 6, the answer below as one byte at offset 2;
// both end in the same store and message.
void PlayerStatusPackets::OnEquipShownSetting(const uint8_t* p, int n) { SetEquipOpenToOthers(PacketReader(p, n).I32(6)); }
void PlayerStatusPackets::OnEquipShownAnswer(const uint8_t* p, int n) { SetEquipOpenToOthers(PacketReader(p, n).U8(2)); }

// A 32-bit parameter: experience, money and the next levels' experience.
void PlayerStatusPackets::OnLongParam(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Read before the type is known, since all the types here share one signed 32-bit field.
    const int32_t value = r.I32(4);
    switch (r.U16(2)) {
    case 1: return g_session.SetPlayerInfo(Info::Exp, value);
    case 2: return g_session.SetPlayerInfo(Info::JobExp, value);
    case 20:
        // Money changing during a trade ends the user's offer first.
        if (m_context.state.m_exchangeActive) {
            // The flag and the offer are cleared together, before the new amount is stored.
            m_context.state.m_exchangeActive = 0;
            g_session.ClearMyExchangeOffer();
        }
        return g_session.SetPlayerInfo(Info::Money, value);
    case 22: return g_session.SetPlayerInfo(Info::ExpNext, value);
    case 23: return g_session.SetPlayerInfo(Info::JobExpNext, value);
    default: return;
    }
}

// The answer to a statistic raise, or one 8-bit parameter.
void PlayerStatusPackets::OnStatRaiseAnswer(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Cleared before the success byte is tested, so a refused raise does not leave the request
    // pending.
    m_context.state.m_statusReqPending = 0;
    if (r.U8(4) == 0) return;
    const int type = r.U16(2);
    // Narrower than StoreStatusParam, which would also accept the raise costs 32 to 37; in this
    // packet those are ignored.
    if (!(type >= 13 && type <= 18) && !(type >= kFirstCombat && type <= 55)) return;
    StoreStatusParam(type, r.U8(5));
    // Only the six statistics need this refresh; combat values and the job level skip it.
    if (type <= 18) RefreshStatusWindow(m_context.windows);
    if (type == 55) m_context.windows.OpenWindow(window_ids::kJobLevelUpWnd);
}

void PlayerStatusPackets::OnStatusList(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Values and costs alternate byte by byte from offset 4. For i = 2 the value of type 15 is at
    // 8 and the cost of type 34 at 9.
    for (int i = 0; i < 6; ++i) StoreStatusParam(13 + i, r.U8(4 + 2 * i));
    for (int i = 0; i < 6; ++i) StoreStatusParam(32 + i, r.U8(5 + 2 * i));
    g_session.SetPlayerInfo(Info::StatusPoint, r.I16(2));
    // The pairs end at offset 15, and fourteen signed 16-bit values follow, up to offset 43. Their
    // order must match the types: i = 12 is type 53, read at offset 40, and StoreStatusParam sends
    // it to the attack delay.
    for (int i = 0; i < kCombatCount; ++i) StoreStatusParam(kFirstCombat + i, r.I16(16 + 2 * i));
    // Asked for once, after the whole list is stored, so the window does not read a half-updated
    // set.
    RefreshStatusWindow(m_context.windows);
}

void PlayerStatusPackets::OnStatRaiseCost(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int type = r.U16(2);
    // Another type stores nothing, though the window is still refreshed.
    if (type >= 32 && type <= 37) StoreStatusParam(type, r.U8(4));
    RefreshStatusWindow(m_context.windows);
}

void PlayerStatusPackets::OnStatBonus(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const uint32_t type = r.U32(2);
    // Compared while still unsigned, so a huge type is rejected and cannot turn negative in the
    // casts below.
    if (type < 13 || type > 18) return;
    // The statistic and its bonus use the same index, 0 to 5, in two separate fields.
    g_session.SetPlayerInfo(Info::Stat, r.I32(6), int(type) - 13);
    g_session.SetPlayerInfo(Info::StatBonus, r.I32(10), int(type) - 13);
}

// The statistics as five chat lines.
void PlayerStatusPackets::OnStatusLines(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    std::vector<text::FormatArg> values, standard, combat;
    // Again pairs of bytes, now from offset 2: for i = 3 the value is at 8 and the standard one at
    // 9.
    for (int i = 0; i < 6; ++i) {
        values.emplace_back(int(r.U8(2 + 2 * i)));
        standard.emplace_back(int(r.U8(3 + 2 * i)));
    }
    // The two speed values come from offsets 38 and 40, away from the values they are printed
    // with, so the offsets on a line do not simply count up.
    const auto at = [&r](int offset) { return text::FormatArg(int(r.I16(offset))); };
    // Each format is kept beside its arguments; their number and order have to follow the
    // conversions in the text.
    const std::pair<const char*, std::vector<text::FormatArg>> lines[] = {
        {"             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", values},
        {"standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", standard},
        {"    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d",
         {at(14), at(16), at(18), at(20), at(38)}},
        {"itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d",
         {at(22), at(24), at(26), at(28), at(40)}},
        {"hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", {at(30), at(32), at(34)}},
    };
    // The second and fourth lines are drawn in a slightly different cyan.
    for (size_t i = 0; i < std::size(lines); ++i)
        m_context.mode.ShowChatLine(text::CheckedFormat(lines[i].first, lines[i].second), i % 2 ? kOffCyan : kCyan, false);
}

// Every take-off result lets the next request go at once.
void PlayerStatusPackets::TakeOff(uint32_t location, int result, bool resultIsSuccess) {
    // With the clock at 50000 the request time becomes 48000, so a wait of 2000 ms counts as over.
    // This is done before the result is examined, and so for failures too.
    m_context.state.m_unequipReqTime = m_context.clock.NowMs() - kReqDelayMs;
    // Brings the two conventions together: result 0 is a failure from OnTakeOffAnswer and a
    // success from the other two handlers.
    const bool takenOff = resultIsSuccess ? result != 0 : result == 0;
    if (takenOff && location != 0) {
        // Costume places are cleared by a call of their own. A success with location 0 does not
        // get this far and changes nothing.
        if (CSession::IsCostumeLocation(int32_t(location))) g_session.UnequipCostumeItem(int32_t(location));
        else g_session.UnequipItem(int32_t(location));
    } else if (!resultIsSuccess && result == 1) {
        // Shown only for result 1 of the two packets that carry a reason; a failed OnTakeOffAnswer
        // stays silent.
        m_context.mode.ShowMsgLine(1953, kRed, 6, false);
    }
}

void PlayerStatusPackets::OnAmmoEquipped(const uint8_t* packet, int length) {
    g_session.SetAmmoItemIndex(PacketReader(packet, length).I16(2));
    // Back-dated in the same way as in TakeOff, here for the item request time.
    m_context.state.m_itemReqTime = m_context.clock.NowMs() - kReqDelayMs;
}

// Ammunition or arrow failure: its reason's text.
void PlayerStatusPackets::OnAmmoFailure(const uint8_t* packet, int length) {
    switch (PacketReader(packet, length).I16(2)) {
    case 0: return m_context.mode.ShowMsgLine(242, kRed, 0, true);
    case 1: return m_context.mode.ShowMsgLine(243, kPale, 0, true);
    case 2: return m_context.mode.ShowMsgLine(244, kPale, 0, true);
    case 3: {
        static constexpr int kArcherJobs[] = {12, 4035, 4013, 4059, 4101, 4065};
        const int job = g_session.GetDisplayJob();
        // This job gets no text at all for reason 3.
        if (job == 25) return;
        const bool archer = std::find(std::begin(kArcherJobs), std::end(kArcherJobs), job) != std::end(kArcherJobs);
        // The list is tested first, then job 24: job 12 gets 1040, job 24 gets 1175, and a job in
        // neither group, such as 0, gets 245.
        return m_context.mode.ShowMsgLine(archer ? 1040 : job == 24 ? 1175 : 245, kPale, 0, false);
    }
    default: return;
    }
}

void PlayerStatusPackets::OnItemRemoved(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // A running trade is ended before the item leaves the inventory.
    if (m_context.state.m_exchangeActive) {
        m_context.state.m_exchangeActive = 0;
        g_session.ClearMyExchangeOffer();
    }
    g_session.RemoveInventoryItem(r.U16(4), r.I16(6));
    // Set only after the removal, so item moves are not marked ready while the inventory still
    // holds the old count.
    m_context.state.m_itemDropPending = 0;
    m_context.state.m_itemMoveReady = 1;
}

// Time left on a rental item: minutes, or seconds under a minute, and a
// last warning in its final minute.
void PlayerStatusPackets::OnRentalTimeLeft(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const std::string name = ItemName(r.U16(2));
    // The fraction of a minute is dropped: 125 seconds are shown as 2 minutes, 90 as 1, and 59
    // give 0 minutes and so use the text in seconds.
    const uint32_t seconds = r.U32(4), minutes = seconds / 60;
    const std::string line = minutes != 0 ? text::CheckedFormat(m_context.client.MsgStr(1256), {name, minutes})
                                          : text::CheckedFormat(m_context.client.MsgStr(1270), {name, seconds});
    // Brought up once for both lines. Each text is then sent twice, as two different chat
    // messages.
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, line, kCyan, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, line, kCyan, 0);
    // The extra warning goes with 60 to 119 seconds left; under 60 the line in seconds stands
    // alone.
    if (minutes != 1) return;
    const std::string last = text::CheckedFormat(m_context.client.MsgStr(1257), {name});
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, last, kCyan, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, last, kCyan, 0);
}

void PlayerStatusPackets::OnRentalEnded(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    g_session.RemoveInventoryItem(r.I16(2), 1);
    // The name comes from the id in the packet and not from the inventory, so it can still be
    // found after the removal above.
    const std::string line = text::CheckedFormat(m_context.client.MsgStr(1258), {ItemName(r.U16(4))});
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, line, kCyan, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, line, kCyan, 0);
}

void PlayerStatusPackets::SetEquipOpenToOthers(int32_t value) {
    // Stored before the equipment window is told, since that message carries no value.
    g_session.m_equipOpenToOthers = value;
    m_context.mode.ShowMsgLine(value != 0 ? 1359 : 1358, kShownColour, 0, false);
    if (m_context.windows.HasWindow(window_ids::kEquipWnd)) m_context.windows.SendWindowMsg(window_ids::kEquipWnd, kEquipShownMsg);
}

// The first 36 slots are emptied and filled from the packet on; the two
// extra slots only when the packet carries them.
void PlayerStatusPackets::OnShortcutSlots(const uint8_t* packet, int length) {
    // A length of 254 gives 36 slots and 268 gives 38. A cut-off last slot is dropped by the
    // division, and the clamp keeps a longer packet from writing past slot 38.
    const int carried = std::clamp((length - 2) / kSlotBytes, 0, kAllSlots);
    // Both clears run for each packet, whatever its length, and must come before the loop: run
    // after it, they would undo what was just filled.
    g_session.ClearShortcutSlots();
    g_session.ClearExtraShortcutSlots();
    for (int i = 0; i < carried; ++i) {
        // A reader for each slot keeps the offsets below relative to the slot's own seven bytes.
        // Slot 2, for example, starts at byte 16 of the packet.
        const PacketReader r(packet + 2 + kSlotBytes * i, kSlotBytes);
        // Ordinary and extra slots are filled through one array, the extra ones at indexes 36 and
        // 37.
        SHORTCUT_SLOT& slot = g_session.m_shortcutSlots[size_t(i)];
        slot.m_kind = r.U8(0);
        slot.m_id = r.U32(1);
        slot.m_count = r.U16(5);
    }
    // The bar shows the new slots at once.
    if (m_context.windows.HasWindow(window_ids::kShortcutBarWnd)) m_context.windows.SendWindowMsg(window_ids::kShortcutBarWnd, window_msg::kReread);
}

} // namespace game
