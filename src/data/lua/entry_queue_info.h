#pragma once
// One battleground entry-queue record as the Lua data files describe it with
// AddEntryQueue; the entry-queue manager keeps them by id (it receives them
// through its IEntryQueue neighbour, data/lua/neighbours.h).
#include <cstdint>

struct ENTRY_QUEUE_INFO {
    int32_t m_id = 0;
    char m_text1[260] = {};
    char m_text2[260] = {};
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
    uint8_t m_bytes[5] = {};
    int32_t m_value3 = 0;
    int32_t m_value4 = 0;
    char m_texts[5][260] = {};
};
