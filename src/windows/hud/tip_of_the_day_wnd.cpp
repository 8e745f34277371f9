/*
 * Shows one tip at a time, steps through the list in a ring and keeps the start-up setting.
 * OnCreate builds the controls and shows a randomly picked tip; after that, commands arrive in
 * SendMsg, which steps, saves or closes. Opening and stepping both go through TipCount, which
 * loads the list when needed, so an index is wrapped only against a known count. The window keeps
 * references to the manager and the tip list, so both must outlive it.
 */
#include "windows/hud/tip_of_the_day_wnd.h"

#include <cstdlib>
#include <string>

#include "files/formats/bitmap_res.h"
#include "platform/core/settings.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr int kTextTitle = 174, kTextHeading = 175, kTextShowTips = 176;
constexpr int kFontKind = 0, kFontHeight = 12;
constexpr int kFoldedHeight = 17;

} // namespace

namespace tip_of_the_day {

// With 5 tips, step 1 from index 4 gives 0 and step -1 from index 0 gives 4. A longer step carries
// no remainder past an end: it stops on the first or the last tip.
int Step(int index, int step, int count) {
    if (count <= 0) return 0;
    index += step;
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

bool SaveShowTips(int on) {
    g_showTipsAtStartup = on != 0 ? 1 : 0;
    return WriteShowTipsAtStartup(platform::ProcessSettings(), g_showTipsAtStartup);
}

} // namespace tip_of_the_day

UITipOfTheDayWnd::UITipOfTheDayWnd(UIWindowMgr& manager, CTipList& tips, std::function<int()> random)
    : m_mgr(manager), m_tips(tips), m_random(std::move(random)) {
    m_id = kWindowId;
}

void UITipOfTheDayWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_back", kCmdBack, 144, cy - 24);
    AddPictureButton(*this, "btn_next", kCmdNext, 189, cy - 24);
    UIBitmapButton* close = AddPictureButton(*this, "btn_close", kCmdClose, 234, cy - 24);
    close->SetToolTip("/tip");
    m_defaultId = kCmdBack;

    m_viewer = new UITextViewer;
    m_viewer->Create(cx - 20, cy - 55);
    m_viewer->Move(10, 22);
    m_viewer->m_bgColor = OpaqueColorChip(2, 2);
    AddChild(m_viewer);

    m_showAtStartup = g_showTipsAtStartup != 0 ? 1 : 0;
    m_showTipsBox = new UICheckBox;
    const char* label = MsgStr(kTextShowTips);
    m_showTipsBox->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp", label);
    m_showTipsBox->Create(GetTextWidth(label, 0, kFontKind, kFontHeight, false) + 12, 12);
    m_showTipsBox->Move(10, cy - 20);
    m_showTipsBox->m_state = m_showAtStartup;
    AddChild(m_showTipsBox);

    // Counting comes before GetTip because it may load the list. With no tips the viewer stays
    // empty, without even the heading.
    const int count = TipCount();
    if (count > 0) {
        const int pick = m_random ? m_random() : 0;
        // The sign is dropped before the remainder is taken, so the index lies between 0 and count
        // - 1: a pick of -7 among 5 tips gives 2.
        m_tipIndex = (pick < 0 ? -pick : pick) % count;
        ShowTip(m_tips.GetTip(m_tipIndex), false);
    }
}

int UITipOfTheDayWnd::TipCount() {
    if (!m_tips.IsLoaded()) m_tips.LoadTipOfTheDay();
    return int(m_tips.Count());
}

void UITipOfTheDayWnd::ShowTip(const Tip& tip, bool emptyFirst) {
    if (!m_viewer) return;
    // Lines are appended, so the previous tip has to be emptied out first; OnCreate passes false
    // because its viewer is new.
    if (emptyFirst) m_viewer->ResetContent();
    m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(MsgStr(kTextHeading)), kLineWidth);
    for (const std::string& line : tip)
        m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()), kLineWidth);
    Invalidate();
}

void UITipOfTheDayWnd::StepTip(int step) {
    const int count = TipCount();
    if (count == 0) return;
    m_tipIndex = tip_of_the_day::Step(m_tipIndex, step, count);
    ShowTip(m_tips.GetTip(m_tipIndex), true);
}

intptr_t UITipOfTheDayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgShowTip) {
        // Here a is a pointer to a Tip, and null is ignored. m_tipIndex is left alone, so the next
        // step continues from the window's own last tip.
        if (a) ShowTip(*reinterpret_cast<const Tip*>(a), true);
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kCmdClose: m_mgr.CloseWindowById(kWindowId); return 0;
    case kCmdShowTips:
        m_showAtStartup = b != 0 ? 1 : 0;
        tip_of_the_day::SaveShowTips(m_showAtStartup);
        return 0;
    case kCmdNext: StepTip(1); return 0;
    case kCmdBack: StepTip(-1); return 0;
    default: return 0;
    }
}

void UITipOfTheDayWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTextTitle));
    if (m_h == kFoldedHeight) return;
    // The side edges, every 8 pixels below the title bar.
    const int rows = (m_h - 38 + 7) / 8;
    // The row count is rounded up so that the edge covers the whole height: at a height of 280,
    // 242 pixels take 31 pieces rather than 30.
    if (CBitmapRes* left = UIPicture(QV_BASIC_INTERFACE "itemwin_left.bmp"))
        for (int i = 0; i < rows; ++i) DrawBitmap(0, 17 + 8 * i, left, false);
    if (CBitmapRes* right = UIPicture(QV_BASIC_INTERFACE "itemwin_right.bmp"))
        for (int i = 0; i < rows; ++i) DrawBitmap(m_w - right->m_width, 17 + 8 * i, right, false);
    // The body: cells of 32 pixels, filled round with the skin's colour.
    const uint32_t colour = OpaqueColorChip(2, 2);
    const int cellRows = (m_h - 38) / 32;
    FillBox(20, 17, (m_w - 60) % 32, m_h - 38, colour);
    // The strip left under the full cells: a height of 280 gives 7 cells and 18 more pixels,
    // starting at y 241.
    FillBox(20, 32 * cellRows + 17, m_w - 24, (m_h - 38) % 32, colour);
    for (int k = 0; k < cellRows; ++k) DrawItemWinMid(40, 17 + 32 * k);
    FillBox(72, 17, (m_w - 40) / 32 * 32 - 32, 32 * cellRows, colour);
    DrawButtonBar(2, m_w, 1);
}

void RegisterTipOfTheDayWnd(UIWindowMgr& manager, std::function<CTipList*()> tips) {
    RegisterWindowConstructor(UITipOfTheDayWnd::kWindowId, [&manager, tips = std::move(tips)](int) -> UIWindow* {
        // The window stores a reference to its list, so the empty stand-by list is static and
        // outlives the call that makes the window.
        static CTipList none;
        CTipList* list = tips ? tips() : nullptr;
        return new UITipOfTheDayWnd(manager, list ? *list : none, [] { return std::rand(); });
    });
}

void UnregisterTipOfTheDayWnd() { UnregisterWindowConstructor(UITipOfTheDayWnd::kWindowId); }
