// A short play of the local world recorded to a replay file and restored
// into a fresh client, both walked headless against the loopback servers.
// The first client enters the local world, drops a tart on the ground,
// opens the pedlar's shop and, while the monster's ward (status 19) runs
// with its clock, starts a recording, lets it run a moment and stops it:
// the file is saved in its "Replay" folder. The second client enters a
// quiet map (tools/testserver/char_scripts/zone-quiet.txt: no one else
// there, nothing on the ground), opens the file and plays it back as
// entering a map in playback does: its snapshot chunks are read, then its
// records as the play clock reaches them. It then shows the same shop
// windows, the actors the first one saw, the dropped tart, and the ward's
// icon and clock, and its session holds the recorded character: ids,
// levels, points, money, stats, weight, quests, shortcuts and the bag.
//
// A second pair of runs follows the client events a recording holds: the
// first client, on the cart map (tools/testserver/char_scripts/zone-cart.txt),
// records with every option on while it sets up a market stall (the drop on
// the set-up, the amount box's OK, the set-up's texts and title), adds
// Coin to a trade, uses the taming skill, whispers, opens the navigation
// window and types a private chat room with its password. Each event is
// written by the window or game-mode code that writes it in play; the file
// lies in the client's "Replay" folder. The fresh client plays it and shows
// each event's effect; the room's password is in no byte of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "actors/game_actor.h"
#include "actors/ground_item.h"
#include "actors/player.h"
#include "app/static_objects.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "loopback_run.h"
#include "local_world_steps.h"
#include "replay_steps.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "windows/items/vending/shop_make_wnd.h"
#include "windows/quest/cooltimer.h"
#include "windows/social/chatroom/chat_room_make_wnd.h"
#include "world/world.h"

namespace {

constexpr int32_t kPedlar = 110030, kDroppedTart = 130101, kTartIndex = 2;
constexpr int kWard = 19;
constexpr int kRecording = 2, kIdle = 1;

CGameMode* Game() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }

// The recording's file (kept outside the first client's folder), and what
// the first client saw as it started.
struct Recorded {
    std::filesystem::path file;
    std::set<int32_t> actors;
    std::set<int32_t> items;
    std::set<int> windows;
    bool warded = false;
    std::string session;  // the session the recording started from
    int32_t tarts = 0;    // in the bag
};

// The session values a replay restores whole (they replace what the playing
// client held): ids, levels, points, money, stats, weight, the quest list
// and the shortcut bar, a line each.
std::string SessionState() {
    std::ostringstream out;
    out << "ids: " << g_session.m_aid << ' ' << g_session.m_gid << "\nlevels: " << g_session.m_level << ' '
        << g_session.m_jobLevel << "\nexp: " << g_session.m_exp << "\nhp: " << g_session.m_hp << '/'
        << g_session.m_maxHp << "\nmoney: " << g_session.m_money << "\nstats:";
    for (int stat : g_session.m_stat) out << ' ' << stat;
    out << "\nweight: " << g_session.m_weight << '/' << g_session.m_maxWeight << "\nquests:";
    for (const QUEST_STATE_INFO& quest : g_session.m_questList) out << ' ' << quest.m_questId;
    out << "\nshortcuts:";
    for (size_t i = 0; i < g_session.m_shortcutSlots.size(); ++i)
        if (const SHORTCUT_SLOT slot = g_session.m_shortcutSlots[i]; slot.m_id != 0)
            out << ' ' << i << ':' << int(slot.m_kind) << '/' << uint32_t{slot.m_id} << '/' << int{slot.m_count};
    return out.str();
}

// Rowan's tarts (inventory index 2) among the bag's items.
int32_t TartsInTheBag() {
    for (const ITEM_INFO& item : g_session.m_inventoryList)
        if (item.m_itemIndex == kTartIndex) return item.m_num;
    return 0;
}

std::set<int32_t> ActorsInSight() {
    std::set<int32_t> ids;
    CGameMode* game = Game();
    CWorld* world = game ? game->World() : nullptr;
    if (!world) return ids;
    for (CAbleToMakeEffect* object : world->m_actors)
        if (const auto* actor = dynamic_cast<const CGameActor*>(object); actor && actor != world->m_player)
            ids.insert(int32_t(actor->m_id));
    return ids;
}

std::set<int32_t> ItemsOnTheGround() {
    std::set<int32_t> ids;
    CGameMode* game = Game();
    if (CWorld* world = game ? game->World() : nullptr)
        for (const CItem* item : world->m_items) ids.insert(int32_t(item->m_id));
    return ids;
}

