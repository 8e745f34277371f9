#pragma once
// The battleground entry queue as the zone packets reach it: the packet
// group reads each queue packet's fields and hands them here. The queue
// manager of the windows implements it and installs itself while it lives.
#include <cstdint>
#include <string>

namespace game {

class IEntryQueueHandler {
public:
    virtual ~IEntryQueueHandler() = default;
    virtual void OnApplyResult(uint8_t result, const std::string& battleName) = 0;
    virtual void OnWaitStatus(const std::string& battleName, uint32_t queueNumber) = 0;
    virtual void OnCancelResult(uint8_t result) = 0;
    virtual void OnQueueError(uint8_t result) = 0;
    virtual void OnEntryRequest(const std::string& battleName, const std::string& requestName) = 0;
    virtual void OnEntryProgress(uint8_t value) = 0;
    virtual void OnReset() = 0;
};

} // namespace game
