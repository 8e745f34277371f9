#pragma once
// The on/off values behind some chat commands ("/noctrl", "/fog", ...) and
// the session's list of the switches the option scripts set.
#include <cstdint>
#include <string>
#include <vector>

// Where a command's on/off value lives: a 32-bit word or a byte, kept by the
// session, the sound manager or a program-wide switch. Neither pointer set:
// the command has no on/off value.
struct CmdSwitch {
    int32_t* word = nullptr;
    uint8_t* byte = nullptr;
    bool IsSwitch() const { return word || byte; }
    int Value() const { return word ? *word : byte ? *byte : 0; }
    void SetValue(int value) {
        if (word)
            *word = value;
        else if (byte)
            *byte = uint8_t(value);
    }
};

// One on/off row of the command-list window: the command word it was set
// by, the command's id and its switch.
struct COMMAND_LIST_ROW {
    std::string m_text;
    int32_t m_commandId = 3;  // no command
    CmdSwitch m_switch;
};

// Records a switch set by its command word: a word already listed keeps its
// one row (its id and switch are renewed), a new word is appended.
void AddSetSwitchRow(std::vector<COMMAND_LIST_ROW>& rows, const std::string& word,
                     int32_t commandId, const CmdSwitch& value);
