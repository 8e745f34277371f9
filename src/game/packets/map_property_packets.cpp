// The current map's kind and properties, which decide hostility and the
// map's rules; single ground cells the server changes; and the memorial
// dungeon's waiting window.
#include "actors/player.h"
#include "data/tables/map_property_mgr.h"
#include "files/formats/gat_res.h"
#include "game/base_jobs.h"
#include "game/mode_messages.h"
#include "game/packets/map_property_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace {


using game::PacketReader;

// Text colours passed to ShowMsgLine.
constexpr uint32_t kLilac = 0x9B9BFF, kPaleYellow = 0xFFFF64, kMemorialColour = 0x64FFFF;
constexpr int kMemorialRefreshMsg = 60;
constexpr int kArenaNoticeMsg = 855, kNoBattleJobMsg = 2381, kMapProperty20Msg = 1772;
// The three failure lines are indexed by result minus 1, so result 2 shows message 1347. Other
// results have no line here.
constexpr int kMemorialClosedMsg = 1345, kMemorialFailMsgs[] = {1346, 1347, 1348}, kMemorialGoneMsg = 1349;
constexpr int kBattleJob = 4047;
constexpr uint16_t kPropertiesTaken = 0x0447;
// Compared with <= against a counter that goes up after each use, so a count that starts at 0 lets
// three map kind packets through, at 0, 1 and 2.
constexpr int kMaxStatusReapplies = 2;
constexpr int kReducedEffectsMapType = 3;

// The key is looked up for the type held in g_session.m_mapType, so a handler must store the new
// type before it asks. Without a manager a property reads as off.
bool MapProperty(int key) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    return properties && properties->GetProperty(g_session.m_mapType, key) != 0;
}

} // namespace

