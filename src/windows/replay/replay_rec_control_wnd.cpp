/*
 * Switches one window between four sets of controls: idle, recording, options and name entry.
 * Button commands arrive in SendMsg, set m_mode and call Layout, which hides everything and shows
 * what that mode needs. Starting and stopping are asked of the current game mode by message; the
 * time shown is worked out from the replay manager's start time when message 116 comes in. Option
 * changes run through OnBoxChanged, which keeps the boxes, m_options and the manager in step. The
 * window's place is held in a record that message 34 hands in and SaveLayout writes back.
 */
#include "windows/replay/replay_rec_control_wnd.h"

#include <cstdio>
#include <string>

#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/replay/replay_controls.h"

using namespace replay_rec;

namespace {

constexpr int kTitleText = 1971, kNoNameText = 1972, kSaveDataTitle = 1973, kRecOptionTitle = 1974;
constexpr int kStartTip = 1977, kStopTip = 1978, kStartWithNameTip = 1979, kOpenOptionsTip = 1980,
              kCloseOptionsTip = 1981, kCloseTip = 1982;
constexpr int kBarHeight = 34, kOptionsHeight = 200;
constexpr uint32_t kHundredHoursS = 100 * 3600;
constexpr char kChecked[] = QV_UI_FOLDER "checkbox_1.bmp";
constexpr char kUnchecked[] = QV_UI_FOLDER "checkbox_0.bmp";
// "메시지".
constexpr char kBoxTitle[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
// The position in this table is the option's index, the same one that m_options, kOptionPlaces and
// the replay manager use. Moving an entry would put its label on another option's box.
constexpr const char* kOptionLabels[kOptionBoxes] = {"Basicinfo", "Equip", "Item",     "Skill", "Guild",
                                                      "Party",     "Chatting", "Shortcut", "",      "ALL"};
constexpr const char* kFileLabels[] = {"User Defined File Name", "Repeated File Check"};
// Option box places in the options view; boxes 4 and 8 stay hidden.
constexpr struct {
    int x, y;
} kOptionPlaces[kOptionBoxes] = {{17, 63},  {17, 81}, {17, 99}, {17, 117}, {0, 0},
                                 {104, 81}, {104, 99}, {104, 117}, {0, 0}, {104, 63}};

// 0x00RRGGBB as the drawing routines take it (0xAABBGGRR, opaque).
constexpr uint32_t Colour(uint32_t rgb) {
    // Swaps the red and blue bytes and fills the top one: 0xF5B899 becomes 0xFF99B8F5.
    return 0xFF000000 | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

IWindowServices* Services() { return GetWindowServices(); }

uint32_t NowMs() {
    IWindowServices* services = Services();
    return services ? services->NowMs() : 0;
}

std::string Picture(const std::string& name) { return std::string(replay_wnd::kFolder) + name; }

// Hides the button as it is made; Layout shows the ones its mode needs. The button comes back
// under its own type, so that the result fits the typed members.
template <class Button>
Button* Tipped(Button* button, int tip) {
    button->SetToolTip(MsgStr(tip));
    button->SetShow(false);
    return button;
}

} // namespace

namespace replay_rec {

// 3725000 ms gives "001:02:05". Three digits are the least for the hours, not the most: a 32-bit
// count of milliseconds reaches 1193 hours, which still fits the buffer.
std::string RecordTimeText(uint32_t elapsedMs) {
    const uint32_t s = elapsedMs / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%03u:%02u:%02u", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace replay_rec

// The mode has to be set before OnCreate, whose closing Layout call picks the controls from it; a
// window made during a recording thus opens with the stop button.
UIReplayRECControlWnd::UIReplayRECControlWnd(int mode) : m_mode(mode) { m_id = 198; }

void UIReplayRECControlWnd::OnCreate(int, int) {
    m_startButton = Tipped(AddReplayButton<UIReplayButton>(*this, Picture("btn_start_"), kStartButton, 0, 0), kStartTip);
    m_stopButton = Tipped(AddReplayButton<UIReplayButton>(*this, Picture("btn_stop_"), kStopButton, 0, 0), kStopTip);
    m_startWithNameButton = Tipped(
        AddReplayButton<UIBitmapButton>(*this, Picture("btn_start_"), kStartWithNameButton, 0, 0), kStartWithNameTip);
    m_optionsButton =
        Tipped(AddReplayButton<UIBitmapButton>(*this, Picture("btn_save_"), kOptionsButton, 0, 0), kOpenOptionsTip);
    m_closeOptionsButton = Tipped(
        AddReplayButton<UIBitmapButton>(*this, Picture("btn_setup_"), kCloseOptionsButton, 0, 0), kCloseOptionsTip);
    m_closeButton =
        Tipped(AddReplayButton<UIBitmapButton>(*this, Picture("btn_close_"), kCloseButton, 0, 0), kCloseTip);
    for (size_t i = 0; i < m_marks.size(); ++i) {
        auto* mark = new UIStaticBitmap;
        // The picture names count from 1, so m_marks[0] shows replay_recrun_1.bmp.
        mark->SetBitmap((std::string(QV_UI_FOLDER) + Picture("replay_recrun_" + std::to_string(i + 1) + ".bmp")).c_str());
        // A mark whose picture gave no size is made 20 by 20.
        mark->Create(mark->m_w > 0 ? mark->m_w : 20, mark->m_h > 0 ? mark->m_h : 20);
        mark->SetShow(false);
        AddChild(mark);
        m_marks[i] = mark;
    }
    const auto text = [this](int w, const char* shown) {
        auto* t = new UIStaticText;
        t->Create(w, 12);
        t->SetTextColor(255, 255, 255);
        t->SetText(shown);
        t->SetShow(false);
        AddChild(t);
        return t;
    };
    m_timeText = text(50, "000:00:00");
    m_titleText = text(80, MsgStr(kTitleText));
    const CReplayMgr& replay = CReplayMgr::Instance();
    for (int i = 0; i < kOptionBoxes; ++i) {
        auto* box = new UICheckBox;
        box->SetBitmapsAndLabel(kChecked, kUnchecked, kOptionLabels[i]);
        box->Create(70, 12);
        // Box and byte start from the manager's own setting, because a change to one option later
        // sends the whole set back.
        m_options[size_t(i)] = replay.Option(i) ? 1 : 0;
        box->m_state = m_options[size_t(i)];
        box->SetShow(false);
        AddChild(box);
        m_optionBoxes[size_t(i)] = box;
    }
    const CReplayFileList& files = CReplayFileList::Instance();
    m_fileValues = {files.UserDefinedName() ? 1 : 0, files.RepeatedFileCheck() ? 1 : 0};
    for (size_t i = 0; i < m_fileBoxes.size(); ++i) {
        auto* box = new UICheckBox;
        box->SetBitmapsAndLabel(kChecked, kUnchecked, kFileLabels[i]);
        box->Create(150, 12);
        box->m_state = m_fileValues[i];
        box->SetShow(false);
        AddChild(box);
        m_fileBoxes[i] = box;
    }
    m_nameEdit = new UIEditCtrl;
    m_nameEdit->Create(151, 18);
    m_nameEdit->SetMaxLength(80);
    m_nameEdit->SetBackColor(232, 232, 232);
    m_nameEdit->SetShow(false);
    AddChild(m_nameEdit);
    // Comes last, since it places children that must exist by now.
    Layout();
}

void UIReplayRECControlWnd::HideAll() {
    for (UIWindow* child : m_children) child->SetShow(false);
}

// Shows the controls of the current mode, so m_mode has to be set before the call. Hiding every
// child first means that a mode need not know what the one before it showed; a control that is not
// placed below stays hidden.
void UIReplayRECControlWnd::Layout() {
    HideAll();
    const auto place = [](UIWindow* w, int x, int y) {
        w->Move(x, y);
        w->SetShow(true);
    };
    Resize(m_w, m_mode == kOptions ? kOptionsHeight : kBarHeight);
    switch (m_mode) {
    case kIdle:
    case kRecording:
        // Starts the 200 ms wait of ShowRecordTime afresh.
        if (m_mode == kRecording) m_lastTimeUpdate = NowMs();
        place(m_marks[0], 6, 5);
        place(m_timeText, 32, 12);
        place(m_mode == kIdle ? m_startButton : m_stopButton, 110, 5);
        place(m_optionsButton, 136, 5);
        place(m_closeButton, 162, 5);
        break;
    case kOptions:
        place(m_marks[4], 6, 5);
        place(m_titleText, 42, 12);
        place(m_closeOptionsButton, 162, 5);
        for (int i = 0; i < kOptionBoxes; ++i)
            if (i != 4 && i != 8) place(m_optionBoxes[size_t(i)], kOptionPlaces[i].x, kOptionPlaces[i].y);
        place(m_fileBoxes[0], 17, 160);
        place(m_fileBoxes[1], 17, 178);
        break;
    case kNameEntry:
        place(m_startWithNameButton, 162, 5);
        place(m_nameEdit, 7, 8);
        // Typing is to land in the edit at once; StartWithName gives the focus up again when the
        // name is accepted.
        if (IWindowServices* services = Services()) services->SetFocusWindow(m_nameEdit);
        break;
    default: break;
    }
    SendMsg(this, kMsgRedraw);
}

void UIReplayRECControlWnd::OnDraw() {
    FillBox(0, 0, m_w, kBarHeight, Colour(0xF5B899));
    const uint32_t frames[] = {0x945A63, 0xF7C6AD, 0xFFFFFF, 0xAD7B84};
    // Four frames, each one pixel further in: the last starts at 3, 3 and is 28 high within the
    // bar's 34.
    for (int i = 0; i < 4; ++i) DrawBox(i, i, m_w - 2 * i, kBarHeight - 2 * i, Colour(frames[i]));
    if (m_mode != kOptions) return;
    // The view below the bar runs from 34 to 200, with white panels from 38 to 133 and from 138 to
    // 195.
    FillBox(0, kBarHeight, m_w, m_h - kBarHeight, Colour(0xDEDEDE));
    FillBox(4, 38, m_w - 8, 95, Colour(0xFFFFFF));
    FillBox(4, 138, m_w - 8, 57, Colour(0xFFFFFF));
    TextOutWithOutline(10, 42, MsgStr(kSaveDataTitle), 0, Colour(0x7F3C00), Colour(0xFFFFFF), 0, 12, false);
    TextOutWithOutline(10, 142, MsgStr(kRecOptionTitle), 0, Colour(0x7F3C00), Colour(0xFFFFFF), 0, 12, false);
}

// The mark turns once a second; the time shown moves on at most five
// times a second, and leaves the window from the hundredth hour on.
void UIReplayRECControlWnd::ShowRecordTime() {
    const uint32_t now = NowMs();
    // At 1600 ms, 600 are left of the second, so the mark with index 2 is shown. The fifth mark
    // belongs to the options view and is left alone.
    const size_t shown = now % 1000 / 250;
    for (size_t i = 0; i < 4; ++i) m_marks[i]->SetShow(i == shown);
    m_marks[shown]->Move(6, 5);
    // The subtraction is unsigned, so the wait still comes out right when the millisecond clock
    // wraps past zero.
    if (now - m_lastTimeUpdate < 200) return;
    m_lastTimeUpdate = now;
    const uint32_t elapsed = now - CReplayMgr::Instance().StartTime();
    m_timeText->SetText(RecordTimeText(elapsed).c_str());
    // In hour 100 the text goes to y 47, which lies below the 34-high bar of the recording layout.
    if (elapsed / 1000 / 3600 == kHundredHoursS / 3600) m_timeText->Move(124, 47);
    Invalidate();
}

// Changes a box and its byte together. Writing m_state directly raises no command, so OnBoxChanged
// is not entered again; the manager learns of the change when OnBoxChanged sends the whole set.
void UIReplayRECControlWnd::SetBox(int index, int state) {
    m_optionBoxes[size_t(index)]->m_state = state;
    m_optionBoxes[size_t(index)]->Invalidate();
    m_options[size_t(index)] = uint8_t(state);
}

void UIReplayRECControlWnd::OnBoxChanged(UIWindow* sender, int state) {
    // The two file boxes go straight to the file list and leave the recording options untouched.
    for (size_t i = 0; i < m_fileBoxes.size(); ++i) {
        if (sender != m_fileBoxes[i]) continue;
        m_fileValues[i] = state;
        CReplayFileList& files = CReplayFileList::Instance();
        if (i == kUserDefinedName) files.SetUserDefinedName(state != 0);
        else files.SetRepeatedFileCheck(state != 0);
        return;
    }
    int index = -1;
    for (int i = 0; i < kOptionBoxes; ++i)
        if (sender == m_optionBoxes[size_t(i)]) index = i;
    if (index < 0) return;
    if (index == kAllOption) {
        // Turning ALL on sets options 0 to 8, the hidden boxes 4 and 8 included; turning it off
        // changes nothing but itself.
        if (state == 1)
            for (int i = 0; i < kAllOption; ++i) SetBox(i, 1);
    } else if (index == kBasicInfoOption) {
        // The other options hold only together with the basic info, so turning that off clears 1
        // to 9, ALL among them.
        if (state == 0)
            for (int i = 1; i < kOptionBoxes; ++i) SetBox(i, 0);
    } else if (state == 1 && m_options[kBasicInfoOption] == 0) {
        // Turning on Skill, index 3, while Basicinfo is off turns Basicinfo on as well.
        SetBox(kBasicInfoOption, 1);
    } else if (state == 0 && m_options[kAllOption] != 0) {
        // With one option off, ALL no longer holds; the remaining options keep their state.
        SetBox(kAllOption, 0);
    }
    // The pressed box's own byte is stored here, after the linked ones are settled, and the
    // manager then gets the ten bytes in one call.
    m_options[size_t(index)] = uint8_t(state);
    CReplayMgr::Instance().SetOptions(m_options.data(), m_options.size());
    Invalidate();
}

// A typed name starts the recording only as it is: an empty one is asked
// for again, and one the file-name cleaner would change (or that holds
// "..") is refused with the same text, the edit staying open.
void UIReplayRECControlWnd::StartWithName() {
    IWindowServices* services = Services();
    const std::string typed = m_nameEdit->GetText();
    CReplayFileList& files = CReplayFileList::Instance();
    // An empty name ends the test before the file list is asked. The list's answer has to equal
    // the typed text, so a name altered on the way is not used.
    const bool usable = !typed.empty() && files.SetTypedName(typed) == typed;
    if (!usable) {
        // The refused name was already handed to the file list, so it is replaced by an empty one.
        if (!typed.empty()) files.SetTypedName("");
        if (services) services->ShowMessageBox(MsgStr(kNoNameText), kBoxTitle, 280, 120);
        return;
    }
    if (services) {
        // The focus leaves the edit before Layout hides it.
        services->SetFocusWindow(nullptr);
        m_nameEdit->SetText("");
        services->SendModeMsg(kModeStartRecording, 0, 0);
    }
    // A manager still idle means that the recording did not start: the name entry stays open, its
    // edit emptied.
    if (CReplayMgr::Instance().GetState() == CReplayState::kIdle) return;
    m_mode = kRecording;
    Layout();
}

void UIReplayRECControlWnd::SaveLayout() {
    // The record is null until message 34 has brought one; then there is nowhere to save to.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIReplayRECControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    IWindowServices* services = Services();
    switch (message) {
    case kMsgCommand:
        switch (a) {
        // The check boxes keep their class's default id, so the sender tells them apart; b is the
        // new state.
        case UICheckBox::kDefaultId: OnBoxChanged(sender, int(b)); return 0;
        case kStartButton:
            // When a typed name is wanted, the press just opens the name entry, and StartWithName
            // asks for the recording later.
            if (CReplayFileList::Instance().UserDefinedName()) {
                m_mode = kNameEntry;
            } else {
                m_mode = kRecording;
                if (services) services->SendModeMsg(kModeStartRecording, 0, 0);
            }
            Layout();
            return 0;
        case kStopButton:
            m_mode = kIdle;
            Layout();
            if (services) services->SendModeMsg(kModeStopRecording, 0, 0);
            return 0;
        case kStartWithNameButton: StartWithName(); return 0;
        case kOptionsButton:
        case kCloseOptionsButton:
            m_mode = a == kOptionsButton ? kOptions : kIdle;
            Layout();
            return 0;
        case kCloseButton:
            m_mode = kIdle;
            g_windowMgr.CloseWindowById(m_id);
            return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgLayout: {
        // The pointer in a is kept, not copied: SaveLayout writes through it later, so the record
        // must live as long as this window may save.
        m_layoutRecord = reinterpret_cast<REPLAYRECCONTROLWNDINFO*>(a);
        if (!m_layoutRecord) return 0;
        // A record that is not valid for this screen is reset in place before its position is
        // used. Only x and y are applied; the height is set by Layout.
        if (!m_layoutRecord->IsValid(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight))
            m_layoutRecord->SetDefault(g_windowMgr.m_screenWidth, g_windowMgr.m_screenHeight);
        Move(m_layoutRecord->x, m_layoutRecord->y);
        return 0;
    }
    // A map change closes the window while it records: its layout record
    // keeps the place it comes back to on the next map.
    case kMsgKeepPlace: SaveLayout(); return 0;
    case kMsgRedraw: Invalidate(); return 0;
    case kMsgRecordTime: ShowRecordTime(); return 0;
    // Both messages are taken and dropped here, so they do not reach the frame.
    case 123:
    case 214: return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
