/*
 * Chat text lives in two layers: the unwrapped history (m_srcTexts, m_srcColors, m_srcRaw) and the
 * wrapped lines on show (m_items, m_lineColors, m_lineRaw), where entries with the same index
 * belong together. AddText wraps a text and sends its pieces through AddDisplayLine to
 * AddShownLine; AddLine stores a text in the history, and Rewrap rebuilds the shown lines from
 * there. The derived boxes reuse the same line store, bar setup and DrawLines with other bars,
 * backgrounds and mouse handling.
 */
#include "ui/controls/ui_chat_his_box.h"

#include <algorithm>
#include <cstring>

#include "platform/core/fs.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kShadow = kOpaque;  // black
constexpr int kFontKind = 0;
constexpr int kTextLeft = 2, kTextTop = 3;
constexpr int kBarRoom = 16;  // the wrap width leaves this much for the bar
constexpr int kMemberBarRoom = 15;
constexpr int kBalloonLeft = -4;
constexpr uint32_t kBalloonOwnColour = 0xFFFFFFFFu;
constexpr uint32_t kSelectedFill = UIListBox::Rgb(50, 200, 200);  // the member list's selected line

// Keeps the newer half of the entries (size / 2 of them), oldest first.
template <typename T>
void KeepNewerHalf(std::vector<T>& entries) {
    // The count rounds down: 240 entries keep 120, 5 keep 2, and a single entry is dropped as
    // well.
    const size_t keep = entries.size() / 2;
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(keep));
}

} // namespace

// --- UIChatHisBox ---

UIChatHisBox::UIChatHisBox() {
    m_lineHeight = kHisLineHeight;
    for (auto* v : {&m_items, &m_lineRaw, &m_srcTexts, &m_srcRaw}) v->reserve(kMaxLines);
    m_lineColors.reserve(kMaxLines);
    m_srcColors.reserve(kMaxLines);
}

// The caller's last argument is ignored and 1 is passed on in its place.
void UIChatHisBox::CreateAt(int x, int y, int cx, int cy, int) { UIListBox::CreateAt(x, y, cx, cy, 1); }

// The vertical bar takes the full height and the horizontal one stops `offset` short of the right
// edge, so the two do not overlap in the corner. Both pointers must be non-null, as they are used
// at once.
void UIChatHisBox::AttachBars(UIScrollBar* vertical, UIScrollBar* horizontal, int offset, int cx, int cy) {
    m_vertBar = vertical;
    m_vertBar->CreateAt(cx - offset, 0, UIScrollBar::kVertical, cy);
    AddChild(m_vertBar);
    m_horzBar = horizontal;
    m_horzBar->CreateAt(0, cy - offset, UIScrollBar::kHorizontal, cx - offset);
    AddChild(m_horzBar);
}

void UIChatHisBox::OnCreate(int cx, int cy) { AttachBars(new UIScrollBar2, new UIScrollBar2, kBarOffset, cx, cy); }

int UIChatHisBox::BottomLine() const { return GetItemCount() + m_horzBarOn - Visible(); }

void UIChatHisBox::Resize(int cx, int cy) {
    UIListBox::Resize(cx, cy);
    // A box with its bar on jumps to the last line at each resize, even if the view was scrolled
    // up before.
    m_firstLine = m_vertBarOn ? BottomLine() : 0;
    if (!m_vertBar) return;
    m_vertBar->SetPos(m_firstLine);
    m_vertBar->Move(cx - kBarOffset, 0);
    if (m_vertBarOn) m_vertBar->Invalidate();
}

void UIChatHisBox::SetShow(bool show) {
    m_show = show ? 1 : 0;
    if (show) Invalidate();
}

void UIChatHisBox::ResetContent() {
    UIListBox::ResetContent();
    // Colours and extra texts are matched to lines by index, so they must be emptied along with
    // the base's items, or new lines would take over old colours.
    m_lineColors.clear();
    m_lineRaw.clear();
}

// --- Shown lines and the history ---

