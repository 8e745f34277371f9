#pragma once
// A result code's chat line: the message it shows and its colour, and the
// row of a code in a table of them (null for a code with no line).
#include <cstdint>
#include <cstddef>

namespace game {

struct ResultLine {
    int result, message;
    uint32_t colour;
};

template <size_t N> const ResultLine* FindResult(const ResultLine (&rows)[N], int result) {
    for (const ResultLine& row : rows)
        if (row.result == result) return &row;
    return nullptr;
}

} // namespace game
