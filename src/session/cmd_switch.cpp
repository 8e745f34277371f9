/*
 * Finds a word by an exact scan and overwrites its row in place, so rows keep their order. A row
 * stores the switch's pointers, whose targets must outlive it.
 */
#include "session/cmd_switch.h"

#include <algorithm>

void AddSetSwitchRow(std::vector<COMMAND_LIST_ROW>& rows, const std::string& word,
                     int32_t commandId, const CmdSwitch& value) {
    auto listed = std::find_if(rows.begin(), rows.end(),
                               [&word](const COMMAND_LIST_ROW& row) { return row.m_text == word; });
    if (listed == rows.end()) {
        rows.push_back({word, commandId, value});
        return;
    }
    listed->m_commandId = commandId;
    listed->m_switch = value;
}
