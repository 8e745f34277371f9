/*
 * Plays the server's side of the mail box and the cash shop. ReadPostLine gathers the script's
 * lines into a ZonePost, which ZonePostOffice then owns and changes as Answer handles client
 * packets: letters are marked or erased, points are spent, goods run into the shared bag. Each
 * group of requests is answered only if its script line switched it on; other packets get an empty
 * reply. Attached Coin and items come out of the money and bag shared with the shops.
 */
#include "testserver/zone_post.h"

#include <algorithm>

#include "packets/guild_notice_packets.h"
#include "packets/item_list_packets.h"
#include "packets/item_result_packets.h"
#include "packets/mail_packets.h"
#include "packets/shop_packets.h"
#include "packets/trade_packets.h"
#include "packets/zone_list_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr size_t kNameBytes = 23, kTitleBytes = 39;
constexpr uint32_t kSentAt = 1767225600;  // the letters' day

// Reads little-endian and gives 0 for a field that runs past the end, so Answer can read short
// packets; a missing count, for example, becomes 0 and is refused.
uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
    return at + 4 <= p.size() ? uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24 : 0;
}
uint16_t U16(const std::vector<uint8_t>& p, size_t at) {
    return at + 2 <= p.size() ? uint16_t(p[at] | p[at + 1] << 8) : 0;
}

} // namespace

std::optional<std::string> ReadPostLine(const std::vector<std::string>& w, ZonePost& post) {
    if (w.empty()) return std::nullopt;
    const std::string& what = w[0];
    if (what == "mail-from") {
        // Ids follow script order from 1, so the third letter taken gets id 3, and nothing is
        // erased while lines are read, so they stay unique. A name or title over its byte limit
        // adds no letter and reports no fault here.
        if (w.size() == 4 && !w[1].empty() && w[1].size() <= kNameBytes && w[2].size() <= kTitleBytes)
            post.letters.push_back({uint32_t(post.letters.size() + 1), w[1], w[2], false});
        return std::nullopt;  // the rules read the line itself
    }
    if (what == "mail-list" || what == "mail-send-ok" || what == "cash-buy") {
        if (w.size() != 1) return "expected: " + what + " (no more words)";
        (what == "mail-list" ? post.listsMail : what == "cash-buy" ? post.buys : post.sendsMail) = true;
        return std::string();
    }
    if (what == "cash-shop") {
        // The word count is tested before w[1] and w[2] are touched. Balances are kept as int32_t,
        // hence the upper limit below.
        const auto cash = w.size() == 3 ? Number(w[1]) : std::nullopt;
        const auto free = w.size() == 3 ? Number(w[2]) : std::nullopt;
        if (!cash || !free || *cash > 0x7fffffff || *free > 0x7fffffff) return "expected: cash-shop <cash> <free>";
        post.cashShop = {int32_t(*cash), int32_t(*free)};
        return std::string();
    }
    if (what == "cash-items") {
        // The keyword and category plus whole pairs make an even count: six words carry two goods.
        const auto category = w.size() >= 4 && w.size() % 2 == 0 ? Number(w[1]) : std::nullopt;
        if (!category || *category > 9) return "expected: cash-items <category 0..9> <item> <price> ...";
        ZonePost::Goods goods{int16_t(*category), {}};
        for (size_t i = 2; i + 1 < w.size(); i += 2) {
            const auto item = Number(w[i]), price = Number(w[i + 1]);
            if (!item || !price || *item == 0 || *item > 0xffff || *price > 0x7fffffff)
                return "expected: cash-items <category 0..9> <item> <price> ...";
            goods.items.emplace_back(uint16_t(*item), uint32_t(*price));
        }
        // Goods join the post only once the whole line has been read, so a faulty pair leaves
        // nothing behind.
        post.cashGoods.push_back(std::move(goods));
        return std::string();
    }
    return std::nullopt;
}

