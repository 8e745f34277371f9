/*
 * Answers what the windows ask about one concrete item by joining the numbers it carries with the
 * item tables, which are looked up by the id parsed from m_itemName. The four slots have two main
 * readings: card ids, or a maker's mark in slot 0 with the maker's data in slots 1 to 3; HasCards
 * and IsMakerMarked tell them apart. GetDisplayNamePieces makes that choice and collects the
 * formatted texts, which GetDisplayName only joins. Snapshots are written and read through the
 * same field tables, so both directions agree on tags and widths.
 */
#include "data/items/item_info.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "data/items/item_tables.h"
#include "data/lua/neighbours.h"
#include "replay/tagged_record.h"

static_assert(std::endian::native == std::endian::little,
              "snapshots store the fields' bytes as they are in memory (little-endian)");

namespace {

// Item types whose slots hold cards.
bool IsCardSlotType(int32_t type)
{
    switch (type) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 20:
        return true;
    default:
        return false;
    }
}

// The count word of n equal cards: "double", "triple", "quadruple".
std::string CountWord(int n)
{
    // ForEachCardWord counts over four slots, so n stops at 4; the callers ask only from 2 up,
    // since a single card gets no count word.
    switch (n) {
    case 2: return DataMsgStr(446);
    case 3: return DataMsgStr(447);
    case 4: return DataMsgStr(448);
    default: return {};
    }
}

}  // namespace

// The id text stays, so GetItemId still answers the old id afterwards. The result is always 0.
int ITEM_INFO::Clear()
{
    m_type = m_wearableLocation = m_itemIndex = m_location = m_num = m_price = m_price2 = 0;
    std::fill(std::begin(m_slot), std::end(m_slot), 0);
    m_isIdentified = m_hideFlag = 0;
    m_refiningLevel = 0;
    m_wearState = 0;
    m_packetValue = 0;
    m_equipValue = 0;
    m_flagA = m_flagB = 0;
    m_extraValue = 0;
    m_stackFlag = 0;
    return 0;
}

// An id text that is not wholly a number (empty, "12x") names no item.
int32_t ITEM_INFO::GetItemId() const
{
    const char* text = m_itemName.c_str();
    // One leading sign is stepped over for the check only; the parser gets the text with it. A
    // lone "-" leaves no digits and gives 0.
    const char* digits = text + (*text == '-' || *text == '+' ? 1 : 0);
    if (*digits == 0 || std::strspn(digits, "0123456789") != std::strlen(digits))
        return 0;
    return ParseTableNumber(text);
}
void ITEM_INFO::SetItemId(int32_t id) { m_itemName = std::to_string(id); }

// The text is stored either way; the result only says whether it was non-empty.
bool ITEM_INFO::SetSlotText(const std::string& text)
{
    m_slotText = text;
    return !m_slotText.empty();
}

