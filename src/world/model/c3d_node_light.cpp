// Baking a node's face colours once per placement: the shade type's light,
// texture coordinates scaled to the texture's used area, then the ground's
// tint under each vertex.
#include <algorithm>
#include <array>

#include "shell/math/mesh.h"
#include "render/texture.h"
#include "world/ground/ground.h"
#include "world/model/c3d_node.h"

namespace {

// Uses only the 3x3 part of the matrix, because a normal is a direction and must not be moved by
// the translation.
C3dVector RotateOnly(const C3dVector& n, const C3dMatrix& m) {
    return {n.x * m.m[0] + n.y * m.m[3] + n.z * m.m[6], n.x * m.m[1] + n.y * m.m[4] + n.z * m.m[7],
            n.x * m.m[2] + n.y * m.m[5] + n.z * m.m[8]};
}

// Light channels 0..1 of a normal under a directional light.
C3dVector Shade(const C3dVector& normal, const C3dMatrix& m, const C3dVector& lightDir, const C3dVector& diffuse,
                const C3dVector& ambient) {
    C3dVector n = RotateOnly(normal, m);
    // Scale in the matrix changes the normal's length, which would brighten or darken the face if
    // it were left in.
    n.Normalize();
    // A surface turned away from the light gets 0 here and keeps the ambient part alone.
    const float d = std::max(0.0f, Dot(n, lightDir));
    // Kept within 0..1: a negative colour from a damaged world file would
    // not fit a colour byte.
    const auto channel = [d](float a, float b) { return std::clamp(a + d * b, 0.0f, 1.0f); };
    return {channel(ambient.x, diffuse.x), channel(ambient.y, diffuse.y), channel(ambient.z, diffuse.z)};
}

uint32_t PackColor(const C3dVector& c, bool halved, uint32_t alpha) {
    const float scale = halved ? 128.0f : 255.0f;
    const auto byte = [scale](float v) { return static_cast<uint32_t>(static_cast<int>(v * scale)) & 0xFFu; };
    return alpha << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// A picture may fill only part of its surface: 100 pixels on a surface of 128 give 0.78125, so a
// coordinate of 1.0 lands on the picture's edge. A size of zero or less leaves the coordinate
// unscaled.
float UsedFraction(int image, int surface) { return surface > 0 && image > 0 ? float(image) / float(surface) : 1.0f; }

} // namespace

void C3dNode::Light(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                    const C3dVector& ambient, uint32_t shadeType, const C3dGround* ground) {
    C3dMatrix m;
    C3dMatrix::Multiply(m, m_local, parent);
    // This alpha is stored with the baked colour, but DrawColor replaces it with the object's
    // alpha or the see-through value.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int>(m_alpha * 255.0f)) & 0xFFu;
    for (size_t f = 0; f < m_faces.size(); ++f) {
        // Results are stored by f, normals are read by index. If mesh face 1 was left out, f = 1
        // stands for mesh face 2, whose corner normals are 6 to 8.
        const uint32_t index = m_faces[f];
        const C3dFace& face = m_mesh->m_faces[index];
        C3dFaceVerts& out = m_faceVerts[f];
        for (int k = 0; k < 3; ++k) {
            const C3dTexVertex& tv = m_mesh->m_tvertices[face.texVertex[k]];
            C3dVector c{1.0f, 1.0f, 1.0f};
            if (shadeType == kShadeFlat)
                c = Shade(m_mesh->m_faceNormals[index], m, lightDir, diffuse, ambient);
            else if (shadeType == kShadeSmooth)
                c = Shade(m_mesh->m_cornerNormals[index * 3 + k], m, lightDir, diffuse, ambient);
            // Any other shade type lights as unshaded; white is never halved.
            const bool halved = (shadeType == kShadeFlat || shadeType == kShadeSmooth) && tv.color != 0;
            out.color[k] = PackColor(c, halved, alpha);
            // TextureFor gives the default texture instead of null, so its sizes can be read
            // without a check.
            const CTexture* texture = TextureFor(face.textureIndex);
            out.u[k] = tv.u * UsedFraction(texture->m_imageWidth, texture->m_width);
            out.v[k] = tv.v * UsedFraction(texture->m_imageHeight, texture->m_height);
        }
    }
    // Runs after the loop because it reads the colours just baked. The children then take m, which
    // already includes this node's pose, as their parent matrix.
    ApplyGroundColor(m, ground);
    for (auto& child : m_children) child->Light(m, lightDir, diffuse, ambient, shadeType, ground);
}

void C3dNode::ApplyGroundColor(const C3dMatrix& toWorld, const C3dGround* ground) {
    for (size_t f = 0; f < m_faces.size(); ++f) {
        const C3dFace& face = m_mesh->m_faces[m_faces[f]];
        for (int k = 0; k < 3; ++k) {
            C3dVector p;
            p.Transform(m_mesh->m_vertices[face.vertex[k]], toWorld);
            // Without a ground the tint is white, which brings every sum below to 255.
            const std::array<uint8_t, 3> tint =
                ground ? ground->GetTileColorAt(p.x, p.z) : std::array<uint8_t, 3>{255, 255, 255};
            // The baked colour stays as it is; the sum goes to m_groundLit, and DrawColor chooses
            // between the two at each draw.
            const uint32_t lit = m_faceVerts[f].color[k];
            const int channels[3] = {int(lit >> 16 & 0xFF), int(lit >> 8 & 0xFF), int(lit & 0xFF)};
            // Face 2, corner 1, green is entry 18 + 3 + 1 = 22. A lit value of 128 with a tint of
            // 200 makes 328 and is held at 255, so each sum still fits a colour byte.
            for (int c = 0; c < 3; ++c) m_groundLit[f * 9 + k * 3 + c] = std::min(255, channels[c] + tint[c]);
        }
    }
}
