/*
 * Holds the fixed table that maps a window id to its class name, kind of slot, default size, place
 * rule, record name and flags, together with three id lists that answer yes-or-no questions about
 * an id. Lookups are binary searches, so the table and the lists must stay in ascending order. A
 * place is stored as a rule for each axis, not as a pixel position. A caller first gets a row from
 * Find, then hands it to DefaultPlace with the real screen and window sizes, which turns both
 * rules into coordinates. Everything here is constant data, so no call changes what a later one
 * returns.
 */
#include "ui/manager/ui_window_ids.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace window_ids {
namespace {

// The coordinate is the given pixel whatever the screen size, so F(0) keeps a window at the left
// or top edge and F(120) keeps it 120 pixels from that edge.
constexpr Place F(int a) { return {Axis::Fixed, a}; }
// The number is a position on a 640 x 480 layout, and that layout as a whole is kept in the middle
// of the screen. Despite the name, the window itself is not centred: its own size plays no part.
constexpr Place C(int a) { return {Axis::Centre, a}; }
// The number is again a position on the 640 x 480 layout, but here it grows in proportion to the
// screen. A row that pairs C for x with S for y therefore shifts sideways by a fixed margin while
// its top moves down by a ratio.
constexpr Place S(int a) { return {Axis::Scale, a}; }
// The number is measured back from the right or bottom edge to the window's left or top, so it has
// to include the window's own size. A 43-pixel window with E(43) touches the edge, while with
// E(187) it leaves 144 pixels free beyond it.
constexpr Place E(int a) { return {Axis::FromEnd, a}; }
// The number is an offset from the middle of the screen to the window's left or top edge, and may
// be negative. To centre a window this way it must be minus half the size: H(-98) suits the rows
// 196 wide. If such a row's size changes, its offset must change too.
constexpr Place H(int a) { return {Axis::Half, a}; }
// Centres the window by the size it is opened with, so unlike H it needs no offset that matches
// the row's size. The 0 is only a filler, since Coordinate does not read the number for this kind.
constexpr Place M{Axis::Middle, 0};
// Puts the window flush against the right or bottom edge by its real size, so it still fits the
// edge when the size differs from the row's. The number is not read for this kind either.
constexpr Place Far{Axis::Far, 0};

// Sorted by id. Sizes of 0 are set by the opening code (the world map takes
// the screen; the entry-queue windows size themselves).
constexpr WindowIdInfo kTable[] = {
    {kBasicInfoWnd, "UIBasicInfoWnd", SlotKind::Slot, 220, 66, F(0), F(0), "BASICINFOWNDINFO", kSnapping},
    {kChatWnd, "UINewChatWnd", SlotKind::Find, 600, 98, F(0), F(0), nullptr, kNoSetShow|kLayoutNoRecord},
    {kSelectServerWnd, "UISelectServerWnd", SlotKind::None, 280, 200, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kLoginWnd, "UILoginWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kMakeCharWnd, "UIMakeCharWnd", SlotKind::None, 150, 286, M, M, nullptr, kNewEveryCall|kNoSetShow},
    {kSelectCharWnd, "UISelectCharWnd", SlotKind::Slot, 576, 358, C(33), C(65), nullptr, kNewEveryCall|kNoSetShow},
    {kWaitWnd, "UIWaitWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kLoadingWnd, "UILoadingWnd", SlotKind::Slot, 240, 15, H(-100), H(160), nullptr, 0},
    {kInventoryWnd, "UIItemWnd", SlotKind::Slot, 280, 120, F(0), F(120), "ITEMWNDINFO", kShowFlag|kSnapping},
    {kToolTipWnd, "UIToolTipWnd", SlotKind::None, 200, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kEquipWnd, "UIEquipWnd", SlotKind::Slot, 280, 167, C(185), S(300), "EQUIPWNDINFO", kShowFlag|kSnapping},
    {kStatusWnd, "UIStatusWnd", SlotKind::Slot, 280, 120, C(185), S(300), "STATUSWNDINFO", kShowFlag|kSnapping},
    {kItemInfoWnd, "UIItemCollectionWnd", SlotKind::Slot, 280, 120, C(185), S(300), "ITEMCOLLECTIONWNDINFO", 0},
    {kOptionWnd, "UIOptionWnd", SlotKind::Find, 250, 60, C(185), S(300), "OPTIONWNDINFO", kShowFlag|kSnapping},
    {kMinimapWnd, "UIMinimapZoomWnd", SlotKind::Slot, 145, 128, E(145), F(17), nullptr, 0},
    {kItemCountWnd, "UIItemDropCntWnd", SlotKind::Slot, 182, 46, C(200), S(200), nullptr, kNoSetShow},
    {kNpcDialogueWnd, "UISayDialogWnd", SlotKind::Slot, 280, 180, C(200), S(100), "SAYDIALOGWNDINFO", 0},
    {kNpcChoiceWnd, "UIChooseWnd", SlotKind::Slot, 280, 120, C(200), S(300), "CHOOSEWNDINFO", 0},
    {kMenuWnd, "UIMenuWnd", SlotKind::Slot, 4, 4, C(200), S(300), nullptr, 0},
    {kRestartWnd, "UIRestartWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {kNoticeConfirmWnd, "UINoticeConfirmWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kLevelUpWnd, "UINotifyLevelUpWnd", SlotKind::Slot, 43, 43, E(43), E(43), nullptr, 0},
    {kShopWnd, "UIItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {kPurchaseWnd, "UIItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMPURCHASEWNDINFO", 0},
    {kSellWnd, "UIItemSellWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMSELLWNDINFO", 0},
    {kChooseSellBuyWnd, "UIChooseSellBuyWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {kComboBoxWnd, "UIComboBoxWnd", SlotKind::Slot, 16, 16, C(200), S(300), nullptr, 0},
    {kChatRoomMakeWnd, "UIChatRoomMakeWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, 0},
    {kChatRoomWnd, "UIChatRoomWnd", SlotKind::Find, 280, 120, C(200), S(300), "CHATROOMWNDINFO", 0},
    {kPasswordWnd, "UIPasswordWnd", SlotKind::Slot, 176, 46, C(200), S(200), nullptr, 0},
    {kChatRoomSettingsWnd, "UIChatRoomChangeWnd", SlotKind::Find, 280, 120, C(185), S(300), nullptr, 0},
    {kTradeWnd, "UIExchangeWnd", SlotKind::Slot, 560, 377, C(100), S(100), nullptr, 0},
    {kTradeRequestWnd, "UIExchangeAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), "EXCHANGEACCEPTWNDINFO", 0},
    {kStorageWnd, "UIItemStoreWnd", SlotKind::Find, 280, 330, C(200), S(200), "ITEMSTOREWNDINFO", 0},
    {kMessengerGroupWnd, "UIMessengerGroupWnd", SlotKind::Find, 140, 155, C(200), S(200), "MESSENGERGROUPWNDINFO", kShowFlag},
    {kJoinPartyWnd, "UIJoinPartyAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kShortcutBarWnd, "UIShortCutWnd", SlotKind::Slot, 280, 34, C(200), S(200), "SHORTCUTWNDINFO", kNoSetShow|kSnapping},
    {kSkillTreeWnd, "UINewSkillListWnd", SlotKind::Find, 560, 400, C(50), S(50), "SKILLLISTWNDINFO", kShowFlag},
    {kTipOfTheDayWnd, "UITipOfTheDayWnd", SlotKind::Slot, 280, 180, C(200), S(120), nullptr, 0},
    {kChooseWarpWnd, "UIChooseWarpWnd", SlotKind::Slot, 280, 120, C(200), S(300), nullptr, 0},
    {kCartWnd, "UIMerchantItemWnd", SlotKind::Slot, 280, 120, C(200), S(120), "MERCHANTITEMWNDINFO", kShowFlag},
    {kVendingMakeWnd, "UIMerchantShopMakeWnd", SlotKind::Slot, 320, 220, C(185), S(200), "MERCHANTSHOPMAKEWNDINFO", 0},
    {kVendingMirrorWnd, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, C(0), S(120), "MERCHANTMIRRORITEMWNDINFO", 0},
    {kVendorShopWnd, "UIMerchantItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "MERCHANTITEMSHOPWNDINFO", 0},
    {kVendorPurchaseWnd, "UIMerchantItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "MERCHANTITEMPURCHASEWNDINFO", 0},
    {kVendingMyShopWnd, "UIMerchantItemMyShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "MERCHANTITEMMYSHOPWNDINFO", 0},
    {kSkillDescribeWnd, "UISkillDescribeWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {kCardIllustWnd, "UICardItemIllustWnd", SlotKind::Slot, 300, 417, C(0), S(0), nullptr, 0},
    {kQuitWnd, "UIQuitWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {kJobLevelUpWnd, "UINotifyJobLevelUpWnd", SlotKind::Slot, 43, 43, F(0), E(43), nullptr, 0},
    {kItemParamWnd, "UIItemParamChangeDisplayWnd", SlotKind::None, 280, 34, C(185), S(300), "ITEMPARAMCHANGEDISPLAYWNDINFO", 0},
    {kCandidateWnd, "UICandidateWnd", SlotKind::Slot, 292, 34, Far, Far, nullptr, 0},
    {kCompositionWnd, "UICompositionWnd", SlotKind::Slot, 34, 34, F(0), F(0), nullptr, 0},
    {kPartySettingWnd, "UIPartySettingWnd", SlotKind::Slot, 130, 180, C(200), S(120), "PARTYSETTINGWNDINFO", 0},
    {kSkillNameChangeWnd, "UISkillNameChangeWnd", SlotKind::Slot, 280, 48, C(185), C(180), nullptr, 0},
    {kNpcNumberInputWnd, "UINpcEditDialogWnd", SlotKind::Slot, 176, 46, C(200), S(200), nullptr, 0},
    {kDetailLevelWnd, "UIDetailLevelWnd", SlotKind::Slot, 260, 200, C(200), S(200), "DETAILLEVELWNDINFO", 0},
    {kItemObtainedWnd, "UINotifyItemObtainWnd", SlotKind::Slot, 180, 32, C(220), F(51), nullptr, 0},
    {kGuildInfoPageWnd, "UIGuildInfoManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildMemberPageWnd, "UIGuildMemberManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildPositionPageWnd, "UIGuildPositionManageWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildSkillPageWnd, "UIGuildSkillWnd", SlotKind::Find, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildBanishedPageWnd, "UIGuildBanishedMemberWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildNoticePageWnd, "UIGuildNoticeWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kGuildTotalInfoPageWnd, "UIGuildTotalInfoWnd", SlotKind::Slot, 400, 317, F(0), F(147), "GUILDWNDINFO", 0},
    {kFriendOptionWnd, "UIFriendOptionWnd", SlotKind::Slot, 213, 90, C(200), S(120), "FRIENDOPTIONWNDINFO", 0},
    {kJoinGuildWnd, "UIJoinGuildAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kAllyGuildWnd, "UIAllyGuildAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kIdentifyWnd, "UIItemIdentifyWnd", SlotKind::Slot, 200, 200, C(200), S(200), "ITEMIDENTIFYWNDINFO", 0},
    {kItemCompositionWnd, "UIItemCompositionWnd", SlotKind::Slot, 200, 200, C(200), S(200), "ITEMCOMPOSITIONWNDINFO", 0},
    {kGuildLeaveReasonWnd, "UIGuildLeaveReasonDescWnd", SlotKind::Slot, 280, 80, C(200), S(120), nullptr, 0},
    {kGuildBanReasonWnd, "UIGuildBanReasonDescWnd", SlotKind::Slot, 280, 80, C(200), S(120), nullptr, 0},
    {kMonsterInfoWnd, "UIMonsterInfoWnd", SlotKind::None, 400, 200, F(0), F(0), nullptr, kNewEveryCall|kNoSetShow},
    {kIllustWnd, "UIIllustWnd", SlotKind::Slot, 4, 4, C(200), S(120), nullptr, kAtBottom},
    {kMakeTargetListWnd, "UIMakeTargetListWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {kMakeTargetProcessWnd, "UIMakeTargetProcessWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {kMakeTargetResultWnd, "UIMakeTargetResultWnd", SlotKind::Slot, 280, 120, C(185), S(300), nullptr, 0},
    {kCombinedCardCollectionWnd, "UICombinedCardItemCollectionWnd", SlotKind::Slot, 280, 120, C(185), S(300), "COMBINEDCARDITEMCOLLECTIONWNDINFO", 0},
    {kTalkboxInputWnd, "UITalkboxTrapInputWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kKeyStrokeWnd, "UIKeyStrokeWnd", SlotKind::Slot, 60, 18, C(185), S(300), nullptr, 0},
    {kEmotionWnd, "UIEmotionWnd", SlotKind::Slot, 375, 260, C(185), S(300), "UNSAVED86", 0},
    {kEmotionListWnd, "UIEmotionListWnd", SlotKind::Slot, 246, 330, C(185), S(400), "UNSAVED87", 0},
    {kPetInfoWnd, "UIPetInfoWnd", SlotKind::Find, 280, 160, C(185), S(400), "UNSAVED88", 0},
    {kPetEggListWnd, "UIPetEggListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {kPetTamingWnd, "UIPetTamingDeceiveWnd", SlotKind::Slot, 196, 256, H(-98), H(-128), nullptr, 0},
    {kNoticeWnd, "UINoticeWnd", SlotKind::None, 600, 400, C(33), C(40), nullptr, kNewEveryCall|kNoSetShow},
    {kArrowListWnd, "UIMakingArrowListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {kCartChoiceWnd, "UISelectCartWnd", SlotKind::Slot, 385, 98, C(200), S(200), nullptr, 0},
    {kSpellListWnd, "UISpellListWnd", SlotKind::Slot, 200, 200, C(200), S(200), nullptr, 0},
    {kNpcTextInputWnd, "UINpcTextEditDialogWnd", SlotKind::Slot, 346, 46, C(200), S(200), nullptr, 0},
    {kGraffitiTextWnd, "UIGraffiStrboxWnd", SlotKind::None, 280, 120, C(185), S(300), nullptr, kNewEveryCall|kNoSetShow},
    {kProhibitListWnd, "UIProhibitListWnd", SlotKind::Find, 500, 400, C(100), S(100), nullptr, 0},
    {kCoupleAcceptWnd, "UICoupleAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kBabyAcceptWnd, "UIBabyAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kBookWnd, "UIBookWnd", SlotKind::Slot, 600, 420, C(0), S(0), nullptr, 0},
    {kRepairWnd, "UIItemRepairWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {kFriendAcceptWnd, "UIJoinFriendAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kBabyAccept2Wnd, "UIBabyAcceptWnd2", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kRefineWnd, "UIWeaponRefineWnd", SlotKind::Slot, 280, 150, C(185), S(300), nullptr, 0},
    {kCommandListWnd, "UICommandListWnd", SlotKind::Slot, 250, 200, C(400), S(200), nullptr, 0},
    {kHomunInfoWnd, "UIHomunInfoWnd", SlotKind::Find, 280, 180, C(185), S(400), "UNSAVED113", 0},
    {kHomunSkillWnd, "UISkillListWnd", SlotKind::Find, 280, 120, C(200), S(200), "UNSAVED114", kShowFlag},
    {kAwayMessageWnd, "UIAutoMessageWnd", SlotKind::Slot, 280, 48, C(185), C(180), nullptr, 0},
    {kMailListWnd, "UIMailListWnd", SlotKind::Slot, 300, 400, C(100), S(100), nullptr, 0},
    {kMailViewWnd, "UIMailViewWnd", SlotKind::Slot, 300, 400, C(400), S(100), nullptr, 0},
    {kStarPlaceWnd, "UIStarPlaceAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kAuctionWnd, "UIAuctionWnd", SlotKind::Find, 550, 300, C(200), S(100), nullptr, 0},
    {kAuctionMsgWnd, "UIAuctionMsgWnd", SlotKind::Slot, 236, 161, C(300), S(130), nullptr, 0},
    {kImageMenuWnd, "UIImgMenuWnd", SlotKind::Slot, 16, 16, C(200), S(300), nullptr, 0},
    {kMercenaryInfoWnd, "UIMerInfoWnd", SlotKind::Find, 280, 180, C(185), S(400), "UNSAVED125", 0},
    {kMercenarySkillWnd, "UISkillListWnd", SlotKind::Find, 280, 120, C(200), S(200), "UNSAVED126", kShowFlag},
    {kSelCharForUServerWnd, "UISelCharForUServerWnd", SlotKind::Slot, 540, 400, M, M, nullptr, kNewEveryCall|kNoSetShow},
    {kChangeNameWnd, "UIChangeNameWnd", SlotKind::Slot, 184, 105, C(260), C(180), nullptr, 0},
    {kRebirthWnd, "UIRebirthWnd", SlotKind::Slot, 280, 143, C(185), S(300), nullptr, 0},
    {kSubChatHisWnd, "UISubChatHisWnd", SlotKind::Slot, 300, 95, F(0), F(0), "SUBCHATWNDST", kCreatedHidden},
    {kSubChatHis2Wnd, "UISubChatHisWnd", SlotKind::Slot, 300, 95, F(0), F(0), "SUBCHATWNDBT", kCreatedHidden},
    {kBattleMsgFilterWnd, "UIBattleMsgOptionWnd", SlotKind::Slot, 280, 200, C(400), S(200), nullptr, 0},
    {kSubChatMiniWnd, "UISubChatMiniWnd", SlotKind::Slot, 5, 5, F(0), F(0), nullptr, 0},
    {kQuestWnd, "UIQuestWnd", SlotKind::Find, 600, 422, F(0), F(120), "QUESTWNDINFO", kShowFlag|kSnapping},
    {kQuestDetailWnd, "UIQuestDetailWnd", SlotKind::Find, 350, 375, C(10), S(50), nullptr, 0},
    {kMemorialDunWnd, "UIMemorialDunWnd", SlotKind::Slot, 200, 150, F(0), F(310), nullptr, 0},
    {kYourItemWnd, "UIYourItemWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kViewedEquipWnd, "UIEquipWnd", SlotKind::Slot, 280, 167, C(185), S(300), nullptr, kSnapping},
    {kWorldMapWnd, "UIQoMapWnd", SlotKind::Slot, 0, 0, F(0), F(0), nullptr, kScreenSized},
    {kNotifyQuestWnd, "UINotifyQuestWnd", SlotKind::Slot, 43, 43, E(43), E(43), nullptr, 0},
    {kItemStoreSub1Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub2Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub3Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub4Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub5Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub6Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreSub7Wnd, "UIItemStoreSubWnd", SlotKind::Slot, 140, 145, C(200), S(200), nullptr, 0},
    {kItemStoreFindWnd, "UIItemStoreFindWnd", SlotKind::Slot, 140, 145, C(200), S(200), "ITEMSTOREFINDWNDINFO", 0},
    {kEscOptionWnd, "UIEscOptionWnd", SlotKind::Slot, 280, 143, C(185), S(300), nullptr, 0},
    {kEntryQueueWnd, "UIEntryQueueWnd", SlotKind::None, 350, 350, F(0), F(0), "BATTLEFIELDWNDINFO", kLookupFirst},
    {kExchangeShopWnd, "UIItemShopWnd2", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {kExchangeSellWnd, "UIItemSellWnd2", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMSELLWNDINFO", 0},
    {kMixAcceptWnd, "UIMixAcceptWnd", SlotKind::Slot, 280, 120, C(200), S(200), nullptr, 0},
    {kSeekPartyWnd, "UISeekPartyWnd", SlotKind::Slot, 152, 199, C(200), S(200), "BOOKINGWNDINFO", 0},
    {kBookingChoiceWnd, "UISeekPartyMBWnd", SlotKind::Slot, 360, 350, C(200), S(200), "BOOKINGMBWNDINFO", kNoSetShow},
    {kBookingListWnd, "UISeekPartyListWnd", SlotKind::Slot, 550, 350, C(200), S(200), "BOOKINGLISTWNDINFO", kNoSetShow},
    {kJobListWnd, "UIJobListWnd", SlotKind::Slot, 152, 199, C(200), S(200), "BOOKINGMBCHECKWNDINFO", kNoSetShow|kNullWhenPresent},
    {kBookingHelpWnd, "UIPartyBookingHelpWnd", SlotKind::Slot, 320, 199, C(200), S(200), nullptr, kNoSetShow|kNullWhenPresent},
    {kBuyingMakeWnd, "UIMerchantShopMakeWnd", SlotKind::Slot, 330, 249, C(185), S(200), "BUYINGSTOREMAKEWNDINFO", 0},
    {kBuyingMirrorWnd, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, C(0), S(120), "BUYINGSTOREMIRRORITEMWNDINFO", 0},
    {kBuyingMyShopWnd, "UIMerchantItemMyShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "BUYINGSTOREITEMMYSHOPWNDINFO", 0},
    {kBuyingShopWnd, "UIMerchantItemShopWnd", SlotKind::Slot, 350, 120, F(0), F(200), "BUYINGSTOREITEMSHOPWNDINFO", 0},
    {kBuyingPurchaseWnd, "UIMerchantItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "BUYINGSTOREITEMSELLWNDINFO", 0},
    {kBuyingMirrorSellWnd, "UIMerchantMirrorItemWnd", SlotKind::Slot, 280, 120, F(300), F(0), "BUYINGSTOREMIRRORSELLLISTWNDINFO", 0},
    {kCashShopWnd, "UInCashWnd", SlotKind::Slot, 640, 540, C(0), S(30), "UNSAVED184", kSnapping},
    {kSelectReplayWnd, "UISelectReplayDataWnd", SlotKind::None, 280, 311, C(180), C(80), nullptr, kNewEveryCall|kNoSetShow},
    {kReplayControlWnd, "UIReplayControlWnd", SlotKind::Slot, 197, 138, E(197), E(138), nullptr, kNoSetShow|kLookupFirst},
    {kCashShopButtonWnd, "UInCash_CallWnd", SlotKind::Slot, 43, 43, E(187), F(16), nullptr, 0},
    {kCollectionWnd, "CUICollectionSystemWnd", SlotKind::Find, 196, 256, H(-98), H(-128), nullptr, 0},
    {kReplayRecControlWnd, "UIReplayRECControlWnd", SlotKind::Slot, 194, 34, C(259), C(230), "REPLAYRECCONTROLWNDINFO", kNoSetShow|kLookupFirst},
    {kPinInputWnd, "UISecondPasswordInputWnd", SlotKind::Slot, 540, 365, F(0), F(0), nullptr, 0},
    {kPinEditWnd, "UISecondPasswordEditWnd", SlotKind::Slot, 540, 365, F(0), F(0), nullptr, 0},
    {kMonsterDisplayWnd, "UIMonsterDisplayWnd", SlotKind::Slot, 100, 150, C(0), S(0), nullptr, 0},
    {kNavigationWnd, "UINavigationWnd", SlotKind::Find, 360, 174, F(0), F(0), "NAVIGATIONWNDINFO", kNoSetShow|kLookupFirst},
    {kQuestDisplayWnd, "UIQuestDisplay", SlotKind::Find, 250, 400, E(320), F(150), nullptr, kNoSetShow|kAtBottom},
    {kNewQuestWnd, "UINewQuestWnd", SlotKind::Find, 600, 422, F(0), F(120), "QUESTWNDINFO", kShowFlag|kSnapping},
    {kQuestButtonWnd, "UInQuest_CallWnd", SlotKind::Slot, 43, 43, E(187), F(59), nullptr, 0},
    {kPartyNameWnd, "UIPartySettingWnd", SlotKind::Slot, 130, 220, C(200), S(120), "PARTYSETTINGWNDINFO", 0},
    {kPartyInviteToWnd, "UIPartyInvitationToWnd", SlotKind::Slot, 150, 100, C(200), S(120), nullptr, 0},
    {kEntryQueueStandByWnd, "UIEntryQueueStandByWnd", SlotKind::None, 280, 120, C(185), C(180), nullptr, kLookupFirst},
    {kEntryQueueRequestWnd, "UIEntryQueueRequestWnd", SlotKind::None, 300, 250, C(185), C(180), nullptr, kLookupFirst},
    {kEntryQueueHelpWnd, "UIEntryQueueHelpWnd", SlotKind::None, 100, 100, F(0), F(0), nullptr, kLookupFirst},
    {kGuildHelperWnd, "UIGuildHelperWnd", SlotKind::Slot, 200, 100, C(220), C(120), "GUILDHELPERWNDINFO", 0},
    {kCreateGuildWnd, "UICreateGuildWnd", SlotKind::Slot, 150, 100, C(200), C(120), nullptr, 0},
    {kGuildTipWnd, "UIGuildTipWnd", SlotKind::Slot, 330, 230, F(0), F(0), nullptr, 0},
    {kCreateGuild2Wnd, "UICreateGuildWnd", SlotKind::Slot, 150, 100, C(200), C(120), nullptr, 0},
    {kItemMergeWnd, "CMergeItemWnd", SlotKind::None, 1, 1, H(0), H(0), nullptr, kLookupFirst},
    {kNavigationHelpWnd, "UINavigationHelpWnd", SlotKind::None, 310, 200, F(100), F(100), nullptr, kNoSetShow|kLookupFirst},
    {kVendorPurchaseMsgWnd, "UIMerchantItemPurchaseMSGWnd", SlotKind::None, 300, 150, M, M, nullptr, 0},
    {kItemInfoCompareWnd, "UIItemCollection_CoparisonWnd", SlotKind::Slot, 280, 120, F(0), F(0), nullptr, kLayoutNoRecord},
    {kClanWnd, "UIClanInfoManageWnd", SlotKind::Find, 400, 317, F(0), F(147), "CLANWNDINFO", 0},
    {kCombinedCardCompareWnd, "UICombinedCardItemCollection_CoparisonWnd", SlotKind::Slot, 280, 120, C(185), S(300), "COMBINEDCARDITEMCOLLECTIONWNDINFO", 0},
    {kBankWnd, "UIBankWnd", SlotKind::Find, 280, 153, H(-300), H(-225), nullptr, 0},
    {kBargainSaleWnd, "UIBargainSaleToolWnd", SlotKind::None, 390, 280, C(185), S(300), nullptr, kLookupFirst},
    {kGuildStorageLogWnd, "UIGuild_Storage_Log", SlotKind::Find, 400, 250, H(-300), H(-225), nullptr, 0},
    {kPointShopWnd, "UIParaItemShopWnd", SlotKind::Slot, 280, 120, F(0), F(200), "ITEMSHOPWNDINFO", 0},
    {kPointPurchaseWnd, "UIParaItemPurchaseWnd", SlotKind::Slot, 280, 120, F(300), F(200), "ITEMPURCHASEWNDINFO", 0},
    {kPointResultWnd, "UIParaResultWnd", SlotKind::Slot, 280, 120, F(300), F(200), nullptr, kLayoutNoRecord},
    {kVendingLogWnd, "UIMerchantItemLogWnd", SlotKind::None, 450, 152, F(0), F(200), nullptr, kCreatedHidden|kLookupFirst},
    {kBuyingLogWnd, "UIMerchantItemLogWnd", SlotKind::None, 450, 152, F(0), F(200), nullptr, kCreatedHidden|kLookupFirst},
    {kMileageWnd, "UIMileageWnd", SlotKind::None, 150, 70, E(480), F(12), nullptr, kLookupFirst},
};

// Must stay in ascending order, because it is searched by halving: an id added at the end out of
// order could be missed, and could hide others. The list is independent of kTransient, and the two
// overlap: 156, 158, 159, 182 and 183 are in both.
constexpr int kBasicWindows[] = {156, 158, 159, 165, 166, 167, 181, 182, 183, 191};
// A subset of kBasicWindows: each id here is there as well, so a reserved id also counts as a
// basic one. Nothing enforces this, so an id removed from the list above has to be removed here
// too if that is to stay true. The order must be ascending here as well.
constexpr int kReservedBasicWindows[] = {158, 165, 166, 167, 183, 191};

// Ids are plain numbers here, not the names used in the table, so renumbering a window means
// editing this list by hand. A new id goes in at its sorted place, for example 157 between 156 and
// 158, not at the end after 436.
constexpr int kTransient[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   9,   14,  15,  16,  17,  18,  20,  21,  23,  26,  28,  29,  31,
    32,  33,  34,  35,  36,  39,  42,  45,  49,  50,  56,  60,  61,  62,  63,  64,  65,  66,  70,  73,  74,
    79,  80,  81,  82,  90,  91,  94,  95,  99,  100, 101, 104, 105, 107, 109, 111, 115, 116, 123, 124, 127,
    128, 130, 131, 133, 136, 138, 142, 144, 154, 156, 158, 159, 160, 161, 164, 174, 175, 176, 177, 178, 179,
    182, 183, 186, 187, 190, 196, 198, 199, 200, 203, 204, 206, 227, 268, 270, 274, 275, 284, 436};

// Taking the array by reference keeps its length N in the type, so lists of different lengths
// share this one search and no count has to be passed or kept up to date. A plain pointer would
// lose the end of the list.
template <size_t N>
bool Contains(const int (&ids)[N], int id) {
    // Gives a right answer only for an ascending list. An id below the first entry, above the last
    // one or in a gap between two simply yields false, so callers need no range check beforehand.
    return std::binary_search(std::begin(ids), std::end(ids), id);
}

// Works out one axis at a time, so x and y of the same window can follow different rules. `screen`
// and `size` are the extents along that axis and `base` is the layout's extent, 640 or 480. All
// arithmetic is in whole pixels, and the result is not limited to the screen: it can be negative
// or lie past the far edge.
int Coordinate(Place place, int screen, int size, int base) {
    // The kind decides which arguments count: `base` matters only to Centre and Scale, and `size`
    // only to Middle and Far. For the other kinds a wrong window size passed in has no effect on
    // the place.
    switch (place.kind) {
    case Axis::Fixed: return place.a;
    // Half of the extra screen becomes the margin before the layout. On a screen 1024 wide C(185)
    // gives 185 + (1024 - 640) / 2 = 377, and at 640 it gives 185 unchanged. A screen smaller than
    // the base makes the margin negative and pulls the window back.
    case Axis::Centre: return place.a + (screen - base) / 2;
    // The multiplication has to come first, because the division drops the fraction. For S(300) on
    // a height of 768 this is 230400 / 480 = 480; dividing first would turn 768 / 480 into 1 and
    // leave the window at 300.
    case Axis::Scale: return place.a * screen / base;
    // E(145) on a screen 1024 wide gives 879, which places a window 145 wide exactly against the
    // right edge. A wider one would run past it, since the size is not looked at.
    case Axis::FromEnd: return screen - place.a;
    // With H(-98) on a width of 1024 the left edge is 512 - 98 = 414, so a window 196 wide ends at
    // 610 and has 414 pixels free on both sides.
    case Axis::Half: return screen / 2 + place.a;
    // A window 150 wide on a screen of 1024 starts at 874 / 2 = 437. An odd remainder loses its
    // half pixel, and a window larger than the screen gets a negative start, so it sticks out on
    // both sides.
    case Axis::Middle: return (screen - size) / 2;
    // A window 292 wide on a screen of 1024 starts at 732 and ends exactly at the edge.
    case Axis::Far: return screen - size;
    }
    // Reached only when the kind matches none of the cases. A kind added to Axis without a case
    // here would put its windows at the left or top edge without any error.
    return 0;
}

} // namespace

// Returns the row of an id, or null when the table has none, so callers must test the result
// before using it. The pointer leads into the constant table: it stays valid for the whole run and
// must not be freed. Window classes may repeat across rows, but the id alone picks the row.
const WindowIdInfo* Find(int id) {
    // Finds the first row whose id is not below the wanted one in a handful of steps. The
    // comparison takes a row on the left and a bare id on the right, so no dummy row has to be
    // built for the search. A row out of order would make some ids impossible to find.
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                               [](const WindowIdInfo& info, int wanted) { return info.id < wanted; });
    // The search stops at the next higher id when the wanted one is absent, so the equality test
    // is what tells a hit from a neighbour. The end test must come first: for an id above the last
    // row there is no row to read.
    return it != std::end(kTable) && it->id == id ? &*it : nullptr;
}

// Looks only at the number and never at kTable, so the answer does not depend on whether the id
// has a row there. An unlisted or negative id is simply not transient.
bool IsTransient(int id) { return Contains(kTransient, id); }
// Independent of IsTransient: 156 gives true for both, while 165 is basic but not transient. Code
// that needs both facts has to ask both questions.
bool IsBasicWindow(int id) { return Contains(kBasicWindows, id); }
// Narrower than IsBasicWindow: 156 is basic but not reserved, while 158 is both.
bool IsReservedBasicWindow(int id) { return Contains(kReservedBasicWindows, id); }

// Takes the window's size from the caller and not from the row, because some rows hold 0 and the
// window may be opened at another size; this matters for the Middle and Far rules. Both pointers
// are written without a check, so neither may be null. Example: a row with C(185) and S(300) on a
// 1024 x 768 screen comes out at (377, 480), and on 640 x 480 at (185, 300), the numbers as
// written in the table.
void DefaultPlace(const WindowIdInfo& info, int screenWidth, int screenHeight, int width, int height, int* x,
                  int* y) {
    *x = Coordinate(info.x, screenWidth, width, 640);
    *y = Coordinate(info.y, screenHeight, height, 480);
}

} // namespace window_ids
