/*
 * Checks how ITEM_INFO turns an id, a type, four slot values and a refining level into names and
 * colours, and how it is cleared, copied and stored as bytes. The item and message tables are
 * process-wide and loaded once for the suite from files in a temporary folder. Each test then gets
 * its own neighbours for message texts, service type and character names, which the items ask
 * while building a name. The last tests put tagged byte records together with Record and Join to
 * give LoadSnapshot input that SaveSnapshot would not produce.
 */
#include "data/items/item_info.h"

#include <gtest/gtest.h>

#include "data/data_test_env.h"
#include "data/items/item_tables.h"
#include "table_writer.h"
#include "render/text/text_codec.h"
#include "text/language_globals.h"
#include "text/msg_str.h"

using datatest::BoxRecorder;
using datatest::FakeText;
using datatest::TempWorkDir;
using tables::WriteFieldTable;

namespace {

// `utf8` in the client code page of the default service, as names are built.
std::string Cp949(const char* utf8) { return text::Utf8ToCodePage(949, utf8); }

// The game mode's name cache knows one character.
class MakerNames final : public IGameModeData {
public:
    // Id 70000 is the one known maker. Any other id gives an empty name, which is how an unknown
    // maker looks to the item.
    std::string CharNameById(int32_t id) override
    {
        return id == 70000 ? std::string("Maker") : std::string();
    }
    // Building item names has no business with command settings, so a call to either of these two
    // methods fails the running test.
    void SetCmdOnOffValue(const std::string&, int32_t) override { ADD_FAILURE(); }
    int GetCmdOnOffValue(const std::string&) override
    {
        ADD_FAILURE();
        return -1;
    }
};

class ItemInfoTest : public ::testing::Test {
protected:
    // The neighbours and the folder are locals and last for this function alone. That is enough
    // because the tables are in memory once loaded, and the tests do not read the files again.
    static void SetUpTestSuite()
    {
        BoxRecorder shown;
        FakeText text;
        TempWorkDir dir;
        // 1101 has different identified and unidentified names, "Sword" and "Blade". 501 gives one
        // name and sets the last flag, and "Potion" then serves as both names.
        dir.Write("data/item.txt",
                  tables::WriteItemText({{1101, "Sword", {"d"}, "Blade", {"e"}, false},
                                         {1201, "Knife", {"d"}, "Edge", {"e"}, false},
                                         {501, "Potion", {"d"}, "", {}, true},
                                         {9001, "Egg", {"d"}, "", {}, true}}));
        dir.Write("data/CardItemNameTable.txt", WriteFieldTable({{"4001", "4002", "4003"}}));
        // 4001 and 4003 have a word and 4002 has none. 4003 is also listed in the postfix table,
        // which moves its word behind the item's name.
        dir.Write("data/CardPrefixNameTable.txt",
                  WriteFieldTable({{"4001", "Mighty"}, {"4003", "Postword"}}));
        dir.Write("data/CardPostfixNameTable.txt", WriteFieldTable({{"4003"}}));
        dir.Write("System/iteminfo.lub", "");
        LoadItemTables();
        // Count words, maker texts and the mark come from the built-in table.
        g_serviceType = 0;
        LoadMsgStringTable();
    }
    // Loads the tables again from a folder without files and resets the messages, as both would
    // otherwise carry over into later suites of the same process.
    static void TearDownTestSuite()
    {
        BoxRecorder shown;
        FakeText text;
        TempWorkDir dir;
        LoadItemTables();
        ResetMsgStringTable();
    }

    // The names read the built-in message table; the service type is the case's.
    void SetUp() override { text.msg = [](int id) { return std::string(MsgStr(id)); }; }
    // The slots hold card ids, or maker data when the first slot is 254 or 255. An empty list for
    // slots gives four zeros.
    static ITEM_INFO Item(int id, int type, std::array<int32_t, 4> slots, int refine = 0,
                          bool identified = true)
    {
        ITEM_INFO item;
        item.SetItemId(id);
        item.m_type = type;
        std::copy(slots.begin(), slots.end(), item.m_slot);
        item.m_refiningLevel = refine;
        item.m_isIdentified = identified ? 1 : 0;
        return item;
    }