// The world's map flags: m_mapModeA is the player-kill flag, m_mapModeB the
// free-for-all flag, m_mapModeD the second player-kill flag.
namespace game {

void MapPropertyPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<MapPropertyPackets> kRoutes[] = {
        {0x0199, &MapPropertyPackets::OnMapKindNoticePacket},     // 0x0199
        {0x01D6, &MapPropertyPackets::OnMapKindPacket},           // 0x01D6
        {0x099B, &MapPropertyPackets::OnMapProperties},           // 0x099B
        {0x0192, &MapPropertyPackets::OnCellKind},                // 0x0192
        {0x02CC, &MapPropertyPackets::OnMemorialPriority},        // 0x02CC
        {0x02CE, &MapPropertyPackets::OnMemorialResultPacket},    // 0x02CE
        {0x02D5, &MapPropertyPackets::OnMemorialGone},            // 0x02D5
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void MapPropertyPackets::OnMapKindNoticePacket(const uint8_t* p, int n) {
    OnMapKindNotice(PacketReader(p, n).I16(2));
}

void MapPropertyPackets::OnMapKindPacket(const uint8_t* p, int n) {
    OnMapKind(PacketReader(p, n).I16(2));
}

void MapPropertyPackets::OnCellKind(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    C3dAttr* grid = World() ? World()->m_attr : nullptr;
    const int x = r.I16(2), y = r.I16(4);
    // The coordinates are signed, so both ends are checked before they become an index; a negative
    // x would otherwise land in the row before.
    if (!grid || x < 0 || y < 0 || x >= grid->m_width || y >= grid->m_height) return;
    // Cells lie row by row: on a grid 200 wide, x 5 and y 3 give index 605.
    const size_t index = size_t(y) * size_t(grid->m_width) + size_t(x);
    // A second bound, for a cell array that holds fewer than width times height entries.
    if (index < grid->m_cells.size()) grid->m_cells[index].type = r.I16(6);

}

void MapPropertyPackets::OnMemorialPriority(const uint8_t* p, int n) {
    const int value = PacketReader(p, n).I16(2);
    g_session.m_memorialPriority = value;
    // The window is opened before the sign of the value is looked at, so when it cannot open,
    // neither the closing line nor the state change below happens. The priority is already stored
    // by then.
    if (!m_context.windows.OpenWindow(window_ids::kMemorialDunWnd)) return;
    if (value < 0) {
        m_context.windows.CloseWindow(window_ids::kMemorialDunWnd);
        m_context.mode.ShowMsgLine(kMemorialClosedMsg, kMemorialColour, 0, false);
        return;
    }
    // OnMemorialResult later compares its new state, 1 or 2, with this 0, so the first result
    // after it refreshes the window.
    g_session.m_memorialState = 0;
    m_context.windows.SendWindowMsg(window_ids::kMemorialDunWnd, kMemorialRefreshMsg);

}

void MapPropertyPackets::OnMemorialResultPacket(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    OnMemorialResult(r.I32(2), r.U32(6));

}

void MapPropertyPackets::OnMemorialGone(const uint8_t*, int) {
    // The open window is the condition for everything below: without it the notice is ignored and
    // the connection stays up.
    if (!m_context.windows.HasWindow(window_ids::kMemorialDunWnd)) return;
    m_context.windows.CloseWindow(window_ids::kMemorialDunWnd);
    // The connection is closed before the box waits for the user, so the session is over whatever
    // the answer. The answer only decides whether the mode goes on to the login.
    m_context.connection.Disconnect();
    if (m_context.windows.MessageBox(m_context.client.MsgStr(kMemorialGoneMsg), game::kBoxOk) != game::kAnswerKeepState)
        m_context.mode.SendMsg(mode_msg::kToLogin);

}


void MapPropertyPackets::OnMapKindNotice(int kind) {
    // Back to the default first, so that the kind of an earlier map does not stay. The world flags
    // below are only raised here, not lowered.
    g_session.m_pvpKind = g_session.m_pvpKindDefault;
    if (World()) {
        if (kind == 1 || kind == 5) World()->m_mapModeA = 1;
        if (kind == 2) World()->m_mapModeD = 1;
        if (kind == 3) World()->m_mapModeB = 1, g_session.m_pvpKind = 1;
    }
    if (kind == 4) m_context.mode.ShowMsgLine(kArenaNoticeMsg, kLilac, 0, false);
    // This packet carries no map type, so the lookup uses the type that an earlier packet left in
    // the session.
    if (MapProperty(15)) g_session.m_pvpKind = 1;
    // Kept after the property 15 lookup, which still needs the manager's entries.
    if (m_context.client.ServiceType() != 0) CMapPropertyMgr::Clear();
}

void MapPropertyPackets::OnMapKind(int mapType) {
    g_session.m_pvpKind = g_session.m_pvpKindDefault;
    // Must come before the first MapProperty call below, which would otherwise answer for the
    // previous map.
    g_session.m_mapType = mapType;
    if (World()) {
        // The order of these tests decides the flags: types 5 and 6 take the player-kill flag
        // without asking for property 9, and types 11 and 12 set no flag even if they have it.
        if (mapType == 5 || mapType == 6) {
            World()->m_mapModeA = 1;
        } else if (mapType != 11 && mapType != 12) {
            // Tested before type 19, so a map of type 19 with property 9 becomes free-for-all and
            // does not get the battleground flag.
            if (MapProperty(9) || mapType == 8 || mapType == 18) {
                World()->m_mapModeB = 1;
                g_session.m_pvpKind = 1;
            } else if (mapType == 19) {
                World()->m_battleground = 1;
                World()->m_mapModeA = 1;
            }
        }
    }
    if (MapProperty(15)) g_session.m_pvpKind = 1;
    // Reduced effects: the user's own choice, forced on for map type 3 and
    // for maps of property 15.
    g_session.m_isMinEffect = g_session.m_isMinEffectOption;
    // Only the working value is forced; m_isMinEffectOption keeps the user's choice, which returns
    // with the next map kind packet that does not force it.
    if (mapType == kReducedEffectsMapType || MapProperty(15)) g_session.m_isMinEffect = 1;
    m_context.client.SetReducedEffects(g_session.m_isMinEffect != 0);
    // The count goes up even when there is no player to reapply effects to.
    if (g_session.m_mapNoticeCount <= kMaxStatusReapplies) {
        if (CPlayer* player = World() ? World()->m_player : nullptr) player->ReapplyStatusEffects();
        ++g_session.m_mapNoticeCount;
    }
}

void MapPropertyPackets::OnMapProperties(const uint8_t* packet, int length) {
    CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // The type in the packet is the starting value; ApplyMapPropertyPacket gets its address and
    // can replace it. Without a manager the packet's own type is used.
    int32_t mapType = PacketReader(packet, length).I16(2);
    if (properties) ApplyMapPropertyPacket(*properties, packet, size_t(length), &mapType);
    // Stored after the packet is applied and before the lookups, since MapProperty needs both the
    // new entries and the new type.
    g_session.m_mapType = mapType;
    // Set to 1 or 0 from property 15 alone; unlike the two map kind handlers, this one does not go
    // back to m_pvpKindDefault.
    g_session.m_pvpKind = MapProperty(15) ? 1 : 0;
    g_session.m_mapProperty16 = MapProperty(16) ? 1 : 0;
    g_session.m_mapProperty17 = MapProperty(17) ? 1 : 0;
    g_session.m_mapProperty18 = MapProperty(18) ? 1 : 0;
    if (World()) {
        if (MapProperty(9)) World()->m_mapModeB = 1;
        if (MapProperty(19)) World()->m_battleground = 1;
    }
    if (GetBaseJob(g_session.m_job) == kBattleJob && !MapProperty(41))
        m_context.mode.ShowMsgLine(kNoBattleJobMsg, kPaleYellow, 0, false);
    if (MapProperty(20)) m_context.mode.ShowMsgLine(kMapProperty20Msg, kPaleYellow, 0, false);
    // The reply is the bare packet id, low byte first: 0x0447 goes out as 47 04. It is sent last,
    // once the properties are in place.
    uint8_t reply[2] = {uint8_t(kPropertiesTaken), uint8_t(kPropertiesTaken >> 8)};
    m_context.connection.SendPacket(int(sizeof reply), reply);
}

void MapPropertyPackets::OnMemorialResult(int32_t result, uint32_t time) {
    // Taken before the state is overwritten, because the refresh test at the end compares the two.
    const int oldState = g_session.m_memorialState;
    g_session.m_memorialEnterLimit = time;
    // A time of 0 gives state 2, any other time state 1. Limit and state are stored even when the
    // result is a failure.
    g_session.m_memorialState = time == 0 ? 2 : 1;
    if (result != 0) {
        m_context.windows.CloseWindow(window_ids::kMemorialDunWnd);
        if (result >= 1 && result <= 3) m_context.mode.ShowMsgLine(kMemorialFailMsgs[result - 1], kMemorialColour, 0, false);
        return;
    }
    if (!m_context.windows.OpenWindow(window_ids::kMemorialDunWnd)) return;
    // The refresh is left out only when nothing changed: a second result with time 0 finds state 2
    // again and, with m_memorialFlag clear, sends nothing.
    if (g_session.m_memorialState != oldState || time != 0 || g_session.m_memorialFlag)
        m_context.windows.SendWindowMsg(window_ids::kMemorialDunWnd, kMemorialRefreshMsg);
}

} // namespace game
