#pragma once
// The sample set of data tables: "System/iteminfo.lub" (precompiled) and its
// source, the item text tables under "data/" in CP949 with CR LF, and a skill
// data script under "data/LuaFiles514/".
#include <string>
#include <vector>

#include "table_writer.h"

namespace tables {

// The rows of the sample item script: each item's names, resource names
// (picture and ground sprite names), slots, class and descriptions.
std::vector<ItemInfoRow> SampleItemRows();

// Writes the sample tables below `root`; false when a file cannot be written.
bool WriteSampleTables(const std::string& root);

}  // namespace tables
