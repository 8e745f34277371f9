#pragma once
// The one place where the client's real neighbours are made and wired into
// start-up, shut-down and the window procedure. Each is the real subsystem
// or a named placeholder; StartupNeighbours holds references only, so a
// neighbour left out of Wire() does not compile.
#include "files/formats/bitmap_res_source.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/res_mgr.h"
#include "navigation/navi_route.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/adapters/session/client_session_navigation.h"  // session lookups
#include "navigation/world_view_data.h"  // session lookups
#include "session/session.h"  // session lookups
// --- The game mode ---
#include "game/game_weather_neighbours.h"
#include "app/adapters/game/client_game_neighbours.h"
#include "app/adapters/game/client_game_names.h"  // names, balloons and cells
#include "app/adapters/game/client_game_support.h"
#include "app/adapters/game/client_actor_services.h"  // message effects and world objects
#include "app/adapters/game/client_game_input.h"  // world input
#include "app/adapters/game/client_game_chat.h"  // chat out and back
#include "app/adapters/game/client_minimap_canvas.h"  // the minimap overlay
#include "effects/actor_effects.h"
#include "actors/weather_effects.h"
// --- end of the game mode ---
#include "app/adapters/shell/client_window_input.h"
#include "app/adapters/shell/client_mode_screen_neighbours.h"
#include "app/adapters/shell/client_render.h"
#include "app/adapters/shell/client_session.h"
#include "app/adapters/actors/client_actor_neighbours.h"
#include "app/adapters/actors/client_game_actor_neighbours.h"  // actors
#include "app/adapters/actors/client_actor_action_neighbours.h"  // actions and skill uses
#include "app/adapters/actors/client_pc_neighbours.h"  // player characters
#include "app/adapters/actors/client_npc_neighbours.h"  // non-player actors
#include "app/adapters/actors/client_companion_ai_neighbours.h"  // the companion AI's world
#include "app/adapters/actors/client_skill_unit_neighbours.h"  // ground skill units
#include "app/adapters/world/client_world_neighbours.h"  // the world's neighbours
// --- Sprite drawing ---
#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "effects/game_effect_scene.h"
#include "app/adapters/effects/client_classic_effect_game.h"
#include "app/adapters/effects/client_prim_scene.h"
#include "app/adapters/effects/client_status_icon_game.h"
#include "app/adapters/windows/client_item_list_packets.h"
#include "app/adapters/windows/client_equip_wnd_neighbours.h"
#include "app/adapters/windows/client_item_drop_cnt_neighbours.h"
#include "app/adapters/windows/client_shop_wnd_neighbours.h"
#include "app/adapters/windows/client_cash_shop_neighbours.h"
#include "app/adapters/windows/client_store_search_neighbours.h"
#include "app/adapters/windows/client_social_window_neighbours.h"
#include "app/adapters/windows/client_request_prompt_neighbours.h"
#include "app/adapters/windows/client_item_wnd_neighbours.h"
#include "app/adapters/windows/client_skill_tree_neighbours.h"
#include "app/adapters/windows/client_quick_slot_neighbours.h"
#include "app/adapters/windows/client_shortcut_bar_neighbours.h"
#include "app/adapters/windows/client_settings_wnd_neighbours.h"
#include "app/adapters/effects/client_str_clip_screen.h"
// --- end of sprite drawing ---
#include "app/adapters/ui/client_window_services.h"
#include "app/adapters/login/client_login_window_client.h"  // the login windows' client
#include "ui/manager/ui_window_mgr.h"  // the login windows' client
#include "app/adapters/ui/client_window_mgr_neighbours.h"
#include "app/adapters/ui/client_menu_bar_neighbours.h"
#include "app/adapters/ui/client_exit_window_neighbours.h"
#include "app/adapters/ui/client_quest_wnd_neighbours.h"
#include "app/adapters/ui/client_entry_queue_neighbours.h"
#include "app/adapters/login/client_login_windows.h"  // the loading windows' pictures
#include "ui/manager/ui_window_mgr.h"
// --- The window manager's owners and screen layers ---
#include "app/adapters/ui/client_screen_layers.h"
#include "app/adapters/ui/client_game_window_neighbours.h"
#include "app/adapters/ui/client_replay_window_mgr.h"
#include "windows/social/chat/chat_window_duties.h"
#include "app/adapters/windows/client_window_hooks.h"
// --- end of the window manager's owners ---
#include "app/adapters/ui/client_skin_resources.h"
#include "app/adapters/ui/client_link_navigation.h"
#include "app/adapters/navigation/client_navi_neighbours.h"
// --- movement and the user's own character ---
#include "app/adapters/game/client_move_services.h"
#include "app/adapters/windows/client_cooltimer_clock.h"  // the cool-down timers' clock
#include "app/adapters/game/client_whisper_windows.h"  // received whispers
#include "app/adapters/actors/client_player_neighbours.h"
// --- end of movement ---
#include "shell/crash/crash_handler.h"
#include "app/movie/device_movie_screen.h"
#include "app/movie/ffmpeg_movie.h"
#include "app/movie/opening_movie.h"
#include "app/sound/client_sound.h"
#include "shell/startup_neighbours.h"
#include "app/adapters/session/client_session_windows.h"
#include "app/adapters/session/client_session_accounts.h"
#include "app/adapters/session/client_session_skill_effects.h"
#include "app/adapters/session/client_option_holders.h"

namespace platform {
class Backend;
}

class ClientNetwork final : public INetwork {
public:
    bool StartWinsock() override;
    void Disconnect() override;
    void StopWinsock() override;
};

// The session's job names, which name the animation cache's model files.
class SessionJobNames final : public IJobNames {
public:
    std::string GetJobName(int job) const override;
};

// Start-up step 24's preloads: the animation cache and the guild flag's
// model, the skins of the skin folder, the trigonometry tables.
class ClientPreloads final : public IPreloads {
public:
    void Preload() override;

private:
    SessionJobNames m_jobNames;
};

// The opening movie's sound track plays through the sound manager, when
// there is one.
class ClientMovieSound final : public IMovieSound {
public:
    std::unique_ptr<platform::AudioStream> OpenMovieStream(std::unique_ptr<platform::PcmSource> source) override;
};

// The opening movie's message loop is the main window's.
class WindowMovieMessages final : public IMovieMessages {
public:
    bool PumpMessages() override;
};

class ClientModes final : public IModeFactory {
public:
    CModeMgr::ModeFactory ModeFactory() override;
};

// The game mode's side of the actors' services: its pick tree and path
// finder. One for the client's life, made with the game mode's parts.
game::IActorServiceNeighbours& ClientActorServiceNeighbours();
