// Why a skill failed (0x0110): a cause, with the skill id and one extra
// value, chooses a chat line; and the star-place notices (0x020E) in the
// notice balloon, some with an effect on the user's character and a sound.
#include <algorithm>
#include <iterator>

#include "actors/player.h"
#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "game/packets/skill_fail_packets.h"

#include "game/game_neighbours.h"
#include "game/game_chat_neighbours.h"
#include "platform/core/clock.h"
#include "game/packets/received_lines.h"
#include "game/game_move_services.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "ui/balloon/ui_balloon_text.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

using game::PacketReader;

constexpr uint32_t kRed = 0x0000FF;
constexpr int kSkillFailDisplay = 10;
// No row of kCauseMsgs goes above this. OnSkillFailure drops larger causes before any lookup, so a
// row for a higher cause needs this raised too.
constexpr int kLastCause = 88;

// Causes that print one message as they stand.
struct CauseMsg {
    // In kCause78Msgs the `cause` field holds the packet's extra value instead of a cause.
    int cause, message;
};
// This table is searched before the ranges and the switch in OnSkillFailure, so a row added here
// for a cause handled there takes its place. The order of rows doesn't matter as long as each
// cause appears once.
constexpr CauseMsg kCauseMsgs[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},
    {24, 1425}, {25, 1864}, {26, 1427}, {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937}, {31, 1433},
    {32, 1434}, {33, 1435}, {34, 1948}, {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450}, {43, 1453},
    {50, 1462}, {51, 1474}, {52, 1475}, {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748},
    {80, 1823}, {81, 1824}, {82, 1825}, {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626},
};
// Cause 78: the extra value names the message.
constexpr CauseMsg kCause78Msgs[] = {
    {4, 1863}, {11, 1691}, {13, 1692}, {14, 1692}, {17, 2557}, {18, 2556},
    {19, 2554}, {20, 2555}, {21, 2561}, {22, 1994},
};
// Cause 0 of the basic skill: the extra value names the message.
constexpr int kBasicSkillMsgs[] = {159, 160, 161, 162, 163, 164, 165, 383};
// For the basic skill, extra 7 prints 383 from the table and then 1304. Extra 8 lies just past the
// eight-entry table, so it prints 1304 alone.
constexpr int kBasicSkill = 1, kEmotionCleared = 1, kSecondLineValue = 7, kSecondLineOnly = 8, kSecondLineMsg = 1304;
constexpr int kSkillNameFailMsg = 1460, kCause10Msg = 285, kOtherSkillMsg = 204;
constexpr int kActorSkillCry = 143, kCrySkillFirst = 2217, kCrySkillLast = 2221;
constexpr int kCryMsgs[] = {735, 736, 737, 738};
constexpr size_t kFormatBytes = 255;

// Scans from the front and returns the first row with the key, or null when there is none. The
// pointer leads into the table passed in, so it lasts as long as that table.
template <size_t N> const CauseMsg* FindRow(const CauseMsg (&rows)[N], int key) {
    const CauseMsg* found = std::find_if(rows, rows + N, [key](const CauseMsg& row) { return row.cause == key; });
    return found == rows + N ? nullptr : found;
}

// Builds a throwaway item record just to ask for its display name; the identified flag is set
// first so that the name can depend on it.
std::string ItemName(int32_t itemId, bool identified) {
    ITEM_INFO item;
    item.SetItemId(itemId);
    item.m_isIdentified = identified ? 1 : 0;
    return item.GetDisplayName();
}

// The star-place notices.
constexpr int kStarEffect = 543, kStarBookEffect = 432;
constexpr int kBalloonWrapBytes = 72, kBalloonFontHeight = 14, kBalloonY = 51;
constexpr uint32_t kBalloonColour = 0xFFC8C8;
constexpr char kStarSound[] = "effect\\T_\xC7\xC7\xB8\xB5.wav";  // the chime
// Each base starts a run of three messages, one for each kind from 0 to 2, so 843 covers 843 to
// 845.
constexpr int kStarMsgBase[] = {837, 840, 843, 846};  // types 0, 1, 10, 11, by kind

} // namespace

