/*
 * Turns marked-up text into small child windows and flows them in rows. SetMarkupText cuts the
 * text into plain words, coloured runs and tags, and AddPiece makes a hidden child of each;
 * LayoutRows then groups the children by width, and OnDraw places and shows them from the first
 * scrolled row on. The rows point to the same children as the piece list, so both are emptied
 * together before new text is laid out. A piece reads its own tag and handles its own clicks.
 */
#include "ui/controls/ui_text_view_ex.h"

#include <algorithm>
#include <cstdlib>

#include "data/items/item_info.h"
#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

namespace {

constexpr const char* kBlanks = " \t";
// The doubled backslash is one character at run time, which makes the tag six characters long, as
// the length below must say.
constexpr const char* kEndTag = "<\\end>";
constexpr size_t kEndTagLength = 6;
constexpr size_t kColorCodeLength = 7;  // a caret and six characters
constexpr int kFontKind = 0;
// A monster link is drawn in this blue.
constexpr int kLinkRed = 10, kLinkGreen = 10, kLinkBlue = 255;
constexpr int kMaxFontSize = 1000;

std::string Trim(const std::string& text, const char* what = kBlanks) {
    const size_t first = text.find_first_not_of(what);
    // Text made only of trimmed characters ends here; otherwise npos would reach substr as a start
    // and throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(what) - first + 1);
}

// Two characters read as a hexadecimal number (as far as they are digits).
int HexPair(const std::string& text, size_t at) {
    // Positions past the end count as 0, because substr throws beyond the size. Reading stops at
    // the first character that is no digit: "FF" gives 255, "1G" gives 1.
    if (at >= text.size()) return 0;
    const std::string pair = text.substr(at, 2);
    return static_cast<int>(std::strtol(pair.c_str(), nullptr, 16));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// --- A piece ---

void UIString::SetTextColor(int red, int green, int blue) {
    m_textRed = red;
    m_textGreen = green;
    m_textBlue = blue;
}

void UIString::ParseTextMarkup(const std::string& source) {
    // For an empty or blank source the search answers npos; the min turns that into the size, so
    // substr yields empty text instead of throwing.
    const std::string text = source.substr(std::min(source.find_first_not_of(kBlanks), source.size()));
    if (text.empty() || text[0] != '<') {
        m_text = text;
        return;
    }
    // A tag such as <image="Apple">Red apple splits into the body image="Apple", read as
    // attributes below, and the words after the closing bracket, which become the text.
    const size_t bodyStart = std::min(text.find_first_not_of('<'), text.size());
    const size_t close = text.find('>', bodyStart);
    const std::string body = text.substr(bodyStart, close == std::string::npos ? std::string::npos : close - bodyStart);
    // Each attribute moves the read position at least to its "=": every
    // round starts further on.
    size_t start = 0;
    while (start < body.size()) {
        const size_t equals = body.find('=', start);
        if (equals == std::string::npos) break;
        const std::string name = Trim(body.substr(start, equals - start));
        if (name.empty()) break;
        size_t read = equals;
        if (name == "image" || name == "link" || name == "font") {
            const size_t open = body.find('"', equals);
            if (open == std::string::npos) break;
            const size_t end = body.find('"', open + 1);
            const std::string value =
                Trim(Trim(body.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1)),
                     "\" \t");
            if (name == "image") {
                m_image = value;
            } else if (name == "font") {
                m_fontName = value;
            } else {
                m_link = value;
                // Attributes are applied in order, so a color attribute after the link replaces
                // this blue, and one before it is lost.
                SetTextColor(kLinkRed, kLinkGreen, kLinkBlue);
            }
            if (end == std::string::npos) break;
            read = end;
        } else if (name == "color" || name == "size") {
            // The value stands between blanks; one that ends the tag has
            // nothing after it and ends the attributes.
            const size_t before = body.find_first_of(kBlanks, equals);
            if (before == std::string::npos) break;
            const size_t after = body.find_first_of(kBlanks, before + 1);
            if (after == std::string::npos) break;
            // In "color= FF0000 size= 12 " the blanks around FF0000 delimit the value, giving 255,
            // 0, 0; reading goes on after the second blank and finds size with 12.
            const std::string value = body.substr(before + 1, after - before - 1);
            if (name == "color") {
                SetTextColor(HexPair(value, 0), HexPair(value, 2), HexPair(value, 4));
            } else {
                const long size = std::strtol(value.c_str(), nullptr, 10);
                // Clamped while still a long, so that a huge number cannot be cut to an arbitrary
                // int. A value without digits gives 0.
                m_fontSize = static_cast<int>(std::clamp<long>(size, -kMaxFontSize, kMaxFontSize));
            }
            read = after;
        }
        start = read + 1;
    }
    if (close == std::string::npos) return;
    const size_t next = text.find('<', close + 1);
    m_text = text.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1);
}

