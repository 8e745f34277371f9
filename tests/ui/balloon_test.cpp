/*
 * Checks the chat balloons, actor name tags, chat-room and shop titles, actor markers and the
 * cutting of server titles, by calling the window methods directly and reading back sizes, text
 * runs, pixels and messages. The fixture supplies fonts of a fixed cell size, fake window services
 * and plain-coloured pictures, so expected sizes can be worked out from character counts.
 * RecordingGame stands in as the current mode, so a double click on a title shows up as a recorded
 * message. Several tests set process-wide globals, which must be back at zero before the next test
 * runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fake_balloon_pictures.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/balloon/chatroom_info.h"
#include "text/language_globals.h"
#include "ui/balloon/font_selector.h"
#include "ui/balloon/name_balloon_style.h"
#include "ui/controls/ui_static_text.h"
#include "ui/balloon/ui_actor_markers.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "ui/balloon/ui_title_boxes.h"

namespace {

// The expected widths and heights are built from this cell size, so they follow the test font if
// it changes.
constexpr int kW = FixedWidthFonts::kCharWidth, kH = FixedWidthFonts::kCharHeight;

// Widens byte by byte, so it suits plain ASCII only; a two-byte character would come out as two
// wrong units.
std::u16string U16(const char* ascii) { return std::u16string(ascii, ascii + std::strlen(ascii)); }

// The fakes are members, so they are built before SetUp and destroyed after TearDown. The pictures
// put themselves in their slot and take themselves out, while the window services need the two
// calls here.
struct BalloonTest : ::testing::Test {
    void SetUp() override { shell::Install<IWindowServices>(&services); }
    void TearDown() override {
        // Empties the slot while the services still exist, so that no pointer to a destroyed fake
        // stays behind.
        shell::Install<IWindowServices>(nullptr);
        // The name tag tests change these globals; left set, they would alter the lines and sizes
        // of tags in later tests.
        g_serviceType = 0;
        g_nameBalloonExtraLines = g_nameBalloonBold = 0;
        g_nameBalloonFontSize = 0;
    }
    FixedWidthFonts fonts;
    FakeWindowServices services;
    FakeBalloonPictures pictures;
};

TEST_F(BalloonTest, TransBalloonWrapsAtBytesAndSizesToItsLines) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.SetText("the quick fox", 8);
    // With a limit of 8 bytes, "the " and "quick " would make 10, and "quick " with "fox" 9, so
    // each word gets its own line. The space stays at the end of the line it closes.
    EXPECT_EQ(balloon.Lines(), (std::vector<std::string>{"the ", "quick ", "fox"}));
    // The widest line is "quick ", whose trailing space counts: 6 cells, plus 12 for the margins.
    EXPECT_EQ(balloon.m_w, 6 * kW + 12);
    EXPECT_EQ(balloon.m_h, 4 + 3 * (kH + 4));
    balloon.SetText("", 8);  // an empty text keeps the lines
    EXPECT_EQ(balloon.Lines().size(), 3u);
    balloon.AddText("one more line");
    // AddText does not apply the earlier limit of 8: these 13 characters stay one line and widen
    // the balloon to 13 cells.
    EXPECT_EQ(balloon.m_w, 13 * kW + 12);
    EXPECT_EQ(balloon.m_h, 4 + 4 * (kH + 4));
    // Index -1 stands for the last line, so the count stays at 4 and the first line is untouched.
    balloon.ReplaceLine("last", -1);
    balloon.ReplaceLine("", 0);  // nothing for an empty text
    EXPECT_EQ(balloon.Lines().front(), "the ");
    EXPECT_EQ(balloon.Lines().back(), "last");
    balloon.ReplaceLine("far", 9);  // outside: nothing
    EXPECT_EQ(balloon.Lines().size(), 4u);
    EXPECT_FALSE(balloon.CanHitTest());
    balloon.OnProcess();
    balloon.OnProcess();
    EXPECT_EQ(balloon.m_counter, 2);
}

// The box is worked out from the window as it stands when asked for: the second query sees the new
// position, the size that the text gave and the new colour.
TEST_F(BalloonTest, TransBoxFollowsTheWindowAndTakesTheBackColour) {
    UITransBalloonText balloon;
    balloon.Move(30, 40);
    balloon.Create(50, 20);
    UITransBox box;
    ASSERT_TRUE(balloon.GetTransBox(box));
    EXPECT_EQ(box.color, 0x66000000u);
    EXPECT_EQ(box.w, 50);
    balloon.SetColorText("abc", 0x0000FF);
    balloon.Move(7, 9);
    balloon.SetBackColor(0x88000000);
    ASSERT_TRUE(balloon.GetTransBox(box));
    EXPECT_EQ(std::vector<int>({box.x, box.y, box.w, box.h}), std::vector<int>({7, 9, 3 * kW + 12, 4 + kH + 4}));
    EXPECT_EQ(box.color, 0x88000000u);
}

// A line colour of 0 cannot mean black, since it selects the balloon's m_textColor. AddText
// without a colour behaves the same way.
TEST_F(BalloonTest, LineColourZeroDrawsInTheTextColour) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.m_textColor = 0x00AA00;
    // Nearly black but not 0, and different from the text colours used here, so the shadow runs
    // can be told apart and dropped below.
    balloon.m_shadowColor = 0x000001;
    balloon.SetColorText("red", 0x0000FF);
    balloon.AddColorText("plain", 0);
    balloon.AddText("more");  // no colour at all
    // Drops whatever was recorded while the lines were set, so that just the runs of OnDraw are
    // counted.
    fonts.runs.clear();
    balloon.OnDraw();
    std::vector<TextRun> texts;  // the runs not in the shadow colour
    for (const TextRun& run : fonts.runs)
        if (run.color != 0x000001) texts.push_back(run);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (TextRun{6, 4, U16("red"), 0x0000FF}));
    EXPECT_EQ(texts[1], (TextRun{6, 4 + kH + 4, U16("plain"), 0x00AA00}));
    EXPECT_EQ(texts[2].color, 0x00AA00u);
}

// Two runs in total show that the second line is not drawn and that this balloon puts out no
// shadow runs.
TEST_F(BalloonTest, ColourBalloonDrawsItsFirstLineWithColourCodes) {
    UIColorTransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.OnDraw();  // no lines: nothing
    EXPECT_TRUE(fonts.runs.empty());
    // The code in the text is red first, while a run's colour holds red in its low byte, so
    // ^FF0000 is recorded as 0x0000FF. The part before the code is white.
    balloon.SetColorText("ab^FF0000cd", 0);
    balloon.AddText("second");
    balloon.OnDraw();
    ASSERT_EQ(fonts.runs.size(), 2u);
    EXPECT_EQ(fonts.runs[0], (TextRun{6, 4, U16("ab"), 0xFFFFFF}));
    EXPECT_EQ(fonts.runs[1].text, U16("cd"));
    EXPECT_EQ(fonts.runs[1].color, 0x0000FFu);
}

TEST_F(BalloonTest, FontSelectorsMapToFontKinds) {
    // Selectors 1 and 2 map to 21 and 20, in reverse order, so the table cannot be replaced by
    // adding an offset. Values outside 1 to 9 give kind 0.
    const int expected[] = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28, 0};
    for (int selector = 0; selector <= 10; ++selector) EXPECT_EQ(FontKindOfSelector(selector), expected[selector]);
    EXPECT_EQ(FontKindOfSelector(-1), 0);
}

// The name shares its line with the second field, and the third shares the next line with the
// fourth. Service type 1 uses ASCII brackets and type 0 a two-byte pair. The cut flag drops the
// name from its '#' on.
TEST_F(BalloonTest, NameTagLinesPerServiceType) {
    const struct {
        int service;
        ActorNameInfo info;
        bool cut;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {"Name#123", "", "", ""}, true, {"Name"}},
        {1, {"Name#123", "", "", ""}, false, {"Name#123"}},
        {1, {"Ilse", "Reedfolk", "Thornwall", "Scout"}, true, {"Ilse (Reedfolk)", "Thornwall [Scout]"}},
        {0, {"Ilse", "Reedfolk", "Thornwall", "Scout"}, true,
         {"Ilse\xa1\xbaReedfolk\xa1\xbb", "Thornwall\xa1\xbaScout\xa1\xbb"}},
    };
    for (const auto& c : cases) {
        // Set before the tag gets its names, because the brackets are chosen while the lines are
        // built.
        g_serviceType = c.service;
        UINameBalloonText tag;
        tag.Create(8, 8);
        tag.SetNameInfo(c.info, c.cut);
        EXPECT_EQ(tag.Lines(), c.lines) << c.info.name;
        int widest = 0;  // a two-byte character is one cell of the test font
        for (const std::string& line : c.lines) widest = std::max(widest, tag.GetTextWidth(line.c_str(), 0, 0, 12, false));
        // The widest line plus 8, but at least 32.
        EXPECT_EQ(tag.m_w, std::max(32, widest + 8));
        // Each line takes the font size of 12 plus 2, and 6 is added once: 20 for one line, 34 for
        // two.
        EXPECT_EQ(tag.m_h, int(c.lines.size()) * (12 + 2) + 6);
    }
}

// With the extra-lines flag set, the fourth field goes above the name, and the second and third
// are left out. The height follows the font size: 2 x 15 + 6 = 36.
TEST_F(BalloonTest, NameTagTitleStyleAndSingleLine) {
    g_nameBalloonExtraLines = 1;
    g_nameBalloonFontSize = 13;
    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.SetNameInfo({"Ilse", "Reedfolk", "Thornwall", "Warden"}, true);
    EXPECT_EQ(tag.Lines(), (std::vector<std::string>{"Warden", "Ilse"}));
    EXPECT_EQ(tag.m_h, 2 * (13 + 2) + 6);
    tag.SetSingleLine("Bo");
    EXPECT_EQ(tag.Lines(), std::vector<std::string>{"Bo"});
    EXPECT_EQ(tag.m_w, 32);  // never narrower
    EXPECT_EQ(tag.m_h, 13 + 8);

    pictures.Add("mark.bmp", 24, 24, 0xFF00FF00);
    // A name without a picture leaves the tag with no icon.
    tag.SetIcon("missing.bmp");
    EXPECT_TRUE(tag.m_iconName.empty());
    tag.SetIcon("mark.bmp");
    // The icon adds its 24 pixels and one more to the width. The height becomes the larger of the
    // text's 13 + 8 = 21 and the icon's 24.
    EXPECT_EQ(tag.m_w, 32 + 25);
    EXPECT_EQ(tag.m_h, 24);
    fonts.runs.clear();
    tag.OnDraw();
    ASSERT_FALSE(fonts.runs.empty());
    EXPECT_EQ(fonts.runs.back().x, 32);  // text right of the icon
    // Row 12, column 10 lies inside the 24 x 24 icon, so its colour must appear there unchanged.
    EXPECT_EQ(tag.GetSurface()->Pixels()[12 * tag.m_w + 10], 0xFF00FF00u);
}

// The current game mode while it lives, noting each message and its a.
struct RecordingGame final : CMode {
    RecordingGame() {
        // The mode and its type are set together and cleared together in the destructor, so the
        // global never points at a dead game.
        g_modeMgr.m_curMode = this;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    ~RecordingGame() override {
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
    }
    intptr_t SendMsg(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        sent.push_back({msg, int(a)});
        return 0;
    }
    std::vector<std::pair<int, int>> sent;
};

// The room type decides both the label and the double click: type 0 opens window 29, type 1 sends
// message 45 with the room's id, and type 3 does neither and shows no member count.
TEST_F(BalloonTest, ChatRoomTitleShowsTheRoomAndJoinsByDoubleClick) {
    RecordingGame game;
    const struct {
        int type;
        const char* label;
        std::vector<int> opened;
        std::vector<std::pair<int, int>> sent;
    } cases[] = {
        {0, "Tea at dusk (3/8)", {29}, {}},
        {1, "Tea at dusk (3/8)", {}, {{45, 77}}},
        {3, "Tea at dusk", {}, {}},
    };
    for (const auto& c : cases) {
        // The services and the game outlive a single case, so their records are emptied each time.
        services.openedIds.clear();
        game.sent.clear();
        UIChatRoomTitle title;
        title.Create(UITitleBox::kWidth, UITitleBox::kHeight);
        CHATROOM_INFO room;
        room.title = "Tea at dusk";
        room.type = c.type;
        room.currentMembers = 3;
        room.memberLimit = 8;
        room.roomId = 77;
        // The room travels by address inside the message argument, so it must be a live
        // CHATROOM_INFO during the call.
        EXPECT_EQ(title.SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&room), 4), 0);
        EXPECT_EQ(title.m_label->GetText(), c.label);
        EXPECT_EQ(title.m_label->m_fontKind, 23);
        title.OnLBtnDblClk(5, 5);
        EXPECT_EQ(services.openedIds, c.opened) << c.type;
        EXPECT_EQ(game.sent, c.sent) << c.type;
    }
    // The cursor checks below run without a current mode; the game's destructor later clears the
    // same globals again without harm.
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;

    UIChatRoomTitle title;
    title.Create(UITitleBox::kWidth, UITitleBox::kHeight);
    services.cursorActions.clear();
    title.OnSetCursor(0, 34);
    title.OnSetCursor(140, 0);
    EXPECT_EQ(services.cursorActions, (std::vector<int>{2, 0}));
}

TEST_F(BalloonTest, AShopTitleDoubleClickedVisitsItsShop) {
    RecordingGame game;
    for (const int kind : {UIMerchantShopTitle::kVendingShop, UIMerchantShopTitle::kBuyingStore}) {
        game.sent.clear();
        UIMerchantShopTitle title(kind);
        title.Create(UITitleBox::kWidth, UITitleBox::kHeight);
        // Message 28 gives the title its owner's id, which the double click then passes on as the
        // message's first argument.
        title.SendMsg(nullptr, 28, 2000020);
        title.OnLBtnDblClk(5, 5);
        // The kind picks the message: 84 for a kind of zero, 269 otherwise.
        EXPECT_EQ(game.sent, (std::vector<std::pair<int, int>>{{kind ? 269 : 84, 2000020}})) << kind;
    }
}

TEST_F(BalloonTest, ShopTitleOfThePickedShopIsFilledLightYellow) {
    // The fixture does not reset this session field, so the test puts it back to 0 at its end.
    g_session.m_storeSearchPickedOwnerId = 5001;
    for (int owner : {5001, 5002}) {
        UIMerchantShopTitle title(UIMerchantShopTitle::kBuyingStore);
        EXPECT_EQ(title.m_id, 189);
        title.Create(UITitleBox::kWidth, UITitleBox::kHeight);
        title.SendMsg(nullptr, 28, owner);
        // Here message 34 carries a C string, not a CHATROOM_INFO as for a chat-room title. The
        // cast hides the type, so a sender must know which title it addresses.
        title.SendMsg(nullptr, 34, reinterpret_cast<intptr_t>("Fresh pears"), 0);
        EXPECT_EQ(title.m_label->GetText(), "Fresh pears");
        title.OnDraw();
        const uint32_t* px = title.GetSurface()->Pixels();
        // Pixels are stored row by row, so row 20, column 70 is at 20 x width + 70.
        EXPECT_EQ(px[20 * title.m_w + 70], owner == 5001 ? 0xFFFFFA7Du : 0xFFFFFFFFu) << owner;
        EXPECT_EQ(px[2 * title.m_w + 70], 0xFFC3C3C3u);  // the inner frame
        EXPECT_EQ(px[33 * title.m_w + 70], UIWindow::kColorKey);  // below the box
    }
    EXPECT_EQ(pictures.asked.back(), UiPicturePath("buyingshop.bmp"));
    g_session.m_storeSearchPickedOwnerId = 0;
}

// The offsets 5 and 100 are scaled from a 640 x 480 screen in integers, then multiplied by the
// scale and cut to whole pixels. The two cuts come in that order, and a result above the screen is
// kept negative.
TEST_F(BalloonTest, MarkerPositionFormula) {
    const struct {
        int x, y;
        float scale;
        int sw, sh;
        int mx, my;
    } cases[] = {
        {320, 240, 1.0f, 640, 480, 315, 140},
        {320, 240, 2.5f, 640, 480, 308, -10},   // 5 x 2.5 = 12.5 cut to 12
        {400, 300, 1.0f, 1024, 768, 392, 140},  // 1024 x 5 / 640 = 8, 768 x 100 / 480 = 160
        {400, 300, 0.5f, 800, 600, 397, 238},   // 800 x 5 / 640 = 6 (integer), 125 x 0.5 = 62
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        MarkerPosition(c.x, c.y, c.scale, c.sw, c.sh, &x, &y);
        EXPECT_EQ(x, c.mx) << c.x << "," << c.scale;
        EXPECT_EQ(y, c.my) << c.y << "," << c.scale;
    }
}

TEST_F(BalloonTest, MarkersWithoutTheirActorStayPutAndDrawNothing) {
    UIEmblemWnd emblem;
    emblem.Create(UIActorMarker::kSide, UIActorMarker::kSide);
    emblem.Move(11, 12);
    // The first argument is the actor's id; the next two, 7 and 3, go into the emblem's file name.
    EXPECT_EQ(emblem.SendMsg(nullptr, 34, 42, 7, 3), 0);
    EXPECT_EQ(emblem.m_actorId, 42);
    EXPECT_EQ(emblem.m_emblemFile, g_session.MakeEmblemFileName(7, 3)) << "the session names the guild's emblem";
    emblem.OnProcess();
    EXPECT_EQ(std::vector<int>({emblem.m_x, emblem.m_y}), std::vector<int>({11, 12}));
    // Fills the surface with the key colour first, so anything drawn over the first pixel would
    // show.
    emblem.ClearDC(UIWindow::kColorKey);
    emblem.OnDraw();
    EXPECT_EQ(emblem.GetSurface()->Pixels()[0], UIWindow::kColorKey);
    EXPECT_TRUE(pictures.asked.empty());

    UIWordDisplayWnd word;
    word.Create(UIActorMarker::kSide, UIActorMarker::kSide);
    word.SendMsg(nullptr, 34, 9);
    word.OnProcess();
    EXPECT_EQ(word.m_actorId, 9);
    EXPECT_EQ(std::vector<int>({word.m_x, word.m_y}), std::vector<int>({0, 0}));
}

// The limit counts bytes, but a two-byte character is kept or dropped whole, so a title can end up
// one byte short of 60.
TEST(ChatRoomInfo, ServerTitlesAreCutToSixtyBytesOnACharacterBoundary) {
    CHATROOM_INFO room;
    EXPECT_EQ(std::vector<int>({room.type, room.currentMembers, room.memberLimit, room.roomId}),
              std::vector<int>({0, 0, 0, 0}));
    const std::string seventy(70, 'k');
    room.SetTitleFromServer(seventy.c_str(), seventy.size());
    EXPECT_EQ(room.title, std::string(60, 'k'));
    // 59 single bytes and a two-byte character across the limit: the character goes.
    const std::string straddling = std::string(59, 'a') + "\xb0\xa1" + "zz";
    room.SetTitleFromServer(straddling.c_str(), straddling.size());
    EXPECT_EQ(room.title, std::string(59, 'a'));
    // 58 + 2 is exactly 60, so the two-byte character stays and just "zz" is cut.
    const std::string within = std::string(58, 'a') + "\xb0\xa1" + "zz";
    room.SetTitleFromServer(within.c_str(), within.size());
    EXPECT_EQ(room.title, within.substr(0, 60));
    // A lead byte at the very end of the packet is not half a character.
    room.SetTitleFromServer("ab\xb0", 3);
    EXPECT_EQ(room.title, "ab");
    // The length covers all 10 bytes, yet the title ends at the null byte inside them.
    room.SetTitleFromServer("short\0tail", 10);
    EXPECT_EQ(room.title, "short");
}

} // namespace
