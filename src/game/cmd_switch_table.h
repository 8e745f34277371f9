#pragma once
// The on/off chat commands' switches, by command id and by command word.
// The table needs no game mode: the option scripts restore the switches at
// start-up, before any game mode exists, and the game mode's chat commands
// flip the same values later.
#include <cstdint>
#include <string>

#include "session/cmd_switch.h"

namespace game {

class IGameClient;

// The sound manager's music and sound-effect switches (null without one).
struct SoundSwitches {
    int32_t* music = nullptr;
    int32_t* effects = nullptr;
};
SoundSwitches SoundSwitchesOf(IGameClient& client);

// A chat command's id with its switch (none for a command without one).
struct CmdSwitchLookup : CmdSwitch {
    int command = 3;  // no command
};

CmdSwitchLookup FindCmdSwitch(int command, const SoundSwitches& sound);
// The text parsed as a chat command; an empty text gives command 3.
CmdSwitchLookup LookUpCmdSwitch(const char* text, const SoundSwitches& sound);
// The switch of the command `word` names takes `value` and the word goes
// into the session's list of set switches (once per word). False, and
// nothing done, for an empty word or one that names no switch.
bool SetCmdSwitchByWord(const std::string& word, int value, const SoundSwitches& sound);

} // namespace game
