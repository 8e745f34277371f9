// A chat command's switch set by the command's name, as the option scripts
// restore the saved switches.
#include "game/cmd_switch_table.h"
#include "game/game_mode.h"

void CGameMode::SetCmdOnOff(const std::string& name, int value) {
    game::SetCmdSwitchByWord(name, value, game::SoundSwitchesOf(m_client));
}
