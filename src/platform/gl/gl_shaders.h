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

} // namespace platform::gl
