// Tagged records and the one list reader every restore goes through.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "replay/tagged_record.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Concatenates the parts with no padding or separator, so the offsets the tests expect are plain
// sums of six header bytes plus data for each record.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Rec(uint16_t tag, const Bytes& data = {}) { return MakeTaggedRecordOfBuffer(tag, data); }

// A record whose header claims `length` whatever data follows.
Bytes Claim(uint16_t tag, uint32_t length, const Bytes& data) {
    // Starts from a well-formed record and overwrites only bytes 2 to 5, the length behind the
    // two-byte tag, lowest byte first. The data keeps its real size, so header and content can
    // disagree.
    Bytes out = Rec(tag, data);
    for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    return out;
}

TEST(TaggedRecord, HeaderIsTagThenLengthLittleEndian) {
    // A record with no data is still six bytes, its length field being zero; opening and closing
    // tags have this form.
    EXPECT_EQ(MakeTaggedRecord(0x1234, nullptr, 0), (Bytes{0x34, 0x12, 0, 0, 0, 0}));
    const uint32_t value = 0x0A0B0C0D;
    EXPECT_EQ(MakeTaggedRecord(22103, &value, 4), (Bytes{0x57, 0x56, 4, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}));
    const Bytes inner = Join({Rec(950), Rec(951)});
    const Bytes nested = MakeTaggedRecordOfBuffer(7, inner);
    // Stops the test here if the size is off, because the next line steps six bytes past begin()
    // and would leave a shorter buffer.
    ASSERT_EQ(nested.size(), 6 + inner.size());
    EXPECT_EQ(Bytes(nested.begin() + 6, nested.end()), inner);
}

// What a walk saw: each record's tag and data, and how it ended.
struct Walk {
    std::vector<std::pair<uint16_t, Bytes>> seen;
    TaggedListResult result;
};

// Runs the reader and keeps a copy of each record's bytes, so the tests can look at them after the
// callback has returned. The opening and closing tags are not handed to the callback and so never
// appear in seen.
Walk WalkList(const Bytes& list, uint16_t openTag = 500) {
    Walk walk;
    walk.result = ReadTaggedRecordList(list, openTag, [&](const TaggedRecord& r) {
        walk.seen.emplace_back(r.header.tag, Bytes(r.data, r.data + r.header.length));
    });
    return walk;
}

TEST(TaggedRecordList, WalksTheContentBetweenItsTags) {
    struct Row {
        const char* what;
        Bytes list;
        TaggedListEnd end;
        std::vector<uint16_t> tags;
        size_t consumed;
    };
    const Bytes known = Rec(503, {1, 0, 0, 0});
    // The consumed column counts whole records, tags included. In the first row that is 6 for the
    // opener, 10 for 503, 8 for 777, 8 for 504 and 6 for the closing 501, together 38; the 503
    // behind the closing tag is neither reported nor counted. Where a walk breaks off, the count
    // stays at the end of the last good record: 6 + 10 = 16. For the length 0xFFFFFFFF, adding the
    // six header bytes in 32 bits would give 5 and look as if it fitted, so that row expects
    // Broken at 6.
    const Row rows[] = {
        {"an unknown tag between known ones is handed over, and the walk goes past it",
         Join({Rec(500), known, Rec(777, {9, 9}), Rec(504, {2, 0}), Rec(501), Rec(503, {5})}),
         TaggedListEnd::Closed, {503, 777, 504}, 38},
        {"a wrong opener gives nothing", Join({Rec(502), known, Rec(501)}), TaggedListEnd::NotAList, {}, 0},
        {"an empty buffer is no list", {}, TaggedListEnd::NotAList, {}, 0},
        {"a cut opening header is no list", Bytes{0xF4, 0x01, 0, 0}, TaggedListEnd::NotAList, {}, 0},
        {"a truncated header ends the walk", Join({Rec(500), known, Bytes{0x01, 0x02, 0x03}}),
         TaggedListEnd::EndOfData, {503}, 16},
        {"a length past the end ends the walk before that record",
         Join({Rec(500), known, Claim(503, 100, {1, 2, 3, 4})}), TaggedListEnd::Broken, {503}, 16},
        {"a huge length cannot wrap around", Join({Rec(500), Claim(503, 0xFFFFFFFF, {1})}),
         TaggedListEnd::Broken, {}, 6},
        {"no closing tag: the walk ends with the data", Join({Rec(500), known}), TaggedListEnd::EndOfData, {503}, 16},
    };
    for (const Row& row : rows) {
        const Walk walk = WalkList(row.list);
        std::vector<uint16_t> tags;
        for (const auto& [tag, data] : walk.seen) tags.push_back(tag);
        EXPECT_EQ(walk.result.end, row.end) << row.what;
        EXPECT_EQ(tags, row.tags) << row.what;
        EXPECT_EQ(walk.result.consumed, row.consumed) << row.what;
    }
}

