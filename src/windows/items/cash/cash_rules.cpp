/*
 * Holds the cash shop's arithmetic and packet layouts as free functions without state of their
 * own. PlanBuy yields either a refusal or a question to confirm, and the request builders return
 * finished bytes for the caller to send.
 */
#include "windows/items/cash/cash_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "text/checked_format.h"
#include "text/msg_str.h"

namespace cash {

namespace {

constexpr int kShortOfPoints = 1254, kPointsAboveTotal = 1860, kConfirmCash = 1253, kConfirmSplit = 1312;
constexpr size_t kRequestHead = 10, kEntryBytes = 10;

// Writes the lowest byte first: 0x0102 in 2 bytes becomes 02 01.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

int ClampCategory(std::optional<uint32_t> remembered) {
    return int(std::min<uint32_t>(remembered.value_or(0), kCategories - 1));
}

int PageCount(size_t items) { return std::max(1, int((items + kItemsPerPage - 1) / kItemsPerPage)); }

BuyPlan PlanBuy(int64_t points, int64_t freePoints, int64_t cashPoints, int64_t total) {
    BuyPlan plan;
    // Of a total of 100 with 30 points, at least 70 must come from cashPoints, and the question
    // then names 70 and 30.
    if (points < 0 || points > freePoints || points + cashPoints < total) plan.refusal = kShortOfPoints;
    else if (points > total) plan.refusal = kPointsAboveTotal;
    else if (points != 0) plan.question = text::CheckedFormat(MsgStr(kConfirmSplit), {total - points, points});
    else plan.question = text::CheckedFormat(MsgStr(kConfirmCash), {total});
    return plan;
}

std::vector<uint8_t> PurchaseRequest(uint32_t points, const std::vector<ITEM_INFO>& list) {
    const size_t length = kRequestHead + kEntryBytes * list.size();
    // An empty result means that there is nothing to send.
    if (list.empty() || length > kMostRequestBytes) return {};
    std::vector<uint8_t> out;
    Put(out, kPurchaseRequest, 2);
    Put(out, uint32_t(length), 2);
    Put(out, uint32_t(list.size()), 2);
    Put(out, points, 4);
    for (const ITEM_INFO& item : list) {
        Put(out, uint32_t(std::strtoul(item.m_itemName.c_str(), nullptr, 10)), 4);
        Put(out, uint32_t(item.m_num), 4);
        Put(out, item.m_wearState, 2);
    }
    return out;
}

std::vector<uint8_t> StockRequest(int32_t accountId, uint16_t itemId) {
    std::vector<uint8_t> out;
    Put(out, kStockRequest, 2);
    Put(out, uint32_t(accountId), 4);
    Put(out, itemId, 2);
    return out;
}

int32_t OfferAmount(int32_t stock, int32_t listed, int32_t count) {
    if (stock < 1) return 0;
    // With 10 in stock, 8 listed and 5 asked for, 2 are offered. The sum is taken in 64 bits so
    // that it cannot overflow.
    if (int64_t(stock) < int64_t(listed) + count) return std::max(0, stock - listed);
    return count;
}

std::string TimeLeft(int64_t endMs, int64_t nowMs) {
    // An end already past counts as 0, and hours run on beyond 24: 93,784,000 ms gives 26:03:04.
    const int64_t seconds = std::max<int64_t>(0, endMs - nowMs) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

} // namespace cash
