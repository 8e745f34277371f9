/*
 * Keeps two scroll bars and two checkboxes in step with the sound manager. OnCreate and Refresh
 * read its state into the controls; SendMsg hands bar moves to MoveBar and checkbox clicks to
 * OnCommand, which write straight back through Sound(), so there is no apply step. The music and
 * the effect controls send the same messages, and the sender pointer tells them apart. The layout
 * record arrives by message, is kept as a pointer and is written again in SaveLayout.
 */
#include "windows/hud/option_wnd.h"

#include <algorithm>

#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace option_wnd {

// The clamp makes steps near an end shorter: 125 moved by 10 gives 127, and 5 moved by -10 gives
// 0.
int MoveVolume(int volume, int change) { return std::clamp(volume + change, 0, kMaxVolume); }

} // namespace option_wnd

namespace {

using namespace option_wnd;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr int kTitleHeight = 17;
constexpr int kMsgTitle = 1485, kMsgMusicLabel = 1495, kMsgEffectLabel = 1496;
constexpr char kChecked[] = QV_UI_FOLDER "checkbox_1.bmp";
constexpr char kUnchecked[] = QV_UI_FOLDER "checkbox_0.bmp";

ISoundOptionNeighbours& Sound() { return shell::Need<ISoundOptionNeighbours>(); }

UIScrollBar* VolumeBar(UIWindow& parent, int y, int width, int volume) {
    auto* bar = new UIScrollBar;
    bar->CreateAt(58, y, UIScrollBar::kHorizontal, width - 101);
    // Positions run from 0 to 127, so the bar's position is the volume itself and needs no
    // scaling.
    bar->SetRange(kMaxVolume, 1, kMaxVolume + 1);
    bar->SetPos(volume);
    parent.AddChild(bar);
    return bar;
}

// Both boxes keep the default checkbox id, so OnCommand has to compare the sender with the stored
// pointers.
UICheckBox* OnCheck(UIWindow& parent, int x, int y, bool on) {
    auto* box = new UICheckBox;
    box->SetBitmapsAndLabel(kChecked, kUnchecked, "on");
    box->Create(26, 12);
    box->Move(x, y);
    box->m_state = on ? 1 : 0;
    parent.AddChild(box);
    return box;
}

} // namespace

UIOptionWnd::UIOptionWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIOptionWnd::OnCreate(int, int) {
    AddBaseButton();
    AddCloseButton("Alt+O");
    m_orgHeight = m_h;
    ISoundOptionNeighbours& sound = Sound();
    // The clamp keeps a value from outside within the bar's range before it becomes a position.
    m_bgmVolume = std::clamp(sound.MusicVolume(), 0, kMaxVolume);
    m_effectVolume = std::clamp(sound.EffectVolume(), 0, kMaxVolume);
    m_bgmVolumeBar = VolumeBar(*this, 21, m_w, m_bgmVolume);
    m_effectVolumeBar = VolumeBar(*this, 40, m_w, m_effectVolume);
    m_bgmOnCheck = OnCheck(*this, m_w - 43, 22, sound.MusicOn());
    m_effectOnCheck = OnCheck(*this, m_w - 43, 41, sound.EffectsOn());
}

// --- Messages ---

