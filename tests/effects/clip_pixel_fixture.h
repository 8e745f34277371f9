#pragma once
// An effect clip over a writer-sprite actor on the sample map, on a real
// screen: the map's textures and the clip's one image through the texture
// cache, and a block-bodied actor where the user's character stands,
// under the fixed camera.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../actors/action_sprites.h"
#include "../actors/game_actor_fixture.h"
#include "../world/sample_map_sprite_fixture.h"
#include "files/formats/bitmap_res.h"
#include "render/reader_textures.h"
#include "sample-world/sample_world.h"
#include "world/camera/view.h"

class ClipPixelTest : public SampleMapSpritePixelTest {
protected:
    // The clip's image (a square of `size` pixels) by a part of its name.
    void UseClipImage(std::string name, int size, std::vector<uint32_t> pixels)
    {
        UseEffectTextures([name, size, pixels](const std::string& file, TexBitmap& out) {
            if (file.find(name) == std::string::npos) return false;
            out.width = out.height = size;
            out.pixels = pixels;
            return true;
        });
    }
    // The texture name of a sample world file below "data/texture/"
    // ("effect\ring_blue.tga"); empty for a file elsewhere.
    static std::string SampleTextureName(const std::string& path)
    {
        const std::string folder = "data/texture/";
        if (path.rfind(folder, 0) != 0) return {};
        std::string name = path.substr(folder.size());
        std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    }
    // The pictures the sample world's writers make below "data/texture/",
    // by the names textures are asked for ("effect\ring_blue.tga"); every
    // name asked goes into `asked` when it is given.
    void UseSampleTextures(std::vector<sampleworld::SampleFile> files, std::set<std::string>* asked = nullptr)
    {
        std::map<std::string, std::string> byName;
        for (sampleworld::SampleFile& file : files)
            if (std::string name = SampleTextureName(file.path); !name.empty()) byName[name] = std::move(file.bytes);
        UseEffectTextures([byName = std::move(byName), asked](const std::string& name, TexBitmap& out) {
            if (asked) asked->insert(name);
            const auto found = byName.find(name);
            if (found == byName.end()) return false;
            CBitmapRes picture;
            const auto* bytes = reinterpret_cast<const uint8_t*>(found->second.data());
            if (!picture.LoadFromBuffer(name.c_str(), bytes, found->second.size(), false)) return false;
            out.width = picture.m_width;
            out.height = picture.m_height;
            out.hasAlpha = picture.m_hasAlpha;
            out.pixels = std::move(picture.m_pixels);
            return true;
        });
    }
    // The effect's textures as `effect` reads them, the map's ground in
    // its solid colours beside them.
    void UseEffectTextures(std::function<bool(const std::string&, TexBitmap&)> effect)
    {
        g_lightmapOn = 0;
        g_texMgr->SetBitmapLoader([effect = std::move(effect)](const char* file, TexBitmap& out) {
            const std::string n = file;
            if (effect(n, out)) {
            } else if (n.find("grass") != std::string::npos) {
                out = Solid(kGrass);
            } else if (n.find("path") != std::string::npos) {
                out = Solid(kPath);
            } else if (n.find("cliff") != std::string::npos) {
                out = Solid(kCliff);
            } else if (n.find("water") != std::string::npos) {
                out = Solid(kWater);
            } else {
                return false;
            }
            return true;
        });
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
    }
    void TearDown() override
    {
        m_actors.ClearWorld();
        shell::Install<IReaderTextures>(nullptr);
        SampleMapSpritePixelTest::TearDown();
    }

    // One frame of the world with the effect manager's effects over it.
    std::vector<uint32_t> FrameWithEffects(CView& view)
    {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        m_effects->Manager().Render();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }

    // The map loaded, a block-bodied actor of that scale standing in the
    // user's character's place, and the camera aimed at it.
    TestActor* PlaceBlockActor(CView& view, float scale)
    {
        AddActionBlockBody(m_actors);
        m_world.Load();
        if (!m_world.m_attr) return nullptr;
        ShowTexturesAlone();
        auto* actor = new TestActor;
        actor->m_id = 41;
        actor->m_job = 1002;
        actor->m_scale = scale;
        actor->m_shadowVisible = 0;
        actor->m_position[0] = m_world.m_player->m_position[0];
        actor->m_position[2] = m_world.m_player->m_position[2];
        AddActorInPlayersPlace(actor);
        AimFixedCamera(view);
        actor->SetState(0, 0);
        return actor->OnProcess() ? actor : nullptr;
    }

    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{24, 16};
};
