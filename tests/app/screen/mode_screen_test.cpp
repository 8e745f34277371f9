// The modes' shared frame drawing over the recording renderer, with a
// clock, a stream and neighbours set by each test.
#include "files/file_error.h"
#include "render/file_size_limit.h"
#include "shell/math/math3d.h"
#include "files/pixel_kind.h"
#include "render/projection.h"
#include "render/texture.h"
#include "render/recording_fixture.h"
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/music_fade.h"
#include "app/screen/mode_screen_fakes.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "ui/balloon/ui_balloon_text.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Answers that no image exists, so the action data gets no image sizes from here; the layers
// written below carry their own width and height.
class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// A sprite with one 4 x 2 palette image, and actions 0..9 of 4 motions
// each showing it (motion 3 mirrored).
struct CursorFiles {
    CursorFiles() : act(images) {
        sprites::SprFile f;
        f.paletteImages.push_back({4, 2, {1, 1, 1, 1, 1, 1, 1, 1}});
        f.palette[4] = 255;
        const auto sprBytes = sprites::WriteSpr(f);
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(spr.LoadFromMemory(sprBytes.data(), sprBytes.size(), "c.spr"));
        sprites::ActData a;
        for (int i = 0; i < 10; ++i) {
            std::vector<sprites::ActMotionData> motions(4);
            for (int m = 0; m < 4; ++m) {
                sprites::ActLayerData layer;
                layer.imageWidth = 4;
                layer.imageHeight = 2;
                layer.flags = m == 3 ? 1 : 0;
                motions[size_t(m)].layers = {layer};
            }
            a.actions.push_back(motions);
        }
        const auto actBytes = sprites::WriteAct(a);
        EXPECT_TRUE(act.ReadFrom(actBytes.data(), actBytes.size(), "sprite\\c.act"));
    }
    // Declared before act, which is constructed from it: members are built in declaration order
    // and destroyed in reverse.
    NoSpriteImages images;
    CSprRes spr;
    CActRes act;
};

// Puts the fakes behind the installed neighbours and gives the test a start folder of its own. The
// neighbour set refers to the fakes, so a test can change a field at any point and the mode sees
// it on its next call.
class ModeScreenTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        BuildTrigTables();
        g_renderer = r;
        neighbours = std::make_unique<ModeScreenNeighbours>(ModeScreenNeighbours{
            windows, session, input, resources, bitmaps, localTime, clock, musicVolume, nullptr});
        shell::Install<ModeScreenNeighbours>(neighbours.get());
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("qv_mode_screen_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Screenshots land in the ScreenShot folder below this one, which is where the tests look
        // for them.
        g_startFolder = folder.string();
    }
    void TearDown() override {
        // Fades stop first, so that no fade thread is still running when the neighbours are taken
        // away.
        GetMusicFades().StopAll();
        shell::Install<ModeScreenNeighbours>(nullptr);
        fs::remove_all(folder);
    }
    // The vertices of the late quads queued so far.
    std::vector<CRenderPrim*> LateQuads() {
        std::vector<CRenderPrim*> out;
        // The pointers are borrowed from the renderer and keep the list's order. Tests that draw
        // twice rely on the quad of the first call coming first.
        for (auto& [key, prim] : r->m_lateBlendList) out.push_back(prim);
        return out;
    }

    FakeModeWindows windows;
    FakeModeSession session;
    FakeModeInput input;
    FakeModeResources resources;
    FakeBitmaps bitmaps;
    FixedLocalClock localTime;
    platform::ManualClock clock{1000};
    FakeMusicVolume musicVolume;
    std::unique_ptr<ModeScreenNeighbours> neighbours;
    fs::path folder;
    // The last member, so it is destroyed first, while the fake windows its balloon pointer may
    // refer to still exist.
    CMode mode;
};