// The outer walk goes by record lengths and doesn't look inside 4015, so the 251, 256 and 252
// within it are not reported there. Its data is itself a complete list, which a second walk opens
// with 251 and closes at 252.
TEST(TaggedRecordList, ANestedListIsOneRecordReadByItsOwnWalk) {
    const Bytes inner = Join({Rec(251), Rec(256, {'R', 'o', 'w', 'a', 'n'}), Rec(252)});
    const Bytes outer = Join({Rec(500), MakeTaggedRecordOfBuffer(4015, inner), Rec(503, {1, 0, 0, 0}), Rec(501)});
    const Walk walk = WalkList(outer);
    ASSERT_EQ(walk.seen.size(), 2u);
    EXPECT_EQ(walk.seen[0].first, 4015);
    EXPECT_EQ(walk.seen[0].second, inner);
    const Walk innerWalk = WalkList(walk.seen[0].second, 251);
    ASSERT_EQ(innerWalk.seen.size(), 1u);
    EXPECT_EQ(innerWalk.seen[0].second, (Bytes{'R', 'o', 'w', 'a', 'n'}));
    EXPECT_EQ(innerWalk.result.end, TaggedListEnd::Closed);
}

TEST(TaggedRecordList, FieldsTakeOnlyRecordsThatFit) {
    // Numbers are copied only at their exact width; texts up to 259 bytes,
    // cut at a zero, and they always end in one.
    const Bytes list = Join({Rec(500), Rec(503, {7, 0, 0, 0}), Rec(504, {1, 2, 3, 4, 5, 6, 7, 8}),
                             Rec(505, {2, 0}), Rec(506, Bytes(259, 'a')), Rec(507, Bytes(260, 'b')),
                             Rec(508, {'h', 'i', 0, 'x'}), Rec(501)});
    // The starting values show what a refused copy does: over and under must still be -1 and
    // tooLong must still be "old" after the walk. The eight-byte 504 and the two-byte 505 sit on
    // either side of the four bytes that fit.
    int32_t exact = 0, over = -1, under = -1;
    std::string fits = "old", tooLong = "old", zeroCut;
    ReadTaggedRecordList(list, 500, [&](const TaggedRecord& r) {
        switch (r.header.tag) {
        case 503: EXPECT_TRUE(r.CopyTo(&exact, sizeof exact)); break;
        case 504: EXPECT_FALSE(r.CopyTo(&over, sizeof over)); break;
        case 505: EXPECT_FALSE(r.CopyTo(&under, sizeof under)); break;
        case 506: EXPECT_TRUE(r.ReadText(fits)); break;
        case 507: EXPECT_FALSE(r.ReadText(tooLong)); break;
        case 508: EXPECT_TRUE(r.ReadText(zeroCut)); break;
        }
    });
    EXPECT_EQ(exact, 7);
    EXPECT_EQ(over, -1);
    EXPECT_EQ(under, -1);
    EXPECT_EQ(fits, std::string(259, 'a'));
    EXPECT_EQ(tooLong, "old");
    // Comparing the string object also checks its length, so a result that kept the zero and the
    // "x" behind it would fail here.
    EXPECT_EQ(zeroCut, "hi");
    EXPECT_EQ(std::string(zeroCut.c_str()), "hi");
}

} // namespace
