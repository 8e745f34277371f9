// The buying-store item list ("BuyingStoreItemList.txt": item ids as
// '#'-ended fields) and the inventory items it lets the player offer.
#include <algorithm>

#include "files/formats/text_table_reader.h"
#include "session/session.h"
#include "text/file_queries.h"

namespace {

void AppendIds(const std::vector<char*>& tokens, std::vector<int32_t>& ids) {
    // The file is outside input: the list is held to a bound and every id
    // to the int range (a word that is not a number gives 0, no item's id).
    for (const char* token : tokens) {
        if (ids.size() >= CSession::kMaxBuyingStoreIds) break;
        ids.push_back(SaturatingAtoi(token));
    }
}

} // namespace

bool CSession::LoadBuyingStoreItemList() {
    constexpr size_t kUsualIds = 512;
    m_buyingStoreItemIds.clear();
    m_buyingStoreItemIds.reserve(kUsualIds);
    CTextTableReader reader;
    std::vector<char*> tokens;
    const bool loaded = reader.Load(tokens, text::LocalizedDataPath("BuyingStoreItemList.txt"), CTextTableReader::kFields);
    AppendIds(tokens, m_buyingStoreItemIds);
    return loaded;
}

void CSession::ReadBuyingStoreItemList(const void* data, size_t size) {
    m_buyingStoreItemIds.clear();
    CTextTableReader reader;
    std::vector<char*> tokens;
    reader.LoadFromMemory(tokens, data, size, CTextTableReader::kFields);
    AppendIds(tokens, m_buyingStoreItemIds);
}

void CSession::BuildBuyingStoreCandidates() {
    m_buyingStoreCandidates.clear();
    for (const ITEM_INFO& entry : m_inventoryList) {
        if (entry.m_itemIndex == 0) continue;
        const int32_t id = SaturatingAtoi(entry.m_itemName.c_str());
        if (std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), id) != m_buyingStoreItemIds.end())
            m_buyingStoreCandidates.push_back(entry);
    }
}

void CSession::BuildSellToBuyerCandidates() {
    m_buyingStoreCandidates.clear();
    for (const ITEM_INFO& entry : m_inventoryList) {
        if (entry.m_itemIndex == 0 || entry.m_num <= 0) continue;
        const int32_t id = SaturatingAtoi(entry.m_itemName.c_str());
        const auto wanted = std::find_if(m_vendorItemList.begin(), m_vendorItemList.end(), [id](const ITEM_INFO& w) {
            return w.m_itemIndex != 0 && SaturatingAtoi(w.m_itemName.c_str()) == id;
        });
        if (wanted == m_vendorItemList.end()) continue;
        ITEM_INFO offer = entry;
        offer.m_price = offer.m_price2 = wanted->m_price2;
        m_buyingStoreCandidates.push_back(offer);
    }
}
