#pragma once
// Solid test pictures for the framed windows' pieces, put where the fake
// window services find them by path.
#include <cstdint>
#include <string>

#include "fake_window_services.h"
#include "files/formats/bitmap_res.h"
#include "ui/window/ui_folder.h"

inline const std::string kUIFolder = QV_UI_FOLDER;
inline const std::string kBasicFolder = QV_BASIC_INTERFACE;

// A w x h picture of one ARGB colour.
inline void AddPicture(FakeWindowServices& services, const std::string& path, int w, int h, uint32_t argb) {
    CBitmapRes& picture = services.pictures[path];
    picture.m_width = w;
    picture.m_height = h;
    picture.m_pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
}
