// JPEG files through libjpeg. Its error handler jumps back here, so a broken
// file fails the load and never ends the process. Files whose declared size
// their data cannot fill are refused: before decoding when the coded data is
// shorter than a bit per block, and as soon as the data runs out or the scans
// go past a progressive file's plausible count, so a few hundred bytes never
// cost the seconds a picture of millions of pixels takes to decode.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "files/formats/bitmap_decode.h"

namespace bitmap_decode {

namespace {

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// Progressive files are written in about ten scans; each scan is a pass over
// the whole picture, so a file of hundreds is refused.
constexpr int kMaxScans = 100;

[[noreturn]] void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }
void Quiet(j_common_ptr) {}
// Warnings are silent, except that data ending before the picture does fails
// the load instead of decoding the rest as grey.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
}
void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) OnError(info);
}

// A whole Huffman-coded picture spends at least a bit on every block of
// every component (its first DC code), so data of fewer bits than blocks
// cannot fill the declared size. Arithmetic coding can spend less, but only
// on flat colour; such a picture is held to the same bound rather than cost
// seconds of decoding from a few bytes.
bool DataCanFill(const jpeg_decompress_struct& info, size_t size) {
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return uint64_t(size) * 8 >= blocks;
}

// The decoded rows as red, green, blue bytes into `rgb`. Only plain data
// lives in this frame, so the jump back skips no destructor.
bool DecodeRgb(const uint8_t* data, size_t size, std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = Quiet;
    error.manager.emit_message = OnMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !SizeAllowed(info.image_width, info.image_height) ||
        !DataCanFill(info, size)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !SizeAllowed(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int32_t>(info.output_width);
    height = static_cast<int32_t>(info.output_height);
    rgb.resize(size_t(width) * size_t(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[size_t(info.output_scanline) * size_t(width) * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPixels& out) {
    out = {};
    if (!data || size == 0) return false;
    std::vector<uint8_t> rgb;
    int32_t width = 0, height = 0;
    if (!DecodeRgb(data, size, rgb, width, height)) return false;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = JpegPixel(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return true;
}

} // namespace bitmap_decode