TEST_F(ModeScreenTest, CursorFramesFollowTheActionsDivisor) {
    CursorFiles files;
    resources.act = &files.act;
    resources.spr = &files.spr;
    mode.SetCursorAction(7);
    ASSERT_EQ(windows.messages.size(), 1u);
    // Message 15 reports the new action; message 16, checked after the draw, reports the frame.
    EXPECT_EQ(windows.messages[0].message, 15);
    EXPECT_EQ(windows.messages[0].a, 7);
    // A frame lasts 24 ms times a divisor that depends on the action: 10 for action 7 here, 4 in
    // the steps for actions 1 and 2 below.
    clock.Advance(480);
    mode.DrawCursor();
    EXPECT_EQ(mode.m_cursorFrame, 2);  // 480 / 24 / 10
    EXPECT_EQ(windows.messages.back().message, 16);
    EXPECT_EQ(windows.messages.back().a, 2);
    clock.Advance(24 * 10 * 3);
    mode.DrawCursor();
    EXPECT_EQ(mode.m_cursorFrame, 1);  // 5 mod 4: it loops

    mode.SetCursorAction(1);  // plays once, then holds its last frame
    // Nine steps into four frames: holding gives frame 3, where looping would give 9 mod 4 = 1.
    clock.Advance(24 * 4 * 9);
    mode.DrawCursor();
    EXPECT_EQ(mode.m_cursorFrame, 3);

    mode.SetCursorAction(2);  // without the button it starts again every frame
    clock.Advance(24 * 4 * 2);
    mode.DrawCursor();
    EXPECT_EQ(mode.m_cursorFrame, 0);
    // The draw without the button moved the start to now, so just the next 192 ms count: 192 / 24
    // / 4 = 2. Had the earlier 192 ms counted as well, the step would be 4, past the last frame.
    input.button = 1;
    clock.Advance(24 * 4 * 2);
    mode.DrawCursor();
    EXPECT_EQ(mode.m_cursorFrame, 2);
    mode.SetCursorAction(2);  // the same action again changes nothing
    EXPECT_EQ(mode.m_cursorFrame, 2);
}

TEST_F(ModeScreenTest, CursorIsASpriteAtTheMouse) {
    CursorFiles files;
    resources.act = &files.act;
    resources.spr = &files.spr;
    mode.m_cursorOffsetX = 2.7f;
    mode.m_cursorStartTime = clock.NowMs();  // frame 0
    mode.DrawCursor();
    const auto quads = LateQuads();
    ASSERT_EQ(quads.size(), 1u);
    const CActLayer& layer = files.act.GetMotion(0, 0).layers[0];
    // Vertices run top left, top right, bottom left, bottom right. The far corner lies width - 1
    // and height - 1 away, so the 4 x 2 image spans 3 and 1, and a half pixel is added to each
    // coordinate.
    const D3DTLVERTEX* v = quads[0]->m_vertices;
    EXPECT_FLOAT_EQ(v[0].x, 102 + layer.x + 0.5f);  // 100 + 2.7 truncated
    EXPECT_FLOAT_EQ(v[3].x, 102 + layer.x + 3 + 0.5f);
    EXPECT_FLOAT_EQ(v[3].y, 50 + layer.y + 1 + 0.5f);
    EXPECT_EQ(v[0].diffuse, 0xFAFFFFFFu);
    // Compared as bit patterns, since EXPECT_FLOAT_EQ would accept a difference of a few units in
    // the last place.
    EXPECT_EQ(std::bit_cast<uint32_t>(v[0].z), 0x358637BDu);
    EXPECT_EQ(std::bit_cast<uint32_t>(v[0].rhw), 0x3F7FFFEFu);
}

TEST_F(ModeScreenTest, SpriteCornersMirroredScaledAndTurned) {
    CursorFiles files;
    const CActLayer& layer = files.act.GetMotion(0, 3).layers[0];
    mode.DrawSprite(10, 20, &files.act, &files.spr, 0, 3, 2.0f, 0.0f, 0xFF00FF00);  // mirrored
    mode.DrawSprite(10, 20, &files.act, &files.spr, 0, 0, 1.0f, 90.0f, 0xFF00FF00);
    const auto quads = LateQuads();
    ASSERT_EQ(quads.size(), 2u);
    const D3DTLVERTEX* m = quads[0]->m_vertices;
    // The scale of 2 applies to the layer's offset as well as to its size, and the half pixel is
    // added after scaling.
    EXPECT_FLOAT_EQ(m[0].x, 10 + 2 * (layer.x + 3) + 0.5f);  // left and right swapped
    EXPECT_FLOAT_EQ(m[1].x, 10 + 2 * layer.x + 0.5f);
    EXPECT_FLOAT_EQ(m[2].y, 20 + 2 * (layer.y + 1) + 0.5f);
    const D3DTLVERTEX* t = quads[1]->m_vertices;
    // 90 degrees: (cx, cy) goes to (-cy, cx).
    EXPECT_NEAR(t[0].x, 10 - layer.y + 0.5f, 1e-4);
    EXPECT_NEAR(t[0].y, 20 + layer.x + 0.5f, 1e-4);
    // Corner 3 is (layer.x + 3, layer.y + 1) before the turn, so -(layer.y + 1) goes to x and
    // layer.x + 3 to y. The turn is about the drawing position (10, 20), not the centre of the
    // image.
    EXPECT_NEAR(t[3].x, 10 - (layer.y + 1) + 0.5f, 1e-4);
    EXPECT_NEAR(t[3].y, 20 + layer.x + 3 + 0.5f, 1e-4);
}

