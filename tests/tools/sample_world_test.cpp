// The sample world is written by the tool and read back the way the client
// reads it: from inside the world folder, through the file layer with the
// world's archive added. Writing again never replaces a file that is there.
#include "bitmaps/control_pictures.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/neighbours.h"
#include "files/file_mgr.h"
#include "files/formats/bitmap_res.h"
#include "files/temp_dir.h"
#include "platform/core/fs.h"
#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "app/clientinfo/client_info.h"
#include "shell/command_line.h"
#include "shell/neighbour_slot.h"
#include "text/language_globals.h"
#include "text/select_language.h"
#include "ui/skin/skin_mgr.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

class SampleWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }

    // Runs the tool on the world folder; its standard output (and, with
    // `errors`, its error output after it).
    std::string WriteWorld(bool errors = false) {
        const char* tool = std::getenv("QV_SAMPLE_WORLD");
        EXPECT_TRUE(tool);
        if (!tool) return {};
        const std::string command = std::string("'") + tool + "' '" + m_world + "'" + (errors ? " 2>&1" : "");
        std::FILE* pipe = popen(command.c_str(), "r");
        EXPECT_TRUE(pipe);
        if (!pipe) return {};
        std::string out;
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << out;
        return out;
    }
    std::string Read(const std::string& relative) {
        return platform::ReadTextFile(m_world + "/" + relative).value_or("<missing>");
    }
    // A file of the world's archive, read through the file layer as the
    // client reads it.
    std::string FromArchive(const std::string& name) {
        CFileMgr mgr;
        mgr.SetBaseFolder(m_world);
        if (!mgr.AddPak("data.lmf")) return "<no archive>";
        uint32_t size = 0;
        auto block = mgr.GetData(name.c_str(), &size, false);
        return block ? std::string(reinterpret_cast<const char*>(block.get()), size) : "<missing>";
    }
    void Write(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(m_dir.Write("world/" + relative, text));
    }

    TempDir m_dir;
    const std::string m_world = m_dir / "world";
};

TEST_F(SampleWorldTest, WritesAnArchiveTheClientReads) {
    WriteWorld();
    EXPECT_TRUE(platform::FileExists(m_world + "/System/iteminfo.lub"));

    EXPECT_EQ(FromArchive("data\\itemSlotTable.txt"), "7101#2#\r\n");
}

// The ward the local world's monster gives the user names its icon in its
// icon group, and the icon is in the archive.
TEST_F(SampleWorldTest, TheWardStatusHasAnIconOfItsOwn) {
    WriteWorld();
    const std::string script = FromArchive("data\\LuaFiles514\\Lua Files\\StateIcon\\StateIconImgInfo.lub");
    CLuaBridge lua;
    lua.Open();
    ASSERT_EQ(luaL_loadbuffer(lua.GetState(), script.data(), script.size(), "icons"), 0);
    ASSERT_EQ(lua_pcall(lua.GetState(), 0, 0, 0), 0);
    const struct {
        int status, group;
        std::string name;
    } cases[] = {{19, 4, "effect\\ward_sigil.tga"}, {19, 0, ""}, {20, 4, ""}};
    for (const auto& c : cases) {
        std::string name = "<unset>";
        ASSERT_TRUE(lua.CallByName("GetEFSTImgFileName", "dd>s", c.status, c.group, &name));
        EXPECT_EQ(name, c.name) << c.status << "/" << c.group;
    }
    EXPECT_GT(FromArchive("data\\texture\\effect\\ward_sigil.tga").size(), 16u * 16u * 4u);  // 32-bit pixels
}

