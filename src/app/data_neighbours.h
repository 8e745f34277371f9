#pragma once
// The data tables' and the Lua bridge's neighbours in the client: the
// desktop's message boxes, the message table with the client information,
// the current mode and the game mode's data (client_game_mode_data.h) are
// real; the effects' parameters and the entry queue are not built yet and
// are stood in for by the placeholders below.
#include <string>

#include "data/lua/neighbours.h"
#include "data/tables/table_neighbours.h"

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

// --- The game data tables' neighbours -------------------------------------
// The session (its word tables, Lua bridge and guild values) is the session
// object, the forbidden-word mask is the filter's; the windows are stood
// in for below.

// The forbidden-word filter's mask: a text holding a listed word comes back
// lower-cased and masked, any other unchanged.
class FilterWordMask final : public IWordMask {
public:
    std::string MaskBadWords(const std::string& text) override;
};

// Stands for the window manager's guild, clan and chat windows: none exist.
class TableWindowsPlaceholder final : public ITableWindows {
public:
    void RefreshGuildWindows() override;
    void RefreshClanWindow() override;
    void AddChatLine(const std::string& text, uint32_t colour, int chatType) override;

private:
    DroppedCallNote m_note{"the guild, clan and chat windows"};
};

// Stands for the party booking list window: it is never open.
class SeekPartyListWindowPlaceholder final : public ISeekPartyListWindow {
public:
    bool IsOpen() override { return false; }
    bool MatchesSearch(const PARTY_BOOKING_ENTRY& entry) override;
    void PlayAlarm() override;

private:
    DroppedCallNote m_note{"the party booking list window"};
};

// The sound manager's PlayWave; nothing plays while there is no manager.
class SoundMgrWaves final : public IWavePlayer {
public:
    void PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                  float minDistance, float volume) override;
};

void InstallClientTableNeighbours();

// Installs the client's neighbours of the data tables (the game data
// tables' too); called once at start-up, before any data table or Lua file
// is read.
void InstallClientDataNeighbours();
// Empties the slots installed above.
void UninstallClientDataNeighbours();
