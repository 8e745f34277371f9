#pragma once
// The goal search's pieces that stand alone: the query kinds, the label of
// the shown goal, and the results buffer of saved points.
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/navi_graph.h"

namespace navi {

// Query kinds of a search's first word.
enum QueryKind : int { kNoQuery = 0, kWordQuery = 1, kEverything = 2, kLevelRange = 3, kReference = 4 };

// The words a search text splits into at single blanks; empty pieces drop.
std::vector<std::string> SplitWords(const std::string& text);

// Picture kinds beyond the map kinds of the tables.
inline constexpr int32_t kMapWithPicture = 5001;
inline constexpr int32_t kScrollPicture = 5004;

// One results-buffer record: a map's name, a cell and a text.
struct SavedPoint {
    int32_t kind = 0;
    std::string mapName;
    int32_t x = -1;
    int32_t y = -1;
    std::string text;
};
// Head (the count) and fixed part of a record: kind, 20-byte name, x, y,
// text length.
inline constexpr size_t kResultsHead = 4;
inline constexpr size_t kResultRecord = 36;
inline constexpr size_t kResultNameBytes = 20;
// The records laid out little-endian; a name is cut to fit its field with
// its terminating zero.
std::vector<uint8_t> WriteSavedPoints(const std::vector<SavedPoint>& points);
// False (and nothing read) for an empty buffer, or one whose count or text
// lengths claim more bytes than it holds.
bool ReadSavedPoints(const uint8_t* bytes, size_t size, std::vector<SavedPoint>& points);

// "[" + text cut into lines of 11 wide characters (at most 99 in all), "]"
// after the last; empty for a text that cannot be converted.
std::vector<std::string> WrapLabel(const std::string& text);

}  // namespace navi

// A text beside the shown goal's picture: kind 1 goes with the map picture,
// kind 2 with the sprite.
struct NAVI_LABEL {
    int32_t kind = 1;
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    bool operator==(const NAVI_LABEL&) const = default;
};
