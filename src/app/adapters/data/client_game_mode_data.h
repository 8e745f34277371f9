#pragma once
// What the data scripts and tables ask of the game mode. The chat commands'
// switches do not need a game mode: the option scripts restore them at
// start-up, before any map is entered. Character names come from the game
// mode's name cache while a game mode runs.
#include <string>

#include "data/lua/neighbours.h"

class ClientGameModeData final : public IGameModeData {
public:
    // Empty outside the game mode, and while the name is asked for.
    std::string CharNameById(int32_t charId) override;
    // The switch takes the value and the word goes into the session's list
    // of set switches; nothing for a word that names no switch.
    void SetCmdOnOffValue(const std::string& word, int32_t value) override;
    // The switch's low byte, or -1 when the word names no switch.
    int GetCmdOnOffValue(const std::string& word) override;
};
