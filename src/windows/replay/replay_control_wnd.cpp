/*
 * Builds and runs the player panel of a replay. A button press arrives as command 6 in SendMsg,
 * which passes a request on to the game mode; play, pause and the speed steps are not carried out
 * here. FillTexts takes the texts from the replay manager and the session, once on creation and
 * again on each refresh message. The play and pause buttons lie on one spot, and m_startShown
 * tells which of them is visible. OnCreate must have run before a refresh arrives, since FillTexts
 * uses the texts unchecked.
 */
#include "windows/replay/replay_control_wnd.h"

#include <cstring>

#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"
#include "windows/replay/replay_controls.h"

using namespace replay_control;

namespace {

// The speeds count from index 1, so the first one has id 1956; 1955 itself is the format of the
// elapsed time and no speed's text.
constexpr int kElapsedText = 1955, kFirstSpeedText = 1955, kUnknownSpeedText = 1963;
constexpr int kHotKeyList = 1, kPlayPauseKey = 39, kSpeedUpKey = 40, kSpeedDownKey = 41;
constexpr int kButtonRow = 89, kPlayX = 5;

void ToGame(int message) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, 0, 0);
}

std::string HotKeyText(int index) {
    HOTKEY_INFO key;
    g_session.GetHotKey(key, kHotKeyList, index);
    return key.firstText;
}

std::string Picture(const char* name) { return std::string(replay_wnd::kFolder) + name; }

} // namespace

namespace replay_control {

// An index of 0 or less gives the unknown text, so a speed can't land on id 1955. Index 3, for
// example, gives 1958.
int SpeedTextId(float speed) {
    const int index = replay_speed::Index(speed);
    return index > 0 ? kFirstSpeedText + index : kUnknownSpeedText;
}

// Works in whole seconds, with a negative time taken as 0. A clock of 3725000 ms is 3725 s and
// gives 1, 2 and 5; the hours are not wrapped at a day.
std::string ElapsedText(int32_t clockMs, int32_t playTimeMs) {
    const int clock = clockMs > 0 ? clockMs / 1000 : 0, total = playTimeMs > 0 ? playTimeMs / 1000 : 0;
    return text::CheckedFormat(MsgStr(kElapsedText), {clock / 3600, clock / 60 % 60, clock % 60, total / 3600,
                                                      total / 60 % 60, total % 60});
}

} // namespace replay_control

void UIReplayControlWnd::OnCreate(int, int) {
    AddReplayButton<UIReplayButton>(*this, Picture("replay_stop_"), kStopButton, 101, kButtonRow);
    AddReplayButton<UIReplayButton>(*this, Picture("replay_end_"), kEndButton, 149, kButtonRow);
    auto* up = AddReplayButton<UIReplayButton>(*this, Picture("replay_speedadd_"), kSpeedUpButton, 53, kButtonRow);
    auto* down = AddReplayButton<UIReplayButton>(*this, Picture("replay_speedmin_"), kSpeedDownButton, 53, 111);
    m_startButton = AddReplayButton<UIReplayButton>(*this, Picture("replay_start_"), kStartButton, kPlayX, kButtonRow);
    m_pauseButton = AddReplayButton<UIReplayButton>(*this, Picture("replay_pause_"), kPauseButton, kPlayX, kButtonRow);
    m_pauseButton->SetShow(false);
    m_startShown = true;
    CReplayMgr& replay = CReplayMgr::Instance();
    m_progress = new UIBarGraph4;
    m_progress->Create(188, 11);
    m_progress->Move(5, 72);
    // The bar is given the addresses of the clock and the play time, not their values, so both
    // must stay where they are while the bar uses them.
    m_progress->SetValuePtrs(&replay.m_playClock, &replay.Header().playTimeMs);
    m_progress->m_noLowWarning = true;
    AddChild(m_progress);
    // The third text has no row: its 0 marks it to be hidden, and FillTexts writes just the texts
    // 0, 1 and 3.
    const int rows[] = {26, 40, 0, 54};
    for (size_t i = 0; i < m_texts.size(); ++i) {
        auto* text = new UIStaticText;
        text->Create(188, 14);
        text->Move(8, rows[i]);
        text->SetTextColor(100, 100, 200);
        if (rows[i] == 0) text->SetShow(false);
        AddChild(text);
        m_texts[i] = text;
    }
    const std::string playTip = HotKeyText(kPlayPauseKey);
    m_startButton->SetToolTip(playTip.c_str());
    m_pauseButton->SetToolTip(playTip.c_str());
    up->SetToolTip(HotKeyText(kSpeedUpKey).c_str());
    down->SetToolTip(HotKeyText(kSpeedDownKey).c_str());
    FillTexts();
}

void UIReplayControlWnd::OnDraw() {
    if (CBitmapRes* base = UIPicture((std::string(QV_UI_FOLDER) + Picture("replay_base.bmp")).c_str()))
        DrawBitmap(0, 0, base, false);
}

const std::string& UIReplayControlWnd::Text(int i) const {
    static const std::string kNone;
    return i >= 0 && i < int(m_texts.size()) && m_texts[size_t(i)] ? m_texts[size_t(i)]->GetText() : kNone;
}

void UIReplayControlWnd::FillTexts() {
    const CReplayMgr& replay = CReplayMgr::Instance();
    m_texts[0]->SetText(ElapsedText(replay.m_playClock, replay.Header().playTimeMs).c_str());
    m_texts[1]->SetText(MsgStr(SpeedTextId(replay.GetSpeed())));
    // The length is capped at the array's size, so a map name that fills the array without a
    // closing zero is not read past its end.
    const std::string map(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    m_texts[3]->SetText(text::CheckedFormat("Location: %s ( %d , %d )", {map, g_session.m_playerX, g_session.m_playerY})
                            .c_str());
    if (m_progress) m_progress->Invalidate();
    Invalidate();
}

void UIReplayControlWnd::SwapPlayPause() {
    if (!m_startButton || !m_pauseButton) return;
    // m_startShown still names the button seen before the swap here, and flips once both are set.
    UIReplayButton* shown = m_startShown ? m_pauseButton : m_startButton;
    UIReplayButton* hidden = m_startShown ? m_startButton : m_pauseButton;
    shown->Move(kPlayX, kButtonRow);
    shown->SetShow(true);
    hidden->SetShow(false);
    m_startShown = !m_startShown;
    Invalidate();
}

intptr_t UIReplayControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case replay_wnd::kMsgCommand:
        switch (a) {
        case kStartButton: ToGame(kModePlay); return 0;
        case kPauseButton: ToGame(kModePause); return 0;
        case kStopButton:
            CReplayMgr::Instance().SetSpeed(1.0f);
            ToGame(kModeStop);
            return 0;
        case kEndButton:
            // The window is closed first; what follows uses no member of it, just the game mode
            // and the replay manager.
            g_windowMgr.CloseWindowById(m_id);
            ToGame(kModeEnd);
            CReplayMgr::Instance().SetSpeed(1.0f);
            return 0;
        case kSpeedUpButton:
        case kSpeedDownButton:
            ToGame(a == kSpeedUpButton ? kModeSpeedUp : kModeSpeedDown);
            // Comes after the mode's message, so that the speed text is read once the mode has had
            // the request.
            SendMsg(this, kMsgRefresh);
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case replay_wnd::kMsgSwapPlayPause: SwapPlayPause(); return 0;
    case kMsgRefresh: FillTexts(); return 0;
    case kMsgNothing: return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
