#pragma once
// The job display names that depend on the account's sex, written when the
// account server accepts the log-in (and for a replay): sex 1 male, 0 female.
#include <functional>
#include <string>

#include "login/server_list_text.h"

namespace login {

using SetJobName = std::function<void(int job, const std::string& name)>;

void ApplySexJobNames(int serviceType, int sex, const MsgText& msg, const SetJobName& set);

} // namespace login
