/*
 * Builds sessions on stub message texts, fills their chat command tables and checks word look-up,
 * row order and the two fixed lists. The command rows take some of their words from the message
 * function, so SessionWithTables sets that function before it calls InitChatCommandTables. The
 * stub texts sit in one static map shared by the tests, and a test that changes a text has to do
 * so before it builds its session and put it back afterwards.
 */
#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "chat_test_messages.h"

namespace {

std::unique_ptr<CSession> SessionWithTables(int serviceType = 0) {
    auto s = std::make_unique<CSession>();
    s->m_chatMessageText = &ChatTestMessage;
    s->InitChatCommandTables(serviceType);
    return s;
}

TEST(ChatCommandTable, LookUpIsWholeWordAndCaseSensitive) {
    const auto s = SessionWithTables();
    const struct {
        const char* word;
        int id;
    } cases[] = {
        {"", 3},          {"/he", 3},         {"/HELP", 3},     {"/help", 14},     {"/h", 14},
        {"/who", 6},      {"/stat", 2},       {"/monsterhp", 212}, {"/emo544", 29}, {"/emo573", 85},
        {"/e33", 192},    {"/unknownword", 3}, {"/ex", 15},     {"/\xa4\xd0", 3},  // "/ㅠ" is the parser's
        {"/\xc2\xf7\xb4\xdc", 15},  // "/차단"
    };
    // Id 3 is the answer for a word without a row. "/he" gets it although "/help" exists, and so
    // does "/HELP", because folding case is left to the line parser.
    for (const auto& c : cases) EXPECT_EQ(s->FindChatCommand(c.word), c.id) << c.word;
    EXPECT_EQ(s->FindChatCommand(nullptr), 3);
}

TEST(ChatCommandTable, RowsSortedByUnsignedBytesAndStable) {
    const auto s = SessionWithTables();
    const auto& table = s->m_chatCommandTable;
    ASSERT_EQ(table.size(), 288u);
    // strcmp compares bytes as unsigned, which puts bytes from 0x80 up after the Latin letters.
    // Equal neighbours are allowed, since two rows may hold the same word.
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_LE(std::strcmp(table[i - 1].text, table[i].text), 0) << i;
    }
    // Korean words (high bytes) sort after every Latin word.
    EXPECT_EQ(std::string(table.front().text).substr(0, 2), "/a");
    // Plain char may be signed, and a high byte would then compare as negative without the cast.
    EXPECT_GE(static_cast<unsigned char>(table.back().text[1]), 0x80);
    // Rebuilding empties the word table first.
    auto again = SessionWithTables();
    // This is the second fill of the same session; rows that were only appended would give 576.
    again->InitChatCommandTables(0);
    EXPECT_EQ(again->m_chatCommandTable.size(), 288u);
}

TEST(ChatCommandTable, MessageTextEqualToAnotherRowYieldsTheRowAddedFirst) {
    auto& messages = ChatTestMessages();
    const std::string saved = messages[546];
    messages[546] = "/heart";  // a row of id 31, added before id 32's "/heart"
    const auto s = SessionWithTables();  // the rows point at the message texts
    EXPECT_EQ(s->FindChatCommand("/heart"), 31);
    // Id 32 keeps its other word, so only the shared word goes to the earlier row.
    EXPECT_EQ(s->FindChatCommand("/gkxm"), 32);
    messages[546] = saved;
}

TEST(ChatCommandTable, CommandListAndAltKeyRows) {
    for (int service : {0, 1, 12}) {
        const auto s = SessionWithTables(service);
        ASSERT_EQ(s->m_commandListRows.size(), 20u);
        EXPECT_STREQ(s->m_commandListRows[0].text, "/halmund");
        EXPECT_EQ(s->m_commandListRows[19].id, 16);
        // The sizes are asserted, not just expected, because the fixed indexes up to 16 below
        // would otherwise read past the end.
        ASSERT_EQ(s->m_altKeyWindowTable.size(), 17u) << service;
        ASSERT_EQ(s->m_altKeyLabels.size(), 17u) << service;
        EXPECT_EQ(s->m_altKeyWindowTable[0].keyCode, 'C');
        EXPECT_EQ(s->m_altKeyWindowTable[16].keyCode, 'J');
        EXPECT_STREQ(s->m_altKeyLabels[0], "Alt + C");
        EXPECT_STREQ(s->m_altKeyLabels[16], "Alt + J");
        // The set drops duplicates, so 17 entries mean that no two windows share a key.
        std::set<int> keys;
        for (const auto& row : s->m_altKeyWindowTable) keys.insert(row.keyCode);
        EXPECT_EQ(keys.size(), 17u);
        if (service == 12) {
            EXPECT_STREQ(s->m_altKeyWindowTable[3].windowName, "Configura\xe7\xe3o");
            EXPECT_STREQ(s->m_altKeyWindowTable[4].windowName, "Invent?io");
            EXPECT_STREQ(s->m_altKeyWindowTable[9].windowName, "Cl?");
        } else {
            EXPECT_STREQ(s->m_altKeyWindowTable[3].windowName, "Option");
            EXPECT_STREQ(s->m_altKeyWindowTable[16].windowName, "PetInfo");
        }
    }
}

} // namespace
