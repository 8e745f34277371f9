#pragma once
// The zone script's mail box and cash shop: the letters of the mail-from
// lines (zone_mail.h) kept as the user reads, returns and deletes them, and
// the shop's balances and goods.
//   mail-list                 0x023F (the list asked) is answered with the
//                             letters still kept (0x0240), each marked read
//                             once it was opened (0x0241)
//   mail-send-ok              0x0248 (a letter sent) is answered as sent
//                             (0x0249, 0); 0x0247 (an attachment) as taken
//                             (0x0255, 0), its pieces or Coin leaving the
//                             user's bag or money; 0x0243 (a delete) and
//                             0x0273 (a return) take the letter out of the
//                             box (0x0257, 0x0274)
//   cash-shop <cash> <free>   0x0844 (the shop asked) is answered with the
//                             account's cash and free points (0x0845); the
//                             first one also gets every cash-items line
//   cash-items <category> <item> <price> ...
//                             0x08CA: the goods of one category (0..9)
//   cash-buy                  0x0848 (a purchase) is answered with the
//                             balances after it (0x0849, 0) and each item
//                             bought joining the bag (0x0990), or 0x0849
//                             with 1 when the points do not reach
// A packet line of zone_mail.h, mail-window, opens the mail box (0x0260).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/zone_held_items.h"

namespace testserver {

struct ZonePost {
    struct Letter {
        uint32_t id = 0;
        std::string sender, title;
        bool read = false;
    };
    bool listsMail = false, sendsMail = false;
    std::vector<Letter> letters;
    std::optional<std::pair<int32_t, int32_t>> cashShop;  // cash, free
    struct Goods {
        int16_t category = 0;
        std::vector<std::pair<uint16_t, uint32_t>> items;  // id, price
    };
    std::vector<Goods> cashGoods;
    bool buys = false;
};

// Takes a mail-list, mail-send-ok, cash-shop, cash-items or cash-buy line;
// nothing for another line, else an empty text or the fault. A mail-from
// line (already taken by the rules) adds its letter.
std::optional<std::string> ReadPostLine(const std::vector<std::string>& words, ZonePost& post);

class ZonePostOffice {
public:
    // `money` and `held` are the user's, shared with the shops.
    ZonePostOffice(ZonePost post, int32_t& money, ZoneBag& held) : m_post(std::move(post)), m_money(money), m_held(held) {}
    std::vector<std::vector<uint8_t>> Answer(const std::vector<uint8_t>& packet);

private:
    ZonePost m_post;
    int32_t& m_money;
    ZoneBag& m_held;
    bool m_goodsSent = false;
};

} // namespace testserver