// The effects of the local world's fight find what they draw with, by the
// names the client's tables give them (the archive's names are matched
// without regard to case), and so does the second map.
TEST_F(SampleWorldTest, TheFightAndTheSecondMapFindWhatTheyDraw) {
    WriteWorld();
    for (const char* name : {"data\\texture\\effect\\StoneCurse.str", "data\\texture\\effect\\Lightning.str",
                             "data\\texture\\effect\\ThunderStorm.str", "data\\texture\\effect\\JobLvUP.str",
                             "data\\texture\\effect\\ring_yellow.tga", "data\\texture\\effect\\ring_blue.tga",
                             // the pulse rings and the green cast circle
                             "data\\texture\\effect\\ring_red.tga", "data\\texture\\effect\\Magic_Green.tga",
                             "data\\texture\\effect\\lens1.tga", "data\\texture\\effect\\lens2.tga",
                             "data\\texture\\effect\\white02.bmp",
                             "data\\texture\\effect\\elec1.tga",  // the bolt bursts' electric streak
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\particle1.spr",  // the effect sprites' folder
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\particle1.act",
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\msg.spr",  // the word of a miss
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\msg.act",
                             // the emotions' bubbles
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\emotion.spr",
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\emotion.act",
                             // the second map's overview
                             "data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\map\\tarnwick02.bmp"}) {
        const std::string bytes = FromArchive(name);
        EXPECT_NE(bytes, "<missing>") << name;
        EXPECT_GT(bytes.size(), 16u) << name;
    }
}

// The keeper's firework, the toad's sleep icon and its ring of nirpos (and
// the plain trap) find their sprites, picture and wave under the names the
// effects ask for: the sprites in the effects' and the monsters' folders.
TEST_F(SampleWorldTest, TheSkillSpritesAndSummonsFindWhatTheyDraw) {
    WriteWorld();
    const std::string fx = "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\";
    const std::string monsters = "data\\sprite\\\xb8\xf3\xbd\xba\xc5\xcd\\";
    const std::string firework = fx + "\xc6\xf8\xc1\xd7_\xbb\xfd\xc0\xcf", trap = fx + "\xb1\xe2\xba\xbb\xc6\xae\xb7\xa6";
    for (const std::string& name : {firework + ".spr", firework + ".act", trap + ".spr", trap + ".act",
                                    monsters + "nirpo.spr", monsters + "nirpo.act",
                                    std::string("data\\texture\\effect\\zz.bmp"),
                                    std::string("data\\wav\\effect\\itempokjuk.wav")}) {
        const std::string bytes = FromArchive(name);
        EXPECT_NE(bytes, "<missing>") << name;
        EXPECT_GT(bytes.size(), 16u) << name;
    }
}

// The explosions the conjurer shows find their blast (its name in the
// client's code page) and fire ring under the names the effects ask for,
// with 32-bit pixels.
TEST_F(SampleWorldTest, TheExplosionsFindTheirBlastAndFireRing) {
    WriteWorld();
    for (const char* name : {"data\\texture\\effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga",
                             "data\\texture\\effect\\FireRing.tga"}) {
        const std::string bytes = FromArchive(name);
        EXPECT_NE(bytes, "<missing>") << name;
        EXPECT_GT(bytes.size(), 32u * 32u * 4u) << name;
    }
}

// The conjurer's lights, portals, pond and flashes find their textures and
// sprites by the names their effects give them.
TEST_F(SampleWorldTest, TheConjurersLightsPondAndFlashesFindWhatTheyDraw) {
    WriteWorld();
    const std::string effect = "data\\texture\\effect\\";
    const std::string sprite = "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\";
    std::vector<std::string> names = {
        effect + "thunder_pang.bmp", effect + "thunder_center.bmp", effect + "thunder_plazma_blast_a.bmp",
        effect + "thunder_plazma_blast_b.bmp", effect + "pokjuk_d.bmp", effect + "twirl_soft.bmp",
        effect + "pond_water.bmp", effect + "alpha_center.tga", effect + "ac_center2.tga", effect + "alpha_down.tga",
        sprite + "Sight.spr", sprite + "Sight.act", sprite + "particle2.spr", sprite + "particle2.act"};
    for (char frame = 'a'; frame <= 'f'; ++frame) names.push_back(effect + "thunder_ball_" + frame + ".bmp");
    for (char frame = 'a'; frame <= 'c'; ++frame) names.push_back(effect + "water_out_" + frame + ".bmp");
    for (const std::string& name : names) {
        const std::string bytes = FromArchive(name);
        EXPECT_NE(bytes, "<missing>") << name;
        EXPECT_GT(bytes.size(), 16u) << name;
    }
}

