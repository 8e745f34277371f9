#include "app/client_neighbours.h"

#include "world/weather_mgr.h"

#include "files/file_mgr.h"
#include "files/reader_textures.h"
#include "game/game_mode.h"
#include "login/login_mode.h"
#include "login/login_window_classes.h"
#include "login/login_windows.h"
#include "navigation/navi_placeholder.h"
#include "replay/replay_mgr_placeholder.h"
#include "net/qvn_connection.h"
#include "net/socket_startup.h"
#include "platform/core/settings.h"
#include "render/reader_textures.h"
#include "shell/math/math3d.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "app/adapters/login/login_client.h"
#include "app/adapters/login/login_windows.h"
#include "app/data_neighbours.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/music_fade.h"
#include "shell/sound/sound_mgr.h"
#include "platform/core/clock.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
// --- The character windows and the notice box ---
#include "app/adapters/login/char_window_neighbours.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/hud/notice_confirm_wnd.h"
#include "windows/hud/basic_info_wnd_standin.h"
// --- end of the character windows ---

namespace {

// --- The login mode's neighbours: the window manager, the frame and the client ---
struct LoginModeNeighbours {
    CResBitmapSource pictures{*GetResMgr()};
    ClientLoginWindows windows{g_windowMgr, pictures};
    ClientLoginFrame frame{g_windowMgr};
    ClientLoginClient client;
};

std::unique_ptr<CMode> MakeLoginMode() {
    static LoginModeNeighbours n;
    return std::make_unique<CLoginMode>(login::LoginNeighbours{n.windows, n.frame, n.client},
                                        CQvnConnection::Instance(), platform::SystemClock());
}
// --- end of the login mode's neighbours ---

// --- The character windows' neighbours ---
ClientCharWindows& CharWindowNeighbours() {
    static CResBitmapSource pictures{*GetResMgr()};
    static ClientCharWindows neighbours{pictures};
    return neighbours;
}
// --- end of the character windows' neighbours ---

// --- The game mode's neighbours: the frame, the map, the windows and the client ---
struct GameModeNeighbours {
    ClientGameFrame frame{g_windowMgr};
    ClientGameMap map;
    ClientGameWindows windows{g_windowMgr};
    ClientGameClient client;
    // --- names, balloons and cells ---
    ClientGameNames names{g_windowMgr};
    // --- end of names, balloons and cells ---
    ClientGameSupport support{g_windowMgr};  // entry, exit, actor menu and replay
    // --- world input ---
    ClientGameInput input{g_windowMgr, frame.PickTree()};
    // --- end of world input ---
    // --- chat out and back ---
    ClientGameChat chat{g_windowMgr};
    // --- end of chat out and back ---
};

std::unique_ptr<CMode> MakeGameMode() {
    static GameModeNeighbours n;
    // --- message effects and world objects: the actors' view of the game mode ---
    static ClientActorServices actorServices{n.frame.PickTree()};
    game::SetActorServiceNeighbours(&actorServices);
    // --- end of message effects and world objects ---
    return std::make_unique<CGameMode>(game::GameNeighbours{n.frame, n.map, n.windows, n.client, n.names, n.support,
                                                            n.input, n.chat},
                                       CQvnConnection::Instance(), platform::SystemClock());
}
// --- end of the game mode's neighbours ---

std::unique_ptr<CMode> MakeMode(int type) {
    if (type == CModeMgr::kGameMode) return MakeGameMode();
    return MakeLoginMode();
}

// Crash reports open with the message table's text for them.
CrashHandlerConfig ClientCrashConfig() {
    CrashHandlerConfig config;
    config.messageText = &MsgStr;
    return config;
}

} // namespace

bool ClientNetwork::StartWinsock() { return ::StartWinsock(); }
void ClientNetwork::Disconnect() { CQvnConnection::Instance().Disconnect(); }
void ClientNetwork::StopWinsock() { ::StopWinsock(); }

std::string SessionJobNames::GetJobName(int job) const { return g_session.GetJobName(job); }

void ClientPreloads::Preload() {
    CGrannyAnimCache& animations = GetGrannyAnimCache();
    animations.Init(m_jobNames);
    animations.LoadFile("model\\3dmob\\guildflag90_1.gr2", 5, 0);
    GetSkinMgr().ScanSkinFolder(GetFileMgr().HostPath("skin", files::LooseScope::ProgramPath));
    BuildTrigTables();
}

