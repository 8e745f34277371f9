// Answers to name requests, and the guild lists the guild windows asked
// for: related guilds, expelled members, position names and rights, new
// members. The guild record reads its list packets itself (counting whole
// entries of the packet's length); the handlers here keep the game mode's
// name maps.
#include <array>
#include <string>

#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/packets/name_answer_packets.h"

#include "game/game_neighbours.h"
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

namespace game {

void NameAnswerPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<NameAnswerPackets> kRoutes[] = {
        {0x0095, &NameAnswerPackets::OnActorName},              // 0x0095
        {0x0195, &NameAnswerPackets::OnActorNameTitles},        // 0x0195
        {0x0194, &NameAnswerPackets::OnCharName},               // 0x0194
        {0x014C, &NameAnswerPackets::OnGuildRelations},         // 0x014C
        {0x0185, &NameAnswerPackets::OnGuildRelationAdded},     // 0x0185
        {0x0163, &NameAnswerPackets::OnGuildBanList},           // 0x0163
        {0x0166, &NameAnswerPackets::OnGuildPositionNames},     // 0x0166
        {0x0174, &NameAnswerPackets::OnGuildPositionsChanged},  // 0x0174
        {0x0160, &NameAnswerPackets::OnGuildPositions},         // 0x0160
        {0x0182, &NameAnswerPackets::OnGuildMemberAdded},       // 0x0182
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void NameAnswerPackets::OnActorName(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    KeepActorName(r.I32(2), r.Text(6, kNameBytes), nullptr);
}

void NameAnswerPackets::OnActorNameTitles(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const std::string titles[3] = {r.Text(30, kNameBytes), r.Text(54, kNameBytes), r.Text(78, kNameBytes)};
    KeepActorName(r.I32(2), r.Text(6, kNameBytes), titles);
}

void NameAnswerPackets::OnCharName(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t id = r.I32(2);
    const std::string name = r.Text(6, kNameBytes);
    m_context.state.m_charNameCache[id] = name;
    m_context.mode.ClearCharNameReqTime(id);
    m_context.mode.CompleteLoginNotice(id, name);
}

void NameAnswerPackets::OnGuildRelations(const uint8_t* p, int n) { ApplyGuildRelations(g_guildInfo, p, size_t(n)); }

void NameAnswerPackets::OnGuildRelationAdded(const uint8_t* p, int n) {
    ApplyGuildRelationAdded(g_guildInfo, p, size_t(n));
}

void NameAnswerPackets::OnGuildBanList(const uint8_t* p, int n) { ApplyGuildBanList(g_guildInfo, p, size_t(n)); }

void NameAnswerPackets::OnGuildPositionNames(const uint8_t* p, int n) {
    ApplyGuildPositionNames(g_guildInfo, p, size_t(n));
}

void NameAnswerPackets::OnGuildPositionsChanged(const uint8_t* p, int n) {
    ApplyGuildPositionsChanged(g_guildInfo, p, size_t(n));
}

void NameAnswerPackets::OnGuildPositions(const uint8_t* p, int n) { ApplyGuildPositions(g_guildInfo, p, size_t(n)); }

// A new member joins the record only while the member list is loaded; the
// name is then known by its character id too.
void NameAnswerPackets::OnGuildMemberAdded(const uint8_t* p, int n) {
    const bool loaded = g_guildInfo.m_requested[kMembersLoaded] != 0;
    if (!ApplyGuildMemberAdded(g_guildInfo, p, size_t(n)) || !loaded) return;
    const PacketReader r(p, n);
    m_context.state.m_charNameCache[r.I32(kMemberCharId)] = r.Text(kMemberName, kNameBytes);
}

// The actor's name, and with 0x0195 its party name, guild name and
// position title; the pet's name goes to the session too.
void NameAnswerPackets::KeepActorName(int32_t id, const std::string& name, const std::string* titles) {
    m_context.state.m_actorNameCache[id] = name;
    std::array<std::string, 4>& info = m_context.state.m_actorInfoCache[id];
    info[0] = name;
    if (titles)
        for (int i = 0; i < 3; ++i) info[size_t(i) + 1] = titles[i];
    m_context.mode.ClearActorInfoReqTime(id);
    if (id == 0 || id != g_session.m_petId) return;
    SetFixedText(g_session.m_petName, name.c_str());
    if (m_context.windows.HasWindow(window_ids::kPetInfoWnd) && g_session.Windows())
        g_session.Windows()->InvalidateWindow(window_ids::kPetInfoWnd);
}

} // namespace game
