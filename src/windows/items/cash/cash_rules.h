#pragma once
// The cash shop's rules that need no window: the category kept between
// openings, the free points a purchase may spend, the purchase request's
// bytes, and how much of a special offer may still go onto the list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/items/item_info.h"

namespace cash {

constexpr int kCategories = 10, kSaleCategory = 8, kSearchCategory = 9;
constexpr int kItemsPerPage = 8, kMostListEntries = 8, kMostPerDrop = 99;
constexpr size_t kMostRequestBytes = 2048;
constexpr uint16_t kPurchaseRequest = 0x0848, kClosedNotice = 0x084A, kStockRequest = 0x09C3;

// A remembered category within 0..9; none reads as 0.
int ClampCategory(std::optional<uint32_t> remembered);
// Pages of a category of that many items: at least one.
int PageCount(size_t items);

// Buy, with `points` free points typed: the red line's text id when it is
// refused (0 when not), else the question to confirm. Worked in 64 bits.
struct BuyPlan {
    int refusal = 0;
    std::string question;
};
BuyPlan PlanBuy(int64_t points, int64_t freePoints, int64_t cashPoints, int64_t total);

// The purchase request for the list, spending `points`; empty when the list
// is empty or the request would be longer than kMostRequestBytes.
std::vector<uint8_t> PurchaseRequest(uint32_t points, const std::vector<ITEM_INFO>& list);
// The stock request of one special offer.
std::vector<uint8_t> StockRequest(int32_t accountId, uint16_t itemId);

// Of a drop of `count` of an offer whose stock is `stock` and of which
// `listed` are on the list already: what goes on (0 when it is sold out).
int32_t OfferAmount(int32_t stock, int32_t listed, int32_t count);

// The time left of an offer ending at `endMs`, as "h:mm:ss" (0:00:00 once
// past).
std::string TimeLeft(int64_t endMs, int64_t nowMs);

} // namespace cash
