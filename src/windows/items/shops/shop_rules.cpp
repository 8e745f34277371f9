/*
 * Decides what the shop windows may do and what they say, without touching a window or the
 * session: facts come in as arguments or small records and a result record goes back. The caller
 * adds the pieces, writes the lines or opens the box that the result names. Currency texts all go
 * through one classification of service and account, so rows, totals and tool tips agree on the
 * kind of money. The two drop functions test in a fixed order, and that order settles which
 * refusal the player reads.
 */
#include "windows/items/shops/shop_rules.h"

#include <algorithm>
#include <cstdlib>

#include "text/checked_format.h"
#include "text/msg_str.h"

namespace shops {

namespace {

// The coin the project's plain shop and the partner portal pay with.
constexpr char kCoinWord[] = "Coin";
// "캐시" in the client's code page.
constexpr char kCashWord[] = "\xc4\xb3\xbd\xc3";
// The point shop's refusal of an eleventh entry, in the client's code page.
constexpr char kTooManyEntries[] =
    "\xc7\xd1\x20\xb9\xf8\xbf\xa1\x20\x31\x30\xb0\xb3\x20\xc0\xcc\xbb\xf3\x20\xb1\xb8\xb8\xc5\x20\xc7\xd2\x20"
    "\xbc\xf6\x20\xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9\x2e";
constexpr int kServiceDefault = 0, kServiceKoin = 6, kPartnerAccount = 1;
constexpr int kCashWordText = 1307;
// Ids for MsgStr. AcceptPurchaseDrop returns finished text, while AcceptStockDrop and the refusals
// of PlanPointBuy return the bare id for the caller to look up.
constexpr int kOnlyOneText = 119, kTooManyPiecesText = 1704, kShortOfCoinsText = 55, kShortOfPointsText = 1254;
constexpr int kNoBonusShortOfCashText = 1329, kConfirmCashText = 1253, kConfirmSplitText = 1312;

// The point shop's currency: 0 Koin, 1 Point, 2 the partner's coin, 3 cash.
int PointKind(const Currency& c) {
    // The service type is tested first, so the account kind counts only for service 0: service 6
    // with account 1 gives 0, service 3 with account 1 gives 1, service 0 with account 1 gives 2.
    if (c.serviceType == kServiceKoin) return 0;
    if (c.serviceType != kServiceDefault) return 1;
    return c.accountKind == kPartnerAccount ? 2 : 3;
}

} // namespace

std::optional<int64_t> ParseAmount(const std::string& text) {
    int64_t value = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros are not counted, so "0005" has one digit.
        if (value != 0 || c != '0') ++digits;
        // Eighteen digits always fit in 64 bits. From the nineteenth on the value stays at
        // INT64_MAX, so the multiplication cannot overflow.
        value = digits > 18 ? INT64_MAX : value * 10 + (c - '0');
    }
    // The loop lets commas through, so a text such as "," has to be refused here.
    if (text.empty() || text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return value;
}

std::string FormatThousands64(int64_t n) {
    const bool negative = n < 0;
    // In unsigned arithmetic the smallest value keeps its magnitude.
    uint64_t magnitude = negative ? 0 - uint64_t(n) : uint64_t(n);
    std::string digits;
    int inGroup = 0;
    // Digits are collected lowest first and reversed at the end. The comma goes in just before a
    // fourth digit, so none can lead the number: -1234567 is built as "765,432,1-" and returned as
    // "-1,234,567". The do loop runs once for 0 and gives "0".
    do {
        if (inGroup == 3) {
            digits.push_back(',');
            inGroup = 0;
        }
        digits.push_back(char('0' + magnitude % 10));
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    if (negative) digits.push_back('-');
    return {digits.rbegin(), digits.rend()};
}

std::string CurrencyWord(const Currency& c) {
    if (!c.pointShop) return kCoinWord;
    switch (PointKind(c)) {
    case 0: return "Koin";
    case 1: return "Point";
    case 2: return kCoinWord;
    default: return MsgStr(kCashWordText);
    }
}

std::string CurrencyLetter(const Currency& c) {
    // The money's own word, as the totals and the chat say it: a letter
    // would be a code the player cannot read.
    if (!c.pointShop) return kCoinWord;
    // Indexed by PointKind, so the order must follow its values 0 to 3.
    static const char* const kLetters[] = {"K", "P", "C", "H"};
    return kLetters[PointKind(c)];
}

std::string PriceText(int32_t listPrice, int32_t actualPrice, const std::string& currency) {
    const std::string paid = FormatThousands64(actualPrice);
    if (listPrice == actualPrice) return " " + paid + " " + currency;
    return " " + std::to_string(listPrice) + " -> " + paid + " " + currency;
}

namespace {

// The total line's word: as the currency, but cash in Korean.
std::string TotalWord(const Currency& c) {
    if (c.pointShop && PointKind(c) == 3) return kCashWord;
    return CurrencyWord(c);
}

} // namespace

std::string TotalLine(int64_t total, const Currency& c) {
    return "Total : " + FormatThousands64(total) + " " + TotalWord(c);
}

std::string ZeroTotalLine(const Currency& c) { return "Total : 0 " + TotalWord(c); }

Size SnapShopWindowSize(int width, int height) {
    constexpr int kMinWidth = 232, kMaxWidth = 320, kMinHeight = 120, kMaxHeight = 336;
    constexpr int kBaseWidth = 280, kBaseHeight = 120, kStep = 32;
    // Clamping first bounds the step count. Integer division drops the fraction toward zero: 232
    // gives -48 / 32 = -1 and so 248, 260 gives 0 and so 280, 320 gives 1 and so 312. A height of
    // 336 gives 6 steps and so 312.
    const int w = std::clamp(width, kMinWidth, kMaxWidth);
    const int h = std::clamp(height, kMinHeight, kMaxHeight);
    // Widths round toward the base width from either side; heights only down.
    return {kBaseWidth + kStep * ((w - kBaseWidth) / kStep), kBaseHeight + kStep * ((h - kBaseHeight) / kStep)};
}

// Types 6, 7 and 10 fall outside, so their pieces may pile up to kMaxPiecesPerItem.
bool IsOnePieceType(int type) { return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15); }

PurchaseDropResult AcceptPurchaseDrop(const PurchaseDrop& drop) {
    PurchaseDropResult result;
    if (IsOnePieceType(drop.type) && drop.idInList) {
        result.lines.push_back(MsgStr(kOnlyOneText));
        return result;
    }
    // Counts entries, not pieces: with ten in the list, even more of an item already there is
    // refused.
    if (drop.pointShop && drop.entries >= kMaxPointShopEntries) {
        result.lines.push_back(kTooManyEntries);
        return result;
    }
    // Judged on the amount as dropped, before any cut below.
    const bool affordable = drop.moneyAvailable >= drop.totalSoFar + int64_t(drop.amount) * drop.actualPrice;
    int32_t amount = drop.amount;
    // The sum is taken in 64 bits so that a huge amount cannot wrap below the limit. With 29990
    // held, a drop of 20 is cut to 10 and the limit line is written.
    if (int64_t(drop.heldOfId) + amount > kMaxPiecesPerItem) {
        amount = kMaxPiecesPerItem - drop.heldOfId;
        result.lines.push_back(text::CheckedFormat(MsgStr(kTooManyPiecesText), {kMaxPiecesPerItem}));
    }
    // When the limit leaves nothing to add, the money line is left out and the player reads just
    // the limit line.
    if (amount > 0) {
        if (affordable) result.added = amount;
        else result.lines.push_back(MsgStr(drop.pointShop ? kShortOfPointsText : kShortOfCoinsText));
    }
    return result;
}

StockDropResult AcceptStockDrop(const StockDrop& drop) {
    constexpr int kStockCutText = 2531, kTooHeavyText = 2536;
    StockDropResult result;
    if (IsOnePieceType(drop.type) && drop.idInList) {
        result.lines.push_back(kOnlyOneText);
        return result;
    }
    int32_t amount = drop.amount;
    if (int64_t(drop.heldOfId) + amount > kMaxPiecesPerItem) {
        amount = kMaxPiecesPerItem - drop.heldOfId;
        result.lines.push_back(kTooManyPiecesText);
    }
    // The typed number is compared, not the amount cut above, so the player is told whenever more
    // was asked for than the shop has. With 29990 held, 50 dragged and asked, and a stock of 5,
    // the amount goes 50, 10, 5 and both lines are written.
    if (drop.stock < drop.asked) {
        amount = std::min(amount, std::max(drop.stock, 0));
        result.lines.push_back(kStockCutText);
    }
    // Covers a drop without the amount box, where asked is 0 and the test above passes; the cut is
    // then made without a line.
    amount = std::min(amount, std::max(drop.stock, 0));
    if (amount <= 0) return result;
    if (drop.money < drop.totalSoFar + int64_t(amount) * drop.actualPrice) {
        result.lines.push_back(kShortOfCoinsText);
        return result;
    }
    const int64_t added = int64_t(drop.pieceWeight) * amount;
    // A load exactly equal to the maximum is still accepted.
    if (added + drop.purchaseWeight + drop.carriedWeight > drop.maxWeight) {
        result.lines.push_back(kTooHeavyText);
        return result;
    }
    result.added = amount;
    return result;
}

PointBuy PlanPointBuy(int64_t typed, int32_t cash, int32_t bonus, int64_t total) {
    PointBuy plan;
    // The points spent exceed neither the total nor the bonus balance, and a negative balance
    // counts as 0: 500 typed with a total of 300 and a bonus of 200 spends 200. The bound by bonus
    // also makes the narrowing to 32 bits lossless.
    const int64_t spend = std::clamp<int64_t>(std::min<int64_t>(typed, total), 0, std::max(0, bonus));
    plan.spend = int32_t(std::max<int64_t>(0, spend));
    // plan.spend is already set when a refusal returns, so callers must look at the refusal fields
    // before using it.
    if (int64_t(cash) + bonus < total) {
        plan.refusalLine = kShortOfPointsText;
        return plan;
    }
    // Both balances together would do, but no points were chosen: cash 100, bonus 50 and total 120
    // with 0 typed ends here.
    if (plan.spend == 0 && cash < total) {
        plan.refusalBox = kNoBonusShortOfCashText;
        return plan;
    }
    plan.confirmation = plan.spend < 1
                            ? text::CheckedFormat(MsgStr(kConfirmCashText), {total})
                            : text::CheckedFormat(MsgStr(kConfirmSplitText), {total - plan.spend, int64_t(plan.spend)});
    return plan;
}

std::optional<int64_t> ReadTypedNumber(const std::string& text, int64_t cap) {
    int64_t value = 0;
    for (const char c : text) {
        if (c == ',' || c == ' ') continue;
        if (c < '0' || c > '9') return std::nullopt;
        // Capping after each digit keeps the next multiplication small however long the text is.
        // With a cap of 30000, "450001" reaches 45000, is held at 30000, and stays there after the
        // last digit. A negative cap counts as 0.
        value = std::min<int64_t>(value * 10 + (c - '0'), std::max<int64_t>(cap, 0));
    }
    return value;
}

} // namespace shops