std::set<int> ShopWindows() {
    std::set<int> open;
    for (int id : {window_ids::kShopWnd, window_ids::kPurchaseWnd})
        if (g_windowMgr.FindWindowById(id)) open.insert(id);
    return open;
}

// The ward's icon (its active status) and its clock.
bool Warded() {
    CStaticObjects* statics = CStaticObjects::Instance();
    if (!statics) return false;
    const std::vector<ActiveStatus> records = statics->ActiveStatuses().Records();
    const bool icon = std::any_of(records.begin(), records.end(), [](const ActiveStatus& s) { return s.id == kWard; });
    CCooltimerMgr* timers = CCooltimerMgr::GetInstance();
    return icon && timers && timers->FindTimer(kWard);
}

std::string Ids(const std::set<int32_t>& ids) {
    std::ostringstream line;
    for (int32_t id : ids) line << ' ' << id;
    return line.str();
}

// --- the first client: the play recorded ---

WalkStep Entered() {
    return {"entered", nullptr,
            [] {
                return g_session.FindInventoryItem(kTartIndex).m_num == 5 && ActorsInSight().count(kPedlar) == 1;
            },
            nullptr, 20000};
}

// One tart dropped by the entry cell: it lies on the ground.
WalkStep DropATart() {
    return {"drop a tart",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kDropItem, kTartIndex, 1);
                });
            },
            [] { return ItemsOnTheGround().count(kDroppedTart) == 1; }, nullptr, 15000, 5000};
}

// The pedlar asked for his wares: his shop and the purchase list open.
WalkStep OpenThePedlarsShop() {
    return {"open the pedlar's shop",
            [](LoginWalk& walk) {
                walk.Then([] {
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kAskBuy, kPedlar);
                });
            },
            [] { return ShopWindows().size() == 2 && !g_session.m_shopItemList.empty(); }, nullptr, 15000, 5000};
}

// While the ward runs, the recording starts; what the client shows then is
// kept.
WalkStep StartRecording(std::shared_ptr<Recorded> recorded) {
    return {"start recording",
            [recorded](LoginWalk& walk) {
                walk.Then([recorded] {
                    CGameMode* game = Game();
                    if (!game || !Warded()) return;
                    recorded->actors = ActorsInSight();
                    recorded->items = ItemsOnTheGround();
                    recorded->windows = ShopWindows();
                    recorded->warded = true;
                    recorded->session = SessionState();
                    recorded->tarts = TartsInTheBag();
                    game->SendMsg(mode_msg::kStartRecording);
                });
            },
            [] { return CReplayMgr::Instance().GetState() == kRecording; },
            [recorded] {
                std::vector<std::string> faults;
                if (!recorded->warded) faults.push_back("the ward was not on as the recording started");
                return faults;
            },
            30000, 2000};
}

WalkStep StopRecording(std::shared_ptr<Recorded> recorded) {
    auto started = std::make_shared<int>(0);
    return {"stop recording", nullptr,
            // Some frames are recorded first.
            [started, recorded] {
                if (++*started < 30) return false;
                CReplayMgr& replay = CReplayMgr::Instance();
                if (replay.GetState() == kRecording)
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kStopRecording);
                if (replay.GetState() != kIdle) return false;
                std::error_code error;
                std::filesystem::copy_file(replay.RecordingPath(), recorded->file,
                                           std::filesystem::copy_options::overwrite_existing, error);
                return !error;
            },
            nullptr, 15000};
}

// --- the second client: the recording played back ---

