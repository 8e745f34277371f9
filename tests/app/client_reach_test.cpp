// The client's own start-up (RunClient with the client's neighbours) on the
// null platform, over the sample world, reaches what the data and the
// windows give it: the forbidden words, the item names, the skill names,
// the world's map flags, the drawn scene's overlays and the session's
// window refreshes. A person at the keyboard is stood in for by the
// window's idle hook: it looks around in the login mode, enters the sample
// map and looks around there, then closes the window. A run that opens
// each login screen in turn before the map checks that the sample world
// holds every file the client asks for on the way, and one that plays every
// effect id on the map that it holds every picture, clip and sprite the
// effects ask for.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "navigation/navi_route.h"
#include "navigation/world_map_wnd.h"
#include "navigation/world_view_data.h"
#include "../game/local_world_zone.h"
#include "testserver/script_rules.h"
#include "testserver/zone_party.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "actors/player.h"
#include "data/lua/skill_info.h"
#include "effects/classic/tables/effect_routes.h"
#include "effects/effect_mgr.h"
#include "data/items/item_tables.h"
#include "files/res_mgr.h"
#include "game/game_mode.h"
#include "packets/appear_packets.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "platform/core/project_rand.h"
#include "platform/core/settings.h"
#include "platform/gl/recording_gpu.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "render/device.h"
#include "render/overlays.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "sample-world/sample_actor_sprites.h"
#include "sample-world/sample_messages.h"
#include "session/session.h"
#include "app/adapters/login/client_login_client.h"
#include "app/client_wiring.h"
#include "app/adapters/render/client_overlay_sources.h"
#include "app/adapters/text/client_tip_files.h"
#include "shell/globals.h"
#include "shell/mode_mgr.h"
#include "app/startup.h"
#include "app/static_objects.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/window/ui_folder.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/manager/window_id.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/book_wnd.h"
#include "windows/quest/item_collection_wnds.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "world/world.h"
#include "app/clientinfo/client_info.h"
#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "replay_file_writer.h"
#include "game/mode_messages.h"
#include "login/login_mode.h"
#include "ui/controls/ui_chat_his_box.h"
#include "data/items/item_info.h"
#include "support/scoped_session.h"

namespace {

// The log-in's replay branch opens a file only for a map this client has,
// named as a map file is, and recorded against the same server type
// unless this client is a local one.
std::string ReplayOpenings() {
    const struct {
        const char* name;
        const char* map;
        int recordedServer, clientServer;
        bool opens;
    } rows[] = {
        {"reach_ok", "tarnwick01", 2, 2, true},          {"reach_path", "../x", 2, 2, false},
        {"reach_unknown", "nowhere01", 2, 2, false},     {"reach_other_server", "tarnwick01", 1, 0, false},
        {"reach_same_server", "tarnwick01", 0, 0, true}, {"reach_local_client", "tarnwick01", 4, 2, true},
    };
    std::string faults;
    const int kept = g_serverType;
    std::error_code error;
    std::filesystem::create_directories("Replay", error);
    CReplayFileList& list = CReplayFileList::Instance();
    for (const auto& row : rows) {
        ReplayFileSpec spec;
        std::strcpy(spec.header.playerName, "Rowan Fieldmarch");
        std::strcpy(spec.header.mapName, row.map);
        spec.header.serverType = row.recordedServer;
        const std::string file = std::string(row.name) + ".qrf";
        if (!WriteReplayFile("Replay/" + file, spec)) {
            faults += std::string(" ") + row.name + " (not written)";
            continue;
        }
        list.ScanReplayFolder();
        for (int i = 0; i < list.EntryCount(); ++i)
            if (list.GetEntryName(i) == file) list.SetSelection(i);
        g_serverType = row.clientServer;
        if (ClientLoginClient().OpenReplayFile() != row.opens) faults += std::string(" ") + row.name;
        CReplayMgr::Instance().CloseFile();
        // Chosen in the file list window, which opens the file itself: the
        // start holds it to the same rules.
        const bool opened = list.OpenReplayFile() == 1;
        if (opened && ClientLoginClient().StartReplay().has_value() != row.opens)
            faults += std::string(" ") + row.name + " (chosen)";
        CReplayMgr::Instance().SetState(CReplayState::kIdle);
        g_serverType = kept;
        CReplayMgr::Instance().CloseFile();
        std::filesystem::remove("Replay/" + file, error);
    }
    return faults;
}

// The null backend, whose windows call the hook each time their events run
// out (about once a frame).
class HookedBackend final : public platform::Backend {
public:
    const char* Name() const override { return m_null.Name(); }
    std::unique_ptr<platform::Window> CreateWindow(const platform::WindowConfig& config,
                                                   std::string* error) override {
        auto window = m_null.CreateWindow(config, error);
        if (auto* null = dynamic_cast<platform::NullWindow*>(window.get())) null->onIdle = onIdle;
        return window;
    }
    platform::MessageBoxResult ShowMessageBox(platform::Window* owner, const std::string& text,
                                              const std::string& caption, platform::MessageBoxButtons buttons,
                                              platform::MessageBoxIcon icon) override {
        return m_null.ShowMessageBox(owner, text, caption, buttons, icon);
    }
    std::string GetClipboardText() override { return m_null.GetClipboardText(); }
    bool SetClipboardText(const std::string& utf8) override { return m_null.SetClipboardText(utf8); }
    platform::DisplayInfo GetDisplayInfo() override { return m_null.GetDisplayInfo(); }