std::unique_ptr<platform::AudioStream> ClientMovieSound::OpenMovieStream(
    std::unique_ptr<platform::PcmSource> source) {
    return g_soundMgr ? g_soundMgr->OpenMovieStream(std::move(source)) : nullptr;
}

bool WindowMovieMessages::PumpMessages() {
    PumpWindowMessages();
    return !g_isQuitRequested;
}

CModeMgr::ModeFactory ClientModes::ModeFactory() { return &MakeMode; }

// Neighbours that subsystems reach through process-wide installation points
// (rather than through start-up) are installed here, for the client's life.
ClientNeighbours::ClientNeighbours(platform::Backend& backend)
    : m_backend(backend),
      m_crashHandler(ClientCrashConfig()),
      m_movieOpener(m_movieScreen, m_movieSound, [] { return platform::NowUs(); }),
      m_movie(platform::ProcessSettings(), [this] { return m_clientInfo.ProductRegKey(); }, m_movieOpener,
              m_movieMessages, SystemPaceClock()),
      m_modeScreen{.windows = m_modeWindows,
                   .session = m_modeSession,
                   .input = m_modeInput,
                   .resources = m_modeResources,
                   .bitmaps = m_bitmaps,
                   .localTime = SystemLocalClock(),
                   .clock = platform::SystemClock(),
                   .musicVolume = m_sound,
                   .music = &m_sound.FadeStream()} {
    InstallClientDataNeighbours();
    SetReaderTextures(&TexMgrReaderTextures());  // the format readers' textures
    SetModeScreenNeighbours(&m_modeScreen);
    g_windowMgr.SetBitmapSource(&m_bitmaps);
    g_windowMgr.SetNeighbours(&m_windowMgrNeighbours);
    g_windowMgr.SetInputNeighbours(&m_windowMgrNeighbours);  // mouse pass and keys
    // --- The window manager's owners and screen layers ---
    g_windowMgr.SetOwners({.session = &m_windowMgrNeighbours,
                           .chat = &m_chatWindows,
                           .windows = &m_windowHooks,
                           .game = &m_gameWindowMgr,
                           .replay = &m_replayWindowMgr,
                           .sounds = &m_windowMgrNeighbours});
    g_windowMgr.SetScreenLayers(&m_screenLayers);
    // --- end of the window manager's owners ---
    g_session.SetWindows(&m_sessionWindows);
    g_session.SetNavigation(&m_sessionNavigation);  // session lookups
    SetWindowServices(&m_windowServices);
    GetSkinMgr().SetResources(&m_skinResources);
    // --- The game objects' and the weather's neighbours ---
    SetActorNeighbours(&m_actorNeighbours);
    SetActorEffects(&m_actorEffects);
    g_weatherMgr.SetNeighbours(&m_weatherNeighbours);
    g_weatherMgr.SetEffects(&m_weatherEffects);
    // --- Actors ---
    SetGameActorNeighbours(&m_gameActorNeighbours);
    SetActorGameMode(&m_actorGameMode);
    // --- end of actors ---
    // --- The world's neighbours ---
    SetWorldNeighbours(&m_worldNeighbours);
    // --- end of the world's neighbours ---
    // --- Sprite drawing ---
    SetSpriteDrawNeighbours(&m_spriteDrawNeighbours);
    // --- end of sprite drawing ---
    // --- Player characters ---
    SetPcNeighbours(&m_pcNeighbours);
    // --- end of player characters ---
    // --- Non-player actors ---
    SetNpcNeighbours(&m_npcNeighbours);
    // --- end of non-player actors ---
    // --- movement and the user's own character ---
    SetPlayerNeighbours(&m_playerNeighbours);
    game::SetMoveServices(&m_moveServices);
    // --- end of movement ---
    // --- The game mode's replay recorder and route finder ---
    game::SetReplayRecorder(&CReplayMgr::Instance());
    game::SetRouteFinder(&g_navi);
    // --- end of the replay recorder and route finder ---
    // --- The wait, loading and e-mail windows ---
    RegisterLoginWindowClasses(m_loadingPictures);
    // --- end of the wait, loading and e-mail windows ---
    // --- The log-in, list and PIN windows ---
    login::RegisterLoginWindows(m_loginWindowClient);
    // --- end of the log-in, list and PIN windows ---
    // --- The character windows and the notice box ---
    login::RegisterCharWindows(CharWindowNeighbours());
    RegisterNoticeConfirmWindow();
    // --- end of the character windows ---
    // --- chat out and back ---
    RegisterChatWndStandIn(m_chatStandIn);
    RegisterBasicInfoWndStandIn([] { return std::string(g_session.GetPlayerName()); });
    // --- end of chat out and back ---
}

