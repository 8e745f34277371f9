// The player's party: the whole member list, one member's update, a member
// leaving and an invitation. The session keeps the members, the party name
// and the leader flag; the minimap stops marking members that are off line
// or on another map.
#include <string>

#include "game/packets/party_packets.h"

#include "actors/game_actor.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "text/word_filter.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

constexpr int kNameBytes = 24, kMapBytes = 16;
constexpr int kListHeader = 28, kEntryBytes = 46;
constexpr int kUiInvitation = 56;
constexpr int kLeftMsg = 84, kLeaveRefusedMsg = 1872, kLeaveRefusedOtherMsg = 1873;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;

std::string MaskedName(std::string name) {
    if (g_badWordFilter.HasBadWord(name.c_str())) g_badWordFilter.MaskBadWords(name);
    return name;
}

// A map name without its three-letter extension: "mill.gat" and
// "mill.rsw" both give "mill."; a name of four characters or fewer stays
// whole.
std::string MapStem(const std::string& name) { return name.size() > 4 ? name.substr(0, name.size() - 3) : name; }

MEMBER_INFO ReadMember(const PacketReader& r, int aidAt, int nameAt, int mapAt, int32_t role, int32_t state) {
    MEMBER_INFO member;
    member.m_isFound = 1;
    member.m_aid = r.I32(aidAt);
    member.m_name = r.Text(nameAt, kNameBytes);
    member.m_mapName = r.Text(mapAt, kMapBytes);
    member.m_role = role;
    member.m_state = state;
    return member;
}

} // namespace

namespace game {

void PartyPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<PartyPackets> kRoutes[] = {
        {0x00FB, &PartyPackets::OnPartyList},                 // 0x00FB
        {0x0104, &PartyPackets::OnMemberUpdate},              // 0x0104
        {0x01E9, &PartyPackets::OnMemberUpdateWithSettings},  // 0x01E9
        {0x0105, &PartyPackets::OnMemberLeft},                // 0x0105
        // The invitation, in its old and its current form (the same layout).
        {0x00FE, &PartyPackets::OnInvitation},                // 0x00FE
        {0x02C6, &PartyPackets::OnInvitation},                // 0x02C6
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void PartyPackets::OnPartyList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.ClearPartyList();
    g_session.m_partyName = MaskedName(r.Text(4, kNameBytes));
    if (n <= kListHeader) return;
    for (int i = 0, count = (n - kListHeader) / kEntryBytes; i < count; ++i) {
        const int at = kListHeader + kEntryBytes * i;
        const MEMBER_INFO member = ReadMember(r, at, at + 4, at + 28, r.U8(at + 44), r.U8(at + 45));
        g_session.AddPartyMember(member);
        if (member.m_aid == g_session.m_aid && member.m_role == 0) g_session.m_isPartyLeader = 1;
    }
    g_session.RefreshPartyListWnd();
}

void PartyPackets::OnMemberUpdate(const uint8_t* p, int n) { OnPartyMember(PacketReader(p, n), false); }

void PartyPackets::OnMemberUpdateWithSettings(const uint8_t* p, int n) { OnPartyMember(PacketReader(p, n), true); }

void PartyPackets::OnMemberLeft(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t aid = r.I32(2);
    const std::string name = r.Text(6, kNameBytes);
    const uint8_t result = r.U8(30);
    if (result == 2 || result == 3) {
        m_context.mode.ShowMsgLine(result == 2 ? kLeaveRefusedMsg : kLeaveRefusedOtherMsg, kRed, 0, true);
        return;
    }
    if (result <= 1) {
        m_context.mode.SendMsg(mode_msg::kPartyUnmark, g_session.GetPartyMemberAidByName(name));
        g_session.RemovePartyMember(name);
    }
    if (name == g_session.GetPlayerName()) {
        g_session.ClearPartyList();
        m_context.mode.ShowMsgLine(kLeftMsg, kYellow, 0, true);
        m_context.windows.CloseWindow(window_ids::kPartySettingWnd);
        m_context.mode.SendMsg(mode_msg::kPartyUnmarkAll);
        if (m_context.windows.HasWindow(window_ids::kMemorialDunWnd))
            m_context.windows.CloseWindow(window_ids::kMemorialDunWnd);
    }
    g_session.RefreshPartyListWnd();
    if (CGameActor* actor = m_context.mode.FindActor(aid)) actor->SetListedFlag(0);
}

void PartyPackets::OnInvitation(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_partyName = MaskedName(r.Text(6, kNameBytes));
    m_context.windows.OpenWindow(window_ids::kJoinPartyWnd);
    m_context.windows.SendWindowMsg(window_ids::kJoinPartyWnd, kUiInvitation, r.I32(2),
                                    reinterpret_cast<intptr_t>(g_session.m_partyName.c_str()));
}

// One member's update (0x0104), or with the party's two settings (0x01E9,
// which also keeps the listed flag of a member in sight).
void PartyPackets::OnPartyMember(const PacketReader& r, bool withSettings) {
    g_session.m_partyName = MaskedName(r.Text(15, kNameBytes));
    const MEMBER_INFO member = ReadMember(r, 2, 39, 63, r.I32(6), r.U8(14));
    CGameActor* const actor = m_context.mode.FindActor(member.m_aid);
    if (member.m_aid != g_session.m_aid) {
        const bool away = member.m_state == 1 || MapStem(member.m_mapName) != MapStem(m_context.mode.WorldName());
        if (away) m_context.mode.SendMsg(mode_msg::kPartyUnmark, member.m_aid);
        if (withSettings && actor) actor->SetListedFlag(away ? 0 : 1);
    } else if (member.m_role == 0) {
        g_session.m_isPartyLeader = 1;
    }
    if (withSettings) {
        g_session.m_partyOptionA = r.U8(79) != 0 ? 1 : 0;
        g_session.m_partyOptionB = r.U8(80) != 0 ? 1 : 0;
    }
    g_session.AddPartyMember(member);
    g_session.RefreshPartyListWnd();
    if (withSettings && actor) actor->SetListedFlag(1);
}

} // namespace game
