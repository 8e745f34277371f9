#pragma once
// Integers as display text for the windows.
#include <cstdint>
#include <string>

// digits 0: the plain decimal. Otherwise the ten-digit zero-filled form,
// cut from the front to `digits` characters when longer.
std::string IntToString(int value, int digits);
// With separators: "1,234,567", with "-" or (showPlus, non-zero) "+" in
// front. Without: the plain decimal, showPlus ignored.
std::string FormatNumber(int value, bool withSeparators, bool showPlus);
std::string FormatNumber64(int64_t value, bool showPlus);
