#pragma once
// Solid test pictures for the framed windows' pieces, put where the fake
// window services find them by path.
#include <cstdint>
#include <string>

#include "fake_window_services.h"
#include "files/formats/bitmap_res.h"

inline const std::string kUIFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";
inline const std::string kBasicFolder = kUIFolder + "basic_interface\\";

// A w x h picture of one ARGB colour.
inline void AddPicture(FakeWindowServices& services, const std::string& path, int w, int h, uint32_t argb) {
    CBitmapRes& picture = services.pictures[path];
    picture.m_width = w;
    picture.m_height = h;
    picture.m_pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
}
