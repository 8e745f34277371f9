#pragma once
// The game mode over recording neighbours, a manual clock and a connection
// on scripted sockets.
#include <gtest/gtest.h>

#include "game/game_mode.h"
#include "fake_name_services.h"
#include "game_recorders.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"
#include "shell/mode_mgr.h"

namespace gametest {

// A game mode on a connected scripted socket.
class GameModeTest : public ::testing::Test {
protected:
    GameModeTest() {
        g_session.m_isGreetingPending = 0;
        g_session.m_accountAcceptedTime = clock.NowMs();
        std::fill(std::begin(g_session.m_slotTable), std::end(g_session.m_slotTable), 1);
        SERVER_ADDR addr{"127.0.0.1", 5121};
        connection.Connect(&addr);
        sockets.CompleteConnect(sockets.LastHandle());
        mode = std::make_unique<CGameMode>(game::GameNeighbours{frame, map, windows, client, names}, connection, clock);
    }
    ~GameModeTest() override {
        if (mode && mode->World()) mode->OnExit();
        mode.reset();
        g_session.m_isGreetingPending = 0;
    }

    // Enters a map and forgets what entering sent and recorded.
    void Enter(const char* world = "tarnwick_fld01.rsw") {
        mode->OnInit(world);
        Sent();
        steps.clear();
    }
    // What the client sent since the last call.
    std::vector<uint8_t> Sent() {
        connection.Poll();
        auto* peer = sockets.Last();
        std::vector<uint8_t> bytes(peer->outbound.begin() + long(m_seen), peer->outbound.end());
        m_seen = peer->outbound.size();
        return bytes;
    }
    void Deliver(const std::vector<uint8_t>& bytes) { sockets.Deliver(sockets.LastHandle(), bytes); }

    Steps steps;
    RecordingFrame frame{steps};
    RecordingMap map{steps};
    RecordingWindows windows{steps};
    RecordingClient client;
    FakeNameServices names;
    platform::FakeSockets sockets;
    platform::ManualClock clock{100000};
    CQvnConnection connection{sockets, clock};
    std::unique_ptr<CGameMode> mode;

private:
    size_t m_seen = 0;
};

// Little-endian bytes of a packet: the id, then values of the given widths.
inline std::vector<uint8_t> Packet(uint16_t id, std::initializer_list<std::pair<int, uint32_t>> fields = {}) {
    std::vector<uint8_t> bytes{uint8_t(id), uint8_t(id >> 8)};
    for (auto [width, value] : fields)
        for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

} // namespace gametest
