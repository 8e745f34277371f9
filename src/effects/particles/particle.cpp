/*
 * Turns particles into screen quads for the renderer. An effect sets a particle's fields and calls
 * Render, or RenderSprite for a sprite animation; both ask the scene for the camera, build a
 * matrix from the particle's local corners to the camera, project four corners and queue the
 * result. If there is no camera or a corner lies behind it, that quad is not drawn. Sprite and
 * action files are held by lock from the Set call until DropResources.
 */
#include "effects/particles/particle.h"

#include "effects/effect_scene.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/renderer.h"
#include "render/sprite_atlas_image.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

float Radians(float degrees) { return degrees / 180.0f * kPi; }

// A corner through the matrix into a screen vertex; false for a corner at or
// behind the camera, which has no place on the screen.
bool ProjectCorner(const CRenderer& renderer, const C3dVector& corner, const C3dMatrix& matrix, D3DTLVERTEX& out)
{
    C3dVector camera;
    camera.Transform(corner, matrix);
    // Written as a negated test so that a NaN depth is refused as well.
    if (!(camera.z > 0)) return false;
    // Colour and texture coordinates are put back after the projection, so the caller may set them
    // before it and rely on them whatever ProjectVertex writes.
    const uint32_t diffuse = out.diffuse;
    const uint32_t specular = out.specular;
    const float tu = out.tu, tv = out.tv;
    renderer.ProjectVertex(corner, matrix, &out);
    out.diffuse = diffuse;
    out.specular = specular;
    out.tu = tu;
    out.tv = tv;
    return true;
}

// The vertex pointer must lead to this very quad's own array, so this has to run again after a
// quad is assigned from another, as in Reset. Four vertices without indices make a strip of two
// triangles, 0-1-2 and 1-2-3.
void PrepareQuad(CRenderQuad& quad)
{
    quad.m_vertices = quad.m_quadVertices;
    quad.m_vertexCount = 4;
    quad.m_indices = nullptr;
    quad.m_indexCount = 0;
    quad.m_primType = RenderPrimitiveType::TriangleStrip;
    quad.m_presetKind = 0;
}

} // namespace

// Direct3D counts its factors from 1 and the renderer's enum from 0: 5 becomes 4. Numbers outside
// 1 to 11, such as 0, fall back to One.
RenderBlend EffectBlend(int d3dBlend)
{
    if (d3dBlend < 1 || d3dBlend > 11) return RenderBlend::One;
    return RenderBlend(d3dBlend - 1);
}

// --- CParticle ---

CParticle::CParticle(float x, float y, float z, int renderFlags) : m_renderFlags(renderFlags), m_pos{x, y, z}
{
    for (D3DTLVERTEX& v : m_vertex) v = D3DTLVERTEX{0, 0, 0, 0, 0, 0xFF000000, 0, 0};
    Reset();
}

// Not virtual: the class it is called through decides which Reset runs, and the sprite's own calls
// this one. Type, kind, index, state, velocity, the user data, position, render flags and pool
// index are left as they were, so an effect must set those it reads.
void CParticle::Reset()
{
    m_texture = nullptr;
    m_scale = 1.0f;
    m_red = m_green = m_blue = 255;
    m_alpha = 255;
    m_speed = 0;
    m_angle = 0;
    m_life = 0;
    m_offset = C3dVector{};
    m_age = 0;
    m_flags = 0;
    m_quad = CRenderQuad{};
    PrepareQuad(m_quad);
    m_matrix = C3dMatrix{};
    SetUnitQuad(m_vertex);
    m_srcBlend = kBlendSrcAlpha;
    m_destBlend = kBlendOne;
}

// The test is made after narrowing to 16 bits, so 65535 also counts as -1. SetColor(-1, 128, -1)
// changes green alone.
void CParticle::SetColor(int red, int green, int blue)
{
    if (int16_t(red) != -1) m_red = int16_t(red);
    if (int16_t(green) != -1) m_green = int16_t(green);
    if (int16_t(blue) != -1) m_blue = int16_t(blue);
}

