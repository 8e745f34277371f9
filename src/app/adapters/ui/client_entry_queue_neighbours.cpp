/*
 * Gives the entry queue its surroundings: windows and message boxes, the chat, sound, the server
 * connection, and facts about the map, party and guild. Requests go straight to the global objects
 * and facts are read afresh on each call, so nothing here needs refreshing when the party or map
 * changes. Where the map properties, game mode or window services are absent, the query returns
 * false or 0.
 */
#include "app/adapters/ui/client_entry_queue_neighbours.h"

#include "data/tables/guild_info.h"
#include "data/tables/map_property_mgr.h"
#include "data/tables/table_neighbours.h"
#include "game/game_mode.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"

namespace {

// The caption of the queue's boxes ("메시지").
constexpr const char* kBoxCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";
constexpr int kPlainBox = 0, kYesNoBox = 2, kBoxWidth = 280, kBoxHeight = 120;
constexpr int kRefusesApplyProperty = 19, kReapplyWaitStatus = 668;

} // namespace

UIWindow* ClientEntryQueueNeighbours::OpenWindow(int windowId) { return g_windowMgr.OpenWindowById(windowId); }
UIWindow* ClientEntryQueueNeighbours::FindWindow(int windowId) { return g_windowMgr.FindWindowById(windowId); }
bool ClientEntryQueueNeighbours::CloseWindow(int windowId) { return g_windowMgr.CloseWindowById(windowId); }

void ClientEntryQueueNeighbours::ErrorBox(const std::string& text) {
    g_windowMgr.ErrorMsg(text.c_str(), kPlainBox, 0, 0, 0, kBoxCaption, kBoxWidth, kBoxHeight);
}

// Waits for the box's answer and compares it with kAnswerYes, so any other result counts as a no.
bool ClientEntryQueueNeighbours::AskYesNo(const std::string& text) {
    return g_windowMgr.ErrorMsg(text.c_str(), kYesNoBox, 0, 0, 0, kBoxCaption, kBoxWidth, kBoxHeight) ==
           UIWindowMgr::kAnswerYes;
}

void ClientEntryQueueNeighbours::ChatLine(const std::string& text, uint32_t colour) {
    // The message carries the address of the caller's text, not a copy; a receiver that keeps the
    // line must copy it before this call returns.
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), intptr_t(colour));
}

void ClientEntryQueueNeighbours::PlayWave(const char* name) {
    shell::Need<IWavePlayer>().PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
}

int ClientEntryQueueNeighbours::PacketSize(int packetId) { return CQvnConnection::Instance().GetPacketSize(packetId); }
void ClientEntryQueueNeighbours::SendPacket(uint8_t* packet, int length) {
    // The connection takes the length first, the reverse of this method's parameters.
    CQvnConnection::Instance().SendPacket(length, packet);
}

bool ClientEntryQueueNeighbours::MapRefusesApply() {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // Any non-zero value of the property refuses the application; without a property manager the
    // map is taken to allow it.
    return properties && properties->GetProperty(g_session.m_mapType, kRefusesApplyProperty) != 0;
}

bool ClientEntryQueueNeighbours::ReapplyWaitRunning() {
    // The cast is unchecked and relies on GetGameMode returning a CGameMode or null. Null means no
    // wait is running.
    const auto* mode = static_cast<const CGameMode*>(g_modeMgr.GetGameMode());
    return mode && mode->HasStatusId(kReapplyWaitStatus);
}

int ClientEntryQueueNeighbours::PartyMemberCount() { return g_session.GetPartyMemberCount(); }

int ClientEntryQueueNeighbours::OnlinePartyMemberCount() {
    int online = 0;
    // A state of 0 means online, and each match adds 1: states 0, 1, 0 give 2.
    for (const MEMBER_INFO& member : g_session.m_partyList) online += member.m_state == 0;
    return online;
}

bool ClientEntryQueueNeighbours::IsPartyLeader() { return g_session.m_isPartyLeader != 0; }
int32_t ClientEntryQueueNeighbours::GuildId() { return g_guildInfo.m_guildId; }
bool ClientEntryQueueNeighbours::IsGuildMaster() { return g_guildInfo.m_isMaster != 0; }
int ClientEntryQueueNeighbours::GuildMemberCount() { return g_guildInfo.m_memberCount; }

uint32_t ClientEntryQueueNeighbours::NowMs() {
    IWindowServices* services = GetWindowServices();
    // A result of 0 can mean that there are no window services, so it is not proof of a real clock
    // reading.
    return services ? services->NowMs() : 0;
}