std::vector<std::vector<uint8_t>> ZonePostOffice::Answer(const std::vector<uint8_t>& p) {
    const uint16_t id = U16(p, 0);
    auto& letters = m_post.letters;
    const auto letter = [&](uint32_t mailId) {
        return std::find_if(letters.begin(), letters.end(), [mailId](const ZonePost::Letter& l) { return l.id == mailId; });
    };
    if (m_post.listsMail && id == 0x023F) {
        std::vector<packets::MailListEntry> entries;
        for (const ZonePost::Letter& l : letters)
            entries.push_back({l.id, l.title, uint8_t(l.read ? 1 : 0), l.sender, kSentAt});
        return {packets::MailList(int32_t(entries.size()), entries)};
    }
    if (m_post.listsMail && id == 0x0241) {
        // Opening only sets the read flag that the next list shows; an unknown id changes nothing,
        // and neither case sends a packet from here.
        if (auto it = letter(U32(p, 2)); it != letters.end()) it->read = true;
        return {};
    }
    if (m_post.sendsMail) {
        switch (id) {
        case 0x0248: return {packets::TradeByte(0x0249, 0)};
        case 0x0247: {
            const uint16_t index = U16(p, 2);
            // Clamped while still unsigned, so a huge count cannot turn negative in the cast; zero
            // is refused below.
            const int32_t count = int32_t(std::min<uint32_t>(U32(p, 4), 0x7fffffff));
            if (count <= 0) return {packets::AttachResult(0x0255, index, 1)};
            // Index 0 stands for money, any other index for a bag entry. Either way the amount
            // must be covered before it is taken: 4 pieces out of 10 leave 6.
            if (index == 0) {
                if (count > m_money) return {packets::AttachResult(0x0255, index, 1)};
                m_money -= count;
            } else {
                ZoneHeldItem* held = m_held.At(index);
                if (!held || held->count < count) return {packets::AttachResult(0x0255, index, 1)};
                held->count -= count;
            }
            return {packets::AttachResult(0x0255, index, 0)};
        }
        case 0x0243:
        case 0x0273: {
            const uint32_t mailId = U32(p, 2);
            const auto it = letter(mailId);
            // Noted before the erase, which invalidates the iterator. Repeating the request finds
            // no letter and gets result 1 instead of 0.
            const bool kept = it != letters.end();
            if (kept) letters.erase(it);
            if (id == 0x0243) return {packets::MailDeleted(mailId, kept ? 0 : 1)};
            return {packets::MailReturned(int32_t(mailId), kept ? 0 : 1)};
        }
        default: break;
        }
    }
    if (m_post.cashShop && id == 0x0844) {
        std::vector<std::vector<uint8_t>> out;
        // The goods go out with the first request only; the balances follow every time, so
        // purchases made in between show.
        if (!m_goodsSent)
            for (const ZonePost::Goods& goods : m_post.cashGoods)
                out.push_back(packets::CashItemList(int16_t(goods.items.size()), goods.category, goods.items));
        m_goodsSent = true;
        out.push_back(packets::CashPoints(0x0845, m_post.cashShop->first, m_post.cashShop->second));
        return out;
    }
    if (m_post.cashShop && m_post.buys && id == 0x0848) {
        // n entries of item id, amount and tab after the points spent.
        const size_t n = std::min<size_t>(U16(p, 4), p.size() >= 10 ? (p.size() - 10) / 10 : 0);
        const int64_t points = U32(p, 6);
        int64_t total = 0;
        std::vector<std::pair<uint16_t, int32_t>> bought;
        // The first listing of an item sets its price, even if a later category lists it again.
        const auto price = [this](uint16_t item) -> std::optional<uint32_t> {
            for (const ZonePost::Goods& goods : m_post.cashGoods)
                for (const auto& [goodsId, goodsPrice] : goods.items)
                    if (goodsId == item) return goodsPrice;
            return std::nullopt;
        };
        // n is limited to whole 10-byte entries present: a 35-byte packet holds two, whatever
        // count it claims.
        for (size_t i = 0; i < n; ++i) {
            const uint16_t item = uint16_t(U32(p, 10 + 10 * i));
            const int32_t amount = int32_t(std::min<uint32_t>(U32(p, 14 + 10 * i), 99));
            // An item outside the script's goods is passed over, neither charged nor given.
            if (const auto each = price(item)) {
                total += int64_t(*each) * amount;
                bought.emplace_back(item, amount);
            }
        }
        auto& [cash, free] = *m_post.cashShop;
        // Free points pay first and cash the rest: a total of 500 with 200 points needs 300 cash.
        // Points above the total are refused, as the negative rest would otherwise add to the
        // cash.
        if (points > free || points > total || total - points > cash)
            return {packets::CashPurchaseResult2(1, uint32_t(cash), uint32_t(free))};
        cash -= int32_t(total - points);
        free -= int32_t(points);
        std::vector<std::vector<uint8_t>> out;
        for (const auto& [item, amount] : bought) {
            packets::GainedItem gained;
            gained.itemId = item;
            gained.count = uint16_t(amount);
            // Add returns the bag index the item went to, which the packet must carry for the
            // client to file it under the same one.
            gained.index = m_held.Add(item, amount);
            out.push_back(packets::ItemGained(0x0990, gained));
        }
        out.push_back(packets::CashPurchaseResult2(0, uint32_t(cash), uint32_t(free)));
        return out;
    }
    return {};
}

} // namespace testserver
