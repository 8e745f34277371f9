/*
 * Plays the user's cart and the shop she sells from. ReadCartLine collects the cart, its vending
 * slots and the buyers into one ZoneCartLine. Due hands the cart over once its time has come, and
 * after that runs the sales while a shop is open. Answer serves the client's requests: pieces move
 * between cart, held items and storage, and a shop can be opened or closed. Both work on the same
 * item list, so no pieces move on request while the shop is open.
 */
#include "testserver/zone_cart.h"

#include <algorithm>
#include <ctime>

#include "packets/character_packets_looks.h"
#include "packets/item_list_packets.h"
#include "packets/item_result_packets.h"
#include "packets/shop_packets.h"
#include "packets/status_packets.h"
#include "testserver/script_words.h"

namespace testserver {
namespace {

constexpr uint16_t kIntoCart = 0x0126, kOutOfCart = 0x0127, kStorageToCart = 0x0128, kCartToStorage = 0x0129,
                   kSkillOnActor = 0x08A1, kOpenShop = 0x01B2, kCloseShop = 0x012E, kCartList = 0x01EF,
                   kItemGained = 0x0990, kCartRefused = 0x012C;
constexpr int16_t kMostEntries = 100, kFewestSlots = 3, kMostSlots = 13;
constexpr int32_t kMostPieces = 30000, kMostPrice = 1000000000;
// Each piece weighs 1 (10 on the wire); the cart carries 8,000.
constexpr int32_t kPieceWeight = 10, kMostWeight = 80000;
// The cart look: a status of no time limit whose first value is the cart's kind.
constexpr int16_t kCartStatus = 673;
constexpr uint32_t kNoLimit = 9999;
constexpr uint8_t kCartFull = 1;
// 0x01B2: the title's field, the open byte and the 8-byte entries.
constexpr size_t kTitleAt = 4, kTitleBytes = 80, kOpenAt = 84, kEntriesAt = 85, kEntryBytes = 8;

// Reads up to four bytes, lowest first. Bytes past the end count as zero, so callers check the
// packet's size wherever a missing field must be refused.
uint32_t Field(const std::vector<uint8_t>& p, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && at + i < p.size(); ++i) value |= uint32_t(p[at + i]) << (8 * i);
    return value;
}

std::string ReadVendingLine(const std::vector<std::string>& w, std::optional<ZoneCartLine>& out) {
    constexpr const char* kUsage = "expected: vending-slots <n> skill <skill id>";
    const auto slots = w.size() == 4 ? Number(w[1]) : std::nullopt;
    const auto skill = w.size() == 4 && w[2] == "skill" ? Number(w[3]) : std::nullopt;
    if (!slots || !skill || *skill == 0 || *skill > 0xFFFF) return kUsage;
    // The bounds are compared as unsigned before the value is narrowed, so a huge number cannot
    // turn into a valid row count.
    if (*slots < uint32_t(kFewestSlots) || *slots > uint32_t(kMostSlots)) return "vending-slots takes 3 to 13 rows";
    if (!out) return "vending-slots sells from the cart: a cart line must come first";
    // Zero stands for no vending line yet, which works because the smallest accepted value is 3.
    if (out->vendingSlots != 0) return "vending-slots stands once";
    out->vendingSlots = int16_t(*slots);
    out->vendingSkill = uint16_t(*skill);
    return {};
}

std::string ReadBuyerLine(const std::vector<std::string>& w, std::optional<ZoneCartLine>& out) {
    constexpr const char* kUsage = "expected: shop-buyer <char id> buys <item id> <count> at <ms>";
    if (w.size() != 7 || w[2] != "buys" || w[5] != "at") return kUsage;
    const auto charId = Number(w[1]), itemId = Number(w[3]), count = Number(w[4]), ms = Number(w[6]);
    if (!charId || *charId == 0 || !itemId || *itemId == 0 || *itemId > 0xFFFF || !count || *count == 0 ||
        *count > uint32_t(kMostPieces) || !ms)
        return kUsage;
    // Requiring the vending line, which itself requires the cart line, guarantees that out holds a
    // value here. Several buyers may follow and are kept in script order.
    if (!out || out->vendingSlots == 0) return "shop-buyer buys from the user's shop: a vending-slots line must come first";
    out->buyers.push_back({*charId, uint16_t(*itemId), int32_t(*count), *ms});
    return {};
}

} // namespace