    std::function<void(platform::NullWindow&)> onIdle;
    platform::NullBackend m_null;
};

// The client's render system with a device over a recording GPU: the null
// platform has no OpenGL.
class RecordingRender final : public IRenderSystem {
public:
    explicit RecordingRender(IRenderSystem& client) : m_client(client) {}
    bool CreateDevice() override {
        return g_3dDevice &&
               g_3dDevice->CreateWithGpu(std::make_unique<platform::RecordingGpu>(640, 480), kDeviceBackBuffer) ==
                   kDevOk;
    }
    void CreateRenderer() override { m_client.CreateRenderer(); }
    bool IsFullScreen() override { return m_client.IsFullScreen(); }
    void ScreenSize(int& width, int& height) override { m_client.ScreenSize(width, height); }
    void ReleaseTextures() override { m_client.ReleaseTextures(); }
    void DestroyRendererAndDevice() override { m_client.DestroyRendererAndDevice(); }

private:
    IRenderSystem& m_client;
};

// What the run saw, gathered by the idle hook and checked after it.
struct Seen {
    std::vector<std::string> words;
    std::string maskedChat;
    std::string itemName, itemSpriteName;
    std::string skillName;
    bool loginLeftCached = true;  // the unheld picture still cached after leaving
    std::string replayFaults;  // replay files the log-in opened or refused wrongly
    bool inGame = false;
    bool pvpBefore = true, battlegroundBefore = true, pvp = false, battleground = false;
    bool basicInfoRefreshed = false, outsideGameRefreshed = true;
    bool chatEditFocused = false, chatInputShown = false;
    bool emblemDrawn = false;
    bool distortionRan = false;  // the rows of a distortion cycle were reworked
    // "/navi tarnwick02 5/6" on the meadow: accepted, the route (the east
    // warp), the path's end and the guidance state.
    bool naviAccepted = false;
    std::vector<std::string> naviRoute;
    int naviPathEndX = -1, naviPathEndY = -1, naviState = -1;
    int arrowWidth = 0;  // a ground arrow's picture as the frames drew it
    // The world map opened on the meadow before the request: the names of
    // its party marks, the route's maps it marked (the meadow and the
    // hollow, both field maps) and the width of the line drawn between them,
    // the service's destinations of the hovered meadow and the texts the
    // service's boxes ask for.
    bool worldMapOpened = false;
    // The sample world's almanac in the book reader (its title, lines and
    // first line) and its read button's sprite, and the Iron Sword's
    // description (its lines and card cells).
    std::string bookTitle, bookFirstLine;
    int bookLines = 0, readButtonWidth = 0;
    std::vector<std::string> swordLines;
    int swordCells = 0;
    std::vector<std::string> worldMapNames;
    std::vector<std::string> worldMapRouteMaps;
    int routeLineWidth = 0;
    size_t worldMapDestinations = 0;
    size_t worldMapShipStops = 0;  // the sky barge's round over Pelk Landing
    // The local world's party on the world map: the marks' (map, name)
    // pairs and the tooltip's height over the mark, before and after Corwen
    // leaves.
    bool partyFormed = false, partyLeft = false;
    std::vector<std::string> partyMarks, partyMarksAfterLeaving;
    int partyTipHeight = 0, partyTipHeightAfterLeaving = 0;
    std::string idsNotFromTheSampleTable;  // " id id ..."
};

const char kLoginOnlyPicture[] = "texture\\scr_logo.bmp";

class ClientReachTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        ASSERT_TRUE(tool);
        std::string pattern = "/tmp/qv-client-reach-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_home = platform::CurrentDirectory();
        platform::SetCurrentDirectory(m_dir);
        ::setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
        platform::ResetProcessSettings();
        const std::string command = std::string("'") + tool + "' . > sample-world.log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void TearDown() override {
        platform::SetCurrentDirectory(m_home);
        platform::RemoveTree(m_dir);
    }

    // One look around per mode; the window closes after the game mode's.
    void OnIdle(platform::NullWindow& window) {
        ++m_idle;
        if (m_watchReplay) return WatchShippedReplay(window);
        if (m_recordNavi) return RecordNaviRequest(window);
        if (g_modeMgr.GetLoginMode() && m_loginScreen < m_loginScreens.size()) {
            if (m_idle % 4 == 0) ShowNextLoginScreen();
            return;
        }
        if (g_modeMgr.GetLoginMode() && !m_lookedInLogin && m_idle > 3) {
            LookAroundLogin();
            g_modeMgr.ChangeMode(CModeMgr::kGameMode, (std::string(kSampleMap) + ".rsw").c_str());
        } else if (auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); game && !m_effectIds.empty()) {
            PlayNextEffects(*game, window);
        } else if (auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); game && m_crowd > 0) {
            if (++m_gameFrames == 3) BringCrowd(*game);
            if (m_gameFrames == 5 && m_closedAtUs == 0) {
                m_closedAtUs = platform::NowUs();
                Close(window);
            }
        } else if (g_modeMgr.GetGameMode() && !m_loginScreens.empty()) {
            m_seen.inGame = true;  // the map as it comes, a few frames
            if (++m_gameFrames == 6) Close(window);
        } else if (auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); game && !m_lookedInGame) {
            if (++m_gameFrames == 3) LookAroundGame(*game);
            if (m_gameFrames == 6) {
                m_seen.emblemDrawn = g_texMgr && g_texMgr->Find(kEmblemA) != nullptr;
                for (int dir = 0; dir < 8 && g_texMgr; ++dir)
                    if (const CTexture* arrow = g_texMgr->Find((CNavi::kGridPrefix + std::to_string(dir) + ".tga").c_str()))
                        m_seen.arrowWidth = arrow->m_width;
                m_seen.distortionRan = g_distortionStep != 2 || g_distortionCycles == 0;
                m_lookedInGame = true;
                Close(window);
            }
        } else if (m_idle > 2000) {
            Close(window);  // never hangs
        }
    }

    // The login screens a person meets, one at a time, each for a few frames.
    void ShowNextLoginScreen() {
        if (m_loginScreen > 0) g_windowMgr.CloseWindowById(m_loginScreens[m_loginScreen - 1]);
        g_windowMgr.OpenWindowById(m_loginScreens[m_loginScreen++]);
    }

    static void Close(platform::NullWindow& window) {
        platform::Event close;
        close.type = platform::EventType::CloseRequested;
        window.PushEvent(close);
    }

    // The shipped replay, given to the log-in's replay branch directly (the
    // file selection window is not built): the log-in opens it and starts
    // the game mode in playback, the play starts as its control window's
    // play button starts it, and each frame notes what the map shows until
    // the recording's end.
    void WatchShippedReplay(platform::NullWindow& window) {
        ShippedReplay& seen = m_replay;
        if (m_idle > 20000) return Close(window);  // never hangs
        if (auto* login = dynamic_cast<CLoginMode*>(g_modeMgr.GetLoginMode()); login && !seen.opened && m_idle > 3) {
            CReplayFileList& list = CReplayFileList::Instance();
            list.ScanReplayFolder();
            for (int i = 0; i < list.EntryCount(); ++i)
                if (list.GetEntryName(i) == m_replayFile) list.SetSelection(i), seen.listed = true;
            login->RequestState(CLoginMode::kReplayOpen);
            seen.opened = true;
            return;
        }
        auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
        CWorld* world = game ? game->World() : nullptr;
        if (!world || !world->m_player) return;
        CReplayMgr& replay = CReplayMgr::Instance();
        if (!seen.played) {
            seen.played = true;
            seen.startCell = {g_session.m_playerX, g_session.m_playerY};
            seen.playerName = g_session.GetPlayerName();
            seen.startNumbers = CharacterNumbers();
            // As the control window's speed button steps it: 1, 2, 4.
            for (int step = 0; step < m_replaySpeedSteps; ++step) game->SendMsg(mode_msg::kSpeedUp);
            seen.speed = replay.GetSpeed();
            seen.chatBefore = ChatHistory().size();  // the window manager keeps the chat of a run before
            seen.arrowsBeforePlay = ArrowCached();
            game->SendMsg(mode_msg::kPlayPlayback);
            seen.playStartMs = platform::NowMs();
            return;
        }
        seen.cells.insert({world->m_player->m_destCellX, world->m_player->m_destCellY});
        bool toadInSight = false;
        for (CAbleToMakeEffect* object : world->m_actors)
            if (const auto* actor = dynamic_cast<const CGameActor*>(object); actor && actor->m_id == kToad) {
                toadInSight = true;
                seen.toadSeen = true;
                seen.toadDying = seen.toadDying || actor->m_deathPending != 0;
                seen.toadActions.insert(actor->m_baseAction);
            }
        if (seen.toadSeen && !toadInSight) seen.toadGone = true;
        if (const std::vector<std::string> chat = ChatHistory(); chat.size() > seen.chatLines.size()) seen.chatLines = chat;
        // The route a replayed request set, and its ground arrows as drawn.
        if (g_navi.RouteLength() > 0 && seen.naviRoute.empty()) {
            for (int i = 0; i < g_navi.RouteLength(); ++i) seen.naviRoute.push_back(g_navi.GetRouteLink(i)->m_name);
            seen.naviState = g_navi.GetGuideState();
        }
        seen.arrowsDrawn = seen.arrowsDrawn || ArrowCached();
        if (replay.GetState() == int(CReplayState::kPlaying)) seen.running = true;
        if (seen.running && !seen.ended && replay.GetState() != int(CReplayState::kPlaying)) {
            seen.ended = true;
            seen.playMs = platform::NowMs() - seen.playStartMs;
            seen.end = EndState(*world, seen.chatBefore);
            seen.endNumbers = CharacterNumbers();
            Close(window);
        }
    }

    void LookAroundLogin() {
        m_lookedInLogin = true;
        for (const char* word : g_badWordFilter.GetWords()) m_seen.words.emplace_back(word);
        m_seen.maskedChat = "Hello Grobnak!";
        if (g_badWordFilter.HasBadWord(m_seen.maskedChat.c_str())) g_badWordFilter.MaskBadWords(m_seen.maskedChat);
        const ITEM_DESC& tart = GetItemTableEntry(7001);
        m_seen.itemName = tart.m_identifiedName ? tart.m_identifiedName : "";
        m_seen.itemSpriteName = tart.m_identifiedResName ? tart.m_identifiedResName : "";
        m_seen.skillName = GetSkillName(5);
        // The service type the client information chose reads the sample
        // world's message file, with its English texts.
        for (const tables::MsgTableRow& row : sampleworld::SampleMessages())
            if (std::string_view(MsgStr(row.id)) != row.text) m_seen.idsNotFromTheSampleTable += " " + std::to_string(row.id);
        m_seen.outsideGameRefreshed = g_session.Windows()->IsGameMode();
        m_seen.replayFaults = ReplayOpenings();
        // What the login screens loaded and nobody holds goes when they are left.
        ASSERT_NE(GetResMgr()->Get(kLoginOnlyPicture), nullptr);
        const size_t cached = GetResMgr()->GetCachedCount(GetResMgr()->GetTypeIndex("bmp"));
        ClientLoginClient().LeaveLoginScreen();
        m_seen.loginLeftCached = GetResMgr()->GetCachedCount(GetResMgr()->GetTypeIndex("bmp")) >= cached;
    }

    void LookAtTheBookAndTheSword() {
        if (auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.OpenWindowById(UIBookWnd::kWindowId))) {
            book->SendMsg(nullptr, UIBookWnd::kMsgOpenBook, reinterpret_cast<intptr_t>("7701"), UIBookWnd::kReadButton, 1);
            m_seen.bookTitle = book->m_title;
            m_seen.bookLines = book->m_lineCount;
            if (book->m_textViewer && !book->m_textViewer->m_items.empty())
                m_seen.bookFirstLine = book->m_textViewer->m_items.front();
            g_windowMgr.CloseWindowById(UIBookWnd::kWindowId);
        }
        ITEM_INFO sword;
        sword.SetItemId(7101);
        sword.m_type = 5;
        sword.m_isIdentified = 1;
        if (UIWindow* window = g_windowMgr.OpenWindowById(UIItemCollectionWnd::kWindowId)) {
            window->SendMsg(nullptr, UIItemCollectionWnd::kMsgShowItem, reinterpret_cast<intptr_t>(&sword));
            if (auto* description = dynamic_cast<UIItemCollectionWnd*>(window)) {
                if (description->m_textViewer) m_seen.swordLines = description->m_textViewer->m_items;
                m_seen.swordCells = item_collection::CellCount(description->m_item);
                if (description->m_bookButtons[0]) m_seen.readButtonWidth = description->m_bookButtons[0]->m_w;
            }
            g_windowMgr.CloseWindowById(UIItemCollectionWnd::kWindowId);
        }
    }

    void LookAroundGame(CGameMode& game) {
        m_seen.inGame = true;
        CWorld* world = game.World();
        ASSERT_NE(world, nullptr);
        m_seen.pvpBefore = g_session.IsPvpMap();
        m_seen.battlegroundBefore = g_session.IsBattlegroundMap();
        world->m_mapModeB = 1;
        world->m_battleground = 1;
        m_seen.pvp = g_session.IsPvpMap();
        m_seen.battleground = g_session.IsBattlegroundMap();
        g_battleScoreA = 3, g_battleScoreB = 12;  // as the score packet leaves them
        g_distortionCycles = 1, g_distortionMode = 0, g_distortionStep = 2;  // as a screen status starts it

        UIWindow* basicInfo = g_windowMgr.FindWindowById(window_ids::kBasicInfoWnd);
        ASSERT_NE(basicInfo, nullptr);
        basicInfo->m_isDirty = 0;
        g_session.m_hp = g_session.m_maxHp = 10;
        g_session.m_sp = g_session.m_maxSp = 5;
        g_session.RefreshHpSpDisplay();
        m_seen.basicInfoRefreshed = basicInfo->IsInvalidated();

        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
        ASSERT_TRUE(chat && chat->Input());
        g_windowMgr.m_chatInputShown = 1;
        g_windowMgr.SetFocusWindow(chat->Input());
        m_seen.chatEditFocused = g_windowMgr.IsChatEditFocused();
        m_seen.chatInputShown = g_windowMgr.IsChatInputShown();

        // A route to the hollow over the real maps' grids, from the map the
        // zone server's address names.
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "%s", kSampleMap);
        NAVI_REQUEST request;
        request.m_mapName = "tarnwick02";
        request.m_flags = 5;
        request.m_flagByte = 1;
        request.m_x = 5;
        request.m_y = 6;
        request.m_id = 1002;
        LookAtTheBookAndTheSword();
        auto* worldMap = dynamic_cast<UIQoMapWnd*>(g_windowMgr.OpenWindowById(UIQoMapWnd::kWindowId));
        m_seen.worldMapOpened = worldMap != nullptr;
        m_seen.naviAccepted = g_navi.NavigateTo(request);
        if (worldMap) {
            for (const WORLDVIEW_MARK& mark : worldMap->m_partyMarks)
                for (const std::string& name : mark.m_texts) m_seen.worldMapNames.push_back(mark.m_mapName + " " + name);
            for (int i = 0; i < g_worldViewData.GetMapMarkCount(); ++i)
                if (const WORLDVIEW_MARK* mark = g_worldViewData.GetMapMark(i, true))
                    m_seen.worldMapRouteMaps.push_back(mark->m_mapName);
            if (const WORLDVIEW_MAPRECT* meadow = g_worldViewData.m_worlds.empty() ? nullptr
                                                      : g_worldViewData.m_worlds[0]->FindMapRect("tarnwick01.rsw")) {
                worldMap->OnMouseMove((meadow->rect.left + meadow->rect.right) / 2,
                                      (meadow->rect.top + meadow->rect.bottom) / 2);
                worldMap->DrawOverlay(*MakeRendererCanvas(*worldMap));
                m_seen.worldMapDestinations = worldMap->m_moveMapService->m_destinations.size();
                if (const CTexture* line = g_texMgr ? g_texMgr->Find(QV_UI_FOLDER "worldview_interface\\wv_Airf2.bmp")
                                                    : nullptr)
                    m_seen.routeLineWidth = line->m_width;
            }
            if (const WORLDVIEW_MAPRECT* landing = g_worldViewData.m_worlds.empty() ? nullptr
                                                       : g_worldViewData.m_worlds[0]->FindMapRect("pelk.rsw")) {
                worldMap->OnMouseMove((landing->rect.left + landing->rect.right) / 2,
                                      (landing->rect.top + landing->rect.bottom) / 2);
                worldMap->DrawOverlay(*MakeRendererCanvas(*worldMap));
                m_seen.worldMapShipStops = worldMap->m_shipRoute0.m_stops.size();
            }
            g_windowMgr.CloseWindowById(UIQoMapWnd::kWindowId);
        }
        for (int i = 0; i < g_navi.RouteLength(); ++i) m_seen.naviRoute.push_back(g_navi.GetRouteLink(i)->m_name);
        if (!g_navi.m_path.m_steps.empty()) {
            m_seen.naviPathEndX = g_navi.m_path.m_steps.back().x;
            m_seen.naviPathEndY = g_navi.m_path.m_steps.back().y;
        }
        m_seen.naviState = g_navi.GetGuideState();
        LookAtThePartyOnTheWorldMap(game);
    }

    // The local world's party answers, as its zone server sends them: the
    // Mill Wardens formed on the meadow, the world map opened over them and
    // its mark hovered for the tooltip; then Corwen's leaving, with the
    // party window open, which tells the open map.
    void LookAtThePartyOnTheWorldMap(CGameMode& game) {
        std::string error;
        const auto script = gametest::LoadLocalWorldZone(&error);
        ASSERT_TRUE(script && script->party) << error;
        const packets::Bytes formed = testserver::PartyStream(*script->party, kSampleMap);
        m_seen.partyFormed = game.DispatchPacket(formed.data(), int(formed.size()));
        packets::Bytes left;
        for (const testserver::ScriptTimed& t : script->rules.timed)
            if (t.ms == 60000 && testserver::PartyLeaver(testserver::PacketBytes(t.packet)))
                left = testserver::PacketBytes(t.packet);
        g_windowMgr.OpenWindowById(window_ids::kMessengerGroupWnd);
        auto* worldMap = dynamic_cast<UIQoMapWnd*>(g_windowMgr.OpenWindowById(UIQoMapWnd::kWindowId));
        ASSERT_NE(worldMap, nullptr);
        auto look = [&](std::vector<std::string>& marks, int& tipHeight) {
            for (const WORLDVIEW_MARK& mark : worldMap->m_partyMarks)
                for (const std::string& name : mark.m_texts) marks.push_back(mark.m_mapName + " " + name);
            if (worldMap->m_partyMarks.empty()) return;
            const WORLDVIEW_RECT& r = worldMap->m_partyMarks.front().mapRect;
            worldMap->OnMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            worldMap->OnDraw();  // the preview first: the tooltip stands beside it
            worldMap->OnDraw();
            tipHeight = worldMap->m_partyTipRect ? worldMap->m_partyTipRect->fourth : 0;
            worldMap->OnMouseMove(1, 1);
        };
        look(m_seen.partyMarks, m_seen.partyTipHeight);
        m_seen.partyLeft = !left.empty() && game.DispatchPacket(left.data(), int(left.size()));
        look(m_seen.partyMarksAfterLeaving, m_seen.partyTipHeightAfterLeaving);
        g_windowMgr.CloseWindowById(UIQoMapWnd::kWindowId);
        g_windowMgr.CloseWindowById(window_ids::kMessengerGroupWnd);
        g_session.ClearPartyList();
    }

    // The next few of m_effectIds on the user's character, a frame apart;
    // the window closes once the last have played long enough to launch
    // what they launch later.
    void PlayNextEffects(CGameMode& game, platform::NullWindow& window) {
        constexpr size_t kPerFrame = 60;
        constexpr int kFramesAfterTheLast = 60;
        CWorld* world = game.World();
        if (!world || !world->m_player) return;
        m_seen.inGame = true;
        if (m_nextEffect == 0) qv::SeedRand(147);  // the same random draws each run
        for (size_t n = 0; n < kPerFrame && m_nextEffect < m_effectIds.size(); ++n, ++m_nextEffect)
            world->m_player->LaunchEffect(m_effectIds[m_nextEffect], 0, 0, 0, 0);
        if (m_nextEffect == m_effectIds.size() && ++m_framesAfterEffects == kFramesAfterTheLast) Close(window);
    }

    // m_crowd actors come into sight around the user's character, half the
    // sample world's monster, half its non-player character.
    void BringCrowd(CGameMode& game) {
        for (int i = 0; i < m_crowd; ++i) {
            packets::AppearArgs args;
            args.id = 110000 + uint32_t(i);
            args.job = i % 2 ? sampleworld::kSampleNpcJob : sampleworld::kSampleMonsterJob;
            args.x = 4 + i % 17;
            args.y = 3 + (i / 17) % 11;
            args.objectType = i % 2 ? 6 : 5;
            const std::vector<uint8_t> packet = packets::Appear(0x0078, args);
            game.DispatchPacket(packet.data(), int(packet.size()));
        }
        m_crowdInSight = game.World() ? game.World()->m_actors.size() : 0;
    }

    // The client's own start-up and run with its own neighbours, over the
    // null platform; returns the exit code, with what it wrote in `log`.
    // The client's start-up over the null platform, as the program runs it;
    // its log, and the boxes it showed when asked.
    int RunTheClient(std::string& log, std::vector<platform::RecordedMessageBox>* boxes = nullptr) {
        int code = -1;
        g_isQuitRequested = 0;  // a run before this one in the process closed its window
        testing::internal::CaptureStderr();
        {
            HookedBackend backend;
            backend.onIdle = [this](platform::NullWindow& window) { OnIdle(window); };
            platform::SetProcessBackend(&backend);
            ClientTipFiles tipFiles;
            CStaticObjects statics(tipFiles, nullptr);
            ClientWiring wiring(backend);
            wiring.Install();
            StartupNeighbours wired = wiring.Wire();
            RecordingRender render(wired.render);
            code = RunClient(m_commandLine, StartupNeighbours{.backend = wired.backend,
                                                   .settings = wired.settings,
                                                   .crashHandler = wired.crashHandler,
                                                   .replay = wired.replay,
                                                   .files = wired.files,
                                                   .clientInfo = wired.clientInfo,
                                                   .session = wired.session,
                                                   .sound = wired.sound,
                                                   .managers = wired.managers,
                                                   .render = render,
                                                   .network = wired.network,
                                                   .windowLayout = wired.windowLayout,
                                                   .preloads = wired.preloads,
                                                   .movie = wired.movie,
                                                   .modes = wired.modes,
                                                   .window = wired.window});
            wiring.Uninstall();
            platform::SetProcessBackend(nullptr);
            if (boxes) *boxes = backend.m_null.messageBoxes;
        }
        log = testing::internal::GetCapturedStderr();
        return code;
    }

    static constexpr const char* kSampleMap = "tarnwick01";
    static constexpr const char kEmblemA[] = "effect\\\xBB\xE7\xC0\xDA(A).bmp";
    std::string m_dir, m_home;
    int m_idle = 0, m_gameFrames = 0;
    bool m_lookedInLogin = false, m_lookedInGame = false;
    Seen m_seen;
    int m_crowd = 0;
    size_t m_crowdInSight = 0;
    std::vector<int> m_loginScreens;  // window ids opened in turn before the look around
    std::vector<int> m_effectIds;     // played on the user's character on the map
    size_t m_nextEffect = 0;
    int m_framesAfterEffects = 0;
    size_t m_loginScreen = 0;
    uint64_t m_closedAtUs = 0;
    // --- the shipped replay played ---
    struct ShippedReplay {
        bool listed = false, opened = false, played = false, running = false, ended = false;
        std::string playerName;
        std::pair<int, int> startCell;
        std::set<std::pair<int, int>> cells;  // where the user's character walked to
        bool toadSeen = false, toadDying = false, toadGone = false;
        std::set<int> toadActions;  // the motions it played (their first direction's action)
        std::vector<std::string> chatLines;
        uint32_t playStartMs = 0, playMs = 0;
        float speed = 0;
        size_t chatBefore = 0;
        std::string end;  // what the client held when the recording ended
        std::vector<std::string> naviRoute;  // the links of a replayed navigation request
        int naviState = -1;
        bool arrowsBeforePlay = false, arrowsDrawn = false;  // a ground arrow's picture in the cache
        // The user's character as the session holds it as the play starts
        // and as it ends.
        std::map<std::string, int64_t> startNumbers, endNumbers;
    };
    static std::map<std::string, int64_t> CharacterNumbers() {
        const CSession& s = g_session;
        std::map<std::string, int64_t> numbers = {
            {"account", s.m_aid}, {"character", s.m_gid}, {"job", s.m_job},     {"level", s.m_level},
            {"job level", s.m_jobLevel}, {"exp", s.m_exp}, {"hp", s.m_hp},   {"max hp", s.m_maxHp},
            {"sp", s.m_sp},       {"max sp", s.m_maxSp}, {"money", s.m_money}, {"bag", int64_t(s.m_inventoryList.size())},
            {"party", int64_t(s.m_partyList.size())}, {"quests", int64_t(s.m_questList.size())}};
        for (int i = 0; i < 6; ++i) numbers["stat " + std::to_string(i)] = s.m_stat[i];
        numbers["shortcuts"] = std::count_if(s.m_shortcutSlots.begin(), s.m_shortcutSlots.end(),
                                             [](const SHORTCUT_SLOT& slot) { return slot.m_id != 0; });
        const CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
        numbers["queue"] = queue && queue->Current() ? 1 : 0;
        numbers["queue waiting"] = queue && queue->IsWaiting() ? 1 : 0;
        return numbers;
    }
    // The actors in sight, the user's cell, chat lines, bag, money and hit
    // points and the windows shown, a line each.
    // The chat window's first tab, every line it shows.
    static std::vector<std::string> ChatHistory() {
        auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
        return chat && !chat->TabBoxes().empty() ? chat->TabBoxes()[0]->m_srcTexts : std::vector<std::string>{};
    }
    static std::string EndState(CWorld& world, size_t chatBefore) {
        std::ostringstream out;
        out << "actors:";
        std::set<int32_t> actors;
        for (CAbleToMakeEffect* object : world.m_actors)
            if (const auto* actor = dynamic_cast<const CGameActor*>(object); actor && actor != world.m_player)
                actors.insert(int32_t(actor->m_id));
        for (int32_t id : actors) out << ' ' << id;
        out << "\ncell: " << world.m_player->m_destCellX << ',' << world.m_player->m_destCellY << "\nchat:";
        const std::vector<std::string> chat = ChatHistory();
        for (size_t i = chatBefore; i < chat.size(); ++i) out << "\n  " << chat[i];
        out << "\nbag:";
        for (const ITEM_INFO& item : g_session.m_inventoryList) out << ' ' << item.m_itemIndex << 'x' << item.m_num;
        out << "\nmoney: " << g_session.m_money << "\nhp: " << g_session.m_hp << '/' << g_session.m_maxHp << "\nwindows:";
        std::set<int> shown;
        for (UIWindow* window : g_windowMgr.m_drawList)
            if (window->IsShow()) shown.insert(window->m_id);
        for (int id : shown) out << ' ' << id;
        return out.str();
    }
    // One play of the shipped replay at the speed the speed button's steps give.
    ShippedReplay PlayShipped(int speedSteps, int& code, std::string& log) {
        m_idle = 0;
        m_replay = {};
        m_watchReplay = true;
        m_replaySpeedSteps = speedSteps;
        m_commandLine = "Replay";
        code = RunTheClient(log);
        CReplayMgr::Instance().SetState(CReplayState::kIdle);
        CReplayMgr::Instance().CloseFile();
        return m_replay;
    }
    // A ground arrow's picture is in the texture cache: drawn since it was filled.
    static bool ArrowCached() {
        for (int dir = 0; dir < 8 && g_texMgr; ++dir)
            if (g_texMgr->Find((CNavi::kGridPrefix + std::to_string(dir) + ".tga").c_str())) return true;
        return false;
    }
    static constexpr uint32_t kToad = 110001;
    static constexpr int kAttackAction = 16;
    bool m_watchReplay = false;
    std::string m_replayFile = "Tarnwick evening.qrf";
    int m_replaySpeedSteps = 0;
    std::string m_commandLine;
    ShippedReplay m_replay;
    // --- end of the shipped replay played ---
    // --- a navigation request recorded ---
    // On the map: recording starts as the recording window's start button
    // starts it, "/navi tarnwick02 5/6" is typed in the chat window, and the
    // recording stops a few frames later.
    struct RecordedNavi {
        bool recording = false, typed = false, saved = false;
        std::string file;  // the recording's name in the replay folder
        std::vector<std::string> route;
    };
    void RecordNaviRequest(platform::NullWindow& window) {
        if (m_idle > 2000) return Close(window);  // never hangs
        if (g_modeMgr.GetLoginMode() && m_idle > 3 && m_gameFrames == 0) {
            m_gameFrames = 1;
            g_modeMgr.ChangeMode(CModeMgr::kGameMode, (std::string(kSampleMap) + ".rsw").c_str());
            return;
        }
        auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
        if (!game || !game->World() || !game->World()->m_player) return;
        CReplayMgr& replay = CReplayMgr::Instance();
        switch (++m_gameFrames) {
        case 4:
            // The map the zone server's address names, which the file's header keeps.
            std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "%s", kSampleMap);
            game->SendMsg(mode_msg::kStartRecording);
            m_navi.recording = replay.GetState() == int(CReplayState::kRecording);
            break;
        case 6:
            if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.FindWindowById(UINewChatWnd::kWindowId));
                chat && chat->Input()) {
                g_windowMgr.m_chatInputShown = 1;
                chat->Input()->SetText("/navi tarnwick02 5/6");
                chat->SendMsg(chat->Input(), UIWindow::kMsgCommand, UINewChatWnd::kCmdSend);  // as Enter sends it
                m_navi.typed = true;
                for (int i = 0; i < g_navi.RouteLength(); ++i) m_navi.route.push_back(g_navi.GetRouteLink(i)->m_name);
            }
            break;
        case 9:
            m_navi.file = std::filesystem::path(replay.RecordingPath()).filename().string();
            game->SendMsg(mode_msg::kStopRecording);
            m_navi.saved = replay.GetState() == int(CReplayState::kIdle) && !m_navi.file.empty();
            g_navi.ResetRoute(true);  // the next run starts with no route
            Close(window);
            break;
        default: break;
        }
    }
    bool m_recordNavi = false;
    RecordedNavi m_navi;
    // --- end of a navigation request recorded ---
};