ClientNeighbours::~ClientNeighbours() {
    TearDownLeftovers();
    UnregisterWindowConstructor(UIChatWndStandIn::kWindowId);  // chat out and back
    UnregisterWindowConstructor(UIBasicInfoWndStandIn::kWindowId);
    GetMusicFades().StopAll();
    SetModeScreenNeighbours(nullptr);
    g_windowMgr.SetBitmapSource(nullptr);
    g_windowMgr.SetNeighbours(nullptr);
    g_windowMgr.SetInputNeighbours(nullptr);  // mouse pass and keys
    // --- The window manager's owners and screen layers ---
    g_windowMgr.SetOwners({});
    g_windowMgr.ReleaseWallpaper();
    g_windowMgr.SetScreenLayers(nullptr);
    // --- end of the window manager's owners ---
    g_session.SetWindows(nullptr);
    g_session.SetNavigation(nullptr);  // session lookups
    SetWindowServices(nullptr);
    GetSkinMgr().SetResources(nullptr);
    // --- The game objects' and the weather's neighbours ---
    SetActorNeighbours(nullptr);
    SetActorEffects(nullptr);
    g_weatherMgr.SetNeighbours(nullptr);
    g_weatherMgr.SetEffects(nullptr);
    // --- Actors ---
    SetGameActorNeighbours(nullptr);
    SetActorGameMode(nullptr);
    // --- end of actors ---
    // --- The world's neighbours ---
    SetWorldNeighbours(nullptr);
    // --- end of the world's neighbours ---
    // --- Sprite drawing ---
    SetSpriteDrawNeighbours(nullptr);
    // --- end of sprite drawing ---
    // --- Player characters ---
    SetPcNeighbours(nullptr);
    // --- end of player characters ---
    // --- Non-player actors ---
    SetNpcNeighbours(nullptr);
    // --- end of non-player actors ---
    // --- movement and the user's own character ---
    SetPlayerNeighbours(nullptr);
    game::SetMoveServices(nullptr);
    // --- end of movement ---
    // --- The game mode's replay recorder and route finder ---
    game::SetReplayRecorder(nullptr);
    game::SetRouteFinder(nullptr);
    // --- end of the replay recorder and route finder ---
    // --- The wait, loading and e-mail windows ---
    UnregisterLoginWindowClasses();
    // --- end of the wait, loading and e-mail windows ---
    // --- The log-in, list and PIN windows ---
    login::UnregisterLoginWindows();
    // --- end of the log-in, list and PIN windows ---
    // --- The character windows and the notice box ---
    login::UnregisterCharWindows();
    UnregisterWindowConstructor(UINoticeConfirmWnd::kWindowId);
    // --- end of the character windows ---
    SetReaderTextures(nullptr);
}

StartupNeighbours ClientNeighbours::Wire() {
    return StartupNeighbours{
        .backend = m_backend,
        .settings = platform::ProcessSettings(),
        .crashHandler = m_crashHandler,
        .replay = m_replay,
        .files = m_files,
        .clientInfo = m_clientInfo,
        .session = m_session,
        .sound = m_sound,
        .managers = m_managers,
        .render = m_render,
        .network = m_network,
        .windowLayout = m_windowMgr,
        .preloads = m_preloads,
        .movie = m_movie,
        .modes = m_modes,
        .window = WindowNeighbours{
            .language = m_language,
            .windows = m_windowMgr,
            .options = m_session,
            .movie = m_movie,
            .display = m_render,
        },
    };
}

void ClientNeighbours::TearDownLeftovers() {
    m_render.DestroyRendererAndDevice();
    DestroyMainWindow();
}
