#include "app/client_wiring.h"

#include "app/adapters/login/char_window_neighbours.h"
#include "app/data_neighbours.h"
#include "files/reader_textures.h"
#include "game/game_mode.h"
#include "game/replay_recorder.h"
#include "game/route_finder.h"
#include "navigation/navi_placeholder.h"
#include "render/reader_textures.h"
#include "replay/replay_mgr_placeholder.h"
#include "login/login_window_classes.h"
#include "login/login_windows.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "session/session.h"
#include "session/session_navigation.h"
#include "session/session_windows.h"
#include "shell/mode_mgr.h"
#include "shell/music_fade.h"
#include "shell/neighbour_slot.h"
#include "text/ime_context.h"
#include "text/msg_str.h"
#include "ui/manager/screen_layer_neighbours.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "world/weather_mgr.h"
#include "windows/hud/basic_info_wnd.h"
#include "windows/hud/buttons_of_basic_wnd.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/hud/command_list_wnd.h"
#include "windows/hud/menu_wnd.h"
#include "windows/hud/minimap_zoom_wnd.h"
#include "windows/hud/exit_boxes.h"
#include "windows/hud/notice_box_wnd.h"
#include "windows/hud/detail_level_wnd.h"
#include "windows/hud/option_wnd.h"
#include "windows/hud/status_wnd.h"
#include "windows/hud/tooltip_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/shop_wnd.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/items/trade/exchange_accept_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/item_exchange_wnds.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/quest/item_process_list_wnds.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/quest/npc_input_wnds.h"
#include "windows/skills/hotkey_wnd.h"
#include "windows/skills/quick_slot_wnd.h"
#include "windows/skills/skill_describe_wnd.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/skills/shortcut_wnd.h"

#include <cassert>
#include <cstring>

namespace {

// Crash reports open with the message table's text for them.
CrashHandlerConfig ClientCrashConfig() {
    CrashHandlerConfig config;
    config.messageText = &MsgStr;
    return config;
}

// --- The character windows' neighbours ---
ClientCharWindows& CharWindowNeighbours() {
    static CResBitmapSource pictures{*GetResMgr()};
    static ClientCharWindows neighbours{pictures};
    return neighbours;
}
// --- end of the character windows' neighbours ---

// The game mode's current world name ("" outside the game).
std::string GameWorldName() {
    const auto* game = dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode());
    return game ? std::string(game->m_worldName, strnlen(game->m_worldName, sizeof game->m_worldName)) : "";
}

} // namespace

ClientWiring::ClientWiring(platform::Backend& backend)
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
                   .music = &m_sound.FadeStream()} {}

ClientWiring::~ClientWiring() {
    if (m_installed) Uninstall();
}