TEST_F(ModeScreenTest, TextureCornersAndScaledCoordinates) {
    CTexture texture(64, 32, kPixelArgb8888);
    texture.m_width = 64;
    texture.m_height = 32;
    // The picture covers 48 x 16 of the 64 x 32 texture, so a coordinate of 1 becomes 48 / 64 =
    // 0.75 across and 16 / 32 = 0.5 down.
    texture.m_imageWidth = 48;
    texture.m_imageHeight = 16;
    mode.DrawTexture({10, 20, 30, 60}, 0, 0.5f, 0x80FFFFFF, &texture, 0, 0, 1, 1);
    mode.DrawTexture({10, 20, 30, 60}, 90, 0.5f, 0x80FFFFFF, &texture, 0, 0, 1, 1);
    const auto quads = LateQuads();
    ASSERT_EQ(quads.size(), 2u);
    const D3DTLVERTEX* v = quads[0]->m_vertices;
    // Corners are the rectangle's own edges, without the half pixel and the minus one that sprites
    // get.
    EXPECT_FLOAT_EQ(v[1].x, 30);
    EXPECT_FLOAT_EQ(v[2].y, 60);
    EXPECT_FLOAT_EQ(v[3].tu, 0.75f);
    EXPECT_FLOAT_EQ(v[3].tv, 0.5f);
    // The depth argument goes to rhw unchanged and reaches z through CalcZValue.
    EXPECT_FLOAT_EQ(v[0].rhw, 0.5f);
    EXPECT_FLOAT_EQ(v[0].z, CalcZValue(0.5f));
    const D3DTLVERTEX* t = quads[1]->m_vertices;  // turned about the centre (20, 40)
    EXPECT_NEAR(t[0].x, 20 + 20, 1e-4);  // (-10, -20) -> (20, -10)
    EXPECT_NEAR(t[0].y, 40 - 10, 1e-4);
}

TEST_F(ModeScreenTest, BalloonIsClampedAndExpires) {
    EXPECT_EQ(mode.ShowHelpBalloon("", 0, 0, 0), 0);
    EXPECT_EQ(mode.ShowHelpBalloon("Old_Mill", -50, -40, 0x00332211), 1);
    ASSERT_EQ(windows.windows.size(), 1u);
    auto* balloon = static_cast<UITransBalloonText*>(mode.m_helpBalloon);
    // The balloon may hang over a screen edge by 3 pixels: -50 and -40 both become -3, and at the
    // far edges the limit is the screen size less the balloon's, plus 3.
    EXPECT_EQ(balloon->m_x, -3);
    EXPECT_EQ(balloon->m_y, -3);
    EXPECT_EQ(balloon->Lines(), std::vector<std::string>{"Old Mill"});
    // The red and blue bytes trade places: 0x00332211 is stored as 0x00112233.
    EXPECT_EQ(balloon->m_textColor, 0x00112233u);
    EXPECT_EQ(balloon->BackColor(), 0x88000000u);
    // The balloon of the first call is moved, not replaced, so the pointer taken above still
    // holds.
    mode.ShowHelpBalloon("Old_Mill", 250, 250, 0);  // near the right and bottom edges of 256 x 256
    EXPECT_EQ(balloon->m_x, 256 - balloon->m_w + 3);
    EXPECT_EQ(balloon->m_y, 256 - balloon->m_h + 3);
    EXPECT_EQ(windows.broughtToTop.size(), 1u);

    clock.Advance(99);
    mode.UpdateHelpBalloon();
    EXPECT_NE(mode.m_helpBalloon, nullptr);
    // It survives 99 ms and goes at exactly 100. The local balloon pointer dangles from then on,
    // so the checks use the mode's own pointer.
    clock.Advance(1);
    mode.UpdateHelpBalloon();
    EXPECT_EQ(mode.m_helpBalloon, nullptr);
    EXPECT_EQ(windows.deleted, 1);

    // A refused window does not join the fake's list, so the mode has to answer 0 and keep no
    // pointer to it.
    windows.refuse = true;
    EXPECT_EQ(mode.ShowHelpBalloon("x", 0, 0, 0), 0);
    EXPECT_EQ(mode.m_helpBalloon, nullptr);
}

