#include "app/client_wiring.h"

#include <filesystem>
#include "game/running_game_mode.h"

#include "app/adapters/login/client_char_windows.h"
#include "app/data_neighbours.h"
#include "files/reader_textures.h"
#include "game/game_mode.h"
#include "files/sanitize_file_name.h"
#include "net/packet_len_table.h"
#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "game/route_finder.h"
#include "navigation/navi_route.h"
#include "navigation/memorial_dun_wnd.h"
#include "navigation/world_map_wnd.h"
#include "navigation/navigation_wnd.h"
#include "render/reader_textures.h"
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
#include "app/clientinfo/client_info.h"
#include "windows/hud/illust_wnd.h"
#include "windows/hud/creature_info_wnds.h"
#include "windows/skills/companion_skill_list_wnd.h"
#include "app/clientinfo/client_info.h"
#include "windows/hud/count_input_wnds.h"
#include "windows/hud/guild_storage_log_wnd.h"
#include "windows/hud/mileage_wnd.h"
#include "windows/social/chat/chat_ban_away_wnds.h"
#include "windows/social/guild/clan_info_wnd.h"
#include "windows/hud/notify_wnds.h"
#include "windows/hud/tip_of_the_day_wnd.h"
#include "windows/hud/patch_notice_wnd.h"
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
#include "windows/items/merge_item_wnd.h"
#include "windows/items/shops/item_exchange_wnds.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/stock_purchase_wnd.h"
#include "windows/items/shops/stock_receipt_wnd.h"
#include "windows/items/shops/stock_shop_wnd.h"
#include "windows/items/shops/store_search_wnd.h"
#include "windows/items/mail/mail_list_wnd.h"
#include "windows/items/crafting/crafting_windows.h"
#include "windows/items/mail/mail_view_wnd.h"
#include "windows/items/shops/auction_wnd.h"
#include "windows/items/shops/auction_msg_wnd.h"
#include "windows/items/shops/bank_wnd.h"
#include "windows/items/img_menu_wnd.h"
#include "windows/items/bargain_sale_tool_wnd.h"
#include "windows/social/messenger/messenger_group_wnd.h"
#include "windows/social/party/seek_party_list_wnd.h"
#include "windows/items/cash/cash_shop_wnd.h"
#include "windows/items/storage/item_store_wnd.h"
#include "windows/items/vending/cart_wnd.h"
#include "windows/items/vending/mirror_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"
#include "windows/items/vending/vendor_shop_wnds.h"
#include "windows/items/storage/item_store_sub_wnd.h"
#include "windows/items/vending/my_shop_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/replay/replay_controls.h"
#include "windows/social/party/seek_party_wnds.h"
#include "windows/social/chatroom/chat_room_make_wnd.h"
#include "windows/social/chatroom/chat_room_wnd.h"
#include "windows/quest/book_wnd.h"
#include "windows/quest/item_collection_wnds.h"
#include "windows/quest/item_process_list_wnds.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/quest/npc_input_wnds.h"
#include "windows/quest/skill_item_wnds.h"
#include "windows/quest/quest_windows.h"
#include "windows/quest/entry_queue_wnds.h"
#include "windows/skills/hotkey_wnd.h"
#include "windows/skills/quick_slot_wnd.h"
#include "windows/skills/skill_describe_wnd.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/skills/shortcut_wnd.h"
#include "windows/social/guild/guild_windows.h"
#include "windows/social/chat/emotion_wnds.h"
#include "app/static_objects.h"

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
    const auto* game = RunningGameMode();
    return game ? std::string(game->m_worldName, strnlen(game->m_worldName, sizeof game->m_worldName)) : "";
}

void Nothing() {}

// The navigation window's files of places lie in the folder the client
// started in; its question box is the manager's yes/no box.
NavigationWndNeighbours NavigationWindowNeighbours() {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    return {.clientFolder = [folder] { return folder; },
            .askYesNo = [](const std::string& text) {
                // The caption "message" in the interface's own script.
                return g_windowMgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
            }};
}

// The replay manager checks packet records against the client's length
// table; the file list cleans a typed name as every file name is.
void ConnectReplay() {
    CReplayMgr::Instance().SetPacketShape([](int id) { return GetPacketLenTable().Find(id); });
    CReplayFileList::Instance().SetReplayMgr(&CReplayMgr::Instance());
    CReplayFileList::Instance().SetNameCleaner(SanitizeFileName);
}

} // namespace

