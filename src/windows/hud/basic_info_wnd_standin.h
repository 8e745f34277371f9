#pragma once
// PLACEHOLDER for the basic-information window (window 0) until the HUD
// windows are built: a small box with the character's name and, under it,
// the level and job level, hit and spell points, experience and money as
// plain text. The game mode opens it on entering a map, and while it is open
// the window manager's chat keys work (Enter shows the chat input line, a
// second Enter sends the line). It opens the main menu bar and keeps it
// directly under itself. No gauges, no buttons, no compact layout.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/window/ui_frame_wnd.h"

// The numbers the box shows under the name.
struct BasicInfoNumbers {
    int32_t level = 0, jobLevel = 0;
    int32_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    int32_t exp = 0, expNext = 0;
    int32_t money = 0;
};

// The lines under the name: levels, points, experience and money.
std::vector<std::string> BasicInfoLines(const BasicInfoNumbers& numbers);

class UIBasicInfoWndStandIn final : public UIFrameWnd {
public:
    static constexpr int kWindowId = 0;
    static constexpr int kMenuBarId = 182;

    UIBasicInfoWndStandIn(std::function<std::string()> name, std::function<BasicInfoNumbers()> numbers)
        : m_name(std::move(name)), m_numbers(std::move(numbers)) {}

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void Move(int x, int y) override;

private:
    std::function<std::string()> m_name;
    std::function<BasicInfoNumbers()> m_numbers;
};

// Registers window 0's constructor; `name` gives the user's character name
// and `numbers` its values.
void RegisterBasicInfoWndStandIn(std::function<std::string()> name, std::function<BasicInfoNumbers()> numbers);
