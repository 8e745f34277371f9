/*
 * Shows the account's characters in a grid, lets the player check some of them and sends the ids
 * of the checked ones. OnCreate asks the login mode for the record of each slot and fills the
 * previews, which OnDraw then paints without asking again. Mouse moves and OK fetch the records
 * anew through RecordOfSlot, so no record pointer is kept between calls. Clicks arrive as commands
 * in SendMsg, which keeps the count in m_checked up to date or starts the confirmation in OnOk.
 */
#include "login/sel_char_userver_wnd.h"

#include <algorithm>
#include <cstring>

#include "login/char_figure_overlay.h"
#include "login/login_messages.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/manager/ui_message_box.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kYesNo = 2, kYes = 150;
constexpr int kAskSend = 1211, kTooMany = 1212, kNoneChecked = 1217;
constexpr int kCellWidth = 81, kRowHeight = 149, kHitRowHeight = 135;
constexpr int kBalloonWidth = 140, kBalloonHeight = 200, kBalloonFont = 12;

} // namespace

namespace login {

// Slots run left to right, then down. Slot 7 of six columns is column 1, row 1: its box stands at
// (144, 226) and its figure at (149, 340).
UnifiedCell UnifiedCellOf(int slot, int columns) {
    const int col = slot % columns, row = slot / columns;
    return {col * kCellWidth + 63, row * kRowHeight + 77, col * kCellWidth + 68, row * kRowHeight + 191};
}

// Inverse of the grid for the mouse. The 27-pixel margins leave 486 of 540 pixels for six columns
// of 81, or 729 of 783 for nine. The point (120, 260) with six columns gives row 165 / 135 = 1 and
// column 93 / 81 = 1, so slot 7.
int UnifiedSlotAt(int x, int y, int windowWidth, int columns) {
    if (x < 27 || x > windowWidth - 27) return -1;
    // The gap between the two bands belongs to no slot; without this test the division below would
    // count it to a row.
    if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364))) return -1;
    return (y - 95) / kHitRowHeight * columns + (x - 27) / kCellWidth;
}

std::vector<uint8_t> BuildUnifiedChoice(uint32_t accountId, const std::vector<uint32_t>& charIds) {
    // Two bytes of packet id, four of account id, four of count and nine ids of four bytes make
    // 46. Places without an id stay zero.
    std::vector<uint8_t> p(46, 0);
    const auto put32 = [&p](size_t at, uint32_t v) {
        // Writes the low byte first, whatever the byte order of the machine.
        for (size_t i = 0; i < 4; ++i) p[at + i] = uint8_t(v >> (8 * i));
    };
    p[0] = 0x8c, p[1] = 0x02;
    // More ids than the packet has room for are cut off here, which keeps the writes below inside
    // the 46 bytes.
    const size_t n = std::min<size_t>(charIds.size(), UISelCharForUServerWnd::kMaxChecked);
    put32(2, accountId);
    put32(6, uint32_t(n));
    for (size_t i = 0; i < n; ++i) put32(10 + 4 * i, charIds[i]);
    return p;
}

std::vector<std::string> CharInfoLines(const CHARACTER_INFO& info, const std::string& jobName) {
    static constexpr const char* kStats[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
    // Labels and values alternate, and others rely on it: the balloon draws even entries on the
    // left and odd ones on the right, and UpdateInfoBalloon reads the name at index 1. The name's
    // length is bounded by its field, so it may lack a terminator.
    std::vector<std::string> lines = {
        "Name", std::string(info.name, strnlen(info.name, sizeof info.name)),
        "Job", jobName,
        "Lv. ", std::to_string(info.baseLevel),
        "EXP", std::to_string(info.baseExp),
        "HP", std::to_string(info.hp),
        "SP", std::to_string(info.sp),
    };
    for (size_t i = 0; i < 6; ++i) {
        lines.emplace_back(kStats[i]);
        lines.push_back(std::to_string(info.stats[i]));
    }
    return lines;
}

} // namespace login

void UICharInfoBalloonText::OnDraw() {
    ClearDC(kColorKey);
    int y = 6;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        TextOutWithShadow(i % 2 == 0 ? 6 : 50, y, line.c_str(), int(line.size()), m_textColor, m_shadowColor, 0,
                          m_fontHeight);
        // Only a value moves y on, so a label and its value share a line.
        if (i % 2 == 1) y += GetTextHeight(line.c_str(), int(line.size()), 0, m_fontHeight, false) + 4;
    }
}

