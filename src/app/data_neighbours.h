#pragma once
// The data tables' and the Lua bridge's neighbours in the client: the
// desktop's message boxes, the message table with the client information,
// the current mode and the game mode's data (app/adapters/data/client_game_mode_data.h),
// the effects' parameters and the entry queue.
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

// --- The game data tables' neighbours -------------------------------------
// The session (its word tables, Lua bridge and guild values) is the session
// object, the forbidden-word mask is the filter's, the windows are the
// client's table windows and the booking list.

// The forbidden-word filter's mask: a text holding a listed word comes back
// lower-cased and masked, any other unchanged.
class FilterWordMask final : public IWordMask {
public:
    std::string MaskBadWords(const std::string& text) override;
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