WalkStep PlayBack(std::shared_ptr<Recorded> recorded) {
    return {"play the recording back",
            [recorded](LoginWalk& walk) {
                walk.Then([recorded] { replay_steps::StartPlayback(recorded->file); });
            },
            [recorded] {
                const std::set<int32_t> actors = ActorsInSight();
                return ShopWindows() == recorded->windows &&
                       std::includes(actors.begin(), actors.end(), recorded->actors.begin(), recorded->actors.end()) &&
                       ItemsOnTheGround().count(kDroppedTart) == 1 && Warded() &&
                       SessionState() == recorded->session && TartsInTheBag() == recorded->tarts;
            },
            [recorded] {
                std::vector<std::string> faults;
                const std::set<int32_t> actors = ActorsInSight();
                if (!std::includes(actors.begin(), actors.end(), recorded->actors.begin(), recorded->actors.end()))
                    faults.push_back("actors in sight:" + Ids(actors) + ", recorded:" + Ids(recorded->actors));
                if (ShopWindows() != recorded->windows) faults.push_back("the shop windows differ from the recording's");
                if (ItemsOnTheGround() != recorded->items)
                    faults.push_back("items on the ground:" + Ids(ItemsOnTheGround()) + ", recorded:" + Ids(recorded->items));
                if (!Warded()) faults.push_back("no ward icon with its clock");
                if (SessionState() != recorded->session)
                    faults.push_back("the session:\n" + SessionState() + "\nrecorded:\n" + recorded->session);
                if (TartsInTheBag() != recorded->tarts)
                    faults.push_back("tarts in the bag: " + std::to_string(TartsInTheBag()) + ", recorded " +
                                     std::to_string(recorded->tarts));
                // The walk closes a live client.
                CReplayMgr::Instance().SetState(kIdle);
                CReplayMgr::Instance().CloseFile();
                return faults;
            },
            15000};
}

// --- the client events: recorded by their writers, acted out in playback ---

constexpr int32_t kTradeCoin = 25, kTamedActor = 110044;
constexpr const char* kWhisperName = "Wenna Reed";
constexpr const char* kWhisperText = "By the mill";
constexpr const char* kRoomTitle = "Reed talk";
constexpr const char* kRoomPassword = "lantern9";
constexpr const char* kShopTitle = "Mill goods";

std::string EditText(UIEditCtrl* edit) { return edit ? std::string(edit->GetText()) : std::string(); }

// Every option of the recording window on ("ALL"), chat among them, and the
// recording started.
WalkStep StartRecordingAll() {
    return {"start recording with every option",
            [](LoginWalk& walk) {
                walk.Then([] {
                    const uint8_t all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
                    CReplayMgr::Instance().SetOptions(all, sizeof all);
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kStartRecording);
                });
            },
            [] { return CReplayMgr::Instance().GetState() == kRecording; }, nullptr, 15000, 3000};
}

// The set-up's price and title typed and OK pressed: the server opens the
// shop and the set-up closes.
WalkStep OpenTheStall() {
    return {"open the stall", [](LoginWalk& walk) { world_steps::PriceTitleAndOk(walk); },
            [] {
                return !g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd) &&
                       g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd) != nullptr;
            },
            nullptr, 15000};
}

// The game mode's own events: Coin added to a trade, the taming skill used
// on an actor, a whisper sent, the navigation window opened.
WalkStep GameModeEvents() {
    return {"trade add, taming, whisper and navigation",
            [](LoginWalk& walk) {
                walk.Then([] {
                    CGameMode* game = Game();
                    if (!game) return;
                    game->SendMsg(mode_msg::kAddToTrade, 0, kTradeCoin);
                    game->SendMsg(mode_msg::kSkillOnActor, 10000, kTamedActor, 1);
                    g_windowMgr.SetChatMsg(kWhisperText);
                    game->SendMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(kWhisperName));
                    g_windowMgr.OpenWindowById(window_ids::kNavigationWnd);
                });
            },
            [] {
                CGameMode* game = Game();
                return game && game->m_tradeAddCount == kTradeCoin && game->m_whisperTarget == kWhisperName &&
                       g_windowMgr.FindWindowById(window_ids::kPetTamingWnd) &&
                       g_windowMgr.FindWindowById(window_ids::kNavigationWnd);
            },
            nullptr, 15000};
}

UIChatRoomMakeWnd* RoomSetUp() {
    return dynamic_cast<UIChatRoomMakeWnd*>(g_windowMgr.FindWindowById(window_ids::kChatRoomMakeWnd));
}

// A private room typed into the room set-up (27) and OK pressed where it
// is on the screen.
WalkStep SetUpAPrivateRoom() {
    return {"set up a private room",
            [](LoginWalk& walk) {
                walk.Then([] { g_windowMgr.OpenWindowById(window_ids::kChatRoomMakeWnd); });
                walk.ClickOn([]() -> UIWindow* { return RoomSetUp() ? RoomSetUp()->Radio(1) : nullptr; });
                walk.ClickOn([]() -> UIWindow* { return RoomSetUp() ? RoomSetUp()->TitleEdit() : nullptr; });
                walk.TypeText(kRoomTitle);
                walk.ClickOn([]() -> UIWindow* { return RoomSetUp() ? RoomSetUp()->PasswordEdit() : nullptr; });
                walk.TypeText(kRoomPassword);
                walk.ClickWindow(window_ids::kChatRoomMakeWnd, UIChatRoomMakeWnd::kCmdOk);
            },
            [] {
                CGameMode* game = Game();
                return game && game->m_chatRoomTitle == kRoomTitle && game->m_chatRoomPassword == kRoomPassword;
            },
            nullptr, 15000};
}