bool ITEM_INFO::IsSortTextLess(const ITEM_INFO& other) const
{
    // Bytes compare as unsigned, so a byte such as 0xB0 sorts after 'z' even where plain char is
    // signed. A text that is the beginning of another sorts before it.
    return std::lexicographical_compare(
        m_slotText.begin(), m_slotText.end(), other.m_slotText.begin(), other.m_slotText.end(),
        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
}

bool ITEM_INFO::IsMakerMarked() const { return m_slot[0] == 254 || m_slot[0] == 255; }
bool ITEM_INFO::HasCardSlotType() const { return IsCardSlotType(m_type); }

// Slot 0 alone decides for ids 9000 to 10999, for types without card slots and for maker-marked
// items. Only the remaining items have all four slots tested, so a card in slot 2 counts there
// even when slot 0 is empty.
bool ITEM_INFO::HasCards() const
{
    const bool firstIsCard = IsCardId(m_slot[0]);
    if (IsSpecialIdRange())
        return firstIsCard;
    // Behind a maker's mark slots 1 to 3 hold packed maker data, which could pass for a card id if
    // it were scanned.
    if (HasCardSlotType() && !IsMakerMarked())
        return std::any_of(std::begin(m_slot), std::end(m_slot), IsCardId);
    return firstIsCard;
}

bool ITEM_INFO::IsSpecialIdRange() const
{
    const int32_t id = GetItemId();
    return id >= 9000 && id <= 10999;
}

bool ITEM_INFO::IsIdIn501To599() const
{
    const int32_t id = GetItemId();
    return id >= 501 && id <= 599;
}

bool ITEM_INFO::IsIdIn994To997() const
{
    const int32_t id = GetItemId();
    return id >= 994 && id <= 997;
}

bool ITEM_INFO::IsIdIn994To997Or1000() const { return IsIdIn994To997() || GetItemId() == 1000; }

std::string ITEM_INFO::GetIdentifiedName() const
{
    const char* name = GetItemTableEntry(GetItemId()).m_identifiedName;
    // A missing name becomes one blank, so callers get a non-empty text in its place.
    return name ? name : " ";
}

std::string ITEM_INFO::GetUnidentifiedName() const
{
    const char* name = GetItemTableEntry(GetItemId()).m_unidentifiedName;
    return name ? name : " ";
}

// The text belongs to the item tables, not to this item. Unlike the names, a null entry is passed
// on, so callers have to check for it.
const char* ITEM_INFO::GetResourceName() const
{
    const ITEM_DESC& desc = GetItemTableEntry(GetItemId());
    return m_isIdentified ? desc.m_identifiedResName : desc.m_unidentifiedResName;
}

const std::vector<const char*>& ITEM_INFO::GetDescriptionLines() const
{
    const ITEM_DESC& desc = GetItemTableEntry(GetItemId());
    return m_isIdentified ? desc.m_identifiedDesc : desc.m_unidentifiedDesc;
}

int32_t ITEM_INFO::GetSlotCount() const { return GetItemTableEntry(GetItemId()).m_slotCount; }

// The trailing blank is the separator: the pieces of a shown name are joined with nothing between
// them. Card prefixes likewise end in a blank, while postfixes and the slot count begin with one.
std::string ITEM_INFO::FormatRefine() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%d ", m_refiningLevel);
    return buf;
}

std::string ITEM_INFO::FormatSpecialMark() const { return DataMsgStr(756); }

std::string ITEM_INFO::GetMakerRankText() const
{
    // Slot 1 packs two values: the rank in bits 8 to 15 and the attribute in bits 0 to 7. For
    // 0x0A03 the rank is 10 (message 460) and the attribute is 3 (message 451). Other ranks give
    // an empty text.
    switch ((m_slot[1] >> 8) & 0xFF) {
    case 5: return DataMsgStr(459);
    case 10: return DataMsgStr(460);
    case 15: return DataMsgStr(461);
    default: return {};
    }
}

std::string ITEM_INFO::GetMakerAttrText() const
{
    switch (m_slot[1] & 0xFF) {
    case 0: return DataMsgStr(450);
    case 1: return DataMsgStr(452);
    case 2: return DataMsgStr(454);
    case 3: return DataMsgStr(451);
    case 4: return DataMsgStr(453);
    default: return {};
    }
}

std::string ITEM_INFO::GetMakerName() const
{
    // The maker's character id is split into a low half in slot 2 and a high half in slot 3: 1 and
    // 2 give 1 + 2 * 65536 = 131073. Unsigned arithmetic lets a high half of 0x8000 or more wrap
    // instead of overflowing a signed int.
    const auto low = static_cast<uint32_t>(m_slot[2]);
    const auto high = static_cast<uint32_t>(m_slot[3]);
    return DataCharNameById(static_cast<int32_t>(low + high * 65536u));
}

