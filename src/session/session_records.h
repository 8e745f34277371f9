#pragma once
// Records the session keeps in its lists and tables. Most are carried for the
// packets and windows that fill and read them: their inner layout belongs to
// those, the session only stores them, so they are kept as blocks of bytes of
// their size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/items/item_info.h"

template <size_t N>
struct SessionBlock {
    uint8_t m_bytes[N] = {};
};

using COOLDOWN_ENTRY = SessionBlock<16>;      // kind, end tick, duration, one word
using COOLTIME_ENTRY = SessionBlock<36>;      // cool-time list of the shortcut bar
using CHAT_WND_ENTRY = SessionBlock<72>;      // one chat tab's options or message list
using CHAT_BAN_RECORD = SessionBlock<84>;     // one line of the chat-ban log
using MAIL_ENTRY = SessionBlock<73>;          // the mail id comes first
using AUCTION_ENTRY = SessionBlock<83>;       // as the auction page gives it
constexpr size_t kMailReadMarkAt = 44;        // 0 unread

// One shop a store search found: the two ids the store search window
// names it by, the shop's name, the price and amount, and the item.
struct STORE_SEARCH_RECORD {
    uint32_t m_firstId = 0, m_secondId = 0;
    std::string m_shopName;
    uint32_t m_price = 0;
    int32_t m_amount = 0;
    ITEM_INFO m_item;
};

// One line of the item log: the two log values, the kind (1 and the
// rest are listed apart), the two names, the item's shown name and the
// item's own values as the log gives them.
struct GUILD_STORAGE_LOG {
    uint32_t m_logValue1 = 0, m_logValue2 = 0;
    uint8_t m_kind = 0;
    std::string m_firstName, m_secondName, m_itemDisplayName;
    uint8_t m_itemByte = 0;
    uint32_t m_itemValue = 0;
    int16_t m_itemWord = 0;
    uint16_t m_cards[4] = {};
    uint8_t m_lastByte = 0;
};

// The mail opened last, as the mail content packet gives it; the mail view
// window builds the attached item and the money line from it.
struct OPEN_MAIL {
    uint32_t m_mailId = 0;
    std::string m_title;
    std::string m_senderName;
    uint32_t m_kept = 0;  // carried, not read
    uint32_t m_money = 0;
    uint32_t m_itemCount = 0;
    uint16_t m_itemId = 0;
    uint16_t m_itemType = 0;
    uint8_t m_isIdentified = 0;
    uint8_t m_isDamaged = 0;
    uint8_t m_refineLevel = 0;
    uint16_t m_cards[4] = {};
};
using LOGIN_BLOCK = SessionBlock<1008>;       // the character list of the selection windows

// One quest the character holds, with its time limit and up to three
// hunting entries; fields no packet names stay 0.
struct QUEST_STATE_INFO {
    uint32_t m_questId = 0;
    uint8_t m_isActive = 0;
    // The end of the time limit in local time (year with 1900 added, month
    // 1..12); hour and minute are 0 without an end time.
    int16_t m_endYear = 0, m_endMonth = 0, m_endDay = 0, m_endHour = 0, m_endMinute = 0;
    uint8_t m_huntKinds = 0;  // hunting entries in use, 0..3
    uint32_t m_huntMobId[3] = {};
    int16_t m_huntCount[3] = {};
    char m_huntMobName[3][51] = {};
    int16_t m_huntNeeded[3] = {};
};

// One member of the party or friend list (the social windows own its
// meaning; the session counts and looks entries up).
struct MEMBER_INFO {
    int32_t m_isFound = 0;
    int32_t m_aid = 0;
    int32_t m_gid = 0;
    std::string m_name;
    std::string m_mapName;
    int32_t m_role = 0;     // 0 leader, 1 member
    int32_t m_state = 0;    // 0 on line
    uint32_t m_colour = 0;  // the colour of the member's marks
    int32_t m_words[4] = {};
};

// A button of the shortcut bar or the quick-slot window that holds a skill:
// the skill and the button's place on the screen (the windows keep these).
struct SKILL_SLOT {
    int32_t m_skillId = 0;
    int32_t m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};

// A clock-wipe timer over one button: its place, its length, when it
// started (local milliseconds) and the part of it already gone at the start.
struct SKILL_COOLTIMER {
    int32_t m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    uint32_t m_length = 0;
    uint32_t m_start = 0;
    uint32_t m_offset = 0;
};

// A skill waiting out its cool-down: when it ends (local milliseconds), how
// long it lasts, and the timers of the shortcut bar's and the quick-slot
// window's buttons that hold it.
struct SKILL_COOLDOWN {
    int32_t m_skillId = 0;
    uint32_t m_endTime = 0;
    uint32_t m_duration = 0;
    std::vector<SKILL_COOLTIMER> m_shortcutTimers;
    std::vector<SKILL_COOLTIMER> m_quickSlotTimers;
};

#pragma pack(push, 1)
// One slot of the shortcut bar as the server gives it: 7 bytes, packed.
struct SHORTCUT_SLOT {
    uint8_t m_kind = 0;
    uint32_t m_id = 0;
    uint16_t m_count = 0;
};
#pragma pack(pop)
static_assert(sizeof(SHORTCUT_SLOT) == 7);

// A rectangle of the world map with its map name.
struct WORLDMAP_RECT {
    std::string m_mapName;
    int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    int32_t m_valid = 0;  // 1 once set
};

// A row of a text table: its words.
struct TEXT_TABLE_ROW {
    std::string m_key;
    std::string m_words[9];
};

// A mark (arrow) a zone packet puts on the mini-map.
struct MAP_MARK {
    int32_t m_counter = 0;
    int32_t m_x = 0, m_y = 0;
};

// A look of another character, as the equipment view packet gives it.
struct VIEWED_CHARACTER {
    int32_t m_words[15] = {};  // job, head, head and body palette, sex, accessories, ...
    char m_name[24] = {};
};
