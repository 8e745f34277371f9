/*
 * Shows one quest's picture, texts, deadline and hunt count, and answers the messages that choose
 * what is shown. ShowQuest stores the id, clears the old state and has ReadHeldQuest copy the
 * session's record into m_quest, m_huntNames and m_huntMobIds; OnDraw later paints from those
 * copies and the display table. A reread copies the numbers again but leaves the names and the
 * chosen target alone. The drop-down is a separate window: OpenTargetList fills it and makes this
 * window its owner, a target message brings an index back, and the destructor cuts the tie.
 */
#include "windows/quest/quest_detail_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/items/item_tables.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kDropDownWnd = window_ids::kComboBoxWnd;
constexpr int kFontKind = 0, kFontHeight = 12, kWrapWidth = 50;
constexpr int kPictureX = 20, kPictureY = 20, kTitleX = 120, kTitleY = 60;
constexpr uint32_t kText = 0x000000, kShadow = 0x969696, kLabelGround = 0xFFF2F2F2;
constexpr int kTitleText = 0, kPictureText = 2, kDescriptionText = 3, kSummaryText = 4;

UIBitmapButton* AddButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                          const std::string& pressed, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    // The bitmaps are named before this call because the button takes its size from m_bitmapWidth
    // and m_bitmapHeight.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UITextViewer* AddViewer(UIWindow& parent, int x, int y, int w, int h) {
    auto* viewer = new UITextViewer;
    viewer->Create(w, h);
    viewer->Move(x, y);
    viewer->m_transparent = 0;
    parent.AddChild(viewer);
    return viewer;
}

// A null text still clears the viewer, so nothing of the previous quest stays on show.
void ShowText(UITextViewer* viewer, const char* text) {
    if (!viewer) return;
    viewer->ResetContent();
    if (text) viewer->SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text), kWrapWidth);
}

// The result points into the session's list, so it is good only while that entry stays there;
// ReadHeldQuest copies what it needs at once and does not keep the pointer.
const QUEST_STATE_INFO* HeldQuest(int questId) {
    for (const QUEST_STATE_INFO& quest : g_session.m_questList)
        if (int(quest.m_questId) == questId) return &quest;
    return nullptr;
}

} // namespace

namespace quest_detail {

// One name gives 16 and two give 32; three or more give 48. A negative count is taken as 0.
int TargetListHeight(int entries) {
    const int height = kListLineHeight * std::max(entries, 0);
    return height <= kMostShortList ? height : kTallList;
}

std::string DeadlineText(int month, int day, int hour, int minute) {
    // Both must be 0 or less to mean no deadline: 0:30 is still shown, but exactly midnight is
    // not.
    if (hour <= 0 && minute <= 0) return {};
    // Four ints of up to 11 characters, three separators and the terminator come to exactly 48
    // bytes. Hour and minute are padded with blanks, so a minute of 5 reads ": 5", not ":05".
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d %2d:%2d", month, day, hour, minute);
    return text;
}

} // namespace quest_detail

UIQuestDetailWnd::~UIQuestDetailWnd() {
    // An open target list must not answer a window that is gone.
    if (IWindowServices* services = GetWindowServices())
        if (auto* list = dynamic_cast<IDropDownOwnerSlot*>(services->FindWindowById(kDropDownWnd)))
            list->ForgetOwner(this);
}

void UIQuestDetailWnd::OnCreate(int cx, int) {
    m_description = AddViewer(*this, 21, 131, 307, 122);
    m_summary = AddViewer(*this, 21, 281, 307, 42);
    const std::string folder = QV_BASIC_INTERFACE;
    UIBitmapButton* close = AddButton(*this, folder + "que_close_off.bmp", folder + "que_close_on.bmp",
                                      folder + "que_close_on.bmp", kCmdClose, cx - 16, 3);
    close->SetToolTip("ESC");
    AddButton(*this, folder + "que_btn_a.bmp", folder + "que_btn_b.bmp", folder + "que_btn_c.bmp", kCmdTargets, 164,
              340);
    // A single blank name keeps front() valid for the label until ShowQuest replaces the list.
    m_huntNames.assign(1, " ");
    m_huntIndex = 0;
    m_huntLabel = new UIStaticText;
    m_huntLabel->Create(100, 14);
    m_huntLabel->Move(kLabelX, kLabelY);
    m_huntLabel->m_backColor = kLabelGround;
    m_huntLabel->SetText(m_huntNames.front().c_str());
    AddChild(m_huntLabel);
}

void UIQuestDetailWnd::DrawShadowed(int x, int y, const char* text) {
    TextOutWithColor(x + 1, y + 1, text, 0, kFontKind, kFontHeight, kShadow, false);
    TextOutWithColor(x, y, text, 0, kFontKind, kFontHeight, kText, false);
}

