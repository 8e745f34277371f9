// The option file: saved at shut-down as the option scripts' head and the
// 30 option lines, loaded at start in its order with the clamps, with the
// project's own option scripts running in the session's Lua state.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/lua/neighbours.h"
#include "files/formats/spr_res.h"
#include "files/temp_dir.h"
#include "platform/audio/audio.h"
#include "platform/core/fs.h"
#include "render/tex_mgr.h"
#include "option_session.h"
#include "sample_option_scripts.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "session/session_option_holders.h"
#include "shell/globals.h"
#include "shell/neighbour_slot.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"

namespace {

// Stands in for the owners of the camera profiles, the skin name and the chat mode. Loading pushes
// values into its plain fields and saving reads them back, so a test can check the one and prepare
// the other. The starting values differ from the loaded defaults (distance 300, "<Basic Skin>",
// chat mode on), so a load that skipped a setter would show.
class FakeHolders final : public ISessionOptionHolders {
public:
    OptionCameraProfiles CameraProfiles() override { return camera; }
    void SetCameraProfiles(const OptionCameraProfiles& p) override { camera = p; }
    // Reads the same field that SetConfiguredSkinName writes, so a skin that was loaded is saved
    // again unless the test changes it in between.
    std::string CurrentSkinName() override { return skin; }
    void SetConfiguredSkinName(const std::string& name) override { skin = name; }
    bool CanSetChatMode() override { return chatMode; }
    void SetCanSetChatMode(bool on) override { chatMode = on; }
    OptionCameraProfiles camera{0, 0, 0, 0};
    std::string skin = "unset";
    bool chatMode = false;
};

// The order is that of the lines in the saved file, and tests index the lines by it: 6 is
// Outdoor_ViewLatitude, 16 is ChangeChatMode. Keep the number of names equal to kOptionLineCount;
// a missing one would be a null pointer, from which no std::string can be built.
const char* const kKeys[kOptionLineCount] = {
    "Trilinear", "Bgm_Volume", "Effect_Volume", "AutoOpen1to1Window", "AutoOpen1to1Window_Friend",
    "PlaySound_Open1to1Window", "Outdoor_ViewLatitude", "Outdoor_ViewDistance", "Indoor_ViewLatitude",
    "Indoor_ViewDistance", "SkinName", "ChannelCopID", "Window_XPos", "Window_YPos", "Simplicity_SkillList",
    "Show_SkillDescript", "ChangeChatMode", "LockMouse", "ShowBattleFieldIcon", "MouseExclusive",
    "ISFULLSCREENMODE", "WIDTH", "HEIGHT", "BITPERPIXEL", "DEVICECNT", "MODECNT", "SPRITEMODE", "TEXTUREMODE",
    "bLockItemDropFromItemWnd", "bWarningPriceCheck"};

// One run of the program in a temporary working folder holding the sample
// world's option scripts: start-up runs them and the saved file, then
// loads the options; Quit saves them.
class OptionFileTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        // The working folder belongs to the whole process, so the old one is kept before the
        // change and TearDown goes back to it.
        m_old = platform::CurrentDirectory();
        platform::SetCurrentDirectory(dir.Path());
        for (const sampleworld::SampleFile& f : sampleworld::SampleOptionScripts()) ASSERT_TRUE(dir.Write(f.path, f.bytes));
        for (const sampleworld::SampleFile& f : sampleworld::SampleLooseOptionScripts())
            ASSERT_TRUE(dir.Write(f.path, f.bytes));
        // The installed pointers and g_soundMgr refer to members of this fixture, so TearDown must
        // clear them before the fixture is destroyed.
        shell::Install<IGameModeData>(&gameMode);
        shell::Install<ISessionOptionHolders>(&holders);
        g_soundMgr = &sound;
    }
    void TearDown() override {
        // The session goes first, while the globals still point at live objects.
        session.reset();
        g_soundMgr = nullptr;
        shell::Install<ISessionOptionHolders>(nullptr);
        shell::Install<IGameModeData>(nullptr);
        platform::SetCurrentDirectory(m_old);
        // Loading options writes these globals. They go back to a 640 x 480 window with full
        // detail, so that one test's options do not leak into the next; the full-screen case below
        // counts on finding that window size.
        g_windowWidth = g_displayWidth = 640;
        g_windowHeight = g_displayHeight = 480;
        g_isFullScreenMode = 0;
        g_spriteMode = g_textureMode = 2;
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
        g_textureDivisor = 1;
        g_trilinearFilter = 0;
    }
    // A fresh session runs the option scripts, the saved file and the load.
    void Start() {
        session = std::make_unique<CSession>();
        // The scripts and the saved file have to run before the load, which takes its values from
        // the session's Lua state. A failed ASSERT leaves only this helper, and the calling test
        // carries on.
        ASSERT_TRUE(RunOptionScripts(session->m_luaBridge));
        session->LoadOptionFile();
    }
    // A missing file and an empty one both give an empty string; a test that must tell them apart
    // asks FileExists.
    std::string Saved() const {
        auto text = platform::ReadTextFile(dir / "SaveData/OptionInfo.lua");
        return text ? *text : std::string();
    }

    // The members are public because the case lambdas reach them through an OptionFileTest
    // reference, which protected access from a derived test class would not allow.
    TempDir dir;
    std::string m_old;
    FakeGameModeData gameMode;
    FakeHolders holders;
    NoAudio audio;
    NoSoundFiles soundFiles;
    // Members are built in the order they are declared, and this one is built from audio and
    // soundFiles, so it must stay below them.
    CSoundMgr sound{audio, soundFiles};
    std::unique_ptr<CSession> session;
};

