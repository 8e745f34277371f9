/*
 * Runs the auction house window: searching lots, registering an item, and the player's own sales
 * and bids, as four tabs over one set of controls. OnCreate builds the controls once, and
 * LayoutControls parks them off the window and moves back those the current tab needs. The lots
 * shown are the page in g_session.m_auctionList, decoded afresh from its raw entries wherever they
 * are needed. User actions arrive in SendMsg and go out as mode messages; kMsgRefresh then brings
 * the window in line with the session. The selection is kept as an auction id, so it must be
 * cleared or checked before a layout.
 */
#include "windows/items/shops/auction_wnd.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "render/text/code_page.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_click_bitmap_buttons.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_small_controls.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/shops/auction_msg_wnd.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

// Moving a control to (kParked, kParked) is how this window hides it: the control stays a child
// and keeps its text and state.
constexpr int kParked = -100, kFont = 12, kNameField = 24, kSearchBytes = 23;
constexpr int kFromInventory = 1, kCountedName = 183;
// These are COLORREFs, with red in the low byte, so 0x0000FF is red. FillBox takes the other order
// and needs Box.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kHover = 0x9A9AFF, kPageColour = 0xC0C0C0;
constexpr int kTitleText = 1055, kTabTexts[] = {1056, 1057, 1058, 1059};
constexpr int kKindTexts[] = {1091, 113, 1092, 1093}, kByTexts[] = {1061, 1094};
constexpr int kNotIdentified = 1171, kNotForSale = 1172, kIncomplete = 1072, kNoItem = 1073, kItemPending = 1074;
constexpr int kSearchTip = 1095, kPrevText = 1053, kNextText = 1054, kEndTimeFormat = 1066;
constexpr int kSearching = 1102, kNothingFound = 1069, kNoSales = 1070, kNoBids = 1071;
constexpr char kPlaceholder[] = QV_UI_FOLDER "item\\\xBB\xE7\xB0\xFA.bmp";
constexpr char kMenuPicture[] = QV_BASIC_INTERFACE "auction_menu";
constexpr char kBacks[][20] = {"auction_bg_0.bmp", "auction_bg_1.bmp", "auction_bg_2.bmp"};
// The opening buy-now price is one above the start price, the smallest gap BuyNowInRange asks for.
constexpr char kStartPrice[] = "10,000,000", kBuyNowPrice[] = "10,000,001";

