// The built-in message texts of the default service: rows that windows,
// notices and item names rely on, and the compiled table against the text
// list it is written from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "text/language_globals.h"
#include "text/msg_str.h"
#include "text_test_util.h"

using texttest::Encode;

namespace {

class MsgBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMsgStringTable();
        g_serviceType = 0;
        LoadMsgStringTable();
    }
    void TearDown() override { ResetMsgStringTable(); }
};

TEST_F(MsgBuiltinTest, TextsOfWindowsNoticesAndItemNames) {
    struct Row {
        int id;
        const char* text;  // UTF-8; blanks at the ends belong to the text
    };
    const Row rows[] = {
        // General boxes and the map-name fallback.
        {17, "종료 하시겠습니까?"},
        {187, "알 수 없는곳"},
        // Guild window: headings, tabs, columns and the invitation entry.
        {328, "길드명"},
        {340, "길드정보"},
        {345, "공지사항"},
        {382, "(%s)님 길드에 가입요청"},
        {407, "이름"},
        {507, "상납경험치"},
        {514, "상납%"},
        {2499, "창고권한"},
        // Item names: card count words, maker attributes and ranks, the mark.
        {446, "더블"},
        {447, "트리플"},
        {448, "쿼드로플"},
        {450, "의 "},
        {451, "의 파이어 "},
        {452, "의 아이스 "},
        {453, "의 윈드 "},
        {454, "의 어스 "},
        {459, "무지쎈 "},
        {460, "무지무지쎈 "},
        {461, "무무무쎈 "},
        {756, "사랑받고있는 "},
        // Battleground entry: refusals, the help window, the confirmations.
        {2100, "인원이 가득 찼습니다."},
        {2109, "전장을 이용 중인 팀원이 있어 신청이 불가능 합니다."},
        {2116, "전장 입장 신청 시스템"},
        {2124, "5. 전장의 보상 및 기타 서비스는 각 마을에 위치한 전장 모병관을 통해 전장 대기실에서 이용해 주십시오."},
        {2147, "전장을 파티로 신청 하셨습니다. 맞습니까?"},
        // Quest window tabs.
        {2184, "진행중"},
        {2190, "신규"},
        // Navigation: scope items, check boxes, route results and labels.
        {2206, "ALL"},
        {2209, "Mob"},
        {2214, "위치 이동 서비스 허용"},
        {2286, "%s 이동 클릭"},
        {2291, "워프 이용"},
        {2294, "찾고자 하는 목적이 불분명 합니다."},
        {2300, "내비게이션에 정보가 없습니다."},
        {2310, "찾고자 하는 Npc가 있는 맵에 도착 하였습니다. Npc로 이동하시기 바랍니다."},
        {2314, "목표가 여기 입니다."},
        // Replay speed text.
        {1958, "Speed : X 1   "},
    };
    for (const Row& row : rows)
        EXPECT_EQ(std::string(MsgStr(row.id)), Encode("CP949", row.text)) << row.id;
}

// msg_builtin.cpp is written from msg_builtin_texts.txt; a list edited
// without writing the table again shows here.
TEST_F(MsgBuiltinTest, CompiledTableMatchesItsTextList) {
    const char* source = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/src/text/msg_builtin_texts.txt");
    ASSERT_TRUE(in);
    std::map<int, std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find(" \"");
        ASSERT_TRUE(open != std::string::npos && line.size() > open + 2 && line.back() == '"')
            << line;
        rows[std::stoi(line.substr(0, open))] = line.substr(open + 2, line.size() - open - 3);
    }
    ASSERT_GT(rows.size(), 250u);
    for (int id = 0; id < kMsgCount; ++id) {
        const auto row = rows.find(id);
        const std::string expected = row == rows.end() ? "NO MSG" : Encode("CP949", row->second);
        ASSERT_EQ(std::string(MsgStr(id)), expected) << id;
    }
}

}  // namespace
