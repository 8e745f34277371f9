// The client information read from files written by other producers
// (xml.etree, xmllint) and from archives.
#include "client_info_fixture.h"

#include <cstdlib>

#include "archive/pak_writer.h"
#include "files/file.h"

namespace {

using Strings = std::vector<std::string>;
using Aids = std::vector<uint32_t>;

// Reads a fixture below the source tree. Without QV_SOURCE_DIR the path starts at the working
// directory, so the tests must then run from the source root. A file that can't be read fails the
// test, but the caller goes on with an empty string.
std::string Fixture(const char* name)
{
    const char* source = std::getenv("QV_SOURCE_DIR");
    const std::string path = std::string(source ? source : ".") + "/tests/app/clientinfo/fixtures/" + name;
    auto text = platform::ReadTextFile(path);
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
}

TEST_F(ClientInfoTest, FileWrittenByXmlEtreeWithCrLf)
{
    const std::string xml = Fixture("clientinfo_etree_crlf.xml");
    // Checks the fixture itself: a checkout or editor that turned its line ends into plain LF
    // would otherwise leave this test passing without its subject.
    ASSERT_NE(xml.find("\r\n"), std::string::npos);
    WriteData("clientinfo.xml", xml);
    LoadClientInfo("clientinfo.xml");

    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(g_serviceType, 1);
    EXPECT_EQ(g_serverType, 0);
    EXPECT_TRUE(g_passwordEncrypt);
    EXPECT_FALSE(g_passwordEncrypt2);
    // "로딩화면.jpg", in the file's own code page.
    EXPECT_EQ(g_loadingScreens, Strings{std::string(kInterfaceCp949) + "\\\xb7\xce\xb5\xf9\xc8\xad\xb8\xe9.jpg"});
    EXPECT_EQ(g_windowMgr.m_homePage, "https://www.quorvane.example/?a=1&b=2");
    EXPECT_EQ(QuitHomePage(), "");

    // The first connection; attributes and comments around it are passed over.
    EXPECT_EQ(g_serverAddress, "192.0.2.10");
    EXPECT_EQ(g_serverPort, "6900");
    EXPECT_EQ(g_clientVersion, 31);
    EXPECT_EQ(g_adminAids, (Aids{17, 900, 2001}));
    EXPECT_EQ(g_yellowAids, Aids{55});
    // The registration address is taken exactly as written: a writer that
    // escapes its '&' leaves the escape in the address.
    EXPECT_EQ(g_registrationWeb, "https://www.quorvane.example/join?x=1&amp;y=2");

    // Connections count from zero, and loading applied number 0, so this is the second one.
    SelectConnection(1);
    EXPECT_EQ(g_serverAddress, "192.0.2.11");
    EXPECT_EQ(g_serverPort, "6901");
    // The search starts at the root and so doesn't depend on the connection just selected. The
    // text is compared in the file's own bytes, as the document does not convert it to UTF-8.
    XMLElement* display = GetClientInfoRoot()->FindChild("connection")->FindChild("display");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetText(), "\xbc\xad\xb9\xf6 0"); // "서버 0"
}

TEST_F(ClientInfoTest, FileFormattedByXmllint)
{
    WriteData("clientinfo.xml", Fixture("clientinfo_xmllint.xml"));
    LoadClientInfo("clientinfo.xml");

    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(g_serverType, 1);
    EXPECT_TRUE(g_hideAccountList);
    // This switch ends up in the file manager, not among the client information's own globals.
    EXPECT_TRUE(GetFileMgr().m_looseFirst);
    // The CDATA section is passed over without losing the elements behind it.
    EXPECT_EQ(g_serverAddress, "198.51.100.4");
    EXPECT_EQ(g_serverPort, "6902");
    EXPECT_EQ(g_clientVersion, 12);
    // "langtype" 14 turned the thai service into the russian one.
    EXPECT_EQ(g_serviceType, 14);
    EXPECT_EQ(g_codePage, 1251);
    EXPECT_EQ(g_launcherName, "tirvel.exe");
    EXPECT_EQ(g_updateName, "Tirmend.exe");

    // Takes the first sub-connection of the first connection; the version stays at the 12 read
    // before.
    SelectSubConnection(0, 0);
    EXPECT_EQ(g_serverAddress, "198.51.100.5");
    EXPECT_EQ(g_serverPort, "6903");
    EXPECT_EQ(g_clientVersion, 12);
}

