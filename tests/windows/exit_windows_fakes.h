#pragma once
// The exit windows' game side for tests: a dead or living character, a
// revive item or none, and a yes/no box that answers what the test set and
// keeps the texts it was asked.
#include <string>
#include <vector>

#include "windows/hud/exit_window_neighbours.h"

namespace windows_test {

struct FakeExitNeighbours final : IExitWindowNeighbours {
    bool IsPlayerDead() override { return dead; }
    bool HasReviveItem() override { return reviveItem; }
    int AskYesNo(const char* text, const char*, int, int) override {
        questions.push_back(text);
        return answer;
    }

    bool dead = false, reviveItem = false;
    int answer = 150;
    std::vector<std::string> questions;
};

} // namespace windows_test
