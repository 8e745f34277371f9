#pragma once
// The readers of the session's map tables kept as bytes in memory, shared
// by the loaders, the tests and the fuzzers.
#include <cstddef>
#include <vector>

#include "session/session_records.h"

// "ViewPointTable.txt" (9 values) and "fogParameterTable.txt" (4 values):
// '#'-ended fields, the first of a record the map name and the next
// `valueCount` its values. Records are counted by fields, not lines: a line
// break only drops the unended text before it, so a record may run on over
// several lines. A record cut short at the end is dropped. The rows come
// back sorted by map name.
std::vector<TEXT_TABLE_ROW> ReadMapRecordTable(const char* data, size_t size, size_t valueCount);

inline constexpr size_t kViewPointValues = 9;
inline constexpr size_t kFogValues = 4;
// The most world-map pages "mapPosTable.txt" may announce.
inline constexpr int kMostWorldMapPages = 64;
