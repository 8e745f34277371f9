#pragma once
// The chat command tables: the word table that turns a slash-command word
// into a chat command id, and the three small tables of the command-list
// window (chosen commands, the windows opened with an Alt key, the keys'
// labels). Built once at start-up, read-only afterwards.
#include <cstdint>
#include <vector>

#include "text/msg_str.h"

struct CHAT_COMMAND_INFO {
    const char* text;  // not owned: a constant or a message text
    int32_t id;
};

struct ALT_KEY_INFO {
    const char* windowName;
    int32_t keyCode;  // an upper-case Latin letter, also its virtual-key code
};

// The text of a message id (the message table's, or a test's own).
using ChatMessageText = const char* (*)(int id);

// Ids the lookup and the parser give for a word that is no command, and for
// a plain chat line.
constexpr int kChatNoCommand = 3;
constexpr int kChatPlain = 0;

struct SessionChatTables {
    // Sorted by text in unsigned byte order, equal texts in the order added.
    std::vector<CHAT_COMMAND_INFO> m_chatCommandTable;
    std::vector<CHAT_COMMAND_INFO> m_commandListRows;
    std::vector<ALT_KEY_INFO> m_altKeyWindowTable;
    std::vector<const char*> m_altKeyLabels;
    // Where the rows and the parser take message texts from.
    ChatMessageText m_chatMessageText = &MsgStr;

    // Empties and fills the word table (message rows take the message's text
    // now), then appends the rows of the three other tables; the Alt-key
    // windows carry their Portuguese names under service type 12.
    void BuildChatCommandTables(int serviceType, ChatMessageText messageText);
    // The id of the row whose text equals `word` byte for byte; 3 when none.
    int LookUpChatCommand(const char* word) const;
};
