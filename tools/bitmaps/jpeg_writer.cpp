/*
 * Turns a picture's packed pixels into JPEG bytes in memory through libjpeg. The pixels are first
 * unpacked to RGB triples, then compressed row by row into a C buffer, which is copied into the
 * returned vector and freed. Library errors come back as a false result by a long jump.
 */
#include "bitmaps/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace bitmaps {

namespace {

struct JpegErrors {
    // Must stay the first member: OnError casts the library's pointer to it back to JpegErrors.
    jpeg_error_mgr mgr;
    jmp_buf escape;
};

// Replaces libjpeg's default handler, which would end the process.
[[noreturn]] void OnError(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

void OnMessage(j_common_ptr, int) {}

// Compresses top-down RGB rows into a buffer the library allocates (the
// caller frees it); false when the library reported an error. Only C
// objects live here, as an error jumps out of the library.
bool Compress(const uint8_t* rgb, int width, int height, int quality, bool progressive, unsigned char** buffer,
              unsigned long* size) {
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnError;
    errors.mgr.emit_message = OnMessage;
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and would overwrite quality or progression set
    // before it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library advances next_scanline after each row; at width 4, row 2 starts at byte 24.
        JSAMPROW row = const_cast<uint8_t*>(rgb) + size_t(info.next_scanline) * size_t(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<uint8_t> WriteJpeg(const Picture& picture, int quality, bool progressive) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        return {};
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    // Drops the top byte: 0xFF112233 becomes 0x11, 0x22, 0x33.
    for (uint32_t p : picture.pixels) rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    // Null makes the library allocate the buffer itself.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(rgb.data(), picture.width, picture.height, quality, progressive, &buffer, &size);
    std::vector<uint8_t> out;
    if (ok && buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace bitmaps
