// The built-in frame counts of the body action files played once.
#include "data/tables/sprite_data_info_mgr.h"

namespace {

// Thirteen groups of eight cover actions 0 to 103; the second value, 8, is for actions 8 to 15.
// Rows that differ start from this list, so a change here reaches every row.
std::vector<int32_t> DefaultGroups() { return {3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6}; }

// Changes one group in a fresh copy of the defaults. A group past the end lengthens the list, and
// the groups in between become 0.
std::vector<int32_t> WithGroup(size_t group, int32_t count)
{
    std::vector<int32_t> groups = DefaultGroups();
    if (group >= groups.size())
        groups.resize(group + 1);
    groups[group] = count;
    return groups;
}

}  // namespace

const std::vector<MotionCountRow>& MotionCountRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Init keeps the first row that holds a name, so a name repeated in a later row would
    // have no effect there.
    static const std::vector<MotionCountRow> rows = [] {
        std::vector<MotionCountRow> made;
        // The plain default row; -1 means no single action is set apart.
        made.push_back({DefaultGroups(), -1, 0, {
            "tovasen_남.act", "yeldo_여.act", "건너_남.act", "건너_여.act", "검사_남.act",
            "검사_여.act", "구키부크루세이더_남.act", "구키부크루세이더_여.act", "궁수_여.act",
            "베레_남.act", "베레_여.act", "베레융합_남.act", "그리폰가드_남.act", "그리폰가드_여.act",
            "기사_h_남.act", "기사_h_여.act", "기사_남.act", "기사_여.act", "베스크크로스_남.act",
            "베스크크로스_여.act", "닌자_남.act", "닌자_여.act", "도둑_남.act", "도둑_여.act",
            "레인져_남.act", "레인져_여.act", "레인져늑대_남.act", "레인져늑대_여.act",
            "로그_h_남.act", "로그_남.act", "오르나이트_남.act", "오르나이트_여.act",
            "켈나이트_남.act", "켈나이트_여.act", "마도기어_남.act", "마도기어_여.act",
            "마법사_남.act", "마법사_여.act", "몽크_h_남.act", "몽크_h_여.act", "몽크_남.act",
            "몽크_여.act", "무희_h_여.act", "무희_여.act", "무희_여_바지.act", "무희바지_남.act",
            "무희바지_여.act", "미케닉_여.act", "민스트럴_남.act", "바드_h_남.act", "바드_남.act",
            "사자기사_여.act", "사자오르나이트_여.act", "사자마를가드_여.act", "사자켈나이트_여.act",
            "사자크루세이더_여.act", "사자팔라딘_여.act", "상인_남.act", "상인_여.act",
            "성직자_h_남.act", "성직자_h_여.act", "성직자_남.act", "성직자_여.act",
            "성투사2_남.act", "성투사2_여.act", "성투사_남.act", "성투사_여.act",
            "세이지_h_남.act", "세이지_h_여.act", "세이지_남.act", "세이지_여.act",
            "소서러_남.act", "소서러_여.act", "바엘토르_남.act", "바엘토르_여.act",
            "테시르체이서_남.act", "미른_남.act", "미른_여.act", "탈베노비스_남.act",
            "탈베노비스_여.act", "스나이퍼_남.act", "스나이퍼_여.act", "스토커_남.act",
            "신키부크루세이더_h_남.act", "신키부크루세이더_h_여.act", "신키부크루세이더_남.act",
            "신키부크루세이더_여.act", "벨리비숍_남.act", "벨리비숍_여.act", "어세신_h_남.act",
            "어세신_h_여.act", "어세신_남.act", "어세신_여.act", "연금술사_h_남.act",
            "연금술사_h_여.act", "연금술사_남.act", "연금술사_여.act", "워록_남.act",
            "워록_여.act", "원더러_여.act", "위저드_h_남.act", "위저드_남.act", "제네릭_남.act",
            "제네릭_여.act", "제철공_h_남.act", "제철공_h_여.act", "제철공_남.act",
            "제철공_여.act", "집시_여.act", "챔피온_남.act", "챔피온_여.act", "초보자_남.act",
            "초보자_여.act", "크루세이더_h_남.act", "크루세이더_h_여.act", "크루세이더_남.act",
            "크루세이더_여.act", "크리에이터_남.act", "크리에이터_여.act", "클라운_남.act",
            "할문소년_남.act", "할문소년_여.act", "할문소년부즈_남.act", "할문소년부즈_여.act",
            "팔라딘_여.act", "키부건너_남.act", "키부건너_여.act", "키부검사_남.act",
            "키부검사_여.act", "키부팔라딘_남.act", "키부팔라딘_여.act", "프로페서_남.act",
            "프로페서_여.act", "프리스트_h_남.act", "프리스트_h_여.act", "프리스트_남.act",
            "프리스트_여.act", "하이위저드_여.act", "하이프리_남.act", "하이프리_여.act",
            "헌터_h_남.act", "헌터_h_여.act", "헌터_남.act", "헌터_여.act",
            "달모르베이드_남.act", "달모르베이드_여.act"}});
        // Group 12 is actions 96 to 103: these files show 5 frames there instead of 6.
        made.push_back({WithGroup(12, 5), -1, 0, {
            "로그_h_여.act", "로그_여.act", "오르키부_남.act", "오르키부_여.act",
            "켈나이트쁘띠2_남.act", "켈나이트쁘띠2_여.act", "켈나이트쁘띠3_남.act",
            "켈나이트쁘띠3_여.act", "켈나이트쁘띠4_남.act", "켈나이트쁘띠4_여.act",
            "켈나이트쁘띠5_남.act", "켈나이트쁘띠5_여.act", "켈나이트쁘띠_남.act",
            "켈나이트쁘띠_여.act", "테시르체이서_여.act", "스토커_여.act",
            "키부키부_기사_h_남.act", "키부키부_기사_h_여.act", "키부키부_기사_남.act",
            "키부키부_기사_여.act"}});
        // Group 5, actions 40 to 47, has 4 instead of 5.
        made.push_back({WithGroup(5, 4), -1, 0, {
            "어쌔신바르테_남.act", "어쌔신바르테_여.act", "위저드_h_여.act", "위저드_여.act"}});
        // Group 9, actions 72 to 79, has 2 instead of 1; the next row gives it 3.
        made.push_back({WithGroup(9, 2), -1, 0, {"팔라딘_남.act"}});
        made.push_back({WithGroup(9, 3), -1, 0, {"하이위저드_남.act"}});
        // Only action 7, the last of group 0, becomes 8; actions 0 to 6 keep 3.
        made.push_back({DefaultGroups(), 7, 8, {"미케닉_남.act"}});
        // Only action 31, the last of group 3, becomes 4; actions 24 to 30 keep 3.
        made.push_back({DefaultGroups(), 31, 4, {"베레융합_여.act"}});
        // Group 12 becomes 12, and the appended fourteenth group gives actions 104 to 111 a count
        // of 8. For the other rows those actions lie outside the table and answer 0.
        std::vector<int32_t> fourteen = WithGroup(12, 12);
        fourteen.push_back(8);
        made.push_back({fourteen, -1, 0, {"오르나이트_남''.act"}});
        return made;
    }();
    return rows;
}
