// Text drawn by the real font engine into a bitmap target, and the
// embedded fonts loaded from files the EOT writer made.
#include "fonts/eot_writer.h"
#include "render/dc_bitmap.h"
#include "render/text/embed_font.h"
#include "render/text/eot_reader.h"
#include "render/text/freetype_engine.h"
#include "render/text/language_values.h"
#include "render/text/screen_text.h"
#include "render/text/text_dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr uint32_t kInk = 0xFFFF0000;  // red: 0x0000FF as 0x00BBGGRR
constexpr uint32_t kPaper = 0xFF000000;

// The starting values lie outside any bitmap used here, so the first lit pixel replaces both. With
// nothing lit, count is 0 and left stays greater than right.
struct Lit {
    int left = 1 << 30, right = -1, count = 0;
};

// Looks for the exact ink value, which works because the text is drawn without blended edges.
Lit LitColumns(const CDCBitmap& target) {
    Lit lit;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.Pixels()[y * target.Width() + x] == kInk) {
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x);
                ++lit.count;
            }
    return lit;
}

class FreeTypeTextTest : public ::testing::Test {
protected:
    // The three globals are set before each test, so a value left behind by another test cannot
    // carry over. The fill length must match the size of the target, 200 x 40.
    void SetUp() override {
        g_languageKind = 0;
        g_serviceType = 0;
        g_fontEscapeMode = false;
        std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
    }

    // Draws at (10, 5) and measures with the same font still selected, so the returned size
    // belongs to the pixels just drawn. The target is not cleared here; callers do that between
    // texts.
    TextSize DrawAndMeasure(int kind, const char* text, int charset) {
        CTextDC dc(&target, cache);
        dc.SetFont(kind, 16, false);
        dc.SetTextColor(0x0000FF);
        const int n = static_cast<int>(std::strlen(text));
        dc.TextOutCharset(10, 5, text, n, charset);
        return dc.GetTextExtentCharset(text, n, charset);
    }

    // The cache is built on the engine, so the engine must be declared first: members are
    // constructed in this order and destroyed in reverse.
    FreeTypeEngine engine;
    CFontCache cache{engine};
    CDCBitmap target{200, 40};
};

TEST_F(FreeTypeTextTest, MeasuredWidthHoldsTheDrawnPixels) {
    for (const char* text : {"Hello", "iiii", "W.W", "Quorvane 42"}) {
        std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
        const TextSize size = DrawAndMeasure(1, text, 0);
        const Lit lit = LitColumns(target);
        // Must hold before the bounds are looked at, since without ink left and right keep their
        // starting values.
        ASSERT_GT(lit.count, 0) << text;
        EXPECT_GE(lit.left, 10) << text;
        // The text starts at x = 10. With a width of 30 its ink must lie in columns 10 to 39, and
        // the last lit column must be 36 or later.
        EXPECT_LT(lit.right, 10 + size.cx) << text;
        EXPECT_GE(lit.right, 10 + size.cx - 4) << text;  // the last glyph ends near the advance
        EXPECT_EQ(size.cy, 16);
    }
    // Monochrome: only the text colour and the paper exist.
    for (int i = 0; i < 200 * 40; ++i) ASSERT_TRUE(target.Pixels()[i] == kInk || target.Pixels()[i] == kPaper);
}

// Charset 129 makes the two bytes be read as one code page 949 character. The question mark is
// drawn for comparison, to tell a real syllable from a replacement character.
TEST_F(FreeTypeTextTest, KoreanInCodePage949DrawsHangulGlyphs) {
    const char han[] = "\xC7\xD1";   // 한
    const char geul[] = "\xB1\xDB";  // 글
    const TextSize a = DrawAndMeasure(0, han, 129);
    // Copied now because the target is reused; the last check compares this picture with the other
    // syllable.
    const std::vector<uint32_t> first(target.Pixels(), target.Pixels() + 200 * 40);
    const Lit litA = LitColumns(target);
    std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
    DrawAndMeasure(0, geul, 129);
    const Lit litB = LitColumns(target);
    std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
    DrawAndMeasure(0, "?", 129);
    const Lit litQ = LitColumns(target);
    // A full-width syllable: wider than a Latin question mark, many pixels,
    // and the two syllables differ.
    EXPECT_GT(a.cx, 12);
    EXPECT_GT(litA.count, 30);
    EXPECT_GT(litB.count, 30);
    EXPECT_GT(litA.count, litQ.count);
    std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
    // Drawn again, as the target held the question mark by now.
    DrawAndMeasure(0, geul, 129);
    EXPECT_NE(first, std::vector<uint32_t>(target.Pixels(), target.Pixels() + 200 * 40));
}

