#pragma once
// The manager's input neighbours for tests: a scripted mouse state, held
// keys, a hot-key table standing in for the script, and a capture connection
// that keeps every packet sent.
#include "ui/manager/window_mgr_neighbours.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class FakeWindowMgrInput final : public IWindowMgrInputNeighbours {
public:
    WindowMgrMouseState ReadMouse() override { return mouse; }
    bool IsKeyHeld(int vk) override { return held.count(vk) != 0; }
    int GetBehaviorOfHotKey(int key, int modifier) override {
        asked.emplace_back(key, modifier);
        auto it = behaviours.find({key, modifier});
        return it == behaviours.end() ? -1 : it->second;
    }
    bool SendPacket(uint8_t* packet, int length) override {
        packets.emplace_back(packet, packet + length);
        return true;
    }
    uint32_t AccountId() override { return accountId; }
    bool HasGameMode() override { return gameMode; }
    bool HasCurrentMode() override { return currentMode; }
    bool IsQuitting() override { return quitting; }
    void Disconnect() override { ++disconnects; }

    // One frame's state: the buttons' events happen in this frame only.
    void Frame(int x, int y, int left = 0, int right = 0, int wheel = 0) {
        mouse.x = x;
        mouse.y = y;
        mouse.left = left;
        mouse.right = right;
        mouse.wheel = wheel;
    }

    WindowMgrMouseState mouse;
    std::set<int> held;
    std::map<std::pair<int, int>, int> behaviours;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::vector<uint8_t>> packets;
    uint32_t accountId = 0;
    bool gameMode = false, currentMode = true, quitting = false;
    int disconnects = 0;
};

// The manager's other neighbours, as far as the keys and the mouse pass ask
// them: the replay player, the service type and the mode messages.
class FakeWindowMgrModes final : public IWindowMgrNeighbours {
public:
    bool GetWindowInfo(int, int*, int*, int*, int*) override { return false; }
    int32_t CurrentMapProperty(int32_t) override { return 0; }
    bool IsReplayPlaying() override { return replay; }
    int ServiceType() override { return serviceType; }
    int GetOptionValue(const char*, int defaultValue) override { return defaultValue; }
    void SetStoreSearchOpen(bool) override {}
    void SendModeMsg(int message, intptr_t a) override { modeMessages.push_back({message, static_cast<int>(a)}); }

    bool replay = false;
    int serviceType = 0;
    std::vector<std::pair<int, int>> modeMessages;
};