TEST_F(ClientReachTest, StartUpReachesTheDataTheWorldFlagsTheOverlaysAndTheWindows) {
    std::string log;
    const int code = RunTheClient(log);
    EXPECT_EQ(code, kExitOk) << log;

    // The forbidden words: loaded, and masking a chat line.
    EXPECT_EQ(m_seen.words, (std::vector<std::string>{"grobnak", "zindle"}));
    EXPECT_EQ(m_seen.maskedChat, "hello *******!");
    // The item tables and the skill names of the sample data.
    EXPECT_EQ(m_seen.itemName, "Apple Tart");
    EXPECT_FALSE(m_seen.itemSpriteName.empty());
    EXPECT_EQ(m_seen.skillName, "Strike");
    // The texts of the message table: the sample world's English file.
    EXPECT_EQ(m_seen.idsNotFromTheSampleTable, "");
    // Leaving the login screens lets go of what nobody holds.
    EXPECT_FALSE(m_seen.loginLeftCached);
    EXPECT_EQ(m_seen.replayFaults, "");
    // The sample world's navigation tables and world view, read at start-up.
    EXPECT_EQ(log.find("not built yet: navigation (its tables are not read)"), std::string::npos) << log;
    EXPECT_NE(log.find("navigation tables read: 3 maps, 4 NPCs, 2 monster spawns, 2 links"), std::string::npos) << log;
    EXPECT_TRUE(m_seen.naviAccepted);
    EXPECT_EQ(m_seen.naviRoute, std::vector<std::string>{"East Warp"});
    EXPECT_EQ(m_seen.naviPathEndX, 23);
    EXPECT_EQ(m_seen.naviPathEndY, 10);
    EXPECT_EQ(m_seen.naviState, 2);
    EXPECT_EQ(m_seen.arrowWidth, 32);
    ASSERT_EQ(g_navi.m_maps.size(), 3u);
    EXPECT_STREQ(g_navi.m_maps[2]->GetDisplayName(), "Tarnwick Mill");
    EXPECT_EQ(g_navi.m_scrolls.size(), 1u);
    ASSERT_EQ(g_worldViewData.m_worlds.size(), 1u);
    const WORLDVIEW_WORLD& tarnwick = *g_worldViewData.m_worlds[0];
    for (const char* map : {"tarnwick01.rsw", "tarnwick02.rsw", "tarnwick03.rsw"})
        EXPECT_NE(tarnwick.FindMapRect(map), nullptr) << map;
    EXPECT_TRUE(g_worldViewData.FindMap("tarnwick01.rsw"));  // a field
    EXPECT_TRUE(g_worldViewData.FindMap("tarnwick02.rsw"));  // the hollow, a field too
    EXPECT_NE(tarnwick.FindMapRect("tarnwick04.rsw"), nullptr);
    EXPECT_FALSE(g_worldViewData.FindMap("tarnwick04.rsw"));  // the caves are a dungeon
    EXPECT_EQ(m_seen.bookTitle, "Tarnwick Almanac");
    EXPECT_GT(m_seen.bookLines, 2 * book::kLinesPerPage);  // three pages
    EXPECT_NE(m_seen.bookFirstLine.find("Spring"), std::string::npos) << m_seen.bookFirstLine;
    EXPECT_EQ(m_seen.readButtonWidth, 20);  // the sample world's read button
    EXPECT_EQ(m_seen.swordLines, (std::vector<std::string>{"A plain iron sword.", "Class : Sword"}));
    EXPECT_EQ(m_seen.swordCells, 4);
    EXPECT_TRUE(m_seen.worldMapOpened);
    EXPECT_EQ(m_seen.worldMapNames, std::vector<std::string>{"tarnwick01.rsw " + std::string(g_session.GetPlayerName())});
    EXPECT_EQ(m_seen.worldMapRouteMaps, (std::vector<std::string>{"tarnwick01.rsw", "tarnwick02.rsw"}));
    EXPECT_EQ(m_seen.routeLineWidth, 8);  // the sample world's line picture, drawn between them
    EXPECT_EQ(m_seen.worldMapDestinations, 2u);  // the hollow and the mill
    EXPECT_EQ(m_seen.worldMapShipStops, 4u);       // Pelk, Kestrel Field, Ostiva, Pelk
    EXPECT_TRUE(m_seen.partyFormed);
    EXPECT_EQ(m_seen.partyMarks, (std::vector<std::string>{"tarnwick01.rsw Corwen Ashby", "tarnwick01.rsw Rowan Fieldmarch"}));
    EXPECT_TRUE(m_seen.partyLeft);
    EXPECT_EQ(m_seen.partyMarksAfterLeaving, std::vector<std::string>{"tarnwick01.rsw Rowan Fieldmarch"});
    EXPECT_GT(m_seen.partyTipHeightAfterLeaving, 0);  // one name
    EXPECT_GT(m_seen.partyTipHeight, m_seen.partyTipHeightAfterLeaving);  // two names, a line more

    ASSERT_TRUE(m_seen.inGame) << log;
    // The world's flags, through the session.
    EXPECT_FALSE(m_seen.pvpBefore);
    EXPECT_FALSE(m_seen.battlegroundBefore);
    EXPECT_TRUE(m_seen.pvp);
    EXPECT_TRUE(m_seen.battleground);
    // The session's refreshes reach the windows in the game mode only.
    EXPECT_FALSE(m_seen.outsideGameRefreshed);
    EXPECT_TRUE(m_seen.basicInfoRefreshed);
    EXPECT_TRUE(m_seen.chatEditFocused);
    EXPECT_TRUE(m_seen.chatInputShown);
    // The battleground scores drew their emblems and the screen distortion
    // stepped through its cycle on the presented frames.
    EXPECT_TRUE(m_seen.emblemDrawn);
    EXPECT_TRUE(m_seen.distortionRan);
    g_battleScoreA = g_battleScoreB = -1;
    g_distortionCycles = 0, g_distortionStep = 2;
}

