// The guild as the zone server reports it: emblems, member positions,
// disbanding, creation, invitations, alliances and hostility, relations and
// guild money. The guild record changes through its packet functions; this
// file adds the windows, the chat lines and the emblem cache.
#include <string>

#include "game/packets/guild_result_packets.h"

#include "actors/player.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "files/emblem_file.h"
#include "files/formats/emblem_res.h"
#include "game/game_chat_neighbours.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kNotice = 0xFFFF00, kMoneyColour = 0x2323FA;
constexpr int kGuildDisplay = 4;
constexpr int kJoinGuildMsg = 73, kAllyGuildMsg = 74;
constexpr int kNameField = 24, kLeaveTextField = 40;
// The emblem's bytes start here, after the guild id at 4 and the version at 8.
constexpr int kEmblemHead = 12;
constexpr int kLeaveText = 367;

// Each row holds a result, its message number and its colour. FindResult gives null for a result
// without a row, and the handlers then show no line.
constexpr ResultLine kDisbanded[] = {{0, 400, kYellow}, {1, 401, kYellow}, {2, 402, kYellow}};
constexpr ResultLine kCreated[] = {{0, 374, kNotice}, {1, 375, kYellow}, {2, 376, kYellow}, {3, 405, kYellow}};
constexpr ResultLine kInvitation[] = {{0, 378, kRed}, {1, 379, kRed}, {2, 380, kNotice}, {3, 381, kRed},
                                      {4, 2090, kRed}};
constexpr ResultLine kAlliance[] = {{0, 394, kYellow}, {1, 395, kYellow}, {2, 396, kNotice},
                                    {3, 397, kYellow}, {4, 398, kYellow}, {5, 1717, kYellow}};
constexpr ResultLine kHostility[] = {{0, 495, kNotice}, {1, 496, kRed}, {2, 497, kRed}, {3, 1718, kRed}};
// Result 1 has no row on purpose of the lookup: OnMoneyResult answers it by refreshing the guild
// page, while 2, 3 and 4 each show a line.
constexpr ResultLine kMoney[] = {{2, 685, kMoneyColour}, {3, 686, kMoneyColour}, {4, 694, kMoneyColour}};

} // namespace

namespace game {

void GuildResultPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<GuildResultPackets> kRoutes[] = {
        {0x0152, &GuildResultPackets::OnGuildEmblem},           // 0x0152
        {0x0156, &GuildResultPackets::OnMemberPositions},       // 0x0156
        {0x015E, &GuildResultPackets::OnDisbandResult},         // 0x015E
        {0x015F, &GuildResultPackets::OnMemberLeft},            // 0x015F
        {0x0167, &GuildResultPackets::OnCreateResult},          // 0x0167
        {0x0169, &GuildResultPackets::OnInvitationResult},      // 0x0169
        {0x016A, &GuildResultPackets::OnJoinInvitation},        // 0x016A
        {0x0171, &GuildResultPackets::OnAllyInvitation},        // 0x0171
        {0x0173, &GuildResultPackets::OnAllianceResult},        // 0x0173
        {0x0181, &GuildResultPackets::OnHostilityResult},       // 0x0181
        {0x0184, &GuildResultPackets::OnRelationRemoved},       // 0x0184
        {0x01B8, &GuildResultPackets::OnMoneyResult},           // 0x01B8
    };
    // As the context is passed and not this object, the handlers keep lasting values in the
    // context, the session or the guild record.
    RegisterRoutes(pump, m_context, kRoutes);
}

void GuildResultPackets::OnMemberPositions(const uint8_t* p, int n) {
    // The windows are refreshed only after the record has taken the new positions, since a refresh
    // before that would have nothing new to draw on.
    if (!ApplyGuildMemberPositions(g_guildInfo, p, size_t(n))) return;
    for (const int window : {window_ids::kGuildWnd, window_ids::kGuildInfoPageWnd})
        if (m_context.windows.HasWindow(window)) m_context.windows.SendWindowMsg(window, window_msg::kRefresh);
}

void GuildResultPackets::OnDisbandResult(const uint8_t* p, int n) {
    // The record handles the packet first and hands back the result, which then picks the line and
    // decides about the window.
    const int32_t result = ApplyGuildDissolved(g_guildInfo, p, size_t(n));
    const ResultLine* row = FindResult(kDisbanded, result);
    if (!row) return;
    // Only result 0 closes the guild window; with 1 or 2 the line is shown and the window stays as
    // it was.
    if (result == 0) m_context.windows.CloseWindow(window_ids::kGuildWnd);
    // Result 1 goes out with display value 0 instead of the guild's, so message 401 is not shown
    // as a guild line.
    m_context.mode.ShowMsgLine(row->message, row->colour, result == 1 ? 0 : kGuildDisplay, false);
}

void GuildResultPackets::OnMemberLeft(const uint8_t* p, int n) {
    // Reads one 40-byte field and puts it into message 367. The guild record is not touched here.
    const std::string text = PacketReader(p, n).Text(2, kLeaveTextField);
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kLeaveText), {text}), kYellow, false,
                                kGuildDisplay);
}