// Calls fn(word, n) for each distinct card in the slots whose word (prefix
// or postfix) is not empty, n being how often that card sits in the item.
template <class Fn>
static void ForEachCardWord(const int32_t (&slot)[4], const char* CARD_INFO::*word, Fn&& fn)
{
    // Works on a copy because repeats are zeroed as they are counted. Slots {4001, 4002, 4001, 0}
    // give 4001 with n = 2, then 4002 with n = 1; the third slot is by then 0 and is skipped.
    // Cards are matched by id, so two different cards with the same word are reported separately.
    int32_t slots[4];
    std::copy(std::begin(slot), std::end(slot), slots);
    for (int k = 0; k < 4; ++k) {
        if (slots[k] == 0)
            continue;
        const char* text = GetCardInfo(slots[k]).*word;
        if (!text || !*text)
            continue;
        int n = 1;
        for (int j = k + 1; j < 4; ++j)
            if (slots[j] == slots[k]) {
                slots[j] = 0;
                ++n;
            }
        fn(text, n);
    }
}

std::string ITEM_INFO::FormatCardPrefixes() const
{
    std::string out;
    ForEachCardWord(m_slot, &CARD_INFO::m_prefixName, [&out](const char* word, int n) {
        if (n >= 2)
            out += CountWord(n) + " ";
        out += word;
        out += ' ';
    });
    return out;
}

std::string ITEM_INFO::FormatCardPostfixes() const
{
    std::string out;
    ForEachCardWord(m_slot, &CARD_INFO::m_postfixName, [&out](const char* word, int n) {
        out += ' ';
        out += word;
        if (n >= 2)
            out += " " + CountWord(n);
    });
    return out;
}

std::string ITEM_INFO::FormatSlotCount() const
{
    const int32_t count = GetSlotCount();
    // No slots means no piece text at all rather than " [0]"; a count of 3 gives " [3]".
    if (count == 0)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, " [%d]", count);
    return buf;
}

std::string ITEM_INFO::GetDisplayName() const
{
    std::string name;
    name.reserve(150);
    for (const std::string& piece : GetDisplayNamePieces())
        name += piece;
    return name;
}

// The order of the tests matters: unidentified items show nothing but their unidentified name,
// then come the special mark, the 254 mark, the types without card slots, the cards and the other
// maker marks. A piece may be an empty string and still keeps its place in the list.
std::vector<std::string> ITEM_INFO::GetDisplayNamePieces(int* makerPiece) const
{
    // Set before the first return, so the early exits also report that there is no maker.
    if (makerPiece)
        *makerPiece = -1;
    if (!m_isIdentified)
        return {GetUnidentifiedName()};
    if (m_slot[0] == 0 && m_slot[1] == 0 && m_slot[2] == 0 && m_slot[3] == 1)
        return {FormatSpecialMark(), GetIdentifiedName()};

    std::vector<std::string> pieces;
    // Adds the maker's name as a piece of its own and says which.
    auto maker = [&] {
        // Taken before the push, so the size is the index the maker's name is about to get.
        if (makerPiece)
            *makerPiece = static_cast<int>(pieces.size());
        pieces.push_back(GetMakerName());
    };
    const int service = DataServiceType();
    // This comes before the card-slot-type test, so items of any type can show a maker here. Slot
    // 1 is 0, which has no rank text, so the rank is left out; attribute 0 does have a text,
    // message 450.
    if (m_slot[0] == 254 && m_slot[1] == 0) {
        if (m_refiningLevel != 0)
            pieces.push_back(FormatRefine());
        if (service == 12 || service == 14) {
            pieces.insert(pieces.end(), {GetIdentifiedName(), GetMakerAttrText()});
            maker();
        } else {
            maker();
            pieces.insert(pieces.end(), {GetMakerAttrText(), GetIdentifiedName()});
        }
        return pieces;
    }
    // Such types show the bare name: the refine level is not added, even when it is set.
    if (!HasCardSlotType())
        return {GetIdentifiedName()};

    if (m_refiningLevel != 0)
        pieces.push_back(FormatRefine());
    if (HasCards()) {
        pieces.insert(pieces.end(),
                      {FormatCardPrefixes(), GetIdentifiedName(), FormatCardPostfixes(), FormatSlotCount()});
    } else if (IsMakerMarked()) {
        // The service type sets the word order. With service 12, refine level 7 and slot 1 =
        // 0x0A03 the pieces are "+7 ", the name, attribute 3, rank 10 and the maker, so makerPiece
        // is 4; without the refine level it is 3.
        if (service == 12) {
            pieces.insert(pieces.end(), {GetIdentifiedName(), GetMakerAttrText(), GetMakerRankText()});
            maker();
        } else if (service == 14) {
            pieces.insert(pieces.end(), {GetMakerRankText(), GetIdentifiedName(), GetMakerAttrText()});
            maker();
        } else {
            pieces.push_back(GetMakerRankText());
            maker();
            pieces.insert(pieces.end(), {GetMakerAttrText(), GetIdentifiedName()});
        }
    } else {
        pieces.insert(pieces.end(), {GetIdentifiedName(), FormatSlotCount()});
    }
    return pieces;
}

