#include "client_info_fixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(ClientInfoTest, DefaultLoadingScreensAreTheNumberedPicturesThatExist)
{
    // Korea has 7 by default: 00..06; only the ones present count.
    for (int n : {0, 3, 6, 7, 8}) WriteLoadingPicture(n);
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingScreens, (Strings{LoadingName(0), LoadingName(3), LoadingName(6)}));
}

TEST_F(ClientInfoTest, DefaultLoadingScreenCountsByService)
{
    const std::pair<const char*, int> services[] = {
        {"america", 12}, {"china", 4}, {"thai", 8}, {"indonesia", 9}, {"philippine", 6}, {"japan", 1}, {"uae", 1},
    };
    for (int n = 0; n < 14; ++n) WriteLoadingPicture(n);
    for (const auto& [service, count] : services) {
        SCOPED_TRACE(service);
        ResetAll();
        WriteData("clientinfo.xml", std::string("<clientinfo><servicetype>") + service +
                                        "</servicetype><servertype>primary</servertype></clientinfo>");
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(g_loadingScreens.size(), size_t(count));
        EXPECT_EQ(g_loadingScreens.back(), LoadingName(count - 1));
    }
}

TEST_F(ClientInfoTest, EtcInfoLoadingScreenCount)
{
    WriteLoadingPicture(0);
    WriteLoadingPicture(2);
    WriteLoadingPicture(3);
    WriteData("etcinfo.txt", "// extras of this client\r\nloadingscreen#3#\r\n");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingScreens, (Strings{LoadingName(0), LoadingName(2)}));
}

TEST_F(ClientInfoTest, EtcInfoReplacesThePicturesOfTheFile)
{
    WriteLoadingPicture(0);
    WriteData("clientinfo.xml", "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
                                "<loading><image>mine.jpg</image></loading></clientinfo>");
    // A table without a "loadingscreen" line: the pictures of the file are
    // dropped and the service's default count is used.
    WriteData("etcinfo.txt", "event#0#\r\n");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingScreens, Strings{LoadingName(0)});
}

TEST_F(ClientInfoTest, EtcInfoZeroOrBadCountsTakeTheDefault)
{
    for (int n = 0; n < 8; ++n) WriteLoadingPicture(n);
    for (const char* table : {"loadingscreen#0#\r\n", "loadingscreen#-4#\r\n", "loadingscreen#many#\r\n",
                              "loadingscreen#\r\n"}) {
        SCOPED_TRACE(table);
        ResetAll();
        WriteData("etcinfo.txt", table);
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(g_loadingScreens.size(), 7u);
    }
}

TEST_F(ClientInfoTest, EtcInfoEventOpensTheEventArchive)
{
    struct Case {
        const char* table;
        size_t archives;
    };
    const Case cases[] = {
        {"event#1#\r\n", 1},
        {"event#0#\r\n", 0},
        {"event#\r\n", 0},
        {"// event#1#\r\n", 0},
        {"event#2#event#1#\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ResetAll();
        WriteData("etcinfo.txt", c.table);
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(GetFileMgr().GetPakCount(), c.archives);
    }
}

TEST_F(ClientInfoTest, EtcInfoWeatherIsLowerCasedAndBothTokensSkipped)
{
    // 0xB0 0x41 is one double-byte character whose second byte is an 'A'.
    WriteData("etcinfo.txt",
              "weather#Harbourtown.RSW#SNOW#\r\n"
              "weather#\xb0\x41Map.rsw#Sakura#\r\n"
              "weather#weather#event#\r\n"
              "weather#lonely#\r\n");
    LoadClientInfo("clientinfo.xml");
    const std::vector<WEATHER_ENTRY>& list = g_weatherMgr.GetWeatherList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].mapName, "harbourtown.rsw");
    EXPECT_EQ(list[0].kind, "snow");
    EXPECT_EQ(list[1].mapName, "\xb0\x41map.rsw");
    EXPECT_EQ(list[1].kind, "sakura");
    // The two tokens behind "weather" are never read as keywords themselves.
    EXPECT_EQ(list[2].mapName, "weather");
    EXPECT_EQ(list[2].kind, "event");
    EXPECT_EQ(GetFileMgr().GetPakCount(), 0u);
}

TEST_F(ClientInfoTest, EtcInfoTokensMixedOnOneLine)
{
    WriteLoadingPicture(1);
    WriteData("etcinfo.txt", "junk#loadingscreen#2#weather#a#b#event#1#\r\n");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_loadingScreens, Strings{LoadingName(1)});
    EXPECT_EQ(g_weatherMgr.GetWeatherList().size(), 1u);
    EXPECT_EQ(GetFileMgr().GetPakCount(), 1u);
}

} // namespace
