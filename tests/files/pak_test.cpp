// The archive reader against archives made by the tools' writer, by hand for
// malformed headers and tables, and with zlib streams from python3.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <atomic>
#include <filesystem>
#include <thread>

#include <zlib.h>

#include "archive/pak_writer.h"
#include "files/mem_map_file.h"
#include "files/pak_format.h"
#include "pak_fixture.h"
#include "platform/core/fs.h"
#include "temp_dir.h"

namespace {

using archive::PakWriter;
using namespace pak_format;

// Writes v at b[at] low byte first, so 0x104 becomes 04 01 00 00. The vector is not grown: at + 4
// must not exceed its size.
void PatchU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Builds one archive per version holding every pairing of flag set and size, 8 * 9 = 72 entries,
// then reads each one back by name and compares it byte for byte.
TEST(PakReader, EveryVersionAndFlagReadsBack) {
    const uint32_t versions[] = {0x100, 0x101, 0x102, 0x103, 0x200, 0x2FF};
    const uint8_t flagSets[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Sizes around block edges and large enough for several full-mode cycles.
    const size_t sizes[] = {0, 1, 7, 8, 9, 160, 161, 4000, 150000};
    for (uint32_t version : versions) {
        PakWriter w(version);
        // Keeps the payloads beside the archive in the order they were added, so the check below
        // does not depend on how the reader orders its table.
        std::vector<std::pair<std::string, std::vector<uint8_t>>> expect;
        int n = 0;
        for (uint8_t flags : flagSets) {
            for (size_t size : sizes) {
                // Mixed extensions: version 1 picks its scrambling by them.
                const char* ext = (n % 3 == 0) ? ".GND" : (n % 3 == 1) ? ".spr" : "";
                // n runs on across the flag sets, so the names go from File0 to File71 without a
                // duplicate. It also seeds the payload, which makes a read that lands on the wrong
                // entry show up as different bytes.
                std::string name = "data\\Folder\\File" + std::to_string(n) + ext;
                auto data = Payload(size, uint32_t(n));
                w.Add(name, data, flags);
                expect.emplace_back(name, std::move(data));
                ++n;
            }
        }
        OpenedPak p(w.Build());
        ASSERT_TRUE(p.Open()) << std::hex << version;
        EXPECT_EQ(p.pak.GetCount(), expect.size());
        EXPECT_EQ(p.pak.GetVersion(), version);
        for (auto& [name, data] : expect) {
            std::vector<uint8_t> got;
            ASSERT_TRUE(p.Read(name, got)) << std::hex << version << " " << name;
            EXPECT_EQ(got, data) << std::hex << version << " " << name;
        }
    }
}

// In version 1 archives the scrambling bits come from the name, not from the flags given to the
// writer. The extensions .gnd and .act get bit 4 and the other names here bit 2, while bit 1 stays
// as given: readme is added with 1 and reads as 1 + 2 = 3, y.act as 1 + 4 = 5.
TEST(PakReader, OldTableScramblesByExtension) {
    PakWriter w(0x101);
    w.Add("data\\x.GND", "ground", 0);
    w.Add("data\\readme", "text", 1);
    // The dot belongs to the folder, so this name has to be treated like one without an extension
    // and comes out as 0 + 2 = 2.
    w.Add("data\\a.b\\c", "dot in folder", 0);
    w.Add("data\\y.act", "act", 1);
    OpenedPak p(w.Build());
    ASSERT_TRUE(p.Open());
    const struct {
        const char* name;
        uint8_t flags;
    } cases[] = {{"data\\x.gnd", 4}, {"data\\readme", 3}, {"data\\a.b\\c", 2}, {"data\\y.act", 5}};
    for (const auto& c : cases) {
        CPakEntry e;
        ASSERT_TRUE(p.pak.FindEntry(CNameKey(c.name), &e)) << c.name;
        EXPECT_EQ(e.m_flags, c.flags) << c.name;
    }
    std::vector<uint8_t> got;
    ASSERT_TRUE(p.Read("data\\x.gnd", got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "ground");
}

TEST(PakReader, LookupIgnoresAsciiCaseButNotSlashes) {
    PakWriter w;
    w.Add("data\\Sprite\\\xC7\xD1Name.SPR", "x", 1);
    OpenedPak p(w.Build());
    ASSERT_TRUE(p.Open());
    EXPECT_TRUE(p.pak.FindEntry(CNameKey("DATA\\sprite\\\xC7\xD1name.spr"), nullptr));
    EXPECT_FALSE(p.pak.FindEntry(CNameKey("data/sprite/\xC7\xD1name.spr"), nullptr));
    EXPECT_FALSE(p.pak.FindEntry(CNameKey("data\\sprite\\\xE7\xD1name.spr"), nullptr));
}

TEST(PakReader, VersionChecks) {
    // 0x104..0x1FF fail as soon as there is an entry; other majors always.
    PakWriter empty(0x100);
    auto image = empty.Build();
    // Only the version field changes, so the outcome depends on the version and the entry count
    // alone. With no entries 0x104 is accepted; the one-entry archive below, patched to 0x1FF, is
    // not.
    PatchU32(image, kVersionAt, 0x104);
    OpenedPak emptyOld(image);
    EXPECT_TRUE(emptyOld.Open());
    EXPECT_EQ(emptyOld.pak.GetCount(), 0u);

    PakWriter one(0x103);
    one.Add("data\\a", "a", 0);
    image = one.Build();
    PatchU32(image, kVersionAt, 0x1FF);
    EXPECT_FALSE(OpenedPak(image).Open());

    // The major version is what lies above the low byte: 0, 3 and 0x10 here. These fail even
    // though the archive has no entries.
    for (uint32_t bad : {0x000u, 0x300u, 0x1000u}) {
        image = empty.Build();
        PatchU32(image, kVersionAt, bad);
        EXPECT_FALSE(OpenedPak(image).Open()) << bad;
    }
}

// Each case damages a copy of an archive that is known to open, so a refusal can only come from
// the patch. A failed Open must also leave the reader empty: no count, and no entry to be found.
TEST(PakReader, MalformedArchivesFailToOpen) {
    PakWriter w2(0x200), w1(0x101);
    for (PakWriter* w : {&w2, &w1})
        for (int i = 0; i < 20; ++i) w->Add("data\\f" + std::to_string(i), Payload(100, i), 1);
    const auto good2 = w2.Build(), good1 = w1.Build();
    ASSERT_TRUE(OpenedPak(good2).Open());
    ASSERT_TRUE(OpenedPak(good1).Open());

    struct Case {
        const char* what;
        const std::vector<uint8_t>* base;
        // The patches capture nothing, which lets them convert to plain function pointers. A patch
        // that needs a local variable would need another type here.
        void (*patch)(std::vector<uint8_t>&);
    } cases[] = {
        {"bad signature", &good2, [](auto& b) { b[3] ^= 0x20; }},
        {"short header", &good2, [](auto& b) { b.resize(45); }},
        {"truncated v2 table", &good2, [](auto& b) { b.resize(b.size() - 5); }},
        {"truncated v1 table", &good1, [](auto& b) { b.resize(b.size() - 5); }},
        {"count underflow", &good2, [](auto& b) { PatchU32(b, kRawCountAt, 6); }},
        {"count too large v2", &good2, [](auto& b) { PatchU32(b, kRawCountAt, 0xFFFFFFF0u); }},
        {"count too large v1", &good1, [](auto& b) { PatchU32(b, kRawCountAt, 0x40000000u); }},
        {"one entry too many", &good2, [](auto& b) { PatchU32(b, kRawCountAt, 20 + 0x3A + 7 + 1); }},
        {"table offset past end", &good2, [](auto& b) { PatchU32(b, kTableOffsetAt, 0xFFFFFF00u); }},
        {"table offset past end v1", &good1, [](auto& b) { PatchU32(b, kTableOffsetAt, 0xFFFFFF00u); }},
        {"huge compressed table size", &good2,
         [](auto& b) { PatchU32(b, pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize, 0xFFFFFFF0u); }},
        {"huge table size", &good2,
         [](auto& b) { PatchU32(b, pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize + 4, 0xFFFFFFF0u); }},
        {"table longer than declared by more than 8", &good2,
         [](auto& b) { auto at = pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize + 4;
                       // The reader allows 8 bytes beyond the declared size. Declaring 9 less than
                       // the real size n leaves room for n - 9 + 8 = n - 1 bytes, one too few. The
                       // next test shows that 8 less still opens.
                       PatchU32(b, at, pak_format::LoadU32(&b[at]) - 9); }},
        {"table size above what its records can need", &good2,
         [](auto& b) { PatchU32(b, pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize + 4,
                                uint32_t(CLPak::TableLimit(20) + 1)); }},
        {"v1 name length past the table", &good1,
         [](auto& b) { PatchU32(b, pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize, 0x7FFFFFFFu); }},
        {"v1 name field shorter than its frame", &good1,
         [](auto& b) { PatchU32(b, pak_format::LoadU32(&b[kTableOffsetAt]) + kHeaderSize, 3); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since several cases share a base and the patches must not
        // add up.
        auto image = *c.base;
        c.patch(image);
        OpenedPak p(image);
        EXPECT_FALSE(p.Open()) << c.what;
        EXPECT_EQ(p.pak.GetCount(), 0u) << c.what;
        EXPECT_FALSE(p.pak.FindEntry(CNameKey("data\\f1"), nullptr)) << c.what;
    }
}

// The list may inflate to a little more or less than its declared size: it
// opens whenever it fits the declared size + 8.
TEST(PakReader, TableSizeMayDifferFromItsDeclaration) {
    PakWriter w(0x200);
    for (int i = 0; i < 20; ++i) w.Add("data\\f" + std::to_string(i), Payload(100, i), 1);
    const auto good = w.Build();
    // The table offset in the header counts from the end of the header. The table starts with two
    // 32-bit values, the compressed size and then the inflated size, so + 4 reaches the second.
    const uint32_t sizeAt = pak_format::LoadU32(&good[kTableOffsetAt]) + kHeaderSize + 4;
    const uint32_t real = pak_format::LoadU32(&good[sizeAt]);
    // At -8 the list fills the allowed room exactly: real - 8 + 8. The positive deltas declare
    // more than the stream yields, which is accepted while the declared size stays within
    // CLPak::TableLimit.
    for (int64_t delta : {-8, -1, 1, 8, 9, 1000}) {
        auto image = good;
        PatchU32(image, sizeAt, uint32_t(real + delta));
        OpenedPak p(image);
        ASSERT_TRUE(p.Open()) << delta;
        EXPECT_EQ(p.pak.GetCount(), 20u) << delta;
        std::vector<uint8_t> got;
        ASSERT_TRUE(p.Read("data\\f7", got)) << delta;
        EXPECT_EQ(got, Payload(100, 7)) << delta;
    }
}

// A version 2 archive of `count` entries: `data`, then the list `list`,
// compressed.
std::vector<uint8_t> HandMadeTable(uint32_t count, const std::vector<uint8_t>& list,
                                   const std::vector<uint8_t>& data = {}) {
    // compressBound gives the worst-case size, so compress2 cannot run out of room. packedLen goes
    // in as the capacity and comes back as the length used, hence the resize after the call.
    uLongf packedLen = compressBound(uLong(list.size()));
    std::vector<uint8_t> packed(packedLen);
    compress2(packed.data(), &packedLen, list.data(), uLong(list.size()), 9);
    packed.resize(packedLen);
    // The zero fill matters: the count bias field is never written here and has to be 0 for the
    // raw count below to come out right.
    std::vector<uint8_t> image(kHeaderSize, 0);
    std::memcpy(image.data(), kSignature, 16);
    image.insert(image.end(), data.begin(), data.end());
    // The data sits between header and table, so its length is also the table's offset counted
    // from the end of the header.
    PatchU32(image, kTableOffsetAt, uint32_t(data.size()));
    // The reader gets the entry count as the raw count less the bias less 7. With a bias of 0, one
    // entry is stored as 8.
    PatchU32(image, kRawCountAt, count + 7);
    PatchU32(image, kVersionAt, 0x200);
    // The two sizes in front of the stream, in the order the reader expects: compressed first,
    // then inflated.
    for (uint32_t v : {uint32_t(packed.size()), uint32_t(list.size())})
        for (int k = 0; k < 4; ++k) image.push_back(uint8_t(v >> (8 * k)));
    image.insert(image.end(), packed.begin(), packed.end());
    return image;
}

TEST(PakReader, TableBombsAreRefused) {
    // A hundred thousand empty records of zeros compress to under 2 KB: more
    // records than the table has bytes is no real table.
    const uint32_t count = 100000;
    // Each record is one zero byte, the end of an empty name, followed by a zeroed tail of
    // kRecordTail bytes. The declared size is the true one, so the refusal cannot come from a size
    // mismatch.
    OpenedPak bomb(HandMadeTable(count, std::vector<uint8_t>(size_t(count) * (1 + kRecordTail), 0)));
    // Checks the premise of the test: the whole image has fewer bytes than the table claims
    // records.
    EXPECT_LT(bomb.bytes.size(), size_t(count));
    EXPECT_FALSE(bomb.Open());
    EXPECT_EQ(bomb.pak.GetCount(), 0u);
    EXPECT_TRUE(bomb.pak.GetEntries().empty());

    // The most compressible table a real archive has still opens: many
    // empty entries with short names that differ in one character.
    PakWriter many(0x200);
    for (int i = 0; i < 5000; ++i) many.Add("d\\" + std::to_string(i), "", 0);
    OpenedPak real(many.Build());
    ASSERT_TRUE(real.Open());
    EXPECT_EQ(real.pak.GetCount(), 5000u);
}

// Entries whose scrambled stored bytes are empty read as empty, also when no
// entry of the archive is larger.
TEST(PakReader, EmptyScrambledEntriesRead) {
    // The version 1 cases pass flags 0 because there the name decides: .txt and .gnd select the
    // two kinds of scrambling. Version 2 has to ask for each kind by flag.
    const struct {
        uint32_t version;
        const char* name;
        uint8_t flags;
    } cases[] = {
        {0x100, "data\\empty.txt", 0},  {0x101, "data\\empty.txt", 0},
        {0x103, "data\\empty.gnd", 0},  {0x200, "data\\empty.txt", kFlagScrambleFull},
        {0x200, "data\\empty.txt", kFlagScrambleHead},
    };
    for (const auto& c : cases) {
        PakWriter w(c.version);
        w.Add(c.name, "", c.flags);
        OpenedPak p(w.Build());
        ASSERT_TRUE(p.Open()) << std::hex << c.version;
        // Starts out filled so that the empty result is seen to come from the read and not from
        // the vector's initial state.
        std::vector<uint8_t> got{1, 2, 3};
        EXPECT_TRUE(p.Read(c.name, got)) << std::hex << c.version << " " << int(c.flags);
        EXPECT_TRUE(got.empty());
    }
}

// A version 2 archive of one stored entry whose table is built by hand.
std::vector<uint8_t> HandMadeV2(const std::string& name) {
    std::vector<uint8_t> list(name.begin(), name.end());
    list.push_back(0);
    for (uint32_t v : {2u, 2u, 2u}) // compressed, stored, real size
        for (int k = 0; k < 4; ++k) list.push_back(uint8_t(v >> (8 * k)));
    list.push_back(0); // flags
    for (int k = 0; k < 4; ++k) list.push_back(0); // offset
    return HandMadeTable(1, list, {'o', 'k'});
}

TEST(PakReader, OverlongNamesAreRefused) {
    // The folder part is 5 characters, so the whole name has exactly kMaxName. That length must
    // still open and read; one more n must make the archive fail to open.
    const std::string longest = "data\\" + std::string(CNameKey::kMaxName - 5, 'n');
    OpenedPak fits(HandMadeV2(longest));
    ASSERT_TRUE(fits.Open());
    std::vector<uint8_t> got;
    ASSERT_TRUE(fits.Read(longest, got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "ok");
    EXPECT_FALSE(OpenedPak(HandMadeV2(longest + "n")).Open());

    PakWriter tooLong(0x101);
    tooLong.Add(longest + "n", "no", 0);
    EXPECT_TRUE(tooLong.Build().empty()); // the writer will not make one either

    // Version 1 name fields longer than the 256-byte name buffer.
    PakWriter old(0x101);
    old.Add("data\\a", "a", 0);
    auto image = old.Build();
    // In a version 1 table each record begins with the 32-bit length of its name field. The single
    // entry here makes the first four bytes of the table that length.
    const uint32_t tableAt = pak_format::LoadU32(&image[kTableOffsetAt]) + kHeaderSize;
    const uint32_t fieldLen = pak_format::LoadU32(&image[tableAt]);
    // Rebuilds the image with a name field of 270 bytes: everything before the length, the new
    // length, the old field, filler up to 270, then the rest. The table's start does not move, so
    // the header stays valid. The old field must be shorter than 270, as the filler count is
    // unsigned.
    std::vector<uint8_t> grown(image.begin(), image.begin() + tableAt);
    const uint32_t bigger = 6 + 264;
    for (int k = 0; k < 4; ++k) grown.push_back(uint8_t(bigger >> (8 * k)));
    grown.insert(grown.end(), image.begin() + tableAt + 4, image.begin() + tableAt + 4 + fieldLen);
    grown.insert(grown.end(), bigger - fieldLen, 0x11);
    grown.insert(grown.end(), image.begin() + tableAt + 4 + fieldLen, image.end());
    EXPECT_FALSE(OpenedPak(grown).Open());
}

// Damage to single entries must not stop the archive from opening or its good entries from
// reading. AddRaw stores the bytes as given, with the packed size, real size and flags that are to
// be claimed for them.
TEST(PakReader, BadEntriesFailToReadOnly) {
    PakWriter w(0x200);
    w.Add("data\\good", "fine", 1);
    // Scrambled entry whose stored size is not a multiple of 8.
    w.AddRaw("data\\odd", std::vector<uint8_t>(13, 1), 13, 13, kFlagScrambleFull);
    // Plain entry that claims more than it holds.
    w.AddRaw("data\\claims", std::vector<uint8_t>(10, 2), 10, 11, 0);
    // Ten bytes are stored, but the packed size claims 50.
    w.AddRaw("data\\compclaims", std::vector<uint8_t>(10, 2), 50, 10, 0);
    // Not a zlib stream.
    w.AddRaw("data\\garbage", std::vector<uint8_t>(32, 0x55), 32, 100, kFlagCompressed);
    // A good stream whose real size is wrong either way.
    {
        PakWriter tmp(0x200);
        tmp.Add("x", Payload(500, 9), 1);
        auto img = tmp.Build();
        // The temporary archive has one entry, so the bytes between its header and its table are
        // that entry's zlib stream. It inflates to 500 bytes, and the entries below differ only in
        // the real size they claim.
        std::vector<uint8_t> stream(img.begin() + kHeaderSize, img.begin() + kHeaderSize +
                                        (pak_format::LoadU32(&img[kTableOffsetAt])));
        w.AddRaw("data\\toolong", stream, uint32_t(stream.size()), 499, kFlagCompressed);
        w.AddRaw("data\\tooshort", stream, uint32_t(stream.size()), 501, kFlagCompressed);
        // Adding 8 to 0xFFFFFFF8 gives 2^32, which is 0 in 32 bits. A size check done in 32-bit
        // arithmetic would take this entry for a tiny one.
        w.AddRaw("data\\huge", stream, uint32_t(stream.size()), 0xFFFFFFF8u, kFlagCompressed);
        // One byte more than the stored size could inflate to at the highest ratio the reader
        // accepts.
        w.AddRaw("data\\bomb", stream, uint32_t(stream.size()),
                 uint32_t(stream.size() * CLPak::kMaxInflateRatio + 1), kFlagCompressed);
        w.AddRaw("data\\right", stream, uint32_t(stream.size()), 500, kFlagCompressed);
    }
    auto image = w.Build();
    OpenedPak p(image);
    ASSERT_TRUE(p.Open());
    std::vector<uint8_t> got;
    EXPECT_TRUE(p.Read("data\\good", got));
    EXPECT_TRUE(p.Read("data\\right", got));
    EXPECT_EQ(got, Payload(500, 9));
    for (const char* bad : {"data\\odd", "data\\claims", "data\\compclaims", "data\\garbage",
                            "data\\toolong", "data\\tooshort"})
        EXPECT_FALSE(p.Read(bad, got)) << bad;
    // A real size near 2^32, or more than the stored bytes can inflate to,
    // is refused by the check and before anything is written.
    CPakEntry e;
    for (const char* bad : {"data\\huge", "data\\bomb"}) {
        ASSERT_TRUE(p.pak.FindEntry(CNameKey(bad), &e)) << bad;
        EXPECT_FALSE(p.pak.CheckEntry(e)) << bad;
        // ReadEntry is called directly because OpenedPak::Read would first allocate the claimed
        // size, close to 4 GB for the huge entry. The small buffer is enough only because the
        // refusal comes before any output.
        uint8_t small[16];
        EXPECT_FALSE(p.pak.ReadEntry(e, small)) << bad;
    }
    // The counterpart of the loop above: CheckEntry must let sound entries through, not just
    // refuse everything.
    for (const char* good : {"data\\good", "data\\right"}) {
        ASSERT_TRUE(p.pak.FindEntry(CNameKey(good), &e)) << good;
        EXPECT_TRUE(p.pak.CheckEntry(e)) << good;
    }

    // An entry whose data lies past the end of the file.
    PakWriter w2(0x200);
    w2.AddRaw("data\\far", std::vector<uint8_t>(16, 3), 16, 16, 0);
    auto img2 = w2.Build();
    OpenedPak p2(img2);
    ASSERT_TRUE(p2.Open());
    ASSERT_TRUE(p2.pak.FindEntry(CNameKey("data\\far"), &e));
    for (uint32_t offset : {uint32_t(img2.size()), 0xFFFFFFFFu}) {
        // The offset is changed in the local entry after the archive has opened, so ReadEntry
        // itself has to catch it. The second value, 0xFFFFFFFF, would wrap round to a small
        // position if the header size were added in 32 bits.
        e.m_dataOffset = offset;
        uint8_t buf[24];
        EXPECT_FALSE(p2.pak.ReadEntry(e, buf)) << offset;
    }
}

// The entry inflates to 1048576 bytes. With a limit of 65536 the archive still opens and only the
// read fails. Raising the limit on the open archive takes effect at the next read, and a size
// equal to the limit is allowed.
TEST(PakReader, SizeLimitRefusesDecompressionBombs) {
    PakWriter w(0x200);
    w.Add("data\\zeros", std::vector<uint8_t>(1 << 20, 0), 1);
    OpenedPak p(w.Build());
    p.pak.SetSizeLimit(1 << 16);
    ASSERT_TRUE(p.Open());
    std::vector<uint8_t> got;
    EXPECT_FALSE(p.Read("data\\zeros", got));
    p.pak.SetSizeLimit(1 << 20);
    EXPECT_TRUE(p.Read("data\\zeros", got));
    EXPECT_EQ(got.size(), 1u << 20);
}

// The two names differ only in case and so make the same key. Whatever order the reader keeps its
// entries in, equal keys must resolve to the one added first.
TEST(PakReader, DuplicateNamesFindTheFirstStored) {
    PakWriter w(0x200);
    w.Add("data\\dup", "first", 0);
    w.Add("DATA\\DUP", "second", 0);
    OpenedPak p(w.Build());
    ASSERT_TRUE(p.Open());
    std::vector<uint8_t> got;
    ASSERT_TRUE(p.Read("data\\dup", got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "first");
}

// zlib streams made by an independent producer read back byte-exact, both as
// entries and as the version 2 table itself.
TEST(PakReader, ReadsZlibStreamsFromPython) {
    TempDir dir;
    // Writes raw0 to raw4 and their streams z0 to z4 at compression levels 0, 1, 6, 9 and 9, then
    // a compressed list with one record for each stream and the list's inflated size as text. The
    // fixed seed keeps the payloads repeatable.
    const std::string script =
        "import zlib,random,sys\n"
        "r=random.Random(11)\n"
        "d=sys.argv[1]\n"
        "sizes=[0,1,255,4096,70000]\n"
        "for i,n in enumerate(sizes):\n"
        "  raw=bytes(r.choice(b'abcdefgh \\x00\\xff') for _ in range(n))\n"
        "  open(d+'/raw%d'%i,'wb').write(raw)\n"
        "  open(d+'/z%d'%i,'wb').write(zlib.compress(raw,[0,1,6,9,9][i]))\n"
        "lst=b''\n"
        "for i,n in enumerate(sizes):\n"
        "  c=len(open(d+'/z%d'%i,'rb').read())\n"
        "  lst+=('data\\\\py%d'%i).encode()+b'\\0'+c.to_bytes(4,'little')+c.to_bytes(4,'little')"
        "+n.to_bytes(4,'little')+bytes([1])+(0).to_bytes(4,'little')\n"
        "open(d+'/table','wb').write(zlib.compress(lst,9))\n"
        "open(d+'/tablesize','w').write(str(len(lst)))\n";
    ASSERT_TRUE(platform::WriteFile(dir / "gen.py", script.data(), script.size()));
    const std::string cmd = "/usr/bin/python3 " + (dir / "gen.py") + " " + dir.Path();
    // A failing script ends the test here, before the reads below dereference files that were
    // never written.
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    PakWriter w(0x200);
    std::vector<std::vector<uint8_t>> raws;
    std::vector<std::vector<uint8_t>> streams;
    for (int i = 0; i < 5; ++i) {
        raws.push_back(*platform::ReadFile(dir / ("raw" + std::to_string(i))));
        streams.push_back(*platform::ReadFile(dir / ("z" + std::to_string(i))));
        w.AddRaw("data\\py" + std::to_string(i), streams.back(), uint32_t(streams.back().size()),
                 uint32_t(raws.back().size()), kFlagCompressed);
    }
    {
        OpenedPak p(w.Build());
        ASSERT_TRUE(p.Open());
        for (int i = 0; i < 5; ++i) {
            std::vector<uint8_t> got;
            ASSERT_TRUE(p.Read("data\\py" + std::to_string(i), got)) << i;
            EXPECT_EQ(got, raws[i]) << i;
        }
    }
    // Now the same entries behind python's own table: the table's offsets
    // are all 0, so rebuild the archive with every stream at the front in
    // turn and read that one.
    auto table = *platform::ReadFile(dir / "table");
    const uint32_t tableSize = uint32_t(std::stoul(*platform::ReadTextFile(dir / "tablesize")));
    for (int i = 0; i < 5; ++i) {
        std::vector<uint8_t> image(kHeaderSize, 0);
        std::memcpy(image.data(), kSignature, 16);
        image.insert(image.end(), streams[i].begin(), streams[i].end());
        // Taken before the two sizes are appended, because the table offset must point at the
        // sizes and not at the stream after them.
        const uint32_t tableAt = uint32_t(image.size());
        for (uint32_t v : {uint32_t(table.size()), tableSize})
            for (int k = 0; k < 4; ++k) image.push_back(uint8_t(v >> (8 * k)));
        image.insert(image.end(), table.begin(), table.end());
        PatchU32(image, kTableOffsetAt, tableAt - kHeaderSize);
        PatchU32(image, kCountBiasAt, 0);
        // Five records are stored as 12, since the bias is 0.
        PatchU32(image, kRawCountAt, 5 + 7);
        PatchU32(image, kVersionAt, 0x200);
        OpenedPak p(image);
        // The list describes all five streams although only stream i is present, so other entries
        // can reach past the end of the image. Open must accept that; entry ranges are checked
        // when an entry is read.
        ASSERT_TRUE(p.Open()) << i;
        std::vector<uint8_t> got;
        ASSERT_TRUE(p.Read("data\\py" + std::to_string(i), got)) << i;
        EXPECT_EQ(got, raws[i]) << i;
    }
}

// With mapping switched off before Open, CMemMapFile::Open returns false and yet leaves the file
// open for reading. The archive must work from such a file, so the return value alone does not
// tell whether a file can be used.
TEST(PakReader, ServesEntriesWithoutAMapping) {
    TempDir dir;
    PakWriter w(0x200);
    // i % 8 goes through every combination of the three flag bits, so plain, compressed and
    // scrambled entries all pass through the unmapped path.
    for (int i = 0; i < 10; ++i) w.Add("data\\e" + std::to_string(i), Payload(3000 + i, i), i % 8);
    ASSERT_TRUE(w.WriteFile(dir / "a.lmf"));
    CMemMapFile file;
    file.DisableMapping();
    EXPECT_FALSE(file.Open(dir / "a.lmf")); // no mapping, but the file is open
    EXPECT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.IsMapped());
    CLPak pak;
    ASSERT_TRUE(pak.Open(&file));
    for (int i = 0; i < 10; ++i) {
        CPakEntry e;
        ASSERT_TRUE(pak.FindEntry(CNameKey("data\\e" + std::to_string(i)), &e));
        // The 8 spare bytes match what OpenedPak::Read provides. They are cut off again before the
        // comparison.
        std::vector<uint8_t> got(e.m_realSize + 8);
        ASSERT_TRUE(pak.ReadEntry(e, got.data())) << i;
        got.resize(e.m_realSize);
        EXPECT_EQ(got, Payload(3000 + i, i)) << i;
    }
}

// Reads from two threads share the archive's buffer and scratch space; the
// archive's lock keeps them apart.
TEST(PakReader, ConcurrentReadsWithoutAMapping) {
    TempDir dir;
    PakWriter w(0x200);
    constexpr int kEntries = 24;
    for (int i = 0; i < kEntries; ++i) w.Add("data\\c" + std::to_string(i), Payload(5000 + 64 * i, i), uint8_t(i % 8));
    ASSERT_TRUE(w.WriteFile(dir / "c.lmf"));
    CMemMapFile file;
    file.DisableMapping();
    // The result is false because mapping is off, so it is not checked; the Open of the archive
    // below shows that the file is usable.
    file.Open(dir / "c.lmf");
    CLPak pak;
    ASSERT_TRUE(pak.Open(&file));
    // Both threads count failures here, so it has to be atomic. It is compared once, after the
    // join.
    std::atomic<int> bad{0};
    auto reader = [&](int t) {
        for (int round = 0; round < 20; ++round)
            for (int j = 0; j < kEntries; ++j) {
                // One thread walks up and the other down: at j = 0 they read entries 0 and 23.
                // Different entries, with sizes from 5000 to 6472, are then in work at the same
                // time, and bytes mixed up in the shared buffer show as a wrong payload.
                const int i = t ? kEntries - 1 - j : j;
                CPakEntry e;
                if (!pak.FindEntry(CNameKey("data\\c" + std::to_string(i)), &e)) { ++bad; continue; }
                std::vector<uint8_t> got(e.m_realSize + 8);
                if (!pak.ReadEntry(e, got.data())) { ++bad; continue; }
                got.resize(e.m_realSize);
                if (got != Payload(5000 + 64 * i, i)) ++bad;
            }
    };
    std::thread other(reader, 1);
    reader(0);
    other.join();
    EXPECT_EQ(bad, 0);
}

// A range is good if it ends within the 10 bytes: 6 + 4 fits and 6 + 5 does not. An offset past
// the end fails even for length 0. UINT64_MAX + 2 wraps to 1 and 2 + (UINT64_MAX - 1) wraps to 0,
// so a check on the plain sum would accept both.
TEST(MemMapFile, RangeChecksCannotWrap) {
    TempDir dir;
    ASSERT_TRUE(platform::WriteFile(dir / "f", "0123456789", 10));
    for (bool mapped : {true, false}) {
        CMemMapFile f;
        if (!mapped) f.DisableMapping();
        f.Open(dir / "f");
        ASSERT_EQ(f.GetSize(), 10u);
        ASSERT_NE(f.Read(0, 10), nullptr);
        EXPECT_EQ(0, std::memcmp(f.Read(6, 4), "6789", 4));
        EXPECT_EQ(f.Read(6, 5), nullptr) << mapped;
        EXPECT_EQ(f.Read(11, 0), nullptr) << mapped;
        EXPECT_EQ(f.Read(UINT64_MAX, 2), nullptr) << mapped;
        EXPECT_EQ(f.Read(2, UINT64_MAX - 1), nullptr) << mapped;
    }
    // A file that shrinks under the reader: the short read is a failure,
    // not a block with stale bytes at its end.
    {
        CMemMapFile f;
        f.DisableMapping();
        f.Open(dir / "f");
        ASSERT_NE(f.Read(0, 10), nullptr);
        std::filesystem::resize_file(dir / "f", 4);
        // Offset 2 and length 6 lie within the 10 bytes the file had when it was opened, but only
        // 2 of the 6 bytes are left. The 4 bytes that remain must still be readable afterwards.
        EXPECT_EQ(f.Read(2, 6), nullptr);
        EXPECT_NE(f.Read(0, 4), nullptr);
    }
    CMemMapFile missing;
    EXPECT_FALSE(missing.Open(dir / "nothing"));
    // Without an open file even an empty read at offset 0 gives null.
    EXPECT_EQ(missing.Read(0, 0), nullptr);
}

} // namespace