// The colour tells how many cards sit beyond the item's own slot count, judged by slot position.
// With a slot count of 1 and cards in slots 0 to 2, two are extra and the colour is 0x00BFFF. The
// result is 0 both without cards and when none is extra.
uint32_t ITEM_INFO::GetNameColor() const
{
    if (!HasCards())
        return 0;
    const int32_t own = GetSlotCount();
    int extra = 0;
    for (int i = 0; i < 4; ++i)
        if (i >= own && IsCardId(m_slot[i]))
            ++extra;
    // One entry for each possible count, 0 to 4; more item slots would need more entries.
    static constexpr uint32_t kColors[] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
    return kColors[extra];
}

// Not a full assignment: m_slotText, m_wearState, m_packetValue and the m_extra fields keep what
// this item had.
void ITEM_INFO::CopyFrom(const ITEM_INFO& other)
{
    m_type = other.m_type;
    m_wearableLocation = other.m_wearableLocation;
    m_itemIndex = other.m_itemIndex;
    m_location = other.m_location;
    m_num = other.m_num;
    m_price = other.m_price;
    m_price2 = other.m_price2;
    std::copy(std::begin(other.m_slot), std::end(other.m_slot), m_slot);
    m_itemName = other.m_itemName;
    m_isIdentified = other.m_isIdentified;
    m_hideFlag = other.m_hideFlag;
    m_refiningLevel = other.m_refiningLevel;
    m_equipValue = other.m_equipValue;
    m_stackFlag = other.m_stackFlag;
    m_flagA = other.m_flagA;
    m_flagB = other.m_flagB;
}

// Slots, amount and refine level are not touched, so a reused record needs Clear before this call,
// not after it, if the old ones must not show. A null name gives an empty id text, which reads as
// id 0.
void ITEM_INFO::SetFromSummary(const ITEM_SUMMARY& summary)
{
    m_itemName = summary.m_itemName ? summary.m_itemName : "";
    m_price = summary.m_price;
    m_price2 = summary.m_price2;
    m_itemIndex = summary.m_itemIndex;
    m_type = summary.m_type;
    m_isIdentified = summary.m_isIdentified;
}

