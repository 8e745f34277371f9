#pragma once
// The client's GPU interface: what the renderer needs of a graphics device,
// independent of any API. Vertices arrive already transformed to screen
// pixels and lit; the device rasterises them with a small fixed set of
// states. Two implementations: OpenGL 3.3 core (gl_gpu.h) and a recorder for
// unit tests (recording_gpu.h).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A screen-space vertex: x, y in pixels (pixel centres on whole numbers), z
// the depth value 0..1, rhw = 1 / view depth (keeps texturing
// perspective-correct), diffuse and specular as 0xAARRGGBB; the specular
// alpha is the fog factor (255 = no fog).
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 32);

// The same with a second set of texture coordinates for stage 1.
struct ScreenVertex2 {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u0, v0, u1, v1;
};
static_assert(sizeof(ScreenVertex2) == 40);

enum class PrimitiveType : uint8_t { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

enum class BlendFactor : uint8_t {
    Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha,
    DestAlpha, InvDestAlpha, DestColor, InvDestColor, SrcAlphaSat,
};

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

// Which screen-space winding is removed.
enum class CullMode : uint8_t { None, Clockwise, CounterClockwise };

// Texture-stage operations. With arguments a1, a2 and the stage's incoming
// colour: Modulate a1*a2, Modulate2x 2*a1*a2, Add a1+a2, AddSigned
// a1+a2-0.5, BlendDiffuseAlpha / BlendTextureAlpha a1*f + a2*(1-f) with f the
// diffuse / texture alpha, ModulateAlphaAddColor a1.rgb + a1.a*a2.rgb.
enum class StageOp : uint8_t {
    Disable, SelectArg1, SelectArg2, Modulate, Modulate2x, Modulate4x, Add, AddSigned,
    Subtract, BlendDiffuseAlpha, BlendTextureAlpha, ModulateAlphaAddColor,
};

// Stage arguments, optionally with modifiers or-ed in.
enum StageArg : uint8_t {
    kArgDiffuse = 0, kArgCurrent = 1, kArgTexture = 2, kArgSpecular = 3,
    kArgComplement = 0x10,      // 1 - x
    kArgAlphaReplicate = 0x20,  // x.aaaa
};

enum class TexAddress : uint8_t { Wrap, Clamp, Border, Mirror };
enum class TexFilter : uint8_t { Point, Linear };
enum class MipFilter : uint8_t { None, Point, Linear };

struct StageState {
    StageOp colorOp = StageOp::Disable;
    uint8_t colorArg1 = kArgTexture, colorArg2 = kArgCurrent;
    StageOp alphaOp = StageOp::Disable;
    uint8_t alphaArg1 = kArgTexture, alphaArg2 = kArgCurrent;
    uint8_t texCoordIndex = 0;
    TexAddress addressU = TexAddress::Wrap, addressV = TexAddress::Wrap;
    TexFilter minFilter = TexFilter::Point, magFilter = TexFilter::Point;
    MipFilter mipFilter = MipFilter::None;
    uint32_t borderColor = 0;  // 0xAARRGGBB
    bool operator==(const StageState&) const = default;
};

using TextureHandle = uint32_t;  // 0: no texture

// A rectangle of texels: top left corner and size.
struct TexRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TexRect&) const = default;
    // Not empty and wholly inside a width x height texture.
    bool Inside(int width, int height) const {
        return w > 0 && h > 0 && x >= 0 && y >= 0 && x <= width - w && y <= height - h;
    }
};

// Everything a draw depends on. Backends compare whole states to batch
// consecutive draws.
struct DrawState {
    bool depthTest = true, depthWrite = true;
    CompareFunc depthFunc = CompareFunc::LessEqual;
    bool alphaTest = false;
    CompareFunc alphaFunc = CompareFunc::GreaterEqual;
    uint8_t alphaRef = 0;
    bool blend = false;
    BlendFactor srcBlend = BlendFactor::One, destBlend = BlendFactor::Zero;
    CullMode cull = CullMode::None;
    bool fog = false;
    uint32_t fogColor = 0;      // 0xAARRGGBB; alpha unused
    bool colorKey = false;      // colour-keyed textures drop their key texels
    StageState stage[2];
    TextureHandle texture[2] = {0, 0};
    bool operator==(const DrawState&) const = default;
};

// Texture storage formats. Texels are handed over as 16-bit words in the
// named layout (32-bit for Argb8888, two signed bytes du, dv for BumpDuDv).
// Rgb565Keyed drops texels equal to magenta 0xF81F when the colour key is on.
enum class TexFormat : uint8_t { Argb1555, Argb4444, Rgb565Keyed, Xrgb1555, Argb8888, BumpDuDv };

int BytesPerTexel(TexFormat format);

struct GpuCaps {
    int maxTextureWidth = 2048, maxTextureHeight = 2048;
    int minTextureWidth = 1, minTextureHeight = 1;
    int maxTextureAspect = 0;  // 0: any
    int textureStages = 2;
    bool trilinear = true;     // mip-mapped linear filtering
    bool vertexFog = true;
    bool modulateAlphaAddColor = true;
    bool bumpMapping = false;
};

class Gpu {
public:
    virtual ~Gpu() = default;

    // The driver: enough to tell one driver and version from another.
    virtual const char* Name() const = 0;
    virtual GpuCaps Caps() const = 0;
    // Size of the render target in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Textures. Create allocates storage with `levels` mip levels (1: none);
    // Upload replaces the texels of `rect` in level 0 (texels points at the
    // rectangle's top left texel, rows pitchBytes apart) and rebuilds the
    // smaller levels from it; a rectangle not inside the texture is ignored.
    // Main thread only.
    virtual TextureHandle CreateTexture(int width, int height, TexFormat format, int levels) = 0;
    virtual void UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes) = 0;
    virtual void DeleteTexture(TextureHandle texture) = 0;

    // A frame: BeginScene, draws, EndScene; then Present shows it.
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Clear(bool color, uint32_t argb, bool depth, float z) = 0;
    virtual void Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* vertices,
                      int vertexCount, const uint16_t* indices, int indexCount) = 0;
    virtual void Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount) = 0;

    // Reads the render target into top-down rows of 0xAARRGGBB pixels
    // (pitch in pixels; the target has no alpha: it reads 255). False when
    // the rectangle is outside the target.
    virtual bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) = 0;
    // Writes top-down 0xAARRGGBB pixels into the render target; with
    // skipMagenta, pixels equal to 0xFFFF00FF (alpha ignored) are left alone.
    virtual void WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch,
                             bool skipMagenta) = 0;

    // Shows the render target in the window.
    virtual bool Present() = 0;
    // Waits until every command given so far has been carried out.
    virtual void Finish() = 0;
};

class Window;

// The OpenGL 3.3 core device over the window's GL context (made current on
// the calling thread). The render target is a framebuffer object of the
// window's drawable size. nullptr (with *error) when the window has no GL
// context or the driver lacks what is needed.
std::unique_ptr<Gpu> CreateGlGpu(Window& window, std::string* error);

} // namespace platform