TEST_F(OptionFileTest, WhatIsSavedComesBackInAFreshSession) {
    // Only the window's place is saved, so the skin and camera checked after the start come from
    // the defaults.
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", "OptionInfoList[\"Window_XPos\"] = 120\r\n"
                                                     "OptionInfoList[\"Window_YPos\"] = 80\r\n"));
    Start();
    EXPECT_EQ(holders.skin, "<Basic Skin>");
    EXPECT_EQ(holders.camera.outdoorDistance, 300.0f);

    // The player changes things; the program ends.
    holders.camera = {-60.0f, 350.0f, -40.0f, 250.0f};
    // The saved file is run as Lua. The quote, the closing brackets and the call must therefore
    // come back as plain text and neither end the string nor run.
    holders.skin = "a\"]]..os.exit()";
    holders.chatMode = false;
    sound.SetMusicVolume(40);
    sound.SetSoundVolume(70);
    session->m_isShowWhisperWnd = 0;
    session->m_bLockMouse = 1;
    session->m_channelCopId = 1;
    session->m_bWarningPriceCheck = 0;  // the warning is on
    g_spriteMode = 1;
    // None of the 30 option keys carries these switches, so their return after the second start
    // depends on what is saved outside the option lines.
    gameMode.values = {{"/bgm", 0}, {"/effect", 0}, {"/sound", 0}};
    session->SaveOptionFile();

    // The head, then the 30 lines in their order.
    const std::string text = Saved();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" test.
    ASSERT_EQ(text.rfind("CmdOnOff = {}\r\n", 0), 0u) << text;
    std::vector<std::string> lines;
    // Cuts out each piece from its key to the line end; the + 2 keeps the "\r\n" in the piece, so
    // the checks below cover it too.
    for (size_t at = text.find("OptionInfoList["); at != std::string::npos; at = text.find("OptionInfoList[", at + 1))
        lines.push_back(text.substr(at, text.find("\r\n", at) + 2 - at));
    // This has to stop the test on failure, as the loop and the checks after it index the lines
    // without looking at the size.
    ASSERT_EQ(lines.size(), size_t(kOptionLineCount));
    for (int i = 0; i < kOptionLineCount; ++i)
        EXPECT_EQ(lines[i].rfind("OptionInfoList[\"" + std::string(kKeys[i]) + "\"] = ", 0), 0u) << lines[i];
    // Floats are written with six decimals, switches as 0 or 1.
    EXPECT_EQ(lines[6], "OptionInfoList[\"Outdoor_ViewLatitude\"] = -60.000000\r\n");
    EXPECT_EQ(lines[16], "OptionInfoList[\"ChangeChatMode\"] = 0\r\n");

    // The next start: new holders, switches and volumes.
    holders = FakeHolders();
    // The switches and volumes get values other than the saved ones, so the numbers expected after
    // the start can come only from the file.
    gameMode.values = {{"/bgm", 1}, {"/effect", 1}, {"/sound", 1}};
    sound.SetMusicVolume(100);
    sound.SetSoundVolume(100);
    Start();
    EXPECT_EQ(holders.camera.outdoorLatitude, -60.0f);
    EXPECT_EQ(holders.camera.outdoorDistance, 350.0f);
    EXPECT_EQ(holders.camera.indoorLatitude, -40.0f);
    EXPECT_EQ(holders.camera.indoorDistance, 250.0f);
    EXPECT_EQ(holders.skin, "a\"]]..os.exit()");
    EXPECT_FALSE(holders.chatMode);
    EXPECT_EQ(sound.MusicVolume(), 40);
    // There is one saved line for music and one for effects: the first also sets the stream
    // volume, the second also the 3D sound volume.
    EXPECT_EQ(sound.GetStreamVolume(), 40);
    EXPECT_EQ(sound.SoundVolume(), 70);
    EXPECT_EQ(sound.Sound3dVolume(), 70);
    EXPECT_EQ(session->m_isShowWhisperWnd, 0);
    EXPECT_EQ(session->m_bLockMouse, 1);
    EXPECT_EQ(session->m_channelCopId, 1);
    EXPECT_EQ(session->m_bWarningPriceCheck, 0);
    EXPECT_EQ(g_spriteMode, 1);
    // The fallback -7 is no saved value, so it would show up if the key were lost.
    EXPECT_EQ(session->GetOptionValue("Window_XPos", -7), 120);  // no window: the saved place again
    EXPECT_EQ(session->GetOptionValue("Window_YPos", -7), 80);
    EXPECT_EQ(gameMode.values, (std::map<std::string, int>{{"/bgm", 0}, {"/effect", 0}, {"/sound", 0}}));
}

