#pragma once
// The words on the sample world's interface pictures: each button's
// caption (in each of its states), the log-in window's field labels and the
// character windows' labels, drawn at build time into the plain pictures.
// A caption is drawn in the buttons' size, or smaller where it does not fit
// (down to a smallest size that still reads); a tall narrow button stacks
// its letters. The small square buttons (arrows, close, zoom, lock, ...)
// show the mark of what they do instead of a word.
#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/caption_writer.h"
#include "bitmaps/control_pictures.h"

namespace sampleworld {

// A word on a picture: centred in `box`, or with its right (or left) edge
// on the box's when `align` says so; kStacked centres one letter a row.
struct PictureLabel {
    enum class Align { kCentre, kLeft, kRight, kStacked };
    std::string text;
    bitmaps::CaptionBox box;
    Align align = Align::kCentre;
};

// The mark a small button shows.
enum class ButtonMark { kNone, kPlus, kMinus, kCross, kTick, kDot, kRing, kUp, kDown, kLeft, kRight, kGrip,
                        kLock, kUnlock, kBubble, kBubbleOff, kFunnel, kDetach };

// The words of the interface picture `name` (relative to the interface
// folder, backslashes between folders) of the given size; empty when it
// has none.
std::vector<PictureLabel> InterfacePictureLabels(const std::string& name, int width, int height);
// The mark of the picture `name`; kNone when it shows words or nothing.
ButtonMark InterfacePictureMark(const std::string& name);

// The caption colour that reads on `fill` (0xRRGGBB): white on dark, near
// black on light.
uint32_t CaptionColourOn(uint32_t fill);

// The control picture in its colour with its words (or mark) drawn on. The
// words that would not fit even at the smallest size are added to
// `unfit` (when given) and warned of on stderr.
bitmaps::Picture InterfacePicture(const bitmaps::ControlPicture& picture, std::vector<std::string>* unfit = nullptr);
// The same as a 24-bit BMP file.
std::vector<uint8_t> WriteInterfacePicture(const bitmaps::ControlPicture& picture);

}  // namespace sampleworld