// The conjurer's ice wall, stone spikes and snowfall find their pictures
// and the snowflake sprite under the names the effects ask for.
TEST_F(SampleWorldTest, TheIceStoneAndSnowOfTheConjurerAreThere) {
    WriteWorld();
    for (const char* name : {"data\\texture\\effect\\ice.tga", "data\\texture\\effect\\stone.bmp"}) {
        const std::string bytes = FromArchive(name);
        CBitmapRes picture;
        ASSERT_TRUE(picture.LoadFromBuffer(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false))
            << name;
        EXPECT_EQ(picture.m_width, 32) << name;
        EXPECT_EQ(picture.m_height, 32) << name;
    }
    for (const char* name : {"data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\ef_snow.spr",
                             "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\ef_snow.act"})
        EXPECT_GT(FromArchive(name).size(), 16u) << name;
}

// The pillars, signs, stacked rings and motes find their pictures and
// sprites under the names the effects ask for, the pictures ones the
// client decodes.
TEST_F(SampleWorldTest, ThePillarsSignsAndMotesFindWhatTheyDraw) {
    WriteWorld();
    for (const char* name : {"data\\texture\\effect\\fashasha.tga", "data\\texture\\effect\\party.tga",
                             "data\\texture\\effect\\curse.bmp", "data\\texture\\effect\\fire_ivy.bmp",
                             "data\\texture\\effect\\magic_red.tga"}) {
        const std::string bytes = FromArchive(name);
        CBitmapRes picture;
        ASSERT_TRUE(picture.LoadFromBuffer(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false))
            << name;
        EXPECT_EQ(picture.m_width, 32) << name;
    }
    const std::string sprite = "data\\sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\";
    for (const std::string base : {"particle3", "DarkBreath", "\xb1\xbc\xb6\xd2\xbf\xac\xb1\xe2"})
        for (const char* ext : {".spr", ".act"}) EXPECT_GT(FromArchive(sprite + base + ext).size(), 16u) << base << ext;
}

TEST_F(SampleWorldTest, LogosArePicturesTheClientDecodes) {
    WriteWorld();
    CFileMgr mgr;
    mgr.SetBaseFolder(m_world);
    ASSERT_TRUE(mgr.AddPak("data.lmf"));
    const struct {
        const char* name;
        int width, height;
    } logos[] = {{"data\\texture\\scr_logo.bmp", 96, 24}, {"data\\texture\\qvn_logo.bmp", 160, 100},
                 // the interface's colour chips, in the client code page's folder name
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\colorchip.bmp", 64, 64},
                 // a title bar piece, a system button and a menu bar icon
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\titlebar_mid.bmp", 12, 17},
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\sys_close_on.bmp", 11, 11},
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\QO_menu_icon\\status_3.bmp", 24, 24},
                 // the chat window's input bar, its whisper list button and a title strip button
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\dialog_bg.bmp", 600, 24},
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\dialog_btn2.bmp", 11, 16},
                 {"data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\basic_interface\\stickoff_b.bmp", 9, 9}};
    for (const auto& logo : logos) {
        uint32_t size = 0;
        auto block = mgr.GetData(logo.name, &size, false);
        ASSERT_TRUE(block) << logo.name;
        CBitmapRes bitmap;
        ASSERT_TRUE(bitmap.LoadFromBuffer(logo.name, reinterpret_cast<const uint8_t*>(block.get()), size, false)) << logo.name;
        EXPECT_EQ(bitmap.m_width, logo.width) << logo.name;
        EXPECT_EQ(bitmap.m_height, logo.height) << logo.name;
    }
}