TEST_F(OptionFileTest, TheSampleWorldOpensAt1024x768UnlessTheOptionsNameASize) {
    const struct {
        const char* what;
        const char* saved;  // nullptr: no saved file
        int width, height;
    } cases[] = {
        {"no saved file", nullptr, 1024, 768},
        {"a saved file without a size", "OptionInfoList[\"Window_XPos\"] = 120\r\n", 1024, 768},
        {"640 x 480 named", "OptionInfoList[\"WIDTH\"] = 640\r\nOptionInfoList[\"HEIGHT\"] = 480\r\n", 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case has saved a file in the same folder; without the removal, the case
        // with no saved file would read it.
        platform::RemoveFile(dir / "SaveData/OptionInfo.lua");
        if (c.saved) {
            ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", c.saved));
        }
        Start();
        EXPECT_EQ(g_windowWidth, c.width);
        EXPECT_EQ(g_windowHeight, c.height);
        // Saved, the size is named from then on.
        session->SaveOptionFile();
        // The second start reads the file just written. A size taken by default and one named as
        // 640 x 480 must both survive being saved.
        Start();
        EXPECT_EQ(g_windowWidth, c.width);
        EXPECT_EQ(g_windowHeight, c.height);
    }
}

TEST_F(OptionFileTest, ATooLongSkinNameSavesNoSkin) {
    Start();
    // 180 characters do not fit in one option line. The save still goes through, with the basic
    // skin's name in place of the long one.
    holders.skin = std::string(180, 's');
    session->SaveOptionFile();
    EXPECT_NE(Saved().find("OptionInfoList[\"SkinName\"] = \"<Basic Skin>\"\r\n"), std::string::npos);
    // A tab, a backslash and a control byte, by contrast, fit after escaping and must return byte
    // for byte.
    holders.skin = std::string("tab\there\\\x01");
    session->SaveOptionFile();
    Start();
    EXPECT_EQ(holders.skin, std::string("tab\there\\\x01"));
}

TEST_F(OptionFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string old = "CmdOnOff = {}\r\nOptionInfoList[\"WIDTH\"] = 800\r\n";
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", old));
    Start();
    // Shows that the old file was really read, so the unchanged text at the end is not that of a
    // file the session never used.
    EXPECT_EQ(g_displayWidth, 800);
    // Lets another user pass through the temporary folder, so that the save is stopped at SaveData
    // and not on the way there.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    // Without write permission a folder accepts no new, renamed or removed entries. Its owner
    // could still write into a file already there, so a save that overwrote the old file in place
    // would be noticed.
    ASSERT_EQ(::chmod((dir / "SaveData").c_str(), 0555), 0);
    // Permissions do not hold the superuser back: save as nobody.
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::seteuid(65534), 0);
    session->SaveOptionFile();
    // Back to the superuser before the folder's mode is restored, since the other user does not
    // own the folder and could not change it.
    if (root) ASSERT_EQ(::seteuid(0), 0);
    ::chmod((dir / "SaveData").c_str(), 0755);
    EXPECT_EQ(Saved(), old);
}

