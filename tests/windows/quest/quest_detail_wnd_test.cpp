// The quest detail window (135): the held quest's texts, targets, counts and
// deadline, the target list its button opens (sized by the targets) and the
// choice that list answers, the refresh of the counts, and closing.
#include "quest_windows_fixture.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "windows/quest/quest_detail_wnd.h"

namespace {

using namespace quest_test;

// The drop-down window (26) as the target list meets it: the lines it is
// given, its size, place and owner.
class FakeDropDown final : public UIWindow, public IDropDownOwnerSlot {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override {
        // The text is copied into a string at once, so the sender's pointer need not stay valid.
        // The message then goes on to the base class like any other.
        if (message == UIComboBoxDefWnd::kMsgAddLine) lines.emplace_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void SetOwner(UIWindow* control) override { owner = control; }
    // Only the present owner can clear the link. A window that was replaced as owner leaves the
    // new one in place when it goes.
    void ForgetOwner(const UIWindow* control) override {
        if (owner == control) owner = nullptr;
    }
    std::vector<std::string> lines;
    UIWindow* owner = nullptr;
};

// The services with the drop-down window to open.
struct DropDownServices : FakeWindowServices {
    // The bitmaps and the time are taken over once, at construction. Picture lookups go on to the
    // harness's services instead, which must outlive this object.
    explicit DropDownServices(FakeWindowServices& pictureSource) : pictures(pictureSource) {
        bitmaps = pictureSource.bitmaps;
        now = pictureSource.now;
    }
    CBitmapRes* GetUIBitmap(const char* path) override { return pictures.GetUIBitmap(path); }
    // Every request is recorded, but only the combo box window is really made; other ids give
    // null. The unique_ptr owns the window and windowsById holds a plain pointer to it, so the two
    // have to be changed together.
    UIWindow* OpenWindowById(int id) override {
        openedIds.push_back(id);
        if (id == window_ids::kComboBoxWnd) {
            dropDown = std::make_unique<FakeDropDown>();
            dropDown->Create(10, 10);
            windowsById[id] = dropDown.get();
            return dropDown.get();
        }
        return nullptr;
    }
    // Closing only takes the window out of the lookup. The object lives on in dropDown until it is
    // replaced or reset, so a test can still look at it.
    void CloseWindowById(int id) override {
        closedIds.push_back(id);
        windowsById.erase(id);
    }
    FakeWindowServices& pictures;
    std::unique_ptr<FakeDropDown> dropDown;
};

class QuestDetailWndTest : public QuestWindowsTest {
protected:
    void Open(UIQuestDetailWnd& window) {
        window.Create(UIQuestDetailWnd::kWidth, UIQuestDetailWnd::kHeight);
        // The list's expected place is worked out from this position: x 300 + 20 + 1 = 321 and y
        // 50 + 340 = 390.
        window.Move(300, 50);
    }
    // The services are declared before their installation. Members are destroyed in reverse order,
    // so the installation ends while the services still exist.
    DropDownServices services{harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
};

TEST_F(QuestDetailWndTest, TargetsFillTheLabelCountAndATargetListSizedByThem) {
    struct Case {
        std::vector<std::pair<std::string, int>> hunts;
        std::string label;
        // Each target adds 16 pixels, so three targets give 48 and none gives a list of height 0,
        // which is opened all the same.
        int listHeight;
    };
    const Case cases[] = {
        {{}, "", 0},
        {{{"Pond Frog", 3}}, "Pond Frog", 16},
        {{{"Pond Frog", 3}, {"Marsh Newt", 2}}, "Pond Frog", 32},
        {{{"Pond Frog", 3}, {"Marsh Newt", 2}, {"Reed Toad", 1}}, "Pond Frog", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunts.size());
        // The held quests are in the global session, so the last case's quest has to go before the
        // next one with the same id is added.
        g_session.ClearQuestStateList();
        QUEST_STATE_INFO quest = Held(kHeldThird, 1, c.hunts);
        // The counts 10, 11 and 12 differ from the needed numbers 3, 2 and 1, so a mix-up of the
        // two would show in m_quest.
        for (size_t k = 0; k < c.hunts.size(); ++k) quest.m_huntCount[k] = int16_t(10 + k);
        Hold(quest);
        UIQuestDetailWnd window;
        Open(window);
        EXPECT_EQ(window.m_huntLabel->GetText(), " ");  // before a quest is shown
        window.SendMsg(nullptr, UIQuestDetailWnd::kMsgShow, kHeldThird);
        EXPECT_EQ(window.m_questId, kHeldThird);
        EXPECT_EQ(window.m_huntCount, int(c.hunts.size()));
        EXPECT_EQ(window.m_huntLabel->GetText(), c.label);
        ASSERT_FALSE(window.m_description->m_items.empty());
        EXPECT_EQ(window.m_description->m_items.front(), "Frogs by the pond.");
        ASSERT_FALSE(window.m_summary->m_items.empty());
        EXPECT_EQ(window.m_summary->m_items.front(), "Thin out the frogs");

        OnTheScreen shown{window};
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(window, UIQuestDetailWnd::kCmdTargets, &why)) << why;
        ASSERT_NE(services.dropDown, nullptr);
        const FakeDropDown& list = *services.dropDown;
        std::vector<std::string> names;
        for (const auto& [name, needed] : c.hunts) names.push_back(name);
        EXPECT_EQ(list.lines, names);
        EXPECT_EQ(list.m_w, quest_detail::kListWidth);
        EXPECT_EQ(list.m_h, c.listHeight);
        EXPECT_EQ(list.m_x, 300 + 20 + 1);
        EXPECT_EQ(list.m_y, 50 + 340);
        EXPECT_EQ(list.owner, &window);
        // The list's choice: the last target, and its count.
        if (!c.hunts.empty()) {
            const int last = int(c.hunts.size()) - 1;
            window.SendMsg(services.dropDown.get(), UIQuestDetailWnd::kMsgTarget, last);
            EXPECT_EQ(window.m_huntIndex, last);
            EXPECT_EQ(window.m_huntLabel->GetText(), c.hunts.back().first);
            // The first entries of m_quest are the current counts, one for each target: for the
            // third target, index 2, the value is 12.
            EXPECT_EQ(window.m_quest[last], 10 + last);
        }
        // A choice past the names changes nothing.
        window.SendMsg(nullptr, UIQuestDetailWnd::kMsgTarget, int(c.hunts.size()));
        EXPECT_EQ(window.m_huntLabel->GetText(), c.hunts.empty() ? "" : c.hunts.back().first);
        // The list is destroyed and its plain pointer dropped together. The next case then starts
        // without a list, and its null check shows that the click really opened a new one.
        services.dropDown.reset();
        services.windowsById.clear();
    }
}

TEST_F(QuestDetailWndTest, ASecondTargetListReplacesTheFirstAndForgetsAClosedWindow) {
    Hold(Held(kHeldThird, 1, {{"Pond Frog", 3}}));
    // The window is on the heap so that it can be destroyed while the list it opened is still
    // there.
    auto window = std::make_unique<UIQuestDetailWnd>();
    Open(*window);
    window->SendMsg(nullptr, UIQuestDetailWnd::kMsgShow, kHeldThird);
    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIQuestDetailWnd::kCmdTargets);
    window->SendMsg(nullptr, UIWindow::kMsgCommand, UIQuestDetailWnd::kCmdTargets);
    // The first command finds no list to close; the second closes the open one and makes another.
    // The single "Pond Frog" below shows that the names went into a new list and were not added to
    // the old one.
    EXPECT_EQ(services.closedIds, std::vector<int>{window_ids::kComboBoxWnd});
    ASSERT_NE(services.dropDown, nullptr);
    EXPECT_EQ(services.dropDown->lines, std::vector<std::string>{"Pond Frog"});
    // On its way out the window has to release the list, or the list would keep the address of a
    // destroyed owner.
    window.reset();
    EXPECT_EQ(services.dropDown->owner, nullptr);
}

TEST_F(QuestDetailWndTest, DeadlinesWithoutHourAndMinuteAreHidden) {
    struct Case {
        int month, day, hour, minute;
        const char* text;
    };
    // The text is empty only when hour and minute are both 0; 0:30 and 23:0 are shown. Hour and
    // minute are filled with a space to two places, so 9 and 5 give " 9: 5", while month and day
    // are not filled.
    for (const Case& c : {Case{3, 14, 0, 0, ""}, Case{3, 14, 9, 5, "3/14  9: 5"}, Case{12, 1, 0, 30, "12/1  0:30"},
                          Case{7, 2, 23, 0, "7/2 23: 0"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quest_detail::DeadlineText(c.month, c.day, c.hour, c.minute), c.text);
    }
    // The window keeps the record's deadline from the year on.
    QUEST_STATE_INFO quest = Held(kHeldThird, 1);
    quest.m_endYear = 2026, quest.m_endMonth = 12, quest.m_endDay = 24, quest.m_endHour = 18, quest.m_endMinute = 30;
    Hold(quest);
    UIQuestDetailWnd window;
    Open(window);
    window.SendMsg(nullptr, UIQuestDetailWnd::kMsgShow, kHeldThird);
    // m_quest has the counts in entries 0 to 2, then year, month, day, hour and minute in entries
    // 3 to 7.
    EXPECT_EQ((std::vector<int>(window.m_quest + 3, window.m_quest + 8)), (std::vector<int>{2026, 12, 24, 18, 30}));
}

TEST_F(QuestDetailWndTest, ARefreshRereadsCountsAndAQuestNoLongerHeldShowsNoTarget) {
    Hold(Held(kHeldThird, 1, {{"Pond Frog", 3}, {"Marsh Newt", 2}}));
    UIQuestDetailWnd window;
    Open(window);
    window.SendMsg(nullptr, UIQuestDetailWnd::kMsgShow, kHeldThird);
    window.SendMsg(nullptr, UIQuestDetailWnd::kMsgTarget, 1);
    // The session's record is changed in place. The window works from its own copy and takes over
    // the new values with kMsgReread.
    g_session.FindQuestState(kHeldThird)->m_huntCount[1] = 2;
    g_session.FindQuestState(kHeldThird)->m_endHour = 20;
    window.SendMsg(nullptr, UIQuestDetailWnd::kMsgReread);
    EXPECT_EQ(window.m_quest[1], 2);
    // Entry 6 is the hour: the deadline starts at entry 3 with the year, and the hour is its
    // fourth value.
    EXPECT_EQ(window.m_quest[6], 20);
    EXPECT_EQ(window.m_huntIndex, 1);  // the shown target stays
    EXPECT_EQ(window.m_huntNames, (std::vector<std::string>{"Pond Frog", "Marsh Newt"}));
    // A quest the list does not hold: its texts, no target of the last one.
    window.SendMsg(nullptr, UIQuestDetailWnd::kMsgShow, kUnknownHeld);
    EXPECT_EQ(window.m_huntCount, 0);
    EXPECT_EQ(window.m_huntLabel->GetText(), "");
    EXPECT_TRUE(window.m_huntNames.empty());
    ASSERT_FALSE(window.m_description->m_items.empty());
    EXPECT_EQ(window.m_description->m_items.front(), "Find the keeper's lost lantern.");
}

TEST_F(QuestDetailWndTest, TheCloseButtonClosesTheWindow) {
    UIQuestDetailWnd window;
    Open(window);
    OnTheScreen shown{window};
    std::string why;
    ASSERT_TRUE(pointer.ClickControl(window, UIQuestDetailWnd::kCmdClose, &why)) << why;
    // The click only asks the services to close the window by its id; the window does not destroy
    // itself.
    EXPECT_EQ(services.closedIds, std::vector<int>{UIQuestDetailWnd::kWindowId});
}

} // namespace
