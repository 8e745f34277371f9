#pragma once
// The quest window's information panel: one quest's title, its summary
// with the monsters to hunt and the reward items, the items it needs, the
// characters who give and end it (portraits that guide there when
// clicked), and its time limit and deadline.
#include <cstdint>
#include <string>

#include "data/tables/quest_mgr.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_window.h"

struct QUEST_STATE_INFO;
class UIQuestInfoNpcWnd;
class UIStaticText;
class UITextViewEX;

namespace quest_info {

constexpr int kHuntMsg = 2191, kRewardMsg = 2192, kNeedMsg = 2193, kLimitMsg = 2194, kDeadlineMsg = 2195;

// The hunt lines of the quest: from the quest tables' target names (with
// the held counts) when `detail` was found, else from the held record.
std::string HuntText(const QUEST_DETAIL_INFO& detail, const QUEST_STATE_INFO* held);
// "label[hh:mm:ss] " for a time limit above 0 (the hours taken modulo 60
// too), else empty.
std::string LimitText(int32_t limitMs, const std::string& label);
// "label[yyyy/mm/dd hh:mm]" for a held quest whose end year is after 1970,
// else empty.
std::string DeadlineText(const QUEST_STATE_INFO* held, const std::string& label);

} // namespace quest_info

class UIQuestInfoWnd final : public UIWindow {
public:
    static constexpr int kMsgReread = window_msg::kReread;
    static constexpr int kViewerAddText = 29, kViewerWidthCode = 40;

    ~UIQuestInfoWnd() override = default;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void Setup(int w, int h);
    void ShowQuest(int questId, bool force);

    UITextViewEX* m_description = nullptr;
    UITextViewEX* m_lower = nullptr;
    UIStaticText* m_title = nullptr;
    UIStaticText* m_time = nullptr;
    UIQuestInfoNpcWnd* m_startNpc = nullptr;
    UIQuestInfoNpcWnd* m_endNpc = nullptr;
    int m_questId = 0;
    bool m_shown = false;
    std::string m_descriptionText;
};
