// The OpenGL 3.3 core device. Draws are batched: consecutive draws with the
// same state are gathered into one vertex buffer and issued as one indexed
// triangle list when the state changes or the frame needs the pixels.
// Pixels written into the target and the present are drawn as textured
// quads with the draw program too: a software driver builds a pipeline for
// every program and state it meets, and the first frame then needs only the
// one its interface sprites build.
#include "platform/gl/gl_shaders.h"
#include "platform/gl/texel_expand.h"
#include "platform/gl/gpu.h"
#include "platform/window/window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

namespace {

GLuint CompileShader(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint LinkProgram(const char* vs, const std::string& fs, std::string* error) {
    GLuint v = CompileShader(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs.c_str(), error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLenum GlBlend(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestAlpha: return GL_DST_ALPHA;
    case BlendFactor::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestColor: return GL_DST_COLOR;
    case BlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

GLenum GlCompare(CompareFunc f) {
    switch (f) {
    case CompareFunc::Never: return GL_NEVER;
    case CompareFunc::Less: return GL_LESS;
    case CompareFunc::Equal: return GL_EQUAL;
    case CompareFunc::LessEqual: return GL_LEQUAL;
    case CompareFunc::Greater: return GL_GREATER;
    case CompareFunc::NotEqual: return GL_NOTEQUAL;
    case CompareFunc::GreaterEqual: return GL_GEQUAL;
    case CompareFunc::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum GlAddress(TexAddress a) {
    switch (a) {
    case TexAddress::Wrap: return GL_REPEAT;
    case TexAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case TexAddress::Border: return GL_CLAMP_TO_BORDER;
    case TexAddress::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TexFormat format = TexFormat::Argb8888;
    bool mipmaps = false;
};

// The device's own textures, told apart from the caller's by handles no
// caller is given: the render target's colour, and the texture pixels pass
// through on their way into the target.
constexpr TextureHandle kTargetTexture = 0xFFFFFFFFu, kStagingTexture = 0xFFFFFFFEu;

// The smallest power of two at least n.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// How pixels are copied into the target: drawn with the state the interface
// sprites are drawn with (texture times diffuse, linear filtering, clamped
// edges, an alpha test, alpha blending), so a software driver reuses the
// pipeline the first frame's interface built. With white diffuse and every
// pixel centre on a texel centre the target receives opaque texels
// unchanged and keeps its pixels under fully transparent ones.
DrawState CopyState() {
    DrawState s;
    s.depthTest = false;
    s.depthWrite = false;
    s.blend = true;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    s.alphaTest = true;
    s.alphaFunc = CompareFunc::GreaterEqual;
    s.alphaRef = 0;
    StageState& st = s.stage[0];
    st.colorOp = StageOp::Modulate;
    st.colorArg1 = kArgTexture;
    st.colorArg2 = kArgDiffuse;
    st.alphaOp = StageOp::Modulate;
    st.alphaArg1 = kArgTexture;
    st.alphaArg2 = kArgDiffuse;
    st.minFilter = st.magFilter = TexFilter::Linear;
    st.addressU = st.addressV = TexAddress::Clamp;
    s.texture[0] = kStagingTexture;
    return s;
}

// The present: the same program over the whole target, opaque, each window
// pixel taking its nearest target pixel.
DrawState PresentState() {
    DrawState s = CopyState();
    s.blend = false;
    s.stage[0].minFilter = s.stage[0].magFilter = TexFilter::Point;
    s.texture[0] = kTargetTexture;
    return s;
}

// What a draw program is compiled for: the parts of the state that decide
// the fragment shader's code.
using ProgramKey = std::array<uint8_t, 22>;

struct DrawProgram {
    GLuint id = 0;
    GLint alphaRef = -1, fogColor = -1;
};

const char* const kStageNames[2] = {"0", "1"};

std::string FragmentSource(const ProgramKey& k) {
    std::string src = "#version 330 core\n";
    auto def = [&](const std::string& name, int v) { src += "#define " + name + " " + std::to_string(v) + "\n"; };
    for (int st = 0; st < 2; ++st) {
        const uint8_t* f = k.data() + st * 9;
        const std::string n = kStageNames[st];
        def("HAS_TEX" + n, f[0]);
        def("KEYED" + n, f[1]);
        def("TEXCOORD" + n, f[2]);
        def("COLOR_OP" + n, f[3]);
        def("COLOR_ARG1_" + n, f[4]);
        def("COLOR_ARG2_" + n, f[5]);
        def("ALPHA_OP" + n, f[6]);
        def("ALPHA_ARG1_" + n, f[7]);
        def("ALPHA_ARG2_" + n, f[8]);
    }
    def("ALPHA_TEST", k[18]);
    def("ALPHA_FUNC", k[19]);
    def("FOG", k[20]);
    return src + gl::kDrawFragmentShader;
}

class GlGpu final : public Gpu {
public:
    explicit GlGpu(Window& window) : m_window(window) {}
    ~GlGpu() override;

    bool Init(std::string* error);

    const char* Name() const override { return m_name.c_str(); }
    GpuCaps Caps() const override { return m_caps; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    TextureHandle CreateTexture(int width, int height, TexFormat format, int levels) override;
    void UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes) override;
    void DeleteTexture(TextureHandle texture) override;

    bool BeginScene() override;
    void EndScene() override { Flush(); }
    void Clear(bool color, uint32_t argb, bool depth, float z) override;
    void Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* vertices, int vertexCount,
              const uint16_t* indices, int indexCount) override;
    void Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* vertices, int vertexCount,
               const uint16_t* indices, int indexCount) override;
    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override;
    void WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch, bool skipMagenta) override;
    bool Present() override;
    void Finish() override {
        Flush();
        glFinish();
    }

private:
    template <typename AppendVertex>
    void Queue(const DrawState& state, PrimitiveType type, int vertexCount, const uint16_t* indices,
               int indexCount, AppendVertex append);
    void Flush();
    void Submit(GLenum mode, const ScreenVertex2* vertices, size_t vertexCount, const uint32_t* indices,
                size_t indexCount);
    void DrawQuadNow(const DrawState& s, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                     float v1);
    bool EnsureStaging(int w, int h);
    void ApplyState(const DrawState& s);
    void ApplyStage(int stage, const StageState& st, TextureHandle tex);
    ProgramKey KeyOf(const DrawState& s);
    const DrawProgram* ProgramFor(const ProgramKey& key, std::string* error);
    void BindTarget();
    GlTexture* Find(TextureHandle t);
    const GlTexture* Bound(TextureHandle t);

    Window& m_window;
    std::string m_name = "opengl";
    GpuCaps m_caps;
    int m_width = 0, m_height = 0;
    std::map<ProgramKey, DrawProgram> m_programs;
    const DrawProgram* m_program = nullptr;
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    GlTexture m_target, m_staging;
    int m_maxTextureSize = 2048;
    GLuint m_fbo = 0, m_colorTex = 0, m_depthRb = 0;
    GLuint m_samplers[2] = {0, 0};

    std::vector<GlTexture> m_textures;  // handle = index + 1
    std::vector<TextureHandle> m_freeHandles;
    std::vector<uint8_t> m_convert;

    DrawState m_pendingState;
    std::vector<ScreenVertex2> m_vertices;
    std::vector<uint32_t> m_indices;
    DrawState m_applied;
    bool m_appliedValid = false;
    GLenum m_pendingMode = GL_TRIANGLES;
};

GlGpu::~GlGpu() {
    if (!m_window.MakeGLCurrent()) return;
    for (const GlTexture& t : m_textures)
        if (t.id) glDeleteTextures(1, &t.id);
    if (m_staging.id) glDeleteTextures(1, &m_staging.id);
    if (m_samplers[0]) glDeleteSamplers(2, m_samplers);
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colorTex) glDeleteTextures(1, &m_colorTex);
    if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    for (auto& entry : m_programs) glDeleteProgram(entry.second.id);
}

bool GlGpu::Init(std::string* error) {
    if (!m_window.HasGLContext() || !m_window.MakeGLCurrent()) {
        if (error) *error = "the window has no OpenGL context";
        return false;
    }
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is required";
        return false;
    }
    for (const GLenum which : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        if (const GLubyte* text = glGetString(which)) m_name += std::string(" | ") + reinterpret_cast<const char*>(text);
    m_width = m_window.DrawableWidth();
    m_height = m_window.DrawableHeight();
    if (m_width <= 0 || m_height <= 0) {
        if (error) *error = "the window has no drawable area";
        return false;
    }
    // The program the copies and the present draw with proves the shaders
    // build on this driver.
    if (!ProgramFor(KeyOf(CopyState()), error)) return false;

    // Render target: a colour texture and a depth buffer. Like a 32-bit
    // display the colour has no alpha channel: destination alpha reads 1.
    // Its pixels are described like those ReadPixels hands out, so a
    // software driver stores them that way and reads them back as they are.
    glGenTextures(1, &m_colorTex);
    glBindTexture(GL_TEXTURE_2D, m_colorTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_target.id = m_colorTex;
    m_target.width = m_width;
    m_target.height = m_height;
    glGenRenderbuffers(1, &m_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the render target framebuffer is incomplete";
        return false;
    }

    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const GLsizei stride = sizeof(ScreenVertex2);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));

    glGenSamplers(2, m_samplers);

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    m_caps.maxTextureWidth = m_caps.maxTextureHeight = std::min(m_maxTextureSize, 4096);

    BindTarget();
    m_appliedValid = false;
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
    return true;
}

void GlGpu::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_width, m_height);
}

GlTexture* GlGpu::Find(TextureHandle t) {
    if (t == 0 || t > m_textures.size() || m_textures[t - 1].id == 0) return nullptr;
    return &m_textures[t - 1];
}

const GlTexture* GlGpu::Bound(TextureHandle t) {
    if (t == kTargetTexture) return &m_target;
    if (t == kStagingTexture) return &m_staging;
    return Find(t);
}

TextureHandle GlGpu::CreateTexture(int width, int height, TexFormat format, int levels) {
    if (width <= 0 || height <= 0) return 0;
    Flush();
    GlTexture t;
    t.width = width;
    t.height = height;
    t.format = format;
    levels = std::max(levels, 1);
    t.mipmaps = levels > 1;
    glGenTextures(1, &t.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    for (int l = 0, w = width, h = height; l < levels; ++l, w = std::max(1, w / 2), h = std::max(1, h / 2))
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    m_appliedValid = false;  // unit 0 binding changed
    TextureHandle handle;
    if (!m_freeHandles.empty()) {
        handle = m_freeHandles.back();
        m_freeHandles.pop_back();
        m_textures[handle - 1] = t;
    } else {
        m_textures.push_back(t);
        handle = static_cast<TextureHandle>(m_textures.size());
    }
    return handle;
}

void GlGpu::UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes) {
    GlTexture* t = Find(texture);
    if (!t || !texels || !rect.Inside(t->width, t->height)) return;
    Flush();
    // Only the rectangle is widened to 8-bit channels and sent.
    const size_t rowBytes = static_cast<size_t>(rect.w) * 4;
    m_convert.resize(rowBytes * rect.h);
    for (int y = 0; y < rect.h; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(texels) + static_cast<size_t>(pitchBytes) * y;
        uint8_t* dst = m_convert.data() + rowBytes * y;
        ExpandRow(t->format, src, dst, rect.w);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE, m_convert.data());
    if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    m_appliedValid = false;
}

void GlGpu::DeleteTexture(TextureHandle texture) {
    GlTexture* t = Find(texture);
    if (!t) return;
    Flush();
    glDeleteTextures(1, &t->id);
    *t = GlTexture{};
    m_freeHandles.push_back(texture);
    m_appliedValid = false;
}

bool GlGpu::BeginScene() {
    BindTarget();
    return true;
}

void GlGpu::Clear(bool color, uint32_t argb, bool depth, float z) {
    Flush();
    BindTarget();
    GLbitfield mask = 0;
    if (color) {
        glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                     ((argb >> 24) & 255) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
    if (depth && m_appliedValid) glDepthMask(m_applied.depthWrite ? GL_TRUE : GL_FALSE);
}

template <typename AppendVertex>
void GlGpu::Queue(const DrawState& state, PrimitiveType type, int vertexCount, const uint16_t* indices,
                  int indexCount, AppendVertex append) {
    if (vertexCount <= 0) return;
    const bool triangles = type == PrimitiveType::TriangleList || type == PrimitiveType::TriangleStrip ||
                           type == PrimitiveType::TriangleFan;
    if (!(state == m_pendingState) || !triangles) Flush();
    m_pendingState = state;
    const uint32_t base = static_cast<uint32_t>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) m_vertices.push_back(append(i));

    // Every triangle primitive becomes a triangle list over the batch.
    const int n = indices ? indexCount : vertexCount;
    auto at = [&](int i) -> uint32_t {
        const uint32_t v = indices ? indices[i] : static_cast<uint32_t>(i);
        return base + std::min<uint32_t>(v, static_cast<uint32_t>(vertexCount - 1));
    };
    switch (type) {
    case PrimitiveType::TriangleList:
        for (int i = 0; i + 2 < n; i += 3) {
            m_indices.push_back(at(i));
            m_indices.push_back(at(i + 1));
            m_indices.push_back(at(i + 2));
        }
        break;
    case PrimitiveType::TriangleStrip:
        for (int i = 0; i + 2 < n; ++i) {
            // Odd triangles swap their first two corners to keep the winding.
            m_indices.push_back(at(i + (i & 1)));
            m_indices.push_back(at(i + 1 - (i & 1)));
            m_indices.push_back(at(i + 2));
        }
        break;
    case PrimitiveType::TriangleFan:
        for (int i = 1; i + 1 < n; ++i) {
            m_indices.push_back(at(0));
            m_indices.push_back(at(i));
            m_indices.push_back(at(i + 1));
        }
        break;
    default:
        // Points and lines are drawn on their own, at once.
        for (int i = 0; i < n; ++i) m_indices.push_back(at(i));
        m_pendingMode = type == PrimitiveType::LineList    ? GL_LINES
                        : type == PrimitiveType::LineStrip ? GL_LINE_STRIP
                                                           : GL_POINTS;
        Flush();
        m_pendingMode = GL_TRIANGLES;
        break;
    }
}

void GlGpu::Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* v, int vertexCount,
                 const uint16_t* indices, int indexCount) {
    Queue(state, type, vertexCount, indices, indexCount, [v](int i) {
        const ScreenVertex& s = v[i];
        return ScreenVertex2{s.x, s.y, s.z, s.rhw, s.diffuse, s.specular, s.u, s.v, s.u, s.v};
    });
}

