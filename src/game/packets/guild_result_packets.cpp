// The guild as the zone server reports it: emblems, member positions,
// disbanding, creation, invitations, alliances and hostility, relations and
// guild money. The guild record changes through its packet functions; this
// file adds the windows, the chat lines and the emblem cache.
#include <string>

#include "actors/player.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "files/emblem_file.h"
#include "files/formats/emblem_res.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kNotice = 0xFFFF00, kMoneyColour = 0x2323FA;
constexpr int kGuildDisplay = 4;
constexpr int kGuildInfoWnd = 59, kGuildManageWnd = 60, kJoinGuildWnd = 70, kAllyGuildWnd = 72,
              kGuildHelperWnd = 212, kCreateGuildWnd = 213, kGuildTipWnd = 214;
constexpr int kRefreshMsg = 60, kJoinGuildMsg = 73, kAllyGuildMsg = 74;
constexpr int kNameField = 24, kLeaveTextField = 40;
constexpr int kEmblemHead = 12;
constexpr int kLeaveText = 367;

constexpr ResultLine kDisbanded[] = {{0, 400, kYellow}, {1, 401, kYellow}, {2, 402, kYellow}};
constexpr ResultLine kCreated[] = {{0, 374, kNotice}, {1, 375, kYellow}, {2, 376, kYellow}, {3, 405, kYellow}};
constexpr ResultLine kInvitation[] = {{0, 378, kRed}, {1, 379, kRed}, {2, 380, kNotice}, {3, 381, kRed},
                                      {4, 2090, kRed}};
constexpr ResultLine kAlliance[] = {{0, 394, kYellow}, {1, 395, kYellow}, {2, 396, kNotice},
                                    {3, 397, kYellow}, {4, 398, kYellow}, {5, 1717, kYellow}};
constexpr ResultLine kHostility[] = {{0, 495, kNotice}, {1, 496, kRed}, {2, 497, kRed}, {3, 1718, kRed}};
constexpr ResultLine kMoney[] = {{2, 685, kMoneyColour}, {3, 686, kMoneyColour}, {4, 694, kMoneyColour}};

} // namespace

void CGameMode::RegisterGuildHandlers() {
    m_pump.On(0x0152, [this](const uint8_t* p, int n) { OnGuildEmblem(p, n); });
    m_pump.On(0x0156, [this](const uint8_t* p, int n) {
        if (!ApplyGuildMemberPositions(g_guildInfo, p, size_t(n))) return;
        for (const int window : {kGuildInfoWnd, kGuildManageWnd})
            if (m_windows.HasWindow(window)) m_windows.SendWindowMsg(window, kRefreshMsg);
    });
    m_pump.On(0x015E, [this](const uint8_t* p, int n) {
        const int32_t result = ApplyGuildDissolved(g_guildInfo, p, size_t(n));
        const ResultLine* row = FindResult(kDisbanded, result);
        if (!row) return;
        if (result == 0) m_windows.CloseWindow(kGuildInfoWnd);
        ShowMsgLine(row->message, row->colour, result == 1 ? 0 : kGuildDisplay, false);
    });
    m_pump.On(0x015F, [this](const uint8_t* p, int n) {
        const std::string text = PacketReader(p, n).Text(2, kLeaveTextField);
        ShowChatLine(text::CheckedFormat(m_client.MsgStr(kLeaveText), {text}), kYellow, false, kGuildDisplay);
    });
    m_pump.On(0x0167, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        const ResultLine* row = FindResult(kCreated, result);
        if (!row) return;
        ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
        if (result == 0)
            for (const int window : {kGuildTipWnd, kCreateGuildWnd, kGuildHelperWnd}) m_windows.CloseWindow(window);
    });
    m_pump.On(0x0169, [this](const uint8_t* p, int n) {
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        if (const ResultLine* row = FindResult(kInvitation, PacketReader(p, n).U8(2)))
            ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
    });
    for (const uint16_t id : {uint16_t(0x016A), uint16_t(0x0171)})
        m_pump.On(id, [this, id](const uint8_t* p, int n) {
            const PacketReader r(p, n);
            const std::string name = r.Text(6, kNameField);
            const int window = id == 0x016A ? kJoinGuildWnd : kAllyGuildWnd;
            m_windows.OpenWindow(window);
            m_windows.SendWindowMsg(window, id == 0x016A ? kJoinGuildMsg : kAllyGuildMsg, r.I32(2),
                                    reinterpret_cast<intptr_t>(name.c_str()));
        });
    m_pump.On(0x0173, [this](const uint8_t* p, int n) {
        if (const ResultLine* row = FindResult(kAlliance, PacketReader(p, n).U8(2)))
            ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
    });
    m_pump.On(0x0181, [this](const uint8_t* p, int n) {
        if (const ResultLine* row = FindResult(kHostility, PacketReader(p, n).U8(2)))
            ShowMsgLine(row->message, row->colour, kGuildDisplay, false);
    });
    // Only while the guild record is loaded (its function checks).
    m_pump.On(0x0184, [](const uint8_t* p, int n) { ApplyGuildRelationRemoved(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x01B8, [this](const uint8_t* p, int n) {
        const int32_t result = ApplyGuildMoneyResult(g_guildInfo, p, size_t(n));
        if (result == 1 && m_windows.HasWindow(kGuildManageWnd))
            m_windows.SendWindowMsg(kGuildManageWnd, kRefreshMsg);
        if (const ResultLine* row = FindResult(kMoney, result)) ShowMsgLine(row->message, row->colour, 0, false);
    });
}

// The emblem goes to the cache under the session's one name builder; a
// name the builder refuses (a server name that makes no plain file name)
// or data longer than the emblem reader takes store nothing.
void CGameMode::OnGuildEmblem(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    if (length < kEmblemHead) return;
    const int32_t guildId = r.I32(4), version = r.I32(8);
    const size_t size = size_t(length - kEmblemHead);
    const std::string name = g_session.MakeEmblemFileName(guildId, version);
    if (size > CEmblemRes::kMaxBytes || !game::IsEmblemFileName(name)) {
        if (!m_refusedEmblemLogged)
            NetLog("a guild emblem was refused: " + std::to_string(size) + " bytes, guild " + std::to_string(guildId) +
                   (name.empty() ? ", no file name" : ""));
        m_refusedEmblemLogged = true;
        return;
    }
    g_session.SaveEmblemFileIn(m_names.WorkingFolder(), packet + kEmblemHead, size, guildId, version);
    if (guildId == 0 || guildId != m_chat.GuildId()) return;
    if (m_world && m_world->m_player) m_world->m_player->SetGuildInfo(guildId, version);
    if (m_windows.HasWindow(kGuildManageWnd)) m_windows.SendWindowMsg(kGuildManageWnd, kRefreshMsg);
}