intptr_t UIOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(sender, int(a), int(b)); return 0;
    // The bar messages return the change really made, which is smaller than the one asked for at
    // either end.
    case UIScrollBar::kMsgLineH: return MoveBar(sender, int(a));
    case UIScrollBar::kMsgPageUpH: return MoveBar(sender, -kTrackStep);
    case UIScrollBar::kMsgPageDownH: return MoveBar(sender, kTrackStep);
    case kMsgLayout: TakeLayout(reinterpret_cast<OPTIONWNDINFO*>(a)); return 0;
    case kMsgRefresh: Refresh(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIOptionWnd::OnCommand(UIWindow* sender, int id, int state) {
    if (id == UIButton::kCloseButtonId) {
        m_mgr.CloseWindowById(kWindowId);
        return;
    }
    if (id != UICheckBox::kDefaultId) return;
    if (sender == m_effectOnCheck) {
        Sound().SetEffectsOn(state != 0);
    } else if (sender == m_bgmOnCheck) {
        Sound().SetMusicOn(state != 0);
        // Sent after the switch is stored, so that a mode reading it while handling the message
        // finds the new state. The effects switch needs no such message.
        if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(kModeMusicSwitched, 0, 0);
    } else {
        // A checkbox that is neither of the two leaves early, without redrawing the command list.
        return;
    }
    if (UIWindow* commands = m_mgr.FindWindowById(kCommandListWnd)) commands->Invalidate();
}

int UIOptionWnd::MoveBar(UIWindow* sender, int change) {
    const bool music = sender == m_bgmVolumeBar;
    if (!music && sender != m_effectVolumeBar) return 0;
    // A reference, so the assignment below changes the member itself.
    int& volume = music ? m_bgmVolume : m_effectVolume;
    const int before = volume;
    volume = MoveVolume(volume, change);
    UIScrollBar* bar = music ? m_bgmVolumeBar : m_effectVolumeBar;
    bar->SetPos(volume);
    bar->Invalidate();
    Invalidate();
    if (music) Sound().SetMusicVolume(volume);
    else Sound().SetEffectVolume(volume);
    // With a volume of 5 and a track step of -10 the volume becomes 0 and the answer is -5.
    return volume - before;
}

// Pulls the state in after a change made elsewhere and writes nothing back. The null checks let
// the message arrive before OnCreate has made the controls.
void UIOptionWnd::Refresh() {
    ISoundOptionNeighbours& sound = Sound();
    m_bgmVolume = std::clamp(sound.MusicVolume(), 0, kMaxVolume);
    m_effectVolume = std::clamp(sound.EffectVolume(), 0, kMaxVolume);
    if (m_bgmVolumeBar) m_bgmVolumeBar->SetPos(m_bgmVolume);
    if (m_effectVolumeBar) m_effectVolumeBar->SetPos(m_effectVolume);
    if (m_bgmOnCheck) m_bgmOnCheck->m_state = sound.MusicOn() ? 1 : 0;
    if (m_effectOnCheck) m_effectOnCheck->m_state = sound.EffectsOn() ? 1 : 0;
    InvalidateAll();
}

// --- Layout ---

void UIOptionWnd::TakeLayout(OPTIONWNDINFO* record) {
    // The record is not copied: it must stay alive until the last SaveLayout. A null record is
    // accepted and turns saving off.
    m_layoutInfo = record;
    if (!record) return;
    if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
        record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
    // Just the position is taken from the record; the window keeps the size it was created with.
    Move(record->x, record->y);
}

void UIOptionWnd::SaveLayout() {
    if (!m_layoutInfo) return;
    m_layoutInfo->Set(m_x, m_y, m_w, m_h);
    m_layoutInfo->orgHeight = m_orgHeight;
}

// --- Mouse and drawing ---

void UIOptionWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIOptionWnd::OnDraw() {
    DrawTitleBar(false, "");
    DrawBodyBox(kTitleHeight);
    const char* title = MsgStr(kMsgTitle);
    // The white copy, one pixel right and down, goes first so that the black text lies over it as
    // a highlight.
    TextOutWithColor(17, 4, title, 0, 0, 12, kWhite, false);
    TextOutWithColor(16, 3, title, 0, 0, 12, kBlack, false);
    TextOutWithColor(18, 20, MsgStr(kMsgMusicLabel), 0, 0, 12, kBlack, false);
    TextOutWithColor(18, 40, MsgStr(kMsgEffectLabel), 0, 0, 12, kBlack, false);
}

void RegisterOptionWnd() {
    // The id passed in is ignored, as this class serves a single window.
    RegisterWindowConstructor(UIOptionWnd::kWindowId, [](int) -> UIWindow* { return new UIOptionWnd(g_windowMgr); });
}

void UnregisterOptionWnd() { UnregisterWindowConstructor(UIOptionWnd::kWindowId); }
