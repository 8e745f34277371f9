/*
 * Redraws a captured frame with direct OpenGL calls and measures how far the result lies from the
 * client's picture. CreateRawGlFrame first checks that each run's state is one the two shader
 * programs can reproduce, then the drawer builds its programs, target and textures once. Each Draw
 * uploads the vertices and walks the runs in captured order, setting the full state for each. The
 * vertex shader multiplies positions by the view depth, so the perspective division restores the
 * screen position while texture coordinates interpolate in perspective. It leaves y unflipped, so
 * the picture lies upside down in the target, which both culling and reading back rely on.
 */
#include "raw_gl_frame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/window/window.h"

namespace worldbench {

using platform::DrawState;
using platform::StageOp;

namespace {

// Screen-space vertices as the renderer sends them: pixels, depth 0..1,
// 1 / view depth; colours as stored bytes B, G, R, A.
const char* const kVs = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
uniform vec2 u_viewport;
out vec4 v_diffuse;
out vec2 v_uv0;
out vec2 v_uv1;
void main() {
    float w = a_pos.w > 0.0 ? 1.0 / a_pos.w : 1.0;
    gl_Position = vec4(((a_pos.x + 0.5) * 2.0 / u_viewport.x - 1.0) * w,
                       ((a_pos.y + 0.5) * 2.0 / u_viewport.y - 1.0) * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse.bgra;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
}
)";

// The texture times the vertex colour; with LIGHTMAP the lightmap's colour
// added and its intensity multiplied in: lm.rgb + lm.a * colour.
const char* const kFs = R"(
in vec4 v_diffuse;
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
uniform int u_alphaRef;
uniform bool u_keyed;
out vec4 o_color;
void main() {
    vec4 tex = texture(u_tex0, v_uv0);
    if (u_keyed && tex.a < 0.5) discard;
    vec4 c = tex * v_diffuse;
#ifdef LIGHTMAP
    vec4 lm = texture(u_tex1, v_uv1);
    c = vec4(clamp(lm.rgb + lm.a * c.rgb, 0.0, 1.0), c.a);
#endif
    if (int(floor(c.a * 255.0 + 0.5)) < u_alphaRef) discard;
    o_color = c;
}
)";

GLuint Compile(GLenum kind, const std::string& src)
{
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

struct Program {
    GLuint id = 0;
    // OpenGL silently ignores a uniform set at location -1, so an unset or unused uniform does no
    // harm.
    GLint alphaRef = -1, keyed = -1;
};

// At the first stage the current colour is the vertex colour.
bool IsVertexColour(uint8_t arg) { return arg == platform::kArgDiffuse || arg == platform::kArgCurrent; }

// Accepts just what the fragment shader computes at stage 0: texture times vertex colour, for
// colour and alpha alike, with the first coordinate set. The arguments are matched in this order
// only, so texture and colour swapped are turned down although the product would be the same.
bool IsModulateStage(const platform::StageState& s)
{
    return s.colorOp == StageOp::Modulate && s.colorArg1 == platform::kArgTexture && IsVertexColour(s.colorArg2) &&
           s.alphaOp == StageOp::Modulate && s.alphaArg1 == platform::kArgTexture && IsVertexColour(s.alphaArg2) &&
           s.texCoordIndex == 0;
}

// Matches the shader's LIGHTMAP branch: the texture's colour plus its alpha times the colour so
// far, read with the second coordinate set. Alpha must be disabled at this stage because the
// shader passes on the alpha of stage 0 unchanged.
bool IsLightmapStage(const platform::StageState& s)
{
    return s.colorOp == StageOp::ModulateAlphaAddColor && s.colorArg1 == platform::kArgTexture &&
           s.colorArg2 == platform::kArgCurrent && s.alphaOp == StageOp::Disable && s.texCoordIndex == 1;
}

// The table is indexed by the enumerator's value, so its order must follow platform::CompareFunc;
// a new enumerator there needs an entry here. Blend and Address work the same way with their own
// enumerations.
GLenum Compare(platform::CompareFunc f)
{
    static const GLenum kFuncs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kFuncs[int(f)];
}

GLenum Blend(platform::BlendFactor f)
{
    static const GLenum kFactors[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
    return kFactors[int(f)];
}

GLint Address(platform::TexAddress a)
{
    static const GLint kModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT};
    return kModes[int(a)];
}

// Holds the GL objects for one captured frame. It keeps references to the window and the frame, so
// both must outlive it, and the sizes of the target and the shaders' viewport are fixed when it is
// built.
class GlRawFrame final : public RawGlFrame {
public:
    GlRawFrame(platform::Window& window, const CapturedFrame& frame) : m_window(window), m_frame(frame)
    {
        m_width = window.DrawableWidth();
        m_height = window.DrawableHeight();
        // The context must be current before any of the GL calls below, and the sizes above must
        // be known before MakeProgram and MakeTarget use them.
        window.MakeGLCurrent();
        m_plain = MakeProgram("");
        m_lightmapped = MakeProgram("#define LIGHTMAP 1\n");
        MakeTarget();
        MakeTextures();
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        const GLsizei stride = sizeof(platform::ScreenVertex2);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        // The offsets follow ScreenVertex2: four floats of position fill bytes 0 to 15, diffuse is
        // at 16, specular at 20 is skipped, and the two coordinate pairs are at 24 and 32. A
        // change to that struct must be carried over here. The colour bytes arrive normalised to
        // 0..1 and the shader reorders them.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
        glGenSamplers(2, m_samplers);
    }

    ~GlRawFrame() override
    {
        // Object names belong to a context; without it current, the deletes could hit nothing or
        // another context's objects, so they are skipped.
        if (!m_window.MakeGLCurrent()) return;
        glDeleteSamplers(2, m_samplers);
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
        for (auto& [handle, id] : m_textures) glDeleteTextures(1, &id);
        glDeleteTextures(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
        glDeleteFramebuffers(1, &m_fbo);
        glDeleteProgram(m_plain.id);
        glDeleteProgram(m_lightmapped.id);
    }

    void Draw() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 1);
        // glClear obeys the depth mask, and the last run of the previous Draw may have left it
        // off, which would keep the old depths.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // The whole vertex list goes up in one piece, so a run's firstVertex can be used directly
        // as the start in glDrawArrays.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_frame.vertices.size() * sizeof(platform::ScreenVertex2)),
                     m_frame.vertices.data(), GL_STREAM_DRAW);
        for (const CapturedRun& run : m_frame.runs) {
            Apply(run.state);
            glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        }
        // Blocks until the GPU is done, so a time taken around Draw includes the rendering and not
        // just the issuing of calls.
        glFinish();
    }

