/*
 * Draws the session's memorial dungeon record as a small status window and handles its buttons.
 * The record in g_session is the only source of what is shown: Lines turns it into placed texts,
 * OnDraw paints them, and UpdateState fits the OK button and the Enter key to the state. After the
 * record changes, kMsgRefresh must be sent so that the button and the picture follow. The window's
 * position is kept in two globals that outlive it.
 */
#include "navigation/memorial_dun_wnd.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kFontHeight = 12, kLineHeight = 17, kState3LineHeight = 15;
constexpr uint32_t kWhite = 0xFFFFFF, kBorder = 0x8E8E8E, kBlackStart = 0x000000;
constexpr int kNameRed = 65, kNameGreen = 105, kNameBlue = 225;
// Both coordinates lie outside the window, so a button parked here is out of sight without being
// destroyed.
constexpr int kHiddenAt = -100;
constexpr int kHeadingY = 30, kEntryOneLineY = 55, kEntryFirstLineBase = 40, kMissionY = 55, kMissionTimeY = 75;
constexpr int kState3TextY = 55, kState3SecondY = 70, kOkFromBottom = 30;
constexpr size_t kDateBytes = 128;

// Yields '^' and six hex digits, so 65, 105, 225 becomes "^4169E1". That is 7 characters, and with
// the end zero it fills the 8 byte buffer exactly; the masks keep each part to two digits.
std::string ColourCode(int r, int g, int b) {
    char code[8];
    std::snprintf(code, sizeof code, "^%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
    return code;
}

std::vector<std::string> Wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    UIWindow::WrapText(text.c_str(), lines, width);
    return lines;
}

} // namespace

// Zero in either limit means "no limit known" to Lines, which then leaves out the time text. Zero
// as the state is the queue state, not a separate "none" value. m_memorialFlag is not touched
// here.
void ResetMemorialDunInfo() {
    g_session.m_memorialName.clear();
    g_session.m_memorialPriority = 0;
    g_session.m_memorialDestroyTime = 0;
    g_session.m_memorialEnterLimit = 0;
    g_session.m_memorialState = 0;
}

UIMemorialDunWnd::UIMemorialDunWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = kWindowId; }

void UIMemorialDunWnd::OnCreate(int, int) {
    AddBaseButton();
    AddCloseButton("Alt+B");
    m_okButton = AddPictureButton(*this, "btn_ok", kOkId, kHiddenAt, kHiddenAt);
    UpdateState();
}

// Only state 3 offers OK, and there Enter presses it too. In the other states the button is parked
// and the default id cleared together, so Enter cannot trigger a button the player does not see.
void UIMemorialDunWnd::UpdateState() {
    if (g_session.m_memorialState == 3) {
        if (m_okButton) m_okButton->Move((m_w - m_okButton->m_w) / 2, m_h - kOkFromBottom);
        m_defaultId = kOkId;
        return;
    }
    if (m_okButton) m_okButton->Move(kHiddenAt, kHiddenAt);
    m_defaultId = kNoId;
}

void UIMemorialDunWnd::Remember() {
    g_memorialDunWndX = m_x;
    g_memorialDunWndY = m_y;
}

void UIMemorialDunWnd::Move(int x, int y) {
    if (IWindowServices* services = GetWindowServices()) {
        // The position jumps rather than being clamped: on a screen 800 wide a window 200 wide may
        // stand at x 600, but 601 sends it to 0.
        if (x > services->GetScreenWidth() - m_w) x = 0;
        if (y > services->GetScreenHeight() - m_h) y = kFallbackY;
    }
    UIFrameWnd::Move(x, y);
    // Runs after the base class has moved the window, since Remember reads m_x and m_y.
    Remember();
}

