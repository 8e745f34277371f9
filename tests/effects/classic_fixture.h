#pragma once
// Classic effects without a game: a probe master that records the messages
// an effect sends it, a game mode whose frame ticks the test sets and whose
// mode messages and sounds are recorded, the actors' fake world list, a
// fixed view, blank textures by name, and a renderer that records every
// triangle queued. ClassicEffectScope installs them all.
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/fake_actor_neighbours.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/str_neighbours.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"
#include "prim_scene_fixture.h"
#include "files/formats/ezeffect_res.h"
#include "render/render_prim.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

// A master that launches effects and records what it is sent.
class ProbeMaster final : public CAbleToMakeEffect {
public:
    struct Received {
        void* sender;
        int message;
        intptr_t par1;
    };
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        received.push_back({sender, message, par1});
        return CAbleToMakeEffect::SendMsg(sender, message, par1, par2, par3, par4);
    }
    int Count(int message) const
    {
        int n = 0;
        for (const Received& r : received) n += r.message == message;
        return n;
    }
    std::vector<Received> received;
};

class FakeClassicEffectGame final : public IClassicEffectGame {
public:
    struct ModeMsg {
        int message;
        intptr_t p1, p2, p3;
    };
    struct Wave {
        std::string name;
        float x, y, z;
    };
    explicit FakeClassicEffectGame(FakeActorNeighbours& actors) : m_actors(actors) {}

    int FrameTicks() override { return ticks; }
    bool AddWorldObject(CGameObject* object) override
    {
        if (dynamic_cast<CEffectPrim*>(object)) ++primsLaunched;
        if (!m_actors.hasWorld) return false;
        m_actors.world.push_back(object);
        return true;
    }
    void SendModeMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3) override
    {
        modeMsgs.push_back({message, p1, p2, p3});
    }
    uint32_t OwnAccountId() override { return ownId; }
    void PlayWave(const std::string& name, float x, float y, float z) override { waves.push_back({name, x, y, z}); }
    CTexture* GetTexture(const std::string& name) override
    {
        auto& texture = textures[name];
        if (!texture) {
            texture = std::make_unique<CTexture>(1, 1, 0);
            std::strncpy(texture->m_name, name.c_str(), sizeof(texture->m_name) - 1);
        }
        return texture.get();
    }
    C3dVector PlayerPosition() override { return playerPos; }
    bool PlayerFacing(float* degrees) override
    {
        if (!hasPlayerFacing) return false;
        *degrees = playerFacing;
        return true;
    }
    std::string HitWaveName(int kind) override { return kind == 3 ? "_enemy_hit_fire1.wav" : "_enemy_hit_normal1.wav"; }
    std::string WorldName() override { return worldName; }
    // How many times that wave played.
    int WaveCount(const std::string& name) const
    {
        int n = 0;
        for (const Wave& wave : waves) n += wave.name == name;
        return n;
    }

    int ticks = 1;
    // Primitives the effects launched, whether a world took them or not.
    int primsLaunched = 0;
    uint32_t ownId = 2000001;
    C3dVector playerPos{};
    bool hasPlayerFacing = false;
    float playerFacing = 0;
    std::string worldName;
    std::vector<ModeMsg> modeMsgs;
    std::vector<Wave> waves;
    std::map<std::string, std::unique_ptr<CTexture>> textures;

private:
    FakeActorNeighbours& m_actors;
};

// Projects a point as it is (screen x, y = world x, y; rhw 1) and keeps a
// copy of every triangle queued.
class RecordingPrimRenderer final : public IPrimRenderer {
public:
    struct Queued {
        const RenderTriangle* record;
        RenderTriangle copy;
        unsigned flags;
    };
    void ProjectVertex(const C3dVector& point, const C3dMatrix&, D3DTLVERTEX* out) override
    {
        out->x = point.x;
        out->y = point.y;
        out->z = point.z;
        out->rhw = 1.0f;
    }
    void AddTriangle(RenderTriangle* triangle, unsigned flags) override { queued.push_back({triangle, *triangle, flags}); }
    std::vector<Queued> queued;
};

// Clips by name (a test adds them), a fixed screen scale and view, and a
// copy of every quad queued.
class RecordingStrClipScreen final : public IStrClipScreen {
public:
    struct Queued {
        CRenderQuad quad;
        CTexture* texture;
        RenderBlend srcBlend, destBlend;
        int preset;
        unsigned flags;
    };
    CEZeffectRes* GetClip(const std::string& name) override
    {
        requested.push_back(name);
        auto found = clips.find(name);
        return found == clips.end() ? nullptr : found->second.get();
    }
    bool GameView(C3dMatrix* out) override
    {
        *out = C3dMatrix{};
        return hasView;
    }
    float ScreenScale(float) override { return scale; }
    bool IsViewUpsideDown() override { return upsideDown; }
    CRenderQuad* AllocQuad() override { return &m_pool.emplace_back(); }
    void AddQuad(CRenderQuad* quad, unsigned flags) override
    {
        Queued q{*quad, quad->m_texture, quad->m_srcBlend, quad->m_destBlend, quad->m_presetKind, flags};
        queued.push_back(q);
    }
    // A clip read from writer-made bytes, served under `name`.
    CEZeffectRes* AddClip(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        auto clip = std::make_unique<CEZeffectRes>();
        if (!clip->ReadFrom(bytes.data(), bytes.size(), name.c_str())) return nullptr;
        return (clips[name] = std::move(clip)).get();
    }

    std::map<std::string, std::unique_ptr<CEZeffectRes>> clips;
    std::vector<std::string> requested;
    std::vector<Queued> queued;
    bool hasView = true;
    bool upsideDown = false;
    float scale = 1.0f;

private:
    std::deque<CRenderQuad> m_pool;
};

class ClassicEffectScope {
public:
    ClassicEffectScope()
    {
        BuildTrigTables();
        shell::Install<IClassicEffectGame>(&game);
        shell::Install<IPrimRenderer>(&renderer);
        shell::Install<IPrimScene>(&scene);
        shell::Install<IStrClipScreen>(&clipScreen);
    }
    ~ClassicEffectScope()
    {
        actors.ClearWorld();
        shell::Install<IPrimScene>(nullptr);
        shell::Install<IStrClipScreen>(nullptr);
        shell::Install<IPrimRenderer>(nullptr);
        shell::Install<IClassicEffectGame>(nullptr);
    }
    ClassicEffectScope(const ClassicEffectScope&) = delete;
    ClassicEffectScope& operator=(const ClassicEffectScope&) = delete;

    // A classic effect of that id following the master, in the world list.
    CQvnEffect* Launch(ProbeMaster& master, int effectId)
    {
        return static_cast<CQvnEffect*>(master.LaunchEffect(effectId, 0, 0, 0, 0));
    }
    bool InWorld(const CGameObject* object) const
    {
        for (const CGameObject* o : actors.world)
            if (o == object) return true;
        return false;
    }

    FakeActorNeighbours actors;
    FakeClassicEffectGame game{actors};
    RecordingPrimRenderer renderer;
    FakePrimScene scene;
    RecordingStrClipScreen clipScreen;
    const C3dMatrix view;  // the fixed view: the identity
};