UISelCharForUServerWnd::UISelCharForUServerWnd(login::ICharWindowNeighbours& neighbours)
    : m_charCount(std::clamp(int(g_session.m_charCount), 0, int(kSlots))),
      m_columns(g_session.m_charCount > 12 ? 9 : 6), m_n(neighbours) {
    // Each slot counts as empty until OnCreate finds a record for it; OnDraw skips the empty ones.
    for (int i = 0; i < m_charCount; ++i) m_empty[size_t(i)] = 1;
    m_createdAt = m_n.NowMs();
}

UISelCharForUServerWnd::~UISelCharForUServerWnd() {
    if (m_balloon && !GetWindowServices()) delete m_balloon;
}

CHARACTER_INFO* UISelCharForUServerWnd::RecordOfSlot(int slot) {
    // The mode answers with a pointer carried in the integer result. It can be null, and callers
    // check for that.
    return reinterpret_cast<CHARACTER_INFO*>(m_n.SendModeMsg(login_msg::kCharacterInSlot, slot));
}

void UISelCharForUServerWnd::OnCreate(int w, int h) {
    // The manager makes the window 540 wide; a long list needs nine columns.
    if (WidthFor(g_session.m_charCount) != w) {
        w = WidthFor(g_session.m_charCount);
        // Has to come before the OK button is placed, since that uses w: with 13 characters w
        // becomes 783 and the button stands at x 737.
        Resize(w, h);
        if (IWindowServices* services = GetWindowServices())
            Move((services->GetScreenWidth() - w) / 2, (services->GetScreenHeight() - h) / 2);
    }
    m_ok = AddPictureButton(*this, "btn_ok", kOkId, w - 46, h - 24);
    m_defaultId = kOkId;
    for (int i = 0; i < m_charCount; ++i) {
        auto* box = new UICheckBox;
        box->Create(10, 10);
        box->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp", "");
        // Boxes wait out of view; only one whose slot has a record is moved into the grid.
        box->Move(-100, -100);
        AddChild(box);
        m_boxes[size_t(i)] = box;
    }
    const int sex = g_session.GetSex();
    for (int i = 0; i < m_charCount; ++i) {
        CHARACTER_INFO* record = RecordOfSlot(i);
        if (!record) continue;
        // The record's own slot indexes the preview arrays, so it is held to 0..17. The box keeps
        // the index i instead, the one OnOk later uses to fetch the record.
        const int slot = std::clamp(int(record->slot), 0, kSlots - 1);
        const login::UnifiedCell cell = login::UnifiedCellOf(i, m_columns);
        m_boxes[size_t(i)]->Move(cell.boxX, cell.boxY);
        const login::UnifiedCell figure = login::UnifiedCellOf(slot, m_columns);
        FillCharPreview(m_previews[size_t(slot)], *record, sex, figure.figureX, figure.figureY);
        m_empty[size_t(slot)] = 0;
        m_accessory2[size_t(slot)] = int16_t(record->accessory2);
    }
}

void UISelCharForUServerWnd::OnDraw() {
    ClearDC(kColorKey);
    // Changes at the same count as the columns: 12 characters still use the six-column picture, 13
    // the other.
    const char* back = g_session.m_charCount < 13 ? QV_UI_FOLDER "login_interface\\selCharForIntergration.bmp"
                                                  : QV_UI_FOLDER "login_interface\\selCharForIntergration2.bmp";
    if (CBitmapRes* picture = UIPicture(back)) DrawBitmap(0, 0, picture, false);
    OverlayFigureCanvas canvas(*this, 1.0f, m_n);
    for (int k = 0; k < m_charCount; ++k) {
        if (m_empty[size_t(k)]) continue;
        const CharFigureStyle style{.sex = g_session.GetSex(), .startTime = m_createdAt,
                                    .accessory2Look = m_accessory2[size_t(k)]};
        DrawCharFigure(m_previews[size_t(k)], style, m_n.Figures(), canvas, m_anchor);
    }
}

CHARACTER_INFO* UISelCharForUServerWnd::CharacterAtPoint(int x, int y) {
    const int slot = login::UnifiedSlotAt(x, y, m_w, m_columns);
    return slot < 0 ? nullptr : RecordOfSlot(slot);
}