void UIMemorialDunWnd::MoveFromDragOrigin(int dx, int dy) {
    UIFrameWnd::MoveFromDragOrigin(dx, dy);
    Remember();
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    // Enter is turned into the default command, so it takes the same path as a click.
    case kMsgEnter: return SendMsg(this, kMsgCommand, m_defaultId);
    case kMsgCommand:
        if (a == kOkId) {
            if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        } else if (a == kCloseId) {
            // Hiding keeps the window and the record. In state 2, the running mission, it also
            // clears m_memorialFlag, the record's "wanted" mark.
            SetShow(false);
            if (g_session.m_memorialState == 2) g_session.m_memorialFlag = 0;
        } else if (a == kAskId) {
            // Asked only in the waiting and ready states; the command is the state.
            const int32_t state = g_session.m_memorialState;
            if (state != 0 && state != 1) return 0;
            // The id goes low byte first, CF 02, followed by the state. The three remaining bytes
            // are zero, which makes the state a 32-bit little-endian number, as only 0 or 1 gets
            // this far.
            uint8_t packet[kAskBytes] = {uint8_t(kAskPacket & 0xFF), uint8_t(kAskPacket >> 8), uint8_t(state)};
            if (IWindowMgrInputNeighbours* input = m_mgr.Input()) input->SendPacket(packet, kAskBytes);
        }
        return 0;
    case kMsgRefresh:
        UpdateState();
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The three heading texts have consecutive ids, so state 2 uses 1339. The name is put in brackets
// and coloured, and the closing "^000000" returns to black for the rest of the heading and the
// lines after it.
std::string UIMemorialDunWnd::Heading(int state, const std::string& name) {
    if (state < 0 || state > 2) return {};
    const std::string coloured = ColourCode(kNameRed, kNameGreen, kNameBlue) + "[" + name + "]" + ColourCode(0, 0, 0);
    return text::CheckedFormat(MsgStr(kHeadingMsg + state), {coloured});
}

std::string UIMemorialDunWnd::LocalTimeText(uint32_t seconds) {
    const std::time_t when = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    char text[kDateBytes] = {};
    // strftime gives 0 when the result does not fit in the buffer, whose content is then
    // unspecified, so an empty text is returned instead.
    if (std::strftime(text, sizeof text, MsgStr(kDateMsg), &local) == 0) return {};
    return text;
}

// Computes places from the window's current size without drawing anything. A state outside 0 to 3
// gives an empty list.
std::vector<UIMemorialDunWnd::Line> UIMemorialDunWnd::Lines() {
    std::vector<Line> lines;
    const int w = m_w, h = m_h;
    if (h <= kTitleHeight) return lines;  // rolled up to the title bar
    auto centred = [&](std::string text, int y) {
        // The width has to be measured before the text is moved into the list. The colour-aware
        // measure is needed because the texts may hold '^' codes, which take no room on screen.
        const int width = GetColorTextWidth(text.c_str(), int(text.size()), 0, kFontHeight, false);
        lines.push_back({std::move(text), (w - width) / 2, y});
    };
    const int state = g_session.m_memorialState;
    if (state >= 0 && state <= 2) centred(Heading(state, g_session.m_memorialName), kHeadingY);
    if (state == 0) {
        centred(text::CheckedFormat(MsgStr(kQueueMsg), {int(g_session.m_memorialPriority)}), (h - 17) / 2);
    } else if (state == 1 && g_session.m_memorialEnterLimit != 0) {
        const std::string notice =
            text::CheckedFormat(MsgStr(kEntryMsg), {LocalTimeText(g_session.m_memorialEnterLimit)});
        std::vector<std::string> wrapped = Wrapped(notice, w - 20);
        if (wrapped.size() == 1) {
            centred(std::move(wrapped.front()), kEntryOneLineY);
        } else {
            // Centres the block of lines in the space left by the fixed parts. At height 150, two
            // lines give (150 - 34 - 72) / 2 + 40 = 62, so they stand at y 62 and 79.
            const int first = ((h - int(wrapped.size()) * kLineHeight - 72) >> 1) + kEntryFirstLineBase;
            for (size_t i = 0; i < wrapped.size(); ++i)
                lines.push_back({std::move(wrapped[i]), 10, first + int(i) * kLineHeight});
        }
    } else if (state == 2 && g_session.m_memorialDestroyTime != 0) {
        lines.push_back({MsgStr(kMissionMsg), 10, kMissionY});
        // The time is red, and the closing code leaves the running colour white. That is harmless
        // only while this stays the last line, because OnDraw carries the colour on to the next
        // text.
        centred("^ff0000" + LocalTimeText(g_session.m_memorialDestroyTime) + "^ffffff", kMissionTimeY);
    } else if (state == 3) {
        const int xs[] = {5, 10}, ys[] = {kState3TextY, kState3SecondY};
        for (int part = 0; part < 2; ++part) {
            std::vector<std::string> wrapped = Wrapped(MsgStr(kState3Msg + part), w - 20);
            for (size_t i = 0; i < wrapped.size(); ++i)
                lines.push_back({std::move(wrapped[i]), xs[part], ys[part] + int(i) * kState3LineHeight});
        }
    }
    return lines;
}

void UIMemorialDunWnd::OnDraw() {
    const int w = m_w, h = m_h;
    DrawTitleBar(true, MsgStr(kTitleMsg));
    if (h <= kTitleHeight) return;  // rolled up to the title bar
    // The white body stops two rows short of the bottom and the next two rows are each narrower,
    // leaving the corners uncovered. At height 150 the main fill covers rows 17 to 147.
    FillBox(0, 17, w, h - 19, kWhite);
    FillBox(1, h - 2, w - 2, 1, kWhite);
    FillBox(2, h - 1, w - 4, 1, kWhite);
    // The colour runs on from one text to the next, black at first (the
    // heading ends in black, so the mission caption is black).
    uint32_t colour = kBlackStart;
    for (const Line& line : Lines())
        TextOutWithColorCodes(line.x, line.y, line.text.c_str(), int(line.text.size()), &colour, 0, kFontHeight);
    // A box with cut corners.
    FillBox(2, 0, w - 4, 1, kBorder);
    FillBox(2, h - 1, w - 4, 1, kBorder);
    FillBox(0, 2, 1, h - 4, kBorder);
    FillBox(w - 1, 2, 1, h - 4, kBorder);
    // Four single pixels join the shortened border lines diagonally at the corners.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{1, h - 2}, std::pair{w - 2, 1}, std::pair{w - 2, h - 2}})
        FillBox(x, y, 1, 1, kBorder);
}

void RegisterMemorialDunWnd(UIWindowMgr& mgr) {
    // The constructor keeps a reference to mgr, so mgr must outlive the registration, or
    // UnregisterMemorialDunWnd must be called first.
    RegisterWindowConstructor(UIMemorialDunWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIMemorialDunWnd(mgr); });
}

void UnregisterMemorialDunWnd() { UnregisterWindowConstructor(UIMemorialDunWnd::kWindowId); }
