#pragma once
// The writer of the message table file "msgStringTable.txt": one text per
// line, each ended by '#' and the line by CR LF, the line number being the
// message id. Used by the sample world and by tests.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tables {

struct MsgTableRow {
    int id = 0;
    std::string_view text;
};

// The file for `rows`, given in ascending id order, with ids from 0 to
// `idCount` - 1. An id without a row between two rows gets an empty text;
// the file ends with the highest id given. Nothing, with the reason in
// `error`, when a row cannot be read back as it was given: an id outside
// the table or not above the one before it, or a text holding '#', a line
// break or a zero byte, or starting with "//" (the reader's comment).
std::optional<std::string> WriteMsgTable(std::span<const MsgTableRow> rows, int idCount, std::string* error);

}  // namespace tables