void ClientWiring::Install() {
    assert(!m_installed);
    m_installed = true;
    // The data tables and the Lua bridge (static objects install them
    // earlier for their own loads; the second install changes nothing).
    InstallClientDataNeighbours();
    shell::Install<IReaderTextures>(&TexMgrReaderTextures());  // the format readers' textures
    // The main window's IME.
    shell::Install<IImeContext>(&m_language.ImeContext());
    // The modes' frame drawing.
    shell::Install<ModeScreenNeighbours>(&m_modeScreen);
    // The window manager, its owners and screen layers.
    shell::Install<IBitmapSource>(&m_bitmaps);
    shell::Install<IWindowMgrNeighbours>(&m_windowMgrNeighbours);
    shell::Install<IWindowMgrInputNeighbours>(&m_windowMgrNeighbours);  // mouse pass and keys
    InstallWindowMgrOwners({.session = &m_windowMgrNeighbours,
                            .chat = &m_chatWindows,
                            .windows = &m_windowHooks,
                            .game = &m_gameWindowMgr,
                            .replay = &m_replayWindowMgr,
                            .sounds = &m_windowMgrNeighbours});
    shell::Install<IScreenLayerNeighbours>(&m_screenLayers);
    shell::Install<IMenuBarNeighbours>(&m_menuBarNeighbours);  // the main menu bar
    shell::Install<IExitWindowNeighbours>(&m_exitWindowNeighbours);  // quit, restart, rebirth, escape
    // The session's way to the windows and to navigation.
    shell::Install<ISessionWindows>(&m_sessionWindows);
    shell::Install<ISessionNavigation>(&m_sessionNavigation);
    shell::Install<ISessionAccounts>(&m_sessionAccounts);
    shell::Install<ISessionSkillEffects>(&m_sessionSkillEffects);  // the skills' effects and sounds
    shell::Install<ISessionOptionHolders>(&m_optionHolders);
    // The windows' services and the skins' bitmaps.
    shell::Install<IWindowServices>(&m_windowServices);
    shell::Install<IBrowserWindows>(&m_windowServices);  // the links' shared browser
    shell::Install<ISkinResources>(&m_skinResources);
    // The game objects and the weather.
    shell::Install<IActorNeighbours>(&m_actorNeighbours);
    shell::Install<IActorEffects>(&m_actorEffects);
    shell::Install<IEffectScene>(&m_effectScene);
    shell::Install<IClassicEffectGame>(&m_classicEffectGame);
    shell::Install<IPrimRenderer>(&m_primRenderer);
    shell::Install<IPrimScene>(&m_primScene);
    shell::Install<IStatusClock>(&m_statusClock);
    shell::Install<IStatusIconGame>(&m_statusIconGame);
    shell::Install<IStrClipScreen>(&m_strClipScreen);
    shell::Install<IWeatherNeighbours>(&m_weatherNeighbours);
    shell::Install<IWeatherEffects>(&m_weatherEffects);
    // Actors: the session's side and the game mode's stand-in.
    shell::Install<IGameActorNeighbours>(&m_gameActorNeighbours);
    shell::Install<IActorActionNeighbours>(&m_actorActionNeighbours);  // actions and skill uses
    shell::Install<IActorGameMode>(&m_actorGameMode);
    // The game mode's side of message effects and world objects.
    shell::Install<game::IActorServiceNeighbours>(&ClientActorServiceNeighbours());
    // The world, sprite drawing, player characters and non-player actors.
    shell::Install<IWorldNeighbours>(&m_worldNeighbours);
    shell::Install<ISpriteDrawNeighbours>(&m_spriteDrawNeighbours);
    shell::Install<IPcNeighbours>(&m_pcNeighbours);
    shell::Install<INpcNeighbours>(&m_npcNeighbours);
    shell::Install<ICompanionAINeighbours>(&m_companionAINeighbours);  // the companion AI's world
    shell::Install<ISkillUnitNeighbours>(&m_skillUnitNeighbours);  // ground skill units
    // Movement and the user's own character.
    shell::Install<IPlayerNeighbours>(&m_playerNeighbours);
    shell::Install<game::IGameMoveServices>(&m_moveServices);
    shell::Install<ICooltimerClock>(&m_cooltimerClock);  // the cool-down timers' clock
    // The game mode's replay recorder and route finder.
    shell::Install<game::IReplayRecorder>(&CReplayMgr::Instance());
    shell::Install<game::IRouteFinder>(&g_navi);
    shell::Install<ILinkNavigation>(&m_linkNavigation);
    shell::Install<game::IMinimapCanvas>(&m_minimapCanvas);  // the minimap overlay
    shell::Install<game::IWhisperWindows>(&m_whisperWindows);  // received whispers
    // The window classes the client builds: the wait, loading and e-mail
    // windows; the log-in, list and PIN windows; the character windows and
    // the notice box; the main chat window and the basic information
    // window.
    RegisterLoginWindowClasses(m_loadingPictures);
    login::RegisterLoginWindows(m_loginWindowClient);
    login::RegisterCharWindows(CharWindowNeighbours());
    RegisterNoticeConfirmWindow();
    RegisterButtonsOfBasicWnd();  // the main menu bar, window 182
    RegisterExitWindows();  // windows 48, 19, 129 and 155
    shell::Install<IItemListPacketHandler>(&m_itemListPackets);
    RegisterItemProcessListWindows();  // identify, card, pet egg, arrow and spell lists
    RegisterNpcDialogueWindows();  // the NPC dialogue, menu and warp windows
    RegisterNpcInputWindows();  // the NPC number and text inputs, the skill rename
    RegisterMinimapZoomWnd(GameWorldName, g_navi);  // window 14, over the minimap
    RegisterStatusWnd();  // window 11
    RegisterNewChatWnd(g_windowMgr);  // window 1, the main chat window
    RegisterBasicInfoWnd();
    shell::Install<IEquipWndNeighbours>(&m_equipWndNeighbours);
    RegisterEquipWindows();  // windows 10 and 139
    shell::Install<IItemDropCntNeighbours>(&m_itemDropCntNeighbours);
    RegisterItemDropCntWnd();  // window 15, the amount box
    shell::Install<IItemWndNeighbours>(&m_itemWndNeighbours);
    RegisterItemWnd();  // window 8, the inventory
    shell::Install<ISkillTreeNeighbours>(&m_skillTreeNeighbours);
    RegisterSkillTreeWnd();  // window 37
    shell::Install<IShortcutBarNeighbours>(&m_shortcutBarNeighbours);
    RegisterShortcutWnd();  // window 36
    RegisterToolTipWnd();  // window 9
    RegisterMenuWnd();  // window 18, the pop-up menu
    RegisterComboBoxWnd();  // window 26, the combo boxes' drop-down
    RegisterCommandListWnd();  // window 112
    shell::Install<ISoundOptionNeighbours>(&m_soundOptionNeighbours);
    RegisterOptionWnd();  // window 13
    shell::Install<IDetailLevelNeighbours>(&m_detailLevelNeighbours);
    RegisterDetailLevelWnd();  // window 57
    RegisterSkillDescribeWnd();  // window 46, the skill description
    shell::Install<IQuickSlotNeighbours>(&m_quickSlotNeighbours);
    RegisterQuickSlotWnd();  // window 159, the quick slots
    RegisterHotKeyWnd();  // window 156, the key bindings
    RegisterChooseSellBuyWnd();  // window 25, the NPC shop's choice box
    shell::Install<IShopWndNeighbours>(&m_shopWndNeighbours);
    RegisterItemShopWnd();  // window 22, the NPC shop
    RegisterItemPurchaseWnd();  // window 23, the purchase list
    RegisterSellWindow();  // window 24
    RegisterExchangeWindows();  // windows 160 and 161
    RegisterExchangeWnd();  // window 31, the player trade window
    shell::Install<IRequestPromptNeighbours>(&m_requestPromptNeighbours);
    RegisterRequestPrompts();  // windows 32, 35, 70, 72, 104, 105, 109, 110, 119, 138 and 163
}

