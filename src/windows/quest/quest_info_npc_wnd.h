#pragma once
// A character's portrait in the quest information panel, with the name
// under it. Clicked, it starts navigation to that character on its map.
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class UIStaticText;

class UIQuestInfoNpcWnd final : public UIWindow {
public:
    static constexpr int kPortraitWidth = 75, kPortraitHeight = 125;
    static constexpr int kLabelWidth = 90, kLabelHeight = 15, kLabelFromBottom = 18;
    static constexpr int kLinkCursor = 2;
    // The route request: the character standing at a cell of the map,
    // options 5, not quiet, id 1002.
    static constexpr int kNaviKind = 2, kNaviOptions = 5, kNaviId = 1002;

    ~UIQuestInfoNpcWnd() override = default;
    void OnDraw() override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    void Setup(int w, int h);
    void SetNpc(const std::string& name, const std::string& sprite);
    void SetNavTarget(const std::string& map, int x, int y);

    std::string m_sprite;
    std::string m_map;
    int m_targetX = 0, m_targetY = 0;
    UIStaticText* m_name = nullptr;
    bool m_portraitDrawn = false;
};
