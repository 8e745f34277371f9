#pragma once
// One drawable piece of a classic effect: a ring, a wedge, a billboard, a
// trail of sprites, a strip of quads. Its owner effect launches it with
// CQvnEffect::LaunchEffectPrim and then writes its parameters directly; the
// primitive lives in the owner's child list and in the world's object list,
// which steps it (OnProcess), draws it (Render) and deletes it. The kind
// (0..171) picks the step and the drawing from one table (prim_kinds.h).
// Angles are degrees; a speed is added once per processed frame to the value
// it names, an accel to its speed; 0.0001 in a change field means "not set".
#include <cstdint>
#include <span>
#include <vector>

#include "actors/render_object.h"
#include "render/render_prim.h"
#include "shell/math/math3d.h"

class CEffectPrimOwner;
class CTexture;

// One triangle as the renderer queues it (CRenderer::AddTriangle): three
// vertices, a texture and the source and destination blend factors.
using PrimTriangle = RenderTriangle;

// One state of the primitive kept for a trail; record 0 is the current one.
struct PrimSegment {
    C3dVector m_pos{};
    C3dVector m_corner[4]{};
    float m_radius = 0;
    float m_size = 0;
    float m_angle = 0;
    C3dMatrix m_dirMatrix;
    int m_red = 0, m_green = 0, m_blue = 0;  // written only by FillSegmentHistory
    float m_alpha = 0;
    uint32_t m_color = 0;
};

// A sub-record each kind uses its own way (named by the commonest use).
struct PrimLayer {
    uint8_t m_active = 0;   // 1: layer on; kinds 0 and 16 keep a sub-mode letter in layer 0
    int16_t m_alpha = 0;
    int16_t m_mode = 0;     // square and ring kinds: camera-facing yaw (layer 0) and pitch (layer 1)
    int16_t m_arcSpan = 0;  // whole degrees; 360 is a closed ring
    float m_scale = 0;
    int m_count = 0;        // the layer's frame counter
    int16_t m_angle = 0;    // whole degrees, wraps at 360
    float m_param[21] = {};
    uint8_t m_bytes[22] = {};
    int16_t m_tilt = 0;     // whole degrees
    float m_radius = 0;
    C3dVector m_vec[4]{};   // the first is the layer's position
};

// Other names some effect routines give the same records; members keep the
// names below (m_owner is the launching effect, m_color the packed colour,
// m_texList / m_texFrameCount the texture frames, m_segment / m_segmentCount
// the trail, m_tri the triangle buffer, m_fadeOutFrame / m_fadeOutFactor the
// final fade, m_ownerFadeStarted the fade with the owner).
using PRIM_LAYER = PrimLayer;
using PRIM_SEGMENT = PrimSegment;

class CEffectPrim : public CRenderObject {
public:
    static constexpr int kKindCount = 172;  // kinds 0..171
    static constexpr int kMaxSegments = 50;
    static constexpr int kTriangles = 512;
    // AddQuad and its kin stop once this many records of a draw are used.
    static constexpr int kQuadRecordLimit = 510;
    static constexpr float kUnset = 0.0001f;  // a change field not set

    CEffectPrim();
    ~CEffectPrim() override;

    // Called once by the owner right after construction: owner, kind, the
    // launch offset added to m_offset, and the owner's position as anchor.
    void SetUp(CEffectPrimOwner* owner, int kind, float dx, float dy, float dz);
    // 24 forgets the owner (the primitive ends at its next step); every
    // other message is ignored.
    void SendEffectMsg(void* sender, int message, intptr_t a, intptr_t b, intptr_t c);

    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;
    // The gate of Render: visible, not an effect of another player's hidden
    // character, and of a legal kind.
    bool IsDrawable() const;

    // --- Shared steps (prim_steps.cpp) ---
    // One alpha step (key frames, bounce, fade with the owner, final fade,
    // clamp) and the packed colour rebuilt.
    void StepAlpha();
    // The act motion every m_frameDelay frames; false once a play-once
    // animation has run out.
    bool AdvanceMotion();
    // The same rule over the texture frames.
    bool AdvanceTexFrame();
    void FillSegmentHistory();
    void ShiftSegments();
    // Two textured triangles over four corners (offsets from m_pos unless
    // `absolute`); `count` is the number of records this draw has used.
    void AddQuad(int* count, int16_t alpha, const C3dVector& corner1, const C3dVector& corner2,
                 const C3dVector& corner3, const C3dVector& corner4, const C3dMatrix& view, int16_t blendMode,
                 int8_t texIndex, bool absolute, uint8_t red, uint8_t green, uint8_t blue, float vEnd, float vStart,
                 float uStart, float uEnd, bool front);
    // Two triangles coloured and blended by the preset int(m_size).
    void AddPresetQuad(int* count, int segment, int16_t alpha, const C3dVector& corner1, const C3dVector& corner2,
                       const C3dVector& corner3, const C3dVector& corner4, const C3dMatrix& view, int8_t texIndex);
    // Two triangles of the first texture, the segment choosing the v range.
    void AddStripQuad(int* count, int segment, int16_t alpha, const C3dVector& corner1, const C3dVector& corner2,
                      const C3dVector& corner3, const C3dVector& corner4, const C3dMatrix& view, bool inverse,
                      uint8_t red, uint8_t green, uint8_t blue);
    // Turns four points about X by pitch, then about Y by yaw (whole degrees).
    static void RotateCorners(C3dVector& p1, C3dVector& p2, C3dVector& p3, C3dVector& p4, int16_t yaw,
                              int16_t pitch);
    // Each channel replaced by the owner's tint where that is set.
    void GetOwnerTint(uint8_t* red, uint8_t* green, uint8_t* blue) const;
    // The texture of entry `index`, bounded to the list (never null).
    CTexture* TextureAt(int index) const;
    // Whether entry `index` of the list holds a texture (a slot past the
    // list, or one left unset, holds none).
    bool HoldsTexture(int index) const;