TEST_F(ModeScreenTest, FadeInDrawsAFadingBlackRectangle) {
    // The first call starts the timing and draws at alpha 255. At 100 ms the alpha is 255 - 100 =
    // 155, and at 255 ms nothing is left to draw, so the third call adds no quad and clears the
    // flag.
    mode.m_isFadeInPending = 1;
    mode.ProcessFadeIn();
    clock.Advance(100);
    mode.ProcessFadeIn();
    clock.Advance(155);
    mode.ProcessFadeIn();  // 255 ms: over
    const auto quads = LateQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0]->m_vertices[0].diffuse >> 24, 255u);
    EXPECT_EQ(quads[1]->m_vertices[0].diffuse >> 24, 155u);
    EXPECT_EQ(mode.m_isFadeInPending, 0);
}

// A clock that moves 50 ms every time it is read: FadeOut's loop ends.
class SteppingClock final : public platform::IClock {
public:
    uint32_t NowMs() override { return m_now += 50; }

private:
    uint32_t m_now = 0;
};

TEST_F(ModeScreenTest, FadeOutRunsItsPassesWithTheLogo) {
    SteppingClock stepping;
    // Same fakes as the fixture's set, with the stepping clock in place of the manual one, which
    // would stand still inside FadeOut.
    ModeScreenNeighbours n{windows, session, input, resources, bitmaps, localTime, stepping, musicVolume, nullptr};
    shell::Install<ModeScreenNeighbours>(&n);
    mode.FadeOut(true);
    ASSERT_FALSE(windows.bitmaps.empty());
    EXPECT_EQ(windows.bitmaps[0], "64,134 qvn_logo.bmp");  // 256 - 192, 256 - 122
    // The clock moves with each read, so the number of passes depends on how often FadeOut reads
    // it; the test sets just an upper bound.
    EXPECT_LE(windows.bitmaps.size(), 6u);
    // n and stepping end with this function, so the fixture's set goes back in before the
    // installed pointer would dangle.
    shell::Install<ModeScreenNeighbours>(neighbours.get());
}

TEST(MusicFade, StepsOfFadeInAndFadeOut) {
    FadeThreadState state;
    std::vector<uint32_t> sleeps;
    // Recording the sleep and returning at once lets the fades run on the test's own thread
    // without waiting.
    state.sleep = [&](uint32_t ms) { sleeps.push_back(ms); };
    FakeStream in(50);
    FadeMusicThread(&in, 4, state);
    // A fade-in resumes the stream and starts at 0, whatever the volume was (50 here). With a
    // target of 4 the last volume set is 3, and there is one 10 ms sleep for each of the four
    // steps.
    EXPECT_EQ(in.Log(), (std::vector<std::string>{"p0", "v0", "v1", "v2", "v3"}));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{10, 10, 10, 10}));
    FakeStream out(3);
    FadeMusicThread(&out, 0, state);
    // Target 0 means fading out: from the current volume 3 down to 1, then a pause in place of
    // setting 0.
    EXPECT_EQ(out.Log(), (std::vector<std::string>{"v3", "v2", "v1", "p1"}));
    FakeStream silent(0);
    // A stream already at volume 0 and a null stream are both left alone, even with a target of
    // 100.
    FadeMusicThread(&silent, 100, state);
    FadeMusicThread(nullptr, 100, state);
    EXPECT_TRUE(silent.Log().empty());
    // The calls that do nothing must leave the count balanced too.
    EXPECT_EQ(state.count.load(), 0);
}