void UIString::SetContent(int w, int h, const std::string& text) {
    Create(w, h);
    // A row break is a marker rather than words: it skips the markup and the measuring, and
    // LayoutRows tests for it to start a new row.
    if (text == kRowBreak) {
        Resize(kGap, kGap);
        m_text = kRowBreak;
        return;
    }
    ParseTextMarkup(text);
    const int width = GetTextWidth(m_text.c_str(), 0, kFontKind, kFontHeight, false);
    if (!m_image.empty())
        Resize(width + kPictureSize, kPictureSize);
    else
        Resize(width, GetTextHeight(m_text.c_str(), 0, kFontKind, kFontHeight, false));
}

void UIString::OnDraw() {
    if (m_text.empty()) return;
    ClearDC(kColorKey);
    uint32_t color = UIListBox::Rgb(m_textRed, m_textGreen, m_textBlue);
    if (m_image.empty()) {
        TextOutWithColorCodes(0, 0, m_text.c_str(), 0, &color, kFontKind, kFontHeight);
        return;
    }
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const std::string path = services->GetItemPicturePath(m_image.c_str(), false);
    CBitmapRes* picture = FindUIPicture(path);
    if (!picture) return;
    DrawBitmap(0, 0, picture, true);
    // The words start in the last colour they name.
    const char* end = m_text.data() + m_text.size();
    // Each round resumes behind the code just read, so color ends up holding the last one; the
    // loop stops when the search answers the end of the text.
    for (const char* code = FindColorCode(m_text.data(), end); code < end; code = FindColorCode(code, end))
        code = ParseColorCode(code, &color);
    TextOutWithColorCodes(kPictureTextX, kPictureTextY, m_text.c_str(), 0, &color, kFontKind, kFontHeight);
}

void UIString::OnSetCursor(int, int) {
    if (m_link.empty() && m_image.empty()) return;
    if (IWindowServices* services = GetWindowServices()) services->SetCursorAction(kLinkCursor);
}

void UIString::OnLBtnUp(int, int) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The link is tested first, so a piece with both a link and a picture opens the monster window
    // only.
    if (!m_link.empty()) {
        UIWindow* monster = services->OpenWindowById(kMonsterWndId);
        if (!monster) return;
        monster->SendMsg(this, kMsgShowMonster, reinterpret_cast<intptr_t>(m_link.c_str()), 1);
        if (UIWindow* quest = services->FindWindowById(kQuestWndId)) {
            const int parentX = m_parent ? m_parent->m_x : 0, parentY = m_parent ? m_parent->m_y : 0;
            // Positions are relative to the parent, so the offsets add up. With the view at (10,
            // 40), the piece at (5, 20) and the quest window at (200, 100), the monster window
            // goes to (315, 100). Without a quest window it stays where it opened.
            monster->Move(parentX + m_x + quest->m_x + 100, parentY + m_y + quest->m_y - 60);
        }
        return;
    }
    if (m_image.empty()) return;
    ITEM_INFO item;
    item.Clear();
    item.m_itemName = m_image;
    // The item lives on this stack frame, so the receiver must not keep the pointer after SendMsg
    // returns.
    if (UIWindow* window = services->OpenWindowById(kItemWndId))
        window->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