void GuildResultPackets::OnCreateResult(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    const ResultLine* row = FindResult(kCreated, result);
    if (!row) return;
    m_context.mode.ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
    // Creation succeeded, so the windows that belong to it are closed. After 1, 2 or 3 they stay
    // open and only the line appears.
    if (result == 0)
        for (const int window : {window_ids::kGuildTipWnd, window_ids::kCreateGuildWnd, window_ids::kGuildHelperWnd})
            m_context.windows.CloseWindow(window);
}

void GuildResultPackets::OnInvitationResult(const uint8_t* p, int n) {
    // Comes before the lookup, so the chat is asked for even when the result has no row.
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    if (const ResultLine* row = FindResult(kInvitation, PacketReader(p, n).U8(2)))
        m_context.mode.ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
}

void GuildResultPackets::OnJoinInvitation(const uint8_t* p, int n) {
    // Both kinds of invitation share one packet layout, so they differ only in the window opened
    // and the message it is sent.
    OnInvitation(p, n, window_ids::kJoinGuildWnd, kJoinGuildMsg);
}

void GuildResultPackets::OnAllyInvitation(const uint8_t* p, int n) {
    OnInvitation(p, n, window_ids::kAllyGuildWnd, kAllyGuildMsg);
}

void GuildResultPackets::OnInvitation(const uint8_t* p, int n, int window, int message) {
    const PacketReader r(p, n);
    const std::string name = r.Text(6, kNameField);
    // The window has to be open before the message is sent, as the message is what brings it the
    // id and the name.
    m_context.windows.OpenWindow(window);
    // The pointer refers to the local string and is valid only during this call; a window that
    // needs the name later must copy it.
    m_context.windows.SendWindowMsg(window, message, r.I32(2), reinterpret_cast<intptr_t>(name.c_str()));
}

void GuildResultPackets::OnAllianceResult(const uint8_t* p, int n) {
    // Results 0 to 5 have a row, so 2 shows message 396 while 6 shows nothing.
    if (const ResultLine* row = FindResult(kAlliance, PacketReader(p, n).U8(2)))
        m_context.mode.ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
}

void GuildResultPackets::OnHostilityResult(const uint8_t* p, int n) {
    // Works like the alliance result, but its table ends at 3.
    if (const ResultLine* row = FindResult(kHostility, PacketReader(p, n).U8(2)))
        m_context.mode.ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
}

// Only while the guild record is loaded (its function checks).
void GuildResultPackets::OnRelationRemoved(const uint8_t* p, int n) {
    ApplyGuildRelationRemoved(g_guildInfo, p, size_t(n));
}

void GuildResultPackets::OnMoneyResult(const uint8_t* p, int n) {
    const int32_t result = ApplyGuildMoneyResult(g_guildInfo, p, size_t(n));
    // Only result 1 refreshes the page, and only if it is open. Result 2, for example, skips this
    // and shows message 685.
    if (result == 1 && m_context.windows.HasWindow(window_ids::kGuildInfoPageWnd))
        m_context.windows.SendWindowMsg(window_ids::kGuildInfoPageWnd, window_msg::kRefresh);
    if (const ResultLine* row = FindResult(kMoney, result))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, false);
}

// The emblem goes to the cache under the session's one name builder; a
// name the builder refuses (a server name that makes no plain file name)
// or data longer than the emblem reader takes store nothing.
void GuildResultPackets::OnGuildEmblem(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    // Must stand before the size is worked out: a length of 10 would give -2, which as a size_t is
    // enormous. A length of exactly 12 passes with a size of 0.
    if (length < kEmblemHead) return;
    const int32_t guildId = r.I32(4), version = r.I32(8);
    const size_t size = size_t(length - kEmblemHead);
    // The name is built here only to be tested and for the log; SaveEmblemFileIn is given the
    // guild id and version, not this string.
    const std::string name = g_session.MakeEmblemFileName(guildId, version);
    if (size > CEmblemRes::kMaxBytes || !game::IsEmblemFileName(name)) {
        // The flag lives in the shared state, so after the first refusal later ones are dropped
        // without a log line, even those of other guilds.
        if (!m_context.state.m_refusedEmblemLogged)
            NetLog("a guild emblem was refused: " + std::to_string(size) + " bytes, guild " + std::to_string(guildId) +
                   (name.empty() ? ", no file name" : ""));
        m_context.state.m_refusedEmblemLogged = true;
        return;
    }
    // Emblems of other guilds are stored too, which is why this precedes the test for the player's
    // own guild. It also puts the save ahead of the actor being told the new version.
    g_session.SaveEmblemFileIn(m_context.names.WorkingFolder(), packet + kEmblemHead, size, guildId, version);
    // Id 0 is tested by itself because a player without a guild may also have 0, and the two would
    // then count as a match.
    if (guildId == 0 || guildId != m_context.chat.GuildId()) return;
    CWorld* const world = m_context.mode.World();
    if (world && world->m_player) world->m_player->SetGuildInfo(guildId, version);
    if (m_context.windows.HasWindow(window_ids::kGuildInfoPageWnd))
        m_context.windows.SendWindowMsg(window_ids::kGuildInfoPageWnd, window_msg::kRefresh);
}

} // namespace game
