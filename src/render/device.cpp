/*
 * Owns the GPU object and keeps the drawing state, display format and texture limits that depend
 * on it. A device is opened first, then CreateRenderer copies the texture limits that sizing
 * relies on. Textures reach the GPU lazily: binding one creates its GPU copy if needed and uploads
 * only what changed. A generation number, raised whenever a GPU is opened or destroyed, tells
 * whether a texture's handle still belongs to the current one. Handles released on other threads
 * wait in a locked queue until the next scene begins on the main thread.
 */
#include "render/device.h"

#include "platform/window/window.h"
#include "render/renderer.h"
#include "render/surface.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

#include <cmath>

float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
uint8_t g_singlePassSpecular = 1;
uint32_t g_textureMipFlags[2] = {0, 0};

namespace {

// Stored in slots 0 and 1 of g_textureMipFlags, always both together or neither.
constexpr uint32_t kMipDescFlags = 0x20000;
constexpr uint32_t kMipCapsFlags = 0x400008;

} // namespace

C3dDevice::~C3dDevice() { DestroyObjects(); }

// The mode is needed only for full screen, and the window is resized before the GPU is created on
// it. The device's own size is later read from the GPU, not from the mode.
int32_t C3dDevice::Create(platform::Window* window, const char* driverId, const char* deviceId,
                          const DisplayMode* mode, unsigned flags) {
    (void)driverId;  // one OpenGL driver: any id names it
    if (!window || !deviceId || ((flags & kDeviceFullScreen) && !mode)) return kDevErrInvalidArg;
    m_isFullScreen = (flags & kDeviceFullScreen) ? 1 : 0;
    if (m_isFullScreen) {
        window->SetSize(mode->width, mode->height);
        window->SetFullscreen(true);
    }
    std::string error;
    auto gpu = platform::CreateGlGpu(*window, &error);
    if (!gpu) {
        DestroyObjects();
        return kDevErrNoDevice;
    }
    return CreateWithGpu(std::move(gpu), flags);
}

// Takes ownership of a ready GPU, skipping the window handling in Create.
int32_t C3dDevice::CreateWithGpu(std::unique_ptr<platform::Gpu> gpu, unsigned flags) {
    if (!gpu) return kDevErrInvalidArg;
    m_gpu = std::move(gpu);
    return Open(flags);
}

int32_t C3dDevice::Open(unsigned flags) {
    m_isFullScreen = (flags & kDeviceFullScreen) ? 1 : 0;
    m_width = m_gpu->Width();
    m_height = m_gpu->Height();
    m_caps = m_gpu->Caps();
    // The thread that opens the device becomes its main thread, so it must be the one that later
    // draws.
    m_mainThread = std::this_thread::get_id();
    // Textures still holding a handle from an earlier GPU no longer match, and BindTexture creates
    // them anew.
    ++m_generation;
    // The render target holds 32-bit pixels: 8 bits per channel, no alpha.
    m_displayBits = 32;
    // Masks, shifts and losses describe the same layout and must change together. A loss is the
    // number of low bits dropped from an 8-bit channel; 8 for alpha drops it entirely.
    m_maskR = 0x00FF0000;
    m_maskG = 0x0000FF00;
    m_maskB = 0x000000FF;
    m_maskA = 0;
    m_shiftR = 16; m_lossR = 0;
    m_shiftG = 8; m_lossG = 0;
    m_shiftB = 0; m_lossB = 0;
    m_shiftA = 0; m_lossA = 8;
    m_screenCopy.assign(static_cast<size_t>(m_width) * m_height, 0);
    SetInitialStates();
    return kDevOk;
}