// The files the client looks for and does not find, by name, from the
// lines "Can't find file NAME" of a run's log (each name once).
// A repeated line is logged once with " (N more times)" after it.
std::set<std::string> MissingFiles(const std::string& log) {
    static const std::string kLine = "Can't find file ";
    std::set<std::string> names;
    for (size_t at = log.find(kLine); at != std::string::npos; at = log.find(kLine, at)) {
        at += kLine.size();
        std::string name = log.substr(at, log.find('\n', at) - at);
        const size_t repeat = name.rfind(" (");
        if (repeat != std::string::npos && name.find(" more time", repeat) != std::string::npos) name.resize(repeat);
        names.insert(name);
    }
    return names;
}

// Written by the sample world's art/backdrop/table writers: the login
// backdrop's tiles and tapes, its rating marks and the first pictures.
// The sample world holds every file the client asks for from the notice
// through the login screens (connection and server list, log-in, waiting,
// character select, loading) to the sample map.
TEST_F(ClientReachTest, TheLoginScreensAndTheMapFindEveryFileTheyAskFor) {
    m_loginScreens = {2, 3, 6, 5, 7};
    std::string log;
    const int code = RunTheClient(log);
    EXPECT_EQ(code, kExitOk) << log;
    ASSERT_EQ(m_loginScreen, m_loginScreens.size()) << log;
    ASSERT_TRUE(m_seen.inGame) << log;
    std::string missing;
    for (const std::string& name : MissingFiles(log)) missing += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << "the client did not find:" << missing;
    // Every script function the walk calls is defined by the sample data
    // (the help lines shown on entering the map among them).
    EXPECT_EQ(log.find("attempt to call a nil value"), std::string::npos) << log;
}

