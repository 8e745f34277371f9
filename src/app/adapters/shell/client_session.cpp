/*
 * Connects start-up, shut-down and the window to the global session, to thirteen singleton
 * managers and to the replay state. SessionInit gives the session its program folder and
 * SessionStartUp then fills its tables. Each manager goes through the same stages, picked by a
 * Manager value: create, load its table if it has one, and destroy. The order among managers is
 * the caller's affair, since each call here handles just one. A new Manager value needs a case in
 * the create, exists and destroy switches, and one in the load switch if it has a table.
 */
#include "app/adapters/shell/client_session.h"

#include "data/items/item_tables.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "data/tables/champion_monster_mgr.h"
#include "data/tables/clan_info_mgr.h"
#include "data/tables/map_property_mgr.h"
#include "data/tables/quest_mgr.h"
#include "data/tables/sprite_data_info_mgr.h"
#include "data/tables/town_info_mgr.h"
#include "data/tables/ui_resource_mgr.h"
#include "effects/effect_mgr.h"
#include "effects/particles/effect_memory.h"
#include "game/time_scheduler.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/core/fs.h"
#include "platform/core/log.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "app/clientinfo/client_info.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "windows/quest/cooltimer.h"
#include "windows/quest/entry_queue_mgr.h"

// Passes the session the executable's folder with its trailing slash: "/games/client/run" gives
// "/games/client/". A path without a slash gives an empty string, because rfind returns npos and
// npos + 1 wraps to 0.
void ClientSession::SessionInit() {
    std::string exe = platform::ExecutablePath();
    g_session.Reset(exe.substr(0, exe.rfind('/') + 1));
}

// The session loads every start-up table itself, in its fixed order (the
// message texts, forbidden words and item names among them).
void ClientSession::SessionStartUp() { g_session.Init(); }

// The default passed to GetOptionValue, -2147483647, marks an option that was not saved, so 0 and
// ordinary negative positions still count as saved. The axes are judged separately: with X saved
// as 100 and no Y, hasSavedX is true, hasSavedY is false and savedY still holds the marker, so
// test the flags before using the values.
WindowPlacement ClientSession::SavedWindowPlacement() {
    WindowPlacement p;
    const int unset = -0x7fffffff;
    p.savedX = g_session.GetOptionValue("Window_XPos", unset);
    p.savedY = g_session.GetOptionValue("Window_YPos", unset);
    p.hasSavedX = p.savedX != unset;
    p.hasSavedY = p.savedY != unset;
    return p;
}

bool ClientSession::IsMouseExclusive() { return g_session.m_isMouseExclusive; }
void ClientSession::LoadMapInfoTable() { g_session.LoadMapInfoTable(); }
void ClientSession::SaveOptionFile() {
    // The options are written first, so a failure to save the chat windows does not hold them
    // back; that failure is logged and not returned to the caller.
    g_session.SaveOptionFile();
    // The chat tabs and separate chat windows, as the player left them.
    if (!SaveChatWndInfo(g_session.m_canDragWnd != 0))
        platform::LogLine("chat windows not saved: SaveData/ChatWndInfo_U.lua could not be written; the old file is kept");
}
bool ClientSession::IsLetterKeyShortcutOn() { return g_session.m_isLetterKeyShortcutOn; }
bool ClientSession::IsShortcutPaused() { return g_session.m_isLetterKeyShortcutPaused; }
int ClientSession::ServiceType() { return g_serviceType; }

// Returns what the chosen singleton's CreateInstance reports. The switch has no default, which
// lets compilers warn about an enumerator without a case; a value that matches none falls through
// to false.
bool ClientManagers::CreateManager(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: return CReassemblyPacketMgr::CreateInstance();
    case Manager::Effect: return CEffectMgr::CreateInstance();
    case Manager::EffectMemory: return CEffectMemoryMgr::CreateInstance();
    case Manager::EntryQueue: return CEntryQueueMgr::CreateInstance();
    case Manager::TimeScheduler: return CTimeScheduler::CreateInstance();
    case Manager::Cooltimer: return CCooltimerMgr::CreateInstance();
    case Manager::UIResource: return CUIResourceMgr::CreateInstance();
    case Manager::TownInfo: return CTownInfoMgr::CreateInstance();
    case Manager::Quest: return CQuestMgr::CreateInstance();
    case Manager::ClanInfo: return CClanInfoMgr::CreateInstance();
    case Manager::ChampionMonster: return CChampionMonsterMgr::CreateInstance();
    case Manager::SpriteDataInfo: return CSpriteDataInfoMgr::CreateInstance();
    case Manager::MapProperty: return CMapPropertyMgr::CreateInstance();
    }
    return false;
}

