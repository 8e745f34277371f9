/*
 * Lets scripts read and set the chat command switches by word, and look up character names. The
 * switch calls work without a game mode; a name lookup without one gives an empty string.
 */
#include "app/adapters/data/client_game_mode_data.h"
#include "game/running_game_mode.h"

#include "game/cmd_switch_table.h"
#include "game/game_mode.h"
#include "app/adapters/game/client_game_neighbours.h"
#include "shell/mode_mgr.h"

namespace {

game::SoundSwitches ClientSoundSwitches() {
    ClientGameClient client;  // the sound manager's switches, as the game mode sees them
    return game::SoundSwitchesOf(client);
}

} // namespace

std::string ClientGameModeData::CharNameById(int32_t charId) {
    auto* gameMode = RunningGameMode();
    return gameMode ? gameMode->GetCharNameById(charId) : std::string();
}

void ClientGameModeData::SetCmdOnOffValue(const std::string& word, int32_t value) {
    game::SetCmdSwitchByWord(word, value, ClientSoundSwitches());
}

int ClientGameModeData::GetCmdOnOffValue(const std::string& word) {
    const game::CmdSwitchLookup found = game::LookUpCmdSwitch(word.c_str(), ClientSoundSwitches());
    // Masking keeps a switch's answer within 0 to 255, so it cannot be mistaken for the -1 of an
    // unknown word: a stored -1 reads as 255, and 256 reads as 0.
    return found.IsSwitch() ? found.Value() & 0xFF : -1;
}