// Every effect id the client plays, classic and of the newer family, played
// on the user's character on the sample map: none asks for a texture,
// sprite or clip the sample world does not hold.
TEST_F(ClientReachTest, EveryEffectFindsTheFilesItAsksFor) {
    for (const EffectRoute& route : EffectRoutes())
        if (route.kind != EffectRoute::Kind::Invalid && route.kind != EffectRoute::Kind::NewerFamily)
            for (int id = route.first; id <= route.last; ++id) m_effectIds.push_back(id);
    for (const EffectTypeRow& row : EffectTypeRows()) m_effectIds.insert(m_effectIds.end(), row.ids.begin(), row.ids.end());
    std::string log;
    const int code = RunTheClient(log);
    EXPECT_EQ(code, kExitOk) << log;
    ASSERT_TRUE(m_seen.inGame) << log;
    ASSERT_EQ(m_nextEffect, m_effectIds.size());
    std::string missing;
    for (const std::string& name : MissingFiles(log)) missing += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << "the effects did not find:" << missing;
}

// The 2 s a quitting client has, held in the optimised build; the sanitized
// build runs every frame a few times slower, more so on a small loaded machine.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_REACH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_REACH_SANITIZED 1
#endif
#ifdef QV_REACH_SANITIZED
constexpr uint64_t kQuitBudgetMs = 3 * 2000;
#else
constexpr uint64_t kQuitBudgetMs = 2000;
#endif

