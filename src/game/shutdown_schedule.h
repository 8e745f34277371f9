#pragma once
// The play-time shutdown warnings: when the account's play time ends at a
// known moment, the player is warned in the chat window hourly while more
// than an hour is left, then 30, 15, 10, 5, 3 and 1 minutes before.
#include <cstdint>
#include <optional>
#include <string>

#include "game/time_scheduler.h"

namespace game {

// Where the warnings go: the message table, the chat window, and whether
// the game mode is the current mode (the last hour's warnings wait for it).
class IShutdownWarningOutput {
public:
    virtual ~IShutdownWarningOutput() = default;
    virtual bool IsGameModeCurrent() = 0;
    virtual std::string MsgStr(int id) = 0;
    virtual void AddChatLine(const std::string& text, uint32_t colour) = 0;
};

} // namespace game

class CPartialShutDownSchedule final : public CSchedule {
public:
    // Seconds before the shutdown at which the last hour warns, in order.
    static constexpr int32_t kWarnings[6] = {1800, 900, 600, 300, 180, 60};
    static constexpr int kHoursLeftMsg = 2349, kShutdownAtMsg = 2348;
    static constexpr uint32_t kColour = 0xFFFF;

    CPartialShutDownSchedule(int32_t lastRun, int32_t interval, int32_t mode, game::IShutdownWarningOutput& output,
                             game::ICalendar& calendar);

    // Plans the first warning for a shutdown at `shutdownTime`, seen at `now`.
    void Init(int32_t shutdownTime, int32_t now);
    void Run(int32_t now) override;

    int32_t m_baseTime = 0;
    std::optional<int32_t> m_shutdownTime;
    int32_t m_remaining = 0;
    int32_t m_warningIndex = 0;

private:
    void ChooseNextWarning();
    void ShowLine(const std::string& line);

    game::IShutdownWarningOutput& m_output;
    game::ICalendar& m_calendar;
};