    // A triangle corner as a renderer hands it over: a world point (a
    // screen position for the screen-space kinds), texture u, v and colour.
    struct Corner {
        C3dVector point{};
        float u = 0, v = 0;
        uint32_t diffuse = 0;
    };
    // Where and how appended triangles are drawn: projected through `view`,
    // or, without a view, at screen positions in front of the world.
    struct TriangleStyle {
        const C3dMatrix* view = nullptr;
        CTexture* texture = nullptr;
        RenderBlend srcBlend = RenderBlend::SrcAlpha;
        RenderBlend destBlend = RenderBlend::InvSrcAlpha;
        unsigned flags = 1;
        bool front = false;  // projected, then put in front of the world
    };
    // The one append of every renderer: the triangles (three corners each,
    // one or two of them) into records *count on, each queued; the group is
    // dropped whole once the draw has used 510 records.
    void AppendTriangles(int* count, std::span<const Corner> corners, const TriangleStyle& style);

    // Motion and texture frames of this object.
    int m_curAction = 0;
    int m_curMotion = 0;
    float m_facing = 0;
    uint8_t m_isVisible = 1;
    C3dVector m_pos{};

    // m_state (the kind's state word, cleared by SetUp) and m_rotation (the
    // spin of the drawn image) are the render object's.
    CEffectPrimOwner* m_owner = nullptr;
    // The texture frames; starts as one entry, the blank texture. The
    // textures belong to the texture cache.
    std::vector<CTexture*> m_texList;
    int m_useAlphaSpeedKeys = 0;
    int m_useAlphaKeys = 0;
    int m_useRadiusKeys = 0;
    int m_ownerFadeStarted = 0;
    C3dMatrix m_dirMatrix;
    C3dMatrix m_shapeMatrix;
    uint32_t m_color = 0xFFFFFFFFu;
    int m_renderFlags = 1;
    int m_flipInterval = 0;
    int m_kind = 0;
    int m_randInterval = 0;
    int m_keyIndex = 0;
    uint32_t m_flags = 0;
    int m_age = 0;
    int m_lifetime = 100;
    int m_frameDelay = 4;
    int m_moveStartFrame = -1;
    int m_fadeOutFrame = -1;
    int m_segmentCount = 1;
    int m_colorHoldCount = 0;
    int m_changeFrame = -1;
    int m_texFrameCount = 1;
    int m_coinSound = 0;
    int m_colorHold = 0;
    int m_red = 255, m_green = 255, m_blue = 255;
    int m_redSpeed = 0, m_greenSpeed = 0, m_blueSpeed = 0;
    uint8_t m_loopFrames = 1;
    std::vector<float> m_keyFrames;
    std::vector<float> m_keyValues;
    std::vector<float> m_keyValues2;
    float m_spread = 36.0f;
    C3dVector m_spinAxis{};
    float m_nextSpeed = kUnset;
    float m_nextSpeedAccel = kUnset;
    C3dVector m_nextVelocity{};
    C3dVector m_nextAccel{};
    float m_speed = 0;
    float m_speedAccel = 0;
    float m_nextWidthAccel = kUnset;
    float m_nextWidthSpeed = kUnset;
    float m_nextHeightSpeed = kUnset;
    float m_nextHeightAccel = kUnset;
    float m_alphaMax = 254.0f;
    float m_alphaMin = 0;
    float m_texV0 = 0, m_texV1 = 1.0f;
    float m_fallSpeed = 0;
    float m_fallAccel = 0;
    float m_sizeLimit = 0;
    float m_ringParam1 = 0, m_ringParam2 = 0, m_ringParam3 = 0, m_ringParam4 = 0, m_ringParam5 = 0;
    float m_angle = 0;
    float m_pitch = 0;
    float m_size = 1.0f;
    float m_sizeSpeed = 0, m_sizeAccel = 0;
    float m_alpha = 254.0f;
    float m_alphaSpeed = 0;
    float m_fadeOutFactor = 1.0f;
    float m_angleSpeed = 0, m_pitchSpeed = 0, m_rotationSpeed = 0;
    float m_angleAccel = 0, m_pitchAccel = 0, m_rotationAccel = 0;
    float m_radius = 0, m_radiusSpeed = 0, m_radiusAccel = 0;
    float m_width = 0, m_widthSpeed = 0, m_widthAccel = 0;
    float m_height = 0, m_heightSpeed = 0, m_heightAccel = 0;
    float m_heightLimit = 100.0f;
    C3dVector m_velocity{};
    C3dVector m_basePos{};
    C3dVector m_offset{};
    C3dVector m_ownerOffset{};
    C3dVector m_drift{};
    C3dVector m_accel{};
    C3dVector m_corner[4]{};
    PrimLayer m_layer[4];
    PrimSegment m_segment[kMaxSegments];
    PrimTriangle m_tri[kTriangles];

private:
    // The packed colour of an alpha and the primitive's channels.
    uint32_t PackColor(float alpha) const;
    // The current position, corners, radius, size, angle, matrix, alpha and
    // packed colour into a trail record.
    void TakeCurrentState(PrimSegment& segment) const;
    // The one append of every quad: two triangles (corners 1, 2, 3 and 4,
    // 3, 1) into records *count on, none once the draw has used 510.
    void QueueQuad(int* count, const C3dVector corners[4], const float uv[4][2], const C3dMatrix& view,
                   uint32_t color, RenderBlend srcBlend, RenderBlend destBlend, CTexture* texture, bool front);
};