std::string ReadCartLine(const std::vector<std::string>& w, std::optional<ZoneCartLine>& out) {
    if (!w.empty() && w[0] == "vending-slots") return ReadVendingLine(w, out);
    if (!w.empty() && w[0] == "shop-buyer") return ReadBuyerLine(w, out);
    constexpr const char* kUsage = "expected: cart [from <ms>] <item id> <count> [type <n>] ...";
    if (out) return "the user has one cart: one cart line";
    // Filled locally and moved to out only at the end, so a fault in the items leaves the user
    // without a half-read cart.
    ZoneCartLine line;
    size_t i = 1;
    if (w.size() > 2 && w[1] == "from") {
        const auto ms = Number(w[2]);
        if (!ms) return kUsage;
        line.fromMs = *ms;
        i = 3;
    }
    if (i >= w.size()) return kUsage;
    if (const std::string fault = ReadStoredItems(w, i, size_t(kMostEntries), line.items); !fault.empty())
        return "cart: " + fault;
    out = std::move(line);
    return {};
}

// Until Due has handed the cart over, others see an empty list. It is static so that the returned
// reference stays valid.
const std::vector<ZoneCarried>& ZoneCart::Carried() const {
    static const std::vector<ZoneCarried> kNone;
    return m_line && m_given ? m_line->items : kNone;
}

// Needs a cart line, which its callers have checked. The weight follows from the pieces alone: 30
// pieces give 300 of 80000.
packets::Bytes ZoneCart::Counts() const {
    int32_t pieces = 0;
    for (const ZoneCarried& item : m_line->items) pieces += item.count;
    return packets::CartCounts(int16_t(m_line->items.size()), kMostEntries, pieces * kPieceWeight, kMostWeight);
}

std::vector<packets::Bytes> ZoneCart::Due(uint32_t sinceMapMs, uint32_t userId) {
    // An open shop implies a cart already given, so this test comes before the one that ends all
    // later calls.
    if (m_line && m_given && m_shopOpen) return Sales(sinceMapMs);
    if (!m_line || m_given || sinceMapMs < m_line->fromMs) return {};
    m_given = true;
    // Kept because Answer is not told the user's id, yet the shop's title packets carry it.
    m_userId = userId;
    packets::StatusReport look;
    look.type = kCartStatus;
    look.id = userId;
    look.remaining = look.total = kNoLimit;
    look.values = {1, 0, 0};
    std::vector<packets::WireItem> wires;
    for (const ZoneCarried& item : m_line->items) wires.push_back(StoredWire(item));
    return {packets::StatusChangeTotal(look), packets::ItemList(kCartList, packets::ItemFormat::N18, wires), Counts()};
}

// The pointer leads into the item list, so adding or erasing an entry can make it stale. The index
// is the entry's own number, not its place in the list.
ZoneCarried* ZoneCart::At(int index) {
    for (ZoneCarried& item : m_line->items)
        if (item.index == index) return &item;
    return nullptr;
}

// Finds the stack that can take the pieces or appends an empty one; adding the count is left to
// the caller. Null means the cart cannot take them, either because the stack would pass 30000 or
// because 100 entries are in use.
ZoneCarried* ZoneCart::Room(uint16_t itemId, uint8_t type, int64_t count) {
    std::vector<ZoneCarried>& items = m_line->items;
    const auto same = std::find_if(items.begin(), items.end(), [&](const ZoneCarried& c) { return c.itemId == itemId; });
    // The sum is made in 64 bits: 29990 and 10 more still fit, 11 more do not.
    if (same != items.end()) return same->count + count > kMostPieces ? nullptr : &*same;
    if (items.size() >= size_t(kMostEntries) || count > kMostPieces) return nullptr;
    uint16_t next = 1;
    // One above the highest index in use, so entries 1, 2 and 5 are followed by 6. Entries keep
    // their index when others are erased, as the client refers to them by it.
    for (const ZoneCarried& c : items) next = std::max<uint16_t>(next, uint16_t(c.index + 1));
    items.push_back({next, itemId, type, 0});
    return &items.back();
}