    BoxRecorder shown;
    FakeText text;
    MakerNames names;
    // Declared after names, so it is destroyed first and the neighbour is uninstalled while the
    // object still exists.
    datatest::ScopedNeighbour<IGameModeData> namesInstalled{names};
};

// Equal cards give one word with a count word: in front of a prefix word, behind a postfix word.
// When the first slot is 254 or 255, the last two slots hold the maker's id in 16-bit halves:
// 70000 is 1 * 65536 + 4464, so the low half is 4464 and the high half 1. An unidentified item
// shows its plain unidentified name, without cards or refining level.
TEST_F(ItemInfoTest, DisplayNames)
{
    // Slot count 3 for the sword from the slot table is not loaded here: 0.
    const int32_t makerLow = 70000 % 65536, makerHigh = 70000 / 65536;
    // With 255 in the first slot, the second packs two numbers: the rank in the upper byte and the
    // attribute in the lower. (10 << 8) | 1 is 2561, rank 10 with attribute 1. Ranks 5, 10 and 15
    // have a word each, and rank 0 adds none. Attributes 1 to 4 are ice, earth, fire and wind, and
    // 9 adds no word. Services 12 and 14 put the same pieces in another order.
    struct Case {
        const char* what;
        ITEM_INFO item;
        int service;
        const char* name;
    };
    // Names in UTF-8 here; the item builds them in the client code page.
    const Case cases[] = {
        {"unidentified", Item(1101, 4, {4001, 4001, 0, 0}, 7, false), 0, "Blade"},
        {"two equal prefix cards", Item(1101, 4, {4001, 4001, 0, 0}, 7), 0,
         "+7 더블 Mighty Sword"},
        {"three equal prefix cards", Item(1101, 4, {4001, 4001, 4001, 0}), 0,
         "트리플 Mighty Sword"},
        {"four equal prefix cards", Item(1101, 4, {4001, 4001, 4001, 4001}), 0,
         "쿼드로플 Mighty Sword"},
        {"postfix card twice", Item(1101, 4, {4003, 4003, 0, 0}, 7), 0, "+7 Sword Postword 더블"},
        {"card without a word", Item(1101, 4, {4002, 4001, 0, 0}), 0, "Mighty Sword"},
        {"marked item", Item(1101, 4, {0, 0, 0, 1}, 5), 0, "사랑받고있는 Sword"},
        {"maker 254", Item(1101, 4, {254, 0, makerLow, makerHigh}), 0, "Maker의 Sword"},
        {"maker 254 service 12", Item(1101, 4, {254, 0, makerLow, makerHigh}), 12,
         "Sword의 Maker"},
        {"maker 254 refined", Item(1101, 6, {254, 0, makerLow, makerHigh}, 3), 0,
         "+3 Maker의 Sword"},
        {"maker 255 rank and attribute", Item(1101, 4, {255, (10 << 8) | 1, makerLow, makerHigh}),
         0, "무지무지쎈 Maker의 아이스 Sword"},
        {"maker 255 service 12", Item(1101, 4, {255, (10 << 8) | 1, makerLow, makerHigh}), 12,
         "Sword의 아이스 무지무지쎈 Maker"},
        {"maker 255 service 14", Item(1101, 4, {255, (10 << 8) | 1, makerLow, makerHigh}), 14,
         "무지무지쎈 Sword의 아이스 Maker"},
        {"maker 255 earth, no rank", Item(1101, 4, {255, 2, makerLow, makerHigh}), 0,
         "Maker의 어스 Sword"},
        {"maker 255 fire, rank 15", Item(1101, 4, {255, (15 << 8) | 3, makerLow, makerHigh}), 0,
         "무무무쎈 Maker의 파이어 Sword"},
        {"maker 255 wind, rank 5", Item(1101, 4, {255, (5 << 8) | 4, makerLow, makerHigh}), 0,
         "무지쎈 Maker의 윈드 Sword"},
        {"unknown maker", Item(1101, 4, {255, (5 << 8) | 9, 1, 0}), 0, "무지쎈 Sword"},
        {"type 6 refined", Item(1101, 6, {0, 0, 0, 0}, 5), 0, "Sword"},
        {"plain card-slot item", Item(1101, 4, {0, 0, 0, 0}, 2), 0, "+2 Sword"},
        {"absent id", Item(123456, 4, {0, 0, 0, 0}), 0, "Unknown Item"},
    };
    for (const Case& c : cases) {
        // The item asks the text neighbour for the service type while it builds the name, so this
        // has to be set before the call.
        text.service = c.service;
        // The expected names are UTF-8 in this source, while the item returns code page 949 bytes,
        // so they are converted before comparing.
        EXPECT_EQ(c.item.GetDisplayName(), Cp949(c.name)) << c.what;
    }
}

// The item windows draw a made item's maker's name in a colour of its own:
// the pieces put together give the shown name, and the maker's stands apart
// (empty while the name is unknown).
TEST_F(ItemInfoTest, DisplayNamePiecesMarkTheMakersName)
{
    // The two halves of maker id 70000, 4464 and 1, as they are stored in the third and fourth
    // slot.
    const int32_t makerLow = 70000 % 65536, makerHigh = 70000 / 65536;
    struct Case {
        const char* what;
        ITEM_INFO item;
        int service;
        int makerPiece;
        const char* maker;
    };
    // makerPiece is the index of the maker's name among the pieces, or -1 when the name has no
    // maker part, as with cards or an unidentified item. An unknown maker still gets an index, and
    // its piece is empty.
    const Case cases[] = {
        {"maker 254", Item(1101, 4, {254, 0, makerLow, makerHigh}), 0, 0, "Maker"},
        {"maker 254 refined, service 12", Item(1101, 6, {254, 0, makerLow, makerHigh}, 3), 12, 3, "Maker"},
        {"maker 255 service 0", Item(1101, 4, {255, (10 << 8) | 1, makerLow, makerHigh}), 0, 1, "Maker"},
        {"maker 255 service 14", Item(1101, 4, {255, (10 << 8) | 1, makerLow, makerHigh}), 14, 3, "Maker"},
        {"unknown maker", Item(1101, 4, {255, (5 << 8) | 9, 1, 0}), 0, 1, ""},
        {"cards", Item(1101, 4, {4001, 4001, 0, 0}, 7), 0, -1, nullptr},
        {"unidentified", Item(1101, 4, {254, 0, makerLow, makerHigh}, 0, false), 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        text.service = c.service;
        // Neither -1 nor an index expected below, so a call that leaves the value unset fails the
        // check.
        int makerPiece = 99;
        const std::vector<std::string> pieces = c.item.GetDisplayNamePieces(&makerPiece);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        EXPECT_EQ(joined, c.item.GetDisplayName()) << c.what;
        // Asserted rather than expected, because the next line uses it as an index. Cases with -1
        // have no maker text and skip that line.
        ASSERT_EQ(makerPiece, c.makerPiece) << c.what;
        if (c.maker) EXPECT_EQ(pieces[size_t(makerPiece)], c.maker) << c.what;
    }
}

TEST_F(ItemInfoTest, CardsAndColours)
{
    // With a slot count of 0 the colour depends on how many cards are set: one gives 0xADFF2F, two
    // 0x00BFFF, three 0xFFA500 and four 0x9400D3. An item without cards gives 0.
    struct Case {
        ITEM_INFO item;
        int32_t slotCount;
        bool hasCards;
        uint32_t colour;
    };
    // The table's slot counts are 0 here, so every card counts as extra.
    const Case cases[] = {
        {Item(1101, 4, {0, 0, 4001, 4002}), 0, true, 0x00BFFF},
        {Item(1101, 4, {4001, 0, 0, 0}), 0, true, 0xADFF2F},
        {Item(1101, 4, {4001, 4001, 4001, 0}), 0, true, 0xFFA500},
        {Item(1101, 4, {4001, 4001, 4001, 4001}), 0, true, 0x9400D3},
        {Item(1101, 4, {254, 4001, 4001, 4001}), 0, false, 0},
        {Item(1101, 6, {0, 4001, 0, 0}), 0, false, 0},
        {Item(1101, 6, {4001, 0, 0, 0}), 0, true, 0xADFF2F},
        {Item(9001, 4, {0, 4001, 0, 0}), 0, false, 0},
        {Item(9001, 6, {4001, 0, 0, 0}), 0, true, 0xADFF2F},
    };
    // An ordinary type 4 item has cards even if its first slots are empty, as in the first case.
    // For type 6 and for id 9001 a card in the second slot alone does not count, but one in the
    // first does. A first slot of 254 marks maker data, so the values after it are not taken as
    // cards.
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.HasCards(), c.hasCards) << c.item.m_slot[0] << "," << c.item.m_slot[1];
        EXPECT_EQ(c.item.GetNameColor(), c.colour) << c.item.m_slot[0] << "," << c.item.m_slot[1];
    }
    EXPECT_TRUE(Item(1, 20, {}).HasCardSlotType());
    EXPECT_FALSE(Item(1, 10, {}).HasCardSlotType());
}

