// The message boxes: set-up, count-down, answers and drawing.
#include "ui/manager/ui_message_box.h"

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kTitleBarHeight = 17;

uint32_t Now() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

// The buttons sit this far above the box's bottom edge; the rightmost one
// this far left of its right edge, the one before it further left.
constexpr int kButtonRise = 24, kLastButtonLeft = 46, kFirstButtonLeft = 91;
constexpr const char* kOkPicture = "btn_ok";
constexpr const char* kCancelPicture = "btn_cancel";
constexpr int kAutoreturnButtonX = 234, kAutoreturnButtonY = 96;

// The Enter and Esc answers of a box kind; 436 presses no button.
void KindAnswers(int kind, int flag, int& enter, int& esc) {
    switch (kind) {
    case 0: enter = UIWindowMgr::kAnswerOk, esc = UIWindow::kNoId; break;
    case 2: enter = flag ? UIWindowMgr::kAnswerYes : UIWindowMgr::kAnswerNo, esc = UIWindowMgr::kAnswerNo; break;
    default: enter = UIWindowMgr::kAnswerCancel, esc = UIWindow::kNoId; break;
    }
}

// The buttons of a box kind at the box's bottom right.
void AddKindButtons(UIWindow& box, int kind) {
    const int y = box.m_h - kButtonRise;
    const int last = box.m_w - kLastButtonLeft, first = box.m_w - kFirstButtonLeft;
    switch (kind) {
    case 0: AddPictureButton(box, kOkPicture, UIWindowMgr::kAnswerOk, last, y); break;
    case 2:
        AddPictureButton(box, kOkPicture, UIWindowMgr::kAnswerYes, first, y);
        AddPictureButton(box, kCancelPicture, UIWindowMgr::kAnswerNo, last, y);
        break;
    case 4: AddPictureButton(box, kCancelPicture, UIWindowMgr::kAnswerCancel, last, y); break;
    default: break;
    }
}

} // namespace

