#pragma once
// Sprite drawing on the recording GPU: writer-made sprites and actions held
// by the fake resource manager, a 256 x 256 screen seen through the
// identity view (the camera at the origin looking along +z), and the
// quads the drawing queued, by render list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/render_object.h"
#include "fake_actor_neighbours.h"
#include "fake_sprite_draw_neighbours.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/recording_fixture.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

// A layer of `kind` image `index` with its top-left corner at (x, y).
inline sprites::ActLayerData Clip(int x, int y, int index = 0, uint32_t flags = 0)
{
    sprites::ActLayerData layer;
    layer.x = x;
    layer.y = y;
    layer.imageIndex = index;
    layer.flags = flags;
    return layer;  // image size 0: the corner is stored as it is
}

// An action file of one action with one motion of these clips.
inline sprites::ActData OneMotion(std::vector<sprites::ActLayerData> clips,
                                  std::vector<sprites::ActAttachPointData> attach = {})
{
    sprites::ActData data;
    sprites::ActMotionData motion;
    motion.layers = std::move(clips);
    motion.attachPoints = std::move(attach);
    data.actions = {{motion}};
    return data;
}

// Palette images of these sizes, each filled with colour index 1 (opaque red).
inline std::vector<uint8_t> SpriteBytes(const std::vector<std::pair<int, int>>& sizes)
{
    sprites::SprFile file;
    for (auto [w, h] : sizes)
        file.paletteImages.push_back({uint16_t(w), uint16_t(h), std::vector<uint8_t>(size_t(w * h), 1)});
    file.palette[4] = 255;  // entry 1: red
    return sprites::WriteSpr(file);
}

// A render object that records its pick boxes and screen positions.
class ProbeObject : public CRenderObject {
public:
    void RegisterPickBox(const int box[4], int x, int y) override
    {
        boxes.push_back({box[0], box[1], box[2], box[3], x, y});
    }
    void SetScreenPos(float x, float y) override
    {
        CRenderObject::SetScreenPos(x, y);
        ++screenPosCalls;
    }
    std::vector<std::vector<int>> boxes;
    int screenPosCalls = 0;
};

class SpriteTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        BuildTrigTables();
        r->SetSize(256, 256);
        m_draw.renderer = r;
        m_draw.factors = {0.0001f, 0.001f, 0.002f, 0.003f, 400};
    }

    CSprRes* AddSprite(const std::string& name, const std::vector<std::pair<int, int>>& sizes)
    {
        auto spr = std::make_unique<CSprRes>();
        const std::vector<uint8_t> bytes = SpriteBytes(sizes);
        if (!spr->LoadFromMemory(bytes.data(), bytes.size(), name.c_str())) return nullptr;
        CSprRes* raw = spr.get();
        m_res.resources[name] = std::move(spr);
        return raw;
    }
    // The object's own files ("NPC\villager") before the object is made.
    void AddBody(const sprites::ActData& act, const std::vector<std::pair<int, int>>& sizes)
    {
        m_res.AddAct("NPC\\villager.act", act);
        AddSprite("NPC\\villager.spr", sizes);
    }

    SpriteView View() { return SpriteView{m_view, *r, m_draw.factors}; }

    // Queued quads by list.
    static std::vector<CRenderQuad*> Quads(const std::vector<CRenderer::Keyed>& list)
    {
        std::vector<CRenderQuad*> out;
        for (const auto& keyed : list) out.push_back(static_cast<CRenderQuad*>(keyed.second));
        return out;
    }
    static std::vector<CRenderQuad*> Quads(const std::vector<CRenderPrim*>& list)
    {
        std::vector<CRenderQuad*> out;
        for (CRenderPrim* prim : list) out.push_back(static_cast<CRenderQuad*>(prim));
        return out;
    }
    std::vector<CRenderQuad*> Early() { return Quads(r->m_earlyBlendList); }
    std::vector<CRenderQuad*> Blended() { return Quads(r->m_blendList); }
    std::vector<CRenderQuad*> Additive() { return Quads(r->m_presetList); }
    std::vector<CRenderQuad*> Late() { return Quads(r->m_lateBlendList); }
    size_t QueuedCount()
    {
        return r->m_earlyBlendList.size() + r->m_blendList.size() + r->m_presetList.size() +
               r->m_lateBlendList.size();
    }

    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
    C3dMatrix m_view;
};