std::vector<packets::Bytes> ZoneCart::Answer(const std::vector<uint8_t>& packet) {
    if (!m_line || !m_given || packet.size() < 2) return {};
    const uint16_t id = uint16_t(Field(packet, 0, 2));
    // Closing is tested before the open-shop guard below, which would otherwise swallow it and
    // leave the shop open for good.
    if (id == kCloseShop) {
        if (!m_shopOpen) return {};
        m_shopOpen = false;
        m_sign.clear();
        m_shop.clear();
        return {packets::VendingTitleGone(m_userId)};
    }
    if (m_shopOpen) return {};
    if (id == kSkillOnActor && packet.size() >= 10) {
        // Vending starts only with the scripted skill; any other skill gets no answer from the
        // cart.
        if (m_line->vendingSlots == 0 || Field(packet, 4, 2) != m_line->vendingSkill) return {};
        return {packets::VendingOpen(m_line->vendingSlots)};
    }
    if (id == kOpenShop) return m_line->vendingSlots == 0 ? std::vector<packets::Bytes>{} : OpenShop(packet);
    if (packet.size() < 8) return {};
    const int index = int16_t(Field(packet, 2, 2));
    // Widened from unsigned, so 0xFFFFFFFF becomes 4294967295 and fails the stock checks instead
    // of passing as -1.
    const int64_t count = int64_t(Field(packet, 4, 4));
    switch (id) {
    case kIntoCart: return IntoCart(index, count);
    case kOutOfCart: return OutOfCart(index, count);
    case kStorageToCart: return FromStorage(index, count);
    case kCartToStorage: return ToStorage(index, count);
    default: return {};
    }
}

std::vector<packets::Bytes> ZoneCart::IntoCart(int index, int64_t count) {
    ZoneHeldItem* held = m_held.At(index);
    // This check comes before Room, since Room may append an entry that a refused move would leave
    // behind.
    if (!held || count <= 0 || count > held->count) return {};
    ZoneCarried* carried = Room(held->itemId, 0, count);
    if (!carried) return {packets::ShopResult(kCartRefused, kCartFull)};
    // Room allows at most 30000 pieces, so the count also fits the int16_t in the answer.
    carried->count += int32_t(count);
    held->count -= int32_t(count);
    return {packets::ItemsRemoved(uint16_t(index), int16_t(count)), packets::CartItemAdded(StoredWire(*carried), int32_t(count)),
            Counts()};
}

std::vector<packets::Bytes> ZoneCart::OutOfCart(int index, int64_t count) {
    ZoneCarried* carried = At(index);
    if (!carried || count <= 0 || count > carried->count) return {};
    // The item's id and type are copied out before the cart changes, because the erase below
    // leaves carried pointing at nothing usable.
    packets::GainedItem gained;
    gained.itemId = carried->itemId;
    gained.type = carried->type;
    gained.count = uint16_t(count);
    gained.index = m_held.Add(carried->itemId, int32_t(count));
    carried->count -= int32_t(count);
    std::vector<ZoneCarried>& items = m_line->items;
    // An emptied stack is removed so that it no longer takes up one of the entries; the pointer's
    // distance from the start gives its position.
    if (carried->count == 0) items.erase(items.begin() + (carried - items.data()));
    return {packets::CartItemRemoved(int16_t(index), int32_t(count)), packets::ItemGained(kItemGained, gained), Counts()};
}

std::vector<packets::Bytes> ZoneCart::FromStorage(int index, int64_t count) {
    if (!m_storage.IsOpen()) return {};
    const auto stored = std::find_if(m_storage.Stored().begin(), m_storage.Stored().end(),
                                     [&](const ZoneStored& s) { return s.index == index; });
    if (stored == m_storage.Stored().end() || count <= 0 || count > stored->count) return {};
    // Room is asked before anything leaves the storage, so a full cart is refused with the stored
    // pieces still in place.
    ZoneCarried* carried = Room(stored->itemId, stored->type, count);
    if (!carried) return {packets::ShopResult(kCartRefused, kCartFull)};
    std::vector<packets::Bytes> answers;
    if (!m_storage.TakeOut(index, count, answers)) return {};
    // The pieces are added only after TakeOut has succeeded; its own answers go out ahead of the
    // cart's.
    carried->count += int32_t(count);
    answers.push_back(packets::CartItemAdded(StoredWire(*carried), int32_t(count)));
    answers.push_back(m_storage.Fill());
    answers.push_back(Counts());
    return answers;
}

std::vector<packets::Bytes> ZoneCart::ToStorage(int index, int64_t count) {
    ZoneCarried* carried = At(index);
    if (!carried || count <= 0 || count > carried->count || !m_storage.IsOpen()) return {};
    std::vector<packets::Bytes> stored = m_storage.PutIn(carried->itemId, carried->type, count);
    // An empty result is taken as a refusal, and the cart is left as it was. Only after PutIn has
    // taken the pieces are they removed here, so they cannot vanish in between.
    if (stored.empty()) return {};
    std::vector<packets::Bytes> answers{packets::CartItemRemoved(int16_t(index), int32_t(count))};
    carried->count -= int32_t(count);
    std::vector<ZoneCarried>& items = m_line->items;
    if (carried->count == 0) items.erase(items.begin() + (carried - items.data()));
    answers.insert(answers.end(), stored.begin(), stored.end());
    answers.push_back(Counts());
    return answers;
}

