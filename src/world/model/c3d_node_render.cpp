// Drawing a node: every vertex projected once into the shared buffer, the
// kept faces copied into the frame's vertex arena, one primitive per run of
// faces with the same texture.
#include <algorithm>

#include "shell/math/mesh.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "world/c3d_object.h"
#include "world/model/c3d_node.h"
#include "world/weather_mgr.h"

namespace {

// Projected vertices of the node being drawn; grows for a larger mesh.
std::vector<D3DTLVERTEX>& ProjectionBuffer(size_t needed) {
    // One buffer serves all nodes, and the next node overwrites it. Render is finished with it
    // before it goes on to the children.
    static std::vector<D3DTLVERTEX> buffer(30000);
    if (buffer.size() < needed) buffer.resize(needed);
    return buffer;
}

// The alpha of `color` is dropped for the one given. Factors have to stay within 0..1, since a
// product above 255 wraps: 200 at 0.5 gives 100, but 200 at 1.5 gives 300, which is stored as 44.
uint32_t Scaled(uint32_t color, const float factor[3], uint32_t alpha) {
    const auto channel = [&](int shift, float f) {
        return (static_cast<uint32_t>(static_cast<int>(float(color >> shift & 0xFF) * f)) & 0xFFu) << shift;
    };
    return alpha << 24 | channel(16, factor[0]) | channel(8, factor[1]) | channel(0, factor[2]);
}

// Tests the triangle's bounding rectangle, so a triangle that passes a screen corner closely can
// be kept without covering a pixel.
bool OnScreen(const D3DTLVERTEX* v[3], const CRenderer& renderer) {
    const float minX = std::min({v[0]->x, v[1]->x, v[2]->x}), maxX = std::max({v[0]->x, v[1]->x, v[2]->x});
    const float minY = std::min({v[0]->y, v[1]->y, v[2]->y}), maxY = std::max({v[0]->y, v[1]->y, v[2]->y});
    if (!(minX < float(renderer.m_width) && maxX >= 0 && minY < float(renderer.m_height) && maxY >= 0)) return false;
    if (!g_modelGuardClip) return true;
    return renderer.m_clipLeft < minX && renderer.m_clipTop < minY && maxX < renderer.m_clipRight &&
           maxY < renderer.m_clipBottom;
}

// The sign of the cross product tells the winding on screen: (0,0), (10,0), (0,10) gives -100, a
// back face unless `flip` is set. A triangle without area counts as front only with `flip`.
bool FrontFacing(const D3DTLVERTEX* v[3], int flip) {
    const float cross = (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y) - (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y);
    return flip ? cross <= 0 : cross > 0;
}

} // namespace

// The order of the tests is the priority: blindness overrides see-through, and see-through
// overrides both blended colours.
uint32_t C3dNode::DrawColor(size_t face, int corner) const {
    const uint32_t lit = m_faceVerts[face].color[corner];
    const uint32_t alpha = m_object->m_alpha;
    if (g_modelBlindMark) return Scaled(lit, g_weatherMgr.m_ambientColor, alpha);
    // Half opaque whatever the object's own alpha is, and not scaled by the weather's colour.
    if (m_seeThrough) return (lit & 0x00FFFFFFu) | 0x80000000u;
    if (g_weatherMgr.m_lightmapOff) {
        const int32_t* g = &m_groundLit[face * 9 + corner * 3];
        const uint32_t ground = uint32_t(g[0]) << 16 | uint32_t(g[1]) << 8 | uint32_t(g[2]);
        return Scaled(ground, g_weatherMgr.m_blendedColor, alpha);
    }
    return Scaled(lit, g_weatherMgr.m_blendedColor, alpha);
}

void C3dNode::QueueRun(D3DTLVERTEX* first, int count, CTexture* texture) const {
    CRenderPrim* prim = g_renderer->AllocRenderPrim();
    if (!prim) return;
    // The primitive points into the vertex arena and holds no copy, so those vertices must stay
    // unchanged until it is drawn.
    prim->m_vertices = first;
    prim->m_vertexCount = count;
    prim->m_texture = texture;
    prim->m_primType = RenderPrimitiveType::TriangleList;
    const bool blended = m_object->m_alpha < 255 || texture->m_pixelKind == 1;
    g_renderer->AddRenderPrim(prim, blended ? kRenderBlended : 0u);
}

void C3dNode::Render(const C3dMatrix& parent, int flip, int clip) {
    C3dMatrix m;
    C3dMatrix::Multiply(m, m_local, parent);
    if (m_mesh && !m_faces.empty()) {
        std::vector<D3DTLVERTEX>& projected = ProjectionBuffer(m_mesh->m_vertices.size());
        for (size_t i = 0; i < m_mesh->m_vertices.size(); ++i)
            g_renderer->ProjectVertex(m_mesh->m_vertices[i], m, &projected[i]);
        // Reserves room for the case that no face is dropped. When the arena gives null the loop
        // is skipped, but the children are still drawn.
        D3DTLVERTEX* arena = g_renderer->AllocVertices(static_cast<int>(m_faces.size() * 3));
        D3DTLVERTEX* runStart = arena;
        D3DTLVERTEX* out = arena;
        for (size_t f = 0; arena && f < m_faces.size(); ++f) {
            const C3dFace& face = m_mesh->m_faces[m_faces[f]];
            const D3DTLVERTEX* v[3] = {&projected[face.vertex[0]], &projected[face.vertex[1]],
                                       &projected[face.vertex[2]]};
            const bool kept = (!clip || OnScreen(v, *g_renderer)) && (FrontFacing(v, flip) || face.twoSided != 0);
            if (kept) {
                // The whole projected vertex is copied first, then colour and texture coordinates
                // are set on the copy, because faces sharing that vertex may need other values.
                for (int k = 0; k < 3; ++k, ++out) {
                    *out = *v[k];
                    out->diffuse = DrawColor(f, k);
                    out->tu = m_faceVerts[f].u[k];
                    out->tv = m_faceVerts[f].v[k];
                }
            }
            // Compares with the next face in the list even if this one was dropped, so a dropped
            // face does not split a run. With textures 0, 0, 1 and the second face dropped, three
            // vertices are queued at f = 1 and the third face goes into a run of its own.
            const bool runEnds =
                f + 1 == m_faces.size() || m_mesh->m_faces[m_faces[f + 1]].textureIndex != face.textureIndex;
            // A run whose faces were all dropped has added no vertices and queues nothing.
            if (runEnds && out != runStart) {
                QueueRun(runStart, static_cast<int>(out - runStart), TextureFor(face.textureIndex));
                runStart = out;
            }
        }
    }
    // See-through lasts for one draw and must be set again before the next; DrawColor reads it
    // above, so it is cleared only here.
    m_seeThrough = 0;
    for (auto& child : m_children) child->Render(m, flip, clip);
}