// Builds a fresh state and replaces m_state whole, so fields not set here return to their
// defaults. No GPU call is made.
void C3dDevice::SetInitialStates() {
    using namespace platform;
    DrawState s;
    s.cull = CullMode::None;
    s.depthFunc = CompareFunc::LessEqual;
    s.alphaFunc = CompareFunc::GreaterEqual;
    // Takes effect only once alphaTest is switched on; then alpha 240 passes and 239 does not.
    s.alphaRef = 240;
    s.alphaTest = false;
    s.colorKey = true;
    s.depthTest = true;
    s.depthWrite = true;
    s.blend = false;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    StageState& s0 = s.stage[0];
    s0.texCoordIndex = 0;
    s0.colorOp = StageOp::Modulate;
    s0.colorArg1 = kArgTexture;
    s0.colorArg2 = kArgDiffuse;
    s0.alphaOp = StageOp::Modulate;
    s0.alphaArg1 = kArgTexture;
    s0.alphaArg2 = kArgDiffuse;
    s0.minFilter = s0.magFilter = TexFilter::Linear;
    s0.addressU = s0.addressV = TexAddress::Clamp;
    StageState& s1 = s.stage[1];
    s1.texCoordIndex = 1;
    s1.colorArg1 = kArgTexture;
    s1.colorOp = StageOp::ModulateAlphaAddColor;
    s1.colorArg2 = kArgCurrent;
    s1.alphaOp = StageOp::Disable;
    s1.minFilter = s1.magFilter = TexFilter::Linear;
    s1.addressU = s1.addressV = TexAddress::Border;
    s1.borderColor = 0xFF000000;
    m_state = s;
}

// The caller gives the renderer back through DeleteRenderer. Returns null before a GPU is opened.
CRenderer* C3dDevice::CreateRenderer() {
    if (!m_gpu) return nullptr;
    int displayKind = kPixelArgb8888;  // the render target is always 32-bit
    m_texMinWidth = m_caps.minTextureWidth;
    m_texMinHeight = m_caps.minTextureHeight;
    m_texMaxWidth = m_caps.maxTextureWidth;
    m_texMaxHeight = m_caps.maxTextureHeight;
    m_texMaxAspect = m_caps.maxTextureAspect;
    // Needs both a second texture stage and the combining operation that SetInitialStates puts on
    // stage 1.
    g_singlePassSpecular = (m_caps.textureStages >= 2 && m_caps.modulateAlphaAddColor) ? 1 : 0;
    UpdateMipMapFlags();

    auto* renderer = new CRenderer();
    renderer->m_displayPixelKind = displayKind;
    renderer->m_device = this;
    renderer->SetSize(m_width, m_height);
    // The clip bounds reach 640 pixels past the left and right edges and 480 past the top and
    // bottom. For an 800 x 600 target they are -640 to 1440 and -480 to 1080.
    renderer->m_clipLeft = -640.0f;
    renderer->m_clipRight = static_cast<float>(m_width + 640);
    renderer->m_clipTop = -480.0f;
    renderer->m_clipBottom = static_cast<float>(m_height + 480);
    // The first renderer becomes the global one; later ones do not displace it.
    if (!g_renderer) g_renderer = renderer;
    CalibrateTexelOffset();
    return renderer;
}

void C3dDevice::DeleteRenderer(CRenderer* renderer) {
    if (!renderer) return;
    // Cleared before the delete so that the global never points at a freed renderer.
    if (g_renderer == renderer) g_renderer = nullptr;
    delete renderer;
}

int32_t C3dDevice::DestroyObjects() {
    m_gpu.reset();   // texture handles of this GPU die with it...
    ++m_generation;  // ...and textures released later know theirs are gone
    {
        std::lock_guard<std::mutex> lock(m_releaseLock);
        // The queued handles belonged to the destroyed GPU; kept, they could delete textures of
        // the next one.
        m_pendingReleases.clear();
    }
    // Emptying the copy also turns SaveRenderTarget and RestoreRenderTarget into no-ops.
    m_screenCopy.clear();
    return kDevOk;
}

int32_t C3dDevice::Present(bool waitForVerticalBlank) {
    (void)waitForVerticalBlank;  // the window's swap interval decides
    if (!m_gpu) return kDevErrNoPrimary;
    return m_gpu->Present() ? kDevOk : kDevErrCreate;
}

