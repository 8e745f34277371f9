/*
 * Searches players' shops for goods: it turns the fields into a packet, lists the results in pages
 * and asks for the shop that is double-clicked. Find sends the search and sets m_searching;
 * kMsgResult brings the outcome to OnResult, which updates the status text and the page buttons.
 * The results, the flag for further pages and the marker of the picked shop live in g_session,
 * while the page, the selected row and the store type belong to the window. ItemAt and DrawTable
 * use the same page arithmetic, so what is clicked is what is drawn.
 */
#include "windows/items/shops/store_search_wnd.h"

#include <algorithm>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"
#include "windows/items/shops/store_search_neighbours.h"

namespace store_search {

// Accepts plain decimal digits that fit 32 bits. Empty text is valid and means 0, "0" is valid,
// "007" is refused for its leading zeros, and signs or separators are refused as well. After a
// refusal the value stays 0.
bool ReadPrice(const std::string& text, uint32_t* value) {
    *value = 0;
    if (text.empty()) return true;
    // Ten digits are enough for 4294967295 and keep the 64-bit sum below from overflowing.
    if (text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
    uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + uint64_t(c - '0');
    }
    // Needed because ten digits can still be too large: 4294967295 passes and 4294967296 does not.
    if (n > UINT32_MAX) return false;
    *value = uint32_t(n);
    return true;
}

namespace {

// Low byte first, whatever the machine's own order: 0x0438 goes out as 38 04. Bits above the
// sixteenth are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

// Builds the search request: a fixed head, then the item ids and the card ids, two bytes each. The
// maximum price comes before the minimum, so the order of the arguments matters.
std::vector<uint8_t> SearchPacket(int storeType, uint32_t maxPrice, uint32_t minPrice,
                                  const std::vector<int32_t>& items, const std::vector<int32_t>& cards) {
    std::vector<uint8_t> out;
    PutU16(out, 0x0438);
    // The length counts the whole packet: 2 + 2 + 1 + 4 + 4 + 1 + 1 = 15 fixed bytes and 2 for
    // each id, so three items and one card make 15 + 8 = 23.
    PutU16(out, uint32_t(15 + 2 * (items.size() + cards.size())));
    out.push_back(uint8_t(storeType));
    PutU32(out, maxPrice);
    PutU32(out, minPrice);
    // A count has one byte, so a list may hold at most 255 ids. The two counts also tell where the
    // items end and the cards begin.
    out.push_back(uint8_t(items.size()));
    out.push_back(uint8_t(cards.size()));
    for (const int32_t id : items) PutU16(out, uint32_t(id));
    for (const int32_t id : cards) PutU16(out, uint32_t(id));
    return out;
}

std::string PriceLine(uint32_t price) { return shops::FormatThousands64(price) + " Coin"; }

} // namespace store_search

using namespace store_search;

namespace {

constexpr int kTitleText = 1780, kKindSuffixText = 1307, kSellRadioText = 1778, kBuyRadioText = 1779;
constexpr int kPartialText = 1788, kSearchesLeftText = 1802;
constexpr int kShopColumnText = 1781, kItemColumnText = 1060, kCountColumnText = 1782, kPriceColumnText = 1783;
constexpr int kPrevText = 1053, kNextText = 1054;
// kTooManyText is also compared with the refusal of a planned search in Find, so it must stay the
// number PlanSearch returns for that case.
constexpr int kBusyText = 1102, kClearedText = 1803, kTooManyText = 1784, kNoShopsText = 1798;
constexpr int kConfirmShopText = 1785, kClosedShopText = 1797, kNoSearchesText = 1800;
// Not a text but a result code: with it OnResult goes back to page 1 without clearing the list.
constexpr int kFirstPage = 350;
constexpr int kFieldY = 36, kFieldWidth = 76, kFieldHeight = 16, kFieldChars = 50;
constexpr int kItemX = 100, kCardX = 187, kMinX = 275, kMaxX = 364;
constexpr int kFont = 12;
// Text colours 0x00BBGGRR; the boxes' are opaque.
constexpr uint32_t kHeaderColour = 0x7F3CFF, kWhite = 0xFFFFFF, kStripColour = 0xFFDFFFFE, kGrid = 0xFFC0C0C0;
constexpr uint32_t kSelectedColour = 0xFFFBDFCA, kStatusColour = 255, kPageColour = 0x8E8E8E, kPageHover = 0xEFB700;
constexpr int kCursorShop = 2;

// Hides the function of the same name in shop_parts, which is why the message boxes below are
// reached as shop_parts::Neighbours().
IStoreSearchNeighbours& Neighbours() { return shell::Need<IStoreSearchNeighbours>(); }

std::string TextOf(UIEditCtrl* edit) { return edit && edit->GetText() ? edit->GetText() : ""; }

// The three values are set together; -1 for each means that no shop is picked.
void SetMarker(int32_t x, int32_t y, int32_t owner) {
    g_session.m_storeSearchPos[0] = x;
    g_session.m_storeSearchPos[1] = y;
    g_session.m_storeSearchPickedOwnerId = owner;
}

UIEditCtrl* AddField(UIWindow& parent, int x) {
    auto* edit = new UIEditCtrl;
    edit->Create(kFieldWidth, kFieldHeight);
    edit->Move(x, kFieldY);
    edit->SetMaxLength(kFieldChars);
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(192, 192, 192);
    parent.AddChild(edit);
    return edit;
}

// The button is not placed here: its width depends on the text, and OnCreate needs that width to
// line up the previous button.
UITextButton* AddPageButton(UIWindow& parent, int id, int textId) {
    auto* button = new UITextButton;
    button->SetText(MsgStr(textId), kPageColour, 0, kFont, false, false);
    button->m_hoverColor = kPageHover;
    button->m_id = id;
    button->SetToolTip(MsgStr(textId));
    parent.AddChild(button);
    return button;
}

// A price in the colour that rises with it, ending at `right`.
void DrawPrice(UIWindow& window, uint32_t price, int right, int y) {
    const std::string text = PriceLine(price);
    struct Band {
        uint32_t from, colour, outline;
    };
    // Colours 0x00BBGGRR; outline 1 means none.
    static constexpr Band kBands[] = {
        {1000000000, 0x7F00FF, 1}, {100000000, 0x64C8C8, 0x000000}, {10000000, 0x0000FF, 1},
        {1000000, 0x00FF00, 0x000000}, {100000, 0xFF0000, 1}, {10000, 0xFF1EFF, 1},
        {1000, 0x00FFFF, 0x0000FF}, {100, 0xFFFF00, 0xFF0000}, {10, 0xC800C8, 0xFF0000}, {0, 0xFFFF00, 0x000000},
    };
    const Band* band = &kBands[std::size(kBands) - 1];
    // The bands run from high to low, so the first one reached wins: 25,000 falls to the band from
    // 10,000. The last begins at 0 and therefore matches whatever is left.
    for (const Band& b : kBands)
        if (price >= b.from) {
            band = &b;
            break;
        }
    const int x = right - window.GetTextWidth(text.c_str(), 0, 0, kFont, false);
    // 0 is a real outline colour, black, so 1 serves as the mark for no outline.
    if (band->outline == 1) window.TextOutWithColor(x, y, text.c_str(), 0, 0, kFont, band->colour, false);
    else window.TextOutWithOutline(x, y, text.c_str(), 0, band->colour, band->outline, 0, kFont, false);
}

void CentredText(UIWindow& window, int left, int right, int y, const char* text, uint32_t colour, bool bold) {
    // Measured with the font and weight used for drawing, or the text would sit off centre. A
    // width of 12 between 330 and 360 starts at 330 + 18 / 2 = 339; equal edges centre the text on
    // that point.
    const int width = window.GetTextWidth(text, 0, 0, kFont, bold);
    window.TextOutWithColor(left + (right - left - width) / 2, y, text, 0, 0, kFont, colour, bold);
}

} // namespace

UISerachStoreInfoWnd::~UISerachStoreInfoWnd() = default;

void UISerachStoreInfoWnd::OnCreate(int cx, int cy) {
    // The columns need the room, whatever the data asks.
    if (cx < kMinWidth) Resize(kMinWidth, cy);
    AddCloseButton("");
    for (int i = 0; i < 2; ++i) {
        auto* radio = new UIRadioBtn;
        radio->Create(38, 12);
        radio->Move(10 + 40 * i, 40);
        radio->SetText(MsgStr(i == 0 ? kSellRadioText : kBuyRadioText));
        radio->m_state = i == m_storeType ? 1 : 0;
        AddChild(radio);
        m_typeRadios[i] = radio;
    }
    m_itemNameEdit = AddField(*this, kItemX);
    m_cardNameEdit = AddField(*this, kCardX);
    m_minPriceEdit = AddField(*this, kMinX);
    m_maxPriceEdit = AddField(*this, kMaxX);
    auto* partial = new UICheckBox;
    partial->Create(160, 12);
    partial->Move(100, 60);
    partial->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp", MsgStr(kPartialText));
    partial->m_id = kPartialCheck;
    AddChild(partial);
    // Placed by m_w and not by cx, since the window may just have been widened. The page buttons
    // do the same.
    m_findButton = AddPictureButton(*this, "btn_find", kFind, m_w - 45, 56);
    m_prevButton = AddPageButton(*this, kPrev, kPrevText);
    m_nextButton = AddPageButton(*this, kNext, kNextText);
    m_prevButton->Move(m_w / 2 - 20 - m_prevButton->m_w, m_h - 21);
    m_nextButton->Move(m_w / 2 + 20, m_h - 21);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_itemNameEdit);
    // With a of 0 this changes no search state; it sets the page buttons for the first draw.
    SendMsg(this, kMsgResult, 0);
}

