#pragma once
// GLSL sources of the OpenGL device.
namespace platform::gl {

// Screen-space vertices: pixel centres on whole numbers (x, y of a vertex
// land on the centre of that pixel), depth 0..1, and w = 1 / rhw so that
// attributes interpolate perspective-correct.
extern const char* const kDrawVertexShader;
// Two texture stages, colour key, alpha test and the CPU-computed fog factor
// carried in the specular alpha; the stage set-up comes in as #defines put
// in front of the source (see the .cpp).
extern const char* const kDrawFragmentShader;

// Copies pixels of a texture into the bound framebuffer: a block of pixels
// into the render target (optionally leaving magenta pixels alone), and the
// render target into the window, upside down and scaled to it. One program
// for both: a software driver builds its pipeline for each program it meets,
// and both run in the first frame.
extern const char* const kCopyVertexShader;
extern const char* const kCopyFragmentShader;

} // namespace platform::gl
