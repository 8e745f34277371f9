#pragma once
// The game mode's messages: the numbers of CGameMode::SendMsg, through which
// windows, actors, the session and the mode itself ask the game mode to act
// while a character is on a map. Most build one request for the zone server;
// the handlers are game_messages.cpp and the request files it hands to. The
// login mode's messages are a space of their own (login/login_messages.h).
// This list only names the numbers, so it needs nothing and the session and
// the windows, which send them, may include it.
namespace mode_msg {

enum GameModeMessage : int {
    kLostConnection = 1,
    kQuit = 2,                 // the base mode ends the program
    kPlacePointerMark = 4,     // a1, a2: the pointer's position, a3 passed on
    kHidePointerMark = 5,
    kNormalChat = 6,
    kBroadcast = 7,
    kWorldName = 9,            // answers the world's name
    kContactNpc = 10,
    kWhisper = 11,
    kMarkActorCell = 12,       // a1: actor id, a2, a3: its cell
    kUnmarkActorCell = 13,
    kDropItem = 16,            // a1: item index, a2: count
    kEndDragOverWorld = 17,    // a1, a2: the pointer's position
    kCancelDrag = 18,
    kEquipItem = 19,           // a1: item index, a2: location bits
    kUnequipItem = 20,         // a1: equipment slot, a2: 1 for the costume set
    kDropDraggedCount = 21,    // a1: count of the dragged item
    kNpcNext = 22,
    kMenuChoice = 24,          // a1: the actor menu's chosen entry
    kRestart = 25,
    kPointerLock = 26,
    kUseItem = 27,
    kRaiseStat = 30,
    kEmotion = 31,
    kEmotionEnded = 33,
    kBuy = 34,
    kSell = 35,
    kAskSell = 37,
    kAskBuy = 38,
    kEndDialogue = 40,         // closes the dialogue and shop windows
    kToggleGauge = 41,
    kChatCommand = 42,
    kJoinChatRoom = 45,
    kTradeRequest = 49,
    kTradeAnswer = 50,
    kAddToTrade = 51,
    kLockTrade = 52,
    kCancelTrade = 53,
    kConfirmTrade = 54,
    kInventoryToStorage = 55,
    kStorageToInventory = 56,
    kPartyInvite = 59,         // a1: the name
    kPartyAnswer = 60,
    kPartyMark = 63,
    kPartyUnmark = 64,
    kPartyUnmarkAll = 65,
    kPartyChat = 66,
    kRaiseSkill = 67,
    kScreenshot = 68,
    kSkillOnActor = 69,
    kSkillOnCell = 70,
    kEndAiming = 71,
    kAimSkill = 72,
    kEndSkill = 73,
    kInventoryToCart = 76,
    kCartToInventory = 77,
    kCloseVending = 81,
    kOpenVending = 82,
    kCastShout = 86,
    kEquipItemUnchecked = 87,
    kQuitGame = 88,
    kMusic = 90,
    kTextCommand = 91,
    kMapMove = 92,
    kAimLevelUp = 93,
    kAimLevelDown = 94,
    kSkillUseMode = 95,        // answers the aiming mode
    kSkillUseLevel = 97,       // answers the aimed level
    kIllustration = 100,       // a1: picture name, a2: position
    kMenuTarget = 101,
    kEmblemRequest = 108,
    kChooseSkill = 113,
    kGuildAnswer = 114,
    kGuildInvite = 115,
    kChatBan = 117,
    kAllianceRequest = 119,
    kAllyAnswer = 120,
    kIdentify = 121,
    kShake = 122,
    kUseCard = 123,
    kCardComposition = 124,
    kQueueEmblemRequest = 126,   // a1: a guild whose emblem to ask for
    kLeaveGame = 128,
    kGuildChat = 129,
    kSkillWithText = 131,
    kShakeStrength = 135,
    kPickUp = 136,
    kAction = 137,
    kWalk = 138,
    kTurn = 139,
    kLoginNotice = 140,
    kToLogin = 141,
    kPetEggChoice = 146,       // a1: the chosen egg, -1 when the list closed
    kPetAction = 148,
    kPetCommand = 150,
    kTakeBackChatBan = 151,
    kGiveChatBan = 152,
    kMakeArrow = 153,
    kFirstEntryRequest = 162,
    kAutoSpell = 164,
    kCannedLine = 166,
    kCoupleAnswer = 168,
    kHeadShakeDone = 170,
    kOtherMark = 171,
    kOtherUnmark = 172,
    kOtherUnmarkAll = 173,
    kBabyAnswer = 174,
    kFriendAnswer = 176,
    kHomunCommand = 185,
    kMercenaryCommand = 187,
    kStarPlaceAnswer = 191,
    kMailList = 192,
    kAuctionSearch = 205,
    kMakeItem = 208,
    kCloseViewedShop = 246,
    kBuyWithPoints = 250,
    kRebirth = 251,
    kEquipDisplay = 254,       // a1: 1 shows the equipment to others, 0 hides it
    kBattleChat = 255,
    kChooseSpell = 257,
    kSellToBuyingStore = 264,
    kRefuseBuyingStore = 265,
    kCloseBuyingStore = 267,
    kStartRecording = 271,
    kStopRecording = 272,
    kPausePlayback = 273,
    kResumePlayback = 274,
    kLeavePlayback = 275,
    kSpeedUp = 276,
    kSpeedDown = 277,
    kEndPlayback = 278,
    kClanChat = 286,
    kShopWindowsClosed = 288,
    kPointPurchaseClosed = 289,
};

} // namespace mode_msg
