#pragma once
// Screenshot writers: the render target's pixels as a 24-bit BMP (bottom
// row first) or a JPEG file, with a logo stamped into the lower right
// corner. Every write is checked; a file that could not be written whole is
// removed and the writer answers false.
#include "platform/core/safe_write.h"
#include "render/tex_mgr.h"

#include <cstdint>
#include <string>
#include <vector>

class CRenderer;

// The channel layout of 16-bit pixels: channel = ((pixel & mask) >> shift) << loss.
struct ChannelLayout {
    uint32_t maskR, maskG, maskB;
    int shiftR, shiftG, shiftB;
    int lossR, lossG, lossB;
    uint32_t Pack(int red, int green, int blue) const;
};

// A locked render target: 16-bit pixels in `layout`, anything else 32-bit
// with blue, green and red in bytes 0, 1 and 2.
struct ScreenPixels {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // bytes per row
    int bits = 32;
    ChannelLayout layout{};
};

// Bytes of a BMP or JPEG row: width x 3, padded to a multiple of 4.
int ScreenShotRowSize(int width);

// Screen row y as blue, green, red bytes (padding zero) with the logo over
// it; a logo pixel of the colour key leaves the screen pixel.
void BuildScreenShotRow(const ScreenPixels& screen, const TexBitmap* logo, int y, uint8_t* row);

// The file is opened as platform::OpenFileForWriting does: never through a
// link, in a folder that is no link. kNew refuses a name already taken.
bool WriteBmpScreenShot(const ScreenPixels& screen, const TexBitmap* logo, const std::string& path,
                        platform::WriteMode mode = platform::WriteMode::kTruncate);
// Default quality.
bool WriteJpegScreenShot(const ScreenPixels& screen, const TexBitmap* logo, const std::string& path,
                         platform::WriteMode mode = platform::WriteMode::kTruncate);

// The render target of `renderer`, locked for the length of the write.
bool SaveScreenShot(CRenderer& renderer, const std::string& path, const TexBitmap* logo,
                    platform::WriteMode mode = platform::WriteMode::kTruncate);
bool SaveScreenShotJpeg(CRenderer& renderer, const std::string& path, const TexBitmap* logo,
                        platform::WriteMode mode = platform::WriteMode::kTruncate);
