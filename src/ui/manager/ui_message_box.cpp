// The message boxes: set-up, count-down, answers and drawing.
#include "ui/manager/ui_message_box.h"

#include <cstring>

#include "render/text/language_values.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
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

// The text area: this far from the box's left edge (or the picture's right
// one), its top and its right edge; the box's height less this is its own.
constexpr int kTextMargin = 10, kTextTop = 22, kTextHeightLeft = 55;
// The viewer's background, the same chip as the body box around it.
constexpr int kTextChipColumn = 2, kTextChipRow = 2;

// The box that answers by itself: its size, text area and gauge.
constexpr int kAutoreturnWidth = 280, kAutoreturnHeight = 120;
constexpr int kAutoreturnTextWidth = 260, kAutoreturnTextHeight = 48, kAutoreturnWrapBytes = 38;
constexpr int kGaugeX = 20, kGaugeRise = 50, kGaugeWidth = 240, kGaugeHeight = 15;
constexpr int kGaugeBackChipColumn = 18, kGaugeBarChipColumn = 22, kGaugeChipRow = 2;

// The box's place: right of and below the middle of a 640 x 480 screen.
void PlaceBox(UIWindow& box, const UIWindowMgr& manager) {
    box.Move((manager.m_screenWidth - 640) / 2 + 185, (manager.m_screenHeight - 480) / 2 + 180);
}

// Wrap width in bytes of a box's text: the width over 7.5, truncated.
int WrapBytesOfWidth(int width) { return width * 2 / 15; }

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

// The boxes the client opens itself carry the Korean word for "message" as
// their caption. In a client of another code page those bytes would show as
// unrelated letters: there the caption reads "Message".
constexpr char kKoreanMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
constexpr int kKoreanCodePage = 949;

std::string ShownCaption(const char* title) {
    if (!title) return {};
    if (g_codePage != kKoreanCodePage && std::strcmp(title, kKoreanMessageCaption) == 0) return "Message";
    return title;
}

int CountdownSeconds(uint32_t timeoutMs) { return static_cast<int>(timeoutMs / 1000 + (timeoutMs % 1000 ? 1 : 0)); }

// --- UIMessageBox ---

void UIMessageBox::Setup(const char* text, int kind, int flag, int timeoutMs, const char* title, int width,
                         int height, int modal, const char* picture) {
    m_title = ShownCaption(title);
    m_textFormat = m_text = text ? text : "";
    m_modal = modal;
    StartCountdown(timeoutMs);

    Create(width, height);
    PlaceBox(*this, m_manager);

    int textLeft = kTextMargin;
    if (picture && *picture) {
        auto* bitmap = new UIStaticBitmap;
        bitmap->SetBitmap(picture);
        bitmap->Create(bitmap->m_w, bitmap->m_h);
        bitmap->Move(kTextMargin, kTextTop);
        AddChild(bitmap);
        textLeft = kTextMargin + bitmap->m_w + kTextMargin;
    }
    AddTextViewer(textLeft, kTextTop, width - textLeft - kTextMargin, height - kTextHeightLeft,
                  WrapBytesOfWidth(width));
    AddKindButtons(*this, kind);
    KindAnswers(kind, flag, m_defaultId, m_cancelId);
}

void UIMessageBox::AddTextViewer(int x, int y, int width, int height, int wrapBytes) {
    m_textViewer = new UITextViewer;
    m_textViewer->CreateAt(x, y, width, height, 0);
    m_textViewer->m_bgColor = OpaqueColorChip(kTextChipColumn, kTextChipRow);
    AddChild(m_textViewer);
    m_wrapBytes = wrapBytes;
    ShowText(m_text);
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

void UIMessageBox::ShowText(const std::string& text) {
    if (!m_textViewer) return;
    m_textViewer->ResetContent();
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), m_wrapBytes);
    Invalidate();
}

std::vector<std::string> UIMessageBox::ShownLines() const {
    return m_textViewer ? m_textViewer->m_items : std::vector<std::string>{};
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
        // A waiting box's answer goes into a recorded replay: the box keeps
        // the id every window has before it is opened by id, and a played
        // replay gives the command back to the last box under that id.
        if (m_modal) RecordReplayMsg(a, b, c, d);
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
    Create(kAutoreturnWidth, kAutoreturnHeight);
    PlaceBox(*this, m_manager);
    AddTextViewer(kTextMargin, kTextTop, kAutoreturnTextWidth, kAutoreturnTextHeight, kAutoreturnWrapBytes);

    m_progressBar = new UIBarGraph2;
    m_progressBar->Create(kGaugeWidth, kGaugeHeight);
    m_progressBar->Move(kGaugeX, m_h - kGaugeRise);
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kGaugeBackChipColumn, kGaugeChipRow, red, green, blue);
    m_progressBar->m_backRed = red, m_progressBar->m_backGreen = green, m_progressBar->m_backBlue = blue;
    GetSkinMgr().GetColorChip(kGaugeBarChipColumn, kGaugeChipRow, red, green, blue);
    m_progressBar->m_red = red, m_progressBar->m_green = green, m_progressBar->m_blue = blue;
    m_progressBar->SetPercent(0);
    AddChild(m_progressBar);

    AddPictureButton(*this, kCancelPicture, UIWindowMgr::kAnswerCancel, kAutoreturnButtonX, kAutoreturnButtonY);
    m_defaultId = UIWindowMgr::kAnswerCancel;
    m_cancelId = 0;
}

void UIMessageBoxAutoreturn::OnProcess() {
    if (m_counting && m_endTime != m_startTime) {
        const uint32_t elapsed = Now() - m_startTime;
        const uint32_t total = m_endTime - m_startTime;
        m_percent = elapsed >= total ? 100 : static_cast<int>(uint64_t{elapsed} * 100 / total);
        if (m_progressBar && m_progressBar->GetPercent() != static_cast<float>(m_percent))
            m_progressBar->SetPercent(static_cast<float>(m_percent));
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