UIBitmapButton* AddPictureButton(UIWindow& parent, const char* name, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    const std::string base = std::string(QV_UI_FOLDER) + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

std::string FormatCountdown(const std::string& format, int seconds) {
    std::string out;
    bool numberDone = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && !numberDone) {
                out += std::to_string(seconds);
                numberDone = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

int CountdownSeconds(uint32_t timeoutMs) { return static_cast<int>(timeoutMs / 1000 + (timeoutMs % 1000 ? 1 : 0)); }

// --- UIMessageBox ---

void UIMessageBox::Setup(const char* text, int kind, int flag, int timeoutMs, const char* title, int width,
                         int height, int modal, const char* picture) {
    m_title = title ? title : "";
    m_textFormat = m_text = text ? text : "";
    m_modal = modal;
    StartCountdown(timeoutMs);

    Create(width, height);
    const int screenW = m_manager.m_screenWidth, screenH = m_manager.m_screenHeight;
    Move((screenW - 640) / 2 + 185, (screenH - 480) / 2 + 180);

    m_textLeft = 10;
    if (picture && *picture) {
        auto* bitmap = new UIStaticBitmap;
        bitmap->SetBitmap(picture);
        bitmap->Create(bitmap->m_w, bitmap->m_h);
        bitmap->Move(10, 22);
        AddChild(bitmap);
        m_textLeft = 10 + bitmap->m_w + 10;
    }
    m_textWidth = width - m_textLeft - 10;
    m_textHeight = height - 55;
    ShowText(m_text);
    AddKindButtons(*this, kind);
    KindAnswers(kind, flag, m_defaultId, m_cancelId);
}

void UIMessageBox::StartCountdown(int timeoutMs) {
    m_startTime = Now();
    m_endTime = m_startTime + static_cast<uint32_t>(timeoutMs > 0 ? timeoutMs : 0);
    m_secondsLeft = CountdownSeconds(m_endTime - m_startTime);
    m_counting = timeoutMs > 0 ? 1 : 0;
    if (m_counting) m_text = FormatCountdown(m_textFormat, m_secondsLeft);
}

bool UIMessageBox::StepCountdown() {
    if (!m_counting) return false;
    const uint32_t now = Now();
    // Tick counts wrap: compare by subtraction.
    if (static_cast<int32_t>(now - m_endTime) >= 0) {
        m_counting = 0;
        return true;
    }
    const int seconds = CountdownSeconds(m_endTime - now);
    if (seconds != m_secondsLeft) {
        m_secondsLeft = seconds;
        m_text = FormatCountdown(m_textFormat, seconds);
        ShowText(m_text);
    }
    return false;
}

void UIMessageBox::OnProcess() {
    if (StepCountdown()) m_manager.m_modalResult = UIWindowMgr::kAnswerYes;
}

// The lines are black, like a text viewer's, on the body box filled with the
// skin's colour chip (2, 2): text in the chip's own colour would not show.
void UIMessageBox::ShowText(const std::string& text) {
    for (UIWindow* line : m_lines) DeleteChild(line);
    m_lines.clear();
    std::vector<std::string> wrapped;
    WrapText(text.c_str(), wrapped, m_textWidth > 0 ? m_textWidth : 1);
    int y = m_textTop;
    for (const std::string& shown : wrapped) {
        if (y + kLineHeight > m_textTop + m_textHeight && !m_lines.empty()) break;
        auto* label = new UIStaticText;
        label->Create(m_textWidth, kLineHeight);
        label->Move(m_textLeft, y);
        label->SetText(shown.c_str());
        AddChild(label);
        m_lines.push_back(label);
        y += kLineHeight;
    }
    Invalidate();
}

std::vector<std::string> UIMessageBox::ShownLines() const {
    std::vector<std::string> lines;
    for (UIWindow* line : m_lines) lines.push_back(static_cast<UIStaticText*>(line)->GetText());
    return lines;
}

void UIMessageBox::Answer(int buttonId) {
    if (m_modal) {
        m_manager.m_modalResult = buttonId;
        return;
    }
    if (buttonId == UIWindowMgr::kAnswerOk || buttonId == UIWindowMgr::kAnswerYes ||
        buttonId == UIWindowMgr::kAnswerNo)
        m_manager.QueueWindowDelete(this);
}

intptr_t UIMessageBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        Answer(static_cast<int>(a));
        return 0;
    case kMsgReplaceText:
        m_text = a ? reinterpret_cast<const char*>(a) : "";
        ShowText(m_text);
        return 0;
    case kMsgReplaceFormat:
        m_textFormat = a ? reinterpret_cast<const char*>(a) : "";
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMessageBox::OnDraw() {
    ClearDC(kColorKey);
    DrawTitleBar(false, m_title.c_str());
    DrawBodyBox(kTitleBarHeight);
}

// --- UIMessageBoxAutoreturn ---

void UIMessageBoxAutoreturn::Setup(const char* text, int timeoutMs) {
    m_textFormat = m_text = text ? text : "";
    m_modal = 1;
    StartCountdown(timeoutMs);
    Create(280, 120);
    Move((m_manager.m_screenWidth - 640) / 2 + 185, (m_manager.m_screenHeight - 480) / 2 + 180);
    m_textLeft = 10;
    m_textWidth = 260;
    m_textHeight = 48;
    ShowText(m_text);
    AddPictureButton(*this, kCancelPicture, UIWindowMgr::kAnswerCancel, kAutoreturnButtonX, kAutoreturnButtonY);
    m_defaultId = UIWindowMgr::kAnswerCancel;
    m_cancelId = 0;
}

void UIMessageBoxAutoreturn::OnProcess() {
    if (m_counting && m_endTime != m_startTime) {
        const uint32_t elapsed = Now() - m_startTime;
        const uint32_t total = m_endTime - m_startTime;
        m_percent = elapsed >= total ? 100 : static_cast<int>(uint64_t{elapsed} * 100 / total);
    }
    UIMessageBox::OnProcess();
}

void UIMessageBoxAutoreturn::OnDraw() {
    ClearDC(kColorKey);
    IWindowServices* services = GetWindowServices();
    CBitmapRes* picture = services ? services->GetUIBitmap(kPicture) : nullptr;
    if (picture)
        DrawBitmap(0, 0, picture, true);
    else
        DrawBodyBox(0);
}
