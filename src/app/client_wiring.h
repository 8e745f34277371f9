#pragma once
// Where every call to a neighbour lands: the one place that makes the
// client's neighbours (a part not built yet says so once when reached) and
// installs each in its slot (shell/neighbour_slot.h), and that hands
// start-up its own neighbours. Start-up makes one ClientWiring, calls
// Install() before the client runs and Uninstall() after it.
#include <memory>

#include "app/client_neighbours.h"

class ClientWiring {
public:
    explicit ClientWiring(platform::Backend& backend);
    // Uninstalls what is still installed.
    ~ClientWiring();
    ClientWiring(const ClientWiring&) = delete;
    ClientWiring& operator=(const ClientWiring&) = delete;

    // Installs every neighbour in its slot and registers the window classes
    // the client builds; Uninstall() takes them out again, in the reverse
    // order. Install() twice without Uninstall() between is a fault.
    void Install();
    void Uninstall();
    bool Installed() const { return m_installs != nullptr; }

    // Start-up's own neighbours, handed to RunClient().
    StartupNeighbours Wire();
    // After a start-up that stopped half-way: the device, then the window,
    // while the desktop they belong to still exists. Nothing of them is left
    // to static destructors.
    void TearDownLeftovers();

private:
    // Every slot and window class Install() fills, each one an object that
    // empties what it filled when it goes (client_wiring.cpp).
    struct Installs;