TEST_F(ItemInfoTest, IdTestsAndLookups)
{
    // These checks sit on the edges of the id ranges: 11000 is already outside, 599 is still
    // inside, and 1000 belongs to one of the two similar tests but not to the other.
    EXPECT_TRUE(Item(9000, 0, {}).IsSpecialIdRange());
    EXPECT_FALSE(Item(11000, 0, {}).IsSpecialIdRange());
    EXPECT_TRUE(Item(599, 0, {}).IsIdIn501To599());
    EXPECT_TRUE(Item(1000, 0, {}).IsIdIn994To997Or1000());
    EXPECT_FALSE(Item(1000, 0, {}).IsIdIn994To997());
    ITEM_INFO empty;
    EXPECT_EQ(empty.GetItemId(), 0);

    ITEM_INFO potion = Item(501, 0, {});
    EXPECT_EQ(potion.GetIdentifiedName(), "Potion");
    EXPECT_EQ(potion.GetUnidentifiedName(), "Potion");
    ASSERT_EQ(potion.GetDescriptionLines().size(), 1u);
    // The suite's folder held no table of resource names, so the lookup finds nothing and answers
    // null rather than an empty text.
    EXPECT_EQ(potion.GetResourceName(), nullptr);
    EXPECT_EQ(potion.FormatSlotCount(), "");
    // The trailing space lets the result be put straight in front of a name. FormatRefine writes
    // level 0 as well, whereas display names leave "+0" out.
    EXPECT_EQ(potion.FormatRefine(), "+0 ");
}

