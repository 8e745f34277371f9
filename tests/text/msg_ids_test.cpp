// Every message id the client's sources can show has a text in the built-in
// table of the default service, and the texts the code fills with arguments
// take the arguments the code passes. The ids come from the scan of
// msg_id_scan.h.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "text/language_globals.h"
#include "text/msg_str.h"
#include "text/msg_id_scan.h"

namespace {

using namespace msgscan;

class MsgIdsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* root = std::getenv("QV_SOURCE_DIR");
        ASSERT_NE(root, nullptr);
        s_scan = new IdScan(root);
        s_scan->Scan();
    }
    static void TearDownTestSuite() {
        delete s_scan;
        s_scan = nullptr;
    }
    void SetUp() override {
        ResetMsgStringTable();
        g_serviceType = 0;
        LoadMsgStringTable();
    }
    void TearDown() override { ResetMsgStringTable(); }
    static IdScan* s_scan;
};
IdScan* MsgIdsTest::s_scan = nullptr;

TEST_F(MsgIdsTest, EveryIdTheSourcesShowHasAText) {
    // The scan must reach the lookups and ids it is known to: a scan that
    // silently finds nothing would pass.
    EXPECT_GE(s_scan->lookupCount(), 8u);
    for (const int known : {17, 2, 2380, 1613, 446, 6, 1838, 605, 783, 921})
        EXPECT_TRUE(s_scan->ids.count(known)) << "the scan no longer finds id " << known;
    std::vector<std::string> problems;
    const std::map<int, std::vector<Use>> ids = ShownIds(*s_scan, std::getenv("QV_SOURCE_DIR"), problems);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    const bool list = std::getenv("QV_LIST_MSG_IDS") != nullptr;
    int missing = 0;
    for (const auto& [id, uses] : ids) {
        if (id < 0 || id >= kMsgCount) continue;
        if (list) std::printf("%d\t%s\t%s\n", id, MsgStr(id), Where(uses).c_str());
        if (std::string(MsgStr(id)) != "NO MSG") continue;
        ADD_FAILURE() << "id " << id << " has no text; shown at" << Where(uses);
        ++missing;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(ids.size(), 150u);
}

TEST_F(MsgIdsTest, FilledTextsTakeTheArgumentsTheCodePasses) {
    // The scan must see the formats it is known to.
    for (const int known : {1605, 2348, 582})
        EXPECT_TRUE(s_scan->formats.count(known)) << "the scan no longer sees id " << known << " filled";
    for (const auto& [id, fills] : s_scan->formats) {
        if (id < 0 || id >= kMsgCount) continue;
        const std::string kinds = Conversions(MsgStr(id));
        for (const auto& [given, use] : fills) {
            const std::string where = use.file + ":" + std::to_string(use.line);
            EXPECT_EQ(kinds.find('x'), std::string::npos) << "id " << id << " has a conversion the formatter does not take, " << where;
            // The formatter leaves arguments beyond the conversions unused, but
            // a conversion without its argument shows the text unfilled.
            EXPECT_LE(kinds.size(), given.size()) << "id " << id << " takes " << kinds.size() << " arguments, " << where
                                                  << " passes " << given.size();
            for (size_t i = 0; i < kinds.size() && i < given.size(); ++i)
                if (given[i] != '?' && kinds[i] != 'x')
                    EXPECT_EQ(kinds[i], given[i]) << "id " << id << " argument " << i + 1 << ", " << where;
        }
    }
}

TEST(MsgIdConversions, ReadLikeTheFormatter) {
    const struct {
        const char* text;
        const char* kinds;
    } cases[] = {
        {"plain", ""}, {"%d of %s", "ds"}, {"100%% %02d", "d"}, {"%5s|%-3d|%u|%i", "sddd"}, {"%x %f", "xf"}, {"%.2f", "f"},
    };
    for (const auto& c : cases) EXPECT_EQ(Conversions(c.text), c.kinds) << c.text;
}

}  // namespace
