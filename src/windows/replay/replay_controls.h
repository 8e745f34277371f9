#pragma once
// The controls of the replay windows: a picture button that keeps working
// while a replay plays (the other buttons ask the replay's window flags and
// record the parent's edit texts; this one does neither), and the file list
// that tells its parent of every press on a row. Also the three windows'
// registration by id.
#include <string>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box.h"
#include "ui/window/ui_folder.h"

namespace replay_wnd {

constexpr int kMsgCommand = 6, kMsgSwapPlayPause = 35, kMsgListClick = 80;
// "replay_interface\" under the interface folder.
extern const char kFolder[];

} // namespace replay_wnd

class UIReplayButton : public UIBitmapButton {
public:
    // Released over the button: the parent hears command 6 with the id and
    // value, then message 35; without a parent the current mode hears the
    // message of its id.
    void OnLBtnUp(int x, int y) override;
};

class UIReplayListBox : public UIListBox {
public:
    // Selects the row under the point and tells the parent message 80.
    void OnLBtnDown(int x, int y) override;
};

// A picture button named `name` + "a.bmp" (normal and hover) and
// `name` + "b.bmp" (pressed) under the interface folder, sized to its
// pictures, added to `parent` at (x, y).
template <class Button>
Button* AddReplayButton(UIWindow& parent, const std::string& name, int id, int x, int y) {
    auto* button = new Button;
    const std::string base = std::string(QV_UI_FOLDER) + name;
    button->SetBitmapName((base + "a.bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "a.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "b.bmp").c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// Windows 186, 187 and 198.
void RegisterReplayWindows();
void UnregisterReplayWindows();
