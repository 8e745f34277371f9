#pragma once
// The status icons' neighbours in the client: the system clock and the
// replay's play time, the user's active statuses, the cool-down timer
// manager, and the user's own character's health state.
#include "effects/prim/status_icon_neighbours.h"

class ClientStatusClock final : public IStatusClock {
public:
    bool IsReplayPlaying() override;
    uint32_t NowMs() override;
    int32_t ReplayPlayTimeMs() override;
};

class ClientStatusIconGame final : public IStatusIconGame {
public:
    std::vector<ActiveStatus> ActiveStatuses() override;
    std::string StatusIconName(int statusId, int group) override;
    bool HasCooltimer(int statusId) override;
    void DrawCooltimer(int statusId, int x, int y) override;
    void FlushCooltimers(bool discard) override;
    bool AreCooltimersHidden() override;
};
