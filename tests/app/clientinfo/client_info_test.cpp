/*
 * Loads client information from small XML texts and checks the globals it fills: service and
 * server type, server address, language, account lists, switches and program names. Most tests
 * write a file into the fixture's client folder, call LoadClientInfo and compare; some then apply
 * further entries with SelectConnection or SelectSubConnection, which work on top of the values
 * already there, so the order of calls matters. The globals outlive a test, so the fixture resets
 * them around each one and the tables that load or set them per row reset them between rows.
 * TakeMessages empties the record, so a check sees the boxes shown since the last call.
 */
#include "client_info_fixture.h"

#include "app/clientinfo/service_names.h"
#include "render/text/text_codec.h"

namespace {

using Strings = std::vector<std::string>;
using Aids = std::vector<uint32_t>;

TEST_F(ClientInfoTest, WithoutAFileTheDefaultServiceUsesTheBuiltInServer)
{
    // The data folder exists but is empty, so the values below are what the load supplies by
    // itself for service 0 and server type 0.
    LoadClientInfo("clientinfo.xml");

    EXPECT_EQ(TakeMessages(), Strings{}); // no root element: nothing is reported
    EXPECT_EQ(g_clientInfoDoc.FirstChild(), nullptr);
    EXPECT_EQ(g_serviceType, 0);
    EXPECT_EQ(g_serverType, 0);
    EXPECT_EQ(g_serverAddress, "login.quorvane.example");
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_EQ(g_clientVersion, 19);
    EXPECT_FALSE(g_registrationWeb.empty());
    EXPECT_EQ(g_adminAids.size(), 45u);
    EXPECT_EQ(g_yellowAids.size(), 48u);
    // Account lists come out in ascending order, the built-in ones here as well as those read from
    // a file.
    EXPECT_TRUE(std::is_sorted(g_adminAids.begin(), g_adminAids.end()));
    EXPECT_TRUE(IsAdminAid(g_adminAids.front()));

    // Korean: code page 949 and the base language object.
    EXPECT_EQ(g_codePage, 949);
    EXPECT_EQ(g_languageKind, 0);
    EXPECT_EQ(g_language, GetLanguageObject(0));

    EXPECT_EQ(g_nameBalloonExtraLines, 1);
    EXPECT_EQ(g_nameBalloonBold, 1);
    EXPECT_EQ(g_nameBalloonFontSize, 13);
    // The variant is not fixed by the test, so its upper limit is checked instead of a value.
    EXPECT_LE(g_backgroundVariant, 3);
    EXPECT_EQ(g_eulaFileName, "..\\licence.txt");
    EXPECT_EQ(g_productRegKey, "Software\\Lumetra Soft\\Quorvane");
    EXPECT_EQ(g_productName, "Quorvane");
    EXPECT_EQ(g_launcherName, "Quorvane.exe");
    EXPECT_EQ(g_updateName, "Mendtool.exe");
    EXPECT_EQ(g_loadingScreens, Strings{}); // no pictures on disk
}

TEST_F(ClientInfoTest, AConnectionGivesServerVersionLanguageAndAccountLists)
{
    // The first connection is applied by the load, the second has to be selected. The registration
    // address holds a bare '&', which strict XML would not allow, and the admin ids are out of
    // order on purpose.
    WriteData("clientinfo.xml",
              "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\n"
              "<clientinfo>\n"
              "  <servicetype>america</servicetype>\n"
              "  <servertype>primary</servertype>\n"
              "  <connection>\n"
              "    <address>10.0.0.7</address>\n"
              "    <port>6901</port>\n"
              "    <version>25</version>\n"
              "    <registrationweb>https://example.test/join?a=1&b=2</registrationweb>\n"
              "    <aid><admin>300</admin><admin>7</admin><admin>4000000000</admin></aid>\n"
              "  </connection>\n"
              "  <connection><address>10.0.0.8</address></connection>\n"
              "</clientinfo>\n");
    LoadClientInfo("clientinfo.xml");

    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(g_serviceType, 1);
    EXPECT_EQ(g_serverAddress, "10.0.0.7");
    EXPECT_EQ(g_serverPort, "6901");
    EXPECT_EQ(g_clientVersion, 25);
    EXPECT_EQ(g_registrationWeb, "https://example.test/join?a=1&b=2");
    // Ids are unsigned 32-bit numbers: 4000000000 would not fit a signed int. The file's order
    // 300, 7, 4000000000 has been sorted.
    EXPECT_EQ(g_adminAids, (Aids{7, 300, 4000000000u}));
    // Without a "yellow" list the yellow ids are the admin ids.
    EXPECT_EQ(g_yellowAids, g_adminAids);
    EXPECT_TRUE(IsYellowAid(300));
    EXPECT_FALSE(IsYellowAid(301));
    EXPECT_EQ(g_codePage, 0);
    EXPECT_EQ(g_languageKind, 1);
    EXPECT_EQ(g_nameBalloonExtraLines, 0);
    EXPECT_EQ(g_nameBalloonBold, 0);
    EXPECT_EQ(g_nameBalloonFontSize, 12);

    // The login mode picks the second entry later.
    SelectConnection(1);
    EXPECT_EQ(g_serverAddress, "10.0.0.8");
    EXPECT_EQ(g_serverPort, "6901"); // values the entry does not name stay
    EXPECT_EQ(g_adminAids, Aids{});  // the lists always start again
    EXPECT_EQ(TakeMessages(), Strings{}); // missing types are no longer reported
}

TEST_F(ClientInfoTest, ServiceTypeTextsAndTheirLanguages)
{
    struct Case {
        const char* text;
        int type;
        int codePage;
        int languageKind;
        int languageObject;
    };
    // The language kind and the language object are separate numbers: uae has kind 11 but object
    // 3, while china and taiwan have kinds 3 and 4 and share object 1. A service can also have its
    // own code page with a shared kind, as russia has 1251 with kind 1. Type 16 has no text and so
    // no row.
    const Case cases[] = {
        {"korea", 0, 949, 0, 0},     {"america", 1, 0, 1, 0},     {"japan", 2, 932, 2, 0},
        {"china", 3, 936, 3, 1},     {"taiwan", 4, 950, 4, 1},    {"thai", 5, 874, 5, 2},
        {"indonesia", 6, 0, 1, 0},   {"philippine", 7, 0, 1, 0},  {"malaysia", 8, 0, 1, 0},
        {"singapore", 9, 0, 1, 0},   {"germany", 10, 0, 1, 0},    {"india", 11, 0, 1, 0},
        {"brazil", 12, 1252, 6, 0},  {"australia", 13, 0, 1, 0},  {"russia", 14, 1251, 1, 0},
        {"vietnam", 15, 1258, 7, 0}, {"chile", 17, 1252, 1, 0},   {"france", 18, 1252, 6, 0},
        {"uae", 19, 1256, 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without the reset a value left by the previous service could pass for the one expected
        // now; many rows share the same kind and object.
        ResetAll();
        WriteData("clientinfo.xml", std::string("<clientinfo><servicetype>") + c.text +
                                        "</servicetype><servertype>primary</servertype>"
                                        "<connection><address>a</address></connection></clientinfo>");
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(g_serviceType, c.type);
        EXPECT_EQ(g_codePage, c.codePage);
        EXPECT_EQ(g_languageKind, c.languageKind);
        EXPECT_EQ(g_language, GetLanguageObject(c.languageObject));
        // Every service but the default one takes its server from the file.
        EXPECT_EQ(g_serverAddress, c.type == 0 ? "login.quorvane.example" : "a");
    }
}

TEST_F(ClientInfoTest, TypeTextsAreExactAndCaseSensitive)
{
    // The lookup neither trims nor folds case, and -1 stands for an unknown text. LoadClientInfo
    // reports such a text and leaves the type at 0, as the next test shows.
    EXPECT_EQ(ServiceTypeFromText("Korea"), -1);
    EXPECT_EQ(ServiceTypeFromText("korea "), -1);
    EXPECT_EQ(ServiceTypeFromText(""), -1);
    EXPECT_EQ(ServerTypeFromText("tirvel"), 1);
    EXPECT_EQ(ServerTypeFromText("local"), 2);
    EXPECT_EQ(ServerTypeFromText("pk"), 5);
    EXPECT_EQ(ServerTypeFromText("Primary"), -1);
}

TEST_F(ClientInfoTest, BadAndMissingTypesAreReportedAndReadingGoesOn)
{
    struct Case {
        const char* body;
        Strings messages;
        int serviceType;
        int serverType;
    };
    // A missing element and an unknown text have different messages, with the service reported
    // before the server. The two types are judged apart: "Korea" is refused and leaves service 0,
    // while "pk" beside it still gives server type 5.
    const Case cases[] = {
        {"", {"No ServiceType !!", "No ServerType !!"}, 0, 0},
        {"<servicetype>Korea</servicetype><servertype>pk</servertype>", {"ServiceType Error !!"}, 0, 5},
        {"<servicetype>japan</servicetype><servertype>main</servertype>", {"ServerType Error !!"}, 2, 0},
        {"<servertype>local</servertype>", {"No ServiceType !!"}, 0, 2},
        // The text after an attribute belongs to the element's text: not a type name.
        {"<servicetype lang=\"x\">japan</servicetype><servertype>primary</servertype>", {"ServiceType Error !!"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ResetAll();
        // The switch stands behind the type elements, so it is set only if reading went on past
        // the bad ones.
        WriteData("clientinfo.xml", std::string("<clientinfo>") + c.body + "<hideaccountlist/></clientinfo>");
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(g_serviceType, c.serviceType);
        EXPECT_EQ(g_serverType, c.serverType);
        EXPECT_TRUE(g_hideAccountList); // the rest of the element is still read
    }
}

TEST_F(ClientInfoTest, UnknownServiceTypeAtServerChoice)
{
    // A type without a server setting (16 has no text; a "langtype" can set it).
    g_serviceType = 16;
    // There is no file, and the load keeps the service type set beforehand instead of returning to
    // 0. Choosing the server fails first and selecting the language second, which gives the order
    // of the two messages.
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(TakeMessages(), (Strings{"Unknown ServiceType !!!", "no language setting !!!"}));
    EXPECT_EQ(g_serverAddress, "");
    EXPECT_EQ(g_codePage, 0);
    EXPECT_EQ(g_language, GetLanguageObject(0));
}

TEST_F(ClientInfoTest, LangTypeOfAConnectionOverridesTheServiceType)
{
    WriteData("clientinfo.xml",
              "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
              "<connection><address>192.0.2.1</address><port>7000</port><langtype>16</langtype></connection>"
              "<connection><address>192.0.2.2</address><langtype>5</langtype></connection>"
              "</clientinfo>");
    LoadClientInfo("clientinfo.xml");
    // Korea takes the built-in server, whatever the file lists.
    EXPECT_EQ(g_serverAddress, "login.quorvane.example");
    // Type 16 in the first connection would have raised a language message, so the load has not
    // applied that connection.
    EXPECT_EQ(TakeMessages(), Strings{});

    // Selected explicitly, the connection does replace the built-in server, and its "langtype"
    // becomes the service type. The language is selected again from the new type, and 16 has none.
    SelectConnection(0);
    EXPECT_EQ(g_serverAddress, "192.0.2.1");
    EXPECT_EQ(g_serverPort, "7000");
    EXPECT_EQ(g_serviceType, 16);
    EXPECT_EQ(TakeMessages(), Strings{"no language setting !!!"});

    SelectConnection(1);
    EXPECT_EQ(g_serviceType, 5);
    EXPECT_EQ(g_codePage, 874);
    EXPECT_EQ(g_language, GetLanguageObject(2));

    // A connection that does not exist changes nothing.
    SelectConnection(2);
    // With two connections, 2 is one past the end and -1 lies before the start; both must leave
    // the second connection's values in place.
    SelectConnection(-1);
    EXPECT_EQ(g_serverAddress, "192.0.2.2");
    EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(ClientInfoTest, AccountIdLists)
{
    // Three connections cover separate lists, lists that are present but empty, and ids that are
    // not clean numbers. One yellow id has a leading blank, which is skipped.
    WriteData("clientinfo.xml",
              "<clientinfo><servicetype>indonesia</servicetype><servertype>primary</servertype>"
              "<connection><aid><admin>5</admin><admin>3</admin></aid>"
              "<yellow><admin>9</admin><admin> 1</admin></yellow></connection>"
              "<connection><aid></aid><yellow/></connection>"
              "<connection><aid><admin>12abc</admin><admin>-1</admin><admin>x</admin></aid></connection>"
              "</clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_adminAids, (Aids{3, 5}));
    EXPECT_EQ(g_yellowAids, (Aids{1, 9}));
    EXPECT_TRUE(IsAdminAid(3));
    EXPECT_FALSE(IsAdminAid(9));
    // Ids 9 and 3 are each in one list, so a lookup in the wrong list would show.
    EXPECT_TRUE(IsYellowAid(9));
    EXPECT_FALSE(IsYellowAid(3));

    // Lists without "admin" children are empty.
    SelectConnection(1);
    EXPECT_EQ(g_adminAids, Aids{});
    EXPECT_EQ(g_yellowAids, Aids{});

    // Numbers are read up to the first other character, as the file writes them.
    SelectConnection(2);
    // "12abc" gives 12, "-1" wraps to the highest unsigned value and "x" has no digits and gives
    // 0. Sorting as unsigned puts the wrapped value last. This connection has no "yellow" element,
    // so the yellow list is the same.
    EXPECT_EQ(g_adminAids, (Aids{0, 12, 0xFFFFFFFFu}));
    EXPECT_EQ(g_yellowAids, g_adminAids);
}

TEST_F(ClientInfoTest, SubConnections)
{
    // The first connection has two sub-connections that name different subsets of the values, the
    // second has none. This lets the calls below tell inherited values from replaced ones.
    WriteData("clientinfo.xml",
              "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
              "<connection><address>main</address><port>1</port><version>3</version>"
              "  <subconnection><address>sub0</address><port>10</port><langtype>14</langtype></subconnection>"
              "  <subconnection><address>sub1</address><aid><admin>8</admin></aid>"
              "    <yellow><admin>2</admin></yellow><servertype>tirvel</servertype></subconnection>"
              "</connection>"
              "<connection><address>plain</address><port>2</port><version>4</version></connection>"
              "</clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_serverAddress, "main");

    SelectSubConnection(0, 0);
    EXPECT_EQ(g_serverAddress, "sub0");
    EXPECT_EQ(g_serverPort, "10");
    EXPECT_EQ(g_clientVersion, 3); // not named by the sub-connection
    // A "langtype" works in a sub-connection as it does in a connection: 14 replaces the 1 of
    // america and brings code page 1251.
    EXPECT_EQ(g_serviceType, 14);
    EXPECT_EQ(g_codePage, 1251);

    SelectSubConnection(0, 1);
    EXPECT_EQ(g_serverAddress, "sub1");
    EXPECT_EQ(g_adminAids, Aids{8});
    EXPECT_EQ(g_yellowAids, Aids{2});
    // The sub-connection's own "servertype" replaces the primary type 0 given at the root.
    EXPECT_EQ(g_serverType, 1);

    // A sub-connection that does not exist only selects the language again.
    g_serviceType = 2;
    SelectSubConnection(0, 5);
    EXPECT_EQ(g_serverAddress, "sub1");
    // Code page 932 belongs to type 2, put in by hand above, which shows that the language was
    // selected again although no entry was read.
    EXPECT_EQ(g_codePage, 932);

    // A connection without sub-connections is read itself.
    SelectSubConnection(1, 3);
    // The index 3 is of no account here, as this connection has no sub-connections to count.
    EXPECT_EQ(g_serverAddress, "plain");
    EXPECT_EQ(g_serverPort, "2");
    EXPECT_EQ(g_clientVersion, 4);

    // A missing connection is different from a missing sub-connection: there is nothing to fall
    // back on, so the address stays and no box appears.
    SelectSubConnection(7, 0);
    EXPECT_EQ(g_serverAddress, "plain");
    EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(ClientInfoTest, SwitchesPicturesAndHomePage)
{
    // Switches count by being present, whether written as one empty tag or as a pair, and may
    // stand at the root or in a connection. Loading pictures appear at both levels.
    WriteData("clientinfo.xml",
              "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>"
              "<passwordencrypt2/><readfolder/>"
              "<loading><image>a.jpg</image><image>b.jpg</image></loading>"
              "<viewhomepage>https://www.quorvane.example/?from=client&amp;x=1</viewhomepage>"
              "<connection><hideaccountlist></hideaccountlist><loading><image>c.jpg</image></loading></connection>"
              "<connection></connection>"
              "</clientinfo>");
    LoadClientInfo("clientinfo.xml");
    // The file names "passwordencrypt2" alone, yet both flags are set: the second switch includes
    // the first.
    EXPECT_TRUE(g_passwordEncrypt);
    EXPECT_TRUE(g_passwordEncrypt2);
    EXPECT_TRUE(g_hideAccountList);
    EXPECT_TRUE(GetFileMgr().m_looseFirst);
    const std::string folder = std::string(kInterfaceCp949) + "\\";
    // Pictures from the root come first and the connection's are added behind them. The names get
    // the interface folder in code page 949 with a backslash, and they are listed although the
    // test writes no such pictures.
    EXPECT_EQ(g_loadingScreens, (Strings{folder + "a.jpg", folder + "b.jpg", folder + "c.jpg"}));
    // Here "&amp;" is decoded to '&', unlike in the registration address, which is taken as
    // written.
    EXPECT_EQ(g_windowMgr.m_homePage, "https://www.quorvane.example/?from=client&x=1");
    EXPECT_EQ(QuitHomePage(), "");  // the quit page stays apart

    // A later element without the switches never clears them.
    SelectConnection(1);
    EXPECT_TRUE(g_hideAccountList);
    EXPECT_TRUE(g_passwordEncrypt2);
    EXPECT_EQ(TakeMessages(), Strings{});
}

TEST_F(ClientInfoTest, PasswordEncryptAloneLeavesTheSecondFlag)
{
    // The counterpart of the test above: the plain switch must not set the second flag. The blank
    // before the slash must not become part of the element's name.
    WriteData("clientinfo.xml",
              "<clientinfo><servicetype>korea</servicetype><servertype>primary</servertype>"
              "<passwordencrypt /></clientinfo>");
    LoadClientInfo("clientinfo.xml");
    EXPECT_TRUE(g_passwordEncrypt);
    EXPECT_FALSE(g_passwordEncrypt2);
    EXPECT_FALSE(g_hideAccountList);
    EXPECT_FALSE(GetFileMgr().m_looseFirst);
}

TEST_F(ClientInfoTest, AnotherFileNameAndAMalformedFile)
{
    // Neither the connection nor the root element is closed.
    WriteData("other.xml", "<clientinfo><servicetype>thai</servicetype><servertype>local</servertype>"
                           "<connection><address>t</address>");
    LoadClientInfo("other.xml");
    EXPECT_EQ(g_serviceType, 5);
    EXPECT_EQ(g_serverType, 2);
    EXPECT_EQ(g_serverAddress, "t"); // the unclosed elements run to the end
    // The program name follows the server type, "local" being type 2.
    EXPECT_EQ(g_launcherName, "QvnLocal.exe");

    // No "clientinfo" root element: as if there were no file.
    for (const char* text : {"<clientinfo", "<ClientInfo><servicetype>japan</servicetype></ClientInfo>"}) {
        SCOPED_TRACE(text);
        ResetAll();
        WriteData("broken.xml", text);
        LoadClientInfo("broken.xml");
        // The first text never finishes its tag; the second has a complete root, but names are
        // case-sensitive. Its "japan" must therefore not be read, and service 0 with code page 949
        // applies.
        EXPECT_EQ(GetClientInfoRoot(), nullptr);
        EXPECT_EQ(TakeMessages(), Strings{});
        EXPECT_EQ(g_serviceType, 0);
        EXPECT_EQ(g_codePage, 949);
        EXPECT_EQ(g_serverAddress, "login.quorvane.example");
    }
}

TEST_F(ClientInfoTest, LauncherNames)
{
    struct Case {
        int serverType;
        const char* tag;
        const char* launcher;
        const char* update;
    };
    // "Dev" may stand anywhere in the tag but must match in case, and it matters for server type
    // 0; type 1 keeps its names with the same tag. Type 5 has no names of its own and gets those
    // of type 0.
    const Case cases[] = {
        {0, "", "Quorvane.exe", "Mendtool.exe"},
        {0, "Dev", "QuorvaneXT.exe", "MendtoolXT.exe"},
        {0, "xxDevyy", "QuorvaneXT.exe", "MendtoolXT.exe"},
        {0, "dev", "Quorvane.exe", "Mendtool.exe"},
        {1, "Dev", "tirvel.exe", "Tirmend.exe"},
        {2, "", "QvnLocal.exe", "Localmend.exe"},
        {3, "", "QvnClan.exe", "Clanmend.exe"},
        {5, "", "Quorvane.exe", "Mendtool.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.serverType) + " " + c.tag);
        const LauncherNames names = LauncherNamesFor(c.serverType, c.tag);
        EXPECT_STREQ(names.launcher, c.launcher);
        EXPECT_STREQ(names.update, c.update);
    }

    // Through LoadClientInfo, with the tag from the command line.
    SetHandoverTag("ABCDevXYZ");
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_launcherName, "QuorvaneXT.exe");
    EXPECT_EQ(g_updateName, "MendtoolXT.exe");
    // The same tag also picks the server: with no file the built-in one is used, and "Dev" leads
    // to its development address.
    EXPECT_EQ(g_serverAddress, "login-dev.quorvane.example");

    // A tag that fills its whole field without a terminating zero is read
    // only up to the field's end.
    std::memset(g_handoverTag, 'D', sizeof g_handoverTag);
    LoadClientInfo("clientinfo.xml");
    // A field full of 'D' does not contain "Dev", so the plain name returns. There is no reset
    // between the two loads, so the second one has to replace the name left by the first.
    EXPECT_EQ(g_launcherName, "Quorvane.exe");
}

TEST_F(ClientInfoTest, BuiltInServersByServerType)
{
    struct Case {
        int serverType;
        const char* tag;
        const char* address;
        int version;
        size_t admins;
        size_t yellows;
    };
    // The tag can change the address within a server type, while version and list sizes stay the
    // same. Type 2 is the local machine and has empty account lists.
    const Case cases[] = {
        {0, "", "login.quorvane.example", 19, 45, 48},
        {0, "Dev", "login-dev.quorvane.example", 19, 45, 48},
        {1, "", "tirvel.quorvane.example", 29, 45, 48},
        {1, "xQmTirvel", "tirvel-qm.quorvane.example", 29, 45, 48},
        {2, "", "127.0.0.1", 14, 0, 0},
        {3, "", "clan.quorvane.example", 29, 45, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverType);
        ResetAll();
        g_serverType = c.serverType;
        // Both lists start with one id so that leftovers show: type 2 must end with 0 entries, and
        // a built-in list added to the old one would give 46 instead of 45.
        g_adminAids = {1};
        g_yellowAids = {1};
        SetHandoverTag(c.tag);
        // Called directly, without a file; it works from g_serverType and the tag, which is why
        // both are set after the reset that clears them.
        SetDefaultServer();
        EXPECT_EQ(g_serverAddress, c.address);
        EXPECT_EQ(g_serverPort, "6900");
        EXPECT_EQ(g_clientVersion, c.version);
        EXPECT_EQ(g_adminAids.size(), c.admins);
        EXPECT_EQ(g_yellowAids.size(), c.yellows);
        EXPECT_FALSE(g_registrationWeb.empty());
    }

    // Other server types only get the port and the registration page.
    ResetAll();
    g_serverType = 5;
    g_serverAddress = "kept";
    g_clientVersion = 77;
    g_adminAids = {1};
    SetDefaultServer();
    EXPECT_EQ(g_serverAddress, "kept");
    EXPECT_EQ(g_clientVersion, 77);
    EXPECT_EQ(g_adminAids, Aids{1});
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_FALSE(g_registrationWeb.empty());
}

TEST_F(ClientInfoTest, SpecialChatColourOnlyForItsService)
{
    g_serviceType = 6;
    for (uint32_t aid : {100001u, 100064u, 100065u, 100068u, 100075u, 100076u, 441470u, 441474u, 441487u, 540397u}) {
        EXPECT_EQ(GetSpecialAidChatColor(aid), 255) << aid;
    }
    // 100002 lies between the listed 100001 and 100064, so the ids are matched one by one and not
    // as a range. Under another service even a listed id gives 0.
    EXPECT_EQ(GetSpecialAidChatColor(100002), 0);
    EXPECT_EQ(GetSpecialAidChatColor(0), 0);
    g_serviceType = 0;
    EXPECT_EQ(GetSpecialAidChatColor(100001), 0);
}

TEST_F(ClientInfoTest, NameBalloonStyleChangesOnlyForItsServices)
{
    for (int service = 0; service <= 19; ++service) {
        SCOPED_TRACE(service);
        g_serviceType = service;
        // The start values are the opposite of what is asked for, so a change shows in both. They
        // are set anew for each service because the call before may have altered them.
        g_nameBalloonExtraLines = 0;
        g_nameBalloonBold = 1;
        SetNameBalloonStyle(true, false);
        // These are korea, indonesia, germany and brazil. For the others the call must leave both
        // values as they were, including type 16, which has no text.
        const bool changes = service == 0 || service == 6 || service == 10 || service == 12;
        EXPECT_EQ(g_nameBalloonExtraLines, changes ? 1 : 0);
        EXPECT_EQ(g_nameBalloonBold, changes ? 0 : 1);
    }
}

TEST_F(ClientInfoTest, LicenceText)
{
    // The load sets the licence's file name, which GetEulaText needs. Without the file a fixed
    // text naming it is returned instead of an empty one.
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(GetEulaText(), "No EULA text file. (licence.txt)");
    // The licence lies beside the client folder.
    ASSERT_TRUE(platform::WriteFile(m_root + "/licence.txt", "Terms\r\nof use", 13));
    // The file is looked up at each call, so it is found without loading again. All 13 bytes come
    // back, the CR LF included.
    EXPECT_EQ(GetEulaText(), "Terms\r\nof use");
}

} // namespace

namespace {

// Each service's code page converts its own script through iconv, and plain
// ASCII stays as it is (the client's protocol and file names rely on that).
TEST_F(ClientInfoTest, EachServiceCodePageConvertsItsScript)
{
    struct Case {
        const char* service;
        const char* sample; // UTF-8
        const char* bytes;  // in the service's code page
    };
    // The same character can need different bytes: the one used for china and taiwan is D6 D0 in
    // code page 936 and A4 A4 in 950. A wrong code page therefore shows in the bytes, not just in
    // the number.
    const Case cases[] = {
        {"korea", "\xed\x95\x9c", "\xc7\xd1"},          // 한
        {"japan", "\xe6\x97\xa5", "\x93\xfa"},          // 日
        {"china", "\xe4\xb8\xad", "\xd6\xd0"},          // 中
        {"taiwan", "\xe4\xb8\xad", "\xa4\xa4"},         // 中
        {"thai", "\xe0\xb8\x81", "\xa1"},               // ก
        {"brazil", "\xc3\xa9", "\xe9"},                 // é
        {"russia", "\xd0\xaf", "\xdf"},                 // Я
        {"vietnam", "\xc6\xa1", "\xf5"},                // ơ
        {"chile", "\xc3\xb1", "\xf1"},                  // ñ: the Western page, not an EBCDIC one
        {"france", "\xc3\xa7", "\xe7"},                 // ç
        {"uae", "\xd8\xb9", "\xda"},                    // ع
        {"america", "\xc3\xa9", "\xe9"},                // the system page of a Western service
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        ResetAll();
        // There is no connection in this file; the service type alone is enough to select the code
        // page.
        WriteData("clientinfo.xml", std::string("<clientinfo><servicetype>") + c.service +
                                        "</servicetype><servertype>primary</servertype></clientinfo>");
        LoadClientInfo("clientinfo.xml");
        // The ASCII text in front must come through byte for byte, while the sample behind it
        // changes: for korea ED 95 9C becomes C7 D1.
        const std::string text = std::string("Quorvane ") + c.sample;
        const std::string converted = text::Utf8ToCodePage(g_codePage, text);
        EXPECT_EQ(converted, std::string("Quorvane ") + c.bytes);
        // Converting back must give the same UTF-8 text, so a character replaced by a substitute
        // on the way out would be noticed.
        EXPECT_EQ(text::CodePageToUtf8(g_codePage, converted), text);
    }
}

} // namespace