void GlGpu::Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* v, int vertexCount,
                  const uint16_t* indices, int indexCount) {
    Queue(state, type, vertexCount, indices, indexCount, [v](int i) { return v[i]; });
}

void GlGpu::Flush() {
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    BindTarget();
    ApplyState(m_pendingState);
    Submit(m_pendingMode, m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size());
    m_vertices.clear();
    m_indices.clear();
}

void GlGpu::Submit(GLenum mode, const ScreenVertex2* vertices, size_t vertexCount, const uint32_t* indices,
                   size_t indexCount) {
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Each batch gets fresh buffer storage: rewriting the storage an earlier
    // batch's draw still reads would make the driver wait for that draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(ScreenVertex2)), vertices,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STREAM_DRAW);
    // Every index lies within the batch (Queue clamps them): saying so spares
    // the driver a scan of the indices for their range.
    glDrawRangeElements(mode, 0, static_cast<GLuint>(vertexCount - 1), static_cast<GLsizei>(indexCount),
                        GL_UNSIGNED_INT, nullptr);
}

// One quad from (x0, y0) to (x1, y1) in target pixels, its texture
// coordinates running from (u0, v0) to (u1, v1), drawn at once into the bound
// framebuffer.
void GlGpu::DrawQuadNow(const DrawState& s, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                        float v1) {
    ApplyState(s);
    const ScreenVertex2 corners[4] = {{x0, y0, 0.0f, 1.0f, 0xFFFFFFFFu, 0u, u0, v0, u0, v0},
                                      {x1, y0, 0.0f, 1.0f, 0xFFFFFFFFu, 0u, u1, v0, u1, v0},
                                      {x1, y1, 0.0f, 1.0f, 0xFFFFFFFFu, 0u, u1, v1, u1, v1},
                                      {x0, y1, 0.0f, 1.0f, 0xFFFFFFFFu, 0u, u0, v1, u0, v1}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    Submit(GL_TRIANGLES, corners, 4, indices, 6);
}

// The staging texture, at least w x h. Its sides are powers of two, like
// those of the interface's textures, as a software driver builds its
// pipelines for either kind apart.
bool GlGpu::EnsureStaging(int w, int h) {
    if (m_staging.id && m_staging.width >= w && m_staging.height >= h) return true;
    auto side = [this](int need, int have) {
        const int p = PowerOfTwoAtLeast(std::max(need, have));
        return p <= m_maxTextureSize ? p : std::max(need, have);
    };
    const int tw = side(w, m_staging.width), th = side(h, m_staging.height);
    if (tw > m_maxTextureSize || th > m_maxTextureSize) return false;
    if (!m_staging.id) glGenTextures(1, &m_staging.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_staging.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_staging.width = tw;
    m_staging.height = th;
    m_appliedValid = false;  // unit 0 binding changed
    return true;
}

void GlGpu::ApplyStage(int stage, const StageState& st, TextureHandle tex) {
    const GlTexture* t = Bound(tex);
    glActiveTexture(GL_TEXTURE0 + stage);
    glBindTexture(GL_TEXTURE_2D, t ? t->id : 0);
    const GLuint sampler = m_samplers[stage];
    glBindSampler(stage, sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GlAddress(st.addressU));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GlAddress(st.addressV));
    const bool linear = st.minFilter == TexFilter::Linear;
    GLenum minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (t && t->mipmaps && st.mipFilter != MipFilter::None) {
        if (st.mipFilter == MipFilter::Linear)
            minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        else
            minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, st.magFilter == TexFilter::Linear ? GL_LINEAR : GL_NEAREST);
    const uint32_t b = st.borderColor;
    const float border[4] = {((b >> 16) & 255) / 255.0f, ((b >> 8) & 255) / 255.0f, (b & 255) / 255.0f,
                             ((b >> 24) & 255) / 255.0f};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
}

ProgramKey GlGpu::KeyOf(const DrawState& s) {
    ProgramKey k{};
    for (int st = 0; st < 2; ++st) {
        const StageState& ss = s.stage[st];
        const GlTexture* t = Bound(s.texture[st]);
        uint8_t* f = k.data() + st * 9;
        if (ss.colorOp == StageOp::Disable) break;  // this stage and the later ones are off
        if (st > 0 && !t) break;
        f[0] = t != nullptr;
        f[1] = t && s.colorKey && t->format == TexFormat::Rgb565Keyed;
        f[2] = ss.texCoordIndex != 0;
        f[3] = static_cast<uint8_t>(ss.colorOp);
        f[4] = ss.colorArg1;
        f[5] = ss.colorArg2;
        f[6] = static_cast<uint8_t>(ss.alphaOp);
        f[7] = ss.alphaArg1;
        f[8] = ss.alphaArg2;
    }
    k[18] = s.alphaTest;
    k[19] = s.alphaTest ? static_cast<uint8_t>(s.alphaFunc) : 0;
    k[20] = s.fog;
    return k;
}

const DrawProgram* GlGpu::ProgramFor(const ProgramKey& key, std::string* error) {
    auto it = m_programs.find(key);
    if (it != m_programs.end()) return &it->second;
    DrawProgram p;
    p.id = LinkProgram(gl::kDrawVertexShader, FragmentSource(key), error);
    if (!p.id) return nullptr;
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "u_tex0"), 0);
    glUniform1i(glGetUniformLocation(p.id, "u_tex1"), 1);
    glUniform2f(glGetUniformLocation(p.id, "u_viewport"), static_cast<float>(m_width), static_cast<float>(m_height));
    p.alphaRef = glGetUniformLocation(p.id, "u_alphaRef");
    p.fogColor = glGetUniformLocation(p.id, "u_fogColor");
    m_program = nullptr;  // the one in use changed
    return &m_programs.emplace(key, p).first->second;
}

