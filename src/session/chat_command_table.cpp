/*
 * Fills the command and Alt-key tables from fixed rows, then finds command ids by binary search.
 * Until the build has run, every lookup gives 3. The tables borrow their texts, so message texts
 * must stay valid as long as the tables are used.
 */
#include "session/chat_command_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "session/chat_command_rows.h"

namespace {

constexpr int kPortugueseService = 12;

bool TextLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// A negative message number marks a row with its own text; 0 already counts as a message id.
const char* RowText(const ChatDataRow& row, ChatMessageText messageText) {
    return row.message >= 0 ? messageText(row.message) : row.texts[0];
}

} // namespace

void SessionChatTables::BuildChatCommandTables(int serviceType, ChatMessageText messageText) {
    m_chatCommandTable.clear();
    for (const ChatDataRow& row : kChatRows_command) {
        m_chatCommandTable.push_back({RowText(row, messageText), row.number});
    }
    // Stable, so that of rows with equal text the first listed is the one lower_bound finds.
    std::stable_sort(m_chatCommandTable.begin(), m_chatCommandTable.end(),
                     [](const CHAT_COMMAND_INFO& a, const CHAT_COMMAND_INFO& b) { return TextLess(a.text, b.text); });

    for (const ChatDataRow& row : kChatRows_list) m_commandListRows.push_back({row.texts[0], row.number});
    const int nameColumn = serviceType == kPortugueseService ? 1 : 0;
    for (const ChatDataRow& row : kChatRows_altkey) {
        m_altKeyWindowTable.push_back({row.texts[nameColumn], row.number});
        m_altKeyLabels.push_back(row.texts[2]);
    }
}

int SessionChatTables::LookUpChatCommand(const char* word) const {
    if (!word) return kChatNoCommand;
    const auto found =
        std::lower_bound(m_chatCommandTable.begin(), m_chatCommandTable.end(), word,
                         [](const CHAT_COMMAND_INFO& row, const char* w) { return TextLess(row.text, w); });
    // lower_bound gives the first text not below the word, which may be a different one: "ab" can
    // land on "abc".
    if (found == m_chatCommandTable.end() || std::strcmp(found->text, word) != 0) return kChatNoCommand;
    return found->id;
}
