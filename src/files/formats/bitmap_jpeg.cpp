// JPEG files through libjpeg. Its error handler jumps back here, so a broken
// file fails the load and never ends the process.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "files/formats/bitmap_decode.h"

namespace bitmap_decode {

namespace {

struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }
void Quiet(j_common_ptr) {}

// The decoded rows as red, green, blue bytes into `rgb`. Only plain data
// lives in this frame, so the jump back skips no destructor.
bool DecodeRgb(const uint8_t* data, size_t size, std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = Quiet;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !SizeAllowed(info.image_width, info.image_height)) {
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