TEST_F(ClientInfoTest, FileFromAnArchive)
{
    // No loose clientinfo.xml is written here, so the values can come from the archive alone.
    // Entry names carry the data folder and a backslash, while LoadClientInfo is given the bare
    // name.
    archive::PakWriter writer;
    writer.Add("data\\clientinfo.xml",
               "<clientinfo><servicetype>germany</servicetype><servertype>primary</servertype>"
               "<connection><address>archived</address></connection></clientinfo>",
               1);
    ASSERT_TRUE(writer.WriteFile(m_client + "/data.lmf"));
    GetFileMgr().AddPak("data.lmf");

    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(g_serviceType, 10);
    EXPECT_EQ(g_serverAddress, "archived");
    // ResetAll() left this false, so the load for this service must have set it.
    EXPECT_TRUE(g_fontEscapeMode);
}

TEST_F(ClientInfoTest, EventArchiveIsSearchedBeforeTheDataArchive)
{
    archive::PakWriter data;
    data.Add("data\\notice.txt", "from data", 1);
    data.Add("data\\only-data.txt", "data only", 0);
    ASSERT_TRUE(data.WriteFile(m_client + "/data.lmf"));
    archive::PakWriter event;
    event.Add("data\\notice.txt", "from event", 1);
    ASSERT_TRUE(event.WriteFile(m_client + "/event.lmf"));
    GetFileMgr().AddPak("data.lmf");

    // The test adds data.lmf alone; this line in etcinfo.txt makes LoadClientInfo bring in
    // event.lmf. Both archives hold notice.txt, which shows the order, and only-data.txt shows
    // that the search still falls through to the data archive.
    WriteData("etcinfo.txt", "event#1#\r\n");
    LoadClientInfo("clientinfo.xml");

    // A failed open becomes a text of its own, so it shows up in the comparison. The size is
    // passed along because the data need not end in a zero.
    auto read = [](const char* name) {
        CFile file;
        if (!file.Open(name)) return std::string("<missing>");
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    };
    EXPECT_EQ(read("notice.txt"), "from event");
    EXPECT_EQ(read("only-data.txt"), "data only");
}

} // namespace

namespace {

// Every cut of a real file loads without harm: what was read before the cut
// counts, the rest is missing.
TEST_F(ClientInfoTest, TruncatedFilesLoadWhatTheyHold)
{
    const std::string xml = Fixture("clientinfo_etree_crlf.xml");
    const size_t addressEnd = xml.find("192.0.2.10</address>") + std::strlen("192.0.2.10");
    for (size_t n = 0; n <= xml.size(); n += 7) {
        SCOPED_TRACE(n);
        ResetAll();
        WriteData("clientinfo.xml", xml.substr(0, n));
        LoadClientInfo("clientinfo.xml");
        // Short cuts lack the type elements and raise error boxes. They are dropped here, since
        // ResetAll() does not clear the recorded boxes.
        TakeMessages();
        if (n >= addressEnd) {
            EXPECT_EQ(g_serverAddress, "192.0.2.10");
        } else {
            EXPECT_NE(g_serverAddress, "192.0.2.10");
        }
    }
}

TEST_F(ClientInfoTest, HugeNestingAndUnclosedElements)
{
    std::string xml = "<clientinfo><servicetype>america</servicetype><servertype>primary</servertype>";
    // A reader that called itself for each level could run out of stack at this depth. None of the
    // elements has a sub-connection, so SelectSubConnection below reads the outer connection
    // itself.
    for (int i = 0; i < 100000; ++i) xml += "<connection><address>deep</address>";
    WriteData("clientinfo.xml", xml);
    LoadClientInfo("clientinfo.xml");
    EXPECT_EQ(TakeMessages(), Strings{});
    EXPECT_EQ(g_serverAddress, "deep");
    SelectSubConnection(0, 0);
    EXPECT_EQ(g_serverAddress, "deep");
}

TEST_F(ClientInfoTest, NumbersAreReadLikeTheFileWritesThem)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading white space and one sign are accepted and reading stops at the first other
    // character, so "- 1" gives 0. Values beyond the int range stop at its ends. The lowest int is
    // written as a difference because 2147483648 does not fit an int.
    const Case cases[] = {
        {"25", 25},          {" 25", 25},   {"\t+7", 7},     {"-3", -3},       {"12abc", 12}, {"abc", 0},
        {"", 0},             {"- 1", 0},    {"2147483647", 2147483647},       {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},            {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetAll();
        // The service must not be korea: that one takes the built-in server, whose version would
        // replace the number under test.
        WriteData("clientinfo.xml", std::string("<clientinfo><servicetype>america</servicetype>"
                                                "<servertype>primary</servertype><connection><version>") +
                                        c.text + "</version></connection></clientinfo>");
        LoadClientInfo("clientinfo.xml");
        EXPECT_EQ(g_clientVersion, c.value);
    }
}

} // namespace
