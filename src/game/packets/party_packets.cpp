// The player's party: the whole member list, one member's update, a member
// leaving and an invitation. The session keeps the members, the party name
// and the leader flag; the minimap stops marking members that are off line
// or on another map.
#include <string>

#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "text/word_filter.h"

namespace {

using game::PacketReader;

constexpr int kNameBytes = 24, kMapBytes = 16;
constexpr int kListHeader = 28, kEntryBytes = 46;
constexpr int kModeUnmarkMember = 64, kModeUnmarkAll = 65;
constexpr int kPartySettingWnd = 53, kInvitationWnd = 35, kMemorialDunWnd = 137;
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

void CGameMode::RegisterPartyHandlers() {
    m_pump.On(0x00FB, [](const uint8_t* p, int n) {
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
    });
    m_pump.On(0x0104, [this](const uint8_t* p, int n) { OnPartyMember(PacketReader(p, n), false); });
    m_pump.On(0x01E9, [this](const uint8_t* p, int n) { OnPartyMember(PacketReader(p, n), true); });
    m_pump.On(0x0105, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int32_t aid = r.I32(2);
        const std::string name = r.Text(6, kNameBytes);
        const uint8_t result = r.U8(30);
        if (result == 2 || result == 3) {
            ShowMsgLine(result == 2 ? kLeaveRefusedMsg : kLeaveRefusedOtherMsg, kRed, 0, true);
            return;
        }
        if (result <= 1) {
            SendMsg(kModeUnmarkMember, g_session.GetPartyMemberAidByName(name));
            g_session.RemovePartyMember(name);
        }
        if (name == g_session.GetPlayerName()) {
            g_session.ClearPartyList();
            ShowMsgLine(kLeftMsg, kYellow, 0, true);
            m_windows.CloseWindow(kPartySettingWnd);
            SendMsg(kModeUnmarkAll);
            if (m_windows.HasWindow(kMemorialDunWnd)) m_windows.CloseWindow(kMemorialDunWnd);
        }
        g_session.RefreshPartyListWnd();
        if (CGameActor* actor = FindActor(aid)) actor->SetListedFlag(0);
    });
    // The invitation, in its old and its current form (the same layout).
    for (const uint16_t id : {uint16_t(0x00FE), uint16_t(0x02C6)})
        m_pump.On(id, [this](const uint8_t* p, int n) {
            const PacketReader r(p, n);
            g_session.m_partyName = MaskedName(r.Text(6, kNameBytes));
            m_windows.OpenWindow(kInvitationWnd);
            m_windows.SendWindowMsg(kInvitationWnd, kUiInvitation, r.I32(2),
                                    reinterpret_cast<intptr_t>(g_session.m_partyName.c_str()));
        });
}

// One member's update (0x0104), or with the party's two settings (0x01E9,
// which also keeps the listed flag of a member in sight).
void CGameMode::OnPartyMember(const PacketReader& r, bool withSettings) {
    g_session.m_partyName = MaskedName(r.Text(15, kNameBytes));
    const MEMBER_INFO member = ReadMember(r, 2, 39, 63, r.I32(6), r.U8(14));
    CGameActor* const actor = FindActor(member.m_aid);
    if (member.m_aid != g_session.m_aid) {
        const bool away = member.m_state == 1 || MapStem(member.m_mapName) != MapStem(m_worldName);
        if (away) SendMsg(kModeUnmarkMember, member.m_aid);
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
