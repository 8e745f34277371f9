#pragma once
// Solid test pictures for the framed windows' pieces, put where the fake
// window services find them by path.
#include <cstdint>
#include <map>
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

// The OK and Cancel buttons' pictures (normal, hover, pressed), w x h, for
// the buttons that read them by file name; `store` keeps them.
inline void AddOkCancelButtonPictures(FakeWindowServices& services, std::map<std::string, CBitmapRes>& store, int w,
                                      int h) {
    for (const char* name : {"btn_ok", "btn_ok_a", "btn_ok_b", "btn_cancel", "btn_cancel_a", "btn_cancel_b"}) {
        CBitmapRes& picture = store[name];
        picture.m_width = w;
        picture.m_height = h;
        picture.m_pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF336699u);
        services.bitmaps[kUIFolder + name + ".bmp"] = &picture;
    }
}
