/*
 * Each handler call adds one line, a verb and then its arguments parted by spaces, so a test can
 * compare contents and order at once. Lines pile up until the test clears them.
 */
#pragma once
// An entry queue that keeps, as text lines, what the queue packets hand it.
#include <string>
#include <vector>

#include "game/entry_queue_handler.h"

namespace gametest {

class FakeEntryQueue final : public game::IEntryQueueHandler {
public:
    void OnApplyResult(uint8_t result, const std::string& name) override {
        // std::to_string widens the byte to int, so a result of 9 is written as "9", not as a tab
        // character.
        calls.push_back("apply " + std::to_string(result) + " " + name);
    }
    void OnWaitStatus(const std::string& name, uint32_t number) override {
        calls.push_back("wait " + name + " " + std::to_string(number));
    }
    void OnCancelResult(uint8_t result) override { calls.push_back("cancel " + std::to_string(result)); }
    void OnQueueError(uint8_t result) override { calls.push_back("error " + std::to_string(result)); }
    void OnEntryRequest(const std::string& name, const std::string& request) override {
        calls.push_back("request " + name + " " + request);
    }
    void OnEntryProgress(uint8_t value) override { calls.push_back("progress " + std::to_string(value)); }
    void OnReset() override { calls.push_back("reset"); }

    std::vector<std::string> calls;
};

// One object shared by all including sources, so lines outlast a single test.
inline FakeEntryQueue g_entryQueue;

} // namespace gametest