// A newer fade stops the older one at its next step and starts from the
// volume it reached.
TEST(MusicFade, ANewerFadeTakesOver) {
    // These three come before fades, whose sleep callback uses them by reference from the fade
    // threads.
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    // This sleep blocks until the test opens the gate, which holds a fade at its first step
    // however the threads are scheduled.
    MusicFades fades([&](uint32_t) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return open; });
    });
    FakeStream stream(10);
    fades.Start(&stream, 0);
    while (stream.Log().empty()) std::this_thread::yield();  // the fade-out set 10 and sleeps
    fades.Start(&stream, 3);
    while (fades.Running() < 2) std::this_thread::yield();
    {
        // Set under the lock: otherwise a waiter between its check and its wait could miss the
        // notification.
        std::lock_guard<std::mutex> hold(lock);
        open = true;
    }
    changed.notify_all();
    while (fades.Running() > 0) std::this_thread::yield();
    fades.StopAll();
    // The older fade left v10 and nothing more, neither v9 nor the closing p1. The rest is the
    // newer one, resuming and then setting 0 to 2 for its target of 3.
    EXPECT_EQ(stream.Log(), (std::vector<std::string>{"v10", "p0", "v0", "v1", "v2"}));
}

TEST(MusicFade, StopAllEndsAFadeAtItsNextStep) {
    MusicFades fades([](uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    FakeStream stream(127);
    fades.Start(&stream, 0);
    while (stream.Log().empty()) std::this_thread::yield();
    fades.StopAll();
    EXPECT_EQ(fades.Running(), 0);
    // A complete fade from 127 would log 127 volumes and a pause, so fewer than 127 entries means
    // it was cut short.
    EXPECT_LT(stream.Log().size(), 127u);
    const size_t after = stream.Log().size();
    // Five step lengths, in which a thread that was still fading would add entries.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stream.Log().size(), after);  // nothing touches the stream any more
}

// A file that cannot be opened gives an empty vector, so it shows up in the callers' size checks.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ModeScreenTest, ScreenshotNamesAndReportsTheSavedFile) {
    session.serverName = "Mill/Road";
    // The message brings the name prefix and raises the request as well: the next call takes the
    // shot without the flag being set by hand.
    mode.SendMsg(CMode::kMsgScreenShot, reinterpret_cast<intptr_t>("a:b"));
    mode.TakeScreenShot();
    // The name is prefix, "screen", server name and a three-digit number. The ':' and '/' become
    // '_', as a '/' would otherwise split the path.
    const fs::path first = folder / "ScreenShot" / "a_bscreenMill_Road000.jpg";
    EXPECT_TRUE(fs::exists(first));
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0].message, 1);
    EXPECT_EQ(windows.messages[0].text, first.string() + " is Saved.");
    EXPECT_EQ(windows.messages[0].b, 0xFF00);
    // The prefix serves one shot; the names below start with "screen" again.
    EXPECT_TRUE(mode.m_screenShotPrefix.empty());
    // The logo was asked for and not found, yet the shot was still saved.
    EXPECT_EQ(bitmaps.asked, std::vector<std::string>{"scr_logo.bmp"});

    // With Ctrl a BMP; the number moves past existing files.
    input.ctrl = true;
    // The JPEG took 000, so the first BMP gets 001; 002 is occupied by this file and the second
    // BMP lands on 003.
    std::ofstream(folder / "ScreenShot" / "screenMill_Road002.bmp") << "kept";
    bitmaps.has = true;
    bitmaps.picture.width = 2;
    bitmaps.picture.height = 1;
    bitmaps.picture.pixels = {0xFFFF00FF, 0xFF102030};
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    const fs::path bmp = folder / "ScreenShot" / "screenMill_Road003.bmp";
    ASSERT_TRUE(fs::exists(bmp));
    const std::vector<uint8_t> bytes = ReadAll(bmp);
    // 54 bytes of headers, then 256 rows of 256 pixels at 3 bytes. A row of 768 bytes is a
    // multiple of 4, so it needs no padding.
    ASSERT_EQ(bytes.size(), 54u + 256 * 3 * 256);
    // The first row is the bottom row; its last pixel is the logo's second.
    EXPECT_EQ(bytes[54 + 255 * 3], 0x30);
    // BMP stores blue, green, red, so 0xFF102030 is written as 30 20 10 and the red byte is at
    // offset 2.
    EXPECT_EQ(bytes[54 + 255 * 3 + 2], 0x10);
    // Four bytes is the length of "kept": the existing file was not overwritten.
    EXPECT_EQ(ReadAll(folder / "ScreenShot" / "screenMill_Road002.bmp").size(), 4u);
}

