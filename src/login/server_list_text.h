#pragma once
// The texts the login screens build from server data: one line of the
// server list, the user-count words, and the billing line of the character
// list. Message-table texts come in through `MsgText`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "login/account_packets.h"

namespace login {

using MsgText = std::function<std::string(int id)>;

// The subtitle of a server formed by merging two others ("A - B" names them),
// or empty. Only an exact name matches.
std::string_view MergedServerSubtitle(std::string_view name);

// The load label of service type 7 by user count: "(Ok)" up to 100,
// "(Normal)" up to 1500, "(High)" up to 4000, "(Extreme)" above.
const char* LoadLabel(uint16_t users);

// The list line of one server entry.
std::string ServerListItem(const ServerEntry& entry, int serviceType, const MsgText& msg);

// The user-count words: text 825 up to 1000 users ... 829 above 10000.
int UserCountTextId(uint16_t users);

// The billing block of the character list: a kind and two times in seconds.
struct BillingInfo {
    uint32_t kind = 0;
    uint32_t time1 = 0;
    uint32_t time2 = 0;
};
std::string BillingText(const BillingInfo& billing, const MsgText& msg);

} // namespace login