namespace game {

void SkillFailPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<SkillFailPackets> kRoutes[] = {
        {0x0110, &SkillFailPackets::OnSkillFailure},       // 0x0110
        {0x020E, &SkillFailPackets::OnStarPlaceNotice},    // 0x020E
    };
    RegisterRoutes(pump, m_context, kRoutes);
}


// A failure line: red, in the skill tabs, the chat window left as it is.
void SkillFailPackets::ShowSkillFailLine(int msgId) { m_context.mode.ShowMsgLine(msgId, kRed, kSkillFailDisplay, false); }

// Tries the fixed table first, then the two runs of consecutive messages, then the switch for
// causes that need formatting, a setting or a side effect. Each cause is handled by just one of
// these.
void SkillFailPackets::OnSkillFailure(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Done before the checks below, so the character's freeze is cleared even by a packet that
    // prints nothing.
    if (CPlayer* player = World() ? World()->m_player : nullptr) player->m_freezeMotion = 0;
    const int skillId = r.U16(2);
    const uint32_t extra = r.U32(4);
    const int cause = r.U8(9);
    if (r.U8(8) != 0 || cause > kLastCause) return;
    // Gates only the general line of cause 0 and the lines of causes 4 and 10; the other causes
    // print whatever the setting.
    const bool showAll = g_session.m_isSkillFailMsg == 1;
    const auto line = [this](const std::string& text) { m_context.mode.ShowChatLine(text, kRed, false, kSkillFailDisplay); };
    if (const CauseMsg* row = FindRow(kCauseMsgs, cause)) return ShowSkillFailLine(row->message);
    // Causes 11 to 16 map to messages 1396 to 1401; cause 13, for example, gives 13 - 11 + 1396 =
    // 1398.
    if (cause >= 11 && cause <= 16) return ShowSkillFailLine(cause - 11 + 1396);
    if (cause >= 17 && cause <= 23) return ShowSkillFailLine(cause - 17 + 1411);
    switch (cause) {
    case 0:
        // Sent for each cause 0, even when no line follows, because the failure lines themselves
        // leave the chat window as it is.
        m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        if (skillId == kBasicSkill) {
            // Extra 1 also goes on to print its own message, 160, from the table.
            if (extra == kEmotionCleared) m_context.state.m_emotionPending = 0;
            if (extra < std::size(kBasicSkillMsgs)) ShowSkillFailLine(kBasicSkillMsgs[extra]);
            if (extra == kSecondLineValue || extra == kSecondLineOnly) ShowSkillFailLine(kSecondLineMsg);
        } else if (skillId == 27) {
            ShowSkillFailLine(214);
        } else if (skillId == 50) {
            ShowSkillFailLine(205);
        } else if (skillId == 52) {
            ShowSkillFailLine(207);
        } else if (showAll) {
            ShowSkillFailLine(kOtherSkillMsg);
        }
        return;
    case 4:
        if (showAll) line(text::CheckedFormat(m_context.client.MsgStr(kSkillNameFailMsg), {GetSkillName(skillId)}));
        return;
    case 10:
        if (skillId >= kCrySkillFirst && skillId <= kCrySkillLast)
            if (CPlayer* player = World() ? World()->m_player : nullptr)
                for (int msg : kCryMsgs) player->SendMsg(nullptr, kActorSkillCry, msg);
        if (showAll) ShowSkillFailLine(kCause10Msg);
        return;
    case 71:
        // The four bytes of `extra` hold two values here: the item id in bytes 6 and 7, and a
        // number in the low half. The mask keeps the id out of that number: 0x01F50003 gives item
        // 501 and number 3.
        return line(text::CheckedFormat(m_context.client.MsgStr(1536), {ItemName(r.U16(6), false), extra & 0xFFFF}));
    case 72: return line(text::CheckedFormat(m_context.client.MsgStr(1538), {ItemName(r.U16(6), true)}));
    case 73:
        // Zero means there is no skill to name, so a fixed message replaces the formatted one.
        if (extra == 0) return ShowSkillFailLine(1560);
        return line(text::CheckedFormat(m_context.client.MsgStr(1559), {GetSkillName(int32_t(extra))}));
    case 74:
        if (extra == 0) return ShowSkillFailLine(1562);
        return line(text::CheckedFormat(m_context.client.MsgStr(1561), {int32_t(extra)}));
    case 78:
        // An extra value without a row prints nothing.
        if (const CauseMsg* row = FindRow(kCause78Msgs, int(extra))) ShowSkillFailLine(row->message);
        return;
    case 85:
        // The comparison is signed, so 0xFFFFFFFF counts as -1 and takes message 2552, as 0 does.
        if (int32_t(extra) > 0)
            return line(game::CutText(text::CheckedFormat(m_context.client.MsgStr(2553), {int32_t(extra)}), kFormatBytes));
        return ShowSkillFailLine(2552);
    // The packet names the message directly: extra 1560 prints message 1560.
    case 86: return ShowSkillFailLine(int(extra));
    default: return;  // causes without a line
    }
}