void UISerachStoreInfoWnd::SetStatus(int textId) { m_statusText = MsgStr(textId); }

void UISerachStoreInfoWnd::Send(const std::vector<uint8_t>& packet) {
    Neighbours().SendPacket(packet.data(), int(packet.size()));
}

void UISerachStoreInfoWnd::Find() {
    // Set before the search is planned; the paths below either undo it or leave it standing until
    // an answer arrives.
    m_searching = 1;
    if (m_findButton) m_findButton->SetDisabled(true);
    // The name lookup is handed in as a function, and the field texts go in unparsed, so the plan
    // decides on bad prices and on too many matches and reports them as a text id in refusal.
    const Search search = PlanSearch(m_storeType, TextOf(m_itemNameEdit), TextOf(m_cardNameEdit),
                                     TextOf(m_minPriceEdit), TextOf(m_maxPriceEdit), m_partialMatch != 0,
                                     [](const std::string& name, bool cardsOnly, bool partial) {
                                         return SearchItemsByName(name.c_str(), cardsOnly, partial);
                                     });
    if (search.refusal == kTooManyText) {
        // Takes the same path as an answer with code 1, which writes the text, ends the search and
        // enables the button again.
        SendMsg(this, kMsgResult, 1, 1);
        return;
    }
    if (search.refusal) {
        SetStatus(search.refusal);
        // Must be cleared before the message below: with an empty list and a search still marked
        // as running, OnResult would replace the reason with the busy text.
        m_searching = 0;
        if (m_findButton) m_findButton->SetDisabled(false);
        SendMsg(this, kMsgResult, 0);
        return;
    }
    // The button stays disabled from here on, until an answer ends the search.
    Send(search.packet);
}

