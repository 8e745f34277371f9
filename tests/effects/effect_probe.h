#pragma once
// The newer effects without a game: owners by id at positions the test
// sets, a fixed view centre, a camera over a renderer of the test's, sprite
// files of the test's, and a probe effect class that records what the
// manager does with it. EffectProbeScope makes the manager and the pools,
// installs the scene and (unless told otherwise) puts the probe under every
// registered id.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/effect.h"
#include "effects/effect_mgr.h"
#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "files/res.h"
#include "shell/pending_routes.h"

class FakeEffectScene final : public IEffectScene {
public:
    bool FindObject(int id, C3dVector& position) override
    {
        auto found = owners.find(id);
        if (id == 0 || found == owners.end()) return false;
        position = found->second;
        return true;
    }
    C3dVector ViewCenter() override { return viewCenter; }
    bool IsEffectDisplayOn() override { return displayOn; }
    bool GetCamera(EffectCamera& out) override
    {
        if (!camera.renderer) return false;
        out = camera;
        return true;
    }
    CRes* GetRes(const std::string& name) override
    {
        auto found = res.find(name);
        if (found != res.end()) return found->second;
        return anyRes ? anyRes(name) : nullptr;
    }
    int AreaRange(int id) override
    {
        auto found = areaRanges.find(id);
        return found == areaRanges.end() ? 0 : found->second;
    }
    float GroundHeight(float x, float z) override { return ground ? ground(x, z) : 0.0f; }
    bool GetOwnerLook(int id, EffectOwnerLook& out) override
    {
        auto found = looks.find(id);
        if (found == looks.end()) return false;
        out = found->second;
        return true;
    }

    float* OwnerRotation(int id) override
    {
        auto found = rotations.find(id);
        return found == rotations.end() ? nullptr : &found->second;
    }
    bool GetEnergyOrbs(int id, int& kind, int& count) override
    {
        auto found = orbs.find(id);
        if (found == orbs.end()) return false;
        kind = found->second.first;
        count = found->second.second;
        return true;
    }
    void PlayWave(const std::string& name, float x, float y, float z) override
    {
        waves.push_back({name, C3dVector{x, y, z}});
    }

    std::map<int, C3dVector> owners;
    // Owners' turns in degrees, and their orbs (kind, count).
    std::map<int, float> rotations;
    std::map<int, std::pair<int, int>> orbs;
    std::vector<std::pair<std::string, C3dVector>> waves;
    C3dVector viewCenter{};
    bool displayOn = true;
    EffectCamera camera;
    std::map<std::string, CRes*> res;
    // What a name `res` does not hold gives, when set (else nothing).
    std::function<CRes*(const std::string&)> anyRes;
    std::map<int, EffectOwnerLook> looks;
    std::map<int, int> areaRanges;
    std::function<float(float, float)> ground;
};

// What a probe effect did, in order: "init 7", "step 7", "draw 7",
// "release 7", "delete 7" (7 the effect's serial number).
struct ProbeLog {
    std::vector<std::string> lines;
    std::vector<int> spawnedIds;
    // What the spawner gave the effects: texture names, and colours as
    // "red green blue".
    std::vector<std::string> textures, colours;
    int deleted = 0;
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
};

class ProbeEffect final : public CEffect {
public:
    ProbeEffect(ProbeLog& log, int serial) : CEffect(-1), m_log(log), m_serial(serial) {}
    ~ProbeEffect() override
    {
        ++m_log.deleted;
        Note("delete");
    }
    void Init() override
    {
        m_log.spawnedIds.push_back(m_effectId);
        Note("init");
    }
    void OnProcess() override { Note("step"); }
    void Render() override { Note("draw"); }
    void ReleaseParticles() override { Note("release"); }
    void SetTextureName(std::string name) override { m_log.textures.push_back(std::move(name)); }
    void SetColor(int red, int green, int blue) override
    {
        m_log.colours.push_back(std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    bool IsOwnerValid() override { return !m_ends && IsOwnerPresent(); }

    void Note(const char* what) { m_log.lines.push_back(std::string(what) + " " + std::to_string(m_serial)); }

    bool m_ends = false;

private:
    ProbeLog& m_log;
    int m_serial;
};

class ProbeAllocator final : public CAllocator {
public:
    ProbeAllocator(ProbeLog& log, int& serial) : m_log(log), m_serial(serial) {}
    CEffect* Create() override { return new ProbeEffect(m_log, ++m_serial); }

private:
    ProbeLog& m_log;
    int& m_serial;
};

class EffectProbeScope {
public:
    explicit EffectProbeScope(bool probeEveryId = true)
    {
        CEffectMemoryMgr::CreateInstance();
        CEffectMgr::CreateInstance();
        shell::Install<IEffectScene>(&scene);
        if (probeEveryId) {
            std::vector<int> ids;
            for (const auto& entry : Manager().m_allocators) ids.push_back(entry.first);
            for (int id : ids) Probe(id);
        }
    }
    ~EffectProbeScope()
    {
        CEffectMgr::DestroyInstance();
        CEffectMemoryMgr::DestroyInstance();
        shell::Install<IEffectScene>(nullptr);
    }
    EffectProbeScope(const EffectProbeScope&) = delete;
    EffectProbeScope& operator=(const EffectProbeScope&) = delete;

    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
    void Probe(int id) { Manager().ReplaceAllocator(id, std::make_unique<ProbeAllocator>(log, serial)); }

    FakeEffectScene scene;
    ProbeLog log;
    int serial = 0;
};
