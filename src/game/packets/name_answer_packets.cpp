// Answers to name requests, and the guild lists the guild windows asked
// for: related guilds, expelled members, position names and rights, new
// members. The guild record reads its list packets itself (counting whole
// entries of the packet's length); the handlers here keep the game mode's
// name maps.
#include <string>

#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "session/fixed_text.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

constexpr int kNameBytes = 24;
// The guild record's request flags: the relations, members and positions
// the guild windows asked for in full.
constexpr int kMembersLoaded = 1;
constexpr int kMemberCharId = 6, kMemberName = 82;

} // namespace

void CGameMode::RegisterNameAnswerHandlers() {
    m_pump.On(0x0095, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        OnActorName(r.I32(2), r.Text(6, kNameBytes), nullptr);
    });
    m_pump.On(0x0195, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string titles[3] = {r.Text(30, kNameBytes), r.Text(54, kNameBytes), r.Text(78, kNameBytes)};
        OnActorName(r.I32(2), r.Text(6, kNameBytes), titles);
    });
    m_pump.On(0x0194, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int32_t id = r.I32(2);
        const std::string name = r.Text(6, kNameBytes);
        m_charNameCache[id] = name;
        ClearCharNameReqTime(id);
        CompleteLoginNotice(id, name);
    });
    m_pump.On(0x014C, [](const uint8_t* p, int n) { ApplyGuildRelations(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0185, [](const uint8_t* p, int n) { ApplyGuildRelationAdded(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0163, [](const uint8_t* p, int n) { ApplyGuildBanList(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0166, [](const uint8_t* p, int n) { ApplyGuildPositionNames(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0174, [](const uint8_t* p, int n) { ApplyGuildPositionsChanged(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0160, [](const uint8_t* p, int n) { ApplyGuildPositions(g_guildInfo, p, size_t(n)); });
    // A new member joins the record only while the member list is loaded;
    // the name is then known by its character id too.
    m_pump.On(0x0182, [this](const uint8_t* p, int n) {
        const bool loaded = g_guildInfo.m_requested[kMembersLoaded] != 0;
        if (!ApplyGuildMemberAdded(g_guildInfo, p, size_t(n)) || !loaded) return;
        const PacketReader r(p, n);
        m_charNameCache[r.I32(kMemberCharId)] = r.Text(kMemberName, kNameBytes);
    });
}

// The actor's name, and with 0x0195 its party name, guild name and
// position title; the pet's name goes to the session too.
void CGameMode::OnActorName(int32_t id, const std::string& name, const std::string* titles) {
    m_actorNameCache[id] = name;
    std::array<std::string, 4>& info = m_actorInfoCache[id];
    info[0] = name;
    if (titles)
        for (int i = 0; i < 3; ++i) info[size_t(i) + 1] = titles[i];
    ClearActorInfoReqTime(id);
    if (id == 0 || id != g_session.m_petId) return;
    SetFixedText(g_session.m_petName, name.c_str());
    if (m_windows.HasWindow(window_ids::kPetInfoWnd) && g_session.Windows()) g_session.Windows()->InvalidateWindow(window_ids::kPetInfoWnd);
}
