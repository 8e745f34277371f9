// Picture paths through skin, language folder, default file and UI folder.
#include "ui/skin/ui_path.h"

#include <gtest/gtest.h>

#include <string>

#include "../text/text_test_util.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/skin/skin_mgr.h"

using texttest::Encode;

namespace {

class ResolveUIPathTest : public ::testing::Test {
protected:
    // "유저인터페이스\" + name, in the client code page.
    static std::string UIPath(const char* name) { return Encode("CP949", "유저인터페이스\\") + name; }

    void SetUp() override { texttest::RegisterBitmapResources(); }
    void TearDown() override {
        g_serviceType = 0;
        g_language = nullptr;
        GetSkinMgr().Clear();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        GetFileMgr().Clear();
    }

    texttest::TempDataFolder m_data;
    CLanguage m_lang{0x0409, 0x0409};
};

TEST_F(ResolveUIPathTest, LanguageFolderDefaultFileAndUIFolderInTurn) {
    g_language = &m_lang;
    g_serviceType = 1;
    const std::string path = UIPath("sysbox_lu.bmp");

    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);  // nothing exists: unchanged
    m_data.Write("texture/UI/sysbox_lu.bmp", "BM");
    EXPECT_STREQ(ResolveUIPath(path.c_str()), "UI\\sysbox_lu.bmp");
    m_data.Write("texture/유저인터페이스/sysbox_lu.bmp", "BM");
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);
    m_data.Write("texture/english/유저인터페이스/sysbox_lu.bmp", "BM");
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), "english\\" + path);

    // The default service takes the path as it is.
    g_serviceType = 0;
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);
    EXPECT_STREQ(ResolveUIPath(""), "");
    // A path shorter than the UI folder leaves an empty remainder.
    g_serviceType = 1;
    EXPECT_STREQ(ResolveUIPath("short.bmp"), "short.bmp");
}

TEST_F(ResolveUIPathTest, SkinsOnlyInTheGameMode) {
    g_language = &m_lang;
    g_serviceType = 0;
    const std::string path = UIPath("btn_ok.bmp");
    // The skin lives in the working folder, beside "data", where the skin
    // manager's folder names lead the resource manager.
    m_data.WriteInBase("skin/blue/btn_ok.bmp", "BM");
    m_data.Write("texture/skin/blue/btn_no.bmp", "BM");  // below the data folder: not the skin's
    GetSkinMgr().AddSkin("<Basic Skin>", "..\\..\\skin\\basic\\");
    GetSkinMgr().AddSkin("blue", "..\\..\\skin\\blue\\", true);
    GetSkinMgr().SelectSkin(1);

    // During log-in and character selection skins are never used.
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);
    EXPECT_FALSE(GetSkinMgr().GetSkins()[1].unpacked);

    CMode gameMode;
    g_modeMgr.m_curMode = &gameMode;
    g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    EXPECT_STREQ(ResolveUIPath(path.c_str()), "..\\..\\skin\\blue\\btn_ok.bmp");
    EXPECT_NE(GetResMgr()->Get(ResolveUIPath(path.c_str())), nullptr);
    EXPECT_TRUE(GetSkinMgr().GetSkins()[1].unpacked);  // the packed skin was unpacked first

    // A picture the skin lacks falls back to the usual rule.
    const std::string other = UIPath("btn_no.bmp");
    EXPECT_EQ(std::string(ResolveUIPath(other.c_str())), other);
    // No skin selected.
    GetSkinMgr().SelectSkin(-1);
    EXPECT_EQ(std::string(ResolveUIPath(path.c_str())), path);
}

} // namespace