    platform::Backend& m_backend;
    CCrashHandler m_crashHandler;
    ClientReplay m_replay;
    ClientFiles m_files;
    ClientInfoSource m_clientInfo;
    ClientSession m_session;
    ClientSound m_sound;
    ClientManagers m_managers;
    ClientRender m_render;
    ClientNetwork m_network;
    ClientWindowMgr m_windowMgr;
    ClientPreloads m_preloads;
    DeviceMovieScreen m_movieScreen;
    ClientMovieSound m_movieSound;
    CFfmpegMovieOpener m_movieOpener;
    WindowMovieMessages m_movieMessages;
    COpeningMovie m_movie;
    ClientModes m_modes;
    ClientLanguage m_language;
    // The modes' frame drawing (cursor, fades, tooltip, screenshots).
    CResBitmapSource m_bitmaps{*GetResMgr()};
    ClientModeWindows m_modeWindows;
    ClientModeSession m_modeSession;
    ClientModeInput m_modeInput;
    ClientModeResources m_modeResources;
    ModeScreenNeighbours m_modeScreen;
    ClientWindowServices m_windowServices;
    ClientWindowMgrNeighbours m_windowMgrNeighbours;  // the window manager's
    ClientMenuBarNeighbours m_menuBarNeighbours;  // the main menu bar's
    ClientExitWindowNeighbours m_exitWindowNeighbours;  // the quit, restart, rebirth and escape windows'
    ClientQuestWndNeighbours m_questWndNeighbours;  // the quest windows' requests
    ClientEntryQueueNeighbours m_entryQueueNeighbours;  // the battleground entry queue's
    // --- The window manager's owners and screen layers ---
    ChatWindowDuties m_chatWindows{&g_windowMgr};  // the main chat window's duties
    ClientWindowHooks m_windowHooks;
    ClientGameWindowNeighbours m_gameWindowMgr;  // the running game mode's side
    ClientReplayWindowMgr m_replayWindowMgr;
    ClientScreenLayers m_screenLayers;
    // --- end of the window manager's owners ---
    ClientSkinResources m_skinResources;  // the skins' bitmaps and colour chip  // the window base's neighbours
    ClientSessionWindows m_sessionWindows{g_windowMgr};  // the session's way to the windows
    ClientMinimapCanvas m_minimapCanvas{g_windowMgr};  // the minimap overlay's canvas
    ClientWhisperWindows m_whisperWindows{g_windowMgr};  // received whispers
    // --- The game objects' and the weather's neighbours ---
    ClientActorNeighbours m_actorNeighbours;
    CGameWeatherNeighbours m_weatherNeighbours;
    EffectMgrActorEffects m_actorEffects;  // the effects objects and the game mode launch
    GameEffectScene m_effectScene;  // the newer effects' view of the game
    ClientClassicEffectGame m_classicEffectGame;  // the classic effects' game mode and world
    ClientPrimRenderer m_primRenderer;  // their primitives' triangles
    ClientPrimScene m_primScene;  // the moving primitives' camera, ground and screen
    ClientStatusClock m_statusClock;  // the status icons' clock
    ClientItemListPackets m_itemListPackets;  // the item-process list windows' restore
    ClientEquipWndNeighbours m_equipWndNeighbours;  // the equipment window's drags
    ClientItemDropCntNeighbours m_itemDropCntNeighbours;  // the amount box's drag record
    ClientShopWndNeighbours m_shopWndNeighbours;  // the NPC shop's drags, boxes and chat lines
    ClientCashShopNeighbours m_cashShopNeighbours;  // the cash shop's packets, category and amount box
    ClientStoreSearchNeighbours m_storeSearchNeighbours;  // the store search's packets
    ClientSocialWindowNeighbours m_socialWindowNeighbours;  // the party, booking and messenger windows' world
    ClientRequestPromptNeighbours m_requestPromptNeighbours;  // the request prompts' answers
    ClientItemWndNeighbours m_itemWndNeighbours;  // the inventory's drags, questions and requests
    ClientSkillTreeNeighbours m_skillTreeNeighbours;  // the skill tree's question box and drags
    ClientQuickSlotNeighbours m_quickSlotNeighbours;  // the quick slots' drags and question box
    ClientShortcutBarNeighbours m_shortcutBarNeighbours;  // the shortcut bar's question box, drags and pointer
    ClientSoundOptionNeighbours m_soundOptionNeighbours;  // the sound option window's
    ClientDetailLevelNeighbours m_detailLevelNeighbours;  // the detail-level window's
    ClientStatusIconGame m_statusIconGame;  // their statuses and cool-down clocks
    ClientStrClipScreen m_strClipScreen;  // the classic effects' animation clips
    ActorWeatherEffects m_weatherEffects;
    // --- Actors: the session's side (the game mode serves its own while it runs) ---
    ClientGameActorNeighbours m_gameActorNeighbours;
    ClientActorActionNeighbours m_actorActionNeighbours;  // actions and skill uses
    // --- end of actors ---
    // --- The world's neighbours ---
    ClientWorldNeighbours m_worldNeighbours;
    // --- end of the world's neighbours ---
    // --- Sprite drawing ---
    ClientSpriteDrawNeighbours m_spriteDrawNeighbours;
    // --- The log-in, list and PIN windows ---
    ClientLoginWindowClient m_loginWindowClient{g_windowMgr, m_movie};
    // --- end of the log-in, list and PIN windows ---
    // --- end of sprite drawing ---
    // --- The loading windows' pictures ---
    ClientLoadingPictures m_loadingPictures{g_windowMgr, m_bitmaps};
    // --- end of the loading windows' pictures ---
    // --- session lookups ---
    ClientSessionNavigation m_sessionNavigation{g_navi, g_worldViewData, g_session};  // scripts handed to navigation
    ClientSessionAccounts m_sessionAccounts;  // the administrator list
    ClientSessionSkillEffects m_sessionSkillEffects;  // the skills' effects and sounds
    ClientOptionHolders m_optionHolders;  // the option file's camera, skin and chat-mode values
    ClientLinkNavigation m_linkNavigation{g_navi};  // the text viewer's navigation links
    ClientNaviNeighbours m_naviNeighbours;  // the route finder's world, texts and window
    // --- end of session lookups ---
    // --- Player characters ---
    ClientPcNeighbours m_pcNeighbours{m_spriteDrawNeighbours};
    // --- Non-player actors ---
    ClientNpcNeighbours m_npcNeighbours;
    ClientCompanionAINeighbours m_companionAINeighbours;
    ClientSkillUnitNeighbours m_skillUnitNeighbours;
    // --- end of non-player actors ---
    // --- end of player characters ---
    // --- movement and the user's own character ---
    ClientPlayerNeighbours m_playerNeighbours;
    ClientMoveServices m_moveServices;
    ClientCooltimerClock m_cooltimerClock;
    // --- end of movement ---
    // Last: made by Install() from the neighbours above, gone before them.
    std::unique_ptr<Installs> m_installs;
};
