#pragma once
// The data tables' and the Lua bridge's neighbours in the client: the
// desktop's message boxes, the message table with the client information,
// and the current mode are real; the game mode's data, the session's skill
// lists, the effects' parameters and the entry queue are not built yet and
// are stood in for by the placeholders below.
#include <string>

#include "data/lua/neighbours.h"

class DesktopDialogs final : public IDataDialogs {
public:
    void MessageBox(const std::string& caption, const std::string& text) override;
    void ErrorBox(const std::string& text) override;
};

class CurrentModeRequests final : public IModeRequests {
public:
    // Nothing is sent while no mode runs.
    void SendModeMessage(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
};

// Says once on stderr that calls for a subsystem that is not built yet are
// dropped.
class DroppedCallNote {
public:
    explicit DroppedCallNote(const char* standsFor) : m_standsFor(standsFor) {}
    void Dropped(const char* call);

private:
    const char* m_standsFor;
    bool m_said = false;
};

// Stands for the game mode's character name cache and chat-command switches.
class GameModeDataPlaceholder final : public IGameModeData {
public:
    std::string CharNameById(int32_t charId) override;  // empty: unknown
    void SetCmdOnOffValue(const std::string& word, int32_t value) override;
    int GetCmdOnOffValue(const std::string& word) override;  // -1: none
private:
    DroppedCallNote m_note{"the game mode's data"};
};

// Stands for the session's skill-tree lists.
class SkillListsPlaceholder final : public ISkillLists {
public:
    void AddSkill(int list, const SKILL_INFO& skill) override;
    SKILL_INFO* FindSkill(int32_t skillId) override;  // null: not listed
private:
    DroppedCallNote m_note{"the session's skill lists"};
};

// Stands for the effect manager's parameters of live effects.
class EffectParamsPlaceholder final : public IEffectParams {
public:
    void SetEffectParam(int effectId, int n, int parameter, const std::vector<double>& values,
                        const std::string& text) override;

private:
    DroppedCallNote m_note{"the effect parameters"};
};

// Stands for the entry-queue manager's records.
class EntryQueuePlaceholder final : public IEntryQueue {
public:
    void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override;

private:
    DroppedCallNote m_note{"the entry queue"};
};

// Installs the client's neighbours of the data tables; called once at
// start-up, before any data table or Lua file is read.
void InstallClientDataNeighbours();
