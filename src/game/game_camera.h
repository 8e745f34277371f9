#pragma once
// The camera values the game mode shares: the pitch and distance it set
// last, the saved indoor and outdoor profiles (option values of the same
// names), the fixed-camera switch, and the map-table lookups behind them.
#include <cstdint>
#include <string>
#include <vector>

struct TEXT_TABLE_ROW;

extern float g_currentViewLatitude;
extern float g_currentViewDistance;
extern float g_indoorViewLatitude;
extern float g_indoorViewDistance;
extern float g_outdoorViewLatitude;
extern float g_outdoorViewDistance;
// "/camera": the camera target follows without easing.
extern int g_isFixedCamera;

namespace game {

// The row of a map in a table of map rows: the name with the three bytes
// before its last "@" removed when that "@" stands at index 4 or later;
// null when absent.
const TEXT_TABLE_ROW* FindMapRow(const std::vector<TEXT_TABLE_ROW>& table, const std::string& mapName);

// A colour text read from its last character back to its third, four bits
// a character, so that a leading "0x" is skipped; other characters count 0.
uint32_t ParseFogColour(const std::string& text);

} // namespace game
