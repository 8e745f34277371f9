#pragma once
// The skill description window (window 46, 280 x 120): a skill's display
// name with its SP cost as the title, and the text the skill data's Lua
// function "GetSkillDescript" gives for the player's job and the skill, in a
// text viewer the window sizes itself to. The skill windows show it with
// message 61; the skill tree shows it on hover, without the close button.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UITextViewer;
struct SKILL_INFO;

class UISkillDescribeWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSkillDescribeWnd;
    // a: skill id, b: upgradable flag, c: level, d: 1 from the skill tree
    // (hides the close button), 0 from the other skill windows.
    static constexpr int kMsgShowSkill = 61;
    static constexpr int kNoSkill = -1;
    static constexpr int kLineHeight = 18;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The window draws its own frame: no translucent box behind it.
    bool HasCustomTransBox(UITransBox&) override { return true; }
    void DrawCustomTransBox() override {}

    UIBitmapButton* m_closeButton = nullptr;  // a child
    UITextViewer* m_textViewer = nullptr;     // a child
    std::string m_pictureName;  // the skill's icon under the interface's item folder
    std::string m_skillName;
    std::string m_title;        // the skill name, with the SP text when it costs SP
    int m_shownSkill = kNoSkill;

private:
    // Answers -1 when the skill is the one already shown.
    intptr_t ShowSkill(int skillId, intptr_t upgradable, intptr_t level, intptr_t fromTree);
};

// --- What the skill tree calls on hover ---
// Opens window 46 for the skill (message 61 as from the tree: no close
// button), places it at the pointer's screen point + (24, 0), kept on the
// screen (to the pointer's left when it would pass the right edge, above the
// point when it would pass the bottom, never above the top), and shows it.
// Answers the window, or null when it could not be opened.
UIWindow* ShowSkillDescriptionAt(const SKILL_INFO& skill, int screenX, int screenY);
// Hides window 46 when it is shown.
void HideSkillDescription();
// --- end of the skill tree's calls ---

// Registers window 46's constructor with the window manager.
void RegisterSkillDescribeWnd();
void UnregisterSkillDescribeWnd();
