/*
 * Turns the locked back buffer into a BMP or JPEG on disk. Both formats take their pixels from
 * BuildScreenShotRow, which converts one screen row and lays the logo over it; the BMP path writes
 * rows as they are built, from the bottom up, while the JPEG path gathers the whole picture top
 * down before it opens the file. The Save functions keep the render target locked until the writer
 * returns, because the pixels are read in place. Once a file is open, both writers end in
 * FinishFile, which decides whether it stays.
 */
#include "render/screenshot.h"

#include "render/device.h"
#include "render/renderer.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <algorithm>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Lowest byte first, as BMP headers need, whatever the host's byte order and at unaligned offsets
// such as 2.
void PutU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Magenta is the key and alpha is ignored. At 16 bits both colours are packed first, so near
// misses match too: with losses 3, 2, 3 the colour (248, 3, 248) packs like (255, 0, 255).
bool IsColorKey(const ScreenPixels& screen, uint32_t argb) {
    if (screen.bits == 16) {
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return screen.layout.Pack(r, g, b) == screen.layout.Pack(255, 0, 255);
    }
    return (argb & 0xFFFFFF) == 0xFF00FF;
}

// Closes the file; on any failure so far or in closing, removes it.
bool FinishFile(FilePtr file, bool ok, const std::string& path) {
    // fclose stands first so that it runs even when `ok` is already false, and its result counts
    // because buffered bytes may fail only here. release() keeps the deleter from closing the file
    // twice.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

// Call between lock and unlock: only the pointer is copied, not the pixels. The device's size,
// when there is a device, overrides the renderer's.
ScreenPixels LockedScreen(CRenderer& renderer) {
    ScreenPixels s;
    s.pixels = renderer.m_backBufferPixels;
    s.width = renderer.m_width;
    s.height = renderer.m_height;
    if (renderer.m_device) {
        s.width = renderer.m_device->m_width;
        s.height = renderer.m_device->m_height;
        const C3dDevice& d = *renderer.m_device;
        s.layout = {d.m_maskR, d.m_maskG, d.m_maskB, d.m_shiftR, d.m_shiftG, d.m_shiftB, d.m_lossR, d.m_lossG, d.m_lossB};
    }
    s.pitch = renderer.m_backBufferPitch;
    s.bits = renderer.m_backBufferBits;
    return s;
}

} // namespace

uint32_t ChannelLayout::Pack(int red, int green, int blue) const {
    // Channels must be 0..255, as no mask trims them and a larger value would run into its
    // neighbour. With shifts 11, 5, 0 and losses 3, 2, 3, (255, 0, 255) gives 0xF81F.
    return (static_cast<uint32_t>(blue) >> lossB << shiftB) + (static_cast<uint32_t>(green) >> lossG << shiftG) +
           (static_cast<uint32_t>(red) >> lossR << shiftR);
}

// Width 5 needs 15 bytes and gets 16; width 4 needs 12 and stays at 12.
int ScreenShotRowSize(int width) { return (width * 3 + 3) & ~3; }

void BuildScreenShotRow(const ScreenPixels& screen, const TexBitmap* logo, int y, uint8_t* row) {
    const uint8_t* src = screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch;
    for (int x = 0; x < screen.width; ++x) {
        uint8_t* out = row + x * 3;
        if (screen.bits == 16) {
            const uint32_t p = static_cast<uint32_t>(src[x * 2] | src[x * 2 + 1] << 8);
            const ChannelLayout& l = screen.layout;
            // The lost low bits come back as zero: a 5-bit 31 with loss 3 becomes 248, not 255.
            out[0] = static_cast<uint8_t>(((p & l.maskB) >> l.shiftB) << l.lossB);
            out[1] = static_cast<uint8_t>(((p & l.maskG) >> l.shiftG) << l.lossG);
            out[2] = static_cast<uint8_t>(((p & l.maskR) >> l.shiftR) << l.lossR);
        } else {
            std::memcpy(out, src + x * 4, 3);
        }
    }
    std::memset(row + screen.width * 3, 0, static_cast<size_t>(ScreenShotRowSize(screen.width) - screen.width * 3));
    if (!logo || logo->pixels.empty()) return;
    // The logo's last row meets the screen's last row: 50 rows on a 600-row screen start at y 550.
    // A logo taller than the screen loses its top.
    const int ly = y - (screen.height - logo->height);
    if (ly < 0 || ly >= logo->height) return;
    const int left = screen.width - logo->width;
    // A logo wider than the screen has a negative `left` and loses its left side: 700 on 640
    // starts at logo column 60.
    for (int x = std::max(0, left); x < screen.width; ++x) {
        const uint32_t p = logo->pixels[static_cast<size_t>(ly) * logo->width + (x - left)];
        if (IsColorKey(screen, p)) continue;
        row[x * 3] = static_cast<uint8_t>(p);
        row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
    }
}