// --- The view ---

void UITextViewEX::CreateAt(int x, int y, int cx, int cy, int transparent) {
    UITextViewer::CreateAt(x, y, cx, cy, transparent);
    // Set after the base call, so that the row height here stands whatever the base put there.
    m_lineHeight = kRowHeight;
}

void UITextViewEX::ClearPieces() {
    // The view's pieces are its children and go through DeleteChild; the rows only borrow the
    // pointers, and OnDraw would follow dead ones if they were kept.
    for (UIString* piece : m_pieces) DeleteChild(piece);
    m_pieces.clear();
    m_rows.clear();
}

void UITextViewEX::ResetContent() {
    ClearPieces();
    // The list's own lines and the viewer's link buttons go with it.
    UITextViewer::ResetContent();
    Invalidate();
}

intptr_t UITextViewEX::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgAddText:
        // The message replaces the whole content: old pieces must go first, since SetMarkupText
        // and LayoutRows only append. A null text leaves one empty row.
        ClearPieces();
        SetMarkupText(a ? reinterpret_cast<const char*>(a) : "");
        Invalidate();
        return 0;
    case kMsgUp:
    case kMsgDown: return UITextViewer::SendMsg(sender, message, a, b, c, d);
    // The other messages go straight to the list box, passing over the handler of UITextViewer,
    // the direct base.
    default: return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
}

UIString* UITextViewEX::AddPiece(const std::string& text) {
    auto* piece = new UIString;
    piece->SetContent(100, 100, text);
    // Pieces stay hidden until OnDraw has given them a position.
    piece->SetShow(false);
    AddChild(piece);
    m_pieces.push_back(piece);
    return piece;
}

// Makes one piece per word, all in the given colour. Only the first piece takes the join flag; the
// return value is 0 once a piece was made, or the flag unchanged when there were no words, so the
// caller can hand it to the next run.
int UITextViewEX::AddPlainRun(std::string words, int join, int red, int green, int blue) {
    words = Trim(words);
    size_t start = 0;
    auto add = [&](const std::string& piece) {
        UIString* made = AddPiece(piece);
        made->m_joinPrev = join;
        made->SetTextColor(red, green, blue);
        join = 0;
    };
    for (size_t at = words.find_first_of(" \t\n"); at != std::string::npos;
         start = at + 1, at = words.find_first_of(" \t\n", start)) {
        const std::string cut = words.substr(start, at - start);
        // An empty cut means two separators in a row. "one\ntwo" gives two words and no break, as
        // the newline merely ends "one"; in "one\n\ntwo" the second newline follows an empty cut
        // and becomes a row break.
        if (cut.empty()) {
            if (words[at] == '\n') add(UIString::kRowBreak);
        } else if (cut != "\r") {
            add(cut);
        }
    }
    const std::string last = words.substr(std::min(start, words.size()));
    if (!last.empty() && last != "\r") add(last);
    return join;
}