void UIChatHisBox::TrimHalf() {
    KeepNewerHalf(m_items);
    KeepNewerHalf(m_lineColors);
    KeepNewerHalf(m_lineRaw);
    // A view scrolled up past the new end would show nothing.
    m_firstLine = std::clamp(m_firstLine, 0, std::max(BottomLine(), 0));
    UpdateScrollBar();
}

void UIChatHisBox::AddShownLine(const char* text, uint32_t colour, const char* extra, bool keepExtra, bool follow) {
    // This must be read before the trim and the new line, since both move BottomLine. A view
    // without a bar counts as being at the bottom, so it follows the line that first makes the bar
    // appear.
    const bool atBottom = !m_vertBarOn || m_firstLine == BottomLine();
    if (GetItemCount() >= m_maxLines) TrimHalf();
    // Without keepExtra, m_lineRaw gets no entry and GetLineRaw answers null past its end. Feed a
    // box one way or the other: mixing both would shift extra texts onto the wrong lines.
    if (keepExtra) m_lineRaw.emplace_back(extra ? extra : "");
    m_lineColors.push_back(static_cast<int32_t>(colour));
    AddItem(text);
    if (m_vertBarOn && atBottom && follow) {
        m_firstLine = BottomLine();
        if (m_vertBar) {
            m_vertBar->SetPos(m_firstLine);
            m_vertBar->Invalidate();
        }
    }
    Invalidate();
}

void UIChatHisBox::AddDisplayLine(const char* text, uint32_t colour, const char* extra) {
    AddShownLine(text, colour, extra, true, true);
}

void UIChatHisBox::AddText(const char* text, uint32_t colour, const char* extra) {
    std::vector<std::string> pieces;
    // The bar's room is left free as soon as a bar exists, even while it is off, so lines wrapped
    // earlier still fit when it comes on.
    WrapText(text, pieces, m_vertBar ? m_w - kBarRoom : m_w);
    // Each piece carries the full extra text, so a double click on any part of a wrapped text
    // reports the same thing.
    for (const std::string& piece : pieces) AddDisplayLine(piece.c_str(), colour, extra);
}

void UIChatHisBox::AddLine(const char* text, uint32_t colour, const char* extra) {
    // At 240 texts the newest 120 are kept and shown again before the new one joins them. Rewrap
    // drops shown lines that are not in the history, so a caller that wants the text on show as
    // well should call AddText after this, not before.
    if (static_cast<long long>(m_srcTexts.size()) >= m_maxLines) {
        KeepNewerHalf(m_srcTexts);
        KeepNewerHalf(m_srcColors);
        KeepNewerHalf(m_srcRaw);
        Rewrap();
    }
    // A null is stored as an empty string, so the three history lists grow by one entry together.
    m_srcTexts.emplace_back(text ? text : "");
    m_srcColors.push_back(static_cast<int32_t>(colour));
    m_srcRaw.emplace_back(extra ? extra : "");
}

void UIChatHisBox::Rewrap() {
    // Wrapped pieces count against m_maxLines too: a history that wraps into more lines than that
    // loses its oldest pieces from view, though not from the history.
    ResetContent();
    // The history lists are public fields, so the shortest one sets the limit.
    const size_t count = std::min({m_srcTexts.size(), m_srcColors.size(), m_srcRaw.size()});
    for (size_t i = 0; i < count; ++i)
        AddText(m_srcTexts[i].c_str(), static_cast<uint32_t>(m_srcColors[i]), m_srcRaw[i].c_str());
    UpdateScrollBar();
}

void UIChatHisBox::ResizeAndRewrap(int cx, int cy, bool rewrap) {
    // Resize changes m_w, so the old width has to be saved first. A change of height alone leaves
    // the wrapping as it is.
    const int oldWidth = m_w;
    Resize(cx, cy);
    if (rewrap && m_w != oldWidth) Rewrap();
}

