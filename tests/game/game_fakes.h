#pragma once
// The game mode over recording neighbours, a manual clock and a connection
// on scripted sockets.
#include <gtest/gtest.h>

#include <set>

#include "fake_actor_services.h"
#include "game/game_mode.h"
#include "fake_game_chat.h"  // chat out and back
#include "fake_name_services.h"
#include "fake_whisper_windows.h"  // received whispers
#include "game_recorders.h"
#include "scripted_game_input.h"  // world input
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "fake_route_finder.h"
#include "fake_entry_queue.h"
#include "replay/memory_replay.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "support/scoped_session.h"

namespace gametest {

// The game mode whose own mode messages are recorded on the way through.
class RecordingGameMode final : public CGameMode {
public:
    using CGameMode::CGameMode;
    intptr_t SendMsg(int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) override {
        posted.push_back({msg, a1});
        if (textMsgs.count(msg) && a1) texts.push_back(reinterpret_cast<const char*>(a1));
        return CGameMode::SendMsg(msg, a1, a2, a3, a4);
    }
    std::vector<std::pair<int, intptr_t>> posted;
    std::set<int> textMsgs;          // messages whose first argument is a text
    std::vector<std::string> texts;  // those texts, copied
};

// A game mode on a connected scripted socket.
class GameModeTest : public ::testing::Test {
protected:
    GameModeTest() {
        shell::Install<game::IActorServiceNeighbours>(&actorServices);
        shell::Install<IReplayRecorder>(&MemoryReplay::Instance());
        shell::Install<game::IRouteFinder>(&gametest::g_routeFinder);
        shell::Install<game::IEntryQueueHandler>(&gametest::g_entryQueue);
        g_session.m_isGreetingPending = 0;
        g_session.m_accountAcceptedTime = clock.NowMs();
        // Not the first map of a character, tips already shown, no replay.
        g_session.m_isZoneEntered = 1;
        g_tipsShownThisRun = true;
        MemoryReplay::Instance().Clear();
        std::fill(std::begin(g_session.m_slotTable), std::end(g_session.m_slotTable), 1);
        SERVER_ADDR addr{"127.0.0.1", 5121};
        connection.Connect(&addr);
        sockets.CompleteConnect(sockets.LastHandle());
        mode = std::make_unique<RecordingGameMode>(
            game::GameNeighbours{frame, map, windows, client, names, support, input, chat},
                                                   connection, clock);
    }
    ~GameModeTest() override {
        if (mode && mode->World()) mode->OnExit();
        mode.reset();
        shell::Install<game::IActorServiceNeighbours>(nullptr);
        shell::Install<IReplayRecorder>(nullptr);
        shell::Install<game::IRouteFinder>(nullptr);
        shell::Install<game::IEntryQueueHandler>(nullptr);
        MemoryReplay::Instance().Clear();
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
    // The game mode's own mode messages since the last clear.
    std::vector<std::pair<int, intptr_t>>& ModeMsgs() { return static_cast<RecordingGameMode&>(*mode).posted; }

    support::ScopedSession sessionKept;  // first: the mode and its actors write the session while they go
    FakeActorServiceNeighbours actorServices;
    StillActorNeighbours stillObjects;  // the game objects every entry makes (the pointer mark)
    Steps steps;
    RecordingFrame frame{steps};
    RecordingMap map{steps};
    RecordingWindows windows{steps};
    RecordingClient client;
    FakeNameServices names;
    RecordingSupport support;
    ScriptedGameInput input;  // world input
    FakeGameChat chat;  // chat out and back
    FakeWhisperWindows whisperWindows;  // received whispers
    shell::ScopedInstall<game::IWhisperWindows> whisperWindowsInstalled{&whisperWindows};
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