// The switch only chooses text, effect and sound; they are applied together afterwards. The effect
// and sound don't depend on the balloon, so they still play when it is null.
void SkillFailPackets::OnStarPlaceNotice(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Renewed before the type is looked at, so an unknown type also restarts the balloon's time.
    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs();
    UITransBalloonText* balloon = NoticeBalloon(m_context);
    const int kind = r.U8(30), type = r.U8(31);
    const uint32_t number = r.U32(26);
    std::string name = r.Text(2, 24);
    // For types 10 and 11 an empty name is replaced by the name of the job that `number` gives.
    if ((type == 10 || type == 11) && name.empty()) name = g_session.GetJobName(int(number));
    const std::string player = g_session.GetPlayerName();
    std::string text;
    bool textSet = true;
    int effect = 0;
    bool sound = false;
    switch (type) {
    case 0: case 1: case 10: case 11: {
        const int row = type == 0 ? 0 : type == 1 ? 1 : type == 10 ? 2 : 3;
        // A kind above 2 names no message: the balloon keeps its text.
        if (kind > 2) {
            textSet = false;
            break;
        }
        // Type 10 with kind 2 gives 843 + 2 = message 845.
        text = text::CheckedFormat(m_context.client.MsgStr(kStarMsgBase[row] + kind), {player, name});
        if (type == 1 || type == 11) effect = kStarEffect, sound = true;
        break;
    }
    case 20:
        // Here `kind` is a number shown in the text, so the limit of 2 doesn't apply.
        text = text::CheckedFormat(m_context.client.MsgStr(927), {name, kind});
        effect = kStarEffect;
        break;
    case 21:
        text = text::CheckedFormat(m_context.client.MsgStr(1190), {name});
        effect = kStarEffect;
        break;
    case 22:
        text = text::CheckedFormat(m_context.client.MsgStr(1265), {ItemName(int32_t(number), true)});
        effect = kStarEffect;
        break;
    case 30:
        text = m_context.client.MsgStr(1033);
        effect = kStarBookEffect;
        break;
    case 40: text = text::CheckedFormat("Target HP : %d", {int32_t(number)}); break;
    default: textSet = false; break;
    }
    CPlayer* self = World() ? World()->m_player : nullptr;
    if (effect != 0 && self) self->LaunchEffect(effect, 0, 0, 0, 0);
    if (sound) shell::Need<game::IGameMoveServices>().PlayWave(kStarSound, 0, -250, 0, 250, 40, 1.0f);
    if (!balloon) return;
    if (textSet) balloon->SetText(text.c_str(), kBalloonWrapBytes);
    balloon->SetFontHeight(kBalloonFontHeight);
    // Centres the balloon across the screen: at width 1024 the middle is 192 + 320 = 512, and a
    // balloon 200 wide starts at 412. The width is read after the text and font height are set, so
    // a change they make to it counts.
    balloon->Move((m_context.names.ScreenWidth() - 640) / 2 + 320 - balloon->m_w / 2, kBalloonY);
    balloon->m_textColor = kBalloonColour;
    balloon->m_shadowColor = 0;
}

} // namespace game