// A client asked to end while a crowd of 5,000 stands on its map ends
// promptly: leaving the map and tearing down let go of every actor and its
// windows within the 2 s a quitting client has (each frame stops stepping
// the world once its step budget is spent).
TEST_F(ClientReachTest, AClientClosedBeside5000ActorsEndsPromptly) {
    m_crowd = 5000;
    std::string log;
    const int code = RunTheClient(log);
    const uint64_t tookMs = (platform::NowUs() - m_closedAtUs) / 1000;
    EXPECT_EQ(code, kExitOk) << log;
    ASSERT_NE(m_closedAtUs, 0u) << m_idle << " " << m_gameFrames << "\n" << log;
    EXPECT_EQ(m_crowdInSight, size_t(m_crowd));
    EXPECT_LT(tookMs, kQuitBudgetMs);
}

// A hostile loose option file beside the program: it reaches no file or
// process, its endless loop is stopped within the loading budget with one
// box naming the file, and the client goes on to the login screens and the
// game. (A process of its own, apart from the other runs.)
TEST_F(ClientReachTest, AHostileOptionFileIsStoppedNamedAndStartUpGoesOn) {
    platform::CreateDirectories(m_dir + "/System/LuaFiles514");
    const std::string script =
        "pcall(function() os.execute('touch pwned-exec') end)\n"
        "pcall(function() io.open('pwned-open', 'w'):write('x') end)\n"
        "pcall(function() io.popen('touch pwned-popen') end)\n"
        "while true do end\n";
    ASSERT_TRUE(platform::WriteFile(m_dir + "/System/LuaFiles514/OptionInfo.lua", script.data(), script.size()));
    std::string log;
    std::vector<platform::RecordedMessageBox> boxes;
    const int code = RunTheClient(log, &boxes);
    EXPECT_EQ(code, kExitOk) << log;
    EXPECT_TRUE(m_lookedInLogin) << log;
    EXPECT_TRUE(m_lookedInGame) << log;
    int named = 0;
    for (const auto& box : boxes)
        if (box.text.find("System\\LuaFiles514\\OptionInfo.lua: stopped after running longer than 2000 ms") !=
            std::string::npos)
            ++named;
    EXPECT_EQ(named, 1) << log;
    for (const char* name : {"pwned-exec", "pwned-open", "pwned-popen"})
        EXPECT_FALSE(platform::PathExists(m_dir + "/" + name)) << name;
}

