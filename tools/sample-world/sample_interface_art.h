#pragma once
// The words on the sample world's interface pictures: each button's
// caption (in each of its states), the log-in window's field labels and the
// character windows' labels, drawn at build time into the plain pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/caption_writer.h"
#include "bitmaps/control_pictures.h"

namespace sampleworld {

// A word on a picture: centred in `box`, or with its right (or left) edge
// on the box's when `align` says so.
struct PictureLabel {
    enum class Align { kCentre, kLeft, kRight };
    std::string text;
    bitmaps::CaptionBox box;
    Align align = Align::kCentre;
};

// The words of the interface picture `name` (relative to the interface
// folder, backslashes between folders) of the given size; empty when it
// has none.
std::vector<PictureLabel> InterfacePictureLabels(const std::string& name, int width, int height);

// The caption colour that reads on `fill` (0xRRGGBB): white on dark, near
// black on light.
uint32_t CaptionColourOn(uint32_t fill);

// The control picture in its colour with its words drawn on.
bitmaps::Picture InterfacePicture(const bitmaps::ControlPicture& picture);
// The same as a 24-bit BMP file.
std::vector<uint8_t> WriteInterfacePicture(const bitmaps::ControlPicture& picture);

}  // namespace sampleworld