// The experience gauges of the basic information window draw their frame,
// background and bar in the colour chips (26, 2), (30, 2) and (2, 6): three
// colours, or the bar would not show against the background.
TEST_F(SampleWorldTest, TheExperienceGaugesColoursAreThreeColours) {
    WriteWorld();
    const std::string name = "data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\colorchip.bmp";
    const std::string bytes = FromArchive(name);
    CBitmapRes chip;
    ASSERT_TRUE(chip.LoadFromBuffer(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false));
    const uint32_t frame = chip.GetColor(26, 2), back = chip.GetColor(30, 2), bar = chip.GetColor(2, 6);
    EXPECT_NE(bar, back);
    EXPECT_NE(frame, back);
    EXPECT_NE(frame, bar);
    // The other boxes keep the one grey.
    EXPECT_EQ(chip.GetColor(2, 2), chip.GetColor(14, 6));
}

// Each interface picture comes from one writer: no name is made twice.
TEST(SampleWorldPictures, EveryInterfacePictureNameIsMadeOnce) {
    std::set<std::string> names;
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures())
        EXPECT_TRUE(names.insert(picture.name).second) << picture.name;
    for (const char* chat : {"basic_interface\\dialog_mid.bmp", "basic_interface\\dialog_btn0.bmp",
                             "basic_interface\\battle_option2.bmp", "basic_interface\\battle_option_a.bmp",
                             "basic_interface\\wnd_mini_a.bmp", "basic_interface\\stickoff_a.bmp"})
        EXPECT_EQ(names.count(chat), 1u) << chat;
}

