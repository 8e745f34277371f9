#pragma once
// Grounds made with the map writer and built into ground meshes, with a
// texture cache whose image files live in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "files/formats/gnd_res.h"
#include "maps/gnd_writer.h"
#include "render/render_system.h"
#include "render/tex_mgr.h"
#include "world/ground/ground_mesh.h"

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_render = std::make_unique<RenderSystem>();
        g_texMgr->SetBitmapLoader([this](const char* name, TexBitmap& out) {
            auto it = m_images.find(name);
            if (it == m_images.end()) return false;
            out = it->second;
            return true;
        });
    }
    void TearDown() override {
        m_ground.reset();
        m_render.reset();
    }

    void AddImage(const std::string& name, int width, int height) {
        TexBitmap& image = m_images[name];
        image.width = width;
        image.height = height;
        image.pixels.assign(size_t(width) * size_t(height), 0xFF808080);
    }

public:
    // A surface with the colour bytes of 0xAARRGGBB `color`.
    static maps::GndSurface Surface(uint32_t color, uint16_t texture = 0, uint16_t lightmap = 0) {
        maps::GndSurface s;
        for (int i = 0; i < 4; ++i) s.colour[i] = uint8_t(color >> (8 * i));
        s.textureIndex = texture;
        s.lightmapIndex = lightmap;
        return s;
    }

    // A width x height ground of one texture and one lightmap whose tiles
    // all stand at `level`, each under a top of its own (surface x + z x
    // width, of colour `color`), without sides.
    static maps::GndData Flat(uint32_t width, uint32_t height, float level = 0, uint32_t color = 0xFFC8C8C8) {
        maps::GndData g;
        g.minor = 7;
        g.width = width;
        g.height = height;
        g.textures = {"ground\\moss.bmp"};
        g.lightmaps.push_back(Uniform(255, 0, 0, 0));
        g.surfaces.assign(size_t(width) * height, Surface(color));
        g.cells.resize(size_t(width) * height);
        for (size_t i = 0; i < g.cells.size(); ++i) {
            for (float& h : g.cells[i].heights) h = level;
            g.cells[i].surfaces[0] = int32_t(i);
        }
        return g;
    }

    // A lightmap of one intensity and one colour everywhere.
    static maps::Lightmap Uniform(uint8_t intensity, uint8_t red, uint8_t green, uint8_t blue) {
        maps::Lightmap lm{};
        for (size_t t = 0; t < 64; ++t) {
            lm[t] = intensity;
            lm[64 + 3 * t] = red;
            lm[65 + 3 * t] = green;
            lm[66 + 3 * t] = blue;
        }
        return lm;
    }

    static void SetHeights(maps::GndCell& cell, float h0, float h1, float h2, float h3) {
        cell.heights[0] = h0;
        cell.heights[1] = h1;
        cell.heights[2] = h2;
        cell.heights[3] = h3;
    }

    static maps::GndCell& Cell(maps::GndData& g, uint32_t x, uint32_t z) { return g.cells[x + z * g.width]; }

protected:
    C3dGround15& Build(const maps::GndData& g, C3dVector light = {0, 1, 0}, C3dVector diffuse = {1, 1, 1},
                       C3dVector ambient = {0, 0, 0}) {
        m_res = std::make_unique<CGndRes>();
        EXPECT_TRUE(m_res->ReadFrom(maps::WriteGnd(g)));
        m_ground = std::make_unique<C3dGround15>();
        m_ground->Build(*m_res, light, diffuse, ambient);
        return *m_ground;
    }

    const C3dGroundTile& TileAt(int32_t x, int32_t z) const {
        const C3dGroundTile* tile = m_ground->Tile(x, z);
        EXPECT_NE(tile, nullptr);
        return *tile;
    }

    std::map<std::string, TexBitmap> m_images;
    std::unique_ptr<RenderSystem> m_render;
    std::unique_ptr<CGndRes> m_res;
    std::unique_ptr<C3dGround15> m_ground;
};
