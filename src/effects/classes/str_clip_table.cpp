/*
 * Answers which clip an effect id plays and how long it runs, from one constant table. Both
 * accessors hand out pointers into that table, so a caller may keep them for the program's run and
 * must not free them. The rows stand in id order, which the header promises to those who walk
 * them. A name with a digit right after a hex escape is split into two literals there, since the
 * escape would otherwise swallow the digit.
 */
#include "effects/classes/str_clip_table.h"

#include <iterator>

namespace {

constexpr StrClipPlay kOnce = StrClipPlay::kOnce;
constexpr StrClipPlay kLoops = StrClipPlay::kLoops;
constexpr StrClipPlay kOwnerBound = StrClipPlay::kOwnerBound;

// A name with a folder part loads its images from that folder under
// "effect\"; the others from "effect\" itself.
// clang-format off
constexpr StrClipRow kRows[] = {
    {204, "\xbb\xa1\xb0\xa3\xc6\xf7\xbc\xc7.str", kOnce},  // "빨간포션.str"
    {205, "\xc1\xd6\xc8\xab\xc6\xf7\xbc\xc7.str", kOnce},  // "주홍포션.str"
    {206, "\xb3\xeb\xb6\xf5\xc6\xf7\xbc\xc7.str", kOnce},  // "노란포션.str"
    {207, "\xc7\xcf\xbe\xe1\xc6\xf7\xbc\xc7.str", kOnce},  // "하얀포션.str"
    {208, "\xc6\xc4\xb6\xf5\xc6\xf7\xbc\xc7.str", kOnce},  // "파란포션.str"
    {209, "\xc3\xca\xb7\xcf\xc6\xf7\xbc\xc7.str", kOnce},  // "초록포션.str"
    {210, "fruit.str", kOnce},
    {211, "fruit_.str", kOnce},
    {992, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3""3.str", kOnce},  // "술식전개3.str"
    {993, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3""4.str", kOnce},  // "술식전개4.str"
    {994, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3""2.str", kOnce},  // "술식전개2.str"
    {995, "\xbc\xfa\xbd\xc4\xc0\xfc\xb0\xb3""5.str", kOnce},  // "술식전개5.str"
    {996, "jyumonjikiri.str", kOnce},
    {997, "setsudan.str", kOnce},
    {998, "red_cross.str", kLoops},
    {999, "ez_cure.str", kOnce},
    {1001, "\xc7\xe3\xb9\xab\xc0\xc7\xb1\xd7\xb8\xb2\xc0\xda.str", kOnce},  // "허무의그림자.str"
    {1008, "\xbc\xfa\xbd\xc4\xc7\xd8\xb9\xe6.str", kOnce},  // "술식해방.str"
    {1009, "\xba\xd2\xb1\xe6\xc7\xd1\xba\xd3\xc0\xba\xb4\xde\xba\xfb.str", kOnce},  // "불길한붉은달빛.str"
    {1010, "\xc3\xca\xbd\xc2\xb4\xde""2.str", kOnce},  // "초승달2.str"
    {1011, "\xc8\xe5\xb8\xb0\xb4\xde\xba\xfb\xc8\xaf\xbb\xf3""2.str", kOnce},  // "흐린달빛환상2.str"
    {1034, "moonstar.str", kOwnerBound},
    {1035, "strangelights.str", kOwnerBound},
    {1036, "superstar.str", kOwnerBound},
    {1061, "JQ_K_VOGEV\\deffender.str", kOnce},
    {1062, "JQ_MOTIG_TUL\\hogg2.str", kOnce},
    {1063, "JQ_BOPE_GUNAGI\\S5.str", kOnce},
    {1064, "JQ_FUTB_MOBU\\fire_rain.str", kOnce},
    {1066, "JQ_ZETVUDIMI_NANEKE\\vanishing1.str", kOnce},
    {1067, "JQ_ZUPENOLI\\slug.str", kOnce},
    {1068, "JQ_V_LUDO\\DTDT.str", kOnce},
    {1074, "JQ_VOZUPELOV\\boom.str", kOnce},
    {1075, "JQ_K_VOGEV\\cm.str", kOwnerBound},
    {1076, "JQ_GASBU_PORO\\qd2.str", kOnce},
    {1077, "JQ_T_FIVIN\\platinum.str", kOnce},
    {1078, "JQ_REZUL\\S_STORM.str", kOnce},
    {1079, "EFST_DECORATION_OF_MUSIC\\note_1.str", kOwnerBound},
    {1083, "efst_flowersmoke\\flowersmoke.str", kOwnerBound},
    {1084, "efst_fstone\\fstone.str", kOwnerBound},
};
// clang-format on

} // namespace

const StrClipRow* FindStrClip(int effectId)
{
    // The ids have wide gaps, such as 211 to 992, so the rows are searched one by one instead of
    // indexed; if an id stood twice, the first row would win.
    for (const StrClipRow& row : kRows)
        if (row.effectId == effectId) return &row;
    // An id without a row, such as 212, ends here, so a caller must test for null before reading
    // the clip.
    return nullptr;
}

// count must point to an int, as it is written without a test. It is needed because the returned
// pointer no longer carries the array's length.
const StrClipRow* StrClipRows(int* count)
{
    *count = int(std::size(kRows));
    return kRows;
}
