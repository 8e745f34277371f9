#pragma once
// The store search window (window 181): finds the players' vending shops
// that offer an item, by its name (whole or a part), an optional card name
// and a price range. The server answers in pages, listed ten to a page;
// double-clicking a shop's name asks the server where that shop stands.
#include <cstdint>
#include <string>
#include <vector>

#include "session/session_records.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UITextButton;

namespace store_search {

constexpr int kMaxIds = 20, kRowsPerPage = 10, kRowHeight = 25, kMinWidth = 440;
constexpr int kTableTop = 80, kRowsTop = 100;

// A search as typed: what it sends, or the status text that refuses it.
struct Search {
    int refusal = 0;  // a status text id; 0: send `packet`
    std::vector<uint8_t> packet;
};
// `lookup(name, cardsOnly, partial)` answers the item ids of a name.
template <class Lookup>
Search PlanSearch(int storeType, const std::string& item, const std::string& card, const std::string& minText,
                  const std::string& maxText, bool partial, Lookup lookup);
// A price field: empty reads 0; otherwise only the plain decimal writing of
// a number that fits (no sign, blank, letter or leading zero).
bool ReadPrice(const std::string& text, uint32_t* value);
// The search request (0x0438).
std::vector<uint8_t> SearchPacket(int storeType, uint32_t maxPrice, uint32_t minPrice,
                                  const std::vector<int32_t>& items, const std::vector<int32_t>& cards);
// "1,234,567 Coin".
std::string PriceLine(uint32_t price);

} // namespace store_search

class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kStoreSearchWnd;
    static constexpr int kMsgCommand = 6, kMsgResult = 60, kMsgPage = 98;
    static constexpr int kClose = 164, kPartialCheck = 176, kRadio = 178, kFind = 328, kPrev = 279, kNext = 280;

    ~UISerachStoreInfoWnd() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The result under the point (window coordinates), or null; the row is
    // kept as the selected one.
    const STORE_SEARCH_RECORD* ItemAt(int x, int y);

    UIRadioBtn* m_typeRadios[2] = {};
    UIEditCtrl* m_cardNameEdit = nullptr;
    UIEditCtrl* m_itemNameEdit = nullptr;
    UIEditCtrl* m_minPriceEdit = nullptr;
    UIEditCtrl* m_maxPriceEdit = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int m_page = 1;
    int m_selectedRow = -1;
    int m_storeType = 0;
    int m_rowHeight = store_search::kRowHeight;
    uint8_t m_searching = 0;
    uint8_t m_partialMatch = 0;
    std::string m_statusText;

private:
    void Find();
    void OnResult(intptr_t a, intptr_t b);
    void Page(intptr_t id);
    void Close();
    void ChooseShop(const STORE_SEARCH_RECORD& result);
    void SetStatus(int textId);
    void Send(const std::vector<uint8_t>& packet);
    void DrawTable();
    void DrawPage();
};

void RegisterStoreSearchWnd();
void UnregisterStoreSearchWnd();

// --- template definition ---
namespace store_search {
template <class Lookup>
Search PlanSearch(int storeType, const std::string& item, const std::string& card, const std::string& minText,
                  const std::string& maxText, bool partial, Lookup lookup) {
    constexpr int kNoName = 1809, kNoItem = 1799, kNoCard = 1812, kTooMany = 1784, kBadPrice = 1804;
    if (item.empty()) return {kNoName, {}};
    const std::vector<int32_t> items = lookup(item, false, partial);
    if (items.empty()) return {kNoItem, {}};
    std::vector<int32_t> cards;
    if (!card.empty()) {
        cards = lookup(card, true, partial);
        if (cards.empty()) return {kNoCard, {}};
    }
    if (items.size() + cards.size() > size_t(kMaxIds)) return {kTooMany, {}};
    uint32_t minPrice = 0, maxPrice = 0;
    if (!ReadPrice(minText, &minPrice) || !ReadPrice(maxText, &maxPrice)) return {kBadPrice, {}};
    if (!maxText.empty() && maxPrice < minPrice) return {kBadPrice, {}};
    return {0, SearchPacket(storeType, maxPrice, minPrice, items, cards)};
}
} // namespace store_search
