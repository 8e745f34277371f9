#pragma once
// Particles: the small drawable records the newer effects are built of. An
// effect takes them from the pools (effect_memory.h), moves them once per
// step and draws them once per frame; the particle knows nothing of its
// effect. CParticle is one textured quad; CSpriteParticle plays a sprite
// animation as camera-facing quads.
#include <cstdint>
#include <string>

#include "render/render_prim.h"
#include "shell/math/math3d.h"

class CActRes;
class CSprRes;
class CTexture;
struct EffectCamera;

// The arguments of CParticle::Render packed in a record.
struct PARTICLE_DRAW_INFO {
    uint8_t facing = 0;
    float vTop = 0, vBottom = 1, uLeft = 0, uRight = 1;
    uint8_t quadFlag = 0;
    uint8_t keepDepth = 0;
};

class CParticle {
public:
    // Direct3D's blend factor numbers, as effects give them.
    static constexpr int kBlendOne = 2;
    static constexpr int kBlendSrcAlpha = 5;
    static constexpr int kBlendInvSrcAlpha = 6;

    CParticle(float x, float y, float z, int renderFlags);
    virtual ~CParticle() = default;
    CParticle(const CParticle&) = delete;
    CParticle& operator=(const CParticle&) = delete;

    // The defaults of a particle freshly taken; the effect-owned fields keep
    // what the last user left.
    void Reset();
    // -1 keeps a channel.
    void SetColor(int red, int green, int blue);
    static void SetUnitQuad(D3DTLVERTEX* vertices);
    void SetVertexColorUV(D3DTLVERTEX* vertices, float vTop, float vBottom, float uLeft, float uRight) const;
    void Render(int facing, float vTop, float vBottom, float uLeft, float uRight, int quadFlag, int keepDepth);
    void Render(const PARTICLE_DRAW_INFO& info);
    void SetTexture(std::string name);

    int32_t m_type = 0;
    int32_t m_kind = 0;
    int32_t m_index = 0;
    int32_t m_state = 0;
    CTexture* m_texture = nullptr;
    int32_t m_renderFlags = 0;
    float m_scale = 1.0f;
    C3dVector m_pos{};
    C3dVector m_velocity{};
    int16_t m_red = 255, m_green = 255, m_blue = 255;
    int32_t m_alpha = 255;
    union {
        int32_t i[30];
        float f[30];
        uint8_t bytes[120];
    } m_userData{};
    float m_speed = 0;
    float m_angle = 0;
    float m_life = 0;
    C3dVector m_offset{};
    C3dVector m_userVector{};
    int32_t m_age = 0;
    uint32_t m_flags = 0;
    CRenderQuad m_quad;
    C3dMatrix m_userMatrix;
    C3dMatrix m_matrix;
    D3DTLVERTEX m_vertex[4];
    int32_t m_srcBlend = kBlendSrcAlpha;
    int32_t m_destBlend = kBlendOne;
    int32_t m_poolIndex = 0;
};

class CSpriteParticle : public CParticle {
public:
    static constexpr uint32_t kLayerColours = 0x200;  // m_flags: colour and alpha from each layer

    CSpriteParticle(float x, float y, float z, int renderFlags);
    ~CSpriteParticle() override;

    // CParticle's defaults and the sprite's; the held sprite and action are
    // unlocked and dropped.
    void Reset();
    // Holds the file of that name locked (null when it is missing).
    void SetSprName(const std::string& name);
    void SetActName(const std::string& name);
    void SetVertexColorUV(float vTop, float vBottom, float uLeft, float uRight) { CParticle::SetVertexColorUV(m_vertex, vTop, vBottom, uLeft, uRight); }
    // Advances the motion and draws its layers.
    void RenderSprite();
    // Unlocks and drops the sprite and the action.
    void DropResources();

    C3dVector m_drift{};
    float m_spin = 0;
    float m_motionDelay = 0;
    float m_motionDelayStep = 0;
    CSprRes* m_sprRes = nullptr;
    CActRes* m_actRes = nullptr;
    int32_t m_action = 0;
    int32_t m_motion = 0;
};

// Direct3D's blend factor number as the renderer's.
RenderBlend EffectBlend(int d3dBlend);

// One segment of a strip of quads (a ring's band): corner 1 takes the outer
// point and corner 3 the inner one; a segment after the first (index above
// 0) links corners 0 and 2 to the segment placed before, whose points
// `prevOuter` and `prevInner` hold and then take this segment's.
void LinkStripSegment(CParticle& segment, const C3dVector& outer, const C3dVector& inner, C3dVector& prevOuter,
                      C3dVector& prevInner);
