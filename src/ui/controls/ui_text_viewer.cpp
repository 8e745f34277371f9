/*
 * Appends texts to a scrollable list as wrapped lines and lays text buttons over the words of
 * their links. A text arrives by message, is wrapped with its link tags taken out, and then has
 * its tagged form parsed again to make the buttons. Each button keeps its line index in
 * m_commandParam, so the buttons can be hidden or moved to their rows after a scroll. Drawing
 * replays the colour codes of the lines above the view, because a colour runs on across line ends.
 * A click comes back as a message from the button, whose id and m_params decide what opens.
 */
#include "ui/controls/ui_text_viewer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/items/item_info.h"
#include "data/items/item_link_names.h"
#include "text/text_markup.h"
#include "ui/controls/link_navigation.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_text_button.h"
#include "ui/controls/web_browser.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/link_tags.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr int kBgChipColumn = 18, kBgChipRow = 2;
constexpr int kFontKind = 0;  // the height is the list's kFontHeight
// kHiddenY keeps a new button above the pane until PlaceLinkButtons gives it the y of its row.
constexpr int kTextSideRoom = 4, kBarGap = 2, kButtonLeft = 2, kHiddenY = -100;
constexpr size_t kColorCodeLength = 7;
// A text from a server may hold any number of links: a viewer keeps this
// many buttons at most.
constexpr size_t kMaxLinks = 512;
// The route request of a navigation link with only a place.
constexpr int kPlainNaviType = 2, kPlainNaviFlags = 5, kPlainNaviId = 1002;

struct LinkKind {
    int id;
    uint32_t color, hover;
};
constexpr LinkKind kWebKind{UITextViewer::kWebLinkId, UIListBox::Rgb(0, 163, 230), UIListBox::Rgb(0, 183, 239)};
constexpr LinkKind kNaviKind{UITextViewer::kNaviLinkId, UIListBox::Rgb(74, 147, 244), UIListBox::Rgb(100, 120, 255)};
constexpr LinkKind kItemKind{UITextViewer::kItemLinkId, UIListBox::Rgb(0, 163, 230), UIListBox::Rgb(0, 183, 239)};

// intptr_t is wider than int on 64-bit builds; a plain cast could turn a huge value into a small
// or negative one.
int Saturate(intptr_t value) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value), INT_MIN, INT_MAX));
}

// A parameter as a number, read as atoi reads it; out-of-range values stop
// at the int bounds.
int Number(const std::string& text) {
    // strtoll gives 0 for a text without a leading number and stops at the long long bounds, so
    // the clamp works for any count of digits.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Empty fields keep their place: "a,,b" gives "a", "", "b", and "a," gives "a" and "". Only an
// empty info gives no parameters at all, the case FollowLink tests for.
std::vector<std::string> SplitParams(const std::string& info) {
    std::vector<std::string> params;
    if (info.empty()) return params;
    size_t start = 0;
    for (;;) {
        const size_t comma = info.find(',', start);
        params.push_back(info.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return params;
}

// Every caret taken out with the six characters after it.
std::string DropCaretCodes(const std::string& text) {
    std::string result;
    // A code cut off by the end of the text carries i past size(), which ends the loop: "ab^FF"
    // gives "ab".
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '^') {
            i += kColorCodeLength;
            continue;
        }
        result += text[i++];
    }
    return result;
}

// The text as shown: link tags removed with their words kept, parameter
// blocks removed whole.
std::string ShownText(const std::string& text) {
    using namespace link_tags;
    return StripInfoSpans(RemoveItemLinkTags(RemoveNaviTags(RemoveUrlTags(text))));
}

} // namespace

UITextViewer::UITextViewer() {
    m_lineHeight = kViewerLineHeight;
    // The channels start at 255, so a lookup that writes nothing leaves a white background.
    uint8_t red = 255, green = 255, blue = 255;
    GetSkinMgr().GetColorChip(kBgChipColumn, kBgChipRow, red, green, blue);
    m_bgColor = kOpaque | Rgb(red, green, blue);
    Invalidate();
}

