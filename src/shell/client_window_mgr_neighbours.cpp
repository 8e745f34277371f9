/*
 * Answers the window manager's questions from the session, the map property table, the replay
 * manager and the current mode. Everything is looked up at the time of the call, and a missing
 * property table or mode is tolerated.
 */
#include "shell/client_window_mgr_neighbours.h"

#include "data/lua/lua_bridge.h"
#include "data/tables/map_property_mgr.h"
#include "replay/replay_mgr_placeholder.h"
#include "session/session.h"
#include "text/language_globals.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

bool ClientWindowMgrNeighbours::GetWindowInfo(int windowId, int* width, int* height, int* x, int* y) {
    // One argument stands before the ">" and four results after it, matching LuaArg and the LuaOut
    // list; the script must return width, height, x, y in that order.
    return g_session.LuaBridge()->CallByName("GetWindowInfo", "d>dddd", LuaArg(windowId), LuaOut(width), LuaOut(height),
                                             LuaOut(x), LuaOut(y));
}

int32_t ClientWindowMgrNeighbours::CurrentMapProperty(int32_t key) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // Without a property table every key reads as 0.
    return properties ? properties->GetProperty(g_session.m_mapType, key) : 0;
}

bool ClientWindowMgrNeighbours::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }
int ClientWindowMgrNeighbours::ServiceType() { return g_serviceType; }

int ClientWindowMgrNeighbours::GetOptionValue(const char* name, int defaultValue) {
    return g_session.GetOptionValue(name, defaultValue);
}

void ClientWindowMgrNeighbours::SetStoreSearchOpen(bool open) { g_session.m_isStoreSearchOpen = open ? 1 : 0; }

void ClientWindowMgrNeighbours::SendModeMsg(int message, intptr_t a) {
    if (g_modeMgr.m_curMode) g_modeMgr.m_curMode->SendMsg(message, a);
}