TEST_F(FreeTypeTextTest, BoldIsWiderThanRegular) {
    CTextDC dc(&target, cache);
    dc.SetFont(1, 16, false);
    const int regular = dc.GetTextExtentCharset("Bold", 4, 0).cx;
    dc.SetFont(1, 16, true);
    EXPECT_GT(dc.GetTextExtentCharset("Bold", 4, 0).cx, regular);
}

TEST_F(FreeTypeTextTest, GlyphsKeptByAFaceDrawAsFreshOnes) {
    // Each case drawn by a fresh font cache (every glyph loaded anew), then
    // again by one that measured and drew texts sharing its characters
    // before: the same pixels and sizes, bold too, and cut at the edges.
    struct Case {
        // The position (-7, -6) cuts the text at the left and top edges, and (190, 30) at the
        // right and bottom of the 200 x 40 target.
        bool bold;
        int x, y;
    } cases[] = {{false, 10, 5}, {true, 10, 5}, {false, -7, -6}, {true, 190, 30}};
    const char* text = "Warm glyphs, kept 42";
    for (const Case& c : cases) {
        // Returns a copy of the pixels with the width, because the next call clears the shared
        // target.
        auto draw = [&](CFontCache& fonts, bool warmFirst) {
            std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
            CTextDC dc(&target, fonts);
            dc.SetFont(1, 16, c.bold);
            dc.SetTextColor(0x0000FF);
            if (warmFirst) {
                dc.GetTextExtentCharset("kept glyphs", 11, 0);  // measured only: loaded, not rendered
                dc.TextOutCharset(0, 0, "Warm 24", 7, 0);
                // Wipes the warming text, whose pixels would otherwise show up as a difference.
                std::fill(target.Pixels(), target.Pixels() + 200 * 40, kPaper);
            }
            dc.TextOutCharset(c.x, c.y, text, 20, 0);
            const TextSize size = dc.GetTextExtentCharset(text, 20, 0);
            return std::make_pair(std::vector<uint32_t>(target.Pixels(), target.Pixels() + 200 * 40), size.cx);
        };
        // A new cache for each case, while the fixture's cache lives through all four and so also
        // keeps what earlier cases loaded.
        CFontCache fresh{engine};
        const auto [freshPixels, freshWidth] = draw(fresh, false);
        const auto [warmPixels, warmWidth] = draw(cache, true);
        EXPECT_EQ(warmPixels, freshPixels) << c.bold << " " << c.x;
        EXPECT_EQ(warmWidth, freshWidth) << c.bold << " " << c.x;
    }
}

// Length 0 means up to the terminating NUL, so it matches length 3 for "abc". An empty text has no
// height either, and a null pointer gives width 0 even with a length of 4.
TEST(ScreenText, MeasuresTheWholeTextForLengthZero) {
    const TextSize all = MeasureScreenText("abc", 0, 1, 14, false);
    EXPECT_EQ(all.cx, MeasureScreenText("abc", 3, 1, 14, false).cx);
    EXPECT_GT(all.cx, MeasureScreenText("abc", 2, 1, 14, false).cx);
    EXPECT_GT(all.cy, 0);
    const TextSize none = MeasureScreenText("", 0, 1, 14, false);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
    EXPECT_EQ(MeasureScreenText(nullptr, 4, 1, 14, false).cx, 0);
}

// Keeps fatal errors as text and returns, so a test can go on and inspect them. The folder it
// reports is where the loader starts its search for System/Font.
class FatalRecorder final : public IEmbedFontHost {
public:
    explicit FatalRecorder(std::string folder) : m_folder(std::move(folder)) {}
    std::string CurrentFolder() override { return m_folder; }
    void FatalError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;

private:
    std::string m_folder;
};

// Reading a whole file's bytes in place gives the font the copying reader
// gives, masked or plain, and refuses what it refuses.
TEST(EotReader, InPlaceReadMatchesTheCopyingRead) {
    // The bytes need not form a usable font, as they are only compared and not drawn.
    const std::vector<uint8_t> ttf = {0x00, 0x01, 0x00, 0x00, 0x50, 0xAF, 0x12, 0x34, 0x56};
    for (const auto storage : {fonttools::EotStorage::kPlain, fonttools::EotStorage::kXorMasked,
                               fonttools::EotStorage::kCompressedFlag}) {
        const std::vector<uint8_t> eot = fonttools::WrapEot(ttf, u"Quorvane Test", storage);
        // Cutting three bytes off the end gives a truncated file, for which both readers must
        // agree on the status and on what they leave in the output.
        for (const size_t cut : {size_t(0), size_t(3)}) {
            const std::vector<uint8_t> file(eot.begin(), eot.end() - static_cast<std::ptrdiff_t>(cut));
            EotFont copied, moved;
            const EotStatus a = ReadEot(file.data(), file.size(), copied);
            // Passes a temporary copy, which selects the overload that takes over the buffer.
            const EotStatus b = ReadEot(std::vector<uint8_t>(file), moved);
            SCOPED_TRACE(testing::Message() << "storage " << int(storage) << ", cut " << cut);
            EXPECT_EQ(a, b);
            EXPECT_EQ(copied.fontData, moved.fontData);
            EXPECT_EQ(copied.familyName, moved.familyName);
            // Only whole, uncompressed files have a fixed expected result; for the others it is
            // enough that the two readers agree.
            if (cut == 0 && storage != fonttools::EotStorage::kCompressedFlag) {
                EXPECT_EQ(b, EotStatus::kOk);
                EXPECT_EQ(moved.fontData, ttf);
            }
        }
    }
}

class EmbedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("qv_embed_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "System" / "Font");
    }
    void TearDown() override {
        // Released first, because loads may still be reading the files removed next, and because
        // the loader was created with the fixture's engine.
        CEmbedFont::Release();
        std::filesystem::remove_all(root);
    }
    // Wraps an installed serif font under a family name of its own. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before a test loads it. A failed
    // assertion leaves only this helper, not the test that called it.
    void WriteFont(const char* name, fonttools::EotStorage storage) {
        const auto ttf = fonttools::ReadFileBytes(fonttools::InstalledFontPath("serif"));
        ASSERT_FALSE(ttf.empty());
        const auto eot = fonttools::WrapEot(ttf, u"Quorvane Serif", storage);
        std::ofstream(root / "System" / "Font" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(eot.data()), static_cast<std::streamsize>(eot.size()));
    }
    // How many pixels "Serif" lights, drawn white at 40 pixels in font kind `kind`.
    int LitPixels(int kind) {
        // A new cache has no faces yet, so each call makes its font anew. The background loading
        // test depends on that to trigger registration.
        CFontCache cache(engine);
        CDCBitmap target(120, 30);
        CTextDC dc(&target, cache);
        dc.SetFont(kind, 40, false);
        dc.SetTextColor(0xFFFFFF);
        dc.TextOut(2, 2, "Serif", 5);
        int lit = 0;
        for (int i = 0; i < 120 * 30; ++i) lit += target.Pixels()[i] == 0xFFFFFFFF;
        return lit;
    }

    std::filesystem::path root;
    FreeTypeEngine engine;
};

