/*
 * Passes each name question straight to the session and returns its answer.
 */
#include "app/adapters/session/client_name_lists.h"

#include <algorithm>

#include "data/tables/guild_info.h"
#include "session/session.h"

bool IsFriendName(const std::string& name) { return g_session.HasFriendNamed(name); }

bool IsGuildMemberName(const std::string& name) { return g_session.IsGuildMember(name); }
