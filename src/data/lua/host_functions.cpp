/*
 * Gives Lua scripts a way into the client: RegisterHostFunctions puts C functions into the script
 * state's global table, and a typical one turns its stack arguments into plain values, finds the
 * neighbour interface it needs and passes the values on. Badly typed arguments and absent
 * neighbours raise Lua errors, while well-typed values outside the accepted ranges are mostly
 * dropped without a word. RGB only computes, and the file-moving function works on the disk after
 * checking its paths as text.
 */
#include "data/lua/host_functions.h"

#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <vector>

#include "data/lua/entry_queue_info.h"
#include "data/lua/lua_call_values.h"
#include "data/lua/neighbours.h"
#include "data/lua/saved_file_capture.h"
#include "data/lua/saved_file_writer.h"
#include "data/lua/skill_info.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "files/loose_path.h"
#include "game/mode_messages.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"
#include "platform/core/project_rand.h"

// Every function reads all its arguments with the luaL_check* functions
// before it makes any C++ object: a bad argument raises a Lua error, which
// unwinds past this frame without running destructors. The neighbour a
// function writes to is looked up first as well: a missing one is a Lua
// error that names it.

namespace {

// A missing neighbour stops the script, not the client: the script gets a
// Lua error that names the neighbour, and the bridge reports it like any
// other script fault.
template <class N>
N& NeighbourFor(lua_State* L)
{
    // luaL_error does not return, so Need is reached only when the neighbour is installed.
    if (!shell::Has<N>())
        luaL_error(L, "no %s installed", N::kRole);
    return shell::Need<N>();
}

// luaL_checknumber also accepts a string that reads as a number, so "12" and 12 are equally good
// arguments.
int32_t CheckInt(lua_State* L, int pos) { return TruncToInt32(luaL_checknumber(L, pos)); }
// The pointer belongs to Lua and stays good while the argument is on the stack, which covers the
// whole call. Callers that use it as a C string stop at the first zero byte.
const char* CheckText(lua_State* L, int pos) { return luaL_checklstring(L, pos, nullptr); }

int TraceValue(lua_State* L)
{
    const char* text = CheckText(L, 1);
    NeighbourFor<IDataDialogs>(L).MessageBox("Lua error", text);
    return 0;
}

int c_GetMsgString(lua_State* L)
{
    const int32_t id = CheckInt(L, 1);
    IDataText& messages = NeighbourFor<IDataText>(L);
    // A negative id gives an empty text without asking the message table, though the neighbour
    // must still be installed.
    const std::string text = id < 0 ? std::string() : messages.MsgStr(id);
    lua_pushstring(L, text.c_str());
    return 1;
}

int SetSubChatWndList(lua_State* L)
{
    const char* state = CheckText(L, 1);
    const char* name = CheckText(L, 2);
    const int32_t x = CheckInt(L, 3);
    const int32_t y = CheckInt(L, 4);
    const int32_t width = CheckInt(L, 5);
    const int32_t height = CheckInt(L, 6);
    const int32_t index = AddSubChatWnd(state, name, x, y, width, height);
    // With no values returned, the script sees nil in place of an index.
    if (index < 0)
        return 0;
    lua_pushnumber(L, index);
    return 1;
}

int SetSubChatWndOptionFn(lua_State* L)
{
    const char* state = CheckText(L, 1);
    const int32_t index = CheckInt(L, 2);
    const int32_t position = CheckInt(L, 3);
    const int32_t value = CheckInt(L, 4);
    SetSubChatWndOption(state, index, position, value != 0);
    return 0;
}

int c_ReqEmotion(lua_State* L)
{
    int32_t n = CheckInt(L, 1);
    // Two ids stand for a group and are replaced by a drawn member: 58 gains the remainder by 6,
    // 81 the remainder by 7. A draw of 9 turns 58 into 61.
    if (n == 58)
        n = 58 + qv::Rand() % 6;
    else if (n == 81)
        n = 81 + qv::Rand() % 7;
    // A negative number sends nothing and needs no neighbour, but is still returned below.
    if (n >= 0)
        NeighbourFor<IModeRequests>(L).SendModeMessage(mode_msg::kEmotion, n, 0, 0, 0);
    // The script gets the number after the draw, so it can tell which member was sent.
    lua_pushnumber(L, n);
    return 1;
}

int c_SetCmdOnOffList(lua_State* L)
{
    const char* word = CheckText(L, 1);
    const int32_t value = CheckInt(L, 2);
    IGameModeData& gameMode = NeighbourFor<IGameModeData>(L);
    // An empty word is ignored, but only after the neighbour lookup, so an absent neighbour is
    // reported either way.
    if (*word)
        gameMode.SetCmdOnOffValue(word, value);
    return 0;
}

int c_GetCmdOnOffValue(lua_State* L)
{
    const char* word = CheckText(L, 1);
    const int value = NeighbourFor<IGameModeData>(L).GetCmdOnOffValue(word);
    lua_pushnumber(L, value);
    return 1;
}

int c_AddSkillList(lua_State* L)
{
    int32_t list = CheckInt(L, 1);
    const int32_t skillId = CheckInt(L, 2);
    const char* name = CheckText(L, 3);
    const int32_t a = CheckInt(L, 4);
    const int32_t b = CheckInt(L, 5);
    const int32_t c = CheckInt(L, 6);
    ISkillLists& lists = NeighbourFor<ISkillLists>(L);
    if (!*name || a == -1 || b == -1)
        return 0;
    // These id ranges override the script's list, and do so before the range check: skill 2000
    // with list 7 is accepted into list 2, while skill 2533 with list 7 is dropped.
    if ((skillId >= 2000 && skillId <= 2532) || (skillId >= 5000 && skillId <= 5300))
        list = 2;
    if (list < 0 || list > 2)
        return 0;  // the session keeps three skill-tree lists
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = skillId;
    // The name points into a Lua string that may be collected after this call, so the raw pointer
    // is not what the record gets.
    skill.m_name = KeepSkillName(name);
    skill.m_treePosition = a;
    skill.m_maxLevel = b;
    skill.m_scriptValue = c;
    lists.AddSkill(list, skill);
    return 0;
}

int c_AddNeedSkillList(lua_State* L)
{
    const int32_t skillId = CheckInt(L, 1);
    const int32_t needId = CheckInt(L, 2);
    const int32_t needLevel = CheckInt(L, 3);
    ISkillLists& lists = NeighbourFor<ISkillLists>(L);
    if (skillId == -1 || needId == -1 || needLevel == -1)
        return 0;
    // The skill must already have been added with c_AddSkillList; a requirement for an unknown or
    // invalid skill is dropped. Repeating a call appends the same pair again.
    SKILL_INFO* skill = lists.FindSkill(skillId);
    if (skill && skill->m_isValid)
        skill->m_needSkills.emplace_back(needId, needLevel);
    return 0;
}

int RGB(lua_State* L)
{
    const uint32_t r = static_cast<uint32_t>(CheckInt(L, 1)) & 0xFF;
    const uint32_t g = static_cast<uint32_t>(CheckInt(L, 2)) & 0xFF;
    const uint32_t b = static_cast<uint32_t>(CheckInt(L, 3)) & 0xFF;
    // Red is the lowest byte: (255, 128, 0) gives 255 + 256 * 128 = 33023. The masks above keep
    // the low eight bits, so 256 counts as 0.
    lua_pushnumber(L, r + 256 * g + 65536 * b);
    return 1;
}

int c_ChangeDirectoryOfDatas(lua_State* L)
{
    const char* file = CheckText(L, 1);
    const char* oldFolder = CheckText(L, 2);
    const char* newFolder = CheckText(L, 3);
    ChangeDirectoryOfData(file, oldFolder, newFolder);
    return 0;
}

// How many numbers (or a text) each effect parameter takes. -1: unknown
// parameter, ignored.
using EffectTable = EffectParamTable;

int EffectValueCount(EffectTable table, int parameter, bool* isText)
{
    *isText = false;
    if (parameter == 0)
        return 0;  // re-apply the parameters
    // A parameter number has meaning only together with its table: 8 takes two values for Emitter,
    // one for Sign, and is unknown to Base.
    switch (table) {
    case EffectTable::Emitter:
        if (parameter >= 1 && parameter <= 5)
            return 3;
        if (parameter == 6)
            return 4;
        if (parameter >= 7 && parameter <= 9)
            return 2;
        if (parameter == 10) {
            *isText = true;
            return 1;
        }
        if ((parameter >= 11 && parameter <= 14) || parameter == 43)
            return 1;
        return -1;
    case EffectTable::Base:
        return parameter >= 16 && parameter <= 42 ? 1 : -1;
    case EffectTable::Sign:
        if (parameter == 8 || parameter == 11)
            return 1;
        if (parameter == 44)
            return 3;
        return -1;
    }
    return -1;
}

// Reads (n, parameter, values...) from firstArg on and hands them over.
int SetEffectInfo(lua_State* L, EffectTable table, int effectId, int firstArg)
{
    // firstArg shifts the whole layout: with 2, n is argument 2, the parameter is argument 3 and
    // the values start at argument 4.
    const int32_t n = CheckInt(L, firstArg);
    const int32_t parameter = CheckInt(L, firstArg + 1);
    bool isText = false;
    const int count = EffectValueCount(table, parameter, &isText);
    // Unknown parameters leave before their values are checked, so whatever follows them raises no
    // error.
    if (count < 0)
        return 0;
    // Four is the largest count EffectValueCount returns; a parameter with more values needs a
    // larger array.
    double numbers[4] = {};
    const char* text = nullptr;
    if (isText)
        text = CheckText(L, firstArg + 2);
    else
        for (int i = 0; i < count; ++i)
            numbers[i] = luaL_checknumber(L, firstArg + 2 + i);
    IEffectParams& effects = NeighbourFor<IEffectParams>(L);
    // For the text parameter the count is 1 but the vector stays empty, since its value travels in
    // the string.
    effects.SetEffectParam(table, effectId, n, parameter,
                           std::vector<double>(numbers, numbers + (isText ? 0 : count)),
                           text ? std::string(text) : std::string());
    return 0;
}

int SetEmitterInfo(lua_State* L) { return SetEffectInfo(L, EffectTable::Emitter, 974, 1); }
int SetMagicFloorInfo(lua_State* L) { return SetEffectInfo(L, EffectTable::Base, 1025, 1); }
int SetEvilsPawInfo(lua_State* L) { return SetEffectInfo(L, EffectTable::Sign, 1039, 1); }
int SetAnimatedEmitterInfo(lua_State* L)
{
    return SetEffectInfo(L, EffectTable::Emitter, 1073, 1);
}
// The script names the effect id itself here, so the common arguments begin one place later than
// in the functions with a fixed id.
int SetOtherEffectInfo(lua_State* L)
{
    const int32_t effectId = CheckInt(L, 1);
    return SetEffectInfo(L, EffectTable::Base, effectId, 2);
}

void CopyText(char (&dest)[260], const char* text)
{
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    // Texts longer than 259 bytes are cut.
    std::strncpy(dest, text, sizeof dest - 1);
    dest[sizeof dest - 1] = '\0';
}

int AddEntryQueue(lua_State* L)
{
    const int32_t id = CheckInt(L, 1);
    const char* text1 = CheckText(L, 2);
    const char* text2 = CheckText(L, 3);
    // Arguments 4 to 12 are numbers and 13 to 17 texts. Of the numbers, 4 and 5 become m_value1
    // and m_value2, 6 to 10 the five bytes, 11 and 12 m_value3 and m_value4.
    int32_t numbers[9];
    for (int i = 0; i < 9; ++i)
        numbers[i] = CheckInt(L, 4 + i);
    const char* texts[5];
    for (int i = 0; i < 5; ++i)
        texts[i] = CheckText(L, 13 + i);
    IEntryQueue& entryQueue = NeighbourFor<IEntryQueue>(L);

    ENTRY_QUEUE_INFO record;
    record.m_id = id;
    CopyText(record.m_text1, text1);
    CopyText(record.m_text2, text2);
    record.m_value1 = numbers[0];
    record.m_value2 = numbers[1];
    for (int i = 0; i < 5; ++i)
        record.m_bytes[i] = static_cast<uint8_t>(numbers[2 + i] & 0xFF);
    record.m_value3 = numbers[7];
    record.m_value4 = numbers[8];
    for (int i = 0; i < 5; ++i)
        CopyText(record.m_texts[i], texts[i]);
    entryQueue.AddEntryQueue(record);
    return 0;
}

// (key, map name): the map joins the teleport-service list of the key.
int AddItmeTodidezServiceMapList(lua_State* L)
{
    const char* key = CheckText(L, 1);
    const char* mapName = CheckText(L, 2);
    IMoveMapServiceLists& lists = NeighbourFor<IMoveMapServiceLists>(L);
    lists.AddServiceMap(key, mapName);
    return 0;
}

// (map name, x, y): the map's position on the mini-map.
int AddItmeToExceptionMiniMapPosList(lua_State* L)
{
    const char* mapName = CheckText(L, 1);
    const auto x = static_cast<float>(luaL_checknumber(L, 2));
    const auto y = static_cast<float>(luaL_checknumber(L, 3));
    IMoveMapServiceLists& lists = NeighbourFor<IMoveMapServiceLists>(L);
    lists.SetExceptionMiniMapPos(mapName, x, y);
    return 0;
}

// (name, text): writes a file of the "SaveData" folder in one piece; true
// when it was written.
int c_WriteSavedFile(lua_State* L)
{
    size_t size = 0;
    const char* name = CheckText(L, 1);
    // The length is taken along so that zero bytes inside the content are kept; the name has no
    // such length.
    const char* text = luaL_checklstring(L, 2, &size);
    const std::string_view content(text, size);
    // The capture is asked first, and WriteSavedFile runs only when it returns false.
    lua_pushboolean(L, CaptureSavedFileWrite(name, content) || WriteSavedFile(name, content));
    return 1;
}

void Register(lua_State* L, const char* name, lua_CFunction fn)
{
    lua_pushcclosure(L, fn, 0);
    // lua_setfield pops the function, leaving the stack as it was, and replaces a global of the
    // same name.
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

}  // namespace

void RegisterHostFunctions(lua_State* L)
{
    Register(L, "TraceValue", TraceValue);
    Register(L, "c_GetMsgString", c_GetMsgString);
    Register(L, "SetSubChatWndList", SetSubChatWndList);
    // The script-side name differs from the C function's, because SetSubChatWndOption is already
    // the function it calls.
    Register(L, "SetSubChatWndOption", SetSubChatWndOptionFn);
    Register(L, "c_ReqEmotion", c_ReqEmotion);
    Register(L, "c_SetCmdOnOffList", c_SetCmdOnOffList);
    Register(L, "c_GetCmdOnOffValue", c_GetCmdOnOffValue);
    Register(L, "c_AddSkillList", c_AddSkillList);
    Register(L, "c_AddNeedSkillList", c_AddNeedSkillList);
    Register(L, "RGB", RGB);
    Register(L, "c_ChangeDirectoryOfDatas", c_ChangeDirectoryOfDatas);
    Register(L, "SetEmitterInfo", SetEmitterInfo);
    Register(L, "SetMagicFloorInfo", SetMagicFloorInfo);
    Register(L, "SetEvilsPawInfo", SetEvilsPawInfo);
    Register(L, "SetOtherEffectInfo", SetOtherEffectInfo);
    Register(L, "SetAnimatedEmitterInfo", SetAnimatedEmitterInfo);
    Register(L, "AddItmeTodidezServiceMapList", AddItmeTodidezServiceMapList);
    Register(L, "AddItmeToExceptionMiniMapPosList", AddItmeToExceptionMiniMapPosList);
    Register(L, "AddEntryQueue", AddEntryQueue);
    Register(L, "c_WriteSavedFile", c_WriteSavedFile);
}

// Judges the text alone and never looks at the disk. A ".." part is refused even where the path
// would come back inside, as in "a\..\b", while a name such as "a..b" passes.
bool IsContainedRelativePath(const std::string& path)
{
    if (path.empty())
        return true;
    if (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Reaching size() is allowed so that the empty part after a trailing separator is handled too;
    // the last part sets start to size() + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool ChangeDirectoryOfData(const std::string& file, const std::string& oldFolder,
                           const std::string& newFolder)
{
    // Scripts may only move files about inside the client's own folder.
    if (!IsContainedRelativePath(file) || !IsContainedRelativePath(oldFolder) ||
        !IsContainedRelativePath(newFolder) || file.empty() || oldFolder.empty() ||
        newFolder.empty())
        return false;
    using files::LooseScope;
    const auto from = files::ResolveLoosePath("", oldFolder + "\\" + file, LooseScope::InsideBase);
    const auto to = files::ResolveLoosePath("", newFolder + "\\" + file, LooseScope::InsideBase);
    // The folder is resolved on its own because it may have to be created before the file can move
    // into it.
    const auto folder = files::ResolveLoosePath("", newFolder, LooseScope::InsideBase);
    if (!from || !to || !folder)
        return false;
    // An existing target is never replaced. Testing before the folder is created means a refused
    // move leaves no new folder behind.
    if (platform::PathExists(*to) || !platform::PathExists(*from))
        return false;
    if (!platform::CreatePrivateFolder(*folder))
        return false;
    return platform::RenamePath(*from, *to);
}
