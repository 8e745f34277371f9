// The game-data and saved-setting Lua scripts run into the session's Lua
// state at start, in their fixed order: later scripts may redefine what
// earlier ones set, and the saved files override the game data.
#include <initializer_list>
#include <string>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "session/session_navigation.h"
#include "text/language_globals.h"

namespace {

// Game data: under the data folder's script folder, archives first.
bool RunData(CLuaBridge& lua, const char* name) { return lua.LoadFile(name, true, false); }

// Saved or system files: loose, relative to the working folder.
bool RunSaved(CLuaBridge& lua, const char* name) { return lua.LoadFile(name, false, true); }

void RunData(CLuaBridge& lua, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        RunData(lua, name);
}

const char* NaviSuffix(int serverType)
{
    switch (serverType) {
    case 0: return "_krpri";
    case 1: return "_krTir";
    default: return "_krLoc";
    }
}

// Runs the eight navigation scripts of the server type; false when the
// first one does not run (the other seven are then skipped).
bool RunNavigationScripts(CLuaBridge& lua, int serverType)
{
    const std::string suffix = NaviSuffix(serverType);
    const std::string folder = "Lua Files\\Navigation\\";
    if (!RunData(lua, (folder + "Navi_f" + suffix).c_str()))
        return false;
    // The seventh name of the "_krLoc" set is spelt with a small n.
    const char* npcDistance = suffix == "_krLoc" ? "Navi_npcDistance" : "Navi_NpcDistance";
    for (const char* stem : {"Navi_Map", "Navi_Npc", "Navi_Mob", "Navi_Link", "Navi_LinkDistance",
                             npcDistance, "Navi_Scroll"})
        RunData(lua, (folder + stem + suffix).c_str());
    return true;
}

}  // namespace

void CSession::LoadLuaDataFiles() { LoadLuaDataFiles(g_serverType); }

void CSession::LoadLuaDataFiles(int serverType)
{
    CLuaBridge& lua = m_luaBridge;
    if (!lua.IsOpen())
        lua.Open();
    SetSkillLookupBridge(&lua);  // the skill names and costs ask this bridge

    RunData(lua, {"Lua Files\\DataInfo\\ChangeDirectoryList", "Lua Files\\MsgString_KR",
                  "Lua Files\\Common", "Lua Files\\wndInfo", "Lua Files\\HotKey"});
    RunSaved(lua, "SaveData\\UserKeys");
    ResetDefaultHotKeys();
    RunData(lua, {"Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
                  "Lua Files\\DataInfo\\NPCIdentity", "Lua Files\\DataInfo\\jobName_F",
                  "Lua Files\\DataInfo\\jobName", "Lua Files\\DataInfo\\PetInfo",
                  "Lua Files\\DataInfo\\AccessoryId", "Lua Files\\DataInfo\\accName_F",
                  "Lua Files\\DataInfo\\accName", "xofyldas"});

    // Chat windows: the saved layout, else the default one.
    if (!RunSaved(lua, "SaveData\\ChatWndInfo_U") || !lua.IsGlobalTable("ChatSubWnd_1"))
        RunData(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo");
    RunData(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo_F");
    m_canDragWnd = lua.GetGlobalNumber("CanDragWnd") == 1 ? 1 : 0;

    RunData(lua, {"Lua Files\\SkillInfoz\\jobinheritlist", "Lua Files\\SkillInfoz\\SkillID",
                  "Lua Files\\SkillInfoz\\SkillInfoList", "Lua Files\\SkillInfoz\\SkillDescript",
                  "Lua Files\\SkillInfoz\\skilltreeview", "Lua Files\\SkillInfoz\\SkillInfo_F",
                  "Lua Files\\StateIcon\\EFSTIDs", "Lua Files\\StateIcon\\StateIconInfo",
                  "Lua Files\\StateIcon\\StateIconInfo_F", "Lua Files\\StateIcon\\StateIconImgInfo",
                  "lua files\\seekparty\\party_booking_config",
                  "lua files\\seekparty\\party_booking_function"});
    m_mapInfo.LoadMapList(lua);

    RunSaved(lua, "System\\LuaFiles514\\OptionInfo");
    RunData(lua, {"Lua Files\\OptionInfo\\CmdInfo", "Lua Files\\OptionInfo\\OptionInfo_F"});
    RunSaved(lua, "SaveData\\OptionInfo");
    RunData(lua, {"Lua Files\\DataInfo\\SpriteRobeId", "Lua Files\\DataInfo\\SpriteRobeName_F",
                  "Lua Files\\DataInfo\\SpriteRobeName"});

    RunData(lua, {"Lua Files\\SprEditInfo\\2DLayerDir_F", "Lua Files\\SprEditInfo\\BigLayerDir_male",
                  "Lua Files\\SprEditInfo\\BigLayerDir_female",
                  "Lua Files\\SprEditInfo\\SmallLayerDir_male",
                  "Lua Files\\SprEditInfo\\SmallLayerDir_female"});
    if (RunData(lua, "Lua Files\\SprEditInfo\\_New_2DLayerDir_F")) {
        RunData(lua, {"Lua Files\\SprEditInfo\\_New_BigLayerDir_male",
                      "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
                      "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male",
                      "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female"});
        m_useLuaDrawOnTop = 1;
    }

    RunData(lua, {"Lua Files\\DataInfo\\NpcLocationRadius", "Lua Files\\DataInfo\\NpcLocationRadius_F",
                  "Lua Files\\EffectTool\\effectmsgid", "Lua Files\\EffectTool\\effectfunc",
                  "Lua Files\\EffectTool\\EffectToolUtil_ver_2", "Lua Files\\SkillEffectInfo\\EffectID",
                  "Lua Files\\SkillEffectInfo\\ActorState",
                  "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
                  "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
                  "Lua Files\\DataInfo\\DidezMoveMapServiceList",
                  "Lua Files\\DataInfo\\DidezMoveMapServiceList_F"});

    if (RunNavigationScripts(lua, serverType) && Navigation())
        Navigation()->ReadNaviTables(lua);

    RunData(lua, {"Lua Files\\DataInfo\\HelpMsgStr", "Lua Files\\EntryQueue\\EntryQueueList",
                  "Lua Files\\DataInfo\\WeaponTable", "Lua Files\\DataInfo\\WeaponTable_F",
                  "Lua Files\\DataInfo\\JobIdentity", "Lua Files\\DataInfo\\ShadowTable",
                  "Lua Files\\DataInfo\\ShadowTable_F"});
    if (Navigation())
        Navigation()->LoadWorldViewData(lua);
}