    void ReadPixels(std::vector<uint32_t>& out) override
    {
        out.resize(size_t(m_width) * size_t(m_height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // GL returns the bottom row of its target first, and that is the top of the picture
        // because the vertex shader does not flip y. This format and type pack each pixel as
        // 0xAARRGGBB whatever the byte order of the machine. The target stores no alpha, so that
        // byte reads as 0xFF.
        glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out.data());
    }

private:
    Program MakeProgram(const std::string& defines)
    {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVs);
        // GLSL wants the version line ahead of everything but blanks and comments, so the define
        // goes between it and the shared source.
        GLuint fs = Compile(GL_FRAGMENT_SHADER, "#version 330 core\n" + defines + kFs);
        Program p;
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        // A shader still attached is only marked for deletion, and goes away together with its
        // program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        // glUniform calls act on the program in use. The values are kept per program, so the
        // viewport and the texture units need setting only this once.
        glUseProgram(p.id);
        glUniform2f(glGetUniformLocation(p.id, "u_viewport"), float(m_width), float(m_height));
        glUniform1i(glGetUniformLocation(p.id, "u_tex0"), 0);
        glUniform1i(glGetUniformLocation(p.id, "u_tex1"), 1);
        p.alphaRef = glGetUniformLocation(p.id, "u_alphaRef");
        p.keyed = glGetUniformLocation(p.id, "u_keyed");
        return p;
    }

