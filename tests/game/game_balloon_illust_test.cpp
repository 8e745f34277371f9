// The name balloon's place per server and the illustration window.
#include "game_fakes.h"
#include "ui/manager/window_id.h"

using namespace gametest;

namespace {

// Runs a game mode through entering and leaving to check a balloon position kept in the client
// settings and a picture window driven by UpdateIllustration. SettingsTest sets the server name
// first, because the settings key is built from it; Enter reads the value and OnExit writes it, so
// the cases go through that pair. IllustrationTest enters once in its constructor and passes
// requests through Show. The results are read from the moves, messages, opened and closed ids that
// the window services record.
class SettingsTest : public GameModeTest {
protected:
    SettingsTest() { g_session.m_serverName = "Emberfall"; }
};

} // namespace

TEST_F(SettingsTest, NameBalloonPlaceIsReadPerServerAndOnlyZeroOrOneKept) {
    // Values above 1 are not clamped to 1: 2, 3 and 0xFFFFFFFF load as 0, the same as a key that
    // is absent.
    const struct {
        std::optional<uint32_t> stored;
        int32_t loaded;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 0}, {3, 0}, {0xFFFFFFFF, 0}};
    for (const auto& c : cases) {
        client.settings.clear();
        if (c.stored) client.settings["NameBaloon\\Emberfall|POS"] = *c.stored;
        Enter();
        // The cast to int64_t keeps a stored 0xFFFFFFFF apart from the -1 printed for an absent
        // key.
        EXPECT_EQ(mode->m_nameBalloonPos, c.loaded) << (c.stored ? int64_t(*c.stored) : -1);
        mode->OnExit();
    }
}

TEST_F(SettingsTest, LeavingSavesZeroOrOne) {
    const struct {
        int32_t pos;
        uint32_t saved;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}};
    // The settings are kept between passes, so the 0 expected for position 2 must overwrite the 1
    // saved just before it.
    for (const auto& c : cases) {
        Enter();
        mode->m_nameBalloonPos = c.pos;
        mode->OnExit();
        EXPECT_EQ(client.settings["NameBaloon\\Emberfall|POS"], c.saved) << c.pos;
    }
}

TEST_F(SettingsTest, TheServerNameIsOneSafeKeyComponent) {
    // Backslashes become underscores, which keeps the name from adding levels to the key. Dots
    // stay inside a longer name, but a name that is just ".." is replaced by "_".
    g_session.m_serverName = "..\\..\\Run";
    Enter();
    mode->OnExit();
    ASSERT_EQ(client.settings.size(), 1u);
    EXPECT_EQ(client.settings.begin()->first, "NameBaloon\\.._.._Run|POS");
    client.settings.clear();
    g_session.m_serverName = "..";
    Enter();
    mode->OnExit();
    EXPECT_EQ(client.settings.begin()->first, "NameBaloon\\_|POS");
}

// --- The illustration window ---

namespace {


class IllustrationTest : public GameModeTest {
protected:
    IllustrationTest() { Enter(); }
    void Show(const char* name, int pos) {
        mode->m_illustName = name;
        mode->m_illustPos = pos;
        mode->UpdateIllustration();
        // An id in the opened list is also put into the open list here, so that the next
        // UpdateIllustration finds the window existing.
        if (std::find(windows.opened.begin(), windows.opened.end(), window_ids::kIllustWnd) != windows.opened.end() &&
            !windows.HasWindow(window_ids::kIllustWnd))
            windows.open.push_back(window_ids::kIllustWnd);
    }
    std::vector<std::pair<int, int>> Messages() {
        std::vector<std::pair<int, int>> out;
        for (auto [id, message] : windows.windowMsgs)
            if (id == window_ids::kIllustWnd) out.push_back({id, message});
        // The whole list is emptied, including messages to other windows, so a later call returns
        // what was sent since this one.
        windows.windowMsgs.clear();
        return out;
    }
};

} // namespace

TEST_F(IllustrationTest, EachPlaceOnAnEightHundredBySixHundredScreen) {
    // Places 0 to 2 centre the window on a quarter, half and three quarters of the width: 800 / 4
    // - 50 = 150, and 600 - 60 = 540 puts it on the bottom edge. Places 3 and 4 centre it both
    // ways, (600 - 60) / 2 = 270.
    const struct {
        int pos;
        int x, y;  // the window's left and top (100 x 60)
        size_t messages;
    } cases[] = {
        {0, 150, 540, 2}, {1, 350, 540, 2}, {2, 550, 540, 2}, {3, 350, 270, 4}, {4, 350, 270, 3}, {7, 110, 0, 1},
    };
    for (const auto& c : cases) {
        windows.moves.clear();
        Show("talk_orla.bmp", c.pos);
        ASSERT_EQ(windows.moves.size(), 1u) << c.pos;
        EXPECT_EQ(windows.moves[0], (std::array<int, 3>{window_ids::kIllustWnd, c.x, c.y})) << c.pos;
        EXPECT_EQ(Messages().size(), c.messages) << c.pos;
    }
}

TEST_F(IllustrationTest, AnUnchangedRequestDoesNothingANewPlaceMovesTheWindow) {
    Show("talk_orla.bmp", 1);
    Messages();
    windows.moves.clear();
    Show("talk_orla.bmp", 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(windows.moves.empty());
    // The same picture at a new place is enough to count as a change; the window is moved and not
    // opened a second time.
    Show("talk_orla.bmp", 2);
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{window_ids::kIllustWnd, 34}, {window_ids::kIllustWnd, 78}}));
    EXPECT_EQ(windows.moves.size(), 1u);
    EXPECT_EQ(std::count(windows.opened.begin(), windows.opened.end(), window_ids::kIllustWnd), 1);
}

TEST_F(IllustrationTest, HidingClosesAnOpenWindowOnly) {
    // Entering the mode may already have recorded closed windows, so the list starts empty here.
    windows.closed.clear();
    Show("", -1);
    EXPECT_TRUE(windows.closed.empty());
    Show("", 1);  // no picture: nothing
    EXPECT_EQ(std::count(windows.opened.begin(), windows.opened.end(), window_ids::kIllustWnd), 0);
    Show("talk_orla.bmp", 0);
    Show("talk_orla.bmp", -1);
    EXPECT_EQ(windows.closed, std::vector<int>{window_ids::kIllustWnd});
}
