#pragma once
// The NPC shop's rules that need no window: the price and total texts with
// their currencies, the snapping of a resized shop or purchase window, what
// dropping an entry on the purchase list does, and the point shop's Buy.
// Money is summed in 64 bits: a long list of dear goods neither wraps nor
// looks affordable when it is not.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shops {

// The deal's currency: the plain shop's coins, or the point shop's points
// by service type and log-in account kind.
struct Currency {
    bool pointShop = false;
    int serviceType = 0;
    int accountKind = 0;
};

// Decimal text of n with ',' between groups of three digits.
std::string FormatThousands64(int64_t n);
// An amount typed by the user: digits with optional ',' between them, read
// in 64 bits (more than 18 digits reads as INT64_MAX, so it is never taken
// for a small amount). None for an empty text or any other character.
std::optional<int64_t> ParseAmount(const std::string& text);

// The word after a price or a total ("Coin"; the point shop's by service).
std::string CurrencyWord(const Currency& currency);
// The word after a row's price ("Coin"; the point shop's letter by service).
std::string CurrencyLetter(const Currency& currency);
// A row's price: " 1,200 Coin" when the list price is the price paid, else the
// list price without separators, an arrow and the price paid.
std::string PriceText(int32_t listPrice, int32_t actualPrice, const std::string& currency);
// The purchase window's total line, and the line it shows before the list
// is read.
std::string TotalLine(int64_t total, const Currency& currency);
std::string ZeroTotalLine(const Currency& currency);

// A requested window size snapped to the shop windows' widths (248, 280,
// 312) and to heights of 120 plus whole rows of 32.
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
Size SnapShopWindowSize(int width, int height);

// Whether the item type is one of the kinds bought one piece at a time
// (no amount box; once per list).
bool IsOnePieceType(int type);
// The most pieces of one item a purchase list holds.
constexpr int32_t kMaxPiecesPerItem = 30000;
// The most entries a point-shop purchase list holds.
constexpr int kMaxPointShopEntries = 10;

// An entry dropped on the purchase list, and what the list holds already.
struct PurchaseDrop {
    int type = 0;
    int32_t amount = 0;          // pieces dragged
    int32_t actualPrice = 0;     // the price paid for one
    bool idInList = false;       // the list has the item id already
    int32_t heldOfId = 0;        // pieces of that id in the list
    int entries = 0;             // entries in the list
    int64_t totalSoFar = 0;      // the list's total
    int64_t moneyAvailable = 0;  // coins, or cash plus bonus points
    bool pointShop = false;
};
// What the drop comes to: the pieces to add (0: none) and the red chat
// lines to write, in order.
struct PurchaseDropResult {
    int32_t added = 0;
    std::vector<std::string> lines;
    bool operator==(const PurchaseDropResult&) const = default;
};
PurchaseDropResult AcceptPurchaseDrop(const PurchaseDrop& drop);

// An entry dropped on the stock shop's purchase list: what the list and
// the shop hold of that item id, the money and the weights.
struct StockDrop {
    int type = 0;
    int32_t amount = 0;          // pieces dragged
    int32_t asked = 0;           // the number typed in the amount box (0 without it)
    int32_t actualPrice = 0;
    bool idInList = false;
    int32_t heldOfId = 0;        // pieces of that id in the purchase list
    int32_t stock = 0;           // pieces of that id the shop has left
    int64_t totalSoFar = 0;      // the purchase list's total
    int64_t money = 0;
    int32_t pieceWeight = 0;     // of that id, as the shop list gives it
    int64_t purchaseWeight = 0;  // of the whole purchase list
    int64_t carriedWeight = 0, maxWeight = 0;
};
// What the drop comes to: the pieces to add (0: none) and the text ids of
// the red chat lines, in order (1704 carries the 30000).
struct StockDropResult {
    int32_t added = 0;
    std::vector<int> lines;
    bool operator==(const StockDropResult&) const = default;
};
// Money and weights are summed in 64 bits, and the money is judged on the
// pieces that are actually added.
StockDropResult AcceptStockDrop(const StockDrop& drop);

// The point shop's Buy: the bonus points typed, the balances and the total.
struct PointBuy {
    int32_t spend = 0;           // the bonus points to spend, clamped
    int refusalLine = 0;         // a red chat line's text id, or 0
    int refusalBox = 0;          // a message box's text id, or 0
    std::string confirmation;    // the OK/Cancel question when neither refuses
    bool operator==(const PointBuy&) const = default;
};
PointBuy PlanPointBuy(int64_t typed, int32_t cash, int32_t bonus, int64_t total);

// A price, count or limit as typed into an edit: digits, with ',' or
// blanks anywhere between them; a text of neither digits nor anything else
// reads 0. Any other character gives nothing (the caller refuses the text,
// it is never sent as 0). A value above `cap` reads as `cap`.
std::optional<int64_t> ReadTypedNumber(const std::string& text, int64_t cap = INT32_MAX);

} // namespace shops
