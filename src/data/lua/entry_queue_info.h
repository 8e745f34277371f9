#pragma once
// One battleground entry-queue record as the Lua data files describe it with
// AddEntryQueue; the entry-queue manager keeps them by id (it receives them
// through its IEntryQueue neighbour, data/lua/neighbours.h).
#include <cstdint>

struct ENTRY_QUEUE_INFO {
    int32_t m_id = 0;
    char m_text1[260] = {};  // the name the server knows it by
    char m_text2[260] = {};  // the name the windows and chat lines show
    int32_t m_value1 = 0;    // players of the first side, the largest party or guild
    int32_t m_value2 = 0;    // players of the second side
    uint8_t m_bytes[5] = {}; // four kept values, then the level rule
    int32_t m_value3 = 0;    // the first level bound
    int32_t m_value4 = 0;    // the second level bound
    char m_texts[5][260] = {};  // rewards for a win, a draw, a loss; objective; picture

    const char* Name() const { return m_text1; }
    const char* DisplayName() const { return m_text2; }
    int32_t TeamSize1() const { return m_value1; }
    int32_t TeamSize2() const { return m_value2; }
    uint8_t LevelRule() const { return m_bytes[4]; }
    int32_t Level1() const { return m_value3; }
    int32_t Level2() const { return m_value4; }
    const char* RewardWin() const { return m_texts[0]; }
    const char* RewardDraw() const { return m_texts[1]; }
    const char* RewardLoss() const { return m_texts[2]; }
    const char* Objective() const { return m_texts[3]; }
    const char* ImageName() const { return m_texts[4]; }
};
