#include "shell/mouse.h"

#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "shell/error_msg_box.h"
#include "shell/globals.h"

CMouse g_mouse;

uint32_t CMouse::Now() const { return m_clock ? m_clock->NowMs() : platform::SystemClock().NowMs(); }

void CMouse::Init(platform::Window* window, bool exclusive) {
    if (!window) {
        ErrorMsgBox("DirectInput not available");
        return;
    }
    m_window = window;
    m_exclusive = exclusive;
    m_acquired = false;
    Acquire(true);
    m_xPos = 320;
    m_yPos = 240;
    m_interval = 500;
    ResetButtons();
    m_swapped = 0;  // the desktop does not tell; the buttons come as the user sees them
}

void CMouse::Exit() {
    if (!m_window) return;
    Acquire(false);
    m_window = nullptr;
}

bool CMouse::Acquire(bool on) {
    if (!m_window) return false;
    if (!on) {
        if (m_acquired && m_exclusive) m_window->SetMouseGrab(false);
        m_acquired = false;
        return true;
    }
    if (m_acquired) return true;
    if (m_exclusive) {
        // Exclusive use is only granted to the window in the foreground.
        if (!m_window->HasFocus()) return false;
        m_window->SetMouseGrab(true);
    }
    m_acquired = true;
    // What happened while the device was not ours is not reported: start from
    // the buttons as they are now (one held down counts as pressed, so a
    // click that gave the window the focus is not lost).
    uint32_t buttons = m_window->GetMouseState().buttons;
    m_deviceLeft = (buttons & (1u << static_cast<int>(platform::MouseButton::Left))) != 0;
    m_deviceRight = (buttons & (1u << static_cast<int>(platform::MouseButton::Right))) != 0;
    m_pendingDx = m_pendingDy = m_pendingWheel = 0;
    m_hasPendingPos = false;
    m_pressedLeft = m_deviceLeft;
    m_pressedRight = m_deviceRight;
    return true;
}

void CMouse::OnEvent(const platform::Event& e) {
    // The first event after the window came to the front takes the device,
    // so the click that brought it there counts.
    if (!m_acquired && !(g_isAppActive && Acquire(true))) return;
    switch (e.type) {
    case platform::EventType::MouseMove:
        m_pendingDx += e.dx;
        m_pendingDy += e.dy;
        // Where the desktop's pointer is: a tablet, a remote desktop or a
        // synthetic move only report that.
        m_pendingX = e.x;
        m_pendingY = e.y;
        m_hasPendingPos = true;
        break;
    case platform::EventType::MouseWheel: m_pendingWheel += e.wheel * kWheelDelta; break;
    case platform::EventType::MouseDown:
    case platform::EventType::MouseUp: {
        bool down = e.type == platform::EventType::MouseDown;
        if (e.button == platform::MouseButton::Left) {
            m_deviceLeft = down;
            m_pressedLeft = m_pressedLeft || down;
        }
        if (e.button == platform::MouseButton::Right) {
            m_deviceRight = down;
            m_pressedRight = m_pressedRight || down;
        }
        break;
    }
    default: break;
    }
}

bool CMouse::ReadDevice(int& dx, int& dy, int& wheel, bool& left, bool& right) {
    if (!m_window || !m_acquired) return false;
    dx = m_pendingDx;
    dy = m_pendingDy;
    wheel = m_pendingWheel;
    left = m_deviceLeft || m_pressedLeft;
    right = m_deviceRight || m_pressedRight;
    m_pendingDx = m_pendingDy = m_pendingWheel = 0;
    m_pressedLeft = m_pressedRight = false;
    return true;
}

void CMouse::ReadState() {
    int prevLeft = m_leftDown, prevRight = m_rightDown;
    m_xDelta = m_yDelta = m_wheel = 0;

    int dx = 0, dy = 0, wheel = 0;
    bool left = false, right = false;
    bool ok = ReadDevice(dx, dy, wheel, left, right);
    if (!ok && g_isAppActive && m_window) {
        Acquire(true);
        ok = ReadDevice(dx, dy, wheel, left, right);
    }
    if (ok) {
        m_xDelta = dx;
        m_yDelta = dy;
        if (m_exclusive && m_hasPendingPos) {
            m_xPos = m_pendingX;
            m_yPos = m_pendingY;
        }
        m_hasPendingPos = false;
        m_wheel = wheel;
        m_leftDown = left ? 1 : 0;
        m_rightDown = right ? 1 : 0;
    }
    if (m_exclusive) {
        if (m_xPos > m_screenWidth - 1) m_xPos = m_screenWidth - 1;
        if (m_xPos < 0) m_xPos = 0;
        if (m_yPos > m_screenHeight - 1) m_yPos = m_screenHeight - 1;
        if (m_yPos < 0) m_yPos = 0;
    }

    uint32_t now = Now();
    bool moved = m_xDelta != 0 || m_yDelta != 0;
    UpdateButton(m_leftDown, prevLeft, m_leftState, m_leftTime, now, m_interval, moved);
    UpdateButton(m_rightDown, prevRight, m_rightState, m_rightTime, now, m_interval, moved);
}

void CMouse::UpdateButton(bool down, bool wasDown, int& state, uint32_t& time, uint32_t now,
                          uint32_t interval, bool moved) {
    if (moved) time = now - interval;
    if (!down) {
        state = wasDown ? kReleased : kIdle;
    } else if (wasDown) {
        state = kHeld;
    } else if (now - time < interval) {
        // Unsigned difference: right across a wrap of the millisecond clock.
        state = kDoubleClicked;
        time = now - interval;
    } else {
        state = kPressed;
        time = now;
    }
}

void CMouse::Reset() {
    m_xPos = m_screenWidth / 2;
    m_yPos = m_screenHeight / 2;
    m_xDelta = m_yDelta = m_wheel = 0;
    ResetButtons();
}

void CMouse::ResetButtons() {
    m_leftDown = m_rightDown = 0;
    m_leftState = m_rightState = kIdle;
    // No press is pending: the first press after this is never a double click,
    // however close to the clock's start it comes.
    m_leftTime = m_rightTime = Now() - m_interval;
}

void CMouse::SetPosition(int x, int y) {
    m_xPos = x;
    m_yPos = y;
}

void CMouse::SetScreenSize(int width, int height) {
    if (width > 0) m_screenWidth = width;
    if (height > 0) m_screenHeight = height;
}

int AcquireMouse(bool acquire) {
    if (!g_mouse.HasDevice()) return 1;
    g_mouse.Acquire(acquire);
    return 0;
}