// The corners run left to right in the upper row, then the lower, as a triangle strip needs. They
// reach from -1 to 1, so the quad is 2 units wide and a scale must be half the wanted size.
void CParticle::SetUnitQuad(D3DTLVERTEX* vertices)
{
    const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].z = 1.0f;
    }
}

void CParticle::SetVertexColorUV(D3DTLVERTEX* vertices, float vTop, float vBottom, float uLeft, float uRight) const
{
    // Packed as alpha, red, green, blue from the top byte down: 255, 255, 128, 0 gives 0xFFFF8000.
    // Only the low byte of each counts, so 256 becomes 0.
    const uint32_t colour = uint32_t(m_alpha & 0xFF) << 24 | uint32_t(m_red & 0xFF) << 16 |
                            uint32_t(m_green & 0xFF) << 8 | uint32_t(m_blue & 0xFF);
    const float us[4] = {uLeft, uRight, uLeft, uRight};
    const float vs[4] = {vTop, vTop, vBottom, vBottom};
    for (int i = 0; i < 4; ++i) {
        vertices[i].diffuse = colour;
        vertices[i].tu = us[i];
        vertices[i].tv = vs[i];
    }
}

void CParticle::Render(const PARTICLE_DRAW_INFO& info)
{
    Render(info.facing, info.vTop, info.vBottom, info.uLeft, info.uRight, info.quadFlag, info.keepDepth);
}

void CParticle::Render(int facing, float vTop, float vBottom, float uLeft, float uRight, int, int keepDepth)
{
    // Four corners all at the origin mean there is nothing to draw.
    bool anyCorner = false;
    for (const D3DTLVERTEX& v : m_vertex) anyCorner = anyCorner || v.x != 0 || v.y != 0 || v.z != 0;
    if (!anyCorner) return;
    EffectCamera camera;
    if (!shell::Need<IEffectScene>().GetCamera(camera) || !camera.renderer || !camera.view) return;

    SetVertexColorUV(m_vertex, vTop, vBottom, uLeft, uRight);
    C3dMatrix world = m_matrix;
    // With facing 0 the quad goes through its own matrix, is turned about the vertical axis by the
    // camera's longitude and moved to m_pos. Otherwise m_matrix alone places it and m_pos has no
    // effect.
    if (facing == 0) {
        C3dMatrix turn, place, turned;
        turn.MakeRotateY(Radians(camera.longitude));
        place.MakeTranslate(m_pos.x, m_pos.y, m_pos.z);
        C3dMatrix::Multiply(turned, m_matrix, turn);
        C3dMatrix::Multiply(world, turned, place);
    }
    C3dMatrix full;
    C3dMatrix::Multiply(full, world, *camera.view);

    PrepareQuad(m_quad);
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& out = m_quad.m_quadVertices[i];
        out = m_vertex[i];
        if (!ProjectCorner(*camera.renderer, C3dVector{m_vertex[i].x, m_vertex[i].y, m_vertex[i].z}, full, out))
            return;
        // Depth 0 is the nearest in Direct3D's range; keepDepth leaves the projected depth
        // instead.
        if (keepDepth == 0) out.z = 0;
    }
    m_quad.m_texture = m_texture;
    m_quad.m_srcBlend = EffectBlend(m_srcBlend);
    m_quad.m_destBlend = EffectBlend(m_destBlend);
    // The queued quad is the particle's own single one, which the next Render fills again; that is
    // why a particle is drawn once per frame.
    camera.renderer->AddRenderPrim(&m_quad, unsigned(m_renderFlags));
}

void CParticle::SetTexture(std::string name) { m_texture = g_texMgr ? g_texMgr->GetTexture(name.c_str(), false) : nullptr; }

// --- CSpriteParticle ---

