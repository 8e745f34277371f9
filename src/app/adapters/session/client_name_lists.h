#pragma once
// Whether a character name is in the session's friend list or the guild's
// member list.
#include <string>

bool IsFriendName(const std::string& name);
bool IsGuildMemberName(const std::string& name);