// Besides the basic interface the world has a second skin, "Dusk", in the
// program's skin folder: the skin list finds it, and its pictures are the
// interface's at their sizes in other colours.
TEST_F(SampleWorldTest, ASecondSkinBesideTheBasicInterface) {
    WriteWorld();
    CSkinMgr skins;
    skins.ScanSkinFolder(m_world + "/skin");
    ASSERT_EQ(skins.GetSkins().size(), 1u);
    EXPECT_EQ(skins.GetSkinName(0), "Dusk");
    CFileMgr mgr;
    mgr.SetBaseFolder(m_world);
    ASSERT_TRUE(mgr.AddPak("data.lmf"));
    const std::string name = "basic_interface\\titlebar_mid.bmp";
    uint32_t size = 0;
    auto basic = mgr.GetData(("data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\" + name).c_str(),
                             &size, false);
    ASSERT_TRUE(basic);
    CBitmapRes basicPicture, skinPicture;
    ASSERT_TRUE(basicPicture.LoadFromBuffer(name.c_str(), reinterpret_cast<const uint8_t*>(basic.get()), size, false));
    const std::string skinned = platform::ReadTextFile(m_world + "/skin/Dusk/basic_interface/titlebar_mid.bmp").value_or("");
    ASSERT_TRUE(skinPicture.LoadFromBuffer(name.c_str(), reinterpret_cast<const uint8_t*>(skinned.data()), skinned.size(),
                                           false));
    EXPECT_EQ((std::vector<int>{skinPicture.m_width, skinPicture.m_height}),
              (std::vector<int>{basicPicture.m_width, basicPicture.m_height}));
    EXPECT_NE(skinPicture.m_pixels, basicPicture.m_pixels);
    skins.Clear();
}

// The client's view from inside a folder: its working folder, the file
// layer reading from there, the error boxes recorded; all undone at the end.
class RunningInside {
public:
    explicit RunningInside(const std::string& folder) : m_previous(platform::CurrentDirectory()) {
        m_entered = platform::SetCurrentDirectory(folder);
        platform::SetProcessBackend(&backend);
        Reset();
    }
    ~RunningInside() {
        Reset();
        platform::SetProcessBackend(nullptr);
        platform::SetCurrentDirectory(m_previous);
    }
    RunningInside(const RunningInside&) = delete;
    RunningInside& operator=(const RunningInside&) = delete;
    bool Entered() const { return m_entered; }

    platform::NullBackend backend;

private:
    static void Reset() {
        ResetClientInfo();
        DestroyLanguages();
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }
    std::string m_previous;
    bool m_entered = false;
};

// Start-up as the client runs it in the world folder: the archive, then the
// client information under the name the command line gives.
TEST_F(SampleWorldTest, TheClientReadsTheSampleServer) {
    WriteWorld();
    RunningInside client(m_world);
    ASSERT_TRUE(client.Entered());

    EXPECT_TRUE(GetFileMgr().AddPak("data.lmf"));
    LoadClientInfo(ClientInfoFileName(""));

    for (const auto& box : client.backend.messageBoxes) ADD_FAILURE() << box.text;
    EXPECT_EQ(g_serverAddress, "127.0.0.1");
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_EQ(g_clientVersion, 1);
    EXPECT_EQ(g_serverType, 2);  // "local": the log-in opens with the notice
    // The password goes only as a digest over the server's challenge key.
    EXPECT_TRUE(g_passwordEncrypt);
    EXPECT_FALSE(g_passwordEncrypt2);
    // The connection's langtype: a Western service, whose texts come from
    // the archive's message file rather than the Korean built-in table.
    EXPECT_EQ(g_serviceType, 1);
    EXPECT_EQ(g_codePage, 0);
    ASSERT_NE(GetClientInfoRoot(), nullptr);
    XMLElement* connection = GetClientInfoRoot()->FindChild("connection");
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(connection->FindChild("display"), nullptr);
    EXPECT_EQ(connection->FindChild("display")->GetText(), "Local test server");
}

// The scripts answer what the client asks of them in a fight, a chat line
// and a skill's reach: a blow's weapon kind, the emotions a line asks for
// (the chat's words for them, asked of the server), the skills' reach.
namespace {
struct MessageTexts final : IDataText {
    std::vector<std::string> texts;
    std::string MsgStr(int id) override { return id >= 0 && size_t(id) < texts.size() ? texts[size_t(id)] : ""; }
    int ServiceType() override { return 1; }
    unsigned CodePage() override { return 1252; }
};
struct ModeRequests final : IModeRequests {
    std::vector<int> emotions;
    void SendModeMessage(int msg, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (msg == 31) emotions.push_back(int(a));
    }
};
}  // namespace

TEST_F(SampleWorldTest, TheScriptsAnswerWhatTheClientAsks) {
    WriteWorld();
    MessageTexts texts;
    const std::string table = FromArchive("data\\msgStringTable.txt");
    for (size_t at = 0; at < table.size();) {
        const size_t end = table.find("#\r\n", at);
        if (end == std::string::npos) break;
        texts.texts.push_back(table.substr(at, end - at));
        at = end + 3;
    }
    ASSERT_GT(texts.texts.size(), 554u);
    ModeRequests requests;
    shell::Install<IDataText>(&texts);
    shell::Install<IModeRequests>(&requests);
    CLuaBridge lua;
    lua.Open();
    for (const char* name : {"DataInfo\\WeaponTable.lub", "Emotion\\EmotionList.lub", "SkillInfoz\\SkillInfoList.lub"}) {
        const std::string script = FromArchive(std::string("data\\LuaFiles514\\Lua Files\\") + name);
        ASSERT_EQ(luaL_loadbuffer(lua.GetState(), script.data(), script.size(), name), 0) << name;
        ASSERT_EQ(lua_pcall(lua.GetState(), 0, 0, 0), 0) << name;
    }
    // A weapon kind is its own real id; a value no table knows sounds as any blow.
    for (const auto& [value, real] : std::vector<std::pair<int, int>>{{0, 0}, {10, 10}, {30, 30}, {7102, -1}, {-1, -1}}) {
        int32_t got = -2;
        ASSERT_TRUE(lua.CallByName("GetRealWeaponId", "d>d", value, &got)) << value;
        EXPECT_EQ(got, real) << value;
    }
    // The first word of a chat line: the ten quick emotions' words ask for
    // their emotion (and the line is not said); other words are said.
    const struct {
        std::string word;
        int emotion;
    } words[] = {{texts.MsgStr(544), 0}, {texts.MsgStr(547), 3}, {texts.MsgStr(554), 9}, {"hello", -1}, {"", -1}};
    for (const auto& w : words) {
        int32_t got = -2;
        ASSERT_TRUE(lua.CallByName("ReqEmotionByMsgStr", "s>d", w.word.c_str(), &got)) << w.word;
        EXPECT_EQ(got, w.emotion) << w.word;
    }
    EXPECT_EQ(requests.emotions, (std::vector<int>{0, 3, 9}));
    int32_t action = -2;
    ASSERT_TRUE(lua.CallByName("GetEmotionAction", "d>d", 3, &action));
    EXPECT_EQ(action, 3);
    // The reach at the level used and at the level learned; none for a
    // skill of the told reach.
    const struct {
        int skill, level, learned, r1, r2;
    } reaches[] = {{40, 1, 1, 9, 9}, {14, 1, 10, 5, 9}, {14, 20, 0, 9, 5}, {1, 1, 1, 0, 0}};
    for (const auto& r : reaches) {
        int32_t r1 = -1, r2 = -1;
        ASSERT_TRUE(lua.CallByName("GetSkillAttackRange", "ddd>dd", r.skill, r.level, r.learned, &r1, &r2)) << r.skill;
        EXPECT_EQ(std::pair(r1, r2), std::pair(r.r1, r.r2)) << r.skill << " " << r.level;
    }
    shell::Install<IModeRequests>(nullptr);
    shell::Install<IDataText>(nullptr);
}

// Every button picture says what it does: its caption (in a smaller size
// where the buttons' size does not fit, no word left out) or its mark. The
// named ones, and every "btn_" picture the writers write.
TEST_F(SampleWorldTest, TheButtonsSayWhatTheyDo) {
    const std::string out = WriteWorld(true);
    EXPECT_EQ(out.find("does not fit"), std::string::npos) << out;
    CFileMgr mgr;
    mgr.SetBaseFolder(m_world);
    ASSERT_TRUE(mgr.AddPak("data.lmf"));
    const std::string folder = "data\\texture\\\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";
    std::vector<std::string> names = {
        "btn_next.bmp", "btn_close_a.bmp", "btn_buy.bmp", "btn_sell_b.bmp", "btn_exchange.bmp",
        "btn_exchange_dis.bmp", "btn_apply.bmp", "btn_reset.bmp", "btn_ok_dis.bmp",
        "QO_menu_icon\\equip_1.bmp", "QO_menu_icon\\navigation_2.bmp", "QO_menu_icon\\booking_3.bmp",
        "QO_menu_icon\\btn_hide1.bmp", "map\\map_plus0.bmp", "map\\map_minus1.bmp",
        "map\\map_info0.bmp", "map\\map_viewon0.bmp", "basic_interface\\battle_option.bmp",
        "basic_interface\\battle_option2.bmp", "basic_interface\\wnd_mini_a.bmp",
        "basic_interface\\stickoff.bmp", "basic_interface\\dialog_btn0.bmp",
        "basic_interface\\sys_base_off.bmp", "basic_interface\\sys_close_on.bmp",
        "basic_interface\\chatmode_on.bmp", "basic_interface\\lock_dragwnd.bmp",
        "basic_interface\\skill_up_a.bmp", "scroll0up.bmp", "checkbox_1.bmp",
        // The mail, auction, booking, messenger, storage and cash shop windows'.
        "basic_interface\\remail.bmp", "basic_interface\\close2.bmp", "basic_interface\\auction_view_a.bmp",
        "basic_interface\\auction_menu.bmp", "basic_interface\\auction_menu_1.bmp",
        "basic_interface\\direct_chat.bmp", "basic_interface\\mesbtn_09.bmp", "basic_interface\\mesbtn_010_b.bmp",
        "basic_interface\\\xc5\xf5\xbb\xe7\xc3\xbc-1.bmp", "basic_interface\\NC_NextPage.bmp",
        "basic_interface\\que_btn_b.bmp",
        // The titles over players' shops and chat rooms: their icons and pointer.
        "shop.bmp", "buyingshop.bmp", "chat_open.bmp", "chat_close.bmp", "sysbox_arr_l.bmp"};
    for (const bitmaps::ControlPicture& control : bitmaps::ControlPictures()) {
        const size_t slash = control.name.rfind('\\');
        if (control.name.compare(slash == std::string::npos ? 0 : slash + 1, 4, "btn_") == 0)
            names.push_back(control.name);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        uint32_t size = 0;
        auto block = mgr.GetData(folder + name, &size, false);
        ASSERT_TRUE(block);
        CBitmapRes picture;
        ASSERT_TRUE(picture.LoadFromBuffer(name.c_str(), reinterpret_cast<const uint8_t*>(block.get()), size, false));
        // Its own colour at a corner; the words or the mark in another.
        const uint32_t fill = picture.m_pixels.front();
        const auto drawn = std::count_if(picture.m_pixels.begin(), picture.m_pixels.end(), [&](uint32_t p) { return p != fill; });
        EXPECT_GE(drawn, 5) << "a plain picture";
        EXPECT_LT(drawn, long(picture.m_pixels.size()) * 2 / 3) << "the words cover it";
    }
}

// A damaged archive, which the client cannot read, is kept aside and
// written anew; the archive a run wrote before stays.
TEST_F(SampleWorldTest, ADamagedArchiveIsWrittenAnew) {
    WriteWorld();
    const std::string archive = Read("data.lmf");
    ASSERT_GT(archive.size(), 1000u);
    Write("data.lmf", archive.substr(0, archive.size() / 2));
    const std::string out = WriteWorld();
    EXPECT_NE(out.find("wrote " + m_world + "/data.lmf anew: it was damaged"), std::string::npos) << out;
    EXPECT_EQ(Read("data.lmf"), archive);
    EXPECT_EQ(Read("data.lmf.damaged"), archive.substr(0, archive.size() / 2));
    EXPECT_EQ(WriteWorld(), "");
}

TEST_F(SampleWorldTest, WritingAgainKeepsEveryFileThatIsThere) {
    const std::string first = WriteWorld();
    EXPECT_NE(first.find("wrote " + m_world + "/data/clientinfo.xml"), std::string::npos) << first;
    const std::string archive = Read("data.lmf");

    Write("data/clientinfo.xml", "<clientinfo>edited</clientinfo>");
    Write("System/iteminfo.lua", "-- edited");
    ASSERT_TRUE(platform::RemoveFile(m_world + "/data.lmf"));
    // Nothing to say about the edits: this build wrote them the sample before.
    EXPECT_EQ(WriteWorld(), "wrote " + m_world + "/data.lmf\n");
    EXPECT_EQ(Read("data/clientinfo.xml"), "<clientinfo>edited</clientinfo>");
    EXPECT_EQ(Read("System/iteminfo.lua"), "-- edited");
    EXPECT_EQ(Read("data.lmf"), archive);

    // A world written by other writers: the edited files are kept and named once.
    Write(".sample-world-stamp", "0123456789abcdef\n");
    const std::string after = WriteWorld();
    EXPECT_NE(after.find("kept " + m_world + "/data/clientinfo.xml"), std::string::npos) << after;
    EXPECT_NE(after.find("kept " + m_world + "/System/iteminfo.lua"), std::string::npos) << after;
    EXPECT_EQ(after.find("data.lmf"), std::string::npos) << after;
    EXPECT_EQ(Read("data/clientinfo.xml"), "<clientinfo>edited</clientinfo>");
    EXPECT_EQ(WriteWorld(), "");
}

}  // namespace
