// A chat command's switch set by the command's name, as the option scripts
// restore the saved switches.
#include "game/game_mode.h"

void CGameMode::SetCmdOnOff(const std::string& name, int value) {
    if (name.empty()) return;
    CmdOnOffVariable variable = GetCmdOnOffVariable(name.c_str());
    variable.SetValue(value);
}
