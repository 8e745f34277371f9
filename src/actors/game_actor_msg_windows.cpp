// The windows a message puts over the actor: the chat balloon (7), the
// chat-room and shop titles (32/33, 55/54, 141/142), the progress bar
// (82/83) and a monster's hit-point gauge (145). The chat-room title's
// parameter is the room's record (CHATROOM_INFO), the shop titles' a text.
#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor.h"
#include "actors/game_actor_neighbours.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_title_boxes.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

enum Message {
    kChat = 7, kRoomTitle = 32, kRoomTitleOff = 33, kShopTitleOff = 54, kShopTitle = 55, kProgress = 82,
    kProgressOff = 83, kStoreTitle = 141, kStoreTitleOff = 142, kMonsterGauge = 145,
};
// Shares the kind parameter of ShowTitle with the UIMerchantShopTitle kinds, so its value must
// stay different from theirs.
enum Kind { kRoom = -1 };
constexpr int kChatMaxBytes = 35;
constexpr int kTitleLift = 110;  // for a 480-line screen
constexpr int kProgressWidth = 60, kProgressHeight = 6;
constexpr int kGaugeDrop = 12;
constexpr uint16_t kProgressDonePacket = 0x2f1;

// Multiplies before dividing, so the integer division loses less than one pixel: 110 gives 220 on
// a 960-line screen and 137 on a 600-line one.
int ScaleToScreenHeight(int value) { return value * g_windowMgr.m_screenHeight / 480; }

// Takes the slot by reference and nulls it at once, because the window itself is only queued for
// deletion and must not be reached through the actor meanwhile. An empty slot is accepted.
void CloseWindow(auto*& window)
{
    if (window) g_windowMgr.QueueWindowDelete(window);
    window = nullptr;
}

} // namespace

// Returns false only for a message that is none of these. What par1 holds depends on the message:
// a text pointer, a title record, a duration or hit points.
bool CGameActor::HandleWindowMsg(int message, intptr_t par1, intptr_t par2, intptr_t par3)
{
    switch (message) {
    case kChat:
        ShowChatBalloon(reinterpret_cast<const char*>(par1), uint32_t(par2));
        return true;
    case kRoomTitle:
        ShowTitle(m_nameBalloon, kRoom, par1);
        return true;
    case kRoomTitleOff:
        CloseWindow(m_nameBalloon);
        return true;
    case kShopTitle:
        ShowTitle(m_nameBalloon2, UIMerchantShopTitle::kVendingShop, par1);
        return true;
    case kShopTitleOff:
        CloseWindow(m_nameBalloon2);
        return true;
    case kStoreTitle:
        ShowTitle(m_nameBalloon3, UIMerchantShopTitle::kBuyingStore, par1);
        return true;
    case kStoreTitleOff:
        CloseWindow(m_nameBalloon3);
        return true;
    case kProgress:
        ShowProgressBar(int32_t(par1));
        return true;
    case kProgressOff:
        CloseProgressBar();
        return true;
    case kMonsterGauge:
        UpdateMonsterGauge(int32_t(par1), int32_t(par2), int32_t(par3));
        return true;
    default:
        return false;
    }
}

// Null or empty text returns before anything changes, so a balloon already shown keeps its text
// and time. Later lines reuse the same balloon.
void CGameActor::ShowChatBalloon(const char* text, uint32_t color)
{
    if (!text || !*text) return;
    m_chatTime = shell::Need<IActorNeighbours>().NowMs();
    if (!m_chatBalloon) {
        auto* balloon = new UITransBalloonText;
        balloon->Create(8, 8);
        g_windowMgr.AddWindowAtBottom(balloon);
        m_chatBalloon = balloon;
    }
    auto* balloon = static_cast<UITransBalloonText*>(m_chatBalloon);
    balloon->m_fontSelector = int16_t(IsMe() ? shell::Need<IGameActorNeighbours>().GetMyTextStyle() : m_fontType);
    balloon->SetText(text, kChatMaxBytes);
    // Color 0 means none was given, and the balloon's own colors are not touched here.
    if (color) {
        balloon->m_textColor = color;
        balloon->m_shadowColor = 0;
    }
    // Read after SetText, so that the centring uses the balloon as it stands with the new text.
    m_chatWidth = balloon->m_w;
    m_chatLift = balloon->m_h;
    balloon->Move(m_screenX - m_chatWidth / 2, m_screenY - ScaleToScreenHeight(kTitleLift));
}

