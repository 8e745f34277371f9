/*
 * Gives the menu bar its facts and actions by forwarding each call to the session, the guild
 * record, the replay manager, the entry queue, the connection or the window manager. It keeps no
 * state of its own, so an answer holds for the moment of the call. Of these neighbours only the
 * entry queue is tested for null before use.
 */
#include "app/adapters/ui/client_menu_bar_neighbours.h"

#include "data/tables/guild_info.h"
#include "net/qvn_connection.h"
#include "replay/replay_recorder.h"
#include "windows/quest/entry_queue_mgr.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"

bool ClientMenuBarNeighbours::ShowBattleFieldIcon() { return g_session.m_bShowBattleFieldIcon != 0; }
bool ClientMenuBarNeighbours::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }
// What the recording's option bytes let a viewer open.
bool ClientMenuBarNeighbours::ReplayAllows(ReplayPermission which) {
    using P = ReplayPermission;
    // Basic windows and status share one option, so a recording shows both or neither.
    switch (which) {
    case P::BasicWindows:
    case P::Status: return CReplayMgr::Instance().Option(CReplayMgr::kBasicInfoOption);
    case P::Equipment: return CReplayMgr::Instance().Option(CReplayMgr::kEquipOption);
    case P::Items: return CReplayMgr::Instance().Option(CReplayMgr::kItemOption);
    case P::Skills: return CReplayMgr::Instance().Option(CReplayMgr::kSkillOption);
    case P::Party: return CReplayMgr::Instance().Option(CReplayMgr::kPartyOption);
    }
    // A value outside the cases above is refused.
    return false;
}
int ClientMenuBarNeighbours::ReplayRecorderState() { return CReplayMgr::Instance().GetState(); }
int ClientMenuBarNeighbours::GuildId() { return g_guildInfo.m_guildId; }
bool ClientMenuBarNeighbours::EntryQueueStandby() {
    const CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
    // With no queue object the player counts as not waiting.
    return queue && queue->IsWaiting();
}
void ClientMenuBarNeighbours::ResendEntryQueueRequest() {
    if (CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance()) queue->SendStatusQuery();
}
uint32_t ClientMenuBarNeighbours::AccountId() { return static_cast<uint32_t>(g_session.m_aid); }
int ClientMenuBarNeighbours::PacketSize(int packetId) { return CQvnConnection::Instance().GetPacketSize(packetId); }
void ClientMenuBarNeighbours::SendPacket(uint8_t* packet, int length) {
    // The connection takes the length first, the reverse of this interface's order.
    CQvnConnection::Instance().SendPacket(length, packet);
}
UIWindow* ClientMenuBarNeighbours::OpenWindowById(int windowId) { return g_windowMgr.OpenWindowById(windowId); }
UIWindow* ClientMenuBarNeighbours::FindWindowById(int windowId) { return g_windowMgr.FindWindowById(windowId); }
bool ClientMenuBarNeighbours::CloseWindowById(int windowId) { return g_windowMgr.CloseWindowById(windowId); }
void ClientMenuBarNeighbours::ErrorMsg(const char* text, const char* caption, int width, int height) {
    // The box type is 0 here, where the exit windows' yes/no box passes 2, and the box's answer is
    // dropped.
    g_windowMgr.ErrorMsg(text, 0, 0, 0, 0, caption, width, height);
}
