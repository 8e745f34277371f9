#pragma once
// Clip particles and clip effects over the recording renderer: writer-made
// clips served by name through a fake effect scene whose camera looks along
// +z from the origin on a 640 x 480 screen, images as named 24 x 16
// textures.
#include <memory>
#include <string>
#include <vector>

#include "../render/recording_fixture.h"
#include "effect_probe.h"
#include "effects/particles/str_particle.h"
#include "files/file_error.h"
#include "named_reader_textures.h"
#include "str_clip_files.h"

class StrParticleTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        BuildTrigTables();
        m_previousErrors = SetFileErrorHandler([](const std::string&) {});
        shell::Install<IReaderTextures>(&textures);
        r->SetSize(640, 480);
        probes.scene.camera = EffectCamera{r, &view, 0, 0};
        probes.scene.viewCenter = C3dVector{0, 0, 50};
    }
    void TearDown() override
    {
        for (CEZ2STRParticle* p : held) FreeParticle(p);
        probes.Manager().ClearEffects();
        CEffectMemoryMgr::DestroyInstance();  // the pools' particles let their clips go first
        clipFiles.clear();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        SetFileErrorHandler(m_previousErrors);
        r->ClearRenderList();
    }

    // Serves the clip under that name.
    CEZeffectRes* Serve(const std::string& name, const clips::StrFile& file)
    {
        const std::vector<uint8_t> bytes = clips::WriteStr(file);
        auto clip = std::make_unique<CEZeffectRes>();
        if (!clip->ReadFrom(bytes.data(), bytes.size(), name.c_str())) return nullptr;
        probes.scene.res[name] = clip.get();
        clipFiles.push_back(std::move(clip));
        return clipFiles.back().get();
    }
    // A particle at (0, 0, 50) playing the clip (given back at the end).
    CEZ2STRParticle& Play(const clips::StrFile& file, const std::string& name = "clip.str")
    {
        Serve(name, file);
        CEZ2STRParticle* p = TakeStrParticle(0, 0, 50, 1);
        held.push_back(p);
        p->SetStrFile(name);
        return *p;
    }
    // A frame as the clip effect plays it: a step, then the drawing.
    bool Frame(CEZ2STRParticle& p, float dy = -80)
    {
        r->ClearRenderList();
        const bool playing = p.Update(0, dy, 0);
        p.Render(probes.scene.camera);
        return playing;
    }
    size_t Queued() const { return r->m_presetList.size(); }
    const CRenderQuad& QueuedQuad(size_t i = 0) const { return *static_cast<const CRenderQuad*>(r->m_presetList.at(i)); }
    float Scale() const { return r->GetScreenScale(1.0f / 50.0f); }

    NamedReaderTextures textures;
    std::vector<std::unique_ptr<CEZeffectRes>> clipFiles;
    C3dMatrix view;
    EffectProbeScope probes{false};
    std::vector<CEZ2STRParticle*> held;

private:
    FileErrorHandler m_previousErrors = nullptr;
};