// A title already shown in the slot gives way to the new one.
void CGameActor::ShowTitle(UIWindow*& slot, int kind, intptr_t title)
{
    CloseWindow(slot);
    UIWindow* box = nullptr;
    if (kind == kRoom) box = new UIChatRoomTitle;
    else box = new UIMerchantShopTitle(kind);
    box->Create(UITitleBox::kWidth, UITitleBox::kHeight);
    g_windowMgr.AddWindowAtBottom(box);
    box->SendMsg(nullptr, UITitleBox::kMsgSetTitle, title, m_fontType);
    // The id is narrowed to a signed 32-bit value before it widens, so one with its top bit set
    // arrives negative.
    if (kind != kRoom) box->SendMsg(nullptr, UIMerchantShopTitle::kMsgSetOwner, intptr_t(int32_t(m_id)));
    box->Move(m_screenX - UITitleBox::kWidth / 2, m_screenY - ScaleToScreenHeight(kTitleLift));
    slot = box;
}

// A repeated message restarts the times on the existing bar; only a new bar is created and placed
// here.
void CGameActor::ShowProgressBar(int32_t durationMs)
{
    if (!m_progressBar) {
        m_progressBar = new UIRechargeGage;
        m_progressBar->Create(kProgressWidth, kProgressHeight);
        g_windowMgr.AddWindowAtBottom(m_progressBar);
        // On a 960-line screen the lift is 162 pixels; with m_screenScale at 0.5 the bar sits 81
        // above m_screenY.
        const int lift = g_windowMgr.m_screenHeight * 81 / 480;
        m_progressBar->Move(m_screenX - kProgressWidth / 2, int(float(m_screenY) - float(lift) * m_screenScale));
    }
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    m_progressStartTime = now;
    m_progressEndTime = now + uint32_t(durationMs);
}

void CGameActor::CloseProgressBar()
{
    CloseWindow(m_progressBar);
    if (!IsMe()) return;
    IGameActorNeighbours& session = shell::Need<IGameActorNeighbours>();
    if (session.IsProgressReportPending()) {
        // The packet is its two-byte id alone, low byte first: F1 02.
        uint8_t packet[2] = {uint8_t(kProgressDonePacket & 0xFF), uint8_t(kProgressDonePacket >> 8)};
        if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendPacket(packet, int(sizeof packet));
    }
    // Cleared after the pending test above, which would otherwise never hold. Other actors' bars
    // return earlier and leave the session's flag alone.
    session.ClearProgressReport();
}

void CGameActor::UpdateMonsterGauge(int32_t hp, int32_t maxHp, int32_t recreate)
{
    if (hp == -1 || maxHp == -1) {
        CloseWindow(m_hpGauge);
        return;
    }
    // m_gaugeScale is read only when a gauge is created, so a changed scale shows only after the
    // old gauge is dropped.
    if (recreate == 1) CloseWindow(m_hpGauge);
    if (!m_hpGauge) {
        // The size step comes from the server as a byte: past ten steps
        // (460 x 65 pixels) a gauge would only cover the screen, and at 255
        // each monster's gauge would be a 63 MB bitmap.
        constexpr int32_t kMaxGaugeScale = 10;
        // Scale 0 gives 60 x 5 pixels, 2 gives 140 x 17; negative values count as 0.
        const int32_t scale = std::clamp(m_gaugeScale, 0, kMaxGaugeScale);
        m_hpGauge = new UIMonsterGage;
        m_hpGauge->Create(scale * 40 + 60, scale * 6 + 5);
        g_windowMgr.AddWindowAtBottom(m_hpGauge);
    }
    m_hpGauge->SetHp(hp, maxHp);
    // The width comes from the gauge itself, since it varies with the scale it was created at.
    m_hpGauge->Move(m_screenX - m_hpGauge->m_w / 2,
                    int(float(m_screenY) + float(ScaleToScreenHeight(kGaugeDrop)) * m_screenScale));
}
