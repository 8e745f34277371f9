#include "ui/manager/ui_window_ids.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace window_ids {
namespace {

constexpr Place F(int a) { return {Axis::Fixed, a}; }
constexpr Place C(int a) { return {Axis::Centre, a}; }
constexpr Place S(int a) { return {Axis::Scale, a}; }
constexpr Place E(int a) { return {Axis::FromEnd, a}; }
constexpr Place H(int a) { return {Axis::Half, a}; }
constexpr Place M{Axis::Middle, 0};
constexpr Place Far{Axis::Far, 0};

// Sorted by id. Sizes of 0 are set by the opening code (the world map takes
// the screen; the entry-queue windows size themselves).
constexpr WindowIdInfo kTable[] = {
    {0, "UIBasicInfoWnd", SlotKind::Slot, 220, 66, F(0), F(0), "BASICINFOWNDINFO", kSnapping},
    {1, "UINewChatWnd", SlotKind::Find, 600, 98, F(0), F(0), nullptr, kNoSetShow|kLayoutNoRecord},
    {2, "UISelectServerWnd", SlotKind::None, 280, 200, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {3, "UILoginWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {4, "UIMakeCharWnd", SlotKind::None, 150, 286, M, M, nullptr, kNewEveryCall|kNoSetShow},
    {5, "UISelectCharWnd", SlotKind::Slot, 576, 358, C(33), C(65), nullptr, kNewEveryCall|kNoSetShow},
    {6, "UIWaitWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {7, "UILoadingWnd", SlotKind::Slot, 240, 15, H(-100), H(160), nullptr, 0},
    {8, "UIItemWnd", SlotKind::Slot, 280, 120, F(0), F(120), "ITEMWNDINFO", kShowFlag|kSnapping},
    {9, "UIToolTipWnd", SlotKind::None, 200, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {10, "UIEquipWnd", SlotKind::Slot, 280, 167, C(185), S(300), "EQUIPWNDINFO", kShowFlag|kSnapping},
    {11, "UIStatusWnd", SlotKind::Slot, 280, 120, C(185), S(300), "STATUSWNDINFO", kShowFlag|kSnapping},
    {12, "UIItemCollectionWnd", SlotKind::Slot, 280, 120, C(185), S(300), "ITEMCOLLECTIONWNDINFO", 0},
    {13, "UIOptionWnd", SlotKind::Find, 250, 60, C(185), S(300), "OPTIONWNDINFO", kShowFlag|kSnapping},
    {14, "UIMinimapZoomWnd", SlotKind::Slot, 145, 128, E(145), F(17), nullptr, 0},
    {15, "UIItemDropCntWnd", SlotKind::Slot, 182, 46, C(200), S(200), nullptr, kNoSetShow},
    {16, "UISayDialogWnd", SlotKind::Slot, 280, 180, C(200), S(100), "SAYDIALOGWNDINFO", 0},
    {17, "UIChooseWnd", SlotKind::Slot, 280, 120, C(200), S(300), "CHOOSEWNDINFO", 0},
    {18, "UIMenuWnd", SlotKind::Slot, 4, 4, C(200), S(300), nullptr, 0},
    {19, "UIRestartWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {20, "UINoticeConfirmWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {21, "UINotifyLevelUpWnd", SlotKind::Slot, 43, 43, E(43), E(43), nullptr, 0},
    {22, "UIItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {23, "UIItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMPURCHASEWNDINFO", 0},
    {24, "UIItemSellWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMSELLWNDINFO", 0},
    {25, "UIChooseSellBuyWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {26, "UIComboBoxWnd", SlotKind::Slot, 16, 16, C(200), S(300), nullptr, 0},
    {27, "UIChatRoomMakeWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, 0},
    {28, "UIChatRoomWnd", SlotKind::Find, 280, 120, C(200), S(300), "CHATROOMWNDINFO", 0},
    {29, "UIPasswordWnd", SlotKind::Slot, 176, 46, C(200), S(200), nullptr, 0},
    {30, "UIChatRoomChangeWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, 0},
    {31, "UIExchangeWnd", SlotKind::Slot, 560, 377, C(100), S(100), nullptr, 0},
    {32, "UIExchangeAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), "EXCHANGEACCEPTWNDINFO", 0},
    {33, "UIItemStoreWnd", SlotKind::Find, 280, 330, C(200), S(200), "ITEMSTOREWNDINFO", 0},
    {34, "UIMessengerGroupWnd", SlotKind::Find, 140, 155, C(200), S(200), "MESSENGERGROUPWNDINFO", kShowFlag},
    {35, "UIJoinPartyAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {36, "UIShortCutWnd", SlotKind::Slot, 280, 34, C(200), S(200), "SHORTCUTWNDINFO", kNoSetShow|kSnapping},
    {37, "UINewSkillListWnd", SlotKind::Find, 560, 400, C(50), S(50), "SKILLLISTWNDINFO", kShowFlag},
    {38, "UITipOfTheDayWnd", SlotKind::Slot, 280, 180, C(200), S(120), nullptr, 0},
    {39, "UIChooseWarpWnd", SlotKind::Slot, 280, 120, C(200), S(300), nullptr, 0},
    {40, "UIMerchantItemWnd", SlotKind::Slot, 280, 120, C(200), S(120), "MERCHANTITEMWNDINFO", kShowFlag},
    {41, "UIMerchantShopMakeWnd", SlotKind::Slot, 320, 220, C(185), S(200), "MERCHANTSHOPMAKEWNDINFO", 0},
    {42, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, C(0), S(120), "MERCHANTMIRRORITEMWNDINFO", 0},
    {43, "UIMerchantItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "MERCHANTITEMSHOPWNDINFO", 0},
    {44, "UIMerchantItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "MERCHANTITEMPURCHASEWNDINFO", 0},
    {45, "UIMerchantItemMyShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "MERCHANTITEMMYSHOPWNDINFO", 0},
    {46, "UISkillDescribeWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {47, "UICardItemIllustWnd", SlotKind::Slot, 300, 417, C(0), S(0), nullptr, 0},
    {48, "UIQuitWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {49, "UINotifyJobLevelUpWnd", SlotKind::Slot, 43, 43, F(0), E(43), nullptr, 0},
    {50, "UIItemParamChangeDisplayWnd", SlotKind::None, 280, 34, C(185), S(300), "ITEMPARAMCHANGEDISPLAYWNDINFO", 0},
    {51, "UICandidateWnd", SlotKind::Slot, 292, 34, Far, Far, nullptr, 0},
    {52, "UICompositionWnd", SlotKind::Slot, 34, 34, F(0), F(0), nullptr, 0},
    {53, "UIPartySettingWnd", SlotKind::Slot, 130, 180, C(200), S(120), "PARTYSETTINGWNDINFO", 0},
    {55, "UISkillNameChangeWnd", SlotKind::Slot, 280, 48, C(185), C(180), nullptr, 0},
    {56, "UINpcEditDialogWnd", SlotKind::Slot, 176, 46, C(200), S(200), nullptr, 0},
    {57, "UIDetailLevelWnd", SlotKind::Slot, 260, 200, C(200), S(200), "DETAILLEVELWNDINFO", 0},
    {58, "UINotifyItemObtainWnd", SlotKind::Slot, 180, 32, C(220), F(51), nullptr, 0},
    {60, "UIGuildInfoManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {61, "UIGuildMemberManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {62, "UIGuildPositionManageWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {63, "UIGuildSkillWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {64, "UIGuildBanishedMemberWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {65, "UIGuildNoticeWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {66, "UIGuildTotalInfoWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {68, "UIFriendOptionWnd", SlotKind::Slot, 213, 90, C(200), S(120), "FRIENDOPTIONWNDINFO", 0},
    {70, "UIJoinGuildAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {72, "UIAllyGuildAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {73, "UIItemIdentifyWnd", SlotKind::Slot, 200, 200, C(200), S(200), "ITEMIDENTIFYWNDINFO", 0},
    {74, "UIItemCompositionWnd", SlotKind::Slot, 200, 200, C(200), S(200), "ITEMCOMPOSITIONWNDINFO", 0},
    {75, "UIGuildLeaveReasonDescWnd", SlotKind::Slot, 280, 80, C(200), S(120), nullptr, 0},
    {76, "UIGuildBanReasonDescWnd", SlotKind::Slot, 280, 80, C(200), S(120), nullptr, 0},
    {77, "UIMonsterInfoWnd", SlotKind::None, 400, 200, F(0), F(0), nullptr, kNewEveryCall|kNoSetShow},
    {78, "UIIllustWnd", SlotKind::Slot, 4, 4, C(200), S(120), nullptr, kAtBottom},
    {79, "UIMakeTargetListWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {80, "UIMakeTargetProcessWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {81, "UIMakeTargetResultWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {82, "UICombinedCardItemCollectionWnd", SlotKind::Slot, 280, 120, C(185), S(300), "COMBINEDCARDITEMCOLLECTIONWNDINFO", 0},
    {84, "UITalkboxTrapInputWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {85, "UIKeyStrokeWnd", SlotKind::Slot, 60, 18, C(185), S(300), nullptr, 0},
    {86, "UIEmotionWnd", SlotKind::Slot, 375, 260, C(185), S(300), "UNSAVED86", 0},
    {87, "UIEmotionListWnd", SlotKind::Slot, 246, 330, C(185), S(400), "UNSAVED87", 0},
    {88, "UIPetInfoWnd", SlotKind::Find, 280, 160, C(185), S(400), "UNSAVED88", 0},
    {90, "UIPetEggListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {91, "UIPetTamingDeceiveWnd", SlotKind::Slot, 196, 256, H(-98), H(-128), nullptr, 0},
    {93, "UINoticeWnd", SlotKind::None, 600, 400, C(33), C(40), nullptr, kNewEveryCall|kNoSetShow},
    {94, "UIMakingArrowListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {95, "UISelectCartWnd", SlotKind::Slot, 385, 98, C(200), S(200), nullptr, 0},
    {99, "UISpellListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {100, "UINpcTextEditDialogWnd", SlotKind::Slot, 346, 46, C(200), S(200), nullptr, 0},
    {101, "UIGraffiStrboxWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {103, "UIProhibitListWnd", SlotKind::Find, 500, 400, C(100), S(100), nullptr, 0},
    {104, "UICoupleAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {105, "UIBabyAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {106, "UIBookWnd", SlotKind::Slot, 600, 420, C(0), S(0), nullptr, 0},
    {107, "UIItemRepairWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {109, "UIJoinFriendAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {110, "UIBabyAcceptWnd2", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {111, "UIWeaponRefineWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {112, "UICommandListWnd", SlotKind::Slot, 250, 200, C(400), S(200), nullptr, 0},
    {113, "UIHomunInfoWnd", SlotKind::Find, 280, 180, C(185), S(400), "UNSAVED113", 0},
    {114, "UISkillListWnd", SlotKind::Find, 280, 120, C(200), S(200), "UNSAVED114", kShowFlag},
    {116, "UIAutoMessageWnd", SlotKind::Slot, 280, 48, C(185), C(180), nullptr, 0},
    {117, "UIMailListWnd", SlotKind::Slot, 300, 400, C(100), S(100), nullptr, 0},
    {118, "UIMailViewWnd", SlotKind::Slot, 300, 400, C(400), S(100), nullptr, 0},
    {119, "UIStarPlaceAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {120, "UIAuctionWnd", SlotKind::Find, 550, 300, C(200), S(100), nullptr, 0},
    {121, "UIAuctionMsgWnd", SlotKind::Slot, 236, 161, C(300), S(130), nullptr, 0},
    {122, "UIImgMenuWnd", SlotKind::Slot, 16, 16, C(200), S(300), nullptr, 0},
    {125, "UIMerInfoWnd", SlotKind::Find, 280, 180, C(185), S(400), "UNSAVED125", 0},
    {126, "UISkillListWnd", SlotKind::Find, 280, 120, C(200), S(200), "UNSAVED126", kShowFlag},
    {127, "UISelCharForUServerWnd", SlotKind::Slot, 540, 400, M, M, nullptr, kNewEveryCall|kNoSetShow},
    {128, "UIChangeNameWnd", SlotKind::Slot, 184, 105, C(260), C(180), nullptr, 0},
    {129, "UIRebirthWnd", SlotKind::Slot, 280, 143, C(185), S(300), nullptr, 0},
    {130, "UISubChatHisWnd", SlotKind::Slot, 300, 95, F(0), F(0), "SUBCHATWNDST", kCreatedHidden},
    {131, "UISubChatHisWnd", SlotKind::Slot, 300, 95, F(0), F(0), "SUBCHATWNDBT", kCreatedHidden},
    {132, "UIBattleMsgOptionWnd", SlotKind::Slot, 280, 200, C(400), S(200), nullptr, 0},
    {133, "UISubChatMiniWnd", SlotKind::Slot, 5, 5, F(0), F(0), nullptr, 0},
    {134, "UIQuestWnd", SlotKind::Find, 600, 422, F(0), F(120), "QUESTWNDINFO", kShowFlag|kSnapping},
    {135, "UIQuestDetailWnd", SlotKind::Find, 350, 375, C(10), S(50), nullptr, 0},
    {137, "UIMemorialDunWnd", SlotKind::Slot, 200, 150, F(0), F(310), nullptr, 0},
    {138, "UIYourItemWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {139, "UIEquipWnd", SlotKind::Slot, 280, 167, C(185), S(300), nullptr, kSnapping},
    {140, "UIQoMapWnd", SlotKind::Slot, 0, 0, F(0), F(0), nullptr, kScreenSized},
    {143, "UINotifyQuestWnd", SlotKind::Slot, 43, 43, E(43), E(43), nullptr, 0},
    {146, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {147, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {148, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {149, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {150, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {151, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {152, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {153, "UIItemStoreFindWnd", SlotKind::Slot, 140, 145, C(200), S(200), "ITEMSTOREFINDWNDINFO", 0},
    {155, "UIEscOptionWnd", SlotKind::Slot, 280, 143, C(185), S(300), nullptr, 0},
    {157, "UIEntryQueueWnd", SlotKind::None, 350, 350, F(0), F(0), "BATTLEFIELDWNDINFO", kLookupFirst},
    {160, "UIItemShopWnd2", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {161, "UIItemSellWnd2", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMSELLWNDINFO", 0},
    {163, "UIMixAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {164, "UISeekPartyWnd", SlotKind::Slot, 152, 199, C(200), S(200), "BOOKINGWNDINFO", 0},
    {168, "UISeekPartyMBWnd", SlotKind::Slot, 360, 350, C(200), S(200), "BOOKINGMBWNDINFO", kNoSetShow},
    {169, "UISeekPartyListWnd", SlotKind::Slot, 550, 350, C(200), S(200), "BOOKINGLISTWNDINFO", kNoSetShow},
    {170, "UIJobListWnd", SlotKind::Slot, 152, 199, C(200), S(200), "BOOKINGMBCHECKWNDINFO", kNoSetShow|kNullWhenPresent},
    {173, "UIPartyBookingHelpWnd", SlotKind::Slot, 320, 199, C(200), S(200), nullptr, kNoSetShow|kNullWhenPresent},
    {174, "UIMerchantShopMakeWnd", SlotKind::Slot, 330, 249, C(185), S(200), "BUYINGSTOREMAKEWNDINFO", 0},
    {175, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, C(0), S(120), "BUYINGSTOREMIRRORITEMWNDINFO", 0},
    {176, "UIMerchantItemMyShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "BUYINGSTOREITEMMYSHOPWNDINFO", 0},
    {177, "UIMerchantItemShopWnd", SlotKind::Slot, 350, 120, F(0), F(200), "BUYINGSTOREITEMSHOPWNDINFO", 0},
    {178, "UIMerchantItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "BUYINGSTOREITEMSELLWNDINFO", 0},
    {179, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, F(300), F(0), "BUYINGSTOREMIRRORSELLLISTWNDINFO", 0},
    {184, "UInCashWnd", SlotKind::Slot, 640, 540, C(0), S(30), "UNSAVED184", kSnapping},
    {186, "UISelectReplayDataWnd", SlotKind::None, 280, 311, C(180), C(80), nullptr, kNewEveryCall|kNoSetShow},
    {187, "UIReplayControlWnd", SlotKind::Slot, 197, 138, E(197), E(138), nullptr, kNoSetShow|kLookupFirst},
    {190, "UInCash_CallWnd", SlotKind::Slot, 43, 43, E(187), F(16), nullptr, 0},
    {196, "CUICollectionSystemWnd", SlotKind::Find, 196, 256, H(-98), H(-128), nullptr, 0},
    {198, "UIReplayRECControlWnd", SlotKind::Slot, 194, 34, C(259), C(230), "REPLAYRECCONTROLWNDINFO", kNoSetShow|kLookupFirst},
    {199, "UISecondPasswordInputWnd", SlotKind::Slot, 540, 365, F(0), F(0), nullptr, 0},
    {200, "UISecondPasswordEditWnd", SlotKind::Slot, 540, 365, F(0), F(0), nullptr, 0},
    {201, "UIMonsterDisplayWnd", SlotKind::Slot, 100, 150, C(0), S(0), nullptr, 0},
    {203, "UINavigationWnd", SlotKind::Find, 360, 174, F(0), F(0), "NAVIGATIONWNDINFO", kNoSetShow|kLookupFirst},
    {204, "UIQuestDisplay", SlotKind::Find, 250, 400, E(320), F(150), nullptr, kNoSetShow|kAtBottom},
    {205, "UINewQuestWnd", SlotKind::Find, 600, 422, F(0), F(120), "QUESTWNDINFO", kShowFlag|kSnapping},
    {206, "UInQuest_CallWnd", SlotKind::Slot, 43, 43, E(187), F(59), nullptr, 0},
    {207, "UIPartySettingWnd", SlotKind::Slot, 130, 220, C(200), S(120), "PARTYSETTINGWNDINFO", 0},
    {208, "UIPartyInvitationToWnd", SlotKind::Slot, 150, 100, C(200), S(120), nullptr, 0},
    {209, "UIEntryQueueStandByWnd", SlotKind::None, 0, 0, F(0), F(0), nullptr, kLookupFirst},
    {210, "UIEntryQueueRequestWnd", SlotKind::None, 0, 0, F(0), F(0), nullptr, kLookupFirst},
    {211, "UIEntryQueueHelpWnd", SlotKind::None, 100, 100, F(0), F(0), nullptr, kLookupFirst},
    {212, "UIGuildHelperWnd", SlotKind::Slot, 200, 100, C(220), C(120), "GUILDHELPERWNDINFO", 0},
    {213, "UICreateGuildWnd", SlotKind::Slot, 150, 100, C(200), C(120), nullptr, 0},
    {214, "UIGuildTipWnd", SlotKind::Slot, 330, 230, F(0), F(0), nullptr, 0},
    {215, "UICreateGuildWnd", SlotKind::Slot, 150, 100, C(200), C(120), nullptr, 0},
    {227, "CMergeItemWnd", SlotKind::None, 1, 1, H(0), H(0), nullptr, kLookupFirst},
    {229, "UINavigationHelpWnd", SlotKind::None, 310, 200, F(100), F(100), nullptr, kNoSetShow|kLookupFirst},
    {230, "UIMerchantItemPurchaseMSGWnd", SlotKind::None, 300, 150, M, M, nullptr, 0},
    {251, "UIItemCollection_CoparisonWnd", SlotKind::Slot, 280, 120, F(0), F(0), nullptr, kLayoutNoRecord},
    {254, "UIClanInfoManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "CLANWNDINFO", 0},
    {267, "UICombinedCardItemCollection_CoparisonWnd", SlotKind::Slot, 280, 120, C(185), S(300), "COMBINEDCARDITEMCOLLECTIONWNDINFO", 0},
    {268, "UIBankWnd", SlotKind::Find, 280, 153, H(-300), H(-225), nullptr, 0},
    {269, "UIBargainSaleToolWnd", SlotKind::None, 390, 280, C(185), S(300), nullptr, kLookupFirst},
    {270, "UIGuild_Storage_Log", SlotKind::Find, 400, 250, H(-300), H(-225), nullptr, 0},
    {271, "UIParaItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {272, "UIParaItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMPURCHASEWNDINFO", 0},
    {273, "UIParaResultWnd", SlotKind::Slot, 280, 120, F(300), F(200), nullptr, kLayoutNoRecord},
    {274, "UIMerchantItemLogWnd", SlotKind::None, 450, 152, F(0), F(200), nullptr, kCreatedHidden|kLookupFirst},
    {275, "UIMerchantItemLogWnd", SlotKind::None, 450, 152, F(0), F(200), nullptr, kCreatedHidden|kLookupFirst},
    {284, "UIMileageWnd", SlotKind::None, 150, 70, E(480), F(12), nullptr, kLookupFirst},
};

constexpr int kBasicWindows[] = {156, 158, 159, 165, 166, 167, 181, 182, 183, 191};
constexpr int kReservedBasicWindows[] = {158, 165, 166, 167, 183, 191};

constexpr int kTransient[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   9,   14,  15,  16,  17,  18,  20,  21,  23,  26,  28,  29,  31,
    32,  33,  34,  35,  36,  39,  42,  45,  49,  50,  56,  60,  61,  62,  63,  64,  65,  66,  70,  73,  74,
    79,  80,  81,  82,  90,  91,  94,  95,  99,  100, 101, 104, 105, 107, 109, 111, 115, 116, 123, 124, 127,
    128, 130, 131, 133, 136, 138, 142, 144, 154, 156, 158, 159, 160, 161, 164, 174, 175, 176, 177, 178, 179,
    182, 183, 186, 187, 190, 196, 198, 199, 200, 203, 204, 206, 227, 268, 270, 274, 275, 284, 436};

template <size_t N>
bool Contains(const int (&ids)[N], int id) {
    return std::binary_search(std::begin(ids), std::end(ids), id);
}

int Coordinate(Place place, int screen, int size, int base) {
    switch (place.kind) {
    case Axis::Fixed: return place.a;
    case Axis::Centre: return place.a + (screen - base) / 2;
    case Axis::Scale: return place.a * screen / base;
    case Axis::FromEnd: return screen - place.a;
    case Axis::Half: return screen / 2 + place.a;
    case Axis::Middle: return (screen - size) / 2;
    case Axis::Far: return screen - size;
    }
    return 0;
}

} // namespace

const WindowIdInfo* Find(int id) {
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                               [](const WindowIdInfo& info, int wanted) { return info.id < wanted; });
    return it != std::end(kTable) && it->id == id ? &*it : nullptr;
}

bool IsTransient(int id) { return Contains(kTransient, id); }
bool IsBasicWindow(int id) { return Contains(kBasicWindows, id); }
bool IsReservedBasicWindow(int id) { return Contains(kReservedBasicWindows, id); }

void DefaultPlace(const WindowIdInfo& info, int screenWidth, int screenHeight, int width, int height, int* x,
                  int* y) {
    *x = Coordinate(info.x, screenWidth, width, 640);
    *y = Coordinate(info.y, screenHeight, height, 480);
}

} // namespace window_ids