CSpriteParticle::CSpriteParticle(float x, float y, float z, int renderFlags) : CParticle(x, y, z, renderFlags)
{
    Reset();
}

CSpriteParticle::~CSpriteParticle() { DropResources(); }

// Clearing the pointers keeps the locks balanced: FreeParticle, Reset and the destructor may each
// call this for the same particle, and only the first call unlocks.
void CSpriteParticle::DropResources()
{
    if (m_sprRes) m_sprRes->Unlock();
    if (m_actRes) m_actRes->Unlock();
    m_sprRes = nullptr;
    m_actRes = nullptr;
}

void CSpriteParticle::Reset()
{
    CParticle::Reset();
    m_drift = C3dVector{};
    m_spin = 0;
    m_motionDelay = 0;
    DropResources();
    m_action = 0;
    m_motion = 0;
}

// A file of another type counts as missing, since the cast gives null. The old file's lock is
// released first, so one lock at most is held.
void CSpriteParticle::SetSprName(const std::string& name)
{
    if (m_sprRes) m_sprRes->Unlock();
    m_sprRes = dynamic_cast<CSprRes*>(shell::Need<IEffectScene>().GetRes(name));
    if (m_sprRes) m_sprRes->Lock();
}

void CSpriteParticle::SetActName(const std::string& name)
{
    if (m_actRes) m_actRes->Unlock();
    m_actRes = dynamic_cast<CActRes*>(shell::Need<IEffectScene>().GetRes(name));
    if (m_actRes) m_actRes->Lock();
}

