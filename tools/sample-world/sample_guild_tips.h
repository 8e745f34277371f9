#pragma once
// The guild tips the guild helper's tips window shows ("GuildTip.txt" in the
// world folder): each tip's lines end with a line feed, a '#' closes a tip.
#include <string>

namespace sampleworld {

std::string SampleGuildTips();
// The tips of the day ("tipOfTheday.txt"), in the same grammar: one is
// shown at random when Rowan enters the meadow.
std::string SampleTipsOfTheDay();

}  // namespace sampleworld
