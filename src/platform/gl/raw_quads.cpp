/*
 * Draws textured screen-space quads straight through OpenGL with one fixed program, into an
 * off-screen framebuffer that ReadPixels copies from. A frame starts with Clear, which binds that
 * framebuffer and sets the viewport; the drawing calls rely on both. StreamQuads then replaces the
 * vertex data, SetPass selects the program and the depth and blend state, and DrawQuads draws runs
 * of the streamed quads with a texture index that AddTexture returned.
 */
#include "platform/gl/raw_quads.h"

#include "platform/window/window.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {

namespace {

// Needs a non-zero rhw, as w is its plain reciprocal. With a viewport 800 wide, x = 799 lands at
// 799.5 * 2 / 800 - 1 = 0.99875, the centre of the last pixel.
const char* const kVs = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec4 a_diffuse;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_viewport;
out vec4 v_diffuse;
out vec2 v_uv;
void main() {
    float w = 1.0 / a_pos.w;
    gl_Position = vec4(((a_pos.x + 0.5) * 2.0 / u_viewport.x - 1.0) * w,
                       ((a_pos.y + 0.5) * 2.0 / u_viewport.y - 1.0) * w, (a_pos.z * 2.0 - 1.0) * w, w);
    v_diffuse = a_diffuse.bgra;
    v_uv = a_uv;
}
)";

// The alpha test runs on the product of texture and diffuse alpha, on a 0..1 scale. A reference of
// 0 discards nothing, as alpha is not below zero.
const char* const kFs = R"(#version 330 core
in vec4 v_diffuse;
in vec2 v_uv;
uniform sampler2D u_tex;
uniform float u_alphaRef;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv) * v_diffuse;
    if (o_color.a < u_alphaRef) discard;
}
)";

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// Room for this many quads in the index buffer at first; it grows with the
// frames streamed.
constexpr int kInitialQuads = 1 << 16;

// Owns every GL object it creates but only refers to the window, which must outlive it because the
// destructor makes that window's context current again.
class GlRawQuads final : public RawQuads {
public:
    explicit GlRawQuads(Window& window) : m_window(window) {
        // The size is read once, before MakeProgram and MakeTarget use it, and stays fixed for the
        // life of the object.
        m_width = window.DrawableWidth();
        m_height = window.DrawableHeight();
        window.MakeGLCurrent();
        MakeProgram();
        MakeTarget();
        MakeBuffers();
    }

    ~GlRawQuads() override {
        // GL names mean something only in their own context, so without it nothing is deleted.
        if (!m_window.MakeGLCurrent()) return;
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
        glDeleteTextures(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
        glDeleteFramebuffers(1, &m_fbo);
        glDeleteProgram(m_program);
    }

    int AddTexture(const std::vector<uint32_t>& texels, int width, int height) override {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // This format and type pair reads each 32-bit word as 0xAARRGGBB on any byte order. Rows
        // are tightly packed, so texels must hold width * height words.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        m_textures.push_back(t);
        // Entries are not removed before destruction, so an index stays valid once given out.
        return static_cast<int>(m_textures.size()) - 1;
    }

    void Clear() override {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        // glClear obeys the depth mask: after a pass with depthWrite off, the depth buffer would
        // keep its old values without this.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void StreamQuads(const std::vector<ScreenVertex>& vertices) override {
        // Must come before MakeIndices, whose element buffer binding is recorded in the bound
        // vertex array.
        glBindVertexArray(m_vao);
        // Four vertices make a quad and a remainder is not drawn: 7 vertices count as 1 quad.
        m_streamedQuads = static_cast<int>(vertices.size() / 4);
        // At least doubling keeps rebuilds rare: from 65536 quads, a frame of 70000 makes room for
        // 131072.
        if (m_streamedQuads > m_indexedQuads) MakeIndices(std::max(m_streamedQuads, m_indexedQuads * 2));
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // Replaces the whole store, so quad numbers passed to DrawQuads count from the latest
        // call.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenVertex)),
                     vertices.data(), GL_STREAM_DRAW);
    }

