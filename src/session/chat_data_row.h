#pragma once
// One row of the generated chat command data: a number (command id, key
// code or parser rule), the message whose text stands in for the first text
// (-1: none), and up to three texts in the client's code page.
#include <cstdint>

struct ChatDataRow {
    int32_t number;
    int32_t message;
    const char* texts[3];
};