    void MakeTarget()
    {
        glGenTextures(1, &m_color);
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }

    void MakeTextures()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const auto& [handle, t] : m_frame.textures) {
            GLuint id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
            // Smaller levels are made from level 0, the only level a capture keeps. Without them
            // level 0 is declared the last one, so the texture counts as complete.
            if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
            else glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            m_textures[handle] = id;
        }
    }

    void BindStage(int stage, const platform::StageState& s, platform::TextureHandle handle)
    {
        auto found = m_textures.find(handle);
        const CapturedTexture* t = nullptr;
        // The GL textures were made from this same map, so a handle found in one is present in the
        // other and at() does not throw.
        if (found != m_textures.end()) t = &m_frame.textures.at(handle);
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, found == m_textures.end() ? 0 : found->second);
        const GLuint sampler = m_samplers[stage];
        // A bound sampler object overrides the texture's own parameters, so one texture can be
        // drawn with different wrapping and filtering from run to run.
        glBindSampler(GLuint(stage), sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s.addressU));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s.addressV));
        const bool linear = s.minFilter == platform::TexFilter::Linear;
        GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
        // A mipmapped filter is chosen only for textures that have the levels. Linear minifying
        // with point mips gives GL_LINEAR_MIPMAP_NEAREST; the same state on a texture without
        // mipmaps stays GL_LINEAR.
        if (t && t->mipmaps && s.mipFilter == platform::MipFilter::Linear)
            minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        else if (t && t->mipmaps && s.mipFilter == platform::MipFilter::Point)
            minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            s.magFilter == platform::TexFilter::Linear ? GL_LINEAR : GL_NEAREST);
    }

    void Apply(const DrawState& s)
    {
        s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        glDepthFunc(Compare(s.depthFunc));
        s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(Blend(s.srcBlend), Blend(s.destBlend));
        // Screen y runs down the target: clockwise on screen is clockwise
        // in the target's coordinates upside down.
        if (s.cull == platform::CullMode::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Back faces are culled, so the winding named here is the one kept. For
            // CullMode::Clockwise that is GL_CW, and what goes is counter-clockwise in the target,
            // hence clockwise on screen.
            glFrontFace(s.cull == platform::CullMode::Clockwise ? GL_CW : GL_CCW);
        }
        // Known applies this same condition before it checks stage 1, so the two must change
        // together. A stage switched on without a texture draws with the plain program.
        const bool lightmapped = s.stage[1].colorOp != StageOp::Disable && s.texture[1] != 0;
        BindStage(0, s.stage[0], s.texture[0]);
        if (lightmapped) BindStage(1, s.stage[1], s.texture[1]);
        const Program& p = lightmapped ? m_lightmapped : m_plain;
        glUseProgram(p.id);
        // The shader discards alpha below the reference, so 0 turns the test off. Alpha is rounded
        // to 0..255 first: 0.5 becomes 128 and passes a reference of 128.
        glUniform1i(p.alphaRef, s.alphaTest ? s.alphaRef : 0);
        auto texture = m_frame.textures.find(s.texture[0]);
        // The key applies only when both the state asks for it and the texture was created in the
        // keyed format.
        glUniform1i(p.keyed, s.colorKey && texture != m_frame.textures.end() && texture->second.keyed);
    }

    platform::Window& m_window;
    const CapturedFrame& m_frame;
    int m_width = 0, m_height = 0;
    Program m_plain, m_lightmapped;
    GLuint m_color = 0, m_depth = 0, m_fbo = 0, m_vao = 0, m_vbo = 0;
    GLuint m_samplers[2] = {};
    std::map<platform::TextureHandle, GLuint> m_textures;
};