TEST_F(OptionFileTest, WithoutTheScriptsHeadNothingIsSaved) {
    Start();
    // The head comes from the Lua state. With that closed, no file at all may appear, not even one
    // with just the option lines.
    session->m_luaBridge.Close();
    session->SaveOptionFile();
    EXPECT_FALSE(platform::FileExists(dir / "SaveData/OptionInfo.lua"));
}

// One saved line each, loaded by a fresh session.
TEST_F(OptionFileTest, LoadingTakesDefaultsAndClamps) {
    // Each line is the whole saved file of its case, and an empty one shows the plain defaults.
    // For the music volume, the outdoor distance and the skin, -1 means "not set" and gives 100,
    // 300 and "<Basic Skin>". Other values are pulled to the nearest bound: latitude -70 becomes
    // -65, music volume 500 becomes 127. The Lua numbers 0/0, -1/0 and 1e300 do not fit a finite
    // float and end as -45, 300 and 300.
    struct Case {
        const char* line;
        // Looks at the state after the load. The price warning is stored the other way round: a
        // saved 1 gives a member of 0, and no line gives 1. Sprite mode 1 halves only the height
        // and mode 0 both sides; texture mode 0 divides by 4, and 7 is cut to 2, which divides by
        // 1.
        std::function<bool(OptionFileTest&)> holds;
    } cases[] = {
        {"OptionInfoList[\"Bgm_Volume\"] = -1", [](OptionFileTest& t) { return t.sound.MusicVolume() == 100; }},
        {"OptionInfoList[\"Outdoor_ViewDistance\"] = -1.0",
         [](OptionFileTest& t) { return t.holders.camera.outdoorDistance == 300.0f; }},
        {"OptionInfoList[\"SkinName\"] = \"-1\"", [](OptionFileTest& t) { return t.holders.skin == "<Basic Skin>"; }},
        {"OptionInfoList[\"Outdoor_ViewLatitude\"] = -70.0",
         [](OptionFileTest& t) { return t.holders.camera.outdoorLatitude == -65.0f; }},
        {"OptionInfoList[\"Outdoor_ViewLatitude\"] = -30.5",
         [](OptionFileTest& t) { return t.holders.camera.outdoorLatitude == -30.5f; }},
        {"OptionInfoList[\"Indoor_ViewDistance\"] = 500.0",
         [](OptionFileTest& t) { return t.holders.camera.indoorDistance == 300.0f; }},
        {"OptionInfoList[\"Indoor_ViewLatitude\"] = 0/0",
         [](OptionFileTest& t) { return t.holders.camera.indoorLatitude == -45.0f; }},
        {"OptionInfoList[\"Outdoor_ViewDistance\"] = -1/0",
         [](OptionFileTest& t) { return t.holders.camera.outdoorDistance == 300.0f; }},
        {"OptionInfoList[\"Outdoor_ViewDistance\"] = 1e300",
         [](OptionFileTest& t) { return t.holders.camera.outdoorDistance == 300.0f; }},
        {"OptionInfoList[\"bWarningPriceCheck\"] = 1",
         [](OptionFileTest& t) { return t.session->m_bWarningPriceCheck == 0; }},
        {"", [](OptionFileTest& t) { return t.session->m_bWarningPriceCheck == 1; }},
        {"OptionInfoList[\"LockMouse\"] = 5", [](OptionFileTest& t) { return t.session->m_bLockMouse == 1; }},
        {"OptionInfoList[\"ISFULLSCREENMODE\"] = 1 OptionInfoList[\"WIDTH\"] = 1024 OptionInfoList[\"HEIGHT\"] = 768",
         [](OptionFileTest&) {
             // In full screen the size goes to the display and the window keeps the 640 x 480 set
             // by TearDown. Lua needs no separator between the three assignments on the one line.
             return g_displayWidth == 1024 && g_displayHeight == 768 && g_windowWidth == 640 && g_windowHeight == 480;
         }},
        {"OptionInfoList[\"WIDTH\"] = 1024 OptionInfoList[\"HEIGHT\"] = 768",
         [](OptionFileTest&) { return g_windowWidth == 1024 && g_windowHeight == 768; }},
        {"OptionInfoList[\"SPRITEMODE\"] = 1", [](OptionFileTest&) { return !g_spriteHalfWidth && g_spriteHalfHeight; }},
        {"OptionInfoList[\"SPRITEMODE\"] = 0", [](OptionFileTest&) { return g_spriteHalfWidth && g_spriteHalfHeight; }},
        {"OptionInfoList[\"TEXTUREMODE\"] = 7", [](OptionFileTest&) { return g_textureDivisor == 1; }},
        {"OptionInfoList[\"TEXTUREMODE\"] = 0", [](OptionFileTest&) { return g_textureDivisor == 4; }},
        {"OptionInfoList[\"ChangeChatMode\"] = 0", [](OptionFileTest& t) { return !t.holders.chatMode; }},
        {"", [](OptionFileTest& t) { return t.holders.chatMode && t.holders.skin == "<Basic Skin>"; }},
        // Values out of their ranges: volumes 0..127, detail levels 0..2, flags 0 or 1.
        {"OptionInfoList[\"Bgm_Volume\"] = 500", [](OptionFileTest& t) { return t.sound.MusicVolume() == 127; }},
        {"OptionInfoList[\"Effect_Volume\"] = -40",
         [](OptionFileTest& t) { return t.sound.SoundVolume() == 0 && t.sound.Sound3dVolume() == 0; }},
        {"OptionInfoList[\"SPRITEMODE\"] = 9", [](OptionFileTest&) { return g_spriteMode == 2; }},
        {"OptionInfoList[\"SPRITEMODE\"] = -5", [](OptionFileTest&) { return g_spriteMode == 0; }},
        {"OptionInfoList[\"TEXTUREMODE\"] = 7", [](OptionFileTest&) { return g_textureMode == 2; }},
        {"OptionInfoList[\"Trilinear\"] = 5", [](OptionFileTest&) { return g_trilinearFilter == 1; }},
    };
    for (const Case& c : cases) {
        // Run by hand so that each case starts with the globals reset and no session. Gtest's own
        // SetUp before the loop and TearDown after it keep the calls paired. The fixture object
        // stays the same, so the folder, holders and sound manager carry over from case to case.
        TearDown();
        SetUp();
        ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", std::string(c.line) + "\r\n"));
        Start();
        EXPECT_TRUE(c.holds(*this)) << c.line;
    }
}

