#pragma once
// The two slot machines that play while the server decides: the taming
// machine (91) spins once clicked and slows down onto the frame the taming
// result names; the collection machine (196) spins once clicked and, with
// the answer, restarts at 200 ms a motion until it stands on the answer's
// motion. Each closes itself two seconds after it stopped.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class CActRes;
class CSprRes;

namespace slot_machine {

constexpr int kMsgResult = 80;  // a = 0: the target's id in b; otherwise the stop frame in b
constexpr uint32_t kCloseAfterMs = 2000;

} // namespace slot_machine

class UIPetTamingDeceiveWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kPetTamingWnd;
    static constexpr int kModeTame = 149;
    static constexpr int kClickStopFrame = 7, kResultFrameDiv = 7, kNoStopDiv = 10000;
    static constexpr const char* kAction = "SlotMachine.act";
    static constexpr const char* kSprite = "SlotMachine.spr";

    UIPetTamingDeceiveWnd() { m_id = kWindowId; }
    void OnCreate(int, int) override {}
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The frame the machine shows now.
    int Frame() const { return m_frameDiv > 0 ? m_tick / m_frameDiv : 0; }
    // The machine stands: on its stop frame, slowed down enough to stop.
    bool Standing() const;

    int m_frameDiv = 1;
    int m_action = 0;
    int m_tick = 0;
    int m_targetId = 0;
    int m_stopFrame = -1;
    int m_stopDiv = kNoStopDiv;
    uint32_t m_stopTime = UINT32_MAX;
    bool m_clicked = false;
};

class CUICollectionSystemWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kCollectionWnd;
    static constexpr int kModeCollect = 279;
    static constexpr int kSpinDelayMs = 15, kResultDelayMs = 200;
    static constexpr const char* kAction = "collection_slotmachine.act";
    static constexpr const char* kSprite = "collection_slotmachine.spr";

    CUICollectionSystemWnd();
    void OnCreate(int, int) override {}
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Only the target and the result: no frame message reaches the frame.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_frameDelay = kSpinDelayMs;
    int m_targetId = -1;
    int m_action = 0;
    int m_motion = 0;
    int m_stopMotion = -1;
    bool m_stopped = false;
    uint32_t m_animTime = 0;
    CActRes* m_act = nullptr;
    CSprRes* m_spr = nullptr;
};
