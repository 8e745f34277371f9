#include "platform/gl/raw_quads.h"

#include "platform/window/window.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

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

const char* const kFs = R"(#version 330 core
in vec4 v_diffuse;
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_color;
void main() { o_color = texture(u_tex, v_uv) * v_diffuse; }
)";

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

class GlRawQuads final : public RawQuads {
public:
    GlRawQuads(Window& window, const std::vector<ScreenVertex>& tris, const std::vector<uint32_t>& texels, int tw, int th)
        : m_window(window), m_count(static_cast<GLsizei>(tris.size())) {
        m_width = window.DrawableWidth();
        m_height = window.DrawableHeight();
        window.MakeGLCurrent();
        GLuint vs = Compile(GL_VERTEX_SHADER, kVs), fs = Compile(GL_FRAGMENT_SHADER, kFs);
        m_program = glCreateProgram();
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        glLinkProgram(m_program);
        glDeleteShader(vs);
        glDeleteShader(fs);

        glGenTextures(1, &m_color);
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);

        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(ScreenVertex)), tris.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = sizeof(ScreenVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    }

    ~GlRawQuads() override {
        if (!m_window.MakeGLCurrent()) return;
        glDeleteBuffers(1, &m_vbo);
        glDeleteVertexArrays(1, &m_vao);
        glDeleteTextures(1, &m_texture);
        glDeleteTextures(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
        glDeleteFramebuffers(1, &m_fbo);
        glDeleteProgram(m_program);
    }

    void Draw() override {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(m_program);
        glUniform2f(glGetUniformLocation(m_program, "u_viewport"), static_cast<float>(m_width),
                    static_cast<float>(m_height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glBindSampler(0, 0);
        glBindVertexArray(m_vao);
        glDrawArrays(GL_TRIANGLES, 0, m_count);
    }

    void Finish() override { glFinish(); }

    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glPixelStorei(GL_PACK_ROW_LENGTH, pitch);
        glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return true;
    }

private:
    Window& m_window;
    GLsizei m_count;
    int m_width = 0, m_height = 0;
    GLuint m_program = 0, m_color = 0, m_depth = 0, m_fbo = 0, m_texture = 0, m_vao = 0, m_vbo = 0;
};

} // namespace

std::unique_ptr<RawQuads> CreateRawQuads(Window& window, const std::vector<ScreenVertex>& triangles,
                                         const std::vector<uint32_t>& texels, int width, int height) {
    if (!window.HasGLContext()) return nullptr;
    return std::make_unique<GlRawQuads>(window, triangles, texels, width, height);
}

} // namespace platform
