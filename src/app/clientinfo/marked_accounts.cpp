// Queries on the special account ids, and the session's name-balloon style.
#include <algorithm>
#include <array>

#include "app/clientinfo/client_info.h"

namespace {

// Accounts whose chat and names are drawn in the override colour (service 6).
constexpr std::array<uint32_t, 10> kSpecialChatAids = {
    100001, 100064, 100065, 100068, 100075, 100076, 441470, 441474, 441487, 540397,
};

bool Contains(const std::vector<uint32_t>& aids, uint32_t aid)
{
    return std::find(aids.begin(), aids.end(), aid) != aids.end();
}

} // namespace

bool IsAdminAid(uint32_t aid) { return Contains(g_adminAids, aid); }

bool IsYellowAid(uint32_t aid) { return Contains(g_yellowAids, aid); }

int GetSpecialAidChatColor(uint32_t aid)
{
    if (g_serviceType != 6) return 0;
    return std::find(kSpecialChatAids.begin(), kSpecialChatAids.end(), aid) != kSpecialChatAids.end() ? 255 : 0;
}

void SetNameBalloonStyle(bool extraLines, bool bold)
{
    if (g_serviceType != 0 && g_serviceType != 6 && g_serviceType != 10 && g_serviceType != 12) return;
    g_nameBalloonExtraLines = extraLines ? 1 : 0;
    g_nameBalloonBold = bold ? 1 : 0;
}
