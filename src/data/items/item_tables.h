#pragma once
// The item text tables: item id to ITEM_DESC, cards, books, quest displays
// and metal-process item lists, filled by LoadItemTables from the item text
// files and the item description manager, and looked up by id.
//
// Lookups never add entries: an absent id answers the table's shared
// missing-entry record (after a load its names read "Unknown Item").
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/items/item_desc.h"

struct CARD_INFO {
    const char* m_illustName = nullptr;
    const char* m_prefixName = nullptr;   // written before the item name
    const char* m_postfixName = nullptr;  // written after it
};

struct QUEST_DISPLAY_INFO {
    const char* m_text[5] = {};
};

using ItemDescTable = std::map<int32_t, ITEM_DESC>;

// Clears and refills every item table; answers 0.
int LoadItemTables();

const ITEM_DESC& GetItemTableEntry(int32_t id);
const ITEM_DESC& FindItemDesc(int32_t id, const ItemDescTable& table);
bool IsCardId(int32_t id);
const CARD_INFO& GetCardInfo(int32_t id);
bool IsBookItem(int32_t id);
const std::vector<const char*>& GetMetalProcessItems(int32_t id);
const QUEST_DISPLAY_INFO& GetQuestDisplayInfo(int32_t id);

// Ids (ascending) whose identified name, or card prefix or postfix word,
// matches the query: equal, or containing it when substring is set.
std::vector<int32_t> SearchItemsByName(const char* query, bool cardsOnly, bool substring);

// Every byte a decimal digit (true for the empty text).
bool IsDigitString(const char* text);

// A decimal number the way the tables read it: leading blanks, a sign and
// digits; anything else gives 0; out-of-range values saturate.
int32_t ParseTableNumber(const char* text);

// The item table itself (read-only), for tools and tests.
const ItemDescTable& GetItemDescTable();

// Parsers over token lists of the text-table reader, shared by the loader,
// the tests and the fuzzers. Tokens are changed in place (underscores,
// scrambled lines); none is read past the end of the list.
//
// "item.txt" records (marked-field tokens: a null token ends each field).
// False when a record was cut short (reported with an error box); the
// records before it stay.
bool ParseItemRecords(const std::vector<char*>& tokens, ItemDescTable& table);
// Lines grouped under all-digit id lines; the current id starts at 0.
template <class Fn>
void ForEachGroupedLine(const std::vector<char*>& tokens, Fn&& fn)
{
    int32_t current = 0;
    for (char* token : tokens) {
        if (!token || !*token)
            continue;
        if (IsDigitString(token))
            current = ParseTableNumber(token);
        else
            fn(current, token);
    }
}
// Whole records of `step` tokens (a short last record is skipped).
template <class Fn>
void ForEachTableRecord(const std::vector<char*>& tokens, size_t step, Fn&& fn)
{
    for (size_t i = 0; i + step <= tokens.size(); i += step)
        fn(&tokens[i]);
}

// Turns every '_' into a blank, stepping by characters of the client code
// page so the second byte of a double-byte character is never changed.
void ReplaceUnderscoresInPlace(char* text);
// The same in the code page given.
void ReplaceUnderscoresInPlace(char* text, int codePage);
