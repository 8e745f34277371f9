#pragma once
// The base class of the client's modes (login and game): the operations the
// mode loop and the windows call, the fields the modes' frame loops share,
// and the two messages every mode answers (quit and screenshot request).
#include <cstdint>
#include <string>

class UIWindow;
class CActRes;
class CSprRes;
class CTexture;

struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class CMode {
public:
    // Messages the base answers.
    static constexpr int kMsgQuit = 2;
    static constexpr int kMsgScreenShot = 68;  // param1: const char* prefix or null

    CMode();
    virtual ~CMode() = default;
    CMode(const CMode&) = delete;
    CMode& operator=(const CMode&) = delete;

    virtual int Run() { return 0; }
    virtual void OnInit(const char* worldName) { (void)worldName; }
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnUpdateEx(int flag) { (void)flag; }
    virtual intptr_t SendMsg(int msg, intptr_t param1 = 0, intptr_t param2 = 0, intptr_t param3 = 0,
                             intptr_t param4 = 0);
    virtual void OnChangeState(int subMode) { (void)subMode; }

    // Asks for a sub-mode change; it is applied at the start of the next pass
    // of the mode's loop, never inside a frame.
    void SetNextSubMode(int subMode) { m_nextSubMode = subMode; }
    void StopLooping() { m_isLooping = 0; }

    // Frame drawing both modes share (mode_cursor.cpp, mode_draw.cpp,
    // mode_balloon.cpp, mode_fade.cpp, mode_screenshot.cpp); they reach
    // their neighbours through mode_screen_neighbours.h.
    void SetCursorAction(int action);
    void DrawCursor();
    // Every layer of a motion as a screen quad, in front of everything;
    // colour 0xAARRGGBB, angle in degrees (whole degrees used).
    void DrawSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int frame, float scale, float angle,
                    uint32_t color);
    // A textured quad over the rectangle, turned about its centre; `depth`
    // is 1/z; u and v are fractions of the texture's image.
    void DrawTexture(const ScreenRect& rect, int angle, float depth, uint32_t color, CTexture* texture, float u0,
                     float v0, float u1, float v1);
    // The mode's tooltip; colour 0x00BBGGRR. 0 for an empty text.
    int ShowHelpBalloon(const char* text, int x, int y, uint32_t color);
    void UpdateHelpBalloon();
    void HideHelpBalloon();
    void ProcessFadeIn();
    void FadeOut(bool drawLogo);
    void TakeScreenShot();
    void NoOpFrameHook() {}

    int m_subMode = 0;
    int m_frameCount = 0;
    int m_nextSubMode = -1;
    int m_isFadeInPending = 0;
    int m_isLooping = 1;
    UIWindow* m_helpBalloon = nullptr;
    uint32_t m_helpBalloonTime = 0;
    uint32_t m_cursorStartTime = 0;
    int m_isScreenShotRequested = 0;
    float m_cursorOffsetX = 0.0f;
    float m_cursorOffsetY = 0.0f;
    std::string m_screenShotPrefix;
    int m_cursorAction = 0;
    int m_cursorFrame = 0;

protected:
    // The loop both modes run: while the mode loops and no quit was asked
    // for, apply a pending sub-mode change first (unless the windows hold
    // changes back), then one frame. `countFrames` adds one to m_frameCount
    // per pass; `sleepMs` rests after each pass. Returns 1.
    int RunLoop(bool countFrames, uint32_t sleepMs);
};

// Called by the modes' loops (0 before a sub-mode change and at the end, 1 on
// every pass); does nothing.
void NoOpModeHook(int flag);

// Whether the windows hold sub-mode changes back now (the window manager sets
// this; null: never).
void SetSubModeChangeBlocker(bool (*isBlocked)());