bool WriteBmpScreenShot(const ScreenPixels& screen, const TexBitmap* logo, const std::string& path,
                        platform::WriteMode mode) {
    // Refused before opening, so a truncating open cannot empty an existing file for nothing.
    if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return false;
    FilePtr file(platform::OpenStreamForWriting(path, mode));
    if (!file) return false;
    const int rowSize = ScreenShotRowSize(screen.width);
    uint8_t header[54] = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header. The product is taken in 64 bits
    // so it cannot overflow an int.
    PutU32(header + 2, static_cast<uint32_t>(54 + static_cast<int64_t>(rowSize) * screen.height));
    PutU32(header + 10, 54);
    PutU32(header + 14, 40);
    PutU32(header + 18, static_cast<uint32_t>(screen.width));
    // A positive height tells BMP readers that the bottom row comes first, which the loop below
    // must match.
    PutU32(header + 22, static_cast<uint32_t>(screen.height));
    PutU16(header + 26, 1);
    PutU16(header + 28, 24);
    bool ok = std::fwrite(header, sizeof header, 1, file.get()) == 1;
    std::vector<uint8_t> row(static_cast<size_t>(rowSize));
    for (int y = screen.height - 1; ok && y >= 0; --y) {
        BuildScreenShotRow(screen, logo, y, row.data());
        ok = std::fwrite(row.data(), row.size(), 1, file.get()) == 1;
    }
    return FinishFile(std::move(file), ok, path);
}

namespace {

struct JpegErrors {
    // Must stay the first member: OnJpegError casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr mgr;
    jmp_buf escape;
};

// The library requires error_exit not to return, and its default ends the process; the jump makes
// it a failed write instead.
[[noreturn]] void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

void OnJpegMessage(j_common_ptr, int) {}

// Compresses top-down BGR rows into the file; false when the library
// reported an error. Only C objects live here, as the error jumps out.
bool CompressRows(FILE* file, int width, int height, int rowSize, const uint8_t* rows) {
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnJpegError;
    errors.mgr.emit_message = OnJpegMessage;
    // Set before the first library call that can fail, since a jump needs a filled `escape`.
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    // Must precede jpeg_set_defaults, which picks the file's colour space from it.
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which drives the loop. The step is the
        // padded row size, though only width x 3 bytes are read.
        JSAMPROW row = const_cast<uint8_t*>(rows) + static_cast<size_t>(info.next_scanline) * rowSize;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool WriteJpegScreenShot(const ScreenPixels& screen, const TexBitmap* logo, const std::string& path,
                         platform::WriteMode mode) {
    if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return false;
    const int rowSize = ScreenShotRowSize(screen.width);
    std::vector<uint8_t> buffer(static_cast<size_t>(rowSize) * screen.height);
    for (int y = 0; y < screen.height; ++y)
        BuildScreenShotRow(screen, logo, y, buffer.data() + static_cast<size_t>(y) * rowSize);

    FilePtr file(platform::OpenStreamForWriting(path, mode));
    if (!file) return false;
    bool ok = CompressRows(file.get(), screen.width, screen.height, rowSize, buffer.data());
    // Flushing brings out write errors still hidden in the stream's buffer.
    ok = ok && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    return FinishFile(std::move(file), ok, path);
}

bool SaveScreenShot(CRenderer& renderer, const std::string& path, const TexBitmap* logo, platform::WriteMode mode) {
    if (!renderer.LockRenderTarget()) return false;
    const bool ok = WriteBmpScreenShot(LockedScreen(renderer), logo, path, mode);
    // Reached whether or not the write succeeded, so the lock is always paired.
    renderer.UnlockRenderTarget(false);
    return ok;
}

bool SaveScreenShotJpeg(CRenderer& renderer, const std::string& path, const TexBitmap* logo,
                        platform::WriteMode mode) {
    if (!renderer.LockRenderTarget()) return false;
    const ScreenPixels screen = LockedScreen(renderer);
    const bool ok = WriteJpegScreenShot(screen, logo, path, mode);
    renderer.UnlockRenderTarget(false);
    return ok;
}