std::vector<packets::Bytes> ZoneCart::OpenShop(const std::vector<uint8_t>& p) {
    const size_t length = Field(p, 2, 2);
    // The stated length must equal the bytes received and leave whole entries after the head. Two
    // rows make 85 + 2 * 8 = 101 bytes. The size test also keeps the subtraction from wrapping.
    if (p.size() < kEntriesAt || length != p.size() || (length - kEntriesAt) % kEntryBytes != 0 || p[kOpenAt] != 1)
        return {};
    const size_t rows = (length - kEntriesAt) / kEntryBytes;
    if (rows == 0 || rows > size_t(m_line->vendingSlots)) return {};
    std::vector<packets::ShopItem> shop;
    for (size_t row = 0; row < rows; ++row) {
        const size_t at = kEntriesAt + row * kEntryBytes;
        const int index = int(Field(p, at, 2));
        const int32_t count = int32_t(Field(p, at + 2, 2));
        const uint32_t price = Field(p, at + 4, 4);
        const ZoneCarried* carried = At(index);
        // Each row is checked against its stack alone, so the same stack in two rows could offer
        // more than it holds: 6 and 6 from a stack of 10 would both pass.
        const bool twice = std::any_of(shop.begin(), shop.end(), [&](const packets::ShopItem& s) { return s.index == index; });
        if (!carried || twice || count <= 0 || count > carried->count || price == 0 || price > uint32_t(kMostPrice))
            return {};
        packets::ShopItem item;
        // The narrowing is sound here because the price has been held to 1..1000000000.
        item.price = int32_t(price);
        item.count = int16_t(count);
        item.index = int16_t(index);
        item.type = carried->type;
        item.itemId = carried->itemId;
        shop.push_back(item);
    }
    // The title ends at its zero, within its field.
    const auto title = p.begin() + long(kTitleAt);
    // Without a zero, all 80 bytes are taken; the search never reaches the open byte at 84.
    const std::string text(title, std::find(title, title + long(kTitleBytes), uint8_t(0)));
    // Shop state is set only now, after every row has passed, so a refused request leaves nothing
    // changed.
    m_shopOpen = true;
    m_sign = m_lastSign = text;
    m_shop = shop;
    // Clearing the start time and the buyers' marks makes each opening a fresh one, to which all
    // scripted buyers come again.
    m_openedAt.reset();
    m_bought.assign(m_line->buyers.size(), false);
    return {packets::MyVendingOpened(shop), packets::VendingTitle(m_userId, text)};
}

// The buyers whose time has come take their pieces, at the shop's price.
std::vector<packets::Bytes> ZoneCart::Sales(uint32_t sinceMapMs) {
    // OpenShop is given no time, so the buyers' clock starts at the first call after it. If that
    // call comes at 12000, a buyer with 3000 is served by the first call at 15000 or later.
    if (!m_openedAt) m_openedAt = sinceMapMs;
    std::vector<packets::Bytes> out;
    for (size_t i = 0; i < m_line->buyers.size() && i < m_bought.size(); ++i) {
        const ZoneCartLine::Buyer& buyer = m_line->buyers[i];
        if (m_bought[i] || sinceMapMs - *m_openedAt < buyer.afterMs) continue;
        // Marked before the stock is looked at, so a buyer who finds too little goes away and does
        // not try again during this opening.
        m_bought[i] = true;
        const auto row = std::find_if(m_shop.begin(), m_shop.end(), [&](const packets::ShopItem& s) {
            // A buyer takes the whole count from one row or nothing. A sold-out row stays in the
            // list with 0 pieces, which no buyer matches, as each wants at least one.
            return s.itemId == buyer.itemId && s.count >= buyer.count;
        });
        ZoneCarried* carried = row == m_shop.end() ? nullptr : At(row->index);
        if (!carried || carried->count < buyer.count) continue;
        // Row and cart stack are lowered together, so the shop never offers pieces the cart no
        // longer has.
        row->count = int16_t(row->count - buyer.count);
        carried->count -= buyer.count;
        const int16_t index = row->index;
        if (carried->count == 0) m_line->items.erase(m_line->items.begin() + (carried - m_line->items.data()));
        out.push_back(packets::VendingSoldTo(index, int16_t(buyer.count), buyer.charId, uint32_t(std::time(nullptr)),
                                             uint32_t(row->price)));
        out.push_back(packets::CartItemRemoved(index, buyer.count));
        out.push_back(Counts());
    }
    return out;
}

} // namespace testserver
