/*
 * A test describes a model as writer data, and Read turns it into file bytes and parses those
 * back, so real reader output is what gets tested. Place sets that resource on a new object, whose
 * primitives land in m_renderer's lists when it is drawn. SetUp points the globals at this
 * fixture's members before any model is read, and TearDown clears the renderer and texture reader
 * pointers again.
 */
#pragma once
// Map models made with the model writer, read into model resources and
// placed as objects; a texture cache over in-memory images and a renderer
// (no device) whose lists show what a model queued.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "files/formats/rsm_res.h"
#include "models/rsm_writer.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "world/c3d_object.h"
#include "world/weather_mgr.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        g_texMgr->SetBitmapLoader([](const char*, TexBitmap& out) {
            out.width = 8;
            out.height = 8;
            out.pixels.assign(64, 0xFF808080);
            return true;
        });
        m_renderer.SetSize(640, 480);
        g_renderer = &m_renderer;
        // The weather globals outlive a test. Lightmaps on and a blend factor of 1 leave baked
        // colours unscaled unless a test changes them.
        g_weatherMgr.m_lightmapOff = 0;
        for (float& c : g_weatherMgr.m_blendedColor) c = 1.0f;
    }
    void TearDown() override {
        // Objects were given raw pointers to the resources in m_models, so they go first.
        m_objects.clear();
        m_models.clear();
        g_renderer = nullptr;
        shell::Install<IReaderTextures>(nullptr);
        m_render.reset();
    }

    // A triangle in the x-z plane at height y, faces using `textures`.
    static models::RsmNode Triangle(const std::string& name, float y = 0) {
        models::RsmNode node;
        node.name = name;
        node.vertices = {{0, y, 0}, {10, y, 0}, {0, y, 10}};
        node.texVertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        node.faces.push_back(models::Face{{0, 1, 2}, {0, 1, 2}, 0, 0, 0});
        return node;
    }

    // The returned pointer is borrowed: m_models owns the resource, and growing the vector moves
    // the owners but not the resource itself.
    C3dModelRes* Read(const models::RsmModel& model) {
        const std::vector<uint8_t> bytes = models::WriteRsm(model);
        auto res = std::make_unique<C3dModelRes>();
        EXPECT_TRUE(res->ReadFrom(bytes.data(), bytes.size()));
        m_models.push_back(std::move(res));
        return m_models.back().get();
    }

    C3dObject& Place(const models::RsmModel& model) {
        auto object = std::make_unique<C3dObject>();
        object->SetModel(Read(model));
        m_objects.push_back(std::move(object));
        return *m_objects.back();
    }

    static models::RsmModel OneNode(const models::RsmNode& node, int shadeType = 0) {
        models::RsmModel model;
        model.shadeType = shadeType;
        model.textures = {"stone.bmp", "moss.bmp"};
        model.mainNode = node.name;
        model.nodes = {node};
        return model;
    }

    std::unique_ptr<RenderSystem> m_render;
    CRenderer m_renderer;
    std::vector<std::unique_ptr<C3dModelRes>> m_models;
    std::vector<std::unique_ptr<C3dObject>> m_objects;
};
