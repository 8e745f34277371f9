/*
 * Holds the ordered table that decides what a slash line does. MatchChatLineRule walks it from the
 * top, passes over rows whose word count fails, and joins each remaining row to its words through
 * the rule number. ParseChatCommand then takes the id from the chosen row and switches on its
 * action, with `value` as that action's parameter.
 */
#include "session/chat_line_rules.h"

namespace {

using C = ChatWordCount;
using A = ChatAction;

} // namespace

// Ids may repeat, as 20 and 136 do, but the number ties a row to its words. kMapMove and
// kStatRaise read the second word unchecked, so their rows need a minimum of 2; a kWords value may
// not pass 3, the number of arguments. Rule 26 shows the count at work: exactly 4 words are the
// command word and three arguments, all copied by value 3.
const ChatLineRule kChatLineRules[] = {
    // Channel prefixes.
    {1, C::kAny, 0, 1, A::kChannelPrefix, 0, false},
    {2, C::kAny, 0, 87, A::kChannelPrefix, 0, false},
    {3, C::kAny, 0, 90, A::kChannelPrefix, 0, false},
    {4, C::kAny, 0, 91, A::kChannelPrefix, 0, false},
    {5, C::kAny, 0, 102, A::kChannelPrefix, 0, false},
    {6, C::kAny, 0, 103, A::kChannelPrefix, 0, false},
    {7, C::kAny, 0, 4, A::kChannelPrefix, 0, false},
    // Commands.
    {8, C::kAny, 0, 12, A::kVolume, 0, false},
    {9, C::kAny, 0, 13, A::kVolume, 1, false},
    {10, C::kAtLeast, 2, 57, A::kLineAfterWord, 0, false},
    {11, C::kAtLeast, 2, 18, A::kLineAfterWord, 0, false},
    {12, C::kAtLeast, 2, 19, A::kLineAfterWord, 0, false},
    {13, C::kAny, 0, 20, A::kAppendWords, 0, false},
    {14, C::kExactly, 2, 25, A::kWords, 1, false},
    {15, C::kExactly, 2, 55, A::kWords, 1, false},
    {16, C::kExactly, 2, 56, A::kWords, 1, false},
    {17, C::kExactly, 2, 26, A::kWords, 1, false},
    {18, C::kExactly, 1, 195, A::kNone, 0, false},
    {19, C::kExactly, 1, 199, A::kNone, 0, false},
    {20, C::kAtLeast, 2, 48, A::kJoinWords, 0, false},
    {21, C::kAtLeast, 2, 49, A::kMapMove, 0, false},
    {22, C::kExactly, 2, 28, A::kWords, 1, false},
    {23, C::kExactly, 2, 58, A::kWords, 1, false},
    {24, C::kAny, 0, 61, A::kNone, 0, false},
    {25, C::kAny, 0, 62, A::kNone, 0, false},
    {26, C::kExactly, 4, 63, A::kWords, 3, false},
    {27, C::kAny, 0, 64, A::kNone, 0, false},
    {28, C::kAny, 0, 88, A::kNone, 0, false},
    {29, C::kAny, 0, 92, A::kNone, 0, false},
    {30, C::kAny, 0, 20, A::kMinEffect, 0, true},
    {31, C::kExactly, 2, 95, A::kWords, 1, false},
    {32, C::kExactly, 2, 98, A::kWords, 1, false},
    {33, C::kAny, 0, 96, A::kWords, 3, false},
    {34, C::kExactly, 2, 97, A::kWords, 1, false},
    {35, C::kExactly, 2, 142, A::kWords, 1, false},
    {36, C::kExactly, 2, 143, A::kWords, 1, false},
    {37, C::kAny, 0, 101, A::kNone, 0, false},
    {38, C::kAny, 0, 107, A::kNone, 0, true},
    {39, C::kAtLeast, 2, 136, A::kStatRaise, 13, true},
    {40, C::kAtLeast, 2, 136, A::kStatRaise, 14, true},
    {41, C::kAtLeast, 2, 136, A::kStatRaise, 18, true},
    {42, C::kAtLeast, 2, 136, A::kStatRaise, 16, true},
    {43, C::kAtLeast, 2, 136, A::kStatRaise, 15, true},
    {44, C::kAtLeast, 2, 136, A::kStatRaise, 17, true},
    {45, C::kAny, 0, 150, A::kHello, 0, false},
    {46, C::kAny, 0, 183, A::kInvite, 2532, false},
    {47, C::kAny, 0, 210, A::kInvite, 2533, false},
    {48, C::kAtLeast, 2, 207, A::kWords, 1, true},
    {49, C::kAtLeast, 3, 208, A::kWords, 2, false},
    {50, C::kAtLeast, 4, 209, A::kWords, 3, false},
    {51, C::kAtLeast, 2, 213, A::kLineAfterWord, 0, false},
    {52, C::kAny, 0, 215, A::kNone, 0, false},
};

// Derived from the array, so an added row is searched without further change. Other sources see
// the array declared without a size and need this count.
const int kChatLineRuleCount = int(sizeof kChatLineRules / sizeof kChatLineRules[0]);
