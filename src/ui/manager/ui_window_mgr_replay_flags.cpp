// The per-window replay switches: which windows react to clicks and keys
// while a recorded game plays back, and which record what while recording.
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kIdCount = UIWindowMgr::kReplayFlagIds, kKindCount = 8;
constexpr int kPassesClicks = 3, kRecordsItems = 5, kRecordsEditTexts = 6, kInSnapshot = 7;

// The ids in these lists index m_replayWindowFlags directly, without a check, so each must stay
// below kIdCount. A window may stand in several lists: 174 is in all four.
constexpr int kNoClicksInPlayback[] = {15,  16,  17,  22,  23,  24,  25,  27,  28,  31,  32,  35,  39,  41,  44,
                                       45,  56,  70,  73,  74,  79,  80,  88,  90,  94,  99,  100, 105, 107, 109,
                                       110, 111, 113, 119, 125, 157, 174, 176, 177, 178, 179, 203, 209, 210};
constexpr int kItemRecorders[] = {8, 22, 23, 24, 31, 33, 36, 40, 41, 42, 43, 44, 159, 160, 161, 174, 175, 178};
constexpr int kEditTextRecorders[] = {1,   4,   15,  27,  28,  31,  41,  55,  56,  84,  88,  100, 101, 113,
                                      116, 120, 121, 125, 128, 130, 145, 168, 169, 174, 181, 191, 203};
constexpr int kInSnapshotIds[] = {16,  17,  23,  24,  25,  28,  31,  32,  33,  35,  39,  41,  43,
                                  44,  45,  70,  73,  74,  79,  80,  94,  105, 107, 109, 110, 111,
                                  119, 157, 161, 174, 176, 177, 178, 179, 203, 209, 210};

} // namespace

// Starts every window from the same row, clicks passed and all else 0, and then lets the lists set
// the exceptions. Window 15 ends with clicks off and edit texts recorded, its other flags 0.
void UIWindowMgr::ResetReplayWindowFlags() {
    for (auto& kinds : m_replayWindowFlags) {
        kinds.fill(0);
        kinds[kPassesClicks] = 1;
    }
    for (int id : kNoClicksInPlayback) m_replayWindowFlags[id][kPassesClicks] = 0;
    for (int id : kItemRecorders) m_replayWindowFlags[id][kRecordsItems] = 1;
    for (int id : kEditTextRecorders) m_replayWindowFlags[id][kRecordsEditTexts] = 1;
    for (int id : kInSnapshotIds) m_replayWindowFlags[id][kInSnapshot] = 1;
}

int UIWindowMgr::GetReplayWindowFlag(int kind, int windowId) const {
    // Outside playback clicks pass for every window. This comes before the range check, so even an
    // id outside the table answers 1 here, while for the other kinds a bad kind or id answers 0.
    if (kind == kPassesClicks && !IsReplayPlaying()) return 1;
    if (kind < 0 || kind >= kKindCount || windowId < 0 || windowId >= kIdCount) return 0;
    return m_replayWindowFlags[windowId][kind];
}