// A COLORREF (0x00BBGGRR) as the opaque colour the boxes take.
uint32_t Box(uint32_t colorref) {
    // Red and blue change places and the alpha is set to full: 0xE3DFFE becomes 0xFFFEDFE3.
    return 0xFF000000u | (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

// Built from single bytes, low byte first, because entry fields lie at odd offsets where a direct
// 32-bit read would be unaligned.
uint32_t U32At(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16At(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
std::string NameAt(const uint8_t* p) {
    const char* text = reinterpret_cast<const char*>(p);
    // A name that fills its field has no closing zero; strnlen then stops at 24 bytes instead of
    // running into the next field.
    return std::string(text, strnlen(text, kNameField));
}

// The button starts empty and parked; its caption comes later from PlaceCaption or SetText. The id
// is what click messages are told apart by, and 0 marks a button whose clicks this window does not
// act on.
UITextButton* AddTextButton(UIWindow& parent, int id, uint32_t colour) {
    auto* button = new UITextButton;
    button->SetText("", colour, 0, kFont, false, false);
    button->m_hoverColor = kHover;
    button->m_id = id;
    button->Move(kParked, kParked);
    parent.AddChild(button);
    return button;
}

// The pictures are set before Create because the icon takes its size from the loaded bitmap. The
// lower bound of 1 keeps the size from being zero when nothing was loaded.
UIBitmapButton2* AddIcon(UIWindow& parent) {
    auto* icon = new UIBitmapButton2;
    for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
        icon->SetBitmapName(kPlaceholder, kind);
    icon->Create(std::max(icon->m_bitmapWidth, 1), std::max(icon->m_bitmapHeight, 1));
    icon->Move(kParked, kParked);
    parent.AddChild(icon);
    return icon;
}

UIEditCtrl2* AddEdit(UIWindow& parent, int width, int maxBytes) {
    auto* edit = new UIEditCtrl2;
    edit->Create(width, 16);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(255, 255, 255);
    edit->Move(kParked, kParked);
    parent.AddChild(edit);
    return edit;
}

// The icon shows the item's picture, the placeholder when it has none.
void ShowItemOnIcon(UIBitmapButton2& icon, const ITEM_INFO& item) {
    const std::string picture = g_session.MakeItemBmpNameById(item.m_itemName.c_str(), item.m_isIdentified != 0);
    // The placeholder goes in first for the three button states, and the item's own picture is
    // then set over it.
    icon.m_normalBitmap = icon.m_hoverBitmap = icon.m_pressedBitmap = kPlaceholder;
    for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
        icon.SetBitmapName(picture.c_str(), kind);
    const char* counted = MsgStr(kCountedName);
    // The tooltip is a message-table format filled with the item's display name and its count.
    icon.SetToolTip(text::CheckedFormat(counted, {item.GetDisplayName(), item.m_num}).c_str());
    icon.Invalidate();
}

// The caption shortened to `width` and centred in it from `left`.
void PlaceCaption(UITextButton& button, const std::string& text, int left, int width, int y) {
    // LimitWidth has to run before Move, since it settles the width the centring uses. With left
    // 309 and width 72, a button 40 wide lands at 309 + 16 = 325. The tooltip keeps the full text,
    // so a shortened name can still be read.
    button.m_caption = text;
    button.m_shownText = text;
    button.LimitWidth(width, button.m_h);
    button.SetToolTip(text.c_str());
    button.Move(left + (width - button.m_w) / 2, y);
}

void AuctionWhiteLine(const char* line) { shop_parts::Neighbours().ChatLine(line, kWhite); }

} // namespace

namespace auction {

// Decodes one raw auction entry of 83 bytes at fixed offsets. The fields are packed without
// padding: the four cards take bytes 39 to 46 and the price follows at 47. A change to one field's
// size moves the offsets after it.
Lot ReadLot(const AUCTION_ENTRY& entry) {
    const uint8_t* p = entry.m_bytes;
    Lot lot;
    lot.id = U32At(p);
    lot.seller = NameAt(p + 4);
    lot.itemId = U16At(p + 28);
    lot.itemType = U32At(p + 30);
    // The count is a signed 16-bit field, so the cast restores its sign before it widens to the
    // member.
    lot.count = int16_t(U16At(p + 34));
    lot.identified = p[36];
    lot.damaged = p[37];
    lot.refine = p[38];
    for (int i = 0; i < 4; ++i) lot.cards[i] = U16At(p + 39 + 2 * i);
    lot.price = U32At(p + 47);
    lot.buyNow = U32At(p + 51);
    lot.bidder = NameAt(p + 55);
    lot.endTime = U32At(p + 79);
    return lot;
}

// Builds an item record from a lot, so that the ordinary item code can make its name, picture,
// colour and info window.
ITEM_INFO ItemOf(const Lot& lot) {
    ITEM_INFO item;
    // An entry has no inventory index, so the item id fills that place too.
    item.m_itemIndex = lot.itemId;
    item.SetItemId(lot.itemId);
    item.m_type = int32_t(lot.itemType);
    item.m_isIdentified = lot.identified;
    item.m_hideFlag = lot.damaged;
    item.m_refiningLevel = lot.refine;
    item.m_num = lot.count;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = lot.cards[i];
    return item;
}

int64_t StartPriceInRange(int64_t start) { return std::clamp<int64_t>(start, 0, kMostPrice); }

// The buy-now price is kept at least one above the clamped start price and never above kMostPrice.
// A start of 500 with a buy-now of 300 gives 501. When the start is already kMostPrice, the cap
// wins and both prices are equal.
int64_t BuyNowInRange(int64_t buyNow, int64_t start) {
    return std::min(std::max(buyNow, StartPriceInRange(start) + 1), kMostPrice);
}

int HoursInRange(int64_t hours) { return int(std::clamp<int64_t>(hours, 0, kMostHours)); }

// The hours are widened before the multiplication, so the product is formed in 64 bits.
int64_t Fee(int hours) { return int64_t(hours) * kFeePerHour; }

// Text that is no amount counts as 0, which Register then treats as a missing value.
int64_t TypedValue(const std::string& text) { return shops::ParseAmount(text).value_or(0); }

// The limit counts bytes, not characters, so the cut position comes from the character-boundary
// helper rather than being taken at byte 23 outright.
std::string SearchText(const std::string& typed) {
    return typed.substr(0, CutAtCharBoundary(0, typed.data(), typed.size(), kSearchBytes));
}

// Text that is no number, or a number above 32 bits, becomes 0 instead of being cut to its low
// bits.
uint32_t SearchNumber(const std::string& typed) {
    const std::optional<int64_t> number = shops::ParseAmount(typed);
    return number && *number <= int64_t(UINT32_MAX) ? uint32_t(*number) : 0;
}

} // namespace auction

using auction::Lot;

void UIAuctionWnd::OnCreate(int cx, int) {
    shop_parts::AddBasicButton(*this, "close", kClose, cx - 15, 2)->SetToolTip("Close");
    const char* tabs[] = {"auction_view", "auction_add", "auction_sell", "auction_buy"};
    const int tabX[] = {6, 77, 148, 218};
    // The ids run on from kTabSearch in tab order; SendMsg subtracts kTabSearch to get the tab
    // number back.
    for (int i = 0; i < 4; ++i) shop_parts::AddBasicButton(*this, tabs[i], kTabSearch + i, tabX[i], 264);
    // Row controls are made once for the full kRows and reused for whatever page is shown. Icons
    // and name buttons receive their auction id in PlaceRows; the seller and bidder buttons just
    // show text.
    for (int k = 0; k < kRows; ++k) {
        m_rowIcons[k] = AddIcon(*this);
        m_rowNameButtons[k] = AddTextButton(*this, kRowName, 0);
        m_rowSellerButtons[k] = AddTextButton(*this, 0, 0);
        m_rowBidderButtons[k] = AddTextButton(*this, 0, 0);
    }
    m_prevButton = AddTextButton(*this, kPrevPage, kPageColour);
    m_nextButton = AddTextButton(*this, kNextPage, kPageColour);
    m_prevButton->SetText(MsgStr(kPrevText), kPageColour, 0, kFont, false, false);
    m_prevButton->SetToolTip(MsgStr(kPrevText));
    m_nextButton->SetText(MsgStr(kNextText), kPageColour, 0, kFont, false, false);
    m_nextButton->SetToolTip(MsgStr(kNextText));
    for (int i = 0; i < 4; ++i) {
        m_kindRadios[i] = new UIRadioBtn;
        m_kindRadios[i]->Create(60, 12);
        m_kindRadios[i]->SetText(MsgStr(kKindTexts[i]));
        m_kindRadios[i]->m_state = i == m_searchKind ? 1 : 0;
        AddChild(m_kindRadios[i]);
    }
    for (int i = 0; i < 2; ++i) {
        m_searchByRadios[i] = new UIRadioBtn;
        m_searchByRadios[i]->Create(70, 12);
        m_searchByRadios[i]->SetText(MsgStr(kByTexts[i]));
        m_searchByRadios[i]->m_state = i == m_searchBy ? 1 : 0;
        AddChild(m_searchByRadios[i]);
    }
    // The request's field holds 24 bytes with its zero.
    m_searchEdit = AddEdit(*this, 80, kSearchBytes);
    m_searchButton = shop_parts::AddBasicButton(*this, "search", kSearch, kParked, kParked);
    m_searchButton->SetToolTip(MsgStr(kSearchTip));
    m_registerIcon = AddIcon(*this);
    m_registerNameButton = AddTextButton(*this, 0, 0);
    m_sellerNameButton = AddTextButton(*this, 0, 0);
    m_startPriceEdit = AddEdit(*this, 65, 11);
    m_startPriceEdit->SetText(kStartPrice);
    m_buyNowPriceEdit = AddEdit(*this, 65, 11);
    m_buyNowPriceEdit->SetText(kBuyNowPrice);
    m_hoursEdit = AddEdit(*this, 28, 2);
    m_addButton = shop_parts::AddBasicButton(*this, "add", kAdd, kParked, kParked);
    m_cancelButton = shop_parts::AddBasicButton(*this, "cancel", kCancel, kParked, kParked);
    m_finishButton = shop_parts::AddBasicButton(*this, "finish", kFinish, kParked, kParked);
    m_buyButton = shop_parts::AddBasicButton(*this, "buy", kBuy, kParked, kParked);
    // Comes last because the layout touches nearly every control made above and would meet null
    // pointers earlier.
    LayoutControls();
}

// Looks the selected id up in the current page and returns a decoded copy, which stays usable
// after the list is cleared. Empty when nothing is selected (id 0) or when the page no longer
// holds the lot.
std::optional<Lot> UIAuctionWnd::SelectedLot() const {
    if (m_selectedId == 0) return std::nullopt;
    const auto& page = g_session.m_auctionList;
    for (size_t i = 0; i < page.size() && i < size_t(kRows); ++i) {
        Lot lot = auction::ReadLot(page[i]);
        if (lot.id == m_selectedId) return lot;
    }
    return std::nullopt;
}

// Selects a lot by id and notes its row for placing the menu. If the id is not on the page, it
// returns false and leaves the old selection alone.
bool UIAuctionWnd::Select(uint32_t auctionId) {
    const auto& page = g_session.m_auctionList;
    for (size_t i = 0; i < page.size() && i < size_t(kRows); ++i) {
        if (auction::ReadLot(page[i]).id != auctionId) continue;
        m_selectedId = auctionId;
        m_selectedRow = int(i % kRows);
        return true;
    }
    return false;
}

void UIAuctionWnd::ClearSelection() {
    m_selectedId = 0;
    m_selectedRow = 0;
}

// Repeats the search remembered in the session for another page. It relies on the session's kind
// and text, not on the radios and edit box, which the user may have changed since.
void UIAuctionWnd::SearchAgain(int page) {
    const int kind = g_session.m_auctionSearchKind;
    const std::string& text = g_session.m_auctionSearchText;
    intptr_t value = 0;
    // The pointer leads into the session's own string, so it outlives this method but not a change
    // of that string.
    if (kind == kByName) value = reinterpret_cast<intptr_t>(text.c_str());
    else if (kind == kByNumber) value = intptr_t(auction::SearchNumber(text));
    shop_parts::PostMode(kModeSearch, kind, value, page);
}

// Places the controls for the current tab. It can be called at any time after OnCreate and must
// follow a change of tab, page, list or selection, since it works from those alone.
void UIAuctionWnd::LayoutControls() {
    // Everything is parked first, so rows left from a longer page and controls of another tab
    // disappear without being tracked one by one.
    for (int k = 0; k < kRows; ++k)
        for (UIWindow* control : {static_cast<UIWindow*>(m_rowIcons[k]), static_cast<UIWindow*>(m_rowNameButtons[k]),
                                  static_cast<UIWindow*>(m_rowSellerButtons[k]), static_cast<UIWindow*>(m_rowBidderButtons[k])})
            control->Move(kParked, kParked);
    for (UIWindow* control : {static_cast<UIWindow*>(m_prevButton), static_cast<UIWindow*>(m_nextButton),
                              static_cast<UIWindow*>(m_kindRadios[0]), static_cast<UIWindow*>(m_kindRadios[1]),
                              static_cast<UIWindow*>(m_kindRadios[2]), static_cast<UIWindow*>(m_kindRadios[3]),
                              static_cast<UIWindow*>(m_searchByRadios[0]), static_cast<UIWindow*>(m_searchByRadios[1]),
                              static_cast<UIWindow*>(m_searchEdit), static_cast<UIWindow*>(m_searchButton),
                              static_cast<UIWindow*>(m_startPriceEdit), static_cast<UIWindow*>(m_buyNowPriceEdit),
                              static_cast<UIWindow*>(m_hoursEdit), static_cast<UIWindow*>(m_addButton),
                              static_cast<UIWindow*>(m_cancelButton), static_cast<UIWindow*>(m_finishButton),
                              static_cast<UIWindow*>(m_buyButton), static_cast<UIWindow*>(m_registerIcon),
                              static_cast<UIWindow*>(m_registerNameButton), static_cast<UIWindow*>(m_sellerNameButton)})
        control->Move(kParked, kParked);
    const bool selected = SelectedLot().has_value();
    switch (m_tab) {
    case 0: {
        m_prevButton->SetDisabled(false);
        m_nextButton->SetDisabled(false);
        m_prevButton->Move(325, 240);
        m_nextButton->Move(400, 240);
        // Previous is hidden on page 1, next on the last page or while the page count is still 0.
        // On page 1 of 3 just next shows; on page 2 both do.
        if (m_page <= 1) {
            m_prevButton->Move(kParked, kParked);
            m_prevButton->SetDisabled(true);
        }
        if (m_pageCount == 0 || m_pageCount == m_page) {
            m_nextButton->Move(kParked, kParked);
            m_nextButton->SetDisabled(true);
        }
        const int kindX[] = {10, 73, 123, 173};
        for (int i = 0; i < 4; ++i) m_kindRadios[i]->Move(kindX[i], 242);
        m_searchByRadios[0]->Move(292, 272);
        m_searchByRadios[1]->Move(362, 272);
        m_searchEdit->Move(427, 270);
        m_searchButton->Move(515, 265);
        break;
    }
    case 1:
        m_startPriceEdit->Move(162, 80);
        m_buyNowPriceEdit->Move(240, 80);
        m_hoursEdit->Move(420, 80);
        m_addButton->Move(438, 265);
        m_cancelButton->Move(496, 265);
        PlaceRegisterTab();
        break;
    case 2:
        // Any selected sale may be cancelled; the server judges one that
        // already has a bidder.
        m_finishButton->SetDisabled(!selected);
        m_cancelButton->SetDisabled(!selected);
        if (selected) {
            m_finishButton->Move(438, 265);
            m_cancelButton->Move(496, 265);
        }
        break;
    case 3:
        m_buyButton->SetDisabled(!selected);
        m_buyButton->Move(465, 265);
        break;
    default: break;
    }
    // The register tab shows no lots, so it leaves the row controls parked.
    if (m_tab != 1) PlaceRows();
}

void UIAuctionWnd::PlaceRows() {
    const auto& page = g_session.m_auctionList;
    const bool search = m_tab == 0;
    for (size_t k = 0; k < page.size() && k < size_t(kRows); ++k) {
        const Lot lot = auction::ReadLot(page[k]);
        // DrawRows computes the same row tops, and the two must change together or texts and
        // controls drift apart. On the search tab rows stand at 70, 104, 138; on the sales and
        // bids tabs at 72, 110, 148.
        const int y = search ? 70 + 34 * int(k) : 72 + 38 * int(k);
        UIBitmapButton2& icon = *m_rowIcons[k];
        // The icon carries the auction id as its control id and the name button carries it as its
        // command parameter. The click messages bring these back, and SendMsg uses them to find
        // the lot.
        icon.m_id = int(lot.id);
        UITextButton& name = *m_rowNameButtons[k];
        name.m_commandParam = int(lot.id);
        // A lot without an item id keeps its icon and name parked.
        if (lot.itemId != 0) {
            const ITEM_INFO item = auction::ItemOf(lot);
            ShowItemOnIcon(icon, item);
            icon.Move(search ? 21 : 20, y - 4);
            name.m_normalColor = name.m_currentColor = item_name::ShownNameColour(item);
            PlaceCaption(name, item.GetDisplayName(), 68, search ? 86 : 99, y);
        }
        const std::string& seller = lot.seller;
        const std::string& bidder = lot.bidder;
        // The search tab has a seller and a bidder column. The other two share one column: the
        // seller for the player's bids, the bidder for the player's sales. Empty names are left
        // parked.
        if (search) {
            if (!seller.empty()) PlaceCaption(*m_rowSellerButtons[k], seller, 309, 72, y);
            if (!bidder.empty()) PlaceCaption(*m_rowBidderButtons[k], bidder, 384, 72, y);
        } else if (m_tab == 3 && !seller.empty()) {
            PlaceCaption(*m_rowSellerButtons[k], seller, 344, 93, y);
        } else if (m_tab == 2 && !bidder.empty()) {
            PlaceCaption(*m_rowBidderButtons[k], bidder, 344, 93, y);
        }
    }
}

void UIAuctionWnd::PlaceRegisterTab() {
    const std::string seller = g_session.GetPlayerName();
    PlaceCaption(*m_sellerNameButton, seller, 310, 83, 80);
    // Index 0 means that no item is placed; the seller's name shows either way.
    if (m_registerItem.m_itemIndex == 0) return;
    m_registerIcon->Move(20, 74);
    const std::string name = m_registerItem.GetDisplayName();
    m_registerNameButton->m_caption = m_registerNameButton->m_shownText = name;
    m_registerNameButton->LimitWidth(94, m_registerNameButton->m_h);
    m_registerNameButton->SetToolTip(name.c_str());
    // The name is centred in 94 pixels from x 63: a button 60 wide stands at 17 + 63 = 80.
    m_registerNameButton->Move((94 - m_registerNameButton->m_w) / 2 + 63, 80);
}

// The layout parks the icon and name again because the item's index is back to 0.
void UIAuctionWnd::ClearRegisterItem() {
    m_registerItem = ITEM_INFO{};
    LayoutControls();
    Invalidate();
}

// Changes the tab and asks the mode for its contents. The search tab starts over with the first
// kind and an empty text, the register tab with an empty slot and the opening prices, and the
// other two with no selection.
void UIAuctionWnd::SwitchTab(int tab) {
    switch (tab) {
    case 0:
        m_tab = 0;
        for (UIRadioBtn* radio : m_kindRadios) radio->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
        for (UIRadioBtn* radio : m_searchByRadios) radio->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
        m_kindRadios[0]->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
        m_searchByRadios[0]->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
        m_searchKind = m_searchBy = 0;
        // The session's copy is reset as well, because SearchAgain pages through what is stored
        // there.
        g_session.m_auctionSearchKind = 0;
        g_session.m_auctionSearchText.clear();
        // Sent with zero arguments, this refresh leaves the waiting flag and page count alone; it
        // drops a selection the page does not hold and lays out the new tab.
        SendMsg(this, kMsgRefresh);
        shop_parts::PostMode(kModeSearch, 0, 0, 1);
        return;
    case 1:
        m_addButton->SetDisabled(false);
        m_tab = 1;
        m_registerItem = ITEM_INFO{};
        m_startPriceEdit->SetText(kStartPrice);
        m_buyNowPriceEdit->SetText(kBuyNowPrice);
        m_hoursEdit->SetText("");
        shop_parts::PostMode(kModeRegisterTab, 0);
        break;
    default:
        m_tab = tab;
        // The selection goes before the layout, which would otherwise place the buttons for a lot
        // chosen on the previous tab.
        ClearSelection();
        LayoutControls();
        // The argument picks the list: 0 for the player's sales, 1 for the player's bids.
        shop_parts::PostMode(kModeOwnList, tab == 2 ? 0 : 1);
        Invalidate();
        return;
    }
    LayoutControls();
    Invalidate();
}

// Finds the radio by comparing pointers with the sender. A kind radio starts a new search at once,
// while a search-by radio just decides how the next Search reads the typed text.
void UIAuctionWnd::ClickRadio(UIWindow* sender) {
    for (int i = 0; i < 4; ++i) {
        if (sender != m_kindRadios[i]) continue;
        m_page = 1;
        m_pageCount = 0;
        // List, page count and selection are emptied before LayoutControls, so the old rows and
        // page buttons vanish while the answer is awaited.
        g_session.m_auctionList.clear();
        ClearSelection();
        m_waiting = true;
        LayoutControls();
        m_searchKind = i;
        // The radios do not clear one another here; each is told its state, 1 for the clicked one
        // and 0 for the rest.
        for (int j = 0; j < 4; ++j) m_kindRadios[j]->SendMsg(this, UIRadioBtn::kMsgSetState, j == i ? 1 : 0);
        g_session.m_auctionSearchKind = i;
        g_session.m_auctionSearchText.clear();
        shop_parts::PostMode(kModeSearch, i, 0, 1);
        Invalidate();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (sender != m_searchByRadios[i]) continue;
        m_page = 1;
        m_pageCount = 0;
        m_searchBy = i;
        for (int j = 0; j < 2; ++j) m_searchByRadios[j]->SendMsg(this, UIRadioBtn::kMsgSetState, j == i ? 1 : 0);
        Invalidate();
        return;
    }
}

void UIAuctionWnd::Search() {
    const std::string typed = m_searchEdit->GetText();
    // By name an empty text asks nothing (and waits for nothing).
    if (m_searchBy == 0 && typed.empty()) return;
    g_session.m_auctionList.clear();
    ClearSelection();
    // While this is set, an empty list is drawn as still searching rather than as nothing found. A
    // refresh with a nonzero first argument clears it.
    m_waiting = true;
    m_page = 1;
    LayoutControls();
    if (m_searchBy == 1) {
        const uint32_t number = auction::SearchNumber(typed);
        g_session.m_auctionSearchKind = kByNumber;
        // The parsed number is stored, not the typed text, so turning the page searches for the
        // same value.
        g_session.m_auctionSearchText = std::to_string(number);
        shop_parts::PostMode(kModeSearch, kByNumber, intptr_t(number), 1);
    } else {
        g_session.m_auctionSearchKind = kByName;
        // The text is stored before it is posted, since the message carries a pointer and the
        // local string ends with this method.
        g_session.m_auctionSearchText = auction::SearchText(typed);
        shop_parts::PostMode(kModeSearch, kByName, reinterpret_cast<intptr_t>(g_session.m_auctionSearchText.c_str()), 1);
    }
    Invalidate();
}

// Posts the registration of the placed item, with the checks in order: no request under way, an
// item in the slot, then three values above zero. Each refusal writes a chat line and posts
// nothing.
void UIAuctionWnd::Register() {
    const bool placed = m_registerItem.m_itemIndex != 0;
    if (g_session.m_auctionBusy) {
        AuctionWhiteLine(placed ? MsgStr(kItemPending) : MsgStr(kNoItem));
        return;
    }
    if (!placed) {
        AuctionWhiteLine(MsgStr(kNoItem));
        return;
    }
    // Runs before the boxes are read, so a price it rewrites is also the one that is sent.
    BringPricesIntoRange();
    const int64_t start = auction::TypedValue(m_startPriceEdit->GetText());
    const int64_t buyNow = auction::TypedValue(m_buyNowPriceEdit->GetText());
    const int64_t hours = auction::TypedValue(m_hoursEdit->GetText());
    if (start > 0 && buyNow > 0 && hours > 0) {
        m_addButton->SetDisabled(true);
        shop_parts::PostMode(kModeRegister, intptr_t(start), intptr_t(buyNow), intptr_t(hours));
        // The flag lives in the session, so it still blocks a second registration after this
        // window is closed and opened again. Cancel on the register tab clears it.
        g_session.m_auctionBusy = 1;
        return;
    }
    AuctionWhiteLine(MsgStr(kIncomplete));
    // The focus goes to the first box without a usable value. With both opening prices untouched
    // and the hours left empty, that is the hours box.
    UIWindow* first = start <= 0 ? m_startPriceEdit : buyNow <= 0 ? m_buyNowPriceEdit : m_hoursEdit;
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(first);
}

// Takes the dragged item into the register slot. Unidentified items and item types 0 to 2 are
// refused with a red line and leave the slot empty. The drag is ended whichever way the item check
// went.
void UIAuctionWnd::Drop() {
    if (m_tab != 1) return;
    // An item already in the slot is given up with the mode before another can take its place.
    if (m_registerItem.m_itemIndex != 0) shop_parts::PostMode(kModeRegisterTab, 1);
    ShopDrag dragged;
    if (shop_parts::Neighbours().CurrentDrag(&dragged)) {
        const ITEM_INFO& item = dragged.item;
        if (!item.m_isIdentified) {
            m_registerItem = ITEM_INFO{};
            shop_parts::Neighbours().ChatLine(MsgStr(kNotIdentified), kRed);
        } else if (item.m_type >= 0 && item.m_type <= 2) {
            m_registerItem = ITEM_INFO{};
            shop_parts::Neighbours().ChatLine(MsgStr(kNotForSale), kRed);
        } else {
            // The slot starts blank and just the fields needed for showing and naming the item are
            // copied; the rest keep their defaults.
            m_registerItem = ITEM_INFO{};
            m_registerItem.m_type = item.m_type;
            m_registerItem.m_itemIndex = item.m_itemIndex;
            m_registerItem.m_isIdentified = item.m_isIdentified;
            m_registerItem.m_itemName = item.m_itemName;
            for (int i = 0; i < 4; ++i) m_registerItem.m_slot[i] = item.m_slot[i];
            m_registerItem.m_refiningLevel = item.m_refiningLevel;
            // One piece is offered whatever the size of the dragged stack, and the mode message
            // below asks for the same count.
            m_registerItem.m_num = 1;
            ShowItemOnIcon(*m_registerIcon, m_registerItem);
            shop_parts::PostMode(kModePlace, m_registerItem.m_itemIndex, 1);
        }
    }
    LayoutControls();
    Invalidate();
    shop_parts::PostMode(kModeEndDrag);
}

// The button serves two tabs: on the register tab it drops the pending registration and closes the
// window, on the sales tab it cancels the selected auction. Elsewhere it does nothing.
void UIAuctionWnd::Cancel() {
    IWindowServices* services = GetWindowServices();
    if (m_tab == 1) {
        g_session.m_auctionBusy = 0;
        shop_parts::PostMode(kModeRegisterTab, 1);
        if (services) services->CloseWindowById(kWindowId);
        return;
    }
    if (m_tab != 2) return;
    const std::optional<Lot> lot = SelectedLot();
    if (!lot) return;
    shop_parts::PostMode(kModeCancel, intptr_t(lot->id));
    SearchAgain(1);
}

// Steps one page within 1 to m_pageCount and asks for it. With a count of 0 a step forward is
// ignored, because page 1 is already past the end.
void UIAuctionWnd::TurnPage(int step) {
    if (step < 0 && m_page <= 1) return;
    if (step > 0 && m_page >= m_pageCount) return;
    m_page += step;
    SearchAgain(m_page);
}

// Opens the confirmation box for the selected lot, showing either the buy-now price or the current
// price. Nothing opens without a selection.
void UIAuctionWnd::OpenConfirmation(int kind, bool buyNowPrice) {
    const std::optional<Lot> lot = SelectedLot();
    IWindowServices* services = GetWindowServices();
    if (!lot || !services) return;
    // A box left open is closed first, so the new one starts with an empty amount and no earlier
    // auction.
    if (services->FindWindowById(window_ids::kAuctionMsgWnd)) services->CloseWindowById(window_ids::kAuctionMsgWnd);
    UIWindow* box = services->OpenWindowById(window_ids::kAuctionMsgWnd);
    if (!box) return;
    box->SendMsg(this, UIAuctionMsgWnd::kMsgKind, kind);
    if (lot->itemId == 0) return;
    const std::string name = auction::ItemOf(*lot).GetDisplayName();
    // The name is a local string passed by address; that works because the box copies it while
    // handling the message.
    box->SendMsg(this, UIAuctionMsgWnd::kMsgAuction, intptr_t(lot->id), reinterpret_cast<intptr_t>(name.c_str()),
                 intptr_t(int32_t(buyNowPrice ? lot->buyNow : lot->price)));
}

// Selects the lot and opens the picture menu beside it, replacing a menu still open for another
// row. The later choice comes back as kMsgMenuChoice and acts on the selection made here.
void UIAuctionWnd::OpenRowMenu(uint32_t auctionId) {
    IWindowServices* services = GetWindowServices();
    if (!services || !Select(auctionId)) return;
    LayoutControls();
    Invalidate();
    if (services->FindWindowById(window_ids::kImageMenuWnd)) services->CloseWindowById(window_ids::kImageMenuWnd);
    UIWindow* menu = services->OpenWindowById(window_ids::kImageMenuWnd);
    if (!menu) return;
    menu->SendMsg(this, UIImgMenu::kMsgSetup, 0, 2, reinterpret_cast<intptr_t>(kMenuPicture));
    menu->SendMsg(this, UIImgMenu::kMsgSetId, intptr_t(auctionId));
    menu->Resize(55, 40);
    // The menu is given this window's id, so its choice is addressed here and not to the menu's
    // own parent.
    menu->SendMsg(this, UIImgMenu::kMsgSetTarget, kWindowId);
    int x = 140, y = 72 + 40 * m_selectedRow;
    // The position is worked out inside this window, while the menu is placed in screen
    // coordinates.
    ClientToScreen(&x, &y);
    menu->Move(x, y);
}

void UIAuctionWnd::OnLBtnDown(int x, int y) {
    // The frame gets presses in the top 16 pixels alone; lower ones stop here.
    if (y < 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIAuctionWnd::OnLBtnUp(int x, int y) {
    if (IWindowServices* services = GetWindowServices(); services && services->FindWindowById(window_ids::kImageMenuWnd))
        services->CloseWindowById(window_ids::kImageMenuWnd);
    // A click on the window's own surface drops the selection, and the layout after it hides or
    // disables the buttons that needed one.
    ClearSelection();
    LayoutControls();
    Invalidate();
    UIFrameWnd::OnLBtnUp(x, y);
}

void UIAuctionWnd::OnRBtnUp(int, int) {
    if (IWindowServices* services = GetWindowServices(); services && services->FindWindowById(window_ids::kImageMenuWnd))
        services->CloseWindowById(window_ids::kImageMenuWnd);
    ClearSelection();
    LayoutControls();
    Invalidate();
}

// Routes a drop by its source. With a trade window open the base class handles it; an inventory
// item goes to Drop through kMsgDropped; any other drag is simply ended.
void UIAuctionWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    ShopDrag dragged;
    if (shop_parts::FindWindow(window_ids::kTradeWnd)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    if (shop_parts::Neighbours().ReadDrag(drag, &dragged) && dragged.sourceKind == kFromInventory) {
        SendMsg(this, kMsgDropped);
        return;
    }
    shop_parts::PostMode(kModeEndDrag);
}

// Pulls the typed prices and hours into their limits. It runs at each draw of the register tab and
// again in Register, so it must leave unchanged text alone.
void UIAuctionWnd::BringPricesIntoRange() {
    const UIWindow* focus = nullptr;
    if (IWindowServices* services = GetWindowServices()) focus = services->GetFocusWindow();
    const auto rewrite = [](UIEditCtrl2& edit, int64_t value) {
        const std::string text = shops::FormatThousands64(value);
        // Writing just when the text differs avoids resetting the edit box at every draw.
        if (text != edit.GetText()) edit.SetText(text.c_str());
    };
    // The start price is clamped first because it sets the floor for the buy-now price: with 5000
    // and 4000 the latter becomes 5001.
    const int64_t start = auction::StartPriceInRange(auction::TypedValue(m_startPriceEdit->GetText()));
    // The box with the focus is skipped, so a half-typed price is not rewritten under the user's
    // hands.
    if (focus != m_startPriceEdit) rewrite(*m_startPriceEdit, start);
    if (focus != m_buyNowPriceEdit)
        rewrite(*m_buyNowPriceEdit, auction::BuyNowInRange(auction::TypedValue(m_buyNowPriceEdit->GetText()), start));
    const std::string hoursText = m_hoursEdit->GetText();
    const int64_t hours = auction::TypedValue(hoursText);
    // An empty hours box stays empty instead of turning into 0; a value out of range is replaced
    // even while the box has the focus.
    if (!hoursText.empty() && hours != auction::HoursInRange(hours))
        m_hoursEdit->SetText(std::to_string(auction::HoursInRange(hours)).c_str());
}

void UIAuctionWnd::OnDraw() {
    // The sales and bids tabs share the third background.
    const int back = m_tab <= 1 ? m_tab : 2;
    if (CBitmapRes* picture = UIPicture((std::string(QV_BASIC_INTERFACE) + kBacks[back]).c_str()))
        DrawBitmap(0, 0, picture, false);
    const std::string title = std::string(MsgStr(kTitleText)) + " - " + MsgStr(kTabTexts[m_tab & 3]);
    // The title is drawn twice, white one pixel down and right and then black on top, which gives
    // it a light edge.
    TextOutWithColor(11, 3, title.c_str(), 0, 0, kFont, kWhite, false);
    TextOutWithColor(10, 2, title.c_str(), 0, 0, kFont, kBlack, false);
    struct Label {
        int text, x;
    };
    static constexpr Label kSearchLabels[] = {{1060, 16}, {1061, 88}, {1062, 177}, {1063, 327}, {1064, 401}, {1065, 480}};
    static constexpr Label kRegisterLabels[] = {{1060, 16}, {1061, 88}, {1062, 180}, {1063, 334}, {1067, 406}, {1068, 490}};
    static constexpr Label kSalesLabels[] = {{1060, 16}, {1061, 97}, {1062, 206}, {1064, 375}, {1065, 471}};
    static constexpr Label kBidsLabels[] = {{1060, 16}, {1061, 97}, {1062, 206}, {1063, 375}, {1065, 471}};
    // Each tab has its own column headings as text number and x position; the count below must
    // match the length of the chosen table.
    const Label* labels = m_tab == 0 ? kSearchLabels : m_tab == 1 ? kRegisterLabels : m_tab == 2 ? kSalesLabels : kBidsLabels;
    const int labelCount = m_tab <= 1 ? 6 : 5;
    for (int i = 0; i < labelCount; ++i) TextOutWithColor(labels[i].x, 30, MsgStr(labels[i].text), 0, 0, kFont, kBlack, false);
    if (m_tab == 1) DrawRegisterTab();
    else DrawRows();
    if (IWindowServices* services = GetWindowServices())
        if (UIWindow* box = services->FindWindowById(window_ids::kAuctionMsgWnd)) box->Invalidate();
}

// Draws the parts of the rows that are plain text, prices and end time, plus the selection bar and
// the notices for an empty list. Icons and names are child controls placed by PlaceRows.
void UIAuctionWnd::DrawRows() {
    const auto& page = g_session.m_auctionList;
    const bool search = m_tab == 0;
    const auto centred = [this](const std::string& text, int left, int width, int y) {
        const int w = GetTextWidth(text.c_str(), 0, 0, kFont, false);
        TextOutWithColor(left + (width - w) / 2, y, text.c_str(), 0, 0, kFont, kBlack, false);
    };
    for (size_t k = 0; k < page.size() && k < size_t(kRows); ++k) {
        const Lot lot = auction::ReadLot(page[k]);
        const int y = search ? 70 + 34 * int(k) : 72 + 38 * int(k);
        // The bar is filled before the row's texts, so they stand on top of it.
        if (m_selectedId != 0 && lot.id == m_selectedId) FillBox(1, y - 8, 548, 31, Box(0xE3DFFE));
        const std::string prices = shops::FormatThousands64(lot.price) + " / " + shops::FormatThousands64(lot.buyNow);
        centred(prices, search ? 156 : 170, search ? 150 : 171, y + 2);
        char ends[64] = {};
        const std::time_t at = std::time_t(lot.endTime);
        std::tm local{};
        // strftime returns 0 when the text does not fit and leaves the buffer undefined, so it is
        // emptied; a failed localtime_r leaves the zeros from above.
        if (localtime_r(&at, &local) && std::strftime(ends, sizeof ends, MsgStr(kEndTimeFormat), &local) == 0) ends[0] = '\0';
        centred(ends, search ? 459 : 440, search ? 90 : 109, y + 2);
    }
    if (search) {
        // The line lies directly under the search box, which starts at 270 and is 16 high.
        FillBox(428, 286, 78, 1, Box(0x9994FE));
        // The button's state is brought up to date at each draw, following whether the box holds
        // text.
        m_searchButton->SetDisabled(m_searchEdit->GetTextLength() == 0);
        const std::string pages = std::to_string(m_page) + " / " + std::to_string(m_pageCount);
        TextOutWithColor(362, 242, pages.c_str(), 0, 0, kFont, kPageColour, false);
        if (page.empty()) {
            if (m_waiting) TextOutWithColor(250, 100, MsgStr(kSearching), 0, 0, kFont, kBlack, false);
            else TextOutWithColor(200, 100, MsgStr(kNothingFound), 0, 0, kFont, kBlack, false);
        }
    } else if (page.empty()) {
        TextOutWithColor(200, 100, MsgStr(m_tab == 2 ? kNoSales : kNoBids), 0, 0, kFont, kBlack, false);
    }
}

void UIAuctionWnd::DrawRegisterTab() {
    // The boxes are corrected before the fee is worked out from the hours.
    BringPricesIntoRange();
    const uint32_t rule = Box(0xC2C2C2);
    // The three lines underline the edit boxes, which start at 80 and are 16 high.
    FillBox(164, 96, 63, 1, rule);
    FillBox(242, 96, 63, 1, rule);
    FillBox(417, 96, 24, 1, rule);
    TextOutWithColor(233, 82, "/", 0, 0, kFont, kBlack, false);
    TextOutWithColor(526, 82, "C", 0, 0, kFont, kBlack, false);
    // The hours are clamped here too, so the fee shown stays within the limit whatever the box
    // holds.
    const int hours = auction::HoursInRange(auction::TypedValue(m_hoursEdit->GetText()));
    TextOutRightAlign(520, 82, shops::FormatThousands64(auction::Fee(hours)).c_str(), 0, 0, kFont, kBlack);
}

intptr_t UIAuctionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kCancel: Cancel(); return 0;
        case kClose:
            if (services) services->CloseWindowById(kWindowId);
            return 0;
        case kRadio: ClickRadio(sender); return 0;
        // The four tab ids must be consecutive and in tab order, since their distance from
        // kTabSearch is the tab number.
        case kTabSearch:
        case kTabRegister:
        case kTabSales:
        case kTabBids: SwitchTab(int(a - kTabSearch)); return 0;
        case kAdd: Register(); return 0;
        case kFinish: OpenConfirmation(UIAuctionMsgWnd::kEndAuction, false); return 0;
        case kBuy: OpenConfirmation(UIAuctionMsgWnd::kRaiseBid, false); return 0;
        case kSearch: Search(); return 0;
        default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgDropped: Drop(); return 0;
    case kMsgMenuChoice:
        // Choices 0 and 1 match the confirmation kinds bid and buy now, so the choice is passed on
        // as the kind; 1 also selects the buy-now price.
        if (a == 0 || a == 1) OpenConfirmation(int(a), a == 1);
        return 0;
    // Says that the session's data changed: a nonzero a ends the waiting state, a nonzero b is the
    // new page count, and c can empty the register slot. Zeros leave these as they are.
    case kMsgRefresh:
        if (c == kClearRegisterItem) m_registerItem = ITEM_INFO{};
        if (a != 0) m_waiting = false;
        if (b != 0) m_pageCount = int(b);
        // A page answer may no longer hold the selected lot.
        if (!SelectedLot()) ClearSelection();
        LayoutControls();
        Invalidate();
        for (UIWindow* child : m_children) child->Invalidate();
        return 0;
    case kMsgLeftClick:
        // On the sales and bids tabs a left click on a name selects the lot; on the search tab
        // lots are reached by the right-click menu instead.
        if (a == kRowName && (m_tab == 2 || m_tab == 3)) {
            Select(uint32_t(b));
            LayoutControls();
            Invalidate();
        } else if (a == kPrevPage) {
            TurnPage(-1);
        } else if (a == kNextPage) {
            TurnPage(1);
        }
        return 0;
    case kMsgRightClick:
        if (a == kRowName && m_tab == 0) OpenRowMenu(uint32_t(b));
        return 0;
    case kMsgIconRightClick:
        if (m_tab == 1) {
            shop_parts::ShowItemInfo(m_registerItem, 0);
        } else {
            const auto& page = g_session.m_auctionList;
            for (size_t k = 0; k < page.size() && k < size_t(kRows); ++k) {
                const Lot lot = auction::ReadLot(page[k]);
                // Both ids are compared as int because the icon's id was stored that way, so ids
                // above the int range still match.
                if (int(lot.id) == int(a) && lot.itemId != 0) shop_parts::ShowItemInfo(auction::ItemOf(lot), 0);
            }
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterAuctionWnd() {
    RegisterWindowConstructor(UIAuctionWnd::kWindowId, [](int) -> UIWindow* { return new UIAuctionWnd; });
}

void UnregisterAuctionWnd() { UnregisterWindowConstructor(UIAuctionWnd::kWindowId); }
