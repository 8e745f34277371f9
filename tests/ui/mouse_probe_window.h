/*
 * Turns the calls a window receives into lines of text in a log owned by the test, such as
 * "name:LDown 12,5". Probes sharing one log show the order of events across windows. The flags
 * decide what the probe answers when asked about its frame, click-through and focus, and are set
 * by the test before it sends input.
 */
#pragma once
// A window that notes every mouse event it receives, with the point in its
// own coordinates, and may queue its own deletion when released.
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"

#include <string>
#include <vector>

class MouseProbe : public UIWindow {
public:
    // Position and size are written straight into the fields, with no call to Create or Move. The
    // log is held by reference and must outlive the probe.
    MouseProbe(std::vector<std::string>& log, std::string name, int x, int y, int w, int h)
        : m_log(log), m_name(std::move(name)) {
        m_x = x;
        m_y = y;
        m_w = w;
        m_h = h;
    }
    bool IsFrameWnd() override { return m_frame; }
    bool IsClickThrough() override { return m_clickThrough; }
    void OnLBtnDown(int x, int y) override { Note("LDown", x, y); }
    void OnLBtnDblClk(int x, int y) override { Note("LDbl", x, y); }
    void OnLBtnUp(int x, int y) override {
        Note("LUp", x, y);
        // Queued rather than deleted on the spot, because this handler is still running on the
        // object. Nothing happens unless the test has set both the flag and m_mgr.
        if (m_deleteOnRelease && m_mgr) m_mgr->QueueWindowDelete(this);
    }
    void OnRBtnDown(int x, int y) override { Note("RDown", x, y); }
    void OnRBtnUp(int x, int y) override { Note("RUp", x, y); }
    void OnRBtnDblClk(int x, int y) override { Note("RDbl", x, y); }
    void OnMouseMove(int x, int y) override { Note("Move", x, y); }
    void OnMouseHover(int x, int y) override { Note("Hover", x, y); }
    // Overridden to do nothing, so cursor updates leave no lines in the log.
    void OnSetCursor(int, int) override {}
    void OnWheel(int delta) override { m_log.push_back(m_name + ":Wheel " + std::to_string(delta)); }
    void OnMouseEnter() override { m_log.push_back(m_name + ":Enter"); }
    void OnMouseLeave() override { m_log.push_back(m_name + ":Leave"); }
    // Counted apart from the log, so tests comparing log lines are not disturbed by these moves.
    void OnGlobalMouseMove(int, int) override { ++m_globalMoves; }
    void DragAndDrop(int x, int y, const DRAG_INFO*) override { Note("Drop", x, y); }
    void OnKillFocus() override { m_log.push_back(m_name + ":KillFocus"); }
    bool CanGetFocus() override { return m_focusable; }

    void Note(const char* what, int x, int y) {
        m_log.push_back(m_name + ":" + what + " " + std::to_string(x) + "," + std::to_string(y));
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_frame = true, m_clickThrough = false, m_deleteOnRelease = false, m_focusable = false;
    int m_globalMoves = 0;
    UIWindowMgr* m_mgr = nullptr;
};