void UISerachStoreInfoWnd::OnResult(intptr_t a, intptr_t b) {
    // With a of 1, b is a result code. Codes 3 and 4 show a box and return early, so the search
    // state and the page buttons are not touched by them.
    if (a == 1) {
        m_statusText.clear();
        switch (b) {
        case 0:
            // A cleared list must also go back to page 1, or the window would point past its end.
            m_page = 1;
            g_session.m_storeSearchResults.clear();
            SetStatus(kClearedText);
            g_session.m_storeSearchMorePages = 0;
            break;
        case 1: SetStatus(kTooManyText); break;
        case 2: SetStatus(kNoShopsText); break;
        case 3: shop_parts::Neighbours().OkBox(MsgStr(kNoSearchesText)); return;
        case 4:
            SetMarker(-1, -1, -1);
            shop_parts::Neighbours().OkBox(MsgStr(kClosedShopText));
            return;
        case kFirstPage: m_page = 1; break;
        default: break;
        }
        m_searching = 0;
        if (m_findButton) m_findButton->SetDisabled(false);
    } else if (a == 0 && g_session.m_storeSearchResults.empty() && m_searching) {
        // Shown only while a search is running and there are no rows yet; with rows on display the
        // status text is left alone.
        SetStatus(kBusyText);
    }
    const int results = int(g_session.m_storeSearchResults.size());
    if (m_prevButton) m_prevButton->SetActive(m_page != 1);
    if (m_nextButton)
        m_nextButton->SetActive(g_session.m_storeSearchMorePages != 0 || int64_t(m_page) * kRowsPerPage < results);
    Invalidate();
}

