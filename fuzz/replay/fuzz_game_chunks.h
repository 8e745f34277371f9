#pragma once
// A game mode on an entered map for the snapshot chunks it writes and reads
// (actors, ground items, skill objects, status timers, names and emblems,
// the action lock), with the neighbours the rebuilt packets need: the seed
// writer fills it through packets and writes its chunks, the fuzzer reads
// arbitrary chunks into it. No test framework: both are plain programs.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "../../tests/actors/fake_actor_neighbours.h"
#include "../../tests/actors/fake_actor_action_neighbours.h"
#include "../../tests/actors/fake_game_actor_neighbours.h"
#include "../../tests/actors/fake_npc_neighbours.h"
#include "../../tests/actors/fake_player_neighbours.h"
#include "../../tests/actors/fake_skill_unit_neighbours.h"
#include "../../tests/actors/pc_fixture.h"
#include "../../tests/game/fake_actor_services.h"
#include "../../tests/game/fake_game_chat.h"
#include "../../tests/game/fake_name_services.h"
#include "../../tests/game/fake_whisper_windows.h"
#include "../../tests/game/game_recorders.h"
#include "../../tests/game/scripted_game_input.h"
#include "data/lua/neighbours.h"
#include "game/game_mode.h"
#include "../../tests/game/fake_route_finder.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "replay/memory_replay.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/entry_queue_neighbours.h"

namespace fuzz_replay {

// The chunks the game mode writes and reads itself, then the session's it
// writes and reads for it; 18 to 20 are the window manager's.
inline constexpr int kGameChunks[] = {14, 15, 16, 17, 21, 22, 3, 4, 6, 7, 8, 9, 10, 13, 12};
inline constexpr int kFirstSessionChunk = 3, kLastSessionChunk = 13, kEntryQueueChunk = 12;
inline constexpr int kGameChunkCount = static_cast<int>(std::size(kGameChunks));
inline constexpr int kWindowChunk = 18, kManagerChunk = 19, kReservedChunk = 20;

// Item names and other texts the rebuilt packets show.
class PlainTexts final : public IDataText, public IGameModeData {
public:
    std::string MsgStr(int id) override { return "text " + std::to_string(id); }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
    std::string CharNameById(int32_t) override { return {}; }
    void SetCmdOnOffValue(const std::string&, int32_t) override {}
    int GetCmdOnOffValue(const std::string&) override { return -1; }
};

// The entry queue of chunk 12 over one battleground; its windows never
// open and it sends nothing.
class EntryQueueRig final : public IEntryQueueNeighbours {
public:
    EntryQueueRig() {
        ENTRY_QUEUE_INFO record;
        record.m_id = 1;
        std::snprintf(record.m_text1, sizeof record.m_text1, "%s", "reedmarsh");
        std::snprintf(record.m_text2, sizeof record.m_text2, "%s", "Reedmarsh Skirmish");
        list.AddEntryQueue(record);
        queue = std::make_unique<CEntryQueueMgr>(list, this);
    }
    UIWindow* OpenWindow(int) override { return nullptr; }
    UIWindow* FindWindow(int) override { return nullptr; }
    bool CloseWindow(int) override { return false; }
    void ErrorBox(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    void ChatLine(const std::string&, uint32_t) override {}
    void PlayWave(const char*) override {}
    int PacketSize(int) override { return 0; }
    void SendPacket(uint8_t*, int) override {}
    bool MapRefusesApply() override { return false; }
    bool ReapplyWaitRunning() override { return false; }
    int PartyMemberCount() override { return 0; }
    int OnlinePartyMemberCount() override { return 0; }
    bool IsPartyLeader() override { return false; }
    int32_t GuildId() override { return 0; }
    bool IsGuildMaster() override { return false; }
    int GuildMemberCount() override { return 0; }
    uint32_t NowMs() override { return 0; }

    CEntryQueueList list;
    std::unique_ptr<CEntryQueueMgr> queue;
};

class GameChunkRig {
public:
    GameChunkRig() {
        shell::Install<game::IActorServiceNeighbours>(&actorServices);
        shell::Install<IReplayRecorder>(&MemoryReplay::Instance());
        shell::Install<game::IRouteFinder>(&gametest::g_routeFinder);
        shell::Install<IDataText>(&texts);
        shell::Install<IGameModeData>(&texts);
        g_session.m_isGreetingPending = 0;
        g_session.m_isZoneEntered = 1;
        SERVER_ADDR addr{"127.0.0.1", 5121};
        connection.Connect(&addr);
        sockets.CompleteConnect(sockets.LastHandle());
        mode = std::make_unique<CGameMode>(
            game::GameNeighbours{frame, map, windows, client, names, support, input, chat}, connection, clock);
    }
    ~GameChunkRig() {
        Leave();
        mode.reset();
        shell::Install<game::IActorServiceNeighbours>(nullptr);
        shell::Install<IReplayRecorder>(nullptr);
        shell::Install<game::IRouteFinder>(nullptr);
        shell::Install<IDataText>(nullptr);
        shell::Install<IGameModeData>(nullptr);
    }
    void Enter() { mode->OnInit("tarnwick_fld01.rsw"); }
    // The map is left while the actors' neighbours still stand; the windows
    // the actors left go as the next frame would take them.
    void Leave() {
        if (!mode->World()) return;
        mode->OnExit();
        for (UIWindow* window : gameActorNeighbours.deleted) g_windowMgr.QueueWindowDelete(window);
        gameActorNeighbours.deleted.clear();
        g_windowMgr.PurgeDeletedWindows();
        actorNeighbours.ClearWorld();
        actorNeighbours.requested.clear();
        actorNeighbours.waves.clear();
        actorNeighbours.actorPositions.clear();
        names.statuses.clear();
        names.statusTimers.clear();
    }
    // Packets as if the zone server had sent them.
    void Dispatch(const std::vector<uint8_t>& packet) {
        std::vector<uint8_t> copy = packet;
        mode->DispatchPacket(copy.data(), static_cast<int>(copy.size()));
    }

    PlainTexts texts;
    platform::FakeSockets sockets;
    platform::ManualClock clock{1000};
    CQvnConnection connection{sockets, clock};
    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    FakePcNeighbours pcNeighbours{actorNeighbours};
    FakeNpcNeighbours npcNeighbours;
    FakeSkillUnitNeighbours skillUnitNeighbours;
    FakeActorActionNeighbours actionNeighbours;
    FakePlayerNeighbours playerNeighbours;
    FakeActorServiceNeighbours actorServices;
    gametest::Steps steps;
    gametest::RecordingFrame frame{steps};
    gametest::RecordingMap map{steps};
    gametest::RecordingWindows windows{steps};
    gametest::RecordingClient client;
    gametest::FakeNameServices names;
    gametest::RecordingSupport support;
    gametest::ScriptedGameInput input;
    gametest::FakeGameChat chat;
    gametest::FakeWhisperWindows whisperWindows;
    shell::ScopedInstall<game::IWhisperWindows> whisperWindowsInstalled{&whisperWindows};
    std::unique_ptr<CGameMode> mode;
};

} // namespace fuzz_replay
