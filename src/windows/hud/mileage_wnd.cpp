/*
 * Shows a points total and a countdown over a background picture. A state message reaches
 * TakeState, which sets the members and mirrors them in the session's words; OnProcess then runs
 * the clock down between messages, and OnDraw paints from the members. The first state message
 * also sizes and places the window, once. A click sends the claim packet.
 */
#include "windows/hud/mileage_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kTooltipMsg = 2619;
constexpr int kFontHeight = 12, kClockY = 15, kPointsFromRight = 9, kPointsFromBottom = 16;
constexpr int kTop = 12, kGapToCashButton = 10, kFromRightWithoutButton = 340;
constexpr int kBalloonX = 10, kBalloonY = -20;
// The session copy's words.
enum Word { kShown = 0, kPoints = 1, kElapsed = 2, kStyle = 3 };

std::string PicturePath(int style) {
    char name[64];
    std::snprintf(name, sizeof name, "mileage_bg%d.bmp", style);
    return std::string(QV_BASIC_INTERFACE) + name;
}

} // namespace

UIMileageWnd::UIMileageWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = kWindowId; }

void UIMileageWnd::OnCreate(int, int) {
    m_tooltip = text::CheckedFormat(MsgStr(kTooltipMsg), {kMostPoints});
}

// The flag is set before the picture is looked up, so a missing picture is not tried again and
// later state messages leave the window where it is. The size comes from the style 1 picture,
// whatever style is drawn.
void UIMileageWnd::FitToPicture() {
    if (m_placed) return;
    m_placed = true;
    CBitmapRes* picture = UIPicture(PicturePath(1).c_str());
    if (!picture || picture->m_width <= 0 || picture->m_height <= 0) return;  // 150 x 70 where the table puts it
    Resize(picture->m_width, picture->m_height);
    const UIWindow* cashButton = m_mgr.FindWindowById(window_ids::kCashShopButtonWnd);
    // With the cash button at x 700 and a picture 150 wide, the window goes to 700 - 150 - 10 =
    // 540. Without the button, a screen 1024 wide gives 1024 - 150 - 340 = 534.
    const int x = cashButton ? cashButton->m_x - picture->m_width - kGapToCashButton
                             : m_mgr.m_screenWidth - picture->m_width - kFromRightWithoutButton;
    Move(x, kTop);
}

void UIMileageWnd::TakeState(bool show, int points, int elapsed, int style) {
    int32_t* words = g_session.m_mileageWords;
    words[kShown] = show ? 1 : 0;
    FitToPicture();
    SetShow(show);
    // A message that hides the window changes only the shown word; points, style and time keep
    // their last values.
    if (show) {
        m_points = points;
        words[kPoints] = points;
        m_bgStyle = style;
        words[kStyle] = style;
        m_remainSec = std::clamp(kHourSeconds - elapsed, 0, kHourSeconds);
        // Derived from the clamped remainder, so the session never holds more than an hour or less
        // than zero.
        words[kElapsed] = kHourSeconds - m_remainSec;
        // The countdown starts from the moment the message arrives, so time spent hidden is not
        // taken off again.
        if (IWindowServices* services = GetWindowServices()) m_lastTick = services->NowMs();
    }
    Invalidate();
}

intptr_t UIMileageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgState) {
        // Elapsed seconds come as a 32-bit word; past an hour is an hour.
        const int64_t elapsed = std::clamp<int64_t>(int64_t(uint32_t(c)), 0, kHourSeconds);
        TakeState(a != 0, int(int32_t(b)), int(elapsed), int(d));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIMileageWnd::OnProcess() {
    // The clock stands still while the window is hidden, when the points are at their most and
    // once it has reached zero.
    if (!IsShow() || m_points >= kMostPoints || m_remainSec == 0) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const uint32_t now = services->NowMs();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x400 is 1280.
    const uint32_t ms = now - m_lastTick;
    if (ms < 1000) return;
    m_remainSec = std::max(0, m_remainSec - int(ms / 1000));
    // Carries the part second over to the next call. After 2350 ms two seconds come off and the
    // tick is set 350 ms back; setting it to now would make the clock run slow.
    m_lastTick = now - ms % 1000;
    g_session.m_mileageWords[kElapsed] = kHourSeconds - m_remainSec;
    Invalidate();
}

// Dashes stand in for the time once the points are at their most, as OnProcess no longer counts
// then. Otherwise 125 seconds left reads "02 : 05".
std::string UIMileageWnd::ClockText() const {
    if (m_points >= kMostPoints) return "-- : --";
    char text[16];
    std::snprintf(text, sizeof text, "%02d : %02d", m_remainSec / 60, m_remainSec % 60);
    return text;
}

void UIMileageWnd::OnDraw() {
    ClearDC(kColourKey);
    if (CBitmapRes* picture = UIPicture(PicturePath(m_bgStyle).c_str())) DrawBitmap(0, 0, picture, true);
    const std::string clock = ClockText();
    const int width = GetTextWidth(clock.c_str(), 0, 0, kFontHeight, false);
    TextOutWithOutline((m_w - width) / 2, kClockY, clock.c_str(), 0, kWhite, kBlack, 0, kFontHeight, false);
    const std::string points = std::to_string(m_points);
    // The width is measured first so that the number ends 9 pixels from the right edge however
    // many digits it has.
    const int pointsWidth = GetTextWidth(points.c_str(), 0, 0, kFontHeight, false);
    TextOutWithOutline(m_w - kPointsFromRight - pointsWidth, m_h - kPointsFromBottom, points.c_str(), 0, kWhite,
                       kBlack, 0, kFontHeight, false);
}

void UIMileageWnd::OnMouseHover(int, int) {
    if (m_tooltip.empty()) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    int x = kBalloonX, y = kBalloonY;
    // The balloon takes screen coordinates, so the offset from the window's corner is converted
    // first; y -20 puts it above the window.
    ClientToScreen(&x, &y);
    services->ShowHelpBalloon(m_tooltip.c_str(), x, y, kWhite);
}

void UIMileageWnd::OnLBtnUp(int, int) {
    // The packet id goes in low byte first, and the initialiser zeroes all the bytes after it.
    uint8_t packet[kClaimBytes] = {uint8_t(kClaimPacket & 0xFF), uint8_t(kClaimPacket >> 8)};
    // Copies at most kServiceNameBytes - 1 characters, so the name keeps a closing zero from the
    // initialiser. kClaimBytes must leave room for the whole name field after the two id bytes.
    std::strncpy(reinterpret_cast<char*>(packet + 2), kMileageServiceName, kServiceNameBytes - 1);
    if (IWindowMgrInputNeighbours* input = m_mgr.Input()) input->SendPacket(packet, kClaimBytes);
}

void RegisterMileageWnd(UIWindowMgr& mgr) {
    // Holds mgr by reference, so the manager must outlive the registration.
    RegisterWindowConstructor(UIMileageWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UIMileageWnd(mgr); });
}

void UnregisterMileageWnd() { UnregisterWindowConstructor(UIMileageWnd::kWindowId); }
