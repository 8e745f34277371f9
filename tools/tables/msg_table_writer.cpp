/*
 * Writes the rows in one pass and fills the gaps between their ids with empty texts, so that a
 * line's place is its id. The first row that fails a check ends the run without a partial file.
 */
#include "msg_table_writer.h"

namespace tables {

namespace {

// Why `text` cannot stand as one field of the table, or null.
const char* UnwritableText(std::string_view text) {
    if (text.starts_with("//")) return "starts with \"//\", which the reader takes for a comment";
    for (const char c : text) {
        if (c == '#') return "holds '#', which ends a field";
        if (c == '\r' || c == '\n') return "holds a line break";
        if (c == '\0') return "holds a zero byte";
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> WriteMsgTable(std::span<const MsgTableRow> rows, int idCount, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string file;
    int next = 0;  // the id of the next line
    for (const MsgTableRow& row : rows) {
        const std::string id = "id " + std::to_string(row.id);
        if (row.id < 0 || row.id >= idCount)
            return fail(id + " is outside the table (0.." + std::to_string(idCount - 1) + ")");
        // A repeated id fails here too, because `next` is already one past it.
        if (row.id < next) return fail(id + " is not above the id before it");
        if (const char* why = UnwritableText(row.text)) return fail(id + ": the text " + why);
        for (; next < row.id; ++next) file += "#\r\n";
        file.append(row.text);
        file += "#\r\n";
        ++next;
    }
    return file;
}

}  // namespace tables
