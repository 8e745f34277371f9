#pragma once
// The system mouse, read once per frame: the two buttons become per-frame
// states (pressed, held, released, double-clicked) and the motion since the
// last read.
//
// The device gathers what the window reports between two reads (motion,
// pointer position, wheel, buttons) while it is acquired. In the exclusive
// mode it is acquired only while the window has the focus and then keeps the
// pointer inside the window; the position follows the desktop's pointer,
// clamped to the screen, so absolute devices (tablets, remote desktops) work.
// In the shared mode it is always acquired and the window procedure sets the
// position from the system cursor.
#include <cstdint>

namespace platform {
class IClock;
class Window;
struct Event;
} // namespace platform

class CMouse {
public:
    enum ButtonState { kIdle = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClicked = 4 };
    static constexpr int kWheelDelta = 120;  // wheel units per notch

    // Creates the device for `window`. Failures are shown and leave no device.
    void Init(platform::Window* window, bool exclusive);
    void Exit();
    bool HasDevice() const { return m_window != nullptr; }
    bool IsExclusive() const { return m_exclusive; }

    // Once per frame.
    void ReadState();
    void Reset();
    void ResetButtons();
    // Acquire (true) or give up (false) the device; false when acquiring failed.
    bool Acquire(bool on);
    bool IsAcquired() const { return m_acquired; }

    // Feeds the device from the window's mouse events (the window procedure
    // passes every event; others are ignored).
    void OnEvent(const platform::Event& e);
    // The window procedure writes the cursor position in the shared mode;
    // (-100, -100) stands for a pointer outside the client area.
    void SetPosition(int x, int y);
    // The screen the exclusive-mode position is clamped to.
    void SetScreenSize(int width, int height);
    void SetClock(platform::IClock* clock) { m_clock = clock; }

    int GetXPos() const { return m_xPos; }
    int GetYPos() const { return m_yPos; }
    int GetDeltaX() const { return m_xDelta; }
    int GetDeltaY() const { return m_yDelta; }
    int GetWheel() const { return m_wheel; }
    int GetLBtn() const { return m_leftState; }
    int GetRBtn() const { return m_rightState; }
    int IsSwapped() const { return m_swapped; }
    uint32_t DoubleClickInterval() const { return m_interval; }

private:
    uint32_t Now() const;
    bool ReadDevice(int& dx, int& dy, int& wheel, bool& left, bool& right);
    static void UpdateButton(bool down, bool wasDown, int& state, uint32_t& time, uint32_t now,
                             uint32_t interval, bool moved);

    platform::Window* m_window = nullptr;
    platform::IClock* m_clock = nullptr;
    bool m_exclusive = false;
    bool m_acquired = false;

    // Gathered by the device between reads.
    int m_pendingDx = 0, m_pendingDy = 0, m_pendingWheel = 0;
    int m_pendingX = 0, m_pendingY = 0;  // the pointer's last place in the window
    bool m_hasPendingPos = false;
    bool m_deviceLeft = false, m_deviceRight = false;
    // A press seen since the last read, kept even when its release came too:
    // a click quicker than one frame is read as a press, then a release.
    bool m_pressedLeft = false, m_pressedRight = false;

    int m_xDelta = 0, m_yDelta = 0;
    int m_xPos = 320, m_yPos = 240;
    int m_wheel = 0;
    int m_leftDown = 0, m_rightDown = 0;
    int m_leftState = kIdle, m_rightState = kIdle;
    uint32_t m_leftTime = 0, m_rightTime = 0;
    uint32_t m_interval = 500;
    int m_swapped = 0;
    int m_screenWidth = 640, m_screenHeight = 480;
};

extern CMouse g_mouse;

// Acquires or gives up g_mouse's device: 1 when there is no device, else 0.
int AcquireMouse(bool acquire);
