/*
 * Loads the item text files into maps keyed by id and answers lookups on them. LoadItemTables
 * empties the maps, reads item.txt and eventItem.txt or, when neither exists, the event tables and
 * the description manager's rows, then the tables common to both ways, and finishes with
 * WriteItemDefaults. The maps hold bare pointers into the reader's buffers, the shared script rows
 * or literals, so a text or entry obtained from one load must not be used once the next has begun.
 */
#include "data/items/item_tables.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/items/item_info_mgr.h"
#include "data/items/text_scrambler.h"
#include "data/lua/neighbours.h"
#include "files/formats/text_table_reader.h"
#include "files/data_path.h"
#include "render/text/code_page.h"
#include "text/file_queries.h"

namespace {

// Shown to the player as it stands.
constexpr const char kCutShortRecord[] = "item.txt 스크립트를 확인해주세요.";
constexpr const char kUnknownItem[] = "Unknown Item";
// "사과" in the data's code page (CP949): it names picture files.
constexpr const char kDefaultResName[] = "\xBB\xE7\xB0\xFA";
constexpr const char kEmptyText[] = "";

// Everything one load produced, and the storage its texts point into.
struct ItemTables {
    ItemDescTable items;
    std::map<int32_t, CARD_INFO> cards;
    std::map<int32_t, std::vector<const char*>> books;
    std::map<int32_t, QUEST_DISPLAY_INFO> questDisplays;
    std::map<int32_t, std::vector<const char*>> metalProcess;

    CTextTableReader reader;  // the kept file buffers
    // The description manager's rows the script texts point into.
    std::shared_ptr<const CItemInfoMgr::Rows> scriptRows;

    // Missing-entry records; they outlive loads and keep the defaults of the
    // last one (all their texts are literals).
    ITEM_DESC missingItem;
    CARD_INFO missingCard;
    QUEST_DISPLAY_INFO missingQuest;
    // Handed out by reference for ids without a metal-process list, so it has to live as long as
    // the tables do.
    const std::vector<const char*> noLines;
};

ItemTables& Tables()
{
    // Built on the first call, so a lookup made before a load finds empty maps and gets the
    // missing records with their initial values.
    static ItemTables tables;
    return tables;
}

// Fields of a marked-field token list, consumed front to back.
class FieldCursor {
public:
    // Only a reference is kept: the token list must outlive the cursor.
    explicit FieldCursor(const std::vector<char*>& tokens) : m_tokens(tokens) {}

    bool AtEnd() const { return m_pos >= m_tokens.size(); }
    void SkipMarks()
    {
        while (!AtEnd() && m_tokens[m_pos] == nullptr)
            ++m_pos;
    }
    // One field: its token and the mark after it. The caller checked AtEnd.
    char* Field()
    {
        // A null token is answered with this byte instead, so callers can edit the field in place
        // and store the pointer; being static, it stays valid after the call.
        static char empty[1] = {};
        char* token = m_tokens[m_pos++];
        if (!token)
            token = empty;
        // With the tokens id, null, name, null the first call returns the id and leaves the
        // position on the name.
        if (!AtEnd() && m_tokens[m_pos] == nullptr)
            ++m_pos;
        return token;
    }
    // Every token up to the next mark, then the mark.
    template <class Fn>
    void Lines(Fn&& fn)
    {
        // A mark at the current position means a field without lines: fn is not called and just
        // the mark is consumed.
        while (!AtEnd() && m_tokens[m_pos] != nullptr)
            fn(m_tokens[m_pos++]);
        if (!AtEnd())
            ++m_pos;
    }

private:
    const std::vector<char*>& m_tokens;
    size_t m_pos = 0;
};

// Reads a table file; no tokens when it cannot be read.
std::vector<char*> LoadTokens(ItemTables& t, const char* fileName, int mode)
{
    std::vector<char*> tokens;
    // Spares regrowth for usual sizes; longer lists still fit.
    tokens.reserve(20000);
    t.reader.Load(tokens, text::LocalizedDataPath(fileName), mode);
    return tokens;
}

// Gives the ids 0 and -1 the fallback texts, over whatever the files said. An entry that is absent
// is not created; the missing record takes its place. With 0 present and -1 absent, entry 0 is
// filled and missingItem becomes a full copy of it, numbers included.
void WriteItemDefaults(ItemTables& t)
{
    auto zero = t.items.find(0);
    ITEM_DESC& base = zero != t.items.end() ? zero->second : t.missingItem;
    base.m_identifiedName = kUnknownItem;
    base.m_unidentifiedName = kUnknownItem;
    base.m_identifiedResName = kDefaultResName;
    base.m_unidentifiedResName = kDefaultResName;
    // Assigning replaces the lines loaded for the entry, where pushing would add to them.
    base.m_identifiedDesc.assign(1, kUnknownItem);
    base.m_unidentifiedDesc.assign(1, kUnknownItem);
    auto minus = t.items.find(-1);
    ITEM_DESC& other = minus != t.items.end() ? minus->second : t.missingItem;
    // When neither id is present both references name missingItem and there is nothing to copy.
    if (&other != &base)
        other = base;

    auto cardZero = t.cards.find(0);
    CARD_INFO& card = cardZero != t.cards.end() ? cardZero->second : t.missingCard;
    card.m_illustName = "sorry";
    card.m_prefixName = kEmptyText;
    card.m_postfixName = kEmptyText;
    auto cardMinus = t.cards.find(-1);
    CARD_INFO& otherCard = cardMinus != t.cards.end() ? cardMinus->second : t.missingCard;
    if (&otherCard != &card)
        otherCard = card;
}

// Compares bytes, so "card" does not match "Card". A null on either side matches nothing, which
// passes over card words that were not filled in.
bool Matches(const char* text, const char* query, bool substring)
{
    if (!text || !query)
        return false;
    return substring ? std::strstr(text, query) != nullptr : std::strcmp(text, query) == 0;
}

}  // namespace

