#pragma once
// The guild tips the guild helper's tips window shows ("GuildTip.txt" in the
// world folder): each tip's lines end with a line feed, a '#' closes a tip.
#include <string>

namespace sampleworld {

std::string SampleGuildTips();

}  // namespace sampleworld