// What the fresh client showed while the events played.
struct EventsSeen {
    bool setUpOpened = false, setUpTitle = false, amountBox = false, amountBoxClosed = false;
    bool tradeAdd = false, room = false, roomTexts = false, taming = false, whisper = false, navigation = false;
    bool shopTitle = false, roomSetUpOpened = false;
};

void Watch(EventsSeen& seen) {
    CGameMode* game = Game();
    if (!game) return;
    auto* setUp = dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd));
    if (setUp) seen.setUpOpened = true;
    if (setUp && EditText(setUp->m_titleEdit) == kShopTitle) seen.setUpTitle = true;
    // The amount box is shown and hidden, not made and closed.
    const UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd);
    const bool amountBox = box && box->m_show;
    if (seen.amountBox && !amountBox) seen.amountBoxClosed = true;
    if (amountBox) seen.amountBox = true;
    seen.tradeAdd = game->m_tradeAddCount == kTradeCoin;
    seen.room = game->m_chatRoomTitle == kRoomTitle && game->m_chatRoomPassword.empty();
    if (UIChatRoomMakeWnd* room = RoomSetUp())
        seen.roomTexts = EditText(room->TitleEdit()) == kRoomTitle && EditText(room->PasswordEdit()).empty();
    if (g_windowMgr.FindWindowById(window_ids::kPetTamingWnd)) seen.taming = true;
    seen.whisper = game->m_whisperTarget == kWhisperName && game->m_lastWhisperText == kWhisperText;
    seen.navigation = g_windowMgr.FindWindowById(window_ids::kNavigationWnd) != nullptr;
    seen.shopTitle = g_session.m_lastShopTitle == kShopTitle;
    // The room set-up stands open once the stall is up, as it did in the
    // recording (open before, it would have refused the stall).
    if (seen.shopTitle && !seen.roomSetUpOpened) {
        seen.roomSetUpOpened = true;
        g_windowMgr.OpenWindowById(window_ids::kChatRoomMakeWnd);
    }
}

// The recording played in the fresh client, the room set-up opened in it
// for the recorded edit texts.
WalkStep PlayTheEvents(std::shared_ptr<Recorded> recorded, std::shared_ptr<EventsSeen> seen) {
    return {"play the events back",
            [recorded](LoginWalk& walk) {
                walk.Then([recorded] {
                    g_session.m_lastShopTitle.clear();  // the first client's, in this process
                    replay_steps::StartPlayback(recorded->file);
                });
            },
            [seen] {
                Watch(*seen);
                const EventsSeen& s = *seen;
                return s.setUpTitle && s.amountBoxClosed && s.tradeAdd && s.room && s.roomTexts &&
                       s.taming && s.whisper && s.navigation && s.shopTitle;
            },
            [seen] {
                const EventsSeen& s = *seen;
                std::vector<std::string> faults;
                const std::pair<bool, const char*> rows[] = {
                    {s.setUpOpened, "the stall's set-up never opened"},
                    {s.amountBox, "901: the drop on the set-up asked for no amount"},
                    {s.setUpTitle, "902: the set-up's title was not restored"},
                    {s.amountBoxClosed, "900: the amount box's recorded OK did not hide it"},
                    {s.shopTitle, "907: the shop's title was not kept"},
                    {s.tradeAdd, "903: the trade-add count differs"},
                    {s.room, "904: the room's title or its empty password differs"},
                    {s.roomTexts, "902: the room set-up's title, or a password in it"},
                    {s.taming, "905: mode message 69 opened no taming window"},
                    {s.whisper, "906: the whisper's name or text differs"},
                    {s.navigation, "909: the navigation window did not open"},
                };
                for (const auto& [ok, what] : rows)
                    if (!ok) faults.push_back(what);
                CReplayMgr::Instance().SetState(kIdle);
                CReplayMgr::Instance().CloseFile();
                return faults;
            },
            30000};
}

// A replay file read as its player reads it: the chunks and the packet
// records, unscrambled.
struct ReadBack {
    std::set<int> eventKinds;
    std::string bytes;  // every chunk and record
};

