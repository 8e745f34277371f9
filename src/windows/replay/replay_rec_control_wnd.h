#pragma once
// The recording window (198): start and stop a recording, the running mark
// and the time recorded, and, opened below its bar, what the recording
// keeps (ten option boxes) and how its file is named (a typed name, a
// check against files of that name).
#include <array>
#include <cstdint>

#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIReplayButton;
class UIBitmapButton;
class UIStaticBitmap;
class UIStaticText;
class UICheckBox;
class UIEditCtrl;

namespace replay_rec {

enum Mode : int { kIdle = 0, kRecording = 1, kOptions = 2, kNameEntry = 3 };
constexpr int kStartButton = 383, kStopButton = 384, kStartWithNameButton = 385, kOptionsButton = 386,
              kCloseOptionsButton = 387, kCloseButton = 388;
constexpr int kMsgLayout = 34, kMsgKeepPlace = 87, kMsgRedraw = 60, kMsgRecordTime = 116;
constexpr int kModeStartRecording = 271, kModeStopRecording = 272;
constexpr int kAllOption = 9, kBasicInfoOption = 0, kOptionBoxes = 10;
constexpr int kUserDefinedName = 0, kRepeatedFileCheck = 1;
// "hhh:mm:ss" of the milliseconds recorded.
std::string RecordTimeText(uint32_t elapsedMs);

} // namespace replay_rec

class UIReplayRECControlWnd final : public UIFrameWnd {
public:
    explicit UIReplayRECControlWnd(int mode);

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int Mode() const { return m_mode; }
    const std::array<uint8_t, 10>& OptionBytes() const { return m_options; }

    UIReplayButton* m_startButton = nullptr;
    UIReplayButton* m_stopButton = nullptr;
    UIBitmapButton* m_startWithNameButton = nullptr;
    UIBitmapButton* m_optionsButton = nullptr;
    UIBitmapButton* m_closeOptionsButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIStaticBitmap*, 5> m_marks{};
    UIStaticText* m_timeText = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::array<UICheckBox*, 10> m_optionBoxes{};
    std::array<UICheckBox*, 2> m_fileBoxes{};
    UIEditCtrl* m_nameEdit = nullptr;

private:
    void Layout();
    void HideAll();
    void ShowRecordTime();
    void OnBoxChanged(UIWindow* box, int state);
    void SetBox(int index, int state);
    void StartWithName();

    int m_mode = replay_rec::kIdle;
    uint32_t m_lastTimeUpdate = 0;
    std::array<uint8_t, 10> m_options{};
    std::array<int, 2> m_fileValues{};
    REPLAYRECCONTROLWNDINFO* m_layoutRecord = nullptr;
};