// The states this drawer knows: a modulated texture, optionally with the
// lightmap stage; alpha tested "at least the reference", no fog.
bool Known(const DrawState& s, std::string* why)
{
    // Names the first mismatch only. Whatever is accepted here must be reproduced by Apply and the
    // shaders, or the comparison would count pixels for a state that was never drawn alike.
    if (s.fog) *why = "fog";
    else if (s.alphaTest && s.alphaFunc != platform::CompareFunc::GreaterEqual) *why = "alpha function";
    else if (!IsModulateStage(s.stage[0])) *why = "stage 0";
    else if (s.stage[1].colorOp != StageOp::Disable && s.texture[1] != 0 && !IsLightmapStage(s.stage[1]))
        *why = "stage 1";
    else return true;
    return false;
}

} // namespace

std::unique_ptr<RawGlFrame> CreateRawGlFrame(platform::Window& window, const CapturedFrame& frame, std::string* error)
{
    // The error string is written without a null check, so callers must pass one.
    if (!window.HasGLContext()) {
        *error = "no GL context";
        return nullptr;
    }
    // All runs are checked before any GL object is made, so a refused frame leaves nothing to
    // release.
    for (const CapturedRun& run : frame.runs) {
        std::string why;
        if (!Known(run.state, &why)) {
            *error = "a state the hand-written drawer does not know: " + why;
            return nullptr;
        }
    }
    return std::make_unique<GlRawFrame>(window, frame);
}

size_t CountDifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF);
            // A difference of up to 8 in a channel is let through: 100 against 108 matches, 100
            // against 109 counts. Only the three colour bytes are compared, and the break counts a
            // pixel once however many channels differ.
            if (d > 8 || d < -8) {
                ++count;
                break;
            }
        }
    return count;
}

// The returned drawer refers to the frame inside the capturing GPU, so that GPU must outlive it.
// Check raw before differingPixels, which is also 0 when no replay was made.
CheckedReplay ReplayCapturedFrame(CapturingGpu& gpu, platform::Window& window, int width, int height,
                                  std::string* error)
{
    const CapturedFrame& frame = gpu.Frame();
    // Listed before the replay is tried, so a frame the drawer refuses can still be looked at.
    if (std::getenv("QV_BENCH_DESCRIBE")) DescribeFrame(frame, stderr);
    CheckedReplay replay;
    replay.drawn.resize(size_t(width) * size_t(height));
    // The client's picture is taken before the drawer is built, since that binds its own
    // framebuffer and changes GL state.
    gpu.ReadPixels(0, 0, width, height, replay.drawn.data(), width);
    replay.raw = CreateRawGlFrame(window, frame, error);
    if (!replay.raw) return replay;
    // Pixels further apart than filtering differences are counted.
    std::vector<uint32_t> byHand;
    replay.raw->Draw();
    replay.raw->ReadPixels(byHand);
    // The replay has the window's drawable size. If width and height differ from it in pixel
    // count, the larger count comes back as the difference.
    replay.differingPixels = CountDifferingPixels(replay.drawn, byHand);
    return replay;
}

// Prints the totals and then one line per run in drawing order, so a state that returns after
// another one is listed again.
void DescribeFrame(const CapturedFrame& frame, FILE* out)
{
    std::fprintf(out, "%d draws, %zu runs, %zu triangles, %zu textures\n", frame.draws, frame.runs.size(),
                 frame.vertices.size() / 3, frame.textures.size());
    for (const CapturedRun& run : frame.runs) {
        const DrawState& s = run.state;
        // The lightmap mark follows stage 1's operation alone; the second texture number tells
        // whether a texture was set with it.
        std::fprintf(out, "  %5d triangles: depth %d%d, alpha test %d ref %d, blend %d, cull %d, textures %u %u%s\n",
                     run.vertexCount / 3, s.depthTest, s.depthWrite, s.alphaTest, s.alphaRef, s.blend, int(s.cull),
                     s.texture[0], s.texture[1], s.stage[1].colorOp != StageOp::Disable ? " (lightmap)" : "");

    }
}

} // namespace worldbench