void CSpriteParticle::RenderSprite()
{
    if (!m_sprRes || !m_actRes) return;
    const int delay = int(m_motionDelay);
    // The zero test must come first, as it guards the remainder. With a delay of 4 the motion
    // moves on at ages 0, 4 and 8; a delay below 1 truncates to 0 and moves it on at each draw.
    // This comes before the camera checks, so the animation also runs on while the sprite is out
    // of view.
    if (delay == 0 || m_age % delay == 0) {
        const int count = m_actRes->GetMotionCount(m_action);
        m_motion = count > 0 ? (m_motion + 1) % count : 0;
    }
    EffectCamera camera;
    if (!shell::Need<IEffectScene>().GetCamera(camera) || !camera.renderer || !camera.view) return;
    CRenderer& renderer = *camera.renderer;

    C3dVector inCamera;
    inCamera.Transform(m_pos, *camera.view);
    if (!(inCamera.z > 0)) return;
    float sx = 0, sy = 0, rhw = 0;
    renderer.ProjectPoint(m_pos, *camera.view, &sx, &sy, &rhw);
    // These values are divisors below.
    if (!(rhw > 0) || !(renderer.m_focalX > 0) || !(renderer.m_focalY > 0)) return;
    const float s = renderer.GetScreenScale(rhw);
    // World units per sprite pixel at this depth. With s 1, a focal length of 800 and rhw 0.01 a
    // pixel is 0.125 units, so an unscaled image of 64 pixels is 8 units wide.
    const float kx = s / (renderer.m_focalX * rhw);
    const float ky = s / (rhw * renderer.m_focalY);

    C3dMatrix facing, turnX, turnY;
    turnX.MakeRotateX(Radians(camera.latitude));
    turnY.MakeRotateY(Radians(camera.longitude));
    C3dMatrix::Multiply(facing, turnX, turnY);

    for (const CActLayer& layer : m_actRes->GetMotion(m_action, m_motion).layers) {
        // A layer naming an image the sprite does not have draws nothing.
        const CSprImage* image = m_sprRes->GetImage(layer.imageKind, layer.imageIndex);
        if (!image) continue;
        SpriteUV uv;
        CTexture* texture = nullptr;
        if (image->m_texture) {
            const CTexture& t = *image->m_texture;
            // Only the part of the texture the image fills is shown: 48 pixels in a texture of 64
            // end at 0.75.
            uv = {0, 0, t.m_width ? float(t.m_imageWidth) / float(t.m_width) : 1.0f,
                  t.m_height ? float(t.m_imageHeight) / float(t.m_height) : 1.0f};
            texture = image->m_texture;
        } else if (layer.imageKind == CSprRes::kPaletteImage) {
            const SpriteImageView view = ViewOfSpriteImage(*image);
            texture = renderer.FindSpriteTexture(view, m_sprRes->m_palette, uv);
            if (!texture) texture = renderer.AddSpriteTexture(view, m_sprRes->m_palette, uv);
        }
        if (!texture) continue;
        if (m_flags & kLayerColours) {
            SetColor(layer.red, layer.green, layer.blue);
            m_alpha = layer.alpha;
        }
        SetVertexColorUV(uv.v0, uv.v1, uv.u0, uv.u1);

        const int width = image->DrawWidth(), height = image->DrawHeight();
        // The quad is placed by its middle, so half the image is added to the layer's offset:
        // width 40 with layer.x -20 gives 0, centred on m_pos.
        const float ox = float(width / 2 + layer.x) * m_scale * layer.scaleX * kx;
        const float oy = float(height / 2 + layer.y) * m_scale * layer.scaleY * ky;
        const float w = float(width) * m_scale * layer.scaleX * kx;
        const float h = float(height) * m_scale * layer.scaleY * ky;

        C3dMatrix size, spin, a, b, place, c, d, full;
        size.MakeScale(w / 2, h / 2, 1);
        spin.MakeRotateZ(Radians(float(layer.angle) + m_angle));
        place.MakeTranslate(m_pos.x + ox, m_pos.y + oy, m_pos.z);
        // Size comes before spin, or a turned image with unequal sides would be skewed. The turn
        // to the camera precedes the move, so it does not swing the layer's offset around.
        C3dMatrix::Multiply(a, size, spin);
        C3dMatrix::Multiply(b, a, facing);
        C3dMatrix::Multiply(c, b, place);
        C3dMatrix::Multiply(d, c, m_matrix);
        C3dMatrix::Multiply(full, d, *camera.view);

        // Each layer has a quad of the frame's own, so that every layer of a
        // motion is drawn.
        CRenderQuad* quad = renderer.AllocRenderQuad();
        // Once the frame has no quad left, the remaining layers are given up too; a layer that
        // merely fails to project is skipped alone.
        if (!quad) return;
        PrepareQuad(*quad);
        bool placed = true;
        for (int i = 0; i < 4 && placed; ++i) {
            D3DTLVERTEX& out = quad->m_quadVertices[i];
            out = m_vertex[i];
            placed = ProjectCorner(renderer, C3dVector{m_vertex[i].x, m_vertex[i].y, m_vertex[i].z}, full, out);
        }
        if (!placed) continue;
        quad->m_texture = texture;
        quad->m_srcBlend = RenderBlend::SrcAlpha;
        // Render flags 5 add the sprite's light to the picture, others blend by alpha. The
        // particle's own blend fields are not read here.
        quad->m_destBlend = m_renderFlags == 5 ? RenderBlend::One : RenderBlend::InvSrcAlpha;
        renderer.AddRenderPrim(quad, unsigned(m_renderFlags));
    }
}

void LinkStripSegment(CParticle& segment, const C3dVector& outer, const C3dVector& inner, C3dVector& prevOuter,
                      C3dVector& prevInner)
{
    auto set = [](D3DTLVERTEX& corner, const C3dVector& v) { corner.x = v.x, corner.y = v.y, corner.z = v.z; };
    set(segment.m_vertex[1], outer);
    set(segment.m_vertex[3], inner);
    // Segments must be linked in index order, because the previous points pass from call to call.
    // Neighbours get identical coordinates at their joint, so the band has no gap.
    if (segment.m_index > 0) {
        set(segment.m_vertex[0], prevOuter);
        set(segment.m_vertex[2], prevInner);
    }
    prevOuter = outer;
    prevInner = inner;
}