void UISerachStoreInfoWnd::Page(intptr_t id) {
    if (id == kPrev) {
        if (m_page <= 1) return;
        --m_page;
        // The selection is a row on the screen and not an entry, so kept across pages it would
        // mark a different result.
        m_selectedRow = -1;
        SendMsg(this, kMsgResult, 0);
        return;
    }
    if (id != kNext) return;
    m_selectedRow = -1;
    const int results = int(g_session.m_storeSearchResults.size());
    // Rows already held are paged without asking the server.
    if (int64_t(m_page) * kRowsPerPage < results) {
        ++m_page;
        SendMsg(this, kMsgResult, 0);
    } else if (g_session.m_storeSearchMorePages) {
        // The page moves on before its rows have come. Until they do, its indexes lie past the end
        // of the list, and both ItemAt and DrawTable treat those rows as empty.
        ++m_page;
        Send({0x69, 0x09});
    }
}

// The results and the marker live in the session and would outlast the window, so they are cleared
// here; otherwise the next search window would open on old rows.
void UISerachStoreInfoWnd::Close() {
    Send({0x3B, 0x08});
    SetMarker(-1, -1, -1);
    g_session.m_storeSearchResults.clear();
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
}

// Finds the entry under a point and, as a side effect, moves m_selectedRow to that row, even if
// the row is empty. A point outside the table, or an empty list, leaves the selection alone. The
// pointer leads into the session's list and holds only until that list changes.
const STORE_SEARCH_RECORD* UISerachStoreInfoWnd::ItemAt(int x, int y) {
    const auto& results = g_session.m_storeSearchResults;
    if (results.empty() || x <= 5 || x >= m_w - 10 || y <= kRowsTop || y >= kRowsTop + kRowsPerPage * kRowHeight)
        return nullptr;
    m_selectedRow = (y - kRowsTop) / kRowHeight;
    // Only pages the server has sent are shown: a page past them holds none.
    const int64_t index = m_selectedRow + int64_t(std::max(m_page, 1) - 1) * kRowsPerPage;
    return index < int64_t(results.size()) ? &results[size_t(index)] : nullptr;
}

void UISerachStoreInfoWnd::OnRBtnDown(int x, int y) {
    const STORE_SEARCH_RECORD* result = ItemAt(x, y);
    // The icon and item name columns answer here; the shop name, count and price do not. The
    // selection has already moved by then.
    if (!result || !((x >= 6 && x < 50) || (x > 160 && x < 330))) return;
    shop_parts::ShowItemInfo(result->m_item, 0);
}

void UISerachStoreInfoWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    // ItemAt moves the selection, so the old row is kept to redraw only when the pointer reaches
    // another one.
    const int before = m_selectedRow;
    const STORE_SEARCH_RECORD* result = ItemAt(x, y);
    IWindowServices* services = GetWindowServices();
    if (result && services) {
        const uint32_t colour = item_name::ShownNameColour(result->m_item);
        // Snapped to a grid of 32 so that the balloon does not follow each pixel: x 100 gives 60 /
        // 32 * 32 + 40 = 72 and y 100 gives 83 / 32 * 32 + 1 = 65. Left of x 40 the division
        // yields 0, so the balloon stays at 40.
        const int bx = m_x + (x - 40) / 32 * 32 + 40, by = m_y + (y - 17) / 32 * 32 + 1;
        if ((x > 5 && x < 50) || (x > 160 && x < 330)) {
            services->ShowHelpBalloon(result->m_item.GetDisplayName().c_str(), bx, by, colour);
        } else if (x > 50 && x < 160) {
            services->ShowHelpBalloon(result->m_shopName.c_str(), bx, by, colour);
            services->SetCursorAction(kCursorShop);
        }
    }
    if (m_selectedRow != before) Invalidate();
}

void UISerachStoreInfoWnd::ChooseShop(const STORE_SEARCH_RECORD& result) {
    // The old mark goes first, and the new owner is stored after the packet is sent. The position
    // stays at -1 here.
    SetMarker(-1, -1, -1);
    std::vector<uint8_t> packet = {0x36, 0x09};
    // The second id goes before the first, four bytes each with the low byte first; with the two
    // leading bytes and two for the item id the packet is 12 bytes long.
    for (const uint32_t v : {result.m_secondId, result.m_firstId})
        for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(v >> (8 * i)));
    const uint32_t item = uint32_t(result.m_item.GetItemId());
    packet.push_back(uint8_t(item & 0xFF));
    packet.push_back(uint8_t((item >> 8) & 0xFF));
    Send(packet);
    g_session.m_storeSearchPickedOwnerId = int32_t(result.m_secondId);
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int x, int y) {
    if (x <= 50 || x >= 160) return;
    const STORE_SEARCH_RECORD* found = ItemAt(x, y);
    if (!found) return;
    const STORE_SEARCH_RECORD result = *found;  // the box below may change the list
    // Kind 0 goes on without asking. Cancel returns before ChooseShop, so a shop picked earlier
    // stays marked.
    if (g_session.m_storeSearchKind != 0 && !shop_parts::Neighbours().ConfirmBox(MsgStr(kConfirmShopText))) return;
    ChooseShop(result);
}

void UISerachStoreInfoWnd::DrawTable() {
    FillBox(5, kTableTop, m_w - 10, 20, kStripColour);
    DrawRoundBox(5, kTableTop, m_w - 10, kRowsPerPage * kRowHeight + 21, kGrid);
    DrawBox(50, kTableTop, 110, 21, kGrid);
    DrawBox(330, kTableTop, 30, 21, kGrid);
    FillBox(5, kRowsTop, m_w - 10, 1, kGrid);
    CentredText(*this, 50, 160, 85, MsgStr(kShopColumnText), 0, false);
    CentredText(*this, 160, 330, 85, MsgStr(kItemColumnText), 0, false);
    CentredText(*this, 330, 360, 85, MsgStr(kCountColumnText), 0, false);
    CentredText(*this, 360, 435, 85, MsgStr(kPriceColumnText), 0, false);
    const auto& results = g_session.m_storeSearchResults;
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int y = kRowsTop + kRowHeight * r;
        // Filled before the grid and the texts, which it would otherwise cover.
        if (r == m_selectedRow) FillBox(5, y, m_w - 10, kRowHeight, kSelectedColour);
        DrawBox(50, y, 110, 26, kGrid);
        DrawBox(330, y, 30, 26, kGrid);
        // The last row needs no line, because the round box drawn above closes the table there.
        if (r < kRowsPerPage - 1) FillBox(5, y + kRowHeight, m_w - 10, 1, kGrid);
        const int64_t index = r + int64_t(std::max(m_page, 1) - 1) * kRowsPerPage;
        // Rows without an entry still get their grid, so the table keeps its full height on a
        // short page.
        if (index >= int64_t(results.size())) continue;
        const STORE_SEARCH_RECORD& result = results[size_t(index)];
        DrawItemInfoIcon(13, y, result.m_item, true);
        // Cut to 100 pixels to stay inside the column of 110; the item name gets 160 of its 170.
        TextOutWithColor(55, y + 7, ShortenText(result.m_shopName.c_str(), 100, 0, kFont, false), 0, 0, kFont, 0,
                         false);
        const std::string name = result.m_item.GetDisplayName();
        TextOutWithColor(165, y + 7, ShortenText(name.c_str(), 160, 0, kFont, false), 0, 0, kFont, 0, false);
        CentredText(*this, 330, 360, y + 7, std::to_string(result.m_amount).c_str(), 0, false);
        DrawPrice(*this, result.m_price, 435, y + 7);
    }
}