    void SetPass(const Pass& pass) override {
        pass.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
        pass.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        // glUniform1f writes to the program in use, so this has to come first.
        glUseProgram(m_program);
        glUniform1f(m_alphaRef, pass.alphaRef / 255.0f);
    }

    void DrawQuads(int texture, int first, int count) override {
        // Bad ranges draw nothing. Subtracting first, already known not to be negative, avoids the
        // overflow that first + count could have. With 10 quads streamed, first 8 and count 3 fail
        // because 3 > 2.
        if (texture < 0 || texture >= static_cast<int>(m_textures.size()) || first < 0 || count <= 0 ||
            count > m_streamedQuads - first)
            return;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures[texture]);
        // For first 5 and count 2, the draw below reads 12 indices with values 0..7 and adds 20,
        // reaching vertices 20..27.
        glBindVertexArray(m_vao);
        // Each run's indices count from its own first vertex, as those of
        // the renderer's batches do.
        glDrawElementsBaseVertex(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr, first * 4);
    }

    void Finish() override { glFinish(); }

    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        // pitch is in pixels, not bytes. Rows need no flipping, as the vertex shader puts screen
        // row 0 at GL's row 0.
        glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
        glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return true;
    }

private:
    void MakeProgram() {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVs), fs = Compile(GL_FRAGMENT_SHADER, kFs);
        m_program = glCreateProgram();
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        glLinkProgram(m_program);
        // An attached shader is only marked for deletion here and goes away with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        glUseProgram(m_program);
        // Uniform values stay with the program, so the viewport and texture unit are set just
        // once.
        glUniform2f(glGetUniformLocation(m_program, "u_viewport"), static_cast<float>(m_width),
                    static_cast<float>(m_height));
        glUniform1i(glGetUniformLocation(m_program, "u_tex"), 0);
        m_alphaRef = glGetUniformLocation(m_program, "u_alphaRef");
    }

    void MakeTarget() {
        glGenTextures(1, &m_color);
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        // Depth and stencil share one renderbuffer, hence the combined attachment point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }

    // Quads share one index pattern, made for `quads` quads and remade only
    // when a frame streams more: two triangles per four vertices.
    void MakeIndices(int quads) {
        std::vector<GLuint> indices;
        indices.reserve(static_cast<size_t>(quads) * 6);
        // Corners 1 and 2 form the shared diagonal; quad 1 gives 4, 5, 6, 6, 5, 7. Indices are
        // 32-bit because 65536 quads already use 262144 vertices.
        for (GLuint q = 0; q < static_cast<GLuint>(quads); ++q)
            for (GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + corner);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        m_indexedQuads = quads;
    }

    void MakeBuffers() {
        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        MakeIndices(kInitialQuads);
        // glVertexAttribPointer records the buffer bound at the time. StreamQuads later refills
        // this same buffer, so the layout need not be set again.
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        const GLsizei stride = sizeof(ScreenVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        // Diffuse follows four floats, at byte 16, and is normalised so that 255 reads as 1.0. The
        // specular colour at byte 20 is skipped, which puts u, v at 24.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    }

    Window& m_window;
    int m_width = 0, m_height = 0;
    GLuint m_program = 0, m_color = 0, m_depth = 0, m_fbo = 0, m_vao = 0, m_vbo = 0, m_ibo = 0;
    GLint m_alphaRef = -1;
    // The first is how many quads the index buffer covers, the second how many the last
    // StreamQuads supplied; DrawQuads checks against the second.
    int m_indexedQuads = 0, m_streamedQuads = 0;
    std::vector<GLuint> m_textures;
};

} // namespace

// Returns nullptr when the window has no GL context; otherwise the caller owns the result and must
// destroy it before the window.
std::unique_ptr<RawQuads> CreateRawQuads(Window& window) {
    if (!window.HasGLContext()) return nullptr;
    return std::make_unique<GlRawQuads>(window);
}

} // namespace platform