void UIChatHisBox::CopyHistory(const UIChatHisBox& other) {
    // Copying a box onto itself just wraps it again. The line limit m_maxLines is not copied.
    if (&other != this) {
        m_srcTexts = other.m_srcTexts;
        m_srcColors = other.m_srcColors;
        m_srcRaw = other.m_srcRaw;
    }
    Rewrap();
}

const char* UIChatHisBox::GetLineRaw(int index) const {
    // The index may come straight from m_curSel, so it is checked at both ends. The pointer
    // returned looks into m_lineRaw and must not be kept once lines are added, trimmed or reset.
    if (index < 0 || static_cast<size_t>(index) >= m_lineRaw.size()) return nullptr;
    const std::string& raw = m_lineRaw[static_cast<size_t>(index)];
    return raw.empty() ? nullptr : raw.c_str();
}

int UIChatHisBox::SaveToFile(const std::string& path) const {
    // The writer would make a missing folder; a save into one is refused.
    const size_t slash = path.rfind('/');
    // For example, "log.txt" checks ".", "/log.txt" checks "/", and "chat/log.txt" checks "chat".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!platform::DirectoryExists(folder)) return 0;
    std::string text;
    for (const std::string& line : m_items) {
        text += line;
        text += '\n';
    }
    // What was said and whispered is the player's alone: readable by nobody else.
    return platform::WriteFileAtomic(path, text.data(), text.size(), 0600) ? 1 : 0;
}

// --- Drawing ---

void UIChatHisBox::OnDraw() {
    ClearDC(kColorKey);
    if (m_parent && m_x >= 0 && m_y >= 0) m_parent->SendMsg(this, kMsgDrawn);
    DrawLines(kFontHeight, true, false);
}

void UIChatHisBox::DrawLines(int fontHeight, bool shadow, bool markSelection) {
    const int last = LastDrawnLine();
    for (int i = std::max(m_firstLine, 0); i < last; ++i) {
        const int row = (i - m_firstLine) * m_lineHeight;
        if (markSelection && i == m_curSel) FillBox(0, row + 1, m_w, m_lineHeight, kOpaque | kSelectedFill);
        const char* text = m_items[static_cast<size_t>(i)].c_str();
        // A line without a stored colour is drawn black. Stored colours need no alpha, as kOpaque
        // is added when drawing.
        const uint32_t colour = static_cast<size_t>(i) < m_lineColors.size() ? m_lineColors[size_t(i)] : 0;
        if (shadow) TextOutWithColor(kTextLeft + 1, row + kTextTop + 1, text, 0, kFontKind, fontHeight, kShadow, false);
        TextOutWithColor(kTextLeft, row + kTextTop, text, 0, kFontKind, fontHeight, kOpaque | colour, false);
    }
}

// --- Mouse ---

void UIChatHisBox::OnLBtnDown(int x, int y) { m_curSel = HitTestLine(x, y); }

void UIChatHisBox::OnLBtnDblClk(int, int) {
    const char* raw = GetLineRaw(m_curSel);
    if (raw && m_parent) m_parent->SendMsg(this, kMsgCommand, kLineRawCommand, reinterpret_cast<intptr_t>(raw));
}

// --- UIChatHisBox2 ---

void UIChatHisBox2::CreateAt(int x, int y, int cx, int cy, int) { UIListBox::CreateAt(x, y, cx, cy, 0); }

void UIChatHisBox2::OnCreate(int cx, int cy) { AttachBars(new UIScrollBar, new UIScrollBar2, kBarOffset, cx, cy); }

void UIChatHisBox2::OnDraw() {
    ClearDC(kOpaque | Rgb(m_boxRed, m_boxGreen, m_boxBlue));
    DrawLines(kFontHeight, false, false);
}