void UITextViewer::ResetContent() {
    UIListBox::ResetContent();
    // m_links holds the same buttons as the child list; both must be emptied together, or
    // PlaceLinkButtons would walk over removed buttons.
    for (UITextButton* link : m_links) DeleteChild(link);
    m_links.clear();
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgScrollV:
    case kMsgScrollH:
    case kMsgPageUp:
    case kMsgPageDown:
    case kMsgLeft:
    case kMsgRight: {
        // The base list may change m_scrollX, so the old value is taken first; the buttons are
        // shifted by the difference.
        const int oldScrollX = m_scrollX;
        const intptr_t result = UIListBox::SendMsg(sender, message, a, b, c, d);
        PlaceLinkButtons(oldScrollX);
        return result;
    }
    case kMsgUp:
    case kMsgDown:
        // Sent as a scroll message of one line, so that the case above also places the buttons
        // again.
        if (m_vertBarOn) SendMsg(m_vertBar, kMsgScrollV, message == kMsgUp ? -1 : 1);
        return 0;
    case kMsgAddText:
        AddText(reinterpret_cast<const char*>(a), Saturate(b), c != 0, d != 0);
        return 0;
    case kMsgLinkClicked: FollowLink(sender); return 0;
    default: return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Appending texts ---

void UITextViewer::AddText(const char* text, int widthCode, bool barFlag, bool pixelWrap) {
    // A null text adds nothing. Three ways of breaking exclude each other: width code 138 by bytes
    // and outlined, pixelWrap by the pane's pixel width, and otherwise by bytes with markup. Only
    // the last one makes link buttons.
    if (!text) return;
    std::vector<std::string> lines;
    // The index the first new line will get; MakeLinkButtons searches from here, so equal words in
    // an earlier text are not matched.
    const size_t firstNewLine = m_items.size();
    bool links = false;
    if (widthCode == kOutlinedWidth) {
        ::WrapText(text, lines, static_cast<unsigned>(kOutlinedBytes));
        // The flag belongs to the whole pane: the text added last decides how all lines are drawn.
        m_viewerFlag = 1;
    } else if (pixelWrap) {
        // Room for the bar is its own width, or kBarWidth before it exists, plus the gap. A pane
        // 200 wide with a bar of 13 leaves 200 - 4 - 15 = 181 pixels.
        const int bar = barFlag ? (m_vertBar ? m_vertBar->m_w : kBarWidth) + kBarGap : 0;
        UIWindow::WrapText(text, lines, m_w - kTextSideRoom - bar);
        m_viewerFlag = 0;
    } else {
        static ItemTableNames s_itemNames;
        // Width code 0 means the default of 35 bytes, and a negative one becomes 1.
        const int bytes = std::max(widthCode != 0 ? widthCode : kDefaultBytes, 1);
        links = link_tags::HasLinkTags(text);
        // The tags go before wrapping, so they do not count towards the bytes of a line.
        const std::string shown = links ? ShownText(text) : std::string(text);
        WrapMarkupText(shown.c_str(), lines, bytes, barFlag, s_itemNames);
        m_viewerFlag = 0;
    }
    for (const std::string& line : lines) AddItem(line.c_str());
    // Takes the text with its tags, since the link parameters are gone from the wrapped lines.
    if (links) MakeLinkButtons(text, firstNewLine);
    Invalidate();
}

void UITextViewer::MakeLinkButtons(const std::string& text, size_t firstNewLine) {
    using namespace link_tags;
    // Colour codes take no width on screen, so they go before anything is measured.
    const std::string plain = StripColorCodes(text);
    const std::string shown = ShownText(plain);
    struct Pass {
        const LinkKind& kind;
        std::string text;
        const char* open;
        const char* close;
    };
    // Each pass parses a text that has lost the tags of the other two kinds and kept its own.
    const Pass passes[] = {
        {kItemKind, RemoveNaviTags(RemoveUrlTags(plain)), kItemLinkOpen, kItemLinkClose},
        {kWebKind, RemoveNaviTags(RemoveItemLinkTags(plain)), kUrlOpen, kUrlClose},
        {kNaviKind, RemoveItemLinkTags(RemoveUrlTags(plain)), kNaviOpen, kNaviClose},
    };
    const int count = GetItemCount();
    for (const Pass& pass : passes) {
        std::vector<LinkRecord> records;
        ParseTaggedLinks(pass.text, pass.open, pass.close, records);
        for (const LinkRecord& record : records) {
            // The limit counts the buttons of all texts in the pane. Links beyond it stay as plain
            // words.
            if (m_links.size() >= kMaxLinks) break;
            auto* button = new UITextButton;
            button->SetText(record.shownText.c_str(), pass.kind.color, kFontKind, kFontHeight, false, true);
            button->m_hoverColor = pass.kind.hover;
            button->m_id = pass.kind.id;
            AddChild(button);
            // Buttons sit in pane coordinates, so the current horizontal scroll is taken off here.
            int line = count - 1, x = kButtonLeft - m_scrollX;
            if (pass.kind.id == kNaviLinkId) {
                // Starts one past the last line and stays there when no single new line holds the
                // link's words, as when they were wrapped over two lines.
                line = count;
                for (size_t i = firstNewLine; i < m_items.size(); ++i) {
                    const size_t at = m_items[i].find(record.shownText);
                    if (at == std::string::npos) continue;
                    line = static_cast<int>(i);
                    // The list's lines still hold their colour codes: before "Town" in "^0000FFGo
                    // to Town" only "Go to " is measured.
                    const std::string before = DropCaretCodes(m_items[i].substr(0, at));
                    x += GetTextWidth(before.c_str(), 0, kFontKind, kFontHeight, false);
                    break;
                }
            } else {
                // A negative position counts as 0, and one past the end as the whole text.
                const size_t bytes = std::min(static_cast<size_t>(std::max(record.position, 0)), shown.size());
                x += GetTextWidth(shown.substr(0, bytes).c_str(), 0, kFontKind, kFontHeight, false);
            }
            button->m_commandParam = line;
            const int wordsWidth = GetTextWidth(record.shownText.c_str(), 0, kFontKind, kFontHeight, false);
            button->LimitWidth(wordsWidth + 1, kFontHeight + 2);
            button->m_params = SplitParams(record.infoText);
            button->Move(x, kHiddenY);
            m_links.push_back(button);
        }
    }
    // Sent with amount 0 for its side effect: that case of SendMsg ends in PlaceLinkButtons, which
    // gives the new buttons their rows.
    SendMsg(this, kMsgScrollV, 0);
}

void UITextViewer::PlaceLinkButtons(int oldScrollX) {
    // The horizontal bar costs one row. A height of 100 at 18 a line gives 5 rows, or 4 with the
    // bar; the line height test avoids a division by zero.
    const long long visible = (m_lineHeight > 0 ? m_h / m_lineHeight : 0) - static_cast<long long>(m_horzBarOn);
    for (UITextButton* button : m_links) {
        const long long line = button->m_commandParam;
        if (line < m_firstLine || line >= m_firstLine + visible) {
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        button->Move(button->m_x + oldScrollX - m_scrollX,
                     static_cast<int>((line - m_firstLine) * m_lineHeight + kButtonY));
    }
}

// --- Following links ---

void UITextViewer::FollowLink(UIWindow* sender) {
    // A null sender, or one that is no text button, gives null here and is ignored.
    auto* button = dynamic_cast<UITextButton*>(sender);
    if (!button) return;
    switch (button->m_id) {
    case kWebLinkId: {
        const std::string address = button->GetParam(0);
        if (address.empty()) return;
        if (CWebBrowser* browser = GetSharedBrowser(Number(button->GetParam(1)), Number(button->GetParam(2)))) {
            browser->Navigate(address);
            browser->ShowAddressBar(Number(button->GetParam(3)) > 0);
        }
        return;
    }
    case kItemLinkId: {
        if (button->m_params.empty()) return;
        // The item lives only until this case ends and goes out by address, so the receiver must
        // copy whatever it keeps.
        ITEM_INFO item;
        item.Clear();
        item.m_type = Number(button->GetParam(1));
        item.m_itemName = button->GetParam(0);
        item.m_isIdentified = 1;
        item.m_hideFlag = 0;
        IWindowServices* services = GetWindowServices();
        if (UIWindow* window = services ? services->OpenWindowById(kItemWindowId) : nullptr)
            window->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
        return;
    }
    case kNaviLinkId: {
        if (button->m_params.empty()) return;
        LinkNaviRequest request;
        request.mapName = button->GetParam(0);
        request.x = Number(button->GetParam(1));
        request.y = Number(button->GetParam(2));
        // With no more than place, x and y given, the route takes the fixed kPlain values.
        if (button->m_params.size() < 4) {
            request.type = kPlainNaviType;
            request.flags = kPlainNaviFlags;
            request.id = kPlainNaviId;
            shell::Need<ILinkNavigation>().NavigateTo(request);
            return;
        }
        const int type = Number(button->GetParam(3));
        long long code = Number(button->GetParam(4));
        // Must be tested before the digits are decoded: there -222 would just give flags 0.
        if (code == kNaviSearchCode) {
            shell::Need<ILinkNavigation>().StartSearch("$$DB " + request.mapName, type, 0);
            return;
        }
        int flags = 0;
        // The decimal digits act as switches: hundreds set 1, tens 2 and units 4. Code 111 gives
        // 7, 101 gives 5 and 10 gives 2.
        if (code > 99) {
            flags |= 1;
            code -= 100;
        }
        if (code > 9) {
            flags |= 2;
            code -= 10;
        }
        if (code > 0) flags |= 4;
        request.type = type;
        request.flags = flags;
        // Inverted: parameter 0 gives 1, and any other number gives 0.
        request.flagByte = Number(button->GetParam(5)) == 0 ? 1 : 0;
        request.id = Number(button->GetParam(6));
        shell::Need<ILinkNavigation>().NavigateTo(request);
        return;
    }
    default: return;
    }
}

// --- Drawing ---

void UITextViewer::OnDraw() {
    if (m_transparent) {
        ClearDC(kColorKey);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearDC(m_bgColor);
    }
    const int count = GetItemCount();
    const int first = std::clamp(m_firstLine, 0, count);
    const long long visible = m_lineHeight > 0 ? m_h / m_lineHeight : 0;
    const int last = static_cast<int>(std::min<long long>(count, static_cast<long long>(m_firstLine) + visible));
    // A colour set in a line scrolled away is still in force at the top.
    uint32_t color = 0;
    // Nothing is drawn here, only color is updated; the work of a redraw grows with the lines
    // above the view.
    for (int i = 0; i < first; ++i) {
        const std::string& line = m_items[static_cast<size_t>(i)];
        const char* end = line.data() + line.size();
        for (const char* code = FindColorCode(line.data(), end); code < end; code = FindColorCode(code, end))
            code = ParseColorCode(code, &color);
    }
    for (int i = first; i < last; ++i) {
        const std::string& line = m_items[static_cast<size_t>(i)];
        const int y = (i - m_firstLine) * m_lineHeight + kTextY;
        // color is passed by address, so a colour left open in one line goes on into the next.
        // Outlined text has fixed colours instead.
        if (m_viewerFlag)
            TextOutWithOutline(kTextX, y, line.c_str(), 0, 0x000000, 0xFFFFFF, kFontKind, kFontHeight, false);
        else
            TextOutWithColorCodes(kTextX, y, line.c_str(), 0, &color, kFontKind, kFontHeight);
    }
}
