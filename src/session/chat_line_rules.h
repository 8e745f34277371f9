#pragma once
// The rules of the chat line parser, tested in order against the first word
// of a line that starts with "/". Each rule's words are in
// chat_command_rows.txt under its number.
#include <cstdint>

enum class ChatWordCount : uint8_t { kAny, kAtLeast, kExactly };

enum class ChatAction : uint8_t {
    kNone,
    kChannelPrefix,  // result: past the word and the blanks after it
    kVolume,         // value 0: effect volume, 1: music volume
    kLineAfterWord,  // argument 0: the raw line after the word and one byte
    kAppendWords,    // argument 0 += each further word and a blank
    kWords,          // arguments 0.. = words 1..value, as far as there are
    kJoinWords,      // argument 0 = the further words joined with blanks
    kMapMove,
    kMinEffect,
    kStatRaise,      // value: the stat code
    kHello,
    kInvite,         // value: the message shown without a name
};

struct ChatLineRule {
    int number;  // the rule's words in the data file
    ChatWordCount countKind;
    int count;
    int id;
    ChatAction action;
    int value;
    bool storesLine;  // result 0: the whole line becomes the chat message
};

extern const ChatLineRule kChatLineRules[];
extern const int kChatLineRuleCount;
