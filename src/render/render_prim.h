#pragma once
// The pre-transformed, pre-lit primitives that everything on screen is
// queued as: screen position, reciprocal depth and colours are computed by
// the caller; the renderer only sorts and draws them.
#include "platform/gl/gpu.h"

#include <cstdint>

class CTexture;

using RenderPrimitiveType = platform::PrimitiveType;
using RenderBlend = platform::BlendFactor;

// A screen-space vertex; its specular alpha is the fog factor.
struct D3DTLVERTEX {
    float x = 0, y = 0, z = 0, rhw = 0;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000;
    float tu = 0, tv = 0;
};
static_assert(sizeof(D3DTLVERTEX) == sizeof(platform::ScreenVertex));

// A vertex with a second texture coordinate set (ground lightmaps).
struct CLightmapVertex {
    float x = 0, y = 0, z = 0, rhw = 0;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000;
    float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
};
static_assert(sizeof(CLightmapVertex) == sizeof(platform::ScreenVertex2));

class CRenderPrim {
public:
    CRenderPrim() = default;

    // 3n default vertices owned by this primitive; null when out of memory.
    D3DTLVERTEX* AllocTriangles(int n);
    void FreeVertices();
    // Fog factor into every vertex's specular alpha (see the fog globals).
    void ApplyVertexFog();
    void SetVertexPosition(int index, float x, float y, float z, float rhw);

    D3DTLVERTEX* m_vertices = nullptr;
    int m_vertexCount = 0;
    CTexture* m_texture = nullptr;
    uint16_t* m_indices = nullptr;
    int m_indexCount = 0;
    RenderBlend m_srcBlend = RenderBlend::Zero;   // preset list only
    RenderBlend m_destBlend = RenderBlend::Zero;  // preset list only
    int m_presetKind = 0;                         // preset list only
    RenderPrimitiveType m_primType = RenderPrimitiveType::TriangleList;
};

// A primitive carrying its own four vertices (a triangle strip).
class CRenderQuad : public CRenderPrim {
public:
    CRenderQuad();
    // Copies take the other quad's vertices only; the header is the default.
    CRenderQuad(const CRenderQuad& other);
    CRenderQuad& operator=(const CRenderQuad& other);

    void CopyVertices(const CRenderQuad& other);
    // An axis-aligned screen quad: corners top-left, top-right, bottom-left,
    // bottom-right at depth 0.00001, rhw 0.99999, specular 0xFFFFFFFF.
    void SetScreenQuad(float x, float y, float w, float h, uint32_t diffuse, float u0, float v0, float u1,
                       float v1);

    D3DTLVERTEX m_quadVertices[4];
};

class CLightmapQuad {
public:
    CLightmapQuad();
    CLightmapQuad(const CLightmapQuad& other);
    CLightmapQuad& operator=(const CLightmapQuad& other);
    void ApplyVertexFog();

    CLightmapVertex* m_vertices;
    int m_vertexCount = 4;
    uint16_t* m_indices = nullptr;
    int m_indexCount = 0;
    CTexture* m_texture = nullptr;   // stage 0; set by the ground on every use
    CTexture* m_lightmap = nullptr;  // stage 1
    RenderPrimitiveType m_primType = RenderPrimitiveType::TriangleStrip;
    CLightmapVertex m_quadVertices[4];
};

// The argument of CRenderer::AddTriangle; must live until the frame is drawn.
struct RenderTriangle {
    D3DTLVERTEX vertices[3];
    CTexture* texture = nullptr;
    RenderBlend srcBlend = RenderBlend::SrcAlpha;
    RenderBlend destBlend = RenderBlend::InvSrcAlpha;
};

// Linear fog over the depth range 10..1500: start and end as fractions of
// that range, the fog colour and density. The game mode sets them per map.
extern float g_fogStart;
extern float g_fogEnd;
extern uint32_t g_fogColor;
extern float g_fogDensity;

// The fog factor byte of a vertex at reciprocal depth rhw.
uint32_t VertexFogFactor(float rhw);
