/*
 * Answers two questions about a status type: which chat message ids go with its start and end, and
 * whether a timed report of it counts as quiet. The answers come from constant arrays in the
 * unnamed namespace, searched from the front on each call. The two text lookups share one search
 * but read separate arrays, and the quiet test picks one of two range arrays by whether the status
 * starts or ends. No state is kept between calls, so they may come in any order. Nothing here
 * checks the arrays against each other, so a new status must be entered in each one that concerns
 * it.
 */
#include "game/packets/status_change_tables.h"

#include <algorithm>
#include <iterator>

namespace game {
namespace {

// The timed reports' texts.
constexpr StatusTextRow kTimedStatusTexts[] = {
    {2, 463, 464, false},     {6, 469, 471, false},     {7, 620, 621, false},     {8, 622, 623, false},
    {9, 624, 625, false},     {10, 626, 627, false},    {12, 209, 210, true},     {13, 210, 209, false},
    {14, 630, 631, false},    {15, 465, 466, false},    {16, 467, 468, false},    {17, 470, 471, false},
    {18, 472, 473, false},    {19, 474, 475, false},    {20, 632, 633, false},    {21, 634, 635, false},
    {22, 636, 637, false},    {23, 638, 639, false},    {24, 476, 477, false},    {25, 478, 479, false},
    {26, 480, 481, false},    {30, 646, 647, false},    {31, 648, 649, false},    {32, 650, 0, false},
    {33, 652, 0, false},      {37, 463, 464, false},    {38, 463, 464, false},    {39, 463, 464, false},
    {40, 463, 210, true},     {41, 209, 210, false},    {42, 209, 210, true},     {64, 470, 471, false},
    {68, 463, 464, false},    {147, 638, 639, false},   {161, 463, 464, false},   {188, 478, 479, false},
    {241, 1231, 1232, false}, {242, 1233, 1234, false}, {243, 1235, 1236, false}, {244, 1239, 1240, false},
    {245, 1237, 1238, false}, {246, 1241, 1242, false}, {247, 1243, 1244, false}, {248, 1245, 1246, false},
    {249, 1247, 1248, false}, {251, 1250, 0, false},    {253, 1252, 0, false},    {271, 1231, 1232, false},
    {272, 1233, 1234, false}, {273, 1235, 1236, false}, {274, 1239, 1240, false}, {275, 1237, 1238, false},
    {276, 1241, 1242, false},
};

// The short notice's texts: the same but for 252 and 312, which have a
// plain text here, and the icon removals, which are its actions.
// The short notice's texts: the same but for 252 and 312, which have a
// plain text here.
constexpr StatusTextRow kOnOffStatusTexts[] = {
    {2, 463, 464, false},     {6, 469, 471, false},     {7, 620, 621, false},     {8, 622, 623, false},
    {9, 624, 625, false},     {10, 626, 627, false},    {12, 209, 210, true},      {13, 210, 209, false},
    {14, 630, 631, false},    {15, 465, 466, false},    {16, 467, 468, false},    {17, 470, 471, false},
    {18, 472, 473, false},    {19, 474, 475, false},    {20, 632, 633, false},    {21, 634, 635, false},
    {22, 636, 637, false},    {23, 638, 639, false},    {24, 476, 477, false},    {25, 478, 479, false},
    {26, 480, 481, false},    {30, 646, 647, false},    {31, 648, 649, false},    {32, 650, 0, false},
    {33, 652, 0, false},      {37, 463, 464, false},    {38, 463, 464, false},    {39, 463, 464, false},
    {40, 463, 210, true},      {41, 209, 210, false},    {42, 209, 210, true },    {64, 470, 471, false},
    {68, 463, 464, false},    {147, 638, 639, false},   {161, 463, 464, false},   {188, 478, 479, false},
    {241, 1231, 1232, false}, {242, 1233, 1234, false}, {243, 1235, 1236, false}, {244, 1239, 1240, false},
    {245, 1237, 1238, false}, {246, 1241, 1242, false}, {247, 1243, 1244, false}, {248, 1245, 1246, false},
    {249, 1247, 1248, false}, {251, 1250, 0, false},    {252, 1251, 0, false},    {253, 1252, 0, false},
    {271, 1231, 1232, false}, {272, 1233, 1234, false}, {273, 1235, 1236, false}, {274, 1239, 1240, false},
    {275, 1237, 1238, false}, {276, 1241, 1242, false}, {312, 1383, 0, false},
};

// A run of status types with both ends included: {3, 5} covers 3, 4 and 5, and a lone type is
// written twice, as in {11, 11}. A range whose first is above its last would match nothing.
struct TypeRange {
    int first, last;
};

// Timed statuses with no text that still run the end of a report.
constexpr TypeRange kQuietOn[] = {
    {0, 1}, {3, 5}, {11, 11}, {27, 28}, {34, 34}, {54, 57}, {61, 61}, {86, 87}, {95, 95}, {97, 98},
    {103, 105}, {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139},
    {141, 141}, {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 181}, {184, 184},
    {186, 186}, {191, 191}, {197, 201}, {203, 236}, {238, 240}, {254, 259}, {261, 270}, {282, 282}, {286, 286},
    {289, 302}, {313, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337}, {341, 353},
    {355, 355}, {357, 357}, {360, 367}, {373, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394}, {396, 399},
    {401, 405}, {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 438}, {440, 440}, {442, 448}, {450, 450},
    {454, 454}, {461, 461}, {463, 464}, {472, 473}, {476, 476}, {491, 496}, {571, 571}, {577, 577}, {580, 581},
    {584, 584}, {605, 608}, {611, 611}, {613, 613}, {618, 618}, {645, 646}, {648, 649}, {655, 657}, {659, 660},
    {670, 670}, {716, 722}, {728, 728}, {730, 730}, {734, 737}, {755, 755}, {760, 760}, {779, 779}, {822, 823},
};
// Ending a status has its own list because the two differ: type 61 is quiet only when it starts,
// 182 only when it ends, and the run 360 to 367 of kQuietOn is just 360 to 362 here. Types 32, 33
// and 251 are in this list although they also have rows in kTimedStatusTexts; those rows have an
// offText of 0. No range of kQuietOn overlaps that table.
constexpr TypeRange kQuietOff[] = {
    {0, 1}, {3, 5}, {11, 11}, {27, 28}, {32, 34}, {54, 57}, {86, 87}, {95, 95}, {97, 98}, {103, 105},
    {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139}, {141, 141},
    {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 182}, {184, 184}, {186, 186},
    {191, 191}, {197, 201}, {203, 236}, {238, 240}, {250, 252}, {254, 259}, {261, 270}, {282, 282}, {286, 286},
    {289, 302}, {312, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337}, {341, 355},
    {357, 357}, {360, 362}, {373, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394}, {396, 399}, {401, 405},
    {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 448}, {450, 454}, {461, 461}, {463, 464}, {472, 473},
    {476, 476}, {491, 496}, {571, 571}, {577, 577}, {580, 581}, {584, 584}, {605, 608}, {611, 611}, {613, 613},
    {618, 618}, {636, 636}, {648, 649}, {670, 670}, {673, 673}, {716, 722}, {728, 728}, {730, 730}, {734, 737},
    {779, 779}, {822, 823},
};

// Takes the array by reference so that N is deduced from it: rows can be added without keeping a
// count or an end marker.
template <size_t N> const StatusTextRow* Find(const StatusTextRow (&rows)[N], int type) {
    // The scan is linear and stops at the first match, so the rows need no particular order, but a
    // second row for the same type would never be reached.
    const auto found = std::find_if(std::begin(rows), std::end(rows), [type](const StatusTextRow& r) { return r.type == type; });
    // The pointer leads into a constant array of this file, so it stays valid for the whole run
    // and the caller must not free it. A type without a row gives null, which has to be tested
    // before the row is read.
    return found == std::end(rows) ? nullptr : found;
}

template <size_t N> bool InRanges(const TypeRange (&ranges)[N], int type) {
    // One matching range is enough, so the ranges may touch or overlap without changing the
    // answer, and their order does not matter.
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [type](const TypeRange& r) { return type >= r.first && type <= r.last; });
}

} // namespace

// Type 12 gives onText 209, offText 210 and offRemovesIcons set; type 252 gives null, as it has a
// row only in the short notice's table.
const StatusTextRow* FindTimedStatusText(int type) { return Find(kTimedStatusTexts, type); }
// Type 252 gives onText 1251 and offText 0 here, so a caller must expect a row that has a text for
// the start and none for the end.
const StatusTextRow* FindStatusOnOffText(int type) { return Find(kOnOffStatusTexts, type); }

// Looks only at the ranges, never at the text tables: false can mean a status with a text as well
// as one in no list. Type 363 is true with `on` set and false without it.
bool IsQuietTimedStatus(int type, bool on) { return on ? InRanges(kQuietOn, type) : InRanges(kQuietOff, type); }

} // namespace game
