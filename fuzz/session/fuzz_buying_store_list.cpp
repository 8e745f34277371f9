// "BuyingStoreItemList.txt" comes with the game data: any bytes must give a
// list within its bound, and the candidates built from it must be inventory
// items with a listed id.
#include "session/session.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

CSession& ListSession() {
    static CSession* s_session = [] {
        auto* s = new CSession;
        for (int i = 1; i <= 4; ++i) {
            ITEM_INFO item;
            item.m_itemIndex = i;
            item.m_itemName = std::to_string(7000 + i * 100 + 1);  // 7101, 7201, ...
            item.m_num = 1;
            s->m_inventoryList.push_back(item);
        }
        return s;
    }();
    return *s_session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSession& session = ListSession();
    session.ReadBuyingStoreItemList(data, size);
    if (session.m_buyingStoreItemIds.size() > CSession::kMaxBuyingStoreIds) std::abort();
    session.BuildBuyingStoreCandidates();
    if (session.m_buyingStoreCandidates.size() > session.m_inventoryList.size()) std::abort();
    for (const ITEM_INFO& item : session.m_buyingStoreCandidates)
        if (item.m_itemIndex == 0) std::abort();
    return 0;
}
