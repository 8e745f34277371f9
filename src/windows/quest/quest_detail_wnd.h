#pragma once
// The quest detail window (135): one held quest's picture, title,
// description and summary from the quest display table, its deadline and
// the kill count of one of its hunt targets, which a drop-down list picks.
// The quest list window opens it with message 61 and the quest's id; the
// session's quest refreshes (message 23) reread the counts and deadline.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIStaticText;
class UITextViewer;

namespace quest_detail {

constexpr int kMostTargets = 3;
constexpr int kListWidth = 140, kListLineHeight = 16, kMostShortList = 32, kTallList = 48;

// The target list's height for `entries` names: 16 a name while that is at
// most 32 pixels, else 48.
int TargetListHeight(int entries);
// The deadline text ("month/day hour:minute"), or empty when hour and
// minute are both 0 (no deadline).
std::string DeadlineText(int month, int day, int hour, int minute);

} // namespace quest_detail

class UIQuestDetailWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kQuestDetailWnd;
    static constexpr int kMsgShow = 61, kMsgReread = window_msg::kReread, kMsgTarget = 39;
    static constexpr int kCmdClose = 164, kCmdTargets = 192;
    static constexpr int kWidth = 350, kHeight = 375;
    static constexpr int kLabelX = 40, kLabelY = 343, kCountX = 230, kCountY = 344, kDeadlineX = 264;
    static constexpr int kListX = 20, kListY = 340;

    UIQuestDetailWnd() { m_id = kWindowId; }
    ~UIQuestDetailWnd() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_description = nullptr;
    UITextViewer* m_summary = nullptr;
    int m_questId = 0;
    int m_huntCount = 0;
    int m_huntIndex = 0;
    int32_t m_huntMobIds[quest_detail::kMostTargets] = {};
    // [0..2] the targets' kill counts; [3..7] the deadline's year, month,
    // day, hour and minute.
    int16_t m_quest[10] = {};
    std::vector<std::string> m_huntNames;
    UIStaticText* m_huntLabel = nullptr;

private:
    void ShowQuest(int questId);
    // Reads the held quest's deadline, targets and counts; with `names`
    // the targets' names are listed anew. False when the quest is not held.
    bool ReadHeldQuest(bool names);
    void ShowTarget(int index);
    void OpenTargetList();
    void DrawShadowed(int x, int y, const char* text);
};