// Without a sound manager the volumes read are written back: clamped too.
TEST_F(OptionFileTest, VolumesOutOfRangeAreSavedInRangeWithoutASoundManager) {
    // Cleared after SetUp has set it and before Start, so that both the load and the save run
    // without a manager.
    g_soundMgr = nullptr;
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua", "OptionInfoList[\"Bgm_Volume\"] = 500\r\n"
                                                     "OptionInfoList[\"Effect_Volume\"] = -9\r\n"));
    Start();
    session->SaveOptionFile();
    const std::string text = Saved();
    EXPECT_NE(text.find("OptionInfoList[\"Bgm_Volume\"] = 127\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("OptionInfoList[\"Effect_Volume\"] = 0\r\n"), std::string::npos) << text;
}

TEST(OptionLines, FormatsAndBounds) {
    EXPECT_EQ(OptionIntLine("WIDTH", -5), "OptionInfoList[\"WIDTH\"] = -5\r\n");
    EXPECT_EQ(OptionFloatLine("Outdoor_ViewLatitude", -45.0f), "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000\r\n");
    // The newline becomes a backslash and 010, which Lua reads as decimal 10. With all three
    // digits written, a digit that follows in the text cannot be taken into the escape.
    EXPECT_EQ(OptionTextLine("SkinName", "a\"b\\c\n"), "OptionInfoList[\"SkinName\"] = \"a\\\"b\\\\c\\010\"\r\n");
    // A text too long for one line gives an empty string and not a shortened line, which would
    // lack its closing quote and line end.
    EXPECT_EQ(OptionTextLine("SkinName", std::string(200, 'x')), "");
}

} // namespace
