/*
 * Moves RGBA pixels between memory and PNG files through libpng's simplified API, with tightly
 * packed rows of 4 bytes per pixel in both directions. Writing checks the buffer size before it
 * opens the file, because libpng gets a bare pointer and takes the dimensions on trust. Both
 * directions report failure as false, but only writing gives a reason.
 */
#include "inspect/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace inspect {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

} // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "empty image or pixels that do not match its size";
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(image.width);
    out.height = png_uint_32(image.height);
    out.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_stdio(&out, file.get(), 0, image.pixels.data(), 0, nullptr) != 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + out.message;
    png_image_free(&out);
    // Buffered bytes may reach the disk only here, so a full disk can show up after libpng has
    // succeeded. The test of ok keeps an earlier libpng message from being replaced.
    if (std::fflush(file.get()) != 0 && ok) {
        error = "cannot write " + path;
        return false;
    }
    return ok;
}

bool ReadPng(const std::string& path, RgbaImage& image) {
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, path.c_str())) return false;
    in.format = PNG_FORMAT_RGBA;
    image.width = int(in.width);
    image.height = int(in.height);
    // The size macro depends on the format set above. The image is resized before decoding, so a
    // failed read can leave it changed.
    image.pixels.assign(PNG_IMAGE_SIZE(in), 0);
    const bool ok = png_image_finish_read(&in, nullptr, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&in);
    return ok;
}

} // namespace inspect
