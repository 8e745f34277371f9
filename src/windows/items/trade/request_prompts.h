#pragma once
// The request prompts on the trade prompt's box: each puts one request of
// another player, a group or the game to the player and sends the answer
// as a mode message when OK or Cancel is pressed (the equip prompt sends
// its request itself). Each opens with one message carrying the request;
// the ones that keep a snapshot of their own restore from it.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "windows/items/trade/exchange_accept_wnd.h"

// A party's invitation (window 35): message 56 (party id, name).
class UIJoinPartyAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kJoinPartyWnd, kMsgInvite = 56;
    static constexpr uint16_t kTagBegin = 0x54F6;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;
};

// A guild's invitation (window 70): message 73 (guild id, name).
class UIJoinGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kJoinGuildWnd, kMsgInvite = 73;
    static constexpr uint16_t kTagBegin = 0x5528;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;
};

// A guild's alliance request (window 72): message 74 (guild id, name).
class UIAllyGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kAllyGuildWnd, kMsgRequest = 74;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// A couple request (window 104): message 90 (id, name).
class UICoupleAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kCoupleAcceptWnd, kMsgRequest = 90;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// The first step of a baby request (window 105): message 91 (id, name). OK
// leads to the second step; Cancel refuses at once.
class UIBabyAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kBabyAcceptWnd, kMsgRequest = 91;
    static constexpr uint16_t kTagBegin = 0x53FC;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;
};

// The second, final step of a baby request (window 110): message 91 (id).
class UIBabyAcceptWnd2 : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kBabyAccept2Wnd, kMsgRequest = 91;
    static constexpr uint16_t kTagBegin = 0x542E;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;
};

// A friend request (window 109): message 95 (first id, second id, name).
class UIJoinFriendAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kFriendAcceptWnd, kMsgRequest = 95;
    static constexpr uint16_t kTagBegin = 0x5460;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int32_t m_firstId = 0, m_secondId = 0;  // the ids the answer carries back
};

// A star place request (window 119): message 91 (place kind). Cancel sends
// nothing.
class UIStarPlaceAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kStarPlaceWnd, kMsgRequest = 91;
    static constexpr uint16_t kTagBegin = 0x54C4;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    int32_t m_placeKind = 0;  // only the low byte counts
};

// Confirms handing in the second NPC exchange's list (window 163): message
// 91 (a value it does not keep).
class UIMixAcceptWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kMixAcceptWnd, kMsgRequest = 91;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// Confirms equipping an item (window 138): message 91 (inventory index,
// wear location). OK sends the equip request itself.
class UIYourItemWnd : public UIExchangeAcceptWnd {
public:
    static constexpr int kWindowId = window_ids::kYourItemWnd, kMsgRequest = 91;
    static constexpr uint16_t kEquipPacket = 0x0998;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int32_t m_itemIndex = 0;      // sent as its low 16 bits
    int32_t m_wearLocation = 0;   // the equipment location bits
};