ReadBack ReadTheFile(const std::filesystem::path& path) {
    ReadBack read;
    replay_file::ReplayFile file;
    if (!file.Open(path.string()).empty()) return read;
    for (int chunk = replay_file::kPacketChunk + 1; chunk <= replay_file::kLastChunk; ++chunk) {
        const std::vector<uint8_t> bytes = file.ReadChunk(chunk);
        read.bytes.append(bytes.begin(), bytes.end());
    }
    for (const replay_steps::FileRecord& record : replay_steps::ReadRecords(path)) {
        const std::vector<uint8_t>& payload = record.payload;
        read.bytes.append(payload.begin(), payload.end());
        if (payload.size() >= 6 && (payload[0] | payload[1] << 8) == 0x08AE)
            read.eventKinds.insert(payload[2] | payload[3] << 8);
    }
    return read;
}

using replay_steps::EnteredTheQuietMap;
using replay_steps::WalkAsWenlow;

TEST(ReplayRestore, AShopVisitRecordedToAFileComesBackInAFreshClient) {
    auto recorded = std::make_shared<Recorded>();
    recorded->file = std::filesystem::temp_directory_path() / ("qv-replay-restore-" + std::to_string(::getpid()) + ".qrf");
    {
        LoopbackRun run({.name = "replay-record", .world = "tools/testserver/local-world.txt"});
        ASSERT_TRUE(run.Prepare());
        LoginWalkPlan plan;
        plan.account = "tarnguest", plan.password = "millpond", plan.fixedStepsBeforeClose = 10;
        plan.giveUpAfterMs = 200000;
        plan.steps = {Entered(), DropATart(), OpenThePedlarsShop(), StartRecording(recorded), StopRecording(recorded)};
        const int code = run.RunClient(plan);
        ExpectWalkedWhole(run, plan.steps.size(), code);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(std::filesystem::exists(recorded->file));
    ASSERT_TRUE(recorded->warded);
    EXPECT_EQ(recorded->windows, (std::set<int>{window_ids::kShopWnd, window_ids::kPurchaseWnd}));
    EXPECT_EQ(recorded->items.count(kDroppedTart), 1u);
    EXPECT_EQ(recorded->actors.count(kPedlar), 1u);
    EXPECT_NE(recorded->session.find("ids: 2000001 160001"), std::string::npos) << recorded->session;
    EXPECT_EQ(recorded->tarts, 4);  // five, one dropped

    LoopbackRun run({.name = "replay-restore", .zoneScript = "zone-quiet.txt"});
    ASSERT_TRUE(run.Prepare());
    WalkAsWenlow(run, {EnteredTheQuietMap(), PlayBack(recorded)});
    std::error_code error;
    std::filesystem::remove(recorded->file, error);
}

TEST(ReplayRestore, ClientEventsRecordedByTheirWritersAreActedOutInAFreshClient) {
    auto recorded = std::make_shared<Recorded>();
    recorded->file = std::filesystem::temp_directory_path() / ("qv-replay-events-" + std::to_string(::getpid()) + ".qrf");
    {
        LoopbackRun run({.name = "replay-events-record", .zoneScript = "zone-cart.txt"});
        ASSERT_TRUE(run.Prepare());
        WalkAsWenlow(run, {world_steps::TheCartComes(), StartRecordingAll(), world_steps::OpenTheCartFromTheEquipment(),
                           world_steps::UseMarketStall(), world_steps::LayTheBaskets(), OpenTheStall(),
                           GameModeEvents(), SetUpAPrivateRoom(), StopRecording(recorded)});
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(std::filesystem::exists(recorded->file));
    const ReadBack read = ReadTheFile(recorded->file);
    EXPECT_EQ(read.eventKinds, (std::set<int>{900, 901, 902, 903, 904, 905, 906, 907, 909}));
    // The room's password is in no record and no chunk: not in the typed
    // texts, not in the room's settings.
    EXPECT_EQ(read.bytes.find(kRoomPassword), std::string::npos);
    EXPECT_NE(read.bytes.find(kRoomTitle), std::string::npos);

    auto seen = std::make_shared<EventsSeen>();
    LoopbackRun run({.name = "replay-events-play", .zoneScript = "zone-quiet.txt"});
    ASSERT_TRUE(run.Prepare());
    WalkAsWenlow(run, {EnteredTheQuietMap(), PlayTheEvents(recorded, seen)});
    std::error_code error;
    std::filesystem::remove(recorded->file, error);
}

} // namespace
