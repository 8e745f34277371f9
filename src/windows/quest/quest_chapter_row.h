#pragma once
// A chapter row of a catalogue list panel: an open/close check box and the
// chapter's caption; opened, it shows one button per quest below it. Quests
// the player holds are outlined and counted; of the others only the first
// quest of the chapter shows its title, the rest "????????????" and cannot
// be clicked. The quest buttons are children of the panel.
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UICheckBox;
class UITextButton;

class UIQuestItem final : public UIWindow {
public:
    static constexpr int kCmdCheck = 176, kCmdCaption = 147;
    static constexpr int kMsgLeftClick = 98;
    static constexpr const char* kMasked = "????????????";

    ~UIQuestItem() override = default;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Builds the check box, the caption and the quest buttons (added to
    // `panel`).
    void Setup(int w, int h, int tab, int episode, int chapter, UIWindow& panel);
    void BuildQuestButtons(UIWindow& panel);
    void Refresh(bool expanded);
    void EnableCaption();

    int m_tab = 0, m_episode = 0, m_chapter = 0;
    UICheckBox* m_check = nullptr;
    UITextButton* m_caption = nullptr;
    std::string m_title;
    std::vector<UITextButton*> m_quests;
    std::vector<std::string> m_questTitles;  // the whole titles, by button
    bool m_expanded = false;
    int m_builtCount = 0;    // the player's quests found while the buttons were built
    int m_shownCount = 0;    // counted again at each refresh

private:
    void ShowCaption(int count);
};