// Links planted in the screenshot folder are never written through: a
// dangling link takes its number like a file, and a folder that is a link
// to elsewhere gets no screenshot at all.
TEST_F(ModeScreenTest, ScreenshotsNeverGoThroughALink) {
    // Inside the test folder, so TearDown removes it, but not below ScreenShot.
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    input.ctrl = true;
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    ASSERT_EQ(windows.messages.size(), 1u);
    const std::string saved = windows.messages[0].text.substr(0, windows.messages[0].text.find(" is Saved."));
    // The number is read back and not assumed. The last 7 characters are three digits and ".bmp",
    // so "004.bmp" gives 4.
    const int number = std::stoi(saved.substr(saved.size() - 7, 3));
    char next[32], after[32];
    std::snprintf(next, sizeof next, "screen%03d.bmp", number + 1);
    std::snprintf(after, sizeof after, "screen%03d.bmp", number + 2);
    // The target does not exist. A check that follows links would call this name free, and a plain
    // open for writing would then create the file in outside.
    fs::create_symlink(outside / "made", folder / "ScreenShot" / next);

    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    EXPECT_TRUE(fs::is_symlink(folder / "ScreenShot" / next));
    EXPECT_TRUE(fs::is_regular_file(folder / "ScreenShot" / after));
    EXPECT_TRUE(fs::is_empty(outside));

    fs::remove_all(folder / "ScreenShot");
    fs::create_directory_symlink(outside, folder / "ScreenShot");
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    // Still the two messages from before: a shot that was not taken is not announced.
    EXPECT_EQ(windows.messages.size(), 2u);
    EXPECT_TRUE(fs::is_empty(outside));
}

// White stamp pixels in the lower left corner of a BMP screenshot of the
// black screen.
int StampPixels(const std::vector<uint8_t>& bmp) {
    int white = 0;
    for (int row = 0; row < 24; ++row)  // the bottom rows come first
        for (int x = 0; x < 200; ++x) {
            // Rows are 768 bytes apart, so row 1, x 2 is at 54 + 768 + 6 = 828. bmp must hold at
            // least 18318 bytes for the last pixel looked at.
            const size_t at = 54 + size_t(row) * 256 * 3 + size_t(x) * 3;
            white += bmp[at] == 255 && bmp[at + 1] == 255 && bmp[at + 2] == 255;
        }
    return white;
}

TEST_F(ModeScreenTest, DefaultServiceStampsOnlyWithAnAccount) {
    // The cleared screen is black, so white pixels can come from the stamp alone.
    r->Clear(true);
    session.serviceType = 0;
    input.ctrl = true;
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();  // nobody logged in: no stamp
    session.accountId = 90210;
    mode.m_isScreenShotRequested = 1;
    mode.TakeScreenShot();
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder / "ScreenShot")) shots.push_back(entry.path());
    // Directory order is unspecified; sorting by the numbered names puts the shot without an
    // account first.
    std::sort(shots.begin(), shots.end());
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(StampPixels(ReadAll(shots[0])), 0);
    EXPECT_GT(StampPixels(ReadAll(shots[1])), 50);
}

TEST_F(ModeScreenTest, FailedScreenshotIsNotReportedAsSaved) {
    mode.m_isScreenShotRequested = 1;
    input.ctrl = true;
    {
        ScopedFileSizeLimit limit(1000);
        // Without the limit in force the shot would succeed, and the checks below would fail for
        // the wrong reason.
        ASSERT_TRUE(limit.Applied());
        // The BMP needs 54 + 256 * 256 * 3 = 196662 bytes, so the write hits the 1000-byte limit
        // partway. The limit ends with this block, before the checks.
        mode.TakeScreenShot();
    }
    EXPECT_TRUE(windows.messages.empty());
    // The partly written file is gone as well, while the folder itself remains.
    EXPECT_TRUE(fs::is_empty(folder / "ScreenShot"));
}

} // namespace
