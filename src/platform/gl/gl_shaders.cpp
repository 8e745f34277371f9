#include "platform/gl/gl_shaders.h"

namespace platform::gl {

const char* const kDrawVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;       // x, y (pixels), z (0..1), rhw
layout(location = 1) in vec4 a_diffuse;   // bytes B, G, R, A
layout(location = 2) in vec4 a_specular;
layout(location = 3) in vec2 a_uv0;
layout(location = 4) in vec2 a_uv1;
uniform vec2 u_viewport;
out vec4 v_diffuse;
out vec4 v_specular;
out vec2 v_uv0;
out vec2 v_uv1;
void main() {
    float w = a_pos.w > 0.0 ? 1.0 / a_pos.w : 1.0;
    float nx = (a_pos.x + 0.5) * 2.0 / u_viewport.x - 1.0;
    // The render target is stored top row first, so screen y maps upward
    // unchanged; edges through pixel centres then follow the top-left rule.
    float ny = (a_pos.y + 0.5) * 2.0 / u_viewport.y - 1.0;
    gl_Position = vec4(nx * w, ny * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse.bgra;
    v_specular = a_specular.bgra;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

const char* const kDrawFragmentShader = R"(#version 330 core
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform int u_hasTex[2];
uniform int u_keyed[2];
uniform int u_texCoord[2];
uniform int u_colorOp[2];
uniform int u_colorArg1[2];
uniform int u_colorArg2[2];
uniform int u_alphaOp[2];
uniform int u_alphaArg1[2];
uniform int u_alphaArg2[2];
uniform int u_alphaTest;
uniform int u_alphaFunc;
uniform int u_alphaRef;
uniform int u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;

// Operation numbers follow platform::StageOp.
const int kDisable = 0, kSelect1 = 1, kSelect2 = 2, kModulate = 3, kModulate2x = 4,
          kModulate4x = 5, kAdd = 6, kAddSigned = 7, kSubtract = 8, kBlendDiffuse = 9,
          kBlendTexture = 10, kModAlphaAddColor = 11;

vec4 Arg(int a, vec4 tex, vec4 cur) {
    int base = a & 15;
    vec4 x = base == 0 ? v_diffuse : base == 1 ? cur : base == 2 ? tex : v_specular;
    if ((a & 16) != 0) x = vec4(1.0) - x;
    if ((a & 32) != 0) x = vec4(x.a);
    return x;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 tex) {
    if (op == kSelect1) return a1;
    if (op == kSelect2) return a2;
    if (op == kModulate) return a1 * a2;
    if (op == kModulate2x) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
    if (op == kModulate4x) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
    if (op == kAdd) return clamp(a1 + a2, 0.0, 1.0);
    if (op == kAddSigned) return clamp(a1 + a2 - 0.5, 0.0, 1.0);
    if (op == kSubtract) return clamp(a1 - a2, 0.0, 1.0);
    if (op == kBlendDiffuse) return mix(a2, a1, v_diffuse.a);
    if (op == kBlendTexture) return mix(a2, a1, tex.a);
    if (op == kModAlphaAddColor) return clamp(vec4(a1.rgb + a1.a * a2.rgb, a1.a), 0.0, 1.0);
    return a1;
}

vec4 Sample(int s) {
    if (u_hasTex[s] == 0) return vec4(1.0);  // untextured: the diffuse colour shows
    vec2 uv = u_texCoord[s] == 0 ? v_uv0 : v_uv1;
    vec4 t = s == 0 ? texture(u_tex0, uv) : texture(u_tex1, uv);
    if (u_keyed[s] != 0 && t.a < 0.5) discard;
    return t;
}

bool Compare(int func, int a, int ref) {
    if (func == 0) return false;
    if (func == 1) return a < ref;
    if (func == 2) return a == ref;
    if (func == 3) return a <= ref;
    if (func == 4) return a > ref;
    if (func == 5) return a != ref;
    if (func == 6) return a >= ref;
    return true;
}

void main() {
    vec4 cur = v_diffuse;
    for (int s = 0; s < 2; ++s) {
        if (u_colorOp[s] == kDisable) break;
        if (s > 0 && u_hasTex[s] == 0) break;  // a later stage without a texture adds nothing
        vec4 tex = Sample(s);
        vec4 c = Op(u_colorOp[s], Arg(u_colorArg1[s], tex, cur), Arg(u_colorArg2[s], tex, cur), tex);
        float a = cur.a;
        if (u_alphaOp[s] != kDisable)
            a = Op(u_alphaOp[s], Arg(u_alphaArg1[s], tex, cur), Arg(u_alphaArg2[s], tex, cur), tex).a;
        cur = vec4(c.rgb, a);
    }
    if (u_alphaTest != 0) {
        int a = int(floor(cur.a * 255.0 + 0.5));
        if (!Compare(u_alphaFunc, a, u_alphaRef)) discard;
    }
    if (u_fog != 0) cur.rgb = mix(u_fogColor, cur.rgb, v_specular.a);
    o_color = cur;
}
)";

const char* const kBlitVertexShader = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID & 1) != 0 ? 3.0 : -1.0, (gl_VertexID & 2) != 0 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kBlitFragmentShader = R"(#version 330 core
uniform sampler2D u_src;
uniform ivec4 u_rect;  // x, y, w, h in target rows (top row first)
uniform int u_skipMagenta;
out vec4 o_color;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - u_rect.xy;
    vec4 c = texelFetch(u_src, p, 0);
    if (u_skipMagenta != 0 && c.r > 0.99 && c.g < 0.01 && c.b > 0.99) discard;
    o_color = c;
}
)";

} // namespace platform::gl
