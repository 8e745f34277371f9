// The session's start-up loads the nine embedded fonts for the default
// service; a missing one ends the process with the path in the error box.
#include "data/data_test_env.h"
#include "fonts/eot_writer.h"
#include "render/text/embed_font.h"
#include "render/text/font_kinds.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SessionFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qv_session_fonts_" + std::to_string(::getpid()));
        fs::create_directories(root);
        previous = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }
    void WriteFonts(int count) {
        fs::create_directories(root / "System" / "Font");
        const auto ttf = fonttools::ReadFileBytes(fonttools::InstalledFontPath("sans"));
        ASSERT_FALSE(ttf.empty());
        for (int i = 0; i < count; ++i) {
            const std::string name = EmbeddedFontFileName(i);
            const auto eot = fonttools::WrapEot(ttf, std::u16string(name.begin(), name.end()));
            std::ofstream(root / "System" / "Font" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(eot.data()), static_cast<std::streamsize>(eot.size()));
        }
    }
    fs::path root, previous;
    // Start-up also loads the session's data tables (none are here).
    datatest::BoxRecorder boxes;
    datatest::FakeText text;
};

TEST_F(SessionFontsTest, DefaultServiceLoadsTheFontsAndTeardownReleasesThem) {
    WriteFonts(kEmbeddedFontCount);
    {
        CSession session;
        session.Init(0);
        ASSERT_NE(g_embedFont, nullptr);
        // The files are read while start-up goes on; the first font made
        // registers them, as this does.
        CEmbedFont::FinishLoading();
        FontRequest request;
        request.faces = {EmbeddedFontFileName(8)};
        request.height = -13;
        request.embeddedOnly = true;
        EXPECT_NE(SystemFontEngine().CreateFace(request), nullptr);
    }
    EXPECT_EQ(g_embedFont, nullptr);
}

TEST_F(SessionFontsTest, OtherServicesLoadNoFonts) {
    CSession session;
    session.Init(1);  // no font folder, and none needed
    EXPECT_EQ(g_embedFont, nullptr);
}

// --- Player characters: the job sprite names built at start ---
TEST_F(SessionFontsTest, StartUpBuildsTheJobSpriteNames) {
    CSession session;
    session.Init(1);
    EXPECT_EQ(session.ImfJobWord(1), session.JobSprWord(1));  // the swordsman's own word in both
    EXPECT_NE(session.ImfJobWord(1), "");
    EXPECT_NE(session.JobSprWord(1), session.JobSprWord(0));
}
// --- end of player characters ---

TEST_F(SessionFontsTest, MissingFontEndsTheProcessWithItsPath) {
    WriteFonts(3);
    const std::string expected = (root / "System" / "Font").string() + "/" + EmbeddedFontFileName(3) + " .*";
    EXPECT_EXIT(
        {
            CSession session;
            session.Init(0);
        },
        ::testing::ExitedWithCode(1), expected);
}

} // namespace
