#pragma once
// What a status icon (the screen sprite in its status sub-mode) reads of
// the game: the time a status's end is measured against, the user's active
// statuses, and the cool-down timers whose clocks sit on the icons. The
// client installs its own (src/app); tests install fakes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/active_status_list.h"
#include "shell/neighbour_slot.h"

// The clock of the status icons: the system clock, or the replay's play
// time while a replay plays.
class IStatusClock {
public:
    static constexpr const char* kRole = "clock of the status icons";
    virtual ~IStatusClock() = default;
    // The replay playback flag: true while a replay plays.
    virtual bool IsReplayPlaying() = 0;
    // The system clock's milliseconds, the clock status end times use.
    virtual uint32_t NowMs() = 0;
    // The replay's current play time in milliseconds of its own clock.
    virtual int32_t ReplayPlayTimeMs() = 0;
};

// The statuses and the cool-down clocks drawn over their icons.
class IStatusIconGame {
public:
    static constexpr const char* kRole = "statuses and cool-down clocks of the status icons";
    virtual ~IStatusIconGame() = default;
    // The user's active statuses, in order.
    virtual std::vector<ActiveStatus> ActiveStatuses() = 0;
    // The icon file of a status in its icon group (0..5); empty when the
    // status has no icon in that group.
    virtual std::string StatusIconName(int statusId, int group) = 0;
    // Whether the status has a cool-down timer (none when the id has none).
    virtual bool HasCooltimer(int statusId) = 0;
    // Puts the status's timer at that screen position and collects its
    // 32 x 32 clock centred there for the next queue.
    virtual void DrawCooltimer(int statusId, int x, int y) = 0;
    // Queues every collected clock to the renderer and empties the
    // collection; with `discard` the collection is emptied undrawn.
    virtual void FlushCooltimers(bool discard) = 0;
    // True while the user's own character is in the health state that
    // hides the clocks.
    virtual bool AreCooltimersHidden() = 0;
};