// Asks for the instance pointer and compares it with null, so the check itself does not go through
// CreateInstance.
bool ClientManagers::ManagerExists(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: return CReassemblyPacketMgr::GetInstance() != nullptr;
    case Manager::Effect: return CEffectMgr::GetInstance() != nullptr;
    case Manager::EffectMemory: return CEffectMemoryMgr::GetInstance() != nullptr;
    case Manager::EntryQueue: return CEntryQueueMgr::GetInstance() != nullptr;
    case Manager::TimeScheduler: return CTimeScheduler::GetInstance() != nullptr;
    case Manager::Cooltimer: return CCooltimerMgr::GetInstance() != nullptr;
    case Manager::UIResource: return CUIResourceMgr::GetInstance() != nullptr;
    case Manager::TownInfo: return CTownInfoMgr::GetInstance() != nullptr;
    case Manager::Quest: return CQuestMgr::GetInstance() != nullptr;
    case Manager::ClanInfo: return CClanInfoMgr::GetInstance() != nullptr;
    case Manager::ChampionMonster: return CChampionMonsterMgr::GetInstance() != nullptr;
    case Manager::SpriteDataInfo: return CSpriteDataInfoMgr::GetInstance() != nullptr;
    case Manager::MapProperty: return CMapPropertyMgr::GetInstance() != nullptr;
    }
    return false;
}

// The tables that follow creation: towns, champion monsters and frame
// counts from their files, the quests from the Lua data.
bool ClientManagers::LoadManagerTable(Manager m) {
    // Managers without a case have no table to load here and count as loaded, hence true by
    // default. The town, champion monster and sprite data cases use the instance directly, so
    // CreateManager must have succeeded for them first; the quest case tests its instance and
    // returns false when there is none.
    switch (m) {
    case Manager::TownInfo: return CTownInfoMgr::GetInstance()->Init();
    case Manager::Quest: return CQuestMgr::GetInstance() && CQuestMgr::GetInstance()->setQuestLuaData() != 0;
    case Manager::ChampionMonster: return CChampionMonsterMgr::GetInstance()->Init();
    case Manager::SpriteDataInfo: return CSpriteDataInfoMgr::GetInstance()->Init();
    default: return true;
    }
}

// After this, pointers obtained earlier from the manager's GetInstance must not be used. Destroy a
// manager after the code that still relies on it has finished.
void ClientManagers::DestroyManager(Manager m) {
    switch (m) {
    case Manager::ReassemblyPacket: CReassemblyPacketMgr::DestroyInstance(); break;
    case Manager::Effect: CEffectMgr::DestroyInstance(); break;
    case Manager::EffectMemory: CEffectMemoryMgr::DestroyInstance(); break;
    case Manager::EntryQueue: CEntryQueueMgr::DestroyInstance(); break;
    case Manager::TimeScheduler: CTimeScheduler::DestroyInstance(); break;
    case Manager::Cooltimer: CCooltimerMgr::DestroyInstance(); break;
    case Manager::UIResource: CUIResourceMgr::DestroyInstance(); break;
    case Manager::TownInfo: CTownInfoMgr::DestroyInstance(); break;
    case Manager::Quest: CQuestMgr::DestroyInstance(); break;
    case Manager::ClanInfo: CClanInfoMgr::DestroyInstance(); break;
    case Manager::ChampionMonster: CChampionMonsterMgr::DestroyInstance(); break;
    case Manager::SpriteDataInfo: CSpriteDataInfoMgr::DestroyInstance(); break;
    case Manager::MapProperty: CMapPropertyMgr::DestroyInstance(); break;
    }
}

void ClientReplay::SetReplayState(int state) { CReplayMgr::Instance().SetState(state); }
