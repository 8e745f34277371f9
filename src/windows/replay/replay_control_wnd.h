#pragma once
// The player of a replay (window 187), at the screen's bottom right while a
// replay plays: play or pause (one shown at a time), stop, end, speed up
// and down, the progress over the play time, the play position and speed,
// and where the player stands.
#include <array>
#include <string>

#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIReplayButton;
class UIBarGraph4;
class UIStaticText;

namespace replay_control {

constexpr int kStartButton = 364, kPauseButton = 365, kStopButton = 366, kEndButton = 367, kSpeedUpButton = 368,
              kSpeedDownButton = 369;
constexpr int kMsgRefresh = window_msg::kRefresh, kMsgNothing = 214;
// The game mode's messages the buttons send.
constexpr int kModePlay = 273, kModePause = 274, kModeStop = 275, kModeSpeedUp = 276, kModeSpeedDown = 277,
              kModeEnd = 278;
// The speed's text id: 1956 (a quarter) to 1962 (16 times), 1963 unknown.
int SpeedTextId(float speed);
// "h:m:s / h:m:s" of the clock and the play time, in milliseconds.
std::string ElapsedText(int32_t clockMs, int32_t playTimeMs);

} // namespace replay_control

class UIReplayControlWnd final : public UIFrameWnd {
public:
    UIReplayControlWnd() { m_id = 187; }

    bool WantsInfoRedraw() override { return true; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    const std::string& Text(int i) const;
    bool ShowsStart() const { return m_startShown; }

    UIReplayButton* m_startButton = nullptr;
    UIReplayButton* m_pauseButton = nullptr;
    UIBarGraph4* m_progress = nullptr;
    std::array<UIStaticText*, 4> m_texts{};

private:
    void FillTexts();
    void SwapPlayPause();

    bool m_startShown = true;
};
