/*
 * Builds and fills the vertex data of queued primitives. Quads point m_vertices at their own
 * array, so their copy operations copy vertex values and never the pointer, which would otherwise
 * refer to the source object. Fog is computed from each vertex's rhw, so positions must be set
 * before it is applied.
 */
#include "render/render_prim.h"

#include <algorithm>
#include <new>

float g_fogStart = 0.0f;
float g_fogEnd = 1.0f;
uint32_t g_fogColor = 0;
float g_fogDensity = 0.0f;

// Gives 255 for no fog down to 0 for full fog. With start 0 and end 1, depth 755 is 745 / 1490 =
// 0.5 and yields 127. When start equals end the division is skipped and the plain depth fraction
// is used.
uint32_t VertexFogFactor(float rhw) {
    float d = (1.0f / rhw - 10.0f) / 1490.0f;
    const float range = g_fogEnd - g_fogStart;
    if (range != 0) d = (d - g_fogStart) / range;
    if (!(d >= 0.0f)) d = 0.0f;  // also a depth that is not a number
    if (d > 1.0f) d = 1.0f;
    return static_cast<uint32_t>((1.0f - d) * 255.0f);
}

// Leaves m_vertexCount for the caller to set, and returns null for n of 0 or less.
D3DTLVERTEX* CRenderPrim::AllocTriangles(int n) {
    m_vertices = n > 0 ? new (std::nothrow) D3DTLVERTEX[static_cast<size_t>(n) * 3] : nullptr;
    return m_vertices;
}

// Only for arrays from AllocTriangles: a quad's vertices are a member and arena vertices belong to
// their block. Clearing the pointer makes a second call harmless.
void CRenderPrim::FreeVertices() {
    delete[] m_vertices;
    m_vertices = nullptr;
}

void CRenderPrim::ApplyVertexFog() {
    if (!m_vertices) return;
    // Replaces the whole specular value, so any specular colour is lost.
    for (int i = 0; i < m_vertexCount; ++i) m_vertices[i].specular = VertexFogFactor(m_vertices[i].rhw) << 24;
}

void CRenderPrim::SetVertexPosition(int index, float x, float y, float z, float rhw) {
    D3DTLVERTEX& v = m_vertices[index];
    v.x = x;
    v.y = y;
    v.z = z;
    v.rhw = rhw;
}

CRenderQuad::CRenderQuad() {
    m_vertices = m_quadVertices;
    m_vertexCount = 4;
    m_primType = RenderPrimitiveType::TriangleStrip;
}

CRenderQuad::CRenderQuad(const CRenderQuad& other) : CRenderQuad() { CopyVertices(other); }

CRenderQuad& CRenderQuad::operator=(const CRenderQuad& other) {
    if (this != &other) {
        // Resets the header, texture included, to defaults before the quad's own settings are
        // restored.
        static_cast<CRenderPrim&>(*this) = CRenderPrim();
        m_vertices = m_quadVertices;
        m_vertexCount = 4;
        m_primType = RenderPrimitiveType::TriangleStrip;
        CopyVertices(other);
    }
    return *this;
}

void CRenderQuad::CopyVertices(const CRenderQuad& other) {
    std::copy(other.m_quadVertices, other.m_quadVertices + 4, m_quadVertices);
}

void CRenderQuad::SetScreenQuad(float x, float y, float w, float h, uint32_t diffuse, float u0, float v0, float u1,
                                float v1) {
    // The header is set again in case the quad was pointed at other vertices or indices; the
    // texture is kept.
    m_vertices = m_quadVertices;
    m_vertexCount = 4;
    m_indices = nullptr;
    m_indexCount = 0;
    m_primType = RenderPrimitiveType::TriangleStrip;
    const float z = 0.00001f, rhw = 0.99999f;
    m_quadVertices[0] = {x, y, z, rhw, diffuse, 0xFFFFFFFF, u0, v0};
    m_quadVertices[1] = {x + w, y, z, rhw, diffuse, 0xFFFFFFFF, u1, v0};
    m_quadVertices[2] = {x, y + h, z, rhw, diffuse, 0xFFFFFFFF, u0, v1};
    m_quadVertices[3] = {x + w, y + h, z, rhw, diffuse, 0xFFFFFFFF, u1, v1};
}

CLightmapQuad::CLightmapQuad() : m_vertices(m_quadVertices) {}

CLightmapQuad::CLightmapQuad(const CLightmapQuad& other) : CLightmapQuad() {
    std::copy(other.m_quadVertices, other.m_quadVertices + 4, m_quadVertices);
}

CLightmapQuad& CLightmapQuad::operator=(const CLightmapQuad& other) {
    // Unlike CRenderQuad, assignment keeps the target's textures and indices.
    if (this != &other) std::copy(other.m_quadVertices, other.m_quadVertices + 4, m_quadVertices);
    return *this;
}

void CLightmapQuad::ApplyVertexFog() {
    if (!m_vertices) return;
    for (int i = 0; i < m_vertexCount; ++i) m_vertices[i].specular = VertexFogFactor(m_vertices[i].rhw) << 24;
}
