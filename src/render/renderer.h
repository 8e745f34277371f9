#pragma once
// The renderer: every subsystem queues primitives here during a frame with
// render flags; DrawScene draws the lists in a fixed order, each pass with
// its own states, and Flip presents the frame.
#include "shell/math/math3d.h"
#include "render/render_pools.h"
#include "render/render_prim.h"
#include "render/sprite_atlas.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class C3dDevice;
class CTexture;
struct C3dRay;

// Render flags of AddRenderPrim.
enum RenderFlags : unsigned {
    kRenderBlended = 0x1,
    kRenderAdditive = 0x2,
    kRenderPreset = 0x4,      // carries its own blend factors and stage preset
    kRenderEarly = 0x100,     // blended, drawn before the others, depth writes on
    kRenderLate = 0x200,      // drawn with the depth test off (screen images)
    kRenderGround = 0x800,
    kRenderGroundLightmap = 0x1000,
};

// Light 0 as the last SetDirectionalLight left it. Colours are red, green,
// blue and alpha; the direction is the way the light shines (away from it).
struct DirectionalLight {
    float diffuse[4] = {0, 0, 0, 0};
    float ambient[4] = {0, 0, 0, 0};
    C3dVector direction;
};

class CRenderer {
public:
    CRenderer();
    ~CRenderer();
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // Screen size and the camera constants that follow from it (focal
    // lengths, culling slopes, ratios to 640 x 480, the sprite scale).
    void SetSize(int width, int height);
    // Projection of a point through a view matrix (projection.cpp): screen
    // x, y and 1 / depth; the vertex form also writes the z-buffer value and
    // leaves colours and texture coordinates alone. Nothing is clipped: the
    // caller culls points at or behind depth 0 first.
    void ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw) const;
    const C3dMatrix* ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) const;
    float GetScreenScale(float value) const;
    float GetXRatio() const { return m_xRatio; }
    float GetYRatio() const { return m_yRatio; }
    // The pick ray through a screen point of a camera at `position` whose
    // orientation rows are the screen's right, down and forward axes; the
    // direction has length 1 and the ray's length is left as it was.
    void ScreenToRay(float x, float y, const C3dVector& position, const C3dMatrix& orientation, C3dRay* out) const;
    // Records the one directional light of the scene (light 0, switched on);
    // `direction` points towards the light, the colours hold red, green and
    // blue in x, y and z. Vertices arrive lit, so nothing draws with it.
    void SetDirectionalLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient);
    // The camera reports its vectors after building its view; nothing uses them.
    void SetLookAt(const C3dVector&, const C3dVector&, const C3dVector&) {}

    // Queues a primitive; it is not owned and must live until DrawScene.
    void AddRenderPrim(CRenderPrim* prim, unsigned flags);
    void AddLightmapQuad(CLightmapQuad* quad);
    void AddTriangle(RenderTriangle* triangle, unsigned flags);

    CRenderPrim* AllocRenderPrim();
    CRenderQuad* AllocRenderQuad();
    CLightmapQuad* AllocLightmapQuad();
    D3DTLVERTEX* AllocVertices(int n);

    bool DrawScene();
    void FlushRenderList();
    void ClearRenderList();
    void Flip(bool waitForVerticalBlank);
    void Clear(bool color);
    void ClearToBackground();
    // Reads the render target into m_backBufferPixels (32-bit, pitch in
    // bytes); UnlockRenderTarget writes it back when it was changed.
    bool LockRenderTarget();
    void UnlockRenderTarget(bool written);
    void SaveRenderTarget();
    void RestoreRenderTarget();
    void SetFog(int enable);
    void SetTextureStagePreset(int kind);

    // Palette sprite images in the shared atlases (sprite_atlas.h): look an
    // image up first, place it when it is not held. Both give the atlas
    // texture and the image's texture coordinates in it.
    CTexture* FindSpriteTexture(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
        return m_spriteAtlases.Find(image, palette, out);
    }
    CTexture* AddSpriteTexture(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
        return m_spriteAtlases.Add(image, palette, out);
    }
    void PurgeSpriteTextures() { m_spriteAtlases.Purge(); }
    void ReleaseSpriteTextures() { m_spriteAtlases.Release(); }
    void CreateSpareAtlasTextures() { m_spriteAtlases.CreateSpares(); }
    void DeleteSpareAtlasTextures() { m_spriteAtlases.DeleteSpares(); }
    const CSpriteAtlases& SpriteAtlases() const { return m_spriteAtlases; }

    // Hooks to neighbours: the lightmap option of the session (read every
    // frame; null means off) and the effect manager's deletion of effects
    // removed during the frame (run before the lists are emptied).
    const int* m_lightmapOption = nullptr;
    std::function<void()> m_deleteQueuedEffects;

    float m_focalX = 0, m_focalY = 0;
    float m_cullSlopeX = 0, m_cullSlopeY = 0;
    float m_aspect = 0;
    float m_xRatio = 0, m_yRatio = 0;
    int m_centerX = 0, m_centerY = 0;
    int m_width = 0, m_height = 0;
    int m_halfWidth = 0, m_halfHeight = 0;
    DirectionalLight m_light;
    bool m_lightEnabled = false;
    uint32_t m_frameCount = 0;
    // --- The camera's view direction: unit vector from the eye toward the
    // target, written at the end of each camera frame ---
    C3dVector m_viewDir{};
    int m_backBufferBits = 0;
    int m_fogEnabled = 0;
    int m_fogDirty = 0;
    int m_vertexFog = 0;
    CTexture* m_boundTexture0 = nullptr;
    CTexture* m_boundTexture1 = nullptr;
    float m_clipLeft = 0, m_clipRight = 0, m_clipTop = 0, m_clipBottom = 0;
    uint32_t m_backgroundColor = 0;
    C3dDevice* m_device = nullptr;
    int m_displayPixelKind = 0;
    uint8_t* m_backBufferPixels = nullptr;
    int m_backBufferPitch = 0;

    // The lists, readable by tests.
    using Keyed = std::pair<float, CRenderPrim*>;
    std::vector<CRenderPrim*> m_opaqueList, m_groundList, m_groundLightmapList, m_presetList;
    std::vector<CLightmapQuad*> m_lightmapQuadList;
    std::vector<Keyed> m_earlyBlendList, m_earlyAddList, m_blendList, m_addList, m_lateBlendList, m_lateAddList;

    RenderPool<CRenderPrim> m_primPool{1024};
    RenderPool<CRenderQuad> m_quadPool{512};
    RenderPool<CLightmapQuad> m_lightmapPool{8192};
    VertexArena m_arena{10240};

private:
    void ApplyFogStates();
    void DrawPrim(CRenderPrim* prim);
    void DrawLightmapQuad(CLightmapQuad* quad);
    void DrawList(std::vector<CRenderPrim*>& list, bool sortByTexture);
    void DrawKeyed(std::vector<Keyed>& list, bool sort);
    void DrawLightmapQuads();
    void BindTexture0(CTexture* texture);

    std::vector<uint32_t> m_backBuffer;
    CSpriteAtlases m_spriteAtlases;
};

extern CRenderer* g_renderer;
