/*
 * Shows the introduction page and moves its shortcut button up and down. Setup builds the
 * controls, joins the story messages and fills m_offsets, the table of heights for the movement.
 * OnProcess then steps through that table by the clock, and a press of the button reaches SendMsg,
 * which asks the parent window to change tabs.
 */
#include "windows/quest/quest_intro_page.h"

#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kLabelWidth = 120, kLabelHeight = 15, kLabelX = 450, kLabelY = 340;
constexpr int kViewerX = 47, kViewerY = 190, kViewerWidth = 295, kViewerHeight = 150, kViewerWidthCode = 50;
constexpr int kBobHeight = 10;

uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

} // namespace

std::string UIQuestFildMain::StoryText() {
    std::string story;
    // The ids are used without gaps and both ends count, so 2482 to 2487 gives six messages joined
    // with no separator.
    for (int id = kFirstStoryMsg; id <= kLastStoryMsg; ++id) story += MsgStr(id);
    return story;
}

void UIQuestFildMain::Setup(int w, int h) {
    Create(w, h);
    m_background = QV_UI_FOLDER "questitem\\main_sample_title.bmp";

    m_shortcut = new UIBitmapButton;
    const std::string picture = std::string(QV_UI_FOLDER) + "questitem\\" + "shortcut_1" + ".bmp";
    for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
        m_shortcut->SetBitmapName(picture.c_str(), kind);
    m_shortcut->Create(m_shortcut->m_bitmapWidth, m_shortcut->m_bitmapHeight);
    m_shortcut->Move(kButtonX, kButtonY);
    m_shortcut->m_id = kCmdShortcut;
    AddChild(m_shortcut);

    m_label = new UIStaticText;
    m_label->Create(kLabelWidth, kLabelHeight);
    m_label->SetFont(0, 12);
    m_label->SetText(MsgStr(kShortcutMsg), true);
    m_label->Move(kLabelX, kLabelY);
    AddChild(m_label);

    m_viewer = new UITextViewer;
    m_viewer->CreateAt(kViewerX, kViewerY, kViewerWidth, kViewerHeight, 1);
    AddChild(m_viewer);
    m_story = StoryText();
    m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(m_story.c_str()), kViewerWidthCode);

    // The two loops give 21 entries, up from 0 to 10 and back to 0. The top comes once, but the 0
    // at the end meets the 0 at the start, so the button rests there for two steps.
    for (int i = 0; i <= kBobHeight; ++i) m_offsets.push_back(i);
    for (int i = kBobHeight - 1; i >= 0; --i) m_offsets.push_back(i);
    m_lastStepMs = NowMs();
}

void UIQuestFildMain::OnProcess() {
    const uint32_t now = NowMs();
    // The unsigned subtraction stays right when the millisecond counter wraps past its maximum.
    // The check for an empty table also guards the modulo below against a zero divisor.
    if (now - m_lastStepMs <= m_stepMs || m_offsets.empty()) return;
    m_lastStepMs = now;
    // y grows downwards, so subtracting the offset lifts the button, from 300 up to 290.
    if (m_shortcut) m_shortcut->Move(kButtonX, kButtonY - m_offsets[m_nextOffset]);
    m_nextOffset = (m_nextOffset + 1) % m_offsets.size();
    Invalidate();
}

void UIQuestFildMain::OnDraw() {
    IWindowServices* services = GetWindowServices();
    DrawBitmap(0, 0, services ? services->GetUIBitmap(m_background.c_str()) : nullptr, true);
}

intptr_t UIQuestFildMain::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Commands end here with 0, whether or not they came from the shortcut; other messages go on
    // to the base class.
    if (message != kMsgCommand) return UIWindow::SendMsg(sender, message, a, b, c, d);
    if (a == kCmdShortcut && m_parent) m_parent->SendMsg(this, kMsgTab, kShortcutTab);
    return 0;
}