void GlGpu::ApplyState(const DrawState& s) {
    const bool all = !m_appliedValid;
    const DrawState& a = m_applied;
    if (all || s.depthTest != a.depthTest) s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (all || s.depthWrite != a.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || s.depthFunc != a.depthFunc) glDepthFunc(GlCompare(s.depthFunc));
    if (all || s.blend != a.blend) s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (all || s.srcBlend != a.srcBlend || s.destBlend != a.destBlend)
        glBlendFunc(GlBlend(s.srcBlend), GlBlend(s.destBlend));
    if (all || s.cull != a.cull) {
        // Screen y runs down: a triangle clockwise on screen has a positive
        // (counter-clockwise) area in the target's coordinates.
        if (s.cull == CullMode::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(s.cull == CullMode::Clockwise ? GL_CW : GL_CCW);
        }
    }
    for (int i = 0; i < 2; ++i)
        if (all || !(s.stage[i] == a.stage[i]) || s.texture[i] != a.texture[i]) ApplyStage(i, s.stage[i], s.texture[i]);

    const DrawProgram* program = ProgramFor(KeyOf(s), nullptr);
    if (program && program != m_program) {
        glUseProgram(program->id);
        m_program = program;
    }
    if (m_program) {
        glUniform1i(m_program->alphaRef, s.alphaRef);
        glUniform3f(m_program->fogColor, ((s.fogColor >> 16) & 255) / 255.0f, ((s.fogColor >> 8) & 255) / 255.0f,
                    (s.fogColor & 255) / 255.0f);
    }
    m_applied = s;
    m_appliedValid = true;
}