void UITextViewEX::SetMarkupText(const std::string& text) {
    size_t pos = 0;
    bool cutShort = false;
    while (!cutShort) {
        const size_t lt = text.find('<', pos);
        std::string seg = text.substr(pos, lt == std::string::npos ? std::string::npos : lt - pos);
        // Must be tested before the trim removes the evidence: text that touches the preceding
        // tag, such as a comma, is to be drawn without a gap.
        int join = !seg.empty() && !IsBlank(seg[0]) ? 1 : 0;
        seg = Trim(seg);
        // Runs: plain words up to a caret, then "^RRGGBB words ^xxxxxx".
        size_t i = 0;
        while (i < seg.size()) {
            const size_t caret = seg.find('^', i);
            if (caret != i) join = AddPlainRun(seg.substr(i, caret == std::string::npos ? caret : caret - i), join, 0, 0, 0);
            if (caret == std::string::npos) break;
            const size_t closing = seg.find('^', caret + 1);
            // In "^FF0000two words^000000 end" the carets stand at 0 and 16, the words run from 7
            // to 15, and the next run starts at 23. The closing code must be complete, though its
            // characters are not read.
            if (closing == std::string::npos || closing + kColorCodeLength > seg.size()) {
                cutShort = true;  // no closing code, or one cut short by the end
                break;
            }
            const size_t runEnd = closing + kColorCodeLength;
            const size_t wordsStart = caret + kColorCodeLength;
            // A second caret inside the six colour characters would make the length wrap around,
            // so such a run counts as having no words.
            const std::string words = wordsStart < closing ? seg.substr(wordsStart, closing - wordsStart) : "";
            join = AddPlainRun(words, join, HexPair(seg, caret + 1), HexPair(seg, caret + 3), HexPair(seg, caret + 5));
            i = runEnd;
        }
        if (cutShort || lt == std::string::npos) break;
        const size_t end = text.find(kEndTag, lt);
        if (end == std::string::npos) break;  // a tag never ended: the rest is not shown
        // The piece gets the tag and its words without the end tag; its own parser takes them
        // apart.
        AddPiece(text.substr(lt, end - lt));
        pos = end + kEndTagLength;
    }
    LayoutRows();
}

void UITextViewEX::LayoutRows() {
    long long sum = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const UIString* piece = m_pieces[i];
        sum += piece->m_w + UIString::kGap;
        // The piece that no longer fits opens the next row, and so does a row break, which adds no
        // width. Two breaks in a row therefore leave a row holding only a break, seen as a blank
        // line. A first piece that is too wide leaves an empty row above it.
        if (m_w < sum + kRowSlack || piece->IsRowBreak()) {
            m_rows.emplace_back(m_pieces.begin() + static_cast<long>(rowStart), m_pieces.begin() + static_cast<long>(i));
            rowStart = i;
            sum = piece->IsRowBreak() ? 0 : piece->m_w + UIString::kGap;
        }
    }
    // The last row is still open after the loop. This also gives empty text one row.
    m_rows.emplace_back(m_pieces.begin() + static_cast<long>(rowStart), m_pieces.end());
    // The list counts, scrolls and sizes its bars by rows.
    m_items.assign(m_rows.size(), std::string());
    UpdateScrollBar();
}

void UITextViewEX::OnDraw() {
    if (m_transparent) {
        ClearDC(kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(m_bgColor);
    }
    // The scroll position may lie outside the current rows, so it is held between 0 and their
    // count before it serves as an index.
    const size_t first = static_cast<size_t>(std::clamp<long long>(m_firstLine, 0, static_cast<long long>(m_rows.size())));
    for (size_t r = 0; r < first; ++r)
        for (UIString* piece : m_rows[r]) piece->SetShow(false);
    int y = kFirstRowY;
    for (size_t r = first; r < m_rows.size(); ++r, y += kRowHeight) {
        int x = 0;
        for (UIString* piece : m_rows[r]) {
            if (piece->IsRowBreak()) continue;
            piece->SetShow(true);
            // A joined piece steps back over the gap added after its neighbour: behind a piece 30
            // wide at 0 it starts at 30. At the start of a row the step would go negative, so it
            // is held at 0.
            const int left = std::max(piece->m_joinPrev ? x - UIString::kGap : x, 0);
            // Words in a picture piece are drawn kPictureTextY below its top, so raising the piece
            // by as much lines them up with the plain words of the row.
            piece->Move(left, piece->m_image.empty() ? y : y - UIString::kPictureTextY);
            x = left + piece->m_w + UIString::kGap;
        }
    }
    UpdateScrollBar();
}
