#pragma once
// The memorial dungeon window (window 137): a small status box for the
// instance dungeon reserved for the player's party. While the reservation
// waits it shows the place in the queue, once the dungeon may be entered the
// time left to enter, and while it runs the mission's time limit. The
// dungeon packets keep the record in the session (name, state, place, the
// two limits, the "wanted" flag) whether the window exists or not, and open
// or refresh it; the window only draws the record. Its close button hides
// it; closing it through the window manager (its OK button, leaving the
// party, a cancellation) also forgets the dungeon.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIWindowMgr;

class UIMemorialDunWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMemorialDunWnd;
    static constexpr int kWidth = 200, kHeight = 150;
    static constexpr int kOkId = 147, kAskId = 148, kCloseId = 164;
    static constexpr int kMsgRefresh = window_msg::kRefresh;
    static constexpr int kFallbackY = 310;
    static constexpr int kTitleHeight = 17;
    // The request the window's ask command sends: id and a command word.
    static constexpr uint16_t kAskPacket = 0x02CF;
    static constexpr int kAskBytes = 6;
    // The texts: title, the headings of states 0 to 2, the two lines of
    // state 3, the queue place, the entry notice, the mission caption and
    // the date format of both limits.
    static constexpr int kTitleMsg = 1336, kHeadingMsg = 1337, kState3Msg = 1340, kQueueMsg = 1342,
                         kEntryMsg = 1343, kMissionMsg = 1344, kDateMsg = 1260;

    explicit UIMemorialDunWnd(UIWindowMgr& mgr);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Kept on the screen: past the right edge it goes to x 0, past the
    // bottom to y 310; the place is remembered for the next window.
    void Move(int x, int y) override;
    void MoveFromDragOrigin(int dx, int dy) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Places the OK button and Enter's command for the record's state.
    void UpdateState();

    // One text the window writes, colour codes left in, at its place.
    struct Line {
        std::string text;
        int x = 0, y = 0;
        bool operator==(const Line&) const = default;
    };
    // What the body shows, in drawing order: the heading of states 0 to 2,
    // then the state's lines. Nothing when rolled up to the title bar.
    std::vector<Line> Lines();
    // The heading of states 0 to 2: the state's text around the coloured name.
    static std::string Heading(int state, const std::string& name);
    // A limit (seconds since 1970) as the local time through the date text,
    // at most 127 bytes.
    static std::string LocalTimeText(uint32_t seconds);

    UIBitmapButton* m_okButton = nullptr;

private:
    void Remember();

    UIWindowMgr& m_mgr;
};

// Empties the memorial dungeon's record (name, queue place, both limits and
// the state); the window's remembered place stays. The window manager calls
// it when it closes an open window 137, so a window opened later starts
// empty.
void ResetMemorialDunInfo();

// Registers window 137's class with the window manager's registry.
void RegisterMemorialDunWnd(UIWindowMgr& mgr);
void UnregisterMemorialDunWnd();
