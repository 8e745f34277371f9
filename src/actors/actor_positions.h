#pragma once
// Small position helpers of the actors the game mode uses too: the packed
// cell of the move and ground-skill requests, the direction index of a
// facing angle, and a world coordinate split into its cell and sixteenth.
#include <cstdint>

// 3 bytes: 10-bit x, 10-bit y and a 4-bit direction.
void PackCellDir(int32_t x, int32_t y, int32_t direction, uint8_t out[3]);
// ((trunc(angle) + 180) / 45) modulo 8, with C's signed division and remainder.
int AngleToDirection(float angle);
// A value at or below 0 gives (0, 0); otherwise the rounded cell and the
// sixteenths the value lies past it (negative below the cell's middle).
void SplitCoord(float value, int32_t& cell, int32_t& sub);
