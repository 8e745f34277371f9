// CSession::ParseChatCommand: a typed line becomes plain chat, a channel
// prefix or a slash command with its arguments.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "session/chat_command_rows.h"
#include "session/chat_line_rules.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "shell/util.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kMinEffectOnMsg = 687, kMinEffectOffMsg = 688;
constexpr intptr_t kMinEffectColor = 0x64FFFF;

// `words` counts the command word too, so kAtLeast with 2 asks for at least one argument. kAny
// ignores the rule's count.
bool CountHolds(const ChatLineRule& rule, size_t words) {
    switch (rule.countKind) {
    case ChatWordCount::kAny: return true;
    case ChatWordCount::kAtLeast: return words >= size_t(rule.count);
    case ChatWordCount::kExactly: return words == size_t(rule.count);
    }
    return false;
}

// Whole words after the command word, each followed by `tail`, joined by `between`.
std::string JoinFrom(const std::vector<std::string>& words, const char* between, const char* tail) {
    std::string joined;
    // Starts at 1 to leave out the command word. For the further words a and b, an empty `between`
    // with a blank `tail` gives "a b ", while a blank `between` with an empty `tail` gives "a b".
    for (size_t i = 1; i < words.size(); ++i) {
        if (i > 1) joined += between;
        joined += words[i];
        joined += tail;
    }
    return joined;
}

} // namespace

// Skips blanks, takes one sign, then reads digits up to the first other byte: "12ab" gives 12 and
// text without digits gives 0. `text` must not be null.
int SaturatingAtoi(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Stopping just past 2147483648 keeps the 64-bit value from overflowing on a long run of
        // digits. 2147483648 itself passes, so "-2147483648" stays exact, while without the sign
        // it is held to 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The first rule in table order whose word count and text both fit wins. `matchedWord` is written
// only on a match.
const ChatLineRule* CSession::MatchChatLineRule(const std::string& word, size_t wordCount,
                                                const char** matchedWord) const {
    for (int r = 0; r < kChatLineRuleCount; ++r) {
        const ChatLineRule& rule = kChatLineRules[r];
        // A failed count skips this rule, not the word: a later rule may still take it.
        if (!CountHolds(rule, wordCount)) continue;
        for (const ChatDataRow& row : kChatRows_parser) {
            if (row.number != rule.number) continue;
            const char* text = row.message >= 0 ? m_chatMessageText(row.message) : row.texts[0];
            if (text && word == text) {
                *matchedWord = text;
                return &rule;
            }
        }
    }
    return nullptr;
}

int CSession::ParseChatCommand(const char* line, int& id, std::string (&args)[3]) {
    // Set before the early returns, so a null or empty line never leaves the caller with an old
    // id.
    id = kChatNoCommand;
    if (!line) return -1;
    std::vector<std::string> words;
    SplitWords(words, line);
    if (words.empty() || !*line) return -1;  // SplitWords gives an empty line one empty word
    ToLowerMbcs(words[0]);
    if (line[0] != '/') {
        id = kChatPlain;
        return 0;
    }

    const char* matched = nullptr;
    const ChatLineRule* rule = MatchChatLineRule(words[0], words.size(), &matched);
    // A listed word with the wrong number of words lands here as well. It may still get an id from
    // the lookup, but no arguments and no chat text.
    if (!rule) {
        id = FindChatCommand(words[0].c_str());
        return -1;
    }
    id = rule->id;
    const size_t lineLength = std::strlen(line);
    // Used as an offset into the raw line, although the match was made on the lower-cased word:
    // this relies on lower-casing keeping the byte length.
    const size_t wordLength = std::strlen(matched);
    switch (rule->action) {
    case ChatAction::kNone: break;
    case ChatAction::kChannelPrefix: {
        // A two-byte word and two blanks give offset 4. A prefix typed alone gives the line's
        // length, so its chat text is empty.
        size_t offset = wordLength;
        while (offset < lineLength && line[offset] == ' ') ++offset;
        return int(offset);
    }
    case ChatAction::kVolume: {
        // Without an argument the current volume is handed back as text, "0" when there is no
        // sound manager.
        if (words.size() >= 2) {
            args[0] = words[1];
        } else {
            const int volume = !g_soundMgr ? 0 : rule->value == 0 ? g_soundMgr->SoundVolume()
                                                                  : g_soundMgr->GetStreamVolume();
            args[0] = std::to_string(volume);
        }
        break;
    }
    case ChatAction::kLineAfterWord:
        // The word count ensures the line goes on past the word and a blank;
        // the offset is kept inside it all the same.
        args[0] = line + std::min(wordLength + 1, lineLength);
        break;
    case ChatAction::kAppendWords: args[0] += JoinFrom(words, "", " "); break;
    case ChatAction::kWords:
        // `value` must not exceed 3, the size of `args`. When the line has fewer words, the
        // remaining arguments keep what the caller passed in.
        for (size_t k = 1; k <= size_t(rule->value) && k < words.size(); ++k) args[k - 1] = words[k];
        break;
    case ChatAction::kJoinWords: args[0] = JoinFrom(words, " ", ""); break;
    case ChatAction::kMapMove:
        // words[1] exists because the rule asks for at least two words. Coordinates count only as
        // a pair: with three words the third is dropped and both become "0".
        args[0] = words[1];
        args[1] = words.size() == 4 ? words[2] : "0";
        args[2] = words.size() == 4 ? words[3] : "0";
        break;
    case ChatAction::kMinEffect: ToggleMinEffect(); break;
    case ChatAction::kStatRaise:
        if (CMode* game = g_modeMgr.GetGameMode()) {
            game->SendMsg(mode_msg::kRaiseStat, rule->value, SaturatingAtoi(words[1].c_str()));
        }
        break;
    case ChatAction::kHello:
        if (words.size() >= 2) {
            args[0] = words[1];
            if (Windows()) Windows()->SetChatMsg(JoinFrom(words, "", " ").c_str());
        }
        break;
    case ChatAction::kInvite:
        // A line that ends right after its first blank gives an empty argument and shows no
        // message.
        if (const char* blank = std::strchr(line, ' ')) {
            args[0] = blank + 1;
        } else if (Windows()) {
            Windows()->SetChatMsg(m_chatMessageText(rule->value));
        }
        break;
    }
    return rule->storesLine ? 0 : -1;
}

void CSession::ToggleMinEffect() {
    // Swaps 0 and 1, so the field must hold nothing else. Both fields change even when there are
    // no windows to tell.
    const int32_t on = 1 - m_isMinEffect;
    m_isMinEffect = on;
    m_isMinEffectOption = on;
    if (!Windows()) return;
    const char* text = m_chatMessageText(on == 1 ? kMinEffectOnMsg : kMinEffectOffMsg);
    Windows()->SendUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text), kMinEffectColor, 0);
}

bool CSession::IsEmotionMessage(const char* text) {
    if (!text) return false;
    std::vector<std::string> words;
    SplitWords(words, text);
    // Both tests are needed, since an empty line splits into one empty word.
    if (words.empty() || words[0].empty()) return false;
    ToLowerMbcs(words[0]);
    int32_t emotion = -1;
    if (!m_luaBridge.IsOpen() || !m_luaBridge.CallByName("ReqEmotionByMsgStr", "s>d", words[0], &emotion))
        return false;
    return emotion >= 0;
}