int32_t C3dDevice::Clear(uint32_t color) {
    if (!m_gpu) return kDevErrNoPrimary;
    // Depth is reset to 1, the farthest value, so that with the LessEqual test the first thing
    // drawn at each pixel passes.
    m_gpu->Clear(true, color, true, 1.0f);
    return kDevOk;
}

int32_t C3dDevice::ClearZBuffer() {
    if (!m_gpu) return kDevErrNoPrimary;
    m_gpu->Clear(false, 0, true, 1.0f);
    return kDevOk;
}

void C3dDevice::SaveRenderTarget() {
    if (!m_gpu || m_screenCopy.empty()) return;
    m_gpu->ReadPixels(0, 0, m_width, m_height, m_screenCopy.data(), m_width);
}

// Writes back the last saved picture, or the zeros from Open if none was saved. Having no copy
// counts as success.
int32_t C3dDevice::RestoreRenderTarget() {
    if (!m_gpu || m_screenCopy.empty()) return kDevOk;
    m_gpu->WritePixels(0, 0, m_width, m_height, m_screenCopy.data(), m_width, false);
    return kDevOk;
}

// Must run again after the filter setting or the caps change, as the flags are not derived on use.
void C3dDevice::UpdateMipMapFlags() {
    if (m_trilinearFilter && m_caps.trilinear) {
        g_textureMipFlags[0] = kMipDescFlags;
        g_textureMipFlags[1] = kMipCapsFlags;
    } else {
        g_textureMipFlags[0] = g_textureMipFlags[1] = 0;
    }
}

// Rounds each side up to a power of two, then holds it within the limits: 100 x 20 becomes 128 x
// 32 if the limits allow. The limits are those copied by CreateRenderer.
void C3dDevice::AdjustTextureSize(int& width, int& height) const {
    auto pow2 = [](int v) {
        int p = 1;
        while (p < v && p < (1 << 30)) p <<= 1;
        return p;
    };
    int w = pow2(width), h = pow2(height);
    if (w <= m_texMinWidth) w = m_texMinWidth;
    if (w >= m_texMaxWidth) w = m_texMaxWidth;
    if (h <= m_texMinHeight) h = m_texMinHeight;
    if (h >= m_texMaxHeight) h = m_texMaxHeight;
    if (m_texMaxAspect != 0) {
        // Too long a shape is cured by raising the short side: with a limit of 8, 256 x 8 becomes
        // 256 x 32.
        if (w / h > m_texMaxAspect) h = w / m_texMaxAspect;
        if (h / w > m_texMaxAspect) w = h / m_texMaxAspect;
    }
    width = w;
    height = h;
}

// Drops each channel's lost bits, then shifts it into place. Channels must be 0 to 255, since
// nothing is masked and an excess would carry into the next one. (255, 128, 0) gives 0x00FF8000 in
// the layout set by Open.
uint32_t C3dDevice::PackColor(int red, int green, int blue) const {
    return (static_cast<uint32_t>(blue) >> m_lossB << m_shiftB) + (static_cast<uint32_t>(green) >> m_lossG << m_shiftG) +
           (static_cast<uint32_t>(red) >> m_lossR << m_shiftR);
}

CSurface* C3dDevice::CreateWallpaperSurface(int width, int height) {
    // A size within the texture limits becomes a texture; anything larger gets a wallpaper surface
    // of the display's size, not of the size asked for.
    if (m_texMaxWidth >= width && m_texMaxHeight >= height)
        return g_texMgr->CreateTexture(width, height, kPixelArgb1555, nullptr);
    return new CSurfaceWallpaper(m_width, m_height);
}