void UIQuestDetailWnd::OnDraw() {
    IWindowServices* services = GetWindowServices();
    if (services) DrawBitmap(0, 0, services->GetUIBitmap(QV_BASIC_INTERFACE "quest_window.bmp"), false);
    const QUEST_DISPLAY_INFO& info = GetQuestDisplayInfo(m_questId);
    if (services && info.m_text[kPictureText])
        DrawBitmap(kPictureX, kPictureY,
                   services->GetUIBitmap((std::string(QV_UI_FOLDER) + "item\\" + info.m_text[kPictureText] + ".bmp").c_str()),
                   true);
    if (info.m_text[kTitleText]) DrawShadowed(kTitleX, kTitleY, info.m_text[kTitleText]);
    if (m_huntCount > 0) {
        char count[16];
        // m_huntIndex picks the count slot as well as the name, since both are filled in the same
        // order. The clamp keeps it inside the three count slots, away from the deadline fields
        // that follow.
        std::snprintf(count, sizeof count, "%d", int(m_quest[std::clamp(m_huntIndex, 0, quest_detail::kMostTargets - 1)]));
        DrawShadowed(kCountX, kCountY, count);
    }
    const std::string deadline = quest_detail::DeadlineText(m_quest[4], m_quest[5], m_quest[6], m_quest[7]);
    if (!deadline.empty()) DrawShadowed(kDeadlineX, kCountY, deadline.c_str());
}

// With `names` the names are appended, so the caller must clear m_huntNames first, as ShowQuest
// does. A quest that is not held returns before any field is written.
bool UIQuestDetailWnd::ReadHeldQuest(bool names) {
    const QUEST_STATE_INFO* quest = HeldQuest(m_questId);
    if (!quest) return false;
    const int16_t deadline[5] = {quest->m_endYear, quest->m_endMonth, quest->m_endDay, quest->m_endHour,
                                 quest->m_endMinute};
    std::copy(std::begin(deadline), std::end(deadline), m_quest + 3);
    // The record says how many targets it holds: never more than its three.
    m_huntCount = std::min<int>(quest->m_huntKinds, quest_detail::kMostTargets);
    if (names && m_huntCount == 0 && m_huntLabel) m_huntLabel->SetText("");
    for (int k = 0; k < m_huntCount; ++k) {
        m_huntMobIds[k] = int32_t(quest->m_huntMobId[k]);
        m_quest[k] = quest->m_huntCount[k];
        // strnlen stops at the array's end, so a name that fills it without a terminator is not
        // read past it.
        if (names) m_huntNames.emplace_back(quest->m_huntMobName[k], strnlen(quest->m_huntMobName[k], sizeof quest->m_huntMobName[k]));
    }
    if (names && m_huntCount > 0 && m_huntLabel) m_huntLabel->SetText(m_huntNames.front().c_str());
    return true;
}

void UIQuestDetailWnd::ShowQuest(int questId) {
    m_questId = questId;
    const QUEST_DISPLAY_INFO& info = GetQuestDisplayInfo(questId);
    ShowText(m_description, info.m_text[kDescriptionText]);
    ShowText(m_summary, info.m_text[kSummaryText]);
    // Everything is emptied before the read, because a quest that is not held leaves these fields
    // untouched: the zeros then give no count and no deadline.
    m_huntNames.clear();
    m_huntIndex = 0;
    m_huntCount = 0;
    std::fill(std::begin(m_quest), std::end(m_quest), int16_t(0));
    // A quest no longer held shows no target of the quest shown before.
    if (!ReadHeldQuest(true) && m_huntLabel) m_huntLabel->SetText("");
    Invalidate();
}

void UIQuestDetailWnd::ShowTarget(int index) {
    // Only a listed name is shown.
    if (index < 0 || size_t(index) >= m_huntNames.size()) return;
    if (m_huntLabel) m_huntLabel->SetText(m_huntNames[size_t(index)].c_str());
    m_huntIndex = index;
    Invalidate();
}

void UIQuestDetailWnd::OpenTargetList() {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // A list already open is closed and opened anew, so the names added below do not go into the
    // old one.
    if (services->FindWindowById(kDropDownWnd)) services->CloseWindowById(kDropDownWnd);
    UIWindow* list = services->OpenWindowById(kDropDownWnd);
    if (!list) return;
    for (const std::string& name : m_huntNames)
        list->SendMsg(this, UIComboBoxDefWnd::kMsgAddLine, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, UIComboBoxDefWnd::kMsgSelect, 0);
    list->Resize(quest_detail::kListWidth, quest_detail::TargetListHeight(int(m_huntNames.size())));
    if (auto* owner = dynamic_cast<IDropDownOwnerSlot*>(list)) owner->SetOwner(this);
    int x = kListX, y = kListY;
    ClientToScreen(&x, &y);
    list->Move(x + 1, y);
}

intptr_t UIQuestDetailWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgShow: ShowQuest(int(a)); return 0;
    case kMsgReread:
        ReadHeldQuest(false);
        Invalidate();
        return 0;
    // The clamp comes before the cast to int, which on a 64-bit build could fold a huge value into
    // a valid index. Both ends, -1 and 3, fail ShowTarget's check, since at most three names are
    // listed.
    case kMsgTarget: ShowTarget(int(std::clamp<intptr_t>(a, -1, quest_detail::kMostTargets))); return 0;
    case kMsgCommand:
        RecordReplayMsg(a, b, c, d);
        if (a == kCmdClose) {
            if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        } else if (a == kCmdTargets) {
            OpenTargetList();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