// Runs on each mouse move: makes the balloon if there is none, then either fills and places it or,
// with no character under the point, gives it up.
void UISelCharForUServerWnd::UpdateInfoBalloon(int x, int y, int colour) {
    IWindowServices* services = GetWindowServices();
    if (!m_balloon) {
        m_balloon = new UICharInfoBalloonText;
        m_balloon->Create(kBalloonWidth, kBalloonHeight);
        if (services) services->AddWindow(m_balloon);
    }
    // Keeps the balloon out of view until its new text, size and place are known.
    m_balloon->Move(-400, -400);
    m_balloonLines.clear();
    const CHARACTER_INFO* record = CharacterAtPoint(x, y);
    if (!record) {
        // A balloon handed to the manager is deleted through its queue, one without a manager
        // directly. The pointer is cleared in both cases, so the next move starts with a new one.
        if (services) services->QueueWindowDelete(m_balloon);
        else delete m_balloon;
        m_balloon = nullptr;
        return;
    }
    m_balloonLines = login::CharInfoLines(*record, g_session.GetJobName(record->job));
    const std::string& name = m_balloonLines[1];
    // Values start at x 50, so 60 more than the name's width leaves 10 pixels to its right. A name
    // 100 pixels wide gives 160; short names keep 140.
    const int width = std::max(kBalloonWidth, GetTextWidth(name.c_str(), int(name.size()), 0, kBalloonFont, false) + 60);
    m_balloon->Resize(width, kBalloonHeight);
    // Drops the top byte, so the -1 passed by OnMouseMove becomes white, 0xFFFFFF.
    m_balloon->m_textColor = uint32_t(colour) & 0xFFFFFF;
    m_balloon->m_shadowColor = 0;
    m_balloon->m_fontHeight = kBalloonFont;
    m_balloon->SetBackColor(0x88000000);
    m_balloon->m_lines = m_balloonLines;
    int sx = x + 20, sy = y;
    ClientToScreen(&sx, &sy);
    const int screenW = services ? services->GetScreenWidth() : 640, screenH = services ? services->GetScreenHeight() : 480;
    // The balloon may stand out by 3 pixels at each edge: 140 wide on a 640 screen, it starts at
    // 503 at most. The inner max keeps the upper bound from falling below -3, which std::clamp
    // does not allow.
    sx = std::clamp(sx, -3, std::max(-3, screenW - m_balloon->m_w + 3));
    sy = std::clamp(sy, -3, std::max(-3, screenH - m_balloon->m_h + 3));
    m_balloon->Move(sx, sy);
    m_balloon->Invalidate();
}

void UISelCharForUServerWnd::OnMouseMove(int x, int y) {
    UpdateInfoBalloon(x, y, -1);
    UIFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::OnCheckChanged(UIWindow* sender) {
    auto* box = static_cast<UICheckBox*>(sender);
    // Counts changes rather than boxes, so each change of a box must arrive here exactly once.
    m_checked += box->m_state ? 1 : -1;
    if (m_checked > kMaxChecked) {
        m_n.ErrorMsg(m_n.MsgStr(kTooMany), 0);
        box->SetCheck(0);  // tells the window again: the count goes back to nine
    }
}

void UISelCharForUServerWnd::OnOk() {
    if (m_n.ErrorMsg(m_n.MsgStr(kAskSend), kYesNo) != kYes) return;
    std::vector<uint32_t> ids;
    // Walks the boxes in slot order, so the ids go out in that order and not in the order of
    // checking.
    for (int i = 0; i < m_charCount && ids.size() < size_t(kMaxChecked); ++i) {
        if (!m_boxes[size_t(i)] || !m_boxes[size_t(i)]->m_state) continue;
        if (const CHARACTER_INFO* record = RecordOfSlot(i)) ids.push_back(record->charId);
    }
    // Nothing is sent and the window stays open for another try.
    if (ids.empty()) {
        m_n.ErrorMsg(m_n.MsgStr(kNoneChecked), 0);
        return;
    }
    m_n.SendPacket(login::BuildUnifiedChoice(uint32_t(g_session.m_aid), ids));
    // Queued, not deleted at once, because this runs inside the window's own message handler.
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
}

intptr_t UISelCharForUServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // A check command counts only from one of this window's boxes, which makes the cast in
    // OnCheckChanged valid. Unused entries of m_boxes are null, so a null sender has to be ruled
    // out before the search.
    if (a == kOkId) OnOk();
    else if (a == kCheckId && sender && std::find(m_boxes.begin(), m_boxes.end(), sender) != m_boxes.end())
        OnCheckChanged(sender);
    return 0;
}
