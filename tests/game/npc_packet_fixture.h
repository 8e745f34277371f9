#pragma once
// A game mode on an entered map that receives conversation, notice and quest
// packets; the chat's UI messages and the window calls are recorded.
#include <array>
#include <string>
#include <vector>

#include "../session/recording_session_windows.h"
#include "game_services_fixture.h"
#include "packets/packet_writer.h"
#include "shell/pending_routes.h"

namespace gametest {

class NpcPacketTest : public GameServicesTest {
protected:
    NpcPacketTest() {
        shell::Install<ISessionWindows>(&sessionWindows);
        SetPendingLog([this](const std::string& line) { log.push_back(line); });
    }
    ~NpcPacketTest() override {
        SetPendingLog(nullptr);
        shell::Install<ISessionWindows>(nullptr);
    }
    void Receive(const packets::Bytes& packet) {
        chat.ui.clear();
        windows.opened.clear();
        windows.closed.clear();
        windows.windowMsgArgs.clear();
        windows.windowTexts.clear();
        windows.boxes.clear();
        sessionWindows.calls.clear();
        Deliver(packet);
        mode->PumpPackets();
    }
    // The chat's UI messages as "message text colour type" ("shown" for 3).
    std::vector<std::string> Chat() const { return chat.Messages(); }
    // Every window message as "window:message".
    std::vector<std::string> WindowMsgs() const { return windows.Messages(); }

    RecordingSessionWindows sessionWindows;
    std::vector<std::string> log;
};

} // namespace gametest
