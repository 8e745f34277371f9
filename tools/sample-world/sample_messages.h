#pragma once
// The sample world's message texts: the plain English the client shows for
// each message id, read from "data\msgStringTable.txt" of the archive by
// every service type but the default one.
#include <span>
#include <string>

#include "msg_table_writer.h"

namespace sampleworld {

// One row per message id that has a text, in id order: the sample world's
// own texts, and the built-in texts that are plain English already.
std::span<const tables::MsgTableRow> SampleMessages();

// The bytes of "msgStringTable.txt" for the rows above; empty, with the
// reason on stderr, when a row cannot be written.
std::string SampleMessageTable();

}  // namespace sampleworld
