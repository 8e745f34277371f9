#pragma once
// Interface pictures and emblems for the balloon tests: plain-coloured
// pictures under the names a test gives, with the names asked for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "shell/neighbour_slot.h"
#include "ui/balloon/balloon_pictures.h"

struct FakeBalloonPictures final : IBalloonPictures {
    FakeBalloonPictures() { shell::Install<IBalloonPictures>(this); }
    ~FakeBalloonPictures() override { shell::Install<IBalloonPictures>(nullptr); }

    // A w x h picture of one colour (0xAARRGGBB) under `name`.
    void Add(const std::string& name, int w, int h, uint32_t argb) {
        auto picture = std::make_unique<CBitmapRes>();
        picture->m_width = w;
        picture->m_height = h;
        picture->m_pixels.assign(static_cast<size_t>(w) * h, argb);
        pictures[name] = std::move(picture);
    }
    bool Exists(const std::string& name) override { return pictures.count(name) != 0; }
    CBitmapRes* Picture(const std::string& name) override {
        asked.push_back(name);
        const auto found = pictures.find(name);
        return found == pictures.end() ? nullptr : found->second.get();
    }

    std::map<std::string, std::unique_ptr<CBitmapRes>> pictures;
    std::vector<std::string> asked;
};
