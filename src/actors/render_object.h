#pragma once
// Every sprite-drawn object: position and facing, its sprite and action
// files (each held with one lock), the action and motion shown with their
// timing, colour, scale, visibility flags, a scripted motion sequence and
// the visual-effect counters.
#include <cstdint>
#include <string>

#include "actors/game_object.h"
#include "actors/motion_sequence.h"
// --- Sprite drawing and sprite effects ---
#include "actors/sprite_clip.h"
#include "actors/sprite_draw_neighbours.h"
struct CActLayer;
// --- end of sprite drawing and sprite effects ---

class CActRes;
struct C3dMatrix;
class CRes;

class CRenderObject : public CGameObject {
public:
    CRenderObject();
    ~CRenderObject() override;
    CRenderObject(const CRenderObject&) = delete;
    CRenderObject& operator=(const CRenderObject&) = delete;

    // An object that does not override its step is removed at its first.
    bool OnProcess() override { return false; }
    virtual void RegisterPickBox(const int box[4], int screenX, int screenY);
    virtual void SetScreenPos(float x, float y);
    virtual void SetAction(int action, int motionKind, int playMode);
    virtual void ProcessMotion();

    // Replace the sprite or action file; a missing file leaves none.
    void SetSprName(const std::string& name);
    void SetActName(const std::string& name);
    CRes* GetSprRes() const { return m_sprRes; }
    CActRes* GetActRes() const { return m_actRes; }
    // The resource's lower-cased name, or null without one.
    const char* GetSprName() const;
    const char* GetActName() const;

    // Each argument that is not -1 replaces its channel.
    void SetColor(int alpha, int red, int green, int blue);
    // Adds each delta to its channel, clamped to 0..255; not while locked.
    void AddColor(int alpha, int red, int green, int blue);
    uint8_t GetAlpha() const { return uint8_t(m_color >> 24); }
    uint8_t GetRed() const { return uint8_t(m_color >> 16); }
    uint8_t GetGreen() const { return uint8_t(m_color >> 8); }
    uint8_t GetBlue() const { return uint8_t(m_color); }

    float DistanceTo(float x, float z) const;
    float Distance3d(float x, float y, float z) const;
    void FaceToward(float x, float z);
    void SetMotionDelay(float ticks);
    void ScaleMotionDelay(float factor);
    // Elapsed 24-ms ticks since m_motionStartTime.
    float GetMotionTicks() const;

    // --- Targets and the screen position ---
    // The position of the user's own character (id `id` is the player's)
    // or of the world's actor of that id; when there is none, this object's
    // position mirrored through the player's, and false.
    bool GetTargetPosOrMirror(int32_t id, float position[3]) const;
    // Projects m_position with the renderer and stores the screen point
    // (nothing without a renderer).
    void UpdateScreenPos(const C3dMatrix& view);
    // --- end of targets and the screen position ---

    // Scripted playback, see motion_playback.cpp.
    void SetMotionSequence(int action, int first, int last, int holdAction, int holdMotion, int timed,
                           uint32_t durationMs, int loop);
    void SetMotionSteps(const int actions[5], const int motions[5], int timed, uint32_t durationMs,
                        int loop);
    void SetSequenceEndTime(uint32_t ms);
    void SetFramesPerStep(int n) { m_motionSeq.framesPerStep = uint8_t(n); }
    // Plays the ".wav" events of the motions passed since the last call.
    void PlayMotionSounds();

    float m_position[3] = {};
    std::string m_paletteName;
    int m_baseAction = 0;
    int m_action = 0;
    int m_motion = 0;
    int m_soundAction = 0;
    int m_soundMotion = 0;
    int m_usePalette = 0;
    float m_rotation = 0;
    float m_scale = 1.0f;
    float m_shadowScale = 1.0f;
    float m_motionDelay = 1.0f;
    // The motion delay as live play sets it, before a playing replay's
    // factor scales it; what the time to a hit is taken from in playback.
    float m_liveMotionDelay = 1.0f;
    float m_screenScale = 1.0f;
    float m_holdPasses = 1.0f;
    float m_nextSpeedFactor = 1.0f;
    float m_attackSpeedFactor = 1.0f;
    int m_playMode = 0;
    int m_state = 0;
    int m_restState = 0;
    int m_xShift = 0;
    int m_spriteAngle = 0;
    int m_depthBias = 0;
    uint32_t m_overrideColor = 0xFFFF0000u;
    uint32_t m_createTime = 0;
    uint32_t m_motionStartTime = 0;
    uint8_t m_savedColor[4] = {};
    uint8_t m_tintColor[4] = {};
    uint32_t m_color = 0xFFFFFFFFu;  // 0xAARRGGBB
    uint8_t m_fixedDepth = 0;
    uint8_t m_holdMotion = 0;
    uint8_t m_freezeMotion = 0;
    uint8_t m_useOverrideColor = 0;
    uint8_t m_visible = 1;
    uint8_t m_showFlag = 1;
    uint8_t m_screenSpace = 0;
    uint8_t m_colorLocked = 0;
    uint8_t m_shadowVisible = 0;
    uint8_t m_pickable = 0;
    int m_isPc = 0;
    int m_screenX = 0;
    int m_screenY = 0;
    MOTION_SEQUENCE m_motionSeq;
    uint32_t m_fxFlags = 0;
    uint8_t m_drawn = 1;
    uint8_t m_pulseStep = 0;
    uint8_t m_risingStep = 0;
    uint8_t m_shrinkStep = 0;
    uint8_t m_growStep = 0;
    uint8_t m_blurAlpha = 0;
    int16_t m_fxStep = 0;
    // The third, fourth and fifth draw-effect bytes: the values that go
    // with bits 0x2, 0x800 and 0x80000; 0x4000, 0x20000 and 0x40000; 0x8000.
    uint8_t m_fxThird = 0;
    uint8_t m_fxFourth = 0;
    uint8_t m_fxFifth = 0;
    uint8_t m_tintStep = 0;
    int16_t m_bobPhase = 0;
    uint8_t m_bobHeight = 0;
    int16_t m_fontType = 0;
    int m_tableJob = 0;
    uint32_t m_id = 0;

