// The game mode's packet pump over arbitrary zone streams, delivered in
// pieces of a size the input chooses, with or without a greeting owed: every
// handler reads only its packet's bytes, and a stream that cannot be cut
// ends in the lost-connection box, never in a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

// --- actors appearing: the actors' neighbours, for the actors appear packets make ---
#include "../../tests/actors/fake_actor_neighbours.h"
#include "../../tests/actors/fake_actor_action_neighbours.h"  // ground skills acted out
#include "../../tests/game/fake_route_finder.h"
#include "../../tests/game/fake_entry_queue.h"  // the battleground entry queue
#include "replay/memory_replay.h"
#include "../../tests/actors/fake_game_actor_neighbours.h"
#include "../../tests/actors/fake_npc_neighbours.h"
#include "../../tests/actors/fake_player_neighbours.h"  // the user's character a map change makes
#include "../../tests/actors/fake_skill_unit_neighbours.h"  // ground skill units
#include "../../tests/actors/fake_actor_action_neighbours.h"  // skill hits on actors
#include "../../tests/actors/pc_fixture.h"
// --- end of actors appearing ---
#include "../../tests/game/fake_move_services.h"  // movement and action packets
#include "../../tests/game/fake_game_chat.h"  // chat out and back
#include "../../tests/game/fake_whisper_windows.h"  // received whispers
#include "../../tests/game/fake_actor_services.h"  // the actors' game mode
#include "../../tests/game/fake_name_services.h"
#include "../../tests/game/game_recorders.h"
#include "../../tests/game/scripted_game_input.h"  // world input
#include "data/lua/neighbours.h"  // item lists and results: the item names
#include "../../tests/data/tables/table_test_env.h"  // the guild record's neighbours
#include "data/tables/guild_info.h"  // party, guild and friend details
#include "game/game_mode.h"
#include "net/net_alerts.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
// --- the main chat window: the lines an input's packets show reach it ---
#include "data/lua/sub_chat_wnd_info.h"
#include "ui/manager/window_id.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "ui/controls/ui_chat_his_box.h"
// --- end of the main chat window ---