// In the order Install() fills them; they empty in the reverse order, so a
// slot or window class added here is taken out again without a second list.
struct ClientWiring::Installs {
    // Work done now and undone when the object goes: a registration that is
    // not a slot (the data tables, the window manager's owners, the window
    // classes) or a step of the teardown.
    class Undone {
    public:
        template <class Do>
        Undone(Do&& work, void (*undo)()) : m_undo(undo) {
            work();
        }
        ~Undone() { m_undo(); }
        Undone(const Undone&) = delete;
        Undone& operator=(const Undone&) = delete;

    private:
        void (*m_undo)();
    };
    template <class I>
    using Slot = shell::ScopedInstall<I>;

    ClientWiring& w;
    // The data tables and the Lua bridge (static objects install them
    // earlier for their own loads; the second install changes nothing).
    Undone dataNeighbours{InstallClientDataNeighbours, UninstallClientDataNeighbours};
    Slot<IReaderTextures> readerTextures{&TexMgrReaderTextures()};  // the format readers' textures
    // The main window's IME.
    Slot<IImeContext> imeContext{&w.m_language.ImeContext()};
    // The modes' frame drawing.
    Slot<ModeScreenNeighbours> modeScreen{&w.m_modeScreen};
    // The window manager, its owners and screen layers.
    Slot<IBitmapSource> bitmaps{&w.m_bitmaps};
    Slot<IWindowMgrNeighbours> windowMgr{&w.m_windowMgrNeighbours};
    Slot<IWindowMgrInputNeighbours> windowMgrInput{&w.m_windowMgrNeighbours};  // mouse pass and keys
    Undone windowMgrOwners{[this] {
                               InstallWindowMgrOwners({.session = &w.m_windowMgrNeighbours,
                                                       .chat = &w.m_chatWindows,
                                                       .windows = &w.m_windowHooks,
                                                       .game = &w.m_gameWindowMgr,
                                                       .replay = &w.m_replayWindowMgr,
                                                       .sounds = &w.m_windowMgrNeighbours});
                           },
                           [] { InstallWindowMgrOwners({}); }};
    Slot<IScreenLayerNeighbours> screenLayers{&w.m_screenLayers};
    Slot<IMenuBarNeighbours> menuBar{&w.m_menuBarNeighbours};  // the main menu bar
    Slot<IExitWindowNeighbours> exitWindows{&w.m_exitWindowNeighbours};  // quit, restart, rebirth, escape
    // The session's way to the windows and to navigation.
    Slot<ISessionWindows> sessionWindows{&w.m_sessionWindows};
    Slot<ISessionNavigation> sessionNavigation{&w.m_sessionNavigation};
    Slot<ISessionAccounts> sessionAccounts{&w.m_sessionAccounts};
    Slot<ISessionSkillEffects> sessionSkillEffects{&w.m_sessionSkillEffects};  // the skills' effects and sounds
    Slot<ISessionOptionHolders> optionHolders{&w.m_optionHolders};
    // The windows' services and the skins' bitmaps.
    Slot<IWindowServices> windowServices{&w.m_windowServices};
    Slot<IBrowserWindows> browserWindows{&w.m_windowServices};  // the links' shared browser
    Slot<ISkinResources> skinResources{&w.m_skinResources};
    // The game objects and the weather.
    Slot<IActorNeighbours> actorNeighbours{&w.m_actorNeighbours};
    Slot<IActorEffects> actorEffects{&w.m_actorEffects};
    Slot<IEffectScene> effectScene{&w.m_effectScene};
    Slot<IClassicEffectGame> classicEffectGame{&w.m_classicEffectGame};
    Slot<IPrimRenderer> primRenderer{&w.m_primRenderer};
    Slot<IPrimScene> primScene{&w.m_primScene};
    Slot<IStatusClock> statusClock{&w.m_statusClock};
    Slot<IStatusIconGame> statusIconGame{&w.m_statusIconGame};
    Slot<IStrClipScreen> strClipScreen{&w.m_strClipScreen};
    Slot<IWeatherNeighbours> weatherNeighbours{&w.m_weatherNeighbours};
    Slot<IWeatherEffects> weatherEffects{&w.m_weatherEffects};
    // Actors: the session's side; the game mode installs its own side while it runs.
    Slot<IGameActorNeighbours> gameActorNeighbours{&w.m_gameActorNeighbours};
    Slot<IActorActionNeighbours> actorActionNeighbours{&w.m_actorActionNeighbours};  // actions and skill uses
    // The game mode's side of message effects and world objects.
    Slot<game::IActorServiceNeighbours> actorServices{&ClientActorServiceNeighbours()};
    // The world, sprite drawing, player characters and non-player actors.
    Slot<IWorldNeighbours> worldNeighbours{&w.m_worldNeighbours};
    Slot<ISpriteDrawNeighbours> spriteDraw{&w.m_spriteDrawNeighbours};
    Slot<IPcNeighbours> pcNeighbours{&w.m_pcNeighbours};
    Slot<INpcNeighbours> npcNeighbours{&w.m_npcNeighbours};
    Slot<ICompanionAINeighbours> companionAI{&w.m_companionAINeighbours};  // the companion AI's world
    Slot<ISkillUnitNeighbours> skillUnits{&w.m_skillUnitNeighbours};  // ground skill units
    // Movement and the user's own character.
    Slot<IPlayerNeighbours> playerNeighbours{&w.m_playerNeighbours};
    Slot<game::IGameMoveServices> moveServices{&w.m_moveServices};
    Slot<ICooltimerClock> cooltimerClock{&w.m_cooltimerClock};  // the cool-down timers' clock
    // The game mode's replay recorder and route finder.
    Slot<IReplayRecorder> replayRecorder{&CReplayMgr::Instance()};
    Slot<INaviNeighbours> naviNeighbours{&w.m_naviNeighbours};
    Slot<game::IRouteFinder> routeFinder{&g_navi};
    Slot<ILinkNavigation> linkNavigation{&w.m_linkNavigation};
    Slot<game::IMinimapCanvas> minimapCanvas{&w.m_minimapCanvas};  // the minimap overlay
    Slot<game::IWhisperWindows> whisperWindows{&w.m_whisperWindows};  // received whispers
    // Once the window classes are gone and while the slots above still
    // serve: the music fades stop and the wallpaper goes (while the screen
    // layers that made it are installed).
    Undone lastSounds{Nothing, [] {
                          GetMusicFades().StopAll();
                          g_windowMgr.ReleaseWallpaper();
                      }};
    // The window classes the client builds: the wait, loading and e-mail
    // windows; the log-in, list and PIN windows; the character windows and
    // the notice box; the main chat window and the basic information
    // window.
    Undone loginWindowClasses{[this] { RegisterLoginWindowClasses(w.m_loadingPictures); },
                              UnregisterLoginWindowClasses};
    Undone loginWindows{[this] { login::RegisterLoginWindows(w.m_loginWindowClient); }, login::UnregisterLoginWindows};
    Undone charWindows{[] { login::RegisterCharWindows(CharWindowNeighbours()); }, login::UnregisterCharWindows};
    Undone noticeConfirm{RegisterNoticeConfirmWindow,
                         [] { UnregisterWindowConstructor(UINoticeConfirmWnd::kWindowId); }};
    Undone buttonsOfBasic{RegisterButtonsOfBasicWnd,  // the main menu bar, window 182
                          [] { UnregisterWindowConstructor(UIButtonsOfBasicWnd::kWindowId); }};
    Undone exitWindowClasses{RegisterExitWindows, UnregisterExitWindows};  // windows 48, 19, 129 and 155
    Slot<IItemListPacketHandler> itemListPackets{&w.m_itemListPackets};
    // Identify, card, pet egg, arrow and spell lists.
    Undone itemProcessLists{RegisterItemProcessListWindows, UnregisterItemProcessListWindows};
    Undone npcDialogues{RegisterNpcDialogueWindows, UnregisterNpcDialogueWindows};  // dialogue, menu and warp
    // The NPC number and text inputs, the skill rename.
    Undone npcInputs{RegisterNpcInputWindows, UnregisterNpcInputWindows};
    // The cart choice (95), the graffiti text (101), the taming and collection slot machines (91, 196).
    Undone skillItemWnds{RegisterSkillItemWindows, UnregisterSkillItemWindows};
    Undone minimapZoom{[] { RegisterMinimapZoomWnd(GameWorldName, g_navi); },  // window 14, over the minimap
                       UnregisterMinimapZoomWnd};
    Undone worldMapWnd{[] { RegisterWorldMapWnd(GameWorldName); }, UnregisterWorldMapWnd};  // window 140
    Undone memorialDunWnd{[] { RegisterMemorialDunWnd(g_windowMgr); }, UnregisterMemorialDunWnd};  // window 137
    Undone navigationWnd{[] { RegisterNavigationWnd(NavigationWindowNeighbours()); },  // windows 203 and 229
                         UnregisterNavigationWnd};
    Undone statusWnd{RegisterStatusWnd, UnregisterStatusWnd};  // window 11
    Undone chatWnd{[] { RegisterNewChatWnd(g_windowMgr); }, UnregisterNewChatWnd};  // window 1, the main chat window
    Undone basicInfo{RegisterBasicInfoWnd, UnregisterBasicInfoWnd};
    Slot<IEquipWndNeighbours> equipWnd{&w.m_equipWndNeighbours};
    Undone equipWindows{RegisterEquipWindows, UnregisterEquipWindows};  // windows 10 and 139
    Slot<IItemDropCntNeighbours> itemDropCnt{&w.m_itemDropCntNeighbours};
    Undone itemDropCntWnd{RegisterItemDropCntWnd, UnregisterItemDropCntWnd};  // window 15, the amount box
    Slot<IItemWndNeighbours> itemWnd{&w.m_itemWndNeighbours};
    Undone itemWndClass{RegisterItemWnd, UnregisterItemWnd};  // window 8, the inventory
    Slot<ISkillTreeNeighbours> skillTree{&w.m_skillTreeNeighbours};
    Undone skillTreeWnd{RegisterSkillTreeWnd, UnregisterSkillTreeWnd};  // window 37
    Slot<IShortcutBarNeighbours> shortcutBar{&w.m_shortcutBarNeighbours};
    Undone shortcutWnd{RegisterShortcutWnd, UnregisterShortcutWnd};  // window 36
    Undone toolTipWnd{RegisterToolTipWnd, UnregisterToolTipWnd};  // window 9
    Undone menuWnd{RegisterMenuWnd, UnregisterMenuWnd};  // window 18, the pop-up menu
    Undone comboBoxWnd{RegisterComboBoxWnd, UnregisterComboBoxWnd};  // window 26, the combo boxes' drop-down
    Undone commandListWnd{RegisterCommandListWnd, UnregisterCommandListWnd};  // window 112
    Slot<ISoundOptionNeighbours> soundOption{&w.m_soundOptionNeighbours};
    Undone optionWnd{RegisterOptionWnd, UnregisterOptionWnd};  // window 13
    Slot<IDetailLevelNeighbours> detailLevel{&w.m_detailLevelNeighbours};
    Undone detailLevelWnd{RegisterDetailLevelWnd, UnregisterDetailLevelWnd};  // window 57
    Undone skillDescribeWnd{RegisterSkillDescribeWnd, UnregisterSkillDescribeWnd};  // window 46
    Slot<IQuickSlotNeighbours> quickSlot{&w.m_quickSlotNeighbours};
    Undone quickSlotWnd{RegisterQuickSlotWnd, UnregisterQuickSlotWnd};  // window 159, the quick slots
    Undone hotKeyWnd{RegisterHotKeyWnd, UnregisterHotKeyWnd};  // window 156, the key bindings
    Undone chooseSellBuyWnd{RegisterChooseSellBuyWnd, UnregisterChooseSellBuyWnd};  // window 25
    Slot<IShopWndNeighbours> shopWnd{&w.m_shopWndNeighbours};
    Undone itemShopWnd{RegisterItemShopWnd, UnregisterItemShopWnd};  // window 22, the NPC shop
    Undone purchaseWnd{RegisterItemPurchaseWnd, UnregisterItemPurchaseWnd};  // window 23, the purchase list
    Undone sellWnd{RegisterSellWindow, UnregisterSellWindow};  // window 24
    Undone exchangeWindows{RegisterExchangeWindows, UnregisterExchangeWindows};  // windows 160 and 161
    Undone stockShopWnd{RegisterParaItemShopWnd, UnregisterParaItemShopWnd};  // window 271, the stock shop
    Undone stockPurchaseWnd{RegisterParaItemPurchaseWnd, UnregisterParaItemPurchaseWnd};  // window 272
    Undone stockReceiptWnd{RegisterParaResultWnd, UnregisterParaResultWnd};  // window 273, the receipt
    Slot<IStoreSearchNeighbours> storeSearch{&w.m_storeSearchNeighbours};
    Undone storeSearchWnd{RegisterStoreSearchWnd, UnregisterStoreSearchWnd};  // window 181, the store search
    Undone mailListWnd{RegisterMailListWnd, UnregisterMailListWnd};  // window 117, the mail box
    Undone mailViewWnd{RegisterMailViewWnd, UnregisterMailViewWnd};  // window 118, the opened letter
    // Windows 79, 80 and 81, crafting; 111 and 107, the refine and repair lists.
    Undone craftingWnds{RegisterCraftingWindows, UnregisterCraftingWindows};
    Undone auctionWnd{RegisterAuctionWnd, UnregisterAuctionWnd};  // window 120, the auction house
    Undone auctionMsgWnd{RegisterAuctionMsgWnd, UnregisterAuctionMsgWnd};  // window 121, its confirmation
    Undone imgMenuWnd{RegisterImgMenuWnd, UnregisterImgMenuWnd};  // window 122, the picture menu
    Undone bankWnd{RegisterBankWnd, UnregisterBankWnd};  // window 268, the bank
    Undone bargainSaleWnd{RegisterBargainSaleToolWnd, UnregisterBargainSaleToolWnd};  // window 269
    Slot<social::ISocialWindowNeighbours> socialWindows{&w.m_socialWindowNeighbours};
    // Windows 34 and 68, the messenger and friend options; 53, 207 and 208, the party settings and invitation.
    Undone messengerWnds{[] { RegisterMessengerWindows(g_windowMgr); }, UnregisterMessengerWindows};
    Undone seekPartyListWnd{[] { RegisterSeekPartyListWnd(g_windowMgr); }, UnregisterSeekPartyListWnd};  // window 169
    Slot<ICashShopNeighbours> cashShop{&w.m_cashShopNeighbours};
    Undone cashShopWnd{RegisterCashShopWnd, UnregisterCashShopWnd};  // window 184, the cash shop
    Undone exchangeWnd{RegisterExchangeWnd, UnregisterExchangeWnd};  // window 31, the player trade window
    Slot<IRequestPromptNeighbours> requestPrompt{&w.m_requestPromptNeighbours};
    // Windows 32, 35, 70, 72, 104, 105, 109, 110, 119, 138 and 163.
    Undone requestPrompts{RegisterRequestPrompts, UnregisterRequestPrompts};
    // The storage (33); its drags and moves go through the shop's and the inventory's neighbours.
    Undone itemStoreWnd{RegisterItemStoreWnd, UnregisterItemStoreWnd};
    Undone cartWnd{RegisterCartWnd, UnregisterCartWnd};  // window 40
    Undone shopMakeWnds{RegisterShopMakeWnds, UnregisterShopMakeWnds};  // windows 41 and 174, the shop set-up
    Undone mirrorWnds{RegisterMirrorWnds, UnregisterMirrorWnds};  // windows 42 and 175, the set-up's sources
    // The guild's member, position, expelled, notice and totals tabs, helper, name, tips and reason windows.
    Undone guildWindows{[] { RegisterGuildWindows(g_windowMgr); }, UnregisterGuildWindows};
    Undone vendorShopWnds{RegisterVendorShopWnds, UnregisterVendorShopWnds};  // windows 43, 44 and 230
    Undone chatRoomWnd{[] { RegisterChatRoomWnd(g_windowMgr); }, UnregisterChatRoomWnd};  // window 28, the chat room
    // Windows 27, 29 and 30: a room's creation, password and change windows.
    Undone chatRoomMakeWnds{[] { RegisterChatRoomMakeWnds(g_windowMgr); }, UnregisterChatRoomMakeWnds};
    // Windows 21, 49, 143, 190 and 206 (the corner buttons), 58 (the item notice), 50 (the parameter strip).
    Undone notifyWnds{[] { RegisterNotifyWindows(g_windowMgr); }, UnregisterNotifyWindows};
    Undone tipOfTheDayWnd{[] {  // window 38
                              RegisterTipOfTheDayWnd(g_windowMgr, [] {
                                  CStaticObjects* statics = CStaticObjects::Instance();
                                  return statics ? &statics->TipOfTheDay() : nullptr;
                              });
                          },
                          UnregisterTipOfTheDayWnd};
    Undone illustWnd{RegisterIllustWnd, UnregisterIllustWnd};  // window 78
    // Windows 77, 88, 113 and 125: the inspected monster, the pet, the homunculus and the mercenary.
    Undone creatureWnds{[] {
                            RegisterCreatureInfoWnds({.actorName = [](int32_t id) {
                                const CGameMode* game = RunningGameMode();
                                return game ? game->GetActorNameById(id) : std::string();
                            }});
                        },
                        UnregisterCreatureInfoWnds};
    // Windows 114 and 126: the homunculus's and the mercenary's skills; a skill drags as kind 8.
    Undone companionSkillWnds{[] {
                                  RegisterCompanionSkillListWnds(
                                      {.startDrag = [](int skillId, const std::string& idName, int useLevel) {
                                           if (CGameMode* game = RunningGameMode())
                                               game->SetDragItemByName(8, skillId, idName, uint32_t(useLevel), -1);
                                       },
                                       .serviceType = [] { return g_serviceType; }});
                              },
                              UnregisterCompanionSkillListWnds};
    // Windows 86 and 87: the chat macros and the emotion list.
    Undone emotionWnds{[] { RegisterEmotionWindows(g_windowMgr, g_session.m_luaBridge); }, UnregisterEmotionWindows};
    Slot<IQuestWndNeighbours> questWnd{&w.m_questWndNeighbours};
    Undone questWindows{RegisterQuestWindows, UnregisterQuestWindows};  // windows 134, 135, 204 and 205
    Undone bookWnd{RegisterBookWnd, UnregisterBookWnd};  // window 106
    Undone itemCollections{RegisterItemCollectionWnds, UnregisterItemCollectionWnds};  // 12, 47, 82, 201, 251, 267
    Slot<IEntryQueueNeighbours> entryQueue{&w.m_entryQueueNeighbours};
    Undone entryQueueWnds{RegisterEntryQueueWindows, UnregisterEntryQueueWindows};  // windows 157, 209, 210 and 211
    Undone itemStoreSubWnds{RegisterItemStoreSubWnds, UnregisterItemStoreSubWnds};  // windows 146..152 and 153
    Undone myShopWnds{RegisterMyShopWnds, UnregisterMyShopWnds};  // windows 45 and 176, the owner's open shop
    Undone shopLogWnds{RegisterShopLogWnds, UnregisterShopLogWnds};  // windows 274 and 275, its sales log
    // Windows 164, 168, 170 and 173: the booking's status, registration, job list and help.
    Undone seekPartyWnds{[] { RegisterSeekPartyWnds(g_windowMgr); }, UnregisterSeekPartyWnds};
    Undone talkboxWnd{RegisterTalkboxTrapInputWnd, UnregisterTalkboxTrapInputWnd};  // window 84
    Undone mileageWnd{[] { RegisterMileageWnd(g_windowMgr); }, UnregisterMileageWnd};  // window 284, the mileage badge
    Undone storageLogWnd{[] { RegisterGuildStorageLogWnd(g_windowMgr); }, UnregisterGuildStorageLogWnd};  // window 270
    Undone clanWnd{[] { RegisterClanInfoWnd(g_windowMgr); }, UnregisterClanInfoWnd};  // window 254
    // Windows 103 and 116: the chat-ban record and the away message.
    Undone chatBanAwayWnds{[] {
                               RegisterChatBanAwayWnds(g_windowMgr,
                                                       {[](int32_t id) { return IsYellowAid(uint32_t(id)); },
                                                        [](int32_t id) { return IsAdminAid(uint32_t(id)); }});
                           },
                           UnregisterChatBanAwayWnds};
    Undone mergeItemWnd{RegisterMergeItemWnd, UnregisterMergeItemWnd};  // window 227, the item merge offer
    // Window 93, the patch notice, with its files in the working folder.
    Undone patchNoticeWnd{[] { RegisterNoticeWnd([] { return std::string("."); }); }, UnregisterNoticeWnd};
    // Windows 186, 187 and 198: the replay file choice, the player and the recording window.
    Undone replayWnds{RegisterReplayWindows, UnregisterReplayWindows};
};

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

ClientWiring::~ClientWiring() { Uninstall(); }

void ClientWiring::Install() {
    assert(!m_installs);
    ConnectReplay();
    m_installs.reset(new Installs{*this});
}

// Teardown order: what is left of a start-up that stopped half-way, then
// everything Install() filled, in the reverse order.
void ClientWiring::Uninstall() {
    if (!m_installs) return;
    TearDownLeftovers();
    m_installs.reset();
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
