#pragma once
// The replay file choice the log-in shows (window 186): the files of the
// "Replay" folder, the chosen file's service, character, map, recording
// date and play time, and the play, cancel and exit buttons.
#include <array>
#include <string>

#include "ui/window/ui_frame_wnd.h"

class UIReplayListBox;
class UIStaticText;
class UIBitmapButton;

namespace select_replay {

constexpr int kPlayButton = 147, kCancelButton = 148, kExitButton = 184, kServerButton = 363;
constexpr int kListId = 147;
constexpr int kMsgKeyUp = 18, kMsgKeyDown = 19, kMsgListSelect = 40, kMsgKeepExit = 89;
// The name of a server type in the file's information.
std::string ServerTypeName(int serverType);

} // namespace select_replay

class UISelectReplayDataWnd final : public UIFrameWnd {
public:
    UISelectReplayDataWnd();

    void OnCreate(int cx, int cy) override;
    void OnDestroy() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // A file name the log-in lists.
    void AddFile(const std::string& name);
    const std::string& InfoText(int i) const;

    UIReplayListBox* m_list = nullptr;
    UIBitmapButton* m_exitButton = nullptr;
    std::array<UIStaticText*, 5> m_texts{};

private:
    void ShowFileInfo();
    void Play();
    void SetTexts(const std::array<std::string, 5>& lines);
};