    // --- Sprite drawing (render_object_draw.cpp, sprite_shadow.cpp,
    // sprite_mercenary.cpp) and sprite effects (sprite_effects.cpp) ---
    // When visible: the shadow at the object's scale, then the body, through
    // the installed camera and renderer.
    void Render(const C3dMatrix& view) override;
    // The ground shadow under the object, at `scale` x m_shadowScale.
    void RenderShadow(const SpriteView& view, float scale);
    // Every clip of the current motion, the pick box of what was drawn (or
    // the screen position when nothing was). With `monsterView` and the
    // game mode's monster view on, a monster sprite of the day replaces the
    // object's own.
    void RenderBody(const SpriteView& view, bool monsterView);
    // A mercenary (jobs 6017..6046): body, head, weapon, weapon glow and up
    // to four pieces of head gear, each layer with its own pick box.
    void RenderMercenary(const SpriteView& view, int job);
    // Places a clip on the screen; false when it lies off the screen.
    bool ProjectClip(const SpriteView& view, const ClipFrame& frame, const CActLayer& clip, const CSprImage& image,
                     ClipPlacement& out);
    // The ground's light at the object's cell as three factors (left as
    // they are while there is none).
    void GetGroundLight(float& red, float& green, float& blue) const;

    // Effects switched by m_fxFlags (sprite_effects.cpp).
    void ApplyScaleEffects(float& scale) const;
    void ApplySqueezeEffects(float& top, float& bottom) const;
    float GetSpinAngle(float rotation) const;
    // Copies drawn before a clip, and the changes to the clip itself; `flags`
    // are the clip's render flags, in and out.
    void DrawClipEffects(const SpriteView& view, ClipPlacement& clip, const CActLayer& layer, float shift,
                         const uint32_t* palette, unsigned& flags);
    void DrawPulseCopy(const SpriteView& view, const ClipPlacement& clip, float shift, const uint32_t* palette);
    // Copies drawn after a clip.
    void DrawGlowCopies(const SpriteView& view, const ClipPlacement& clip, const uint32_t* palette);
    void DrawTintCopies(const SpriteView& view, const ClipPlacement& clip, const uint32_t* palette, int red,
                        int green, int blue);
    virtual void RenderSpreadCopies(const SpriteView& view, const ClipPlacement& clip, float unit,
                                    const uint32_t* palette);
    virtual void RenderRisingCopies(const SpriteView& view, ClipPlacement& clip, float shift,
                                    const uint32_t* palette, unsigned flags);
    virtual void JitterRect(const SpriteView& view, ClipPlacement& clip, float shift, int range, int bias);
    // The bobbing height of the player-character drawing, in screen pixels.
    int UpdateBobHeight(float cameraDistance);
    // The spin's offset of the player-character drawing: mode 1 moves (x, y)
    // by up to 40 and writes the outputs, mode 2 or more by up to 10.
    void ApplySpinOffset(int mode, float& x, float& y, float* outX, float* outY) const;
    // --- end of sprite drawing and sprite effects ---

private:
    void ReplaceRes(CRes*& slot, const std::string& name, bool isAct);
    // The act file the motion counts from: a fixed one in state 45.
    CActRes* MotionActRes() const;
    void ProcessSteps(int direction, uint32_t now);
    void ProcessRange(int direction, uint32_t now);
    void ProcessPlayMode(const CActRes& act, float ticks);

    CRes* m_sprRes = nullptr;
    CActRes* m_actRes = nullptr;
};

// atan2(x2 - x1, -(z2 - z1)) in degrees brought into [0, 360) by one turn.
float AngleToPoint(float x1, float z1, float x2, float z2);

// --- The data tables' rules of the drawing ---
// The number of motions of an action played once: the built-in frame count
// of the action file's name and action when it is 1 or more, else the
// action file's own count.
int OnceMotionCount(const std::string& actName, int action, int actFileCount);
// The drawing scale of an object of a class: multiplied by the champion
// scale when the class is a champion monster.
float ChampionDrawScale(int32_t classId, float scale);
// --- end of the data tables' rules ---