namespace {

// The fixed-width fields of a snapshot, in the order they are saved; the id
// and the slot text sit between the slots and the identified flag.
struct SnapshotField {
    uint16_t tag;
    size_t width;
    // Gives the field's address inside the item passed in, so one constant table serves every
    // item.
    void* (*field)(ITEM_INFO&);
};

// The width comes from the member itself, so m_slot travels as a single 16-byte record. Changing a
// member's type therefore changes the snapshot format. A row added to a table is both saved and
// loaded.
#define QV_SNAP_FIELD(tag, member) \
    SnapshotField { tag, sizeof(ITEM_INFO::member), [](ITEM_INFO& i) -> void* { return &i.member; } }

const SnapshotField kHeadFields[] = {
    QV_SNAP_FIELD(kItemSnapType, m_type),
    QV_SNAP_FIELD(kItemSnapWearableLocation, m_wearableLocation),
    QV_SNAP_FIELD(kItemSnapIndex, m_itemIndex),
    QV_SNAP_FIELD(kItemSnapLocation, m_location),
    QV_SNAP_FIELD(kItemSnapNum, m_num),
    QV_SNAP_FIELD(kItemSnapPrice, m_price),
    QV_SNAP_FIELD(kItemSnapPrice2, m_price2),
    QV_SNAP_FIELD(kItemSnapSlots, m_slot),
};
const SnapshotField kTailFields[] = {
    QV_SNAP_FIELD(kItemSnapIdentified, m_isIdentified),
    QV_SNAP_FIELD(kItemSnapHideFlag, m_hideFlag),
    QV_SNAP_FIELD(kItemSnapRefine, m_refiningLevel),
    QV_SNAP_FIELD(kItemSnapWearState, m_wearState),
    QV_SNAP_FIELD(kItemSnapPacketValue, m_packetValue),
    QV_SNAP_FIELD(kItemSnapEquipValue, m_equipValue),
};

#undef QV_SNAP_FIELD

// Null for the begin and end marks, the id, the slot text and unknown tags; LoadSnapshot treats
// the id and the slot text itself and ignores the rest.
const SnapshotField* FindSnapshotField(uint16_t tag)
{
    for (const SnapshotField& f : kHeadFields)
        if (f.tag == tag)
            return &f;
    for (const SnapshotField& f : kTailFields)
        if (f.tag == tag)
            return &f;
    return nullptr;
}

}  // namespace

std::vector<uint8_t> ITEM_INFO::SaveSnapshot() const
{
    std::vector<uint8_t> out;
    auto add = [&out](uint16_t tag, const void* data, size_t length) {
        AppendTaggedRecord(out, tag, data, static_cast<uint32_t>(length));
    };
    // The fields are only read through this reference.
    auto& self = const_cast<ITEM_INFO&>(*this);  // the field table hands out plain pointers
    const int32_t id = GetItemId();
    add(kItemSnapBegin, nullptr, 0);
    for (const SnapshotField& f : kHeadFields)
        add(f.tag, f.field(self), f.width);
    // The id goes out as a number, not as its text: an id text such as "12x" is saved as 0 and
    // loads as "0".
    add(kItemSnapId, &id, 4);
    add(kItemSnapSlotText, m_slotText.data(), m_slotText.size());
    for (const SnapshotField& f : kTailFields)
        add(f.tag, f.field(self), f.width);
    add(kItemSnapEnd, nullptr, 0);
    return out;
}

// Records are matched by tag, not by position, and a field without a record keeps its value. That
// includes fields the tables do not list, such as m_stackFlag, so load into a fresh item when old
// values must not remain.
int32_t ITEM_INFO::LoadSnapshot(const uint8_t* data, size_t size)
{
    // Replay files come from outside: a record longer than its field fills
    // the field only, and one that runs past the data ends the reading.
    const TaggedListResult read = ReadTaggedRecordList(data, size, kItemSnapBegin, [this](const TaggedRecord& r) {
        const uint32_t length = r.header.length;
        if (const SnapshotField* f = FindSnapshotField(r.header.tag)) {
            // A record shorter than its field replaces only the low bytes; the upper ones stay as
            // they were.
            std::memcpy(f->field(*this), r.data, std::min<size_t>(f->width, length));
        } else if (r.header.tag == kItemSnapId) {
            // Starting from 0 makes a short record valid: the two bytes F5 01 give id 501.
            int32_t id = 0;
            std::memcpy(&id, r.data, std::min<size_t>(sizeof id, length));
            SetItemId(id);
        } else if (r.header.tag == kItemSnapSlotText) {
            // The text ends at the first zero byte, or at the record's end or the length limit
            // when there is none, so no terminator is required.
            const size_t limit = std::min<size_t>(length, kTaggedRecordMaxText);
            const auto* zero = static_cast<const uint8_t*>(std::memchr(r.data, 0, limit));
            m_slotText.assign(reinterpret_cast<const char*>(r.data),
                              zero ? static_cast<size_t>(zero - r.data) : limit);
        }
    });
    return read.Opened() ? static_cast<int32_t>(read.consumed) : -1;
}
