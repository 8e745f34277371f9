#pragma once
// The received whispers' window calls for tests (no test framework: the
// fuzz target uses it too): the lines offered to whisper windows, which
// names have one open, and the partners added to the chat window.
#include <set>
#include <string>
#include <vector>

#include "game/whisper_windows.h"

namespace gametest {

class FakeWhisperWindows final : public game::IWhisperWindows {
public:
    bool DeliverWhisperToWindow(const std::string& name, const std::string& line, uint32_t colour,
                                uint32_t partnerId) override {
        offered.push_back(name + "|" + line + "|" + std::to_string(colour) + "|" + std::to_string(partnerId));
        return open.count(name) != 0;
    }
    void AddWhisperSender(const std::string& name) override { senders.push_back(name); }

    std::set<std::string> open;  // names with a whisper window that shows their lines
    std::vector<std::string> offered, senders;
};

} // namespace gametest