// File 1 is drawn through font kind 21, as file 0 is through kind 20 in the tests below. Loading
// the same name again reports that it is already there.
TEST_F(EmbedFontTest, MaskedFontLoadsOnceAndDrawsAsItsKind) {
    WriteFont(EmbeddedFontFileName(1), fonttools::EotStorage::kXorMasked);
    FatalRecorder host(root.string());
    CEmbedFont::Create(engine);
    EXPECT_EQ(CEmbedFont::LoadFontFile(EmbeddedFontFileName(1), host), kEmbedLoaded);
    EXPECT_EQ(g_embedFontReference, 1);
    EXPECT_EQ(CEmbedFont::LoadFontFile(EmbeddedFontFileName(1), host), kEmbedAlreadyLoaded);

    EXPECT_GT(LitPixels(21), 40);
    CFontCache cache(engine);
    CDCBitmap target(120, 30);
    CTextDC dc(&target, cache);
    dc.SetFont(21, 40, false);
    const int cell = dc.GetTextExtentCharset("Serif", 5, 129).cy;  // a 13-pixel em whatever was asked
    // A cell that followed the requested height of 40 would break the upper bound.
    EXPECT_GE(cell, 13);
    EXPECT_LE(cell, 20);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(EmbedFontTest, CompressedOrForeignFilesAreRefused) {
    WriteFont("packed.eot", fonttools::EotStorage::kCompressedFlag);
    std::ofstream(root / "System" / "Font" / "plain.eot") << "not a font at all, only words";
    FatalRecorder host(root.string());
    CEmbedFont::Create(engine);
    EXPECT_EQ(CEmbedFont::LoadFontFile("packed.eot", host), kEmbedCompressed);
    EXPECT_EQ(CEmbedFont::LoadFontFile("plain.eot", host), kEmbedMalformed);
    // Calls the loader directly with a path, without the check in LoadFontFile that reports a
    // missing file to the host.
    EXPECT_EQ(g_embedFont->Load(&g_embedFontReference, "gone.eot", (root / "gone.eot").c_str()), kEmbedUnreadable);
}

TEST_F(EmbedFontTest, FilesReadSideBySideGiveEachFileItsOwnStatusInOrder) {
    WriteFont(EmbeddedFontFileName(0), fonttools::EotStorage::kXorMasked);
    WriteFont(EmbeddedFontFileName(2), fonttools::EotStorage::kPlain);
    WriteFont("packed.eot", fonttools::EotStorage::kCompressedFlag);
    std::ofstream(root / "System" / "Font" / "plain.eot") << "not a font at all, only words";
    FatalRecorder host(root.string());
    CEmbedFont::Create(engine);
    const std::vector<std::string> files = {EmbeddedFontFileName(0), "packed.eot", "missing-a.eot", "plain.eot",
                                            EmbeddedFontFileName(2), EmbeddedFontFileName(0), "missing-b.eot"};
    // There is one status for each name, in the order given, missing files included. File 0 is
    // listed twice and its second entry reports already loaded.
    EXPECT_EQ(CEmbedFont::LoadFontFiles(files, host),
              (std::vector<int>{kEmbedLoaded, kEmbedCompressed, kEmbedUnreadable, kEmbedMalformed, kEmbedLoaded,
                                kEmbedAlreadyLoaded, kEmbedUnreadable}));
    // Each missing file is named, in order, before anything is read.
    const std::string folder = root.string() + "/System/Font/";
    // Only absent files are reported to the host; the compressed and malformed ones show up in
    // their statuses alone.
    EXPECT_EQ(host.errors, (std::vector<std::string>{folder + "missing-a.eot 파일 없음!",
                                                     folder + "missing-b.eot 파일 없음!"}));
    // What was registered draws: the masked file came out unmasked.
    EXPECT_GT(LitPixels(20), 40);
}

TEST_F(EmbedFontTest, FilesStartedInTheBackgroundAreRegisteredByTheFirstFontMade) {
    WriteFont(EmbeddedFontFileName(0), fonttools::EotStorage::kXorMasked);
    FatalRecorder host(root.string());
    CEmbedFont::Create(engine);
    CEmbedFont::StartLoadingFontFiles({EmbeddedFontFileName(0), "missing.eot"}, host);
    EXPECT_EQ(host.errors, std::vector<std::string>{root.string() + "/System/Font/missing.eot 파일 없음!"})
        << "the check is not put off";
    // Whether the engine knows the name (adding nothing under it registers nothing).
    auto registered = [&] { return engine.AddMemoryFont(EmbeddedFontFileName(0), {}) == kFontNameExists; };
    // Must come before anything makes a font, since making one finishes the pending loads.
    EXPECT_FALSE(registered()) << "not registered yet";
    EXPECT_GT(LitPixels(20), 40) << "the font cache finished the loads before making its font";
    EXPECT_TRUE(registered());
    // The statuses were used up when the font cache finished the loads, so a second finish returns
    // an empty list.
    EXPECT_TRUE(CEmbedFont::FinishLoading().empty()) << "nothing left";

    // Started and finished by hand: the statuses in order.
    CEmbedFont::StartLoadingFontFiles({EmbeddedFontFileName(0), "missing.eot"}, host);
    // File 0 is still registered from the first round, hence already loaded instead of loaded.
    EXPECT_EQ(CEmbedFont::FinishLoading(), (std::vector<int>{kEmbedAlreadyLoaded, kEmbedUnreadable}));
    // Released with loads still going: they are waited for and dropped.
    CEmbedFont::StartLoadingFontFiles({EmbeddedFontFileName(0)}, host);
    CEmbedFont::Release();
    EXPECT_TRUE(CEmbedFont::FinishLoading().empty());
}

// The folder "elsewhere" is not created, so the message must carry the full path that was tried.
TEST_F(EmbedFontTest, MissingFolderIsFatalWithThePath) {
    FatalRecorder host((root / "elsewhere").string());
    CEmbedFont::Create(engine);
    CEmbedFont::LoadFontFile(EmbeddedFontFileName(0), host);
    // Stops the test here if nothing was recorded, as the next line reads the first entry.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], (root / "elsewhere").string() + "/System/Font/" + EmbeddedFontFileName(0) + " 파일 없음!");
}

// The font file exists and is well formed, so the status can only come from the loader being gone.
TEST_F(EmbedFontTest, AfterReleaseALoadFindsNoLoader) {
    WriteFont(EmbeddedFontFileName(0), fonttools::EotStorage::kPlain);
    FatalRecorder host(root.string());
    CEmbedFont::Create(engine);
    CEmbedFont::Release();
    EXPECT_EQ(g_embedFont, nullptr);
    EXPECT_EQ(CEmbedFont::LoadFontFile(EmbeddedFontFileName(0), host), kEmbedNoLoader);
}

} // namespace