// Only records the handle in m_state. A null texture, or one without memory, records 0 for the
// stage.
void C3dDevice::BindTexture(int stage, CTexture* texture) {
    platform::TextureHandle handle = 0;
    if (m_gpu && texture && texture->Memory()) {
        SurfaceMemory& mem = *texture->Memory();
        if (texture->m_gpuTexture == 0 || texture->m_gpuGeneration != m_generation) {
            platform::TexFormat format;
            if (TextureFormatOfKind(texture->m_pixelKind, format)) {
                texture->m_gpuTexture = m_gpu->CreateTexture(mem.width, mem.height, format, texture->MipLevelCount());
                texture->m_gpuGeneration = m_generation;
                // A new GPU texture has none of the pixels yet, so the whole area is marked for
                // the upload below.
                texture->MarkChanged({0, 0, mem.width, mem.height});
            }
        }
        SurfaceRect changed;
        // The handle is tested first, so that without a GPU texture the pending changes are not
        // taken and lost.
        if (texture->m_gpuTexture && texture->TakeChanged(changed)) {
            const platform::TexRect rect{changed.left, changed.top, changed.right - changed.left,
                                         changed.bottom - changed.top};
            // The source pointer is the first changed texel, while the pitch still spans the full
            // row. For a 16-bit texture changed from (16, 4), it is 32 bytes into row 4.
            m_gpu->UploadTexture(texture->m_gpuTexture, rect,
                                 mem.Row(rect.y) + static_cast<size_t>(rect.x) * mem.bytesPerPixel, mem.pitch);
        }
        handle = texture->m_gpuTexture;
    }
    m_state.texture[stage] = handle;
}

void C3dDevice::ReleaseGpuTexture(platform::TextureHandle handle, uint32_t generation) {
    // A handle of an earlier GPU died with it, and the current GPU may have given the same number
    // to another texture.
    if (handle == 0 || generation != m_generation) return;
    if (!OnMainThread()) {
        std::lock_guard<std::mutex> lock(m_releaseLock);
        m_pendingReleases.push_back(handle);
        return;
    }
    if (m_gpu) m_gpu->DeleteTexture(handle);
    // Any stage still naming the deleted texture is cleared, so the state cannot refer to it.
    for (auto& t : m_state.texture)
        if (t == handle) t = 0;
}

// Must run on the main thread, otherwise ReleaseGpuTexture would only queue the handles again. The
// current generation fits them all because DestroyObjects empties the queue.
void C3dDevice::DrainReleases() {
    std::vector<platform::TextureHandle> releases;
    {
        std::lock_guard<std::mutex> lock(m_releaseLock);
        // Swapped out under the lock and released after it, so other threads wait only for the
        // swap.
        releases.swap(m_pendingReleases);
    }
    for (platform::TextureHandle h : releases) ReleaseGpuTexture(h, m_generation);
}

bool C3dDevice::BeginScene() {
    if (!m_gpu) return false;
    DrainReleases();
    return m_gpu->BeginScene();
}

void C3dDevice::EndScene() {
    if (m_gpu) m_gpu->EndScene();
}

// Channels are not masked and must be 0 to 255: (255, 16, 32, 48) gives 0xFF102030.
uint32_t PackARGB(int alpha, int red, int green, int blue) {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

// Builds a perspective matrix for row vectors, with fov the full vertical angle in radians.
// Because aspect multiplies the x scale, it is height over width: 0.75 for a 4:3 view.
int32_t MakeProjectionMatrix(float out[4][4], float fov, float aspect, float nearZ, float farZ) {
    const float s = std::sin(fov / 2), c = std::cos(fov / 2);
    // Refuses a depth range or angle too small to divide by, before anything is written to out.
    if (std::fabs(farZ - nearZ) < 0.01f || std::fabs(s) < 0.01f) return kDevErrInvalidArg;
    const float q = farZ / (farZ - nearZ);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) out[r][k] = 0;
    out[0][0] = aspect * c / s;
    out[1][1] = c / s;
    out[2][2] = q;
    out[2][3] = 1.0f;
    // After the division by w, which is z, depth runs from 0 at nearZ to 1 at farZ. With 1 and
    // 101, q is 1.01: z = 1 gives 1.01 - 1.01 = 0, and z = 101 gives 101 / 101 = 1.
    out[3][2] = -nearZ * q;
    return kDevOk;
}