// Teardown order: what is left of a start-up that stopped half-way, the
// window classes, the music fades, the wallpaper (while the screen layers
// that made it are installed), then the slots in the reverse order of
// Install().
void ClientWiring::Uninstall() {
    if (!m_installed) return;
    m_installed = false;
    TearDownLeftovers();
    UnregisterRequestPrompts();
    shell::Install<IRequestPromptNeighbours>(nullptr);
    UnregisterHotKeyWnd();
    UnregisterQuickSlotWnd();
    shell::Install<IQuickSlotNeighbours>(nullptr);
    UnregisterItemPurchaseWnd();
    UnregisterItemShopWnd();
    shell::Install<IShopWndNeighbours>(nullptr);
    UnregisterChooseSellBuyWnd();
    UnregisterExchangeWnd();
    UnregisterExchangeWindows();
    UnregisterSellWindow();
    UnregisterSkillDescribeWnd();
    UnregisterCommandListWnd();
    UnregisterComboBoxWnd();
    UnregisterMenuWnd();
    UnregisterDetailLevelWnd();
    shell::Install<IDetailLevelNeighbours>(nullptr);
    UnregisterOptionWnd();
    shell::Install<ISoundOptionNeighbours>(nullptr);
    UnregisterToolTipWnd();
    UnregisterSkillTreeWnd();
    UnregisterShortcutWnd();
    shell::Install<IShortcutBarNeighbours>(nullptr);
    shell::Install<ISkillTreeNeighbours>(nullptr);
    UnregisterItemDropCntWnd();
    shell::Install<IItemDropCntNeighbours>(nullptr);
    UnregisterItemWnd();
    shell::Install<IItemWndNeighbours>(nullptr);
    UnregisterEquipWindows();
    shell::Install<IEquipWndNeighbours>(nullptr);
    UnregisterBasicInfoWnd();
    UnregisterNewChatWnd();
    UnregisterWindowConstructor(UINoticeConfirmWnd::kWindowId);
    UnregisterExitWindows();
    UnregisterWindowConstructor(UIButtonsOfBasicWnd::kWindowId);
    UnregisterItemProcessListWindows();
    shell::Install<IItemListPacketHandler>(nullptr);
    UnregisterNpcDialogueWindows();
    UnregisterNpcInputWindows();
    UnregisterMinimapZoomWnd();
    UnregisterStatusWnd();
    login::UnregisterCharWindows();
    login::UnregisterLoginWindows();
    UnregisterLoginWindowClasses();
    GetMusicFades().StopAll();
    g_windowMgr.ReleaseWallpaper();

    shell::Install<game::IWhisperWindows>(nullptr);
    shell::Install<game::IMinimapCanvas>(nullptr);
    shell::Install<ILinkNavigation>(nullptr);
    shell::Install<game::IRouteFinder>(nullptr);
    shell::Install<game::IReplayRecorder>(nullptr);
    shell::Install<ICooltimerClock>(nullptr);
    shell::Install<game::IGameMoveServices>(nullptr);
    shell::Install<IPlayerNeighbours>(nullptr);
    shell::Install<ISkillUnitNeighbours>(nullptr);
    shell::Install<ICompanionAINeighbours>(nullptr);
    shell::Install<INpcNeighbours>(nullptr);
    shell::Install<IPcNeighbours>(nullptr);
    shell::Install<ISpriteDrawNeighbours>(nullptr);
    shell::Install<IWorldNeighbours>(nullptr);
    shell::Install<game::IActorServiceNeighbours>(nullptr);
    shell::Install<IActorGameMode>(nullptr);
    shell::Install<IActorActionNeighbours>(nullptr);
    shell::Install<IGameActorNeighbours>(nullptr);
    shell::Install<IWeatherEffects>(nullptr);
    shell::Install<IWeatherNeighbours>(nullptr);
    shell::Install<IPrimScene>(nullptr);
    shell::Install<IStatusIconGame>(nullptr);
    shell::Install<IStatusClock>(nullptr);
    shell::Install<IStrClipScreen>(nullptr);
    shell::Install<IPrimRenderer>(nullptr);
    shell::Install<IClassicEffectGame>(nullptr);
    shell::Install<IEffectScene>(nullptr);
    shell::Install<IActorEffects>(nullptr);
    shell::Install<IActorNeighbours>(nullptr);
    shell::Install<ISkinResources>(nullptr);
    shell::Install<IWindowServices>(nullptr);
    shell::Install<IBrowserWindows>(nullptr);
    shell::Install<ISessionOptionHolders>(nullptr);
    shell::Install<ISessionAccounts>(nullptr);
    shell::Install<ISessionSkillEffects>(nullptr);
    shell::Install<ISessionNavigation>(nullptr);
    shell::Install<ISessionWindows>(nullptr);
    shell::Install<IExitWindowNeighbours>(nullptr);
    shell::Install<IMenuBarNeighbours>(nullptr);
    shell::Install<IScreenLayerNeighbours>(nullptr);
    InstallWindowMgrOwners({});
    shell::Install<IWindowMgrInputNeighbours>(nullptr);
    shell::Install<IWindowMgrNeighbours>(nullptr);
    shell::Install<IBitmapSource>(nullptr);
    shell::Install<ModeScreenNeighbours>(nullptr);
    shell::Install<IImeContext>(nullptr);
    shell::Install<IReaderTextures>(nullptr);
    UninstallClientDataNeighbours();
}

StartupNeighbours ClientWiring::Wire() {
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

void ClientWiring::TearDownLeftovers() {
    m_render.DestroyRendererAndDevice();
    DestroyMainWindow();
}