namespace {

// --- the main chat window ---
// The real chat window, with the sample world's two tabs ("All" every type,
// "Talk" types 1 to 4), registered once; opened again when an input's map
// change took it.
UIWindow* ChatWindow() {
    static ChatWindowDuties duties;
    [[maybe_unused]] static const bool registered = [] {
        ClearSubChatWndLists();
        const int32_t all = AddSubChatWnd("On", "All", 0, 0, 0, 0);
        for (int position = 1; position <= 21; ++position) SetSubChatWndOption("On", all, position, true);
        const int32_t talk = AddSubChatWnd("On", "Talk", 0, 0, 0, 0);
        for (int position = 2; position <= 5; ++position) SetSubChatWndOption("On", talk, position, true);
        RegisterNewChatWnd(g_windowMgr);
        InstallWindowMgrOwners({.chat = &duties});
        return true;
    }();
    UIWindow* chat = g_windowMgr.FindWindowById(window_ids::kChatWnd);
    return chat ? chat : g_windowMgr.OpenWindowById(window_ids::kChatWnd);
}
// --- end of the main chat window ---

// The connection is made once per process (its queues are megabytes to
// clear); each input gets fresh sockets in the same place and connects
// afresh, so nothing of the last input's stream is left. The game mode and
// most of its neighbours are the input's own.
struct Link {
    Link() { sockets.emplace(); }
    std::optional<platform::FakeSockets> sockets;
    platform::ManualClock clock{1000};
    CQvnConnection connection{*sockets, clock};
};

// The actors' resources live as long as the process: the layer files an
// appear packet's look names are written and read once, on first use (the
// same name always makes the same file, so what an input sees does not
// depend on the inputs before it). What the actors leave in it, their world
// objects and the calls it recorded, goes after each input; the files go
// too once there are many (the names come from the input's ids), so that a
// long run's memory stays bounded.
constexpr size_t kMaxKeptFiles = 4096;

FakeActorNeighbours& ActorResources() {
    static FakeActorNeighbours* resources = new FakeActorNeighbours;
    return *resources;
}

void ForgetInput(FakeActorNeighbours& resources) {
    resources.ClearWorld();
    resources.requested.clear();
    resources.waves.clear();
    resources.actorPositions.clear();
    if (resources.resources.size() > kMaxKeptFiles) resources.resources.clear();
}

// --- item lists and results: the message texts an item's shown name reads ---
class PlainDataText final : public IDataText {
public:
    std::string MsgStr(int id) override { return "text " + std::to_string(id); }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
};
// A made item's shown name asks for its maker's name.
// The party booking list window, never open: bookings are kept by the list
// alone.
struct ClosedBookingList final : ISeekPartyListWindow {
    bool IsOpen() override { return false; }
    bool MatchesSearch(const PARTY_BOOKING_ENTRY&) override { return false; }
    void PlayAlarm() override {}
};

class PlainGameModeData final : public IGameModeData {
public:
    std::string CharNameById(int32_t) override { return {}; }
    void SetCmdOnOffValue(const std::string&, int32_t) override {}
    int GetCmdOnOffValue(const std::string&) override { return -1; }
};
// --- end of item results ---

// Each input's game mode is made in the same place, and every mode after
// the first takes over the packet handlers the first one registered (they
// reach the mode through that place alone): registering and freeing its
// hundreds of handlers was about a seventh of an execution. Everything else
// of the mode is made anew for each input, so what an input does cannot
// depend on the inputs before it.
alignas(CGameMode) unsigned char g_modeRoom[sizeof(CGameMode)];
std::optional<CPacketPump::HandlerTable> g_keptHandlers;

CGameMode& MakeMode(game::GameNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock) {
    if (!g_keptHandlers) return *new (g_modeRoom) CGameMode(neighbours, connection, clock);
    CGameMode* mode = new (g_modeRoom) CGameMode(neighbours, connection, clock, std::move(*g_keptHandlers));
    g_keptHandlers.reset();
    return *mode;
}

void EndMode(CGameMode& mode) {
    g_keptHandlers = mode.TakePacketHandlers();
    mode.~CGameMode();
}

// --- replay playback: the client events a live server cannot frame ---
// With the top bit of the first byte the rest is a played replay: records
// of a 16-bit length and that many bytes (the last one cut where the input
// ends), each handed to its handler as playback hands it over, client
// events (0x08AE) among them.
constexpr uint8_t kPlaybackBit = 0x80;
constexpr int kReplayPlaying = 6, kReplayIdle = 1;

void PlayBack(CGameMode& mode, const uint8_t* data, size_t size) {
    MemoryReplay& replay = MemoryReplay::Instance();
    replay.Clear();
    for (size_t at = 0; size - at >= 2;) {
        const size_t length = std::min<size_t>(size_t(data[at] | data[at + 1] << 8), size - at - 2);
        at += 2;
        replay.WritePacket(int(length), data + at, IReplayRecorder::kPacketRecord, 0);
        at += length;
    }
    replay.SetState(kReplayPlaying);
    mode.PumpPackets();
    replay.SetState(kReplayIdle);
    replay.Clear();
}
// --- end of replay playback ---

void RunInput(Link* link, const uint8_t* data, size_t size) {
    SetNetLog([](const std::string&) {});
    const size_t piece = size_t(data[0] & 0x3F) + 1;
    g_session.m_isGreetingPending = (data[0] & 0x40) ? 1 : 0;
    const bool playback = data[0] & kPlaybackBit;
    ++data;
    --size;

    gametest::Steps steps;
    gametest::RecordingFrame frame{steps};
    gametest::RecordingMap map{steps};
    gametest::RecordingWindows windows{steps};
    gametest::RecordingClient client;
    gametest::FakeNameServices names;
    gametest::RecordingSupport support;
    gametest::ScriptedGameInput input;  // world input
    gametest::FakeMoveServices moveServices;  // movement and action packets
    gametest::FakeGameChat chat;  // chat out and back
    gametest::FakeWhisperWindows whisperWindows;  // received whispers
    shell::ScopedInstall<game::IWhisperWindows> whisperWindowsInstalled{&whisperWindows};
    link->sockets.emplace();
    platform::FakeSockets& sockets = *link->sockets;
    platform::ManualClock& clock = link->clock;
    clock.Set(1000);
    CQvnConnection& connection = link->connection;
    // What Connect does not reset: a send delay and the suppression flag.
    connection.SetEarliestSendTime(0);
    connection.m_isSuppressed = 0;
    SERVER_ADDR addr{"127.0.0.1", 5121};
    connection.Connect(&addr);
    sockets.CompleteConnect(sockets.LastHandle());
    // --- actors appearing ---
    FakeActorNeighbours& actorNeighbours = ActorResources();
    FakeGameActorNeighbours gameActorNeighbours;
    FakePcNeighbours pcNeighbours{actorNeighbours};
    FakeNpcNeighbours npcNeighbours;
    FakeSkillUnitNeighbours skillUnitNeighbours;  // ground skill units
    FakeActorActionNeighbours actionNeighbours;  // skill hits and ground skills on actors
    FakePlayerNeighbours playerNeighbours;
    FakeActorServiceNeighbours actorServices;
    shell::Install<game::IActorServiceNeighbours>(&actorServices);
    shell::Install<IReplayRecorder>(&MemoryReplay::Instance());
    shell::Install<game::IRouteFinder>(&gametest::g_routeFinder);
    shell::Install<game::IEntryQueueHandler>(&gametest::g_entryQueue);
    // --- end of actors appearing ---
    PlainDataText dataText;  // item lists and results: the items' names
    shell::Install<IDataText>(&dataText);
    PlainGameModeData modeData;
    shell::Install<IGameModeData>(&modeData);
    tabletest::FakeWindows tableWindows;  // party, guild and friend details
    tabletest::FakeGuildSession guildSession;
    ClosedBookingList bookingList;  // the party booking board
    shell::Install<ISeekPartyListWindow>(&bookingList);
    CGameMode& mode = MakeMode(game::GameNeighbours{frame, map, windows, client, names, support, input, chat}, connection, clock);
    mode.OnInit("tarnwick_fld01.rsw");

    if (playback) {
        PlayBack(mode, data, size);
    } else {
        for (size_t at = 0; at < size; at += piece) {
            const size_t n = std::min(piece, size - at);
            sockets.Deliver(sockets.LastHandle(), std::vector<uint8_t>(data + at, data + at + n));
            mode.PumpPackets();
        }
        mode.PumpPackets();
    }
    // The lines the packets showed go through the window manager to the chat window.
    if (ChatWindow())
        for (const gametest::ChatUi& line : chat.ui)
            g_windowMgr.DispatchUiMessage(line.message, reinterpret_cast<intptr_t>(line.text.c_str()), line.colour,
                                          line.displayType);
    // A loss is told once per broken stream, and only after the connection
    // closed (other boxes, such as an empty selection list's notice, are not
    // losses).
    const auto losses = std::count(windows.boxes.begin(), windows.boxes.end(), client.MsgStr(2));
    if (losses > 1 || (losses == 1 && connection.IsConnected())) std::abort();
    mode.OnExit();
    // The windows the input's actors left (gauges, balloons) go as the
    // client's next frame would take them, within the input that made them.
    for (UIWindow* window : gameActorNeighbours.deleted) g_windowMgr.QueueWindowDelete(window);
    gameActorNeighbours.deleted.clear();
    g_windowMgr.PurgeDeletedWindows();
    connection.Disconnect();
    shell::Install<game::IActorServiceNeighbours>(nullptr);
    shell::Install<IReplayRecorder>(nullptr);
    shell::Install<game::IRouteFinder>(nullptr);
    shell::Install<game::IEntryQueueHandler>(nullptr);
    shell::Install<IDataText>(nullptr);  // item lists and results
    shell::Install<IGameModeData>(nullptr);
    shell::Install<ISeekPartyListWindow>(nullptr);
    EndMode(mode);  // last, as the input's own mode went before its neighbours
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static Link* link = new Link;
    RunInput(link, data, size);
    // After the game mode and the other neighbours went, as when each input
    // had its own resources.
    ForgetInput(ActorResources());
    g_session.m_isGreetingPending = 0;
    g_session.ClearQuestStateList();  // the quests an input's packets gave
    // The party, guild, friends and markers an input's packets gave.
    g_session.ClearPartyList();
    g_session.ClearFriendList();
    g_guildInfo.Clear();
    g_minimapDots.clear();
    g_session.m_mapInfo.ClearLists();  // the party bookings
    // The shop, vending and buying-store lists an input's packets gave.
    g_session.ClearShopLists();
    g_session.ClearMyShopItems();
    g_session.ClearVendorLists();
    g_session.ClearShopMakeItems();
    // The trade offers, money and bank balance an input's packets gave.
    g_session.ClearMyExchangeOffer();
    g_session.ClearOtherExchangeOffer();
    g_session.m_money = 0;
    g_session.m_bankBalance = 0;
    g_session.m_hp = g_session.m_sp = 0;  // what an input's recoveries added
    // The items, storage, cart and cool-downs an input's packets gave, and
    // the lines it showed: the chat window and the manager's record of its
    // messages stay, their contents go. Kept state that grew with each input
    // would also make the fuzzer take every input for a possible leak, run
    // it twice and then scan the whole heap for it.
    g_session.ResetCharacterState();
    g_session.ClearItemsAndEquipment();
    g_session.ClearCartItems();
    g_session.ClearStorageItems();
    g_session.m_skillCooldownList.clear();
    // The server's lists an input's packets filled: mail, auctions, item
    // logs, store search results, the cash shop's categories and the
    // mercenary's skills.
    g_session.m_mailList.clear();
    g_session.m_auctionList.clear();
    for (auto& logs : g_session.m_guildStorageLogs) logs.clear();
    g_session.m_storeSearchResults.clear();
    for (auto& category : g_session.m_cashShopLists) category.clear();
    g_session.m_merSkillList.clear();
    g_windowMgr.m_uiMessages.clear();
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(window_ids::kChatWnd)))
        for (UIChatHisBox* tab : chat->TabBoxes()) {
            tab->m_srcTexts.clear();
            tab->m_srcColors.clear();
            tab->m_srcRaw.clear();
            tab->ResetContent();
        }
    SetNetLog(nullptr);
    return 0;
}