int32_t ParseTableNumber(const char* text)
{
    if (!text)
        return 0;
    errno = 0;
    // strtoll saturates at its own limits, so a digit run too long for 64 bits still reaches the
    // clamps below: 3000000000 gives 2147483647. Reading stops at the first byte that does not
    // fit, so "12abc" gives 12.
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool IsDigitString(const char* text)
{
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

void ReplaceUnderscoresInPlace(char* text)
{
    ReplaceUnderscoresInPlace(text, static_cast<int>(DataCodePage()));
}

void ReplaceUnderscoresInPlace(char* text, int codePage)
{
    for (char* p = text; *p;) {
        if (*p == '_')
            *p = ' ';
        // The blank is one byte like the underscore it replaced, so the step lands where it would
        // have before the change.
        p = const_cast<char*>(CharNextEx(codePage, p));
    }
}

// A record is the id, identified name, identified lines, unidentified name and unidentified lines;
// nothing marks its end, so the field order alone tells where the next begins. The table keeps the
// token pointers, so their buffers must outlive it. An id met again gets its names replaced and
// its lines added to.
bool ParseItemRecords(const std::vector<char*>& tokens, ItemDescTable& table)
{
    FieldCursor cur(tokens);
    for (;;) {
        // Extra marks between records are passed over. This is the one place where the list may
        // end; running out further down means a record was cut short.
        cur.SkipMarks();
        if (cur.AtEnd())
            return true;
        ITEM_DESC& desc = table[ParseTableNumber(cur.Field())];

        if (cur.AtEnd())
            break;
        char* identifiedName = cur.Field();
        ReplaceUnderscoresInPlace(identifiedName);
        desc.m_identifiedName = identifiedName;

        if (cur.AtEnd())
            break;
        cur.Lines([&](char* line) { desc.m_identifiedDesc.push_back(line); });

        if (cur.AtEnd())
            break;
        char* unidentifiedName = cur.Field();
        // This phrase in place of the name says that both sides share their texts. It is compared
        // exactly as spelled here, so the spelling must stay. The copy comes after the identified
        // lines were read, replaces earlier unidentified lines, and the record ends without a
        // field of its own lines.
        if (std::strstr(unidentifiedName, "idenitfied equal unidentified")) {
            desc.m_unidentifiedName = desc.m_identifiedName;
            desc.m_unidentifiedDesc = desc.m_identifiedDesc;
            continue;
        }
        ReplaceUnderscoresInPlace(unidentifiedName);
        desc.m_unidentifiedName = unidentifiedName;

        if (cur.AtEnd())
            break;
        cur.Lines([&](char* line) { desc.m_unidentifiedDesc.push_back(line); });
    }
    // A record cut short: reported, and the rest of the file is not read.
    DataErrorBox(kCutShortRecord);
    return false;
}

int LoadItemTables()
{
    ItemTables& t = Tables();
    // The maps go together with the buffers and rows they point into; keeping one of them would
    // leave it full of dangling pointers.
    t.items.clear();
    t.cards.clear();
    t.metalProcess.clear();
    t.reader.FreeBuffers();
    t.scriptRows.reset();
    t.books.clear();
    t.questDisplays.clear();

    bool foundItemFile = false;
    // The order matters: for an id in both files the names of eventItem.txt win and its lines
    // follow those of item.txt. A record cut short in the first file does not keep the second from
    // being read.
    for (const char* name : {"item.txt", "eventItem.txt"}) {
        if (!FileExists(name))
            continue;
        foundItemFile = true;
        ParseItemRecords(LoadTokens(t, name, CTextTableReader::kMarkedFields), t.items);
    }

    // Applies to the two description files alone; names are stored without unscrambling.
    const bool unscramble = DataServiceType() == 0;
    if (!foundItemFile) {
        if (FileExists("EventNum2ItemDisplayNameTable.txt"))
            ForEachTableRecord(LoadTokens(t, "EventNum2ItemDisplayNameTable.txt", 0), 2,
                               [&](char* const* f) {
                                   ReplaceUnderscoresInPlace(f[1]);
                                   t.items[ParseTableNumber(f[0])].m_unidentifiedName = f[1];
                               });
        // The tokens 501, line A, line B, 502, line C give two lines to item 501 and one to 502.
        // Id lines are picked out before the callback runs, so they are not passed to
        // UnscrambleText.
        if (FileExists("EventNum2itemDescTable.txt"))
            ForEachGroupedLine(LoadTokens(t, "EventNum2itemDescTable.txt", 1),
                               [&](int32_t id, char* line) {
                                   if (unscramble)
                                       UnscrambleText(line);
                                   t.items[id].m_unidentifiedDesc.push_back(line);
                               });
        if (FileExists("EventIdNum2ItemDisplayNameTable.txt"))
            ForEachTableRecord(LoadTokens(t, "EventIdNum2ItemDisplayNameTable.txt", 0), 2,
                               [&](char* const* f) {
                                   ReplaceUnderscoresInPlace(f[1]);
                                   t.items[ParseTableNumber(f[0])].m_identifiedName = f[1];
                               });
        if (FileExists("EventIdNum2itemDescTable.txt"))
            ForEachGroupedLine(LoadTokens(t, "EventIdNum2itemDescTable.txt", 1),
                               [&](int32_t id, char* line) {
                                   if (unscramble)
                                       UnscrambleText(line);
                                   t.items[id].m_identifiedDesc.push_back(line);
                               });
        // Coming after the event tables, the script's names replace theirs and its lines follow
        // theirs. Holding the rows also makes the manager copy them before a later change, which
        // keeps the pointers stored here valid.
        if (const CItemInfoMgr* mgr = CItemInfoMgr::GetInstance()) {
            t.scriptRows = mgr->ShareRows();
            mgr->SetItemInfo(t.items);
        }
    }

    // Read whichever way the names came, so these picture names also override those of the script.
    if (FileExists("EventNum2ItemResNameTable.txt"))
        ForEachTableRecord(LoadTokens(t, "EventNum2ItemResNameTable.txt", 0), 2,
                           [&](char* const* f) {
                               t.items[ParseTableNumber(f[0])].m_unidentifiedResName = f[1];
                           });
    if (FileExists("EventIdNum2ItemResNameTable.txt"))
        ForEachTableRecord(LoadTokens(t, "EventIdNum2ItemResNameTable.txt", 0), 2,
                           [&](char* const* f) {
                               t.items[ParseTableNumber(f[0])].m_identifiedResName = f[1];
                           });
    // No existence test from here on: an unreadable file gives no tokens and the loops do nothing.
    // An id listed twice keeps its last value.
    ForEachTableRecord(LoadTokens(t, "itemSlotTable.txt", 0), 2, [&](char* const* f) {
        t.items[ParseTableNumber(f[0])].m_locationMask = ParseTableNumber(f[1]);
    });
    // The numbers are stored flat in pairs: the record 501, 3, 7 appends 3 and 7, and another
    // record for 501 appends two more.
    ForEachTableRecord(LoadTokens(t, "itemParamTable.txt", 0), 3, [&](char* const* f) {
        auto& params = t.items[ParseTableNumber(f[0])].m_params;
        params.push_back(ParseTableNumber(f[1]));
        params.push_back(ParseTableNumber(f[2]));
    });

    // Registers the ids as cards. The tables that follow create missing entries as well, so an id
    // listed only there also counts for IsCardId.
    for (char* field : LoadTokens(t, "CardItemNameTable.txt", 0))
        t.cards.try_emplace(ParseTableNumber(field));
    ForEachTableRecord(LoadTokens(t, "Num2CardIllustNameTable.txt", 0), 2, [&](char* const* f) {
        t.cards[ParseTableNumber(f[0])].m_illustName = f[1];
    });
    ForEachTableRecord(LoadTokens(t, "CardPrefixNameTable.txt", 0), 2, [&](char* const* f) {
        t.cards[ParseTableNumber(f[0])].m_prefixName = f[1];
    });
    // Has to follow the prefix table, because the word is taken from there: a listed card gets its
    // prefix as postfix and then loses the prefix.
    for (char* field : LoadTokens(t, "CardPostfixNameTable.txt", 0)) {
        CARD_INFO& card = t.cards[ParseTableNumber(field)];
        card.m_postfixName = card.m_prefixName;
        card.m_prefixName = kEmptyText;
    }
    // The stored text is the id token itself; IsBookItem only asks whether the entry exists.
    for (char* field : LoadTokens(t, "BookItemNameTable.txt", 0))
        t.books[ParseTableNumber(field)].push_back(field);

    // Six tokens a record: the id and the five texts.
    if (DataServiceType() == 0)
        ForEachTableRecord(LoadTokens(t, "questID2display.txt", 0), 6, [&](char* const* f) {
            QUEST_DISPLAY_INFO& info = t.questDisplays[ParseTableNumber(f[0])];
            for (int i = 0; i < 5; ++i)
                info.m_text[i] = f[1 + i];
        });
    ForEachGroupedLine(LoadTokens(t, "MetalProcessItemList.txt", 1),
                       [&](int32_t id, char* line) { t.metalProcess[id].push_back(line); });

    // Last, since it looks for the entries 0 and -1 among everything loaded above.
    WriteItemDefaults(t);
    return 0;
}

const ItemDescTable& GetItemDescTable() { return Tables().items; }

// The fallback is the loader's shared missing record even when the caller searches a table of its
// own.
const ITEM_DESC& FindItemDesc(int32_t id, const ItemDescTable& table)
{
    auto it = table.find(id);
    return it != table.end() ? it->second : Tables().missingItem;
}

const ITEM_DESC& GetItemTableEntry(int32_t id) { return FindItemDesc(id, Tables().items); }

bool IsCardId(int32_t id) { return Tables().cards.count(id) != 0; }

const CARD_INFO& GetCardInfo(int32_t id)
{
    const auto& cards = Tables().cards;
    auto it = cards.find(id);
    return it != cards.end() ? it->second : Tables().missingCard;
}

bool IsBookItem(int32_t id) { return Tables().books.count(id) != 0; }

const std::vector<const char*>& GetMetalProcessItems(int32_t id)
{
    const auto& lists = Tables().metalProcess;
    auto it = lists.find(id);
    return it != lists.end() ? it->second : Tables().noLines;
}

const QUEST_DISPLAY_INFO& GetQuestDisplayInfo(int32_t id)
{
    const auto& quests = Tables().questDisplays;
    auto it = quests.find(id);
    return it != quests.end() ? it->second : Tables().missingQuest;
}

// Ascending order comes from walking the map. An item without an identified name is left out even
// if its card words would match.
std::vector<int32_t> SearchItemsByName(const char* query, bool cardsOnly, bool substring)
{
    std::vector<int32_t> ids;
    const ItemTables& t = Tables();
    for (const auto& [id, desc] : t.items) {
        auto card = t.cards.find(id);
        const bool isCard = card != t.cards.end();
        if (cardsOnly && !isCard)
            continue;
        if (!desc.m_identifiedName || !*desc.m_identifiedName)
            continue;
        if (Matches(desc.m_identifiedName, query, substring)) {
            ids.push_back(id);
            // Going on here keeps an id from being listed a second time for its card words.
            continue;
        }
        if (isCard && (Matches(card->second.m_prefixName, query, substring) ||
                       Matches(card->second.m_postfixName, query, substring)))
            ids.push_back(id);
    }
    return ids;
}