// The replay the sample world ships, played with no server: the command
// line's replay entry leads to the log-in's replay branch, which opens the
// file and enters its map in playback. Rowan walks down to the pond and back
// to the Mossback Toad, fights it until it falls, and the lines she and the
// lantern keeper said show in the chat window.
TEST_F(ClientReachTest, TheShippedReplayPlaysWithNoServer) {
    std::string log;
    int code = -1;
    const ShippedReplay seen = PlayShipped(0, code, log);
    EXPECT_EQ(code, kExitOk) << log;
    ASSERT_TRUE(seen.listed) << log;
    ASSERT_TRUE(seen.played) << log;
    ASSERT_TRUE(seen.ended) << log;
    EXPECT_EQ(seen.playerName, "Rowan Fieldmarch");
    EXPECT_EQ(seen.startCell, (std::pair{18, 10}));
    EXPECT_TRUE(seen.cells.count({12, 7})) << "the pond's shore was not walked to";
    EXPECT_TRUE(seen.cells.count({20, 13})) << "the cell by the toad was not walked to";
    EXPECT_TRUE(seen.toadSeen);
    EXPECT_TRUE(seen.toadActions.count(kAttackAction)) << "the toad never struck back";
    EXPECT_TRUE(seen.toadDying || seen.toadGone);
    std::string lines;
    for (const std::string& line : seen.chatLines) lines += line + "\n";
    EXPECT_NE(lines.find("The pond is still tonight."), std::string::npos) << lines;
    EXPECT_NE(lines.find("That toad will not bite again."), std::string::npos) << lines;
    EXPECT_NE(lines.find("Lantern Keeper : Mind the pond after dark"), std::string::npos) << lines;
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
}

