#pragma once
// A texture: texels of one pixel kind with a CPU copy (so locks, blitters
// and sprite uploads read and write them) and a GPU copy made or refreshed
// on the main thread when the texture is next bound.
#include "platform/gl/gpu.h"
#include "render/sprite_atlas_image.h"
#include "render/surface.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CTexture : public CSurface {
public:
    CTexture(int width, int height, int kind);
    // Adopts existing texel memory (of the kind's texel size) or, for the
    // bump kind, builds a bump map from a height surface.
    CTexture(int width, int height, int kind, std::unique_ptr<SurfaceMemory> surface);
    ~CTexture() override;

    bool CreateSurface(int width, int height, int kind);
    void Lock();    // stamps the last use; a locked texture is never purged
    void Unlock();

    void Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) override;
    // Update of a whole w x h image on a texture none of whose texels were
    // written yet, when the image's rows from `rows` on are zero pixels:
    // those rows are neither read nor converted (a zero pixel converts to
    // the zero texel the new texture holds in every kind).
    void UpdateNew(int w, int h, int rows, const uint32_t* pixels, bool flag);
    void ClearSurface(const SurfaceRect* rect, uint32_t color) override;
    void DrawSurface(int x, int y, int w, int h, uint32_t color) override;
    void DrawSurfaceStretch(int x, int y, int w, int h) override;
    // Marks the texels of the rectangle changed: at the next bind the GPU
    // copy receives them and rebuilds its smaller levels.
    int32_t GenerateMipMaps(const SurfaceRect& rect);
    // Writes a zero-run encoded palette image into the slot at (x, y); every
    // write is confined to the slot and to the texture, and the stream is
    // read no further than its size. palette: 256 words of A1R5G5B5 values.
    void UpdateFromRLE(int x, int y, int slotWidth, int slotHeight, const SpriteImageView& image,
                       const uint32_t* palette);
    bool CopyFrom(const CTexture& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
    bool CreateBumpMap(int width, int height);
    bool CreateBumpMapFromSurface(int width, int height, const SurfaceMemory* heights);

    // Mip levels the texture is made with (1 without mip-mapping).
    int MipLevelCount() const { return m_mipLevels; }

    // GPU side, for the device. Texels may change on any thread; the device
    // takes what changed on the main thread when it binds the texture.
    platform::TextureHandle m_gpuTexture = 0;
    uint32_t m_gpuGeneration = 0;
    // Adds a rectangle (clipped to the texels) to what the GPU copy lacks.
    void MarkChanged(const SurfaceRect& rect);
    // Takes the smallest rectangle holding every change since the last take;
    // false when nothing changed.
    bool TakeChanged(SurfaceRect& rect);

    int m_pixelKind = 0;
    bool m_blackIsTransparent = false;
    int m_imageWidth = 0, m_imageHeight = 0;
    char m_name[256] = {};
    int m_lockCount = 0;
    uint32_t m_lastUse = 0;

private:
    void ReleaseGpu();
    // Update reading only the image's first `given` rows.
    void WriteRows(int x, int y, int w, int h, int given, const uint32_t* pixels, bool flag, int pitch);
    int m_mipLevels = 1;
    std::atomic<bool> m_changed{false};  // quick test before taking the lock
    std::mutex m_changedLock;
    SurfaceRect m_changedRect;  // empty when nothing changed
};