TEST_F(ItemInfoTest, ClearCopyAndFill)
{
    ITEM_INFO a = Item(501, 4, {1, 2, 3, 4}, 9);
    a.m_slotText = "Potion";
    a.m_wearState = 2;
    a.m_extraShort = 5;
    a.m_extraValue2 = 6;
    a.m_packetValue = 7;
    a.m_stackFlag = 1;
    // Clear resets the slots, wear state, packet value and stack flag, but keeps the id, the slot
    // text and the two extra values. Code that reuses an item must not count on those being empty.
    a.Clear();
    EXPECT_EQ(a.m_itemName, "501");
    EXPECT_EQ(a.m_slotText, "Potion");
    EXPECT_EQ(a.m_slot[3], 0);
    EXPECT_EQ(a.m_wearState, 0);
    EXPECT_EQ(a.m_packetValue, 0);
    EXPECT_EQ(a.m_stackFlag, 0);
    EXPECT_EQ(a.m_extraShort, 5);
    EXPECT_EQ(a.m_extraValue2, 6);

    ITEM_INFO src = Item(1101, 4, {4001, 0, 0, 0}, 3);
    src.m_equipValue = 11;
    src.m_wearState = 2;
    src.m_slotText = "src";
    ITEM_INFO dst;
    dst.m_slotText = "dst";
    // The id, equip value and refining level are copied. The wear state and the slot text are not,
    // so dst keeps 0 and "dst".
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_itemName, "1101");
    EXPECT_EQ(dst.m_equipValue, 11);
    EXPECT_EQ(dst.m_refiningLevel, 3);
    EXPECT_EQ(dst.m_wearState, 0);
    EXPECT_EQ(dst.m_slotText, "dst");

    ITEM_INFO shop;
    // The first three numbers become the item's index and its two prices, and the id arrives as
    // text.
    shop.SetFromSummary({3, 100, 90, 4, 1, "1201"});
    EXPECT_EQ(shop.GetItemId(), 1201);
    EXPECT_EQ(shop.m_price, 100);
    EXPECT_EQ(shop.m_price2, 90);
    EXPECT_EQ(shop.m_itemIndex, 3);
    EXPECT_EQ(shop.GetDisplayName(), "Knife");

    ITEM_INFO x, y;
    EXPECT_FALSE(x.SetSlotText(""));
    EXPECT_TRUE(x.SetSlotText("Ab"));
    EXPECT_TRUE(y.SetSlotText("Abc"));
    // "Ab" is the beginning of "Abc", and the shorter text sorts first.
    EXPECT_TRUE(x.IsSortTextLess(y));
    EXPECT_FALSE(y.IsSortTextLess(x));
    y.SetSlotText("\xB0\xA1");  // high bytes sort after ASCII
    EXPECT_TRUE(x.IsSortTextLess(y));
}

