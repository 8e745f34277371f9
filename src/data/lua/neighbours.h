#pragma once
// What the data tables and the Lua bridge need from the rest of the client,
// one small interface per neighbour. The program installs every neighbour at
// start-up (the real subsystem, or a placeholder that says what it stands
// for); tools and tests install the ones they use. Nothing has a quiet
// default: a call that finds its neighbour missing is a wiring fault
// (shell/neighbour_slot.h).
#include <cstdint>
#include <string>
#include <vector>

#include "shell/neighbour_slot.h"

struct SKILL_INFO;
struct ENTRY_QUEUE_INFO;

// The desktop's message boxes.
class IDataDialogs {
public:
    static constexpr const char* kRole = "message boxes";
    virtual ~IDataDialogs() = default;
    // A box without owner window: the caption as title, an OK button.
    virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
    // The modal error box over the main window, captioned "Error".
    virtual void ErrorBox(const std::string& text) = 0;
};

// The message table and what the client information and language chose.
class IDataText {
public:
    static constexpr const char* kRole = "message table and client information";
    virtual ~IDataText() = default;
    virtual std::string MsgStr(int id) = 0;
    // The service type of the client information (0: the default service).
    virtual int ServiceType() = 0;
    // The client code page; 0 before the language was selected.
    virtual unsigned CodePage() = 0;
};

// Requests handed to the current mode.
class IModeRequests {
public:
    static constexpr const char* kRole = "mode requests";
    virtual ~IModeRequests() = default;
    virtual void SendModeMessage(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;
};

// What the game mode keeps: its character name cache and the on/off values
// of the chat commands.
class IGameModeData {
public:
    static constexpr const char* kRole = "game mode data";
    virtual ~IGameModeData() = default;
    // Empty while the name is unknown or outside the game mode.
    virtual std::string CharNameById(int32_t charId) = 0;
    virtual void SetCmdOnOffValue(const std::string& word, int32_t value) = 0;
    // 0..255, or -1 when the command has no on/off value.
    virtual int GetCmdOnOffValue(const std::string& word) = 0;
};

// The session's skill-tree lists 0..2.
class ISkillLists {
public:
    static constexpr const char* kRole = "skill lists";
    virtual ~ISkillLists() = default;
    virtual void AddSkill(int list, const SKILL_INFO& skill) = 0;
    // Null when no list holds the skill.
    virtual SKILL_INFO* FindSkill(int32_t skillId) = 0;
};

// The parameter tables of the effect-tool setters: the emitters', the
// effect base's (floors and other effects) and the floating sign's.
enum class EffectParamTable { Emitter, Base, Sign };

// The parameters of the live effects.
class IEffectParams {
public:
    static constexpr const char* kRole = "effect parameters";
    virtual ~IEffectParams() = default;
    // One parameter of the table of live effect number n of an effect id:
    // values holds the numbers the parameter takes; text is used by the
    // texture parameter.
    virtual void SetEffectParam(EffectParamTable table, int effectId, int n, int parameter,
                                const std::vector<double>& values, const std::string& text) = 0;
};

// The battleground entry queue.
class IEntryQueue {
public:
    static constexpr const char* kRole = "entry queue";
    virtual ~IEntryQueue() = default;
    // Kept under the record's id.
    virtual void AddEntryQueue(const ENTRY_QUEUE_INFO& record) = 0;
};

// The teleport-service map lists and the mini-map positions that the data
// scripts register.
class IMoveMapServiceLists {
public:
    static constexpr const char* kRole = "teleport-service map lists";
    virtual ~IMoveMapServiceLists() = default;
    // The map joins the list of the service key, after the ones before it.
    virtual void AddServiceMap(const std::string& key, const std::string& mapName) = 0;
    virtual void SetExceptionMiniMapPos(const std::string& mapName, float x, float y) = 0;
};

// Every neighbour at once. The members are references, so leaving one out
// does not compile.
struct DataNeighbours {
    IDataDialogs& dialogs;
    IDataText& text;
    IModeRequests& modeRequests;
    IGameModeData& gameMode;
    ISkillLists& skillLists;
    IEffectParams& effectParams;
    IEntryQueue& entryQueue;
    IMoveMapServiceLists& moveMapLists;
};

// Installs every neighbour at once, each in its own slot
// (shell/neighbour_slot.h); tools and tests install one with
// shell::Install<I>() and reach it with shell::Need<I>().
void InstallDataNeighbours(const DataNeighbours& all);

// Short forms for the data tables.
void DataMessageBox(const std::string& caption, const std::string& text);
void DataErrorBox(const std::string& text);
std::string DataMsgStr(int id);
int DataServiceType();
unsigned DataCodePage();
std::string DataCharNameById(int32_t charId);
