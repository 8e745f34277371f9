#pragma once
// An episode header of a catalogue list panel: the episode's banner with its
// title (and the count of the player's quests in it); clicking the banner
// opens or closes its chapter rows. The chapter rows are children of the
// panel; the header keeps them in order.
#include <vector>

#include "ui/window/ui_window.h"

class UIBitmapButton;
class UIQuestItem;
class UIStaticText;

class UIQuestFild final : public UIWindow {
public:
    static constexpr int kCmdBanner = 147;
    static constexpr int kWidth = 180, kHeight = 20, kChapterWidth = 178, kChapterHeight = 15;

    ~UIQuestFild() override = default;
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Builds the banner, the title and the chapter rows (added to `panel`).
    void Setup(int w, int h, int tab, int episode, UIWindow& panel);
    void SetExpanded(bool expanded);

    int m_tab = 0, m_episode = 0;
    UIBitmapButton* m_banner = nullptr;
    UIStaticText* m_title = nullptr;
    std::vector<UIQuestItem*> m_chapters;
    bool m_expanded = false;
    int m_bannerHeight = 0;
};