// The shipped replay starts from the recorded character's state, which the
// log-in and the map's entry restore from the file before any packet plays:
// the account and character ids, job, levels, experience, hit and spell
// points and statistics of the local world's Rowan, as the recording client
// held them, with the bag and purse still empty and no party, quest,
// shortcut or battleground queue (the play has none); at speeds 1 and 4 it
// ends with the same character and the same numbers the recorded packets
// gave.
TEST_F(ClientReachTest, TheShippedReplayStartsFromTheRecordedCharacter) {
    std::string error;
    const auto chars = gametest::LoadLocalWorldCharacters(&error);
    ASSERT_TRUE(chars) << error;
    const std::vector<testserver::CharRecord> records = testserver::CharServer(*chars).Characters();
    const auto rowan = std::find_if(records.begin(), records.end(),
                                    [](const testserver::CharRecord& r) { return r.name == "Rowan Fieldmarch"; });
    ASSERT_NE(rowan, records.end());
    std::map<std::string, int64_t> recorded = {
        {"account", chars->accountId}, {"character", rowan->id}, {"job", rowan->job}, {"level", rowan->level},
        {"job level", rowan->jobLevel}, {"exp", rowan->exp}, {"hp", rowan->hp}, {"max hp", rowan->hp},
        {"sp", rowan->sp}, {"max sp", rowan->sp}, {"money", 0}, {"bag", 0}, {"party", 0}, {"quests", 0},
        {"shortcuts", 0}, {"queue", 0}, {"queue waiting", 0}};
    for (int i = 0; i < 6; ++i) recorded["stat " + std::to_string(i)] = rowan->stats[size_t(i)];

    std::map<std::string, int64_t> endAtOne;
    for (const int speedSteps : {0, 2}) {
        SCOPED_TRACE(speedSteps == 0 ? "speed 1" : "speed 4");
        std::string log;
        int code = -1;
        const ShippedReplay seen = PlayShipped(speedSteps, code, log);
        EXPECT_EQ(code, kExitOk) << log;
        ASSERT_TRUE(seen.played && seen.ended) << log;
        EXPECT_EQ(seen.startNumbers, recorded);
        // The recorded packets fill the bag, purse, party and shortcut bar
        // and may raise the levels; who the character is and its
        // statistics stay.
        std::map<std::string, int64_t> kept = seen.endNumbers;
        for (const char* changed :
             {"level", "job level", "exp", "hp", "sp", "max hp", "max sp", "money", "bag", "party", "shortcuts"})
            kept[changed] = recorded.at(changed);
        EXPECT_EQ(kept, recorded);
        EXPECT_GE(seen.endNumbers.at("level"), recorded.at("level"));
        EXPECT_GT(seen.endNumbers.at("money"), 0);
        EXPECT_GT(seen.endNumbers.at("bag"), 0);
        EXPECT_GT(seen.endNumbers.at("party"), 0);
        EXPECT_GT(seen.endNumbers.at("shortcuts"), 0);
        if (speedSteps == 0) endAtOne = seen.endNumbers;
        else EXPECT_EQ(seen.endNumbers, endAtOne);
    }
}

// The same replay played at speeds 1 and 4 leaves the client in the same
// state at its end: the same actors, chat lines, bag, money, hit points and
// windows; the faster play takes less time.
TEST_F(ClientReachTest, TheShippedReplayEndsTheSameAtSpeedsOneAndFour) {
    std::string log1, log4;
    int code1 = -1, code4 = -1;
    const ShippedReplay at1 = PlayShipped(0, code1, log1);
    const ShippedReplay at4 = PlayShipped(2, code4, log4);
    EXPECT_EQ(code1, kExitOk) << log1;
    EXPECT_EQ(code4, kExitOk) << log4;
    ASSERT_TRUE(at1.ended && at4.ended) << log1 << log4;
    EXPECT_EQ(at1.speed, 1.0f);
    EXPECT_EQ(at4.speed, 4.0f);
    EXPECT_NE(at1.end.find("Rowan Fieldmarch : That toad will not bite again."), std::string::npos) << at1.end;
    EXPECT_EQ(at4.end, at1.end);
    EXPECT_LT(at4.playMs, at1.playMs / 2) << at4.playMs << " ms at 4, " << at1.playMs << " ms at 1";
}

// A "/navi" request typed while recording in the local world is written as
// a client event; played back in a fresh client with no server, it sets the
// same route again and the ground arrows are drawn along it.
TEST_F(ClientReachTest, ARecordedNavigationRequestReplaysItsGroundArrows) {
    std::string log;
    m_recordNavi = true;
    EXPECT_EQ(RunTheClient(log), kExitOk) << log;
    m_recordNavi = false;
    ASSERT_TRUE(m_navi.recording) << log;
    ASSERT_TRUE(m_navi.typed) << log;
    EXPECT_EQ(m_navi.route, std::vector<std::string>{"East Warp"}) << log;
    ASSERT_TRUE(m_navi.saved) << log;

    m_replayFile = m_navi.file;
    int code = -1;
    const ShippedReplay seen = PlayShipped(0, code, log);
    EXPECT_EQ(code, kExitOk) << log;
    ASSERT_TRUE(seen.listed) << m_replayFile << "\n" << log;
    ASSERT_TRUE(seen.played) << log;
    EXPECT_EQ(seen.naviRoute, std::vector<std::string>{"East Warp"}) << log;
    EXPECT_EQ(seen.naviState, 2);
    EXPECT_FALSE(seen.arrowsBeforePlay);
    EXPECT_TRUE(seen.arrowsDrawn) << log;
}

} // namespace