bool GlGpu::ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > m_width || y + h > m_height || !out) return false;
    Flush();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The target holds the top screen row first, like the caller's rows.
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
    glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return true;
}

void GlGpu::WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch, bool skipMagenta) {
    if (!pixels || w <= 0 || h <= 0) return;
    // Clip to the target, moving the source start along.
    int sx = 0, sy = 0;
    if (x < 0) { sx = -x; w += x; x = 0; }
    if (y < 0) { sy = -y; h += y; y = 0; }
    w = std::min(w, m_width - x);
    h = std::min(h, m_height - y);
    if (w <= 0 || h <= 0) return;
    Flush();
    if (!EnsureStaging(w, h)) return;
    // Staged as opaque texels; magenta ones, when skipped, as fully
    // transparent ones, which leave the target's pixel as it was.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    m_convert.resize(rowBytes * h);
    for (int row = 0; row < h; ++row) {
        const uint32_t* src = pixels + static_cast<size_t>(pitch) * (sy + row) + sx;
        uint8_t* dst = m_convert.data() + rowBytes * row;
        for (int i = 0; i < w; ++i, dst += 4) {
            const uint32_t p = src[i] & 0xFFFFFFu;
            dst[0] = static_cast<uint8_t>(p >> 16);
            dst[1] = static_cast<uint8_t>(p >> 8);
            dst[2] = static_cast<uint8_t>(p);
            dst[3] = skipMagenta && p == 0xFF00FFu ? 0 : 255;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_staging.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_convert.data());
    m_appliedValid = false;  // unit 0 binding changed
    // Pixel (x + i, y + j) samples the centre of staged texel (i, j).
    BindTarget();
    DrawQuadNow(CopyState(), static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f,
                static_cast<float>(x + w) - 0.5f, static_cast<float>(y + h) - 0.5f, 0.0f, 0.0f,
                static_cast<float>(w) / static_cast<float>(m_staging.width),
                static_cast<float>(h) / static_cast<float>(m_staging.height));
}

bool GlGpu::Present() {
    Flush();
    const int dw = m_window.DrawableWidth(), dh = m_window.DrawableHeight();
    if (dw > 0 && dh > 0) {
        // The whole target stretched over the window. The target is stored
        // top row first and the window bottom row first: the texture rows
        // run the other way. Drawn rather than blitted: software drivers
        // build a whole pipeline for a blit on its first use, tens of
        // milliseconds of the first frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        DrawQuadNow(PresentState(), -0.5f, -0.5f, static_cast<float>(m_width) - 0.5f,
                    static_cast<float>(m_height) - 0.5f, 0.0f, 1.0f, 1.0f, 0.0f);
        // The target is drawn into again next: it must not stay bound.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        m_appliedValid = false;
    }
    m_window.SwapBuffers();
    BindTarget();
    return true;
}

} // namespace

std::unique_ptr<Gpu> CreateGlGpu(Window& window, std::string* error) {
    auto gpu = std::make_unique<GlGpu>(window);
    if (!gpu->Init(error)) return nullptr;
    return gpu;
}

} // namespace platform