void UIChatHisBox2::OnRBtnUp(int x, int y) {
    if (m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

// --- UIChatHisBox3 ---

void UIChatHisBox3::OnCreate(int cx, int cy) {
    AttachBars(new UIScrollBar3, new UIScrollBar3, kThinBarOffset, cx, cy);
}

void UIChatHisBox3::Resize(int cx, int cy) {
    // The inherited resize places the vertical bar for kBarOffset, so the thin bars have to be
    // sized and placed after it.
    UIChatHisBox2::Resize(cx, cy);
    if (m_vertBar) {
        m_vertBar->Resize(kThinBar, cy);
        m_vertBar->Move(cx - kThinBarOffset, 0);
    }
    if (m_horzBar) {
        m_horzBar->Resize(cx - kThinBarOffset, kThinBar);
        m_horzBar->Move(0, cy - kThinBarOffset);
    }
    UpdateScrollBar();
}

void UIChatHisBox3::OnDraw() {
    if (m_transparent) {
        ClearDC(kColorKey);
        // The parent shows through the cleared parts, so it has to be redrawn as well.
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(kOpaque | Rgb(m_bgRed, m_bgGreen, m_bgBlue));
    }
    DrawLines(m_fontHeight, false, false);
}

void UIChatHisBox3::AddColorLine(const char* text, uint32_t colour) {
    AddShownLine(text, colour, nullptr, false, m_autoScroll != 0);
}

void UIChatHisBox3::AddPrefixedText(const char* text, uint32_t colour, const char* prefix) {
    const std::string head = prefix ? prefix : "";
    // Each byte of the prefix is counted as two font heights: with height 12, a 3-byte prefix
    // takes 72 pixels, leaving 128 of a width of 200. A prefix too long for the box gives a width
    // of 0, not a negative one.
    const long long room = static_cast<long long>(m_w) - 2LL * m_fontHeight * static_cast<long long>(head.size());
    std::vector<std::string> pieces;
    std::vector<bool> hardBreaks;
    WrapTextPlain(text, pieces, hardBreaks, static_cast<int>(std::max<long long>(room, 0)));
    for (std::string& piece : pieces) {
        // A piece that still carries its line break has '\r' as its last character but one; that
        // and the character after it are cut off.
        if (piece.size() >= 2 && piece[piece.size() - 2] == '\r') piece.resize(piece.size() - 2);
        AddColorLine((head + piece).c_str(), colour);
    }
}

// --- UIMemberListBox ---

void UIMemberListBox::OnDraw() {
    ClearDC(kOpaque | Rgb(m_boxRed, m_boxGreen, m_boxBlue));
    DrawLines(kFontHeight, false, true);
}

void UIMemberListBox::OnLBtnDown(int x, int y) {
    m_curSel = HitTestLine(x, y);
    // The selected line is drawn here, so a click needs a redraw, unlike in UIChatHisBox.
    Invalidate();
}

// The right press selects the line first, because the menu message sent on release carries no
// line; m_curSel holds it.
void UIMemberListBox::OnRBtnDown(int x, int y) { OnLBtnDown(x, y); }

void UIMemberListBox::OnRBtnUp(int, int) {
    if (m_parent) m_parent->SendMsg(nullptr, kMsgMemberMenu);
}

void UIMemberListBox::OnMouseHover(int, int y) {
    // This also keeps the division below from dividing by zero.
    if (y < 0 || m_lineHeight <= 0) return;
    const int row = y / m_lineHeight;
    const long long line = static_cast<long long>(m_firstLine) + row;
    if (row >= Visible() || line < 0 || line >= GetItemCount()) return;
    const char* name = m_items[static_cast<size_t>(line)].c_str();
    // A name that fits gets no balloon. With the bar on, 15 pixels are taken off, so in a list 120
    // wide the balloon shows for names wider than 105.
    if (GetTextWidth(name, 0, kFontKind, kFontHeight, false) <= m_w - kMemberBarRoom * m_vertBarOn) return;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The balloon starts at the top of the hovered row, 4 pixels left of the list, so it covers
    // the cut-off name.
    int sx = kBalloonLeft, sy = m_lineHeight * row;
    ClientToScreen(&sx, &sy);
    services->ShowHelpBalloon(name, sx, sy, kBalloonOwnColour);
}