TEST_F(ItemInfoTest, SnapshotRoundTrip)
{
    ITEM_INFO a;
    a.SetItemId(501);
    std::vector<uint8_t> bytes = a.SaveSnapshot();
    // Starts with values other than the defaults, so a field that the snapshot fails to restore
    // would show up below.
    ITEM_INFO b = Item(7, 1, {9, 9, 9, 9}, 3);
    EXPECT_EQ(b.LoadSnapshot(bytes.data(), bytes.size()), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(b.GetItemId(), 501);
    EXPECT_EQ(b.m_slot[0], 0);
    EXPECT_EQ(b.m_refiningLevel, 0);
    EXPECT_EQ(b.m_slotText, "");

    ITEM_INFO c = Item(1101, 4, {4001, 2, 3, 4}, 7);
    c.m_wearableLocation = 0x20;
    c.m_num = 3;
    c.m_price = 100;
    c.m_price2 = 90;
    c.m_slotText = "Sword";
    c.m_hideFlag = 1;
    c.m_wearState = 2;
    c.m_packetValue = -5;
    c.m_equipValue = 8;
    bytes = c.SaveSnapshot();
    // LoadSnapshot returns the number of bytes it used, here the size without these three, so a
    // caller can go on reading right behind the item.
    bytes.insert(bytes.end(), {1, 2, 3});  // whatever follows the item
    ITEM_INFO d;
    EXPECT_EQ(d.LoadSnapshot(bytes.data(), bytes.size()), static_cast<int32_t>(bytes.size() - 3));
    // Comparing the two snapshots covers every field that is saved, without listing them.
    EXPECT_EQ(d.SaveSnapshot(), c.SaveSnapshot());
}

// Builds one snapshot record: a 2-byte tag and a 4-byte length, both with the low byte first, then
// the data. The default length stands for the real size. Another value makes the header disagree
// with the data, as Record(tag, {1, 2}, 100) does: 8 bytes in all that announce 100.
std::vector<uint8_t> Record(uint16_t tag, std::vector<uint8_t> data, uint32_t length = ~0u)
{
    if (length == ~0u)
        length = static_cast<uint32_t>(data.size());
    std::vector<uint8_t> out(6 + data.size());
    out[0] = static_cast<uint8_t>(tag);
    out[1] = static_cast<uint8_t>(tag >> 8);
    for (int i = 0; i < 4; ++i)
        out[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    std::copy(data.begin(), data.end(), out.begin() + 6);
    return out;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(ItemInfoTest, SnapshotReaderStaysInsideFieldsAndData)
{
    ITEM_INFO item = Item(1101, 4, {1, 2, 3, 4}, 7);
    // A snapshot has to open with the begin record. Otherwise the result is -1 and the item stays
    // untouched, which the type check below confirms.
    const auto wrongStart = Record(kItemSnapType, {1, 0, 0, 0});
    EXPECT_EQ(item.LoadSnapshot(wrongStart.data(), wrongStart.size()), -1);
    EXPECT_EQ(item.LoadSnapshot(nullptr, 0), -1);
    EXPECT_EQ(item.m_type, 4);

    // A field record longer than its field fills the field only; a text is
    // cut at its first zero and at 259 bytes.
    std::vector<uint8_t> longText(400, 'x');
    // The refining level takes the first four bytes and ignores the 0xEE ones, and the identified
    // flag takes one byte of three. The reader still moves on by the full record length, so the
    // next record is found. The unknown tag 999 is skipped in the same way, and the result is the
    // full size.
    const auto oversized = Join({Record(kItemSnapBegin, {}),
                                 Record(kItemSnapRefine, {9, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE}),
                                 Record(kItemSnapIdentified, {1, 2, 3}),
                                 Record(kItemSnapSlotText, longText),
                                 Record(999, {1, 2}), Record(kItemSnapEnd, {})});
    EXPECT_EQ(item.LoadSnapshot(oversized.data(), oversized.size()),
              static_cast<int32_t>(oversized.size()));
    EXPECT_EQ(item.m_refiningLevel, 9);
    EXPECT_EQ(item.m_isIdentified, 1);
    EXPECT_EQ(item.m_slotText.size(), 259u);
    const auto zeroText = Join({Record(kItemSnapBegin, {}), Record(kItemSnapSlotText, {'a', 0, 'b'})});
    item.LoadSnapshot(zeroText.data(), zeroText.size());
    EXPECT_EQ(item.m_slotText, "a");

    // A record running past the end, or a cut header, ends the reading.
    const auto cut = Join({Record(kItemSnapBegin, {}), Record(kItemSnapNum, {5, 0, 0, 0}),
                           Record(kItemSnapPrice, {1, 2}, 100)});
    // The begin record has 6 bytes and the number record 6 + 4, which makes 16. The price record
    // announces 100 bytes with two present, so it is neither counted nor applied.
    EXPECT_EQ(item.LoadSnapshot(cut.data(), cut.size()), 16);
    EXPECT_EQ(item.m_num, 5);
    // 0x0201 is what the two bytes 1 and 2 would give if the cut record were read after all.
    EXPECT_NE(item.m_price, 0x0201);
    const auto cutHeader = Join({Record(kItemSnapBegin, {}), std::vector<uint8_t>{0x1F, 0x01, 4}});
    // Three bytes are too few for a 6-byte header, so reading stops after the begin record.
    EXPECT_EQ(item.LoadSnapshot(cutHeader.data(), cutHeader.size()), 6);
}

}  // namespace