void UISerachStoreInfoWnd::DrawPage() {
    if (!m_statusText.empty()) TextOutWithColor(5, m_h - 20, m_statusText.c_str(), 0, 0, kFont, kStatusColour, false);
    const std::string page = " " + std::to_string(m_page) + " ";
    // Both edges are the middle of the window, which centres the number in the gap of 40 pixels
    // between the page buttons.
    CentredText(*this, m_w / 2, m_w / 2, m_h - 20, page.c_str(), 0, false);
}

void UISerachStoreInfoWnd::OnDraw() {
    // The state of the fields follows the item name and is brought up to date on each draw:
    // without a name the card and price fields are read-only and Find is disabled. Find also stays
    // disabled while a search runs, so setting the button elsewhere lasts only until the next
    // draw.
    const bool noName = TextOf(m_itemNameEdit).empty();
    for (UIEditCtrl* edit : {m_cardNameEdit, m_minPriceEdit, m_maxPriceEdit})
        if (edit) edit->m_readOnly = noName;
    if (m_findButton) m_findButton->SetDisabled(noName || m_searching);
    DrawBodyBox(0, m_w);
    std::string title = MsgStr(kTitleText);
    if (g_session.m_storeSearchKind == 1)
        title = text::CheckedFormat("%s(%s)", {title, std::string(MsgStr(kKindSuffixText))});
    DrawTitleBar(true, title.c_str(), m_w);
    const struct {
        int x;
        const char* text;
    } headers[] = {{5, "Type"}, {98, "Item"}, {185, "Card"}, {273, "Coin"}};
    for (const auto& h : headers) TextOutWithOutline(h.x, 20, h.text, 0, kHeaderColour, kWhite, 0, 11, true);
    TextOutWithColor(353, 38, "~", 0, 0, kFont, 0, false);
    const std::string left = text::CheckedFormat(MsgStr(kSearchesLeftText), {int64_t(g_session.m_storeSearchCount)});
    TextOutRightAlign(m_w - 60, 60, left.c_str(), 0, 0, kFont, 0);
    DrawTable();
    DrawPage();
}

intptr_t UISerachStoreInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kClose) {
            Close();
        } else if (a == kFind) {
            Find();
        } else if (a == kPartialCheck) {
            m_partialMatch = b != 0 ? 1 : 0;
        } else if (a == kRadio) {
            // A radio is recognised by the sender and not by an id. Both are told their new state,
            // so choosing one switches the other off, and the index of the chosen one becomes the
            // store type.
            for (int i = 0; i < 2; ++i) {
                const bool chosen = m_typeRadios[i] == sender;
                if (chosen) m_storeType = i;
                if (m_typeRadios[i]) m_typeRadios[i]->SendMsg(this, UIRadioBtn::kMsgSetState, chosen ? 1 : 0);
            }
        } else {
            // Commands unknown here go to the frame and return its answer, without the redraw that
            // follows the others.
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
        Invalidate();
        return 0;
    case kMsgResult: OnResult(a, b); return 0;
    case kMsgPage: Page(a); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterStoreSearchWnd() {
    RegisterWindowConstructor(UISerachStoreInfoWnd::kWindowId, [](int) -> UIWindow* { return new UISerachStoreInfoWnd; });
}

void UnregisterStoreSearchWnd() { UnregisterWindowConstructor(UISerachStoreInfoWnd::kWindowId); }
