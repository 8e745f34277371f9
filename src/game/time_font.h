#pragma once
// The glyphs of the frame's digit overlays: the time font's groups and the
// rank font's digits.
#include <cstdint>
#include <vector>

namespace game {

// The separator glyph of both fonts.
inline constexpr int kTimeFontSeparator = 10;

// Days, hours, minutes and seconds of `seconds`, two digits a group from
// the highest group that is not 0 down to the seconds, a separator between
// groups; only the seconds (held at 9999, its last two digits) when
// `secondsOnly`.
std::vector<int> TimeFontGlyphs(uint32_t seconds, bool secondsOnly);
// The decimal digits of a value held within 0 and 9999, the highest first.
std::vector<int> RankDigits(int32_t value);
// The time-attack banner plays again (its frame counter back at 0).
void ResetTimeAttackBanner();

} // namespace game
