#pragma once
// The sound manager's waves and music as the client reads them: sound
// effects are wave resources of the resource manager, music files lie in the
// data folder.
#include "shell/sound/sound_files.h"

class ResSoundFiles final : public ISoundFiles {
public:
    bool EffectPcm(const char* name, platform::PcmView& out) override;
    // Music names are data names: they stay inside the program's folder.
    std::unique_ptr<platform::PcmSource> OpenMusic(const std::string& name, int loops) override;
};
