#pragma once
// The quest window's introduction page (its last tab): a picture, the
// story text and a shortcut button that bobs up and down and opens the
// suggested quests' tab.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;

class UIQuestFildMain final : public UIWindow {
public:
    static constexpr int kCmdShortcut = 147, kMsgTab = 22, kShortcutTab = 2;
    static constexpr int kButtonX = 500, kButtonY = 300, kStepMs = 100;
    static constexpr int kFirstStoryMsg = 2482, kLastStoryMsg = 2487, kShortcutMsg = 2490;

    ~UIQuestFildMain() override = default;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void Setup(int w, int h);
    // The message texts of the story, one after the other.
    static std::string StoryText();

    std::string m_background;
    std::string m_story;
    UIBitmapButton* m_shortcut = nullptr;
    UIStaticText* m_label = nullptr;
    UITextViewer* m_viewer = nullptr;
    std::vector<int> m_offsets;  // 0, 1 .. 10 .. 1, 0
    size_t m_nextOffset = 0;
    uint32_t m_lastStepMs = 0;
    uint32_t m_stepMs = kStepMs;
};
