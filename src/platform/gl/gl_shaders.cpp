/*
 * Holds the GLSL for drawing screen-space vertices with up to two texture stages, as a pair of
 * string constants. The vertex shader turns pixel positions into clip space and hands on two
 * colours and two sets of texture coordinates, whose names and types must match the fragment
 * shader's inputs. There the diffuse colour starts as the current colour, and each enabled stage
 * replaces it with its own result. The alpha test then looks at the final alpha, and fog comes
 * last and changes only rgb. Stage 1 is nested inside stage 0's #if, so a COLOR_OP0 of 0 switches
 * off both.
 */
#include "platform/gl/gl_shaders.h"

namespace platform::gl {

// The position is multiplied by w because the GPU divides by gl_Position.w afterwards: the vertex
// stays on its pixel, while the outputs interpolate with perspective. An rhw of 0.5 gives w = 2;
// zero or less falls back to w = 1, which avoids a division by zero. Adding 0.5 puts whole
// coordinates on pixel centres: in a viewport 640 wide, x = 0 becomes 0.5 * 2 / 640 - 1 = -0.9984,
// half a pixel inside the left edge. Depth 0..1 is stretched to GL's -1..1. Colour bytes arrive
// blue first, so .bgra puts red back in front.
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

// Compiled once per stage set-up: the caller puts "#version 330 core" and
// the #defines below in front, so each variant's switches are constants the
// compiler folds away (much faster than branching on uniforms in software
// rasterisers). The numbers follow platform::StageOp, StageArg and
// CompareFunc.
//   HAS_TEX0/1, KEYED0/1, TEXCOORD0/1, COLOR_OP0/1, COLOR_ARG1_0/1,
//   COLOR_ARG2_0/1, ALPHA_OP0/1, ALPHA_ARG1_0/1, ALPHA_ARG2_0/1,
//   ALPHA_TEST, ALPHA_FUNC, FOG
const char* const kDrawFragmentShader = R"(
in vec4 v_diffuse;
in vec4 v_specular;
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform int u_alphaRef;
uniform vec3 u_fogColor;
out vec4 o_color;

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

// One texture stage: returns the new current colour.
vec4 Stage(int colorOp, int c1, int c2, int alphaOp, int a1, int a2, vec4 tex, vec4 cur) {
    vec4 c = Op(colorOp, Arg(c1, tex, cur), Arg(c2, tex, cur), tex);
    float a = cur.a;
    if (alphaOp != kDisable) a = Op(alphaOp, Arg(a1, tex, cur), Arg(a2, tex, cur), tex).a;
    return vec4(c.rgb, a);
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
#if COLOR_OP0 != 0
    // An untextured stage reads white, so the diffuse colour shows.
    vec4 tex0 = vec4(1.0);
#if HAS_TEX0
    tex0 = texture(u_tex0, TEXCOORD0 == 0 ? v_uv0 : v_uv1);
#if KEYED0
    if (tex0.a < 0.5) discard;
#endif
#endif
    cur = Stage(COLOR_OP0, COLOR_ARG1_0, COLOR_ARG2_0, ALPHA_OP0, ALPHA_ARG1_0, ALPHA_ARG2_0, tex0, cur);
    // A later stage takes part only with a texture of its own.
#if COLOR_OP1 != 0 && HAS_TEX1
    vec4 tex1 = texture(u_tex1, TEXCOORD1 == 0 ? v_uv0 : v_uv1);
#if KEYED1
    if (tex1.a < 0.5) discard;
#endif
    cur = Stage(COLOR_OP1, COLOR_ARG1_1, COLOR_ARG2_1, ALPHA_OP1, ALPHA_ARG1_1, ALPHA_ARG2_1, tex1, cur);
#endif
#endif
#if ALPHA_TEST
    if (!Compare(ALPHA_FUNC, int(floor(cur.a * 255.0 + 0.5)), u_alphaRef)) discard;
#endif
#if FOG
    cur.rgb = mix(u_fogColor, cur.rgb, v_specular.a);
#endif
    o_color = cur;
}
)";

} // namespace platform::gl
