#include "app/client_neighbours.h"

#include "world/weather_mgr.h"

#include "files/file_mgr.h"
#include "files/reader_textures.h"
#include "game/game_mode.h"
#include "login/login_mode.h"
#include "login/login_window_classes.h"
#include "login/login_windows.h"
#include "navigation/navi_route.h"
#include "replay/replay_recorder.h"
#include "net/qvn_connection.h"
#include "net/socket_startup.h"
#include "platform/core/settings.h"
#include "render/reader_textures.h"
#include "shell/math/math3d.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "app/adapters/login/client_login_client.h"
#include "app/adapters/login/client_login_windows.h"
#include "app/data_neighbours.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/music_fade.h"
#include "shell/sound/sound_mgr.h"
#include "platform/core/clock.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"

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

GameModeNeighbours& GameModeParts() {
    static GameModeNeighbours n;
    return n;
}

std::unique_ptr<CMode> MakeGameMode() {
    GameModeNeighbours& n = GameModeParts();
    return std::make_unique<CGameMode>(game::GameNeighbours{n.frame, n.map, n.windows, n.client, n.names, n.support,
                                                            n.input, n.chat},
                                       CQvnConnection::Instance(), platform::SystemClock());
}
// --- end of the game mode's neighbours ---

std::unique_ptr<CMode> MakeMode(int type) {
    if (type == CModeMgr::kGameMode) return MakeGameMode();
    return MakeLoginMode();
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

// --- message effects and world objects: the actors' view of the game mode ---
game::IActorServiceNeighbours& ClientActorServiceNeighbours() {
    static ClientActorServices actorServices{GameModeParts().frame.PickTree()};
    return actorServices;
}
// --- end of message effects and world objects ---

