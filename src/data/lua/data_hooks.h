#pragma once
// What the data tables and the Lua bridge need from the rest of the client.
// The shell, the session, the game mode and the window subsystems install
// their parts at start-up; until they do, each hook has a quiet default, so
// the tables also work on their own (tools, tests, the login screens).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SKILL_INFO;
struct ENTRY_QUEUE_INFO;

struct DataHooks {
    // A message box without owner window: caption as title, an OK button.
    std::function<void(const std::string& caption, const std::string& text)> messageBox;
    // The modal error box over the main window, captioned "Error".
    std::function<void(const std::string& text)> errorBox;
    // The message-table text of an id (default: the message table).
    std::function<std::string(int id)> msgStr;
    // The service type named by the client-information file (0: default service).
    std::function<int()> serviceType;
    // The client code page; 0 before the language was selected.
    std::function<unsigned()> codePage;
    // The name of a character from the game mode's name cache; empty while unknown
    // or outside the game mode.
    std::function<std::string(int32_t charId)> charNameById;
    // A request handed to the current mode (message, four arguments); by
    // default the mode manager's current mode.
    std::function<void(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d)> sendModeMessage;
    // Chat-command on/off values of the game mode.
    std::function<void(const std::string& word, int32_t value)> setCmdOnOffValue;
    // The on/off value (0..255) of a chat command, -1 when it has none.
    std::function<int(const std::string& word)> getCmdOnOffValue;
    // The session's skill-tree lists 0..2.
    std::function<void(int list, const SKILL_INFO& skill)> addSkillToList;
    std::function<SKILL_INFO*(int32_t skillId)> findSkillInfo;
    // One parameter of live effect number n of an effect id. values holds the
    // numbers the parameter takes; text is used by the texture parameter.
    std::function<void(int effectId, int n, int parameter, const std::vector<double>& values,
                       const std::string& text)>
        setEffectParam;
    // A record for the battleground entry queue (the entry-queue manager
    // inserts it under its id).
    std::function<void(const ENTRY_QUEUE_INFO& record)> addEntryQueue;
};

// The process-wide hooks. Tests replace members and restore them afterwards.
DataHooks& GetDataHooks();

// Convenience wrappers that fall back to the defaults.
void DataMessageBox(const std::string& caption, const std::string& text);
void DataErrorBox(const std::string& text);
std::string DataMsgStr(int id);
int DataServiceType();
unsigned DataCodePage();
